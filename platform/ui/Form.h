#pragma once
// Base of every window: a top-level widget (never a dialog: Enter and Esc do nothing unless
// the window names a default or cancel button). A window is a control table plus handlers:
// the constructor builds the controls once (buildControls), connects their events, and the
// virtual handlers below carry the window's own events.
//
// Lifecycle:
//  - load(): when not loaded, puts the window and every control back to the design values
//    (no events raised), then runs onLoad() once. A loaded window loads no second time.
//  - showModeless(): loads if needed, shows, makes it the program's active form.
//  - showModal(): loads if needed, shows application-modal and runs its own event loop until
//    the window is hidden or unloaded.
//  - hideForm(): hides (ends a modal loop); the window stays loaded.
//  - unload(): hides, runs onUnload(), leaves the window unloaded. The object is never deleted.
//  - onActivate() runs once, queued, each time the window becomes the program's active form
//    (FormManager); onResize() after its size or state changed; onCloseBox() when the user
//    presses the title bar's close box (default: unload).
//
// Geometry is in twips: Left/Top of the outer frame, Width/Height of the outer frame (title
// bar and borders included); scaleWidth()/scaleHeight() give the client area. The frame is
// the one the window manager gives (asked of it before the first window of a border is sized,
// else read once it has framed one; until then an allowance of the usual size): once it is
// known, the inside of a window follows so that its outer size stays what the window asked
// for, and the window is placed again so that its frame stands at its place.

#include "platform/ui/ControlSpec.h"

#include <QMargins>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace ld {
class FormManager;
}

namespace ld::ui {

class Control;
class CommandButton;
class FormWidget;
class OptionGroup;

class Form {
public:
    Form(FormManager& manager, const FormSpec& spec);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& formName() const { return spec_.Name; }
    FormManager& manager() const { return manager_; }
    QWidget* widget() const; // the top-level widget (for tests and for parenting)

    // Lifecycle.
    void load();
    void showModeless();
    void showModal();
    void hideForm();
    void unload();
    bool isLoaded() const { return loaded_; }
    bool isVisible() const;
    bool isModal() const { return modalDepth_ > 0; }

    // Controls.
    void buildControls(const std::vector<ControlSpec>& table);
    Control* control(const QString& name, int index = -1) const;
    template <class T> T* ctl(const QString& name, int index = -1) const {
        return dynamic_cast<T*>(control(name, index));
    }
    // Binds a window's member to its control by name (and index, for a control array). A name
    // the table does not hold, or a control of another kind, is a fault of the window: it is
    // reported at once (see setBindingFailureHandler) and the member stays null.
    template <class T> void bind(T*& member, const QString& name, int index = -1) {
        member = ctl<T>(name, index);
        if (!member)
            bindingFailed(name, index);
    }
    // Binds elements 0..N-1 of a control array.
    template <class T, std::size_t N> void bind(std::array<T*, N>& members, const QString& name) {
        for (std::size_t i = 0; i < N; ++i)
            bind(members[i], name, static_cast<int>(i));
    }
    // Where binding failures go: tests install a handler that fails the test. Without one, a
    // debug build stops on an assertion and any other build writes a warning.
    using BindingFailureHandler = std::function<void(const QString& form, const QString& control)>;
    static void setBindingFailureHandler(BindingFailureHandler handler);

    // Every control, in table order (containers before their children).
    const std::vector<Control*>& controls() const { return order_; }
    // The elements of a control array, by index.
    std::vector<Control*> controlArray(const QString& name) const;
    // Adds a control made elsewhere (kept in table order after the others).
    Control* addControl(std::unique_ptr<Control> control, const ControlSpec& spec);

    // Window properties.
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void move(double left, double top);
    void move(double left, double top, double width, double height);
    double scaleWidth() const;
    double scaleHeight() const;
    WindowState windowState() const;
    void setWindowState(WindowState state);
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color);

    // The window's mouse pointer (Pointer::Hourglass while busy). Code reads it back.
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int code);

    // Default (Enter) and cancel (Esc) buttons; none unless set.
    void setDefaultButton(CommandButton* button) { defaultButton_ = button; }
    void setCancelButton(CommandButton* button) { cancelButton_ = button; }
    CommandButton* defaultButton() const { return defaultButton_; }
    CommandButton* cancelButton() const { return cancelButton_; }

    // The active control (the one with the focus), or null.
    Control* activeControl() const;

    // The design values of the window itself.
    const FormSpec& design() const { return spec_; }

protected:
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onResize() {}
    virtual void onUnload() {}
    virtual void onCloseBox() { unload(); }
    // Mouse over the window's own background (twips, client coordinates).
    virtual void onMouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void onMouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void onMouseMove(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void onClick() {}
    virtual void onDblClick() {}

private:
    friend class ld::FormManager;
    friend class FormWidget;
    friend class Control;
    friend class PictureBox;
    friend class Toolbar;

    // The window's life (Form.cpp).
    void resetToDesign();
    void closeBoxPressed();
    void runActivate();

    // Frame, size, place, state and docking (FormGeometry.cpp).
    void resetGeometryToDesign();
    void applyWindowFlags();
    void applyGeometry();
    void dockControls();
    void widgetResized();
    void widgetStateChanged();
    void widgetMoved();
    void widgetShowing();
    QMargins knownFrame();
    void takeFrameFromWindowManager();
    void expectAnswer(QPoint inside);
    double ncWidth() const;
    double ncHeight() const;

    // The controls (FormBuild.cpp).
    Control* makeControl(const ControlSpec& spec, QWidget* parent);
    void bindingFailed(const QString& name, int index) const;
    void tabOrder();

    FormManager& manager_;
    FormSpec spec_;
    std::vector<ControlSpec> table_;
    FormWidget* widget_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
    std::vector<std::unique_ptr<OptionGroup>> groups_;

    QString caption_;
    double left_ = -1, top_ = -1, width_ = 0, height_ = 0;
    QMargins frame_; // pixels: borders and title bar
    // The inside's places the program gave while the window system may still tell them.
    std::vector<QPoint> answers_;
    QColor backColor_;
    int mousePointer_ = 0;
    CommandButton* defaultButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
    bool loaded_ = false;
    bool everLoaded_ = false;
    bool unloading_ = false;
    bool settingGeometry_ = false;
    bool settingState_ = false;
    bool placed_ = false;
    bool centreLeft_ = false; // not placed by the window yet: centred when first placed
    bool centreTop_ = false;
    bool docking_ = false;
    int modalDepth_ = 0;
};

} // namespace ld::ui
