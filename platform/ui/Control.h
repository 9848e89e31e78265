#pragma once
// Base of every control wrapper. A control has a name and an index (control arrays), a kind,
// twips geometry relative to its container, a font, colours, Visible/Enabled, a tool tip,
// a tab index, a mouse pointer and events held as std::function members named after the
// event. Exactly one event is raised per user gesture or code change (see each kind).
//
// Mouse events carry the button (1 left, 2 right, 4 middle), the shift state (1 Shift,
// 2 Ctrl, 4 Alt) and the position in twips relative to the control. Key events carry the
// platform's key codes (see KeyCodes.h). A handler may set the key to 0 to swallow the key.
//
// Controls that raise Click from the mouse (labels, pictures, frames, picture boxes) raise it
// on the left button's release inside the control; a double click raises DblClick and no
// second Click.

#include "platform/ui/ControlSpec.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class QFont;

namespace ld::ui {

class Form;
class EventBridge;

// Mouse pointer codes (the platform's MousePointer values).
namespace Pointer {
constexpr int Default = 0;
constexpr int Arrow = 1;
constexpr int Cross = 2;
constexpr int IBeam = 3;
constexpr int SizeAll = 5;
constexpr int SizeNESW = 6;
constexpr int SizeNS = 7;
constexpr int SizeNWSE = 8;
constexpr int SizeWE = 9;
constexpr int UpArrow = 10;
constexpr int Hourglass = 11;
constexpr int NoDrop = 12;
constexpr int ArrowHourglass = 13;
constexpr int ArrowQuestion = 14;
constexpr int Hand = 99; // stands in for a custom pointer
} // namespace Pointer

// The Qt shape of a pointer code (the arrow for Default and codes without a shape of their
// own), for controls and windows alike.
Qt::CursorShape cursorShape(int pointerCode);

using MouseHandler = std::function<void(int button, int shift, double x, double y)>;
using KeyHandler = std::function<void(int& keyCode, int shift)>;
using KeyPressHandler = std::function<void(int& keyAscii)>;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }
    int index() const { return index_; }
    Kind kind() const { return kind_; }
    QString typeName() const { return ui::typeName(kind_); }
    const ControlSpec& design() const { return design_; }

    // The Qt widget (null for a Timer). Tests may drive it with QTest.
    QWidget* widget() const { return widget_; }
    Form* form() const { return form_; }
    Control* container() const { return container_; }

    // Geometry in twips, relative to the container.
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double twips);
    void setTop(double twips);
    virtual void setWidth(double twips);
    virtual void setHeight(double twips);
    void move(double left, double top);
    void move(double left, double top, double width, double height);

    // Font; the size is in points.
    QString fontName() const { return font_.Name; }
    double fontSize() const { return font_.Size; }
    bool fontBold() const { return font_.Bold; }
    bool fontItalic() const { return font_.Italic; }
    bool fontUnderline() const { return font_.Underline; }
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);

    QColor foreColor() const { return foreColor_; }
    QColor backColor() const { return backColor_; }
    virtual void setForeColor(const QColor& color);
    virtual void setBackColor(const QColor& color);

    // Visible is the control's own flag: it stays true while its window is hidden.
    bool visible() const { return visible_; }
    void setVisible(bool on);
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool on);

    QString toolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text);

    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int index);

    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int code);

    void setFocus();
    bool hasFocus() const;
    void refresh();
    void zOrder(int position = 0); // 0: to the front, 1: to the back

    // Events shared by most kinds (a kind raises only those it has).
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    MouseHandler MouseDown;
    MouseHandler MouseUp;
    MouseHandler MouseMove;
    KeyHandler KeyDown;
    KeyHandler KeyUp;
    KeyPressHandler KeyPress;

    // Puts the control back to its design values without raising events.
    void resetToDesign();

protected:
    // The widget must already exist; the base applies the common design values.
    Control(const ControlSpec& spec, QWidget* widget);

    // Kind-specific design values (called from resetToDesign with events muted).
    virtual void applyDesign(const ControlSpec& spec);
    // Where the control's children live (frames, picture boxes, tab pages).
    virtual QWidget* childHost(int /*tab*/) { return widget_; }
    // Called after the pixel geometry changed.
    virtual void geometryChanged() {}
    // Called after the font changed.
    virtual void fontChanged() {}
    // Called at the end of resetToDesign (geometry and font in place).
    virtual void afterDesign() {}

    // Raise helpers: nothing happens while muted (design reset) or after the program ended.
    bool eventsMuted() const;
    void raise(const std::function<void()>& event);
    void raiseClick() { raise(Click); }
    void raiseDblClick() { raise(DblClick); }

    // Whether the mouse raises Click/DblClick (labels, pictures, frames) and how.
    void setMouseClicks(bool on);

    void applyGeometry();
    void applyFont();
    QFont qtFont() const;
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    QWidget* widget_;
    EventBridge* bridge_ = nullptr; // null for a control without a widget

private:
    friend class Form;
    friend class EventBridge;

    void attach(Form* form, Control* container);

    QString name_;
    int index_;
    Kind kind_;
    ControlSpec design_;
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    QPointer<QWidget> guard_;

    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    FontSpec font_;
    QColor foreColor_, backColor_;
    bool visible_ = true;
    bool enabled_ = true;
    QString toolTip_;
    int tabIndex_ = -1;
    int mousePointer_ = 0;
    int muted_ = 0;
    bool mouseClicks_ = false;
};

} // namespace ld::ui
