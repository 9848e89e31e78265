#pragma once
// Control tables: one ControlSpec per control of a window, in the window's control order, and
// one FormSpec for the window itself. Fields carry the program's property names and hold the
// design values; every load of a window starts from them. Build rows with the chainable
// helpers so a table reads like the layout it builds:
//
//   ui::spec(ui::Kind::Label, "Label1").caption("SELECT  TYPE:").at(360, 480, 1695, 240)
//       .font("MS Sans Serif", 9.75).bold()
//
// All positions and sizes are twips, relative to the container (the form's client area when
// Container is empty). A Line's four numbers are X1, Y1, X2, Y2.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace ld::ui {

class Control;

enum class Kind {
    Label,
    CommandButton,
    CheckBox,
    OptionButton,
    TextBox,
    ListBox,
    ComboBox,
    Image, // stretched plain picture
    Shape, // rectangle frame
    Line,
    Frame,      // container with a caption
    PictureBox, // plain container, may be docked to an edge of the window
    Slider,
    ProgressBar,
    DriveList,
    FolderList,
    FileList,
    TabControl, // tabbed container; children name a page with Tab
    Toolbar,    // strip of buttons with keys, docked to the top
    Timer,      // no widget
    ImageBox,   // the image control: made by Maker (ImageBox.h)
    Custom,     // any other control: made by Maker
};

// The platform's type name of a kind ("Label", "DriveListBox", "SSTab", ...): what the
// screen-fit scaling switches on.
QString typeName(Kind kind);

enum class Alignment { Left = 0, Right = 1, Center = 2 };

// Docking of a picture box or toolbar to an edge of the window (the platform's Align).
enum class Dock { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

enum class ListStyle { Plain = 0, Ticks = 1 };            // Ticks: a check box per entry
enum class ComboStyle { DropDown = 0, DropDownList = 2 }; // DropDown: editable text over a list
enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
enum class LineStyle { Solid = 1, Dash = 2, Dot = 3 }; // BorderStyle of a Line

// Font of a control. An empty name or a size of 0 takes the window's font.
struct FontSpec {
    QString Name;
    double Size = 0.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

using Maker = std::function<std::unique_ptr<Control>(const struct ControlSpec&, QWidget* parent)>;

struct ControlSpec {
    QString Name;
    int Index = -1; // element of a control array; -1 when not in one
    Kind Type = Kind::Label;
    QString Caption; // caption, or the text of a text box / combo box
    double Left = 0, Top = 0, Width = 0, Height = 0;
    QString Container; // frame, picture box, tab control or toolbar; empty = the form
    int ContainerIndex = -1;
    int Tab = -1; // page of a TabControl container
    FontSpec Font;
    QColor ForeColor; // invalid = the platform's default
    QColor BackColor;
    bool Visible = true;
    bool Enabled = true;
    int TabIndex = -1; // -1: after every numbered control, in table order
    bool TabStop = true;
    QString ToolTipText;
    int MousePointer = 0;

    // Kind-specific design values.
    int Value = 0;          // check box 0/1/2, option button 0/1, slider and progress value
    int Min = 0, Max = 100; // slider, progress bar
    int SmallChange = 1, LargeChange = 5, TickFrequency = 0;
    Alignment TextAlign = Alignment::Left;
    int BorderStyle = -1;     // -1: the kind's default (label/picture/text/shape/frame: 0/1)
    int BorderWidth = 1;      // shape, line (pixels)
    QColor BorderColor;       // shape, line
    QColor FillColor;         // shape (transparent when invalid)
    bool Transparent = false; // label/shape BackStyle 0
    bool AutoSize = false;    // label sizes itself to its caption; picture box to its picture
    bool WordWrap = false;
    bool MultiLine = false;
    ui::ScrollBars Scroll = ui::ScrollBars::None;
    int MaxLength = 0; // 0 = no limit
    bool Locked = false;
    ListStyle ListType = ListStyle::Plain;
    ComboStyle ComboType = ComboStyle::DropDown;
    bool Sorted = false;
    Dock Align = Dock::None;
    bool Stretch = true;      // image: stretch the picture to the control
    QString Picture;          // picture file or ":/resource" shown as designed
    QStringList List;         // design entries of a list/combo, captions of tabs, toolbar keys
    QStringList ListCaptions; // toolbar button texts (parallel to List)
    int Interval = 0;         // timer, milliseconds
    QString Pattern = QStringLiteral("*.*"); // file list
    ui::Maker Make;                          // ImageBox and Custom kinds

    // Chainable setters for tables.
    ControlSpec& caption(const QString& text) {
        Caption = text;
        return *this;
    }
    ControlSpec& at(double left, double top) {
        Left = left;
        Top = top;
        return *this;
    }
    ControlSpec& at(double left, double top, double width, double height) {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
        return *this;
    }
    ControlSpec& size(double width, double height) {
        Width = width;
        Height = height;
        return *this;
    }
    ControlSpec& in(const QString& container, int containerIndex = -1) {
        Container = container;
        ContainerIndex = containerIndex;
        return *this;
    }
    ControlSpec& onTab(int page) {
        Tab = page;
        return *this;
    }
    ControlSpec& font(const QString& name, double points) {
        Font.Name = name;
        Font.Size = points;
        return *this;
    }
    ControlSpec& fontSize(double points) {
        Font.Size = points;
        return *this;
    }
    ControlSpec& bold(bool on = true) {
        Font.Bold = on;
        return *this;
    }
    ControlSpec& italic(bool on = true) {
        Font.Italic = on;
        return *this;
    }
    ControlSpec& underline(bool on = true) {
        Font.Underline = on;
        return *this;
    }
    ControlSpec& fore(int r, int g, int b) {
        ForeColor = QColor(r, g, b);
        return *this;
    }
    ControlSpec& back(int r, int g, int b) {
        BackColor = QColor(r, g, b);
        return *this;
    }
    ControlSpec& fore(const QColor& c) {
        ForeColor = c;
        return *this;
    }
    ControlSpec& back(const QColor& c) {
        BackColor = c;
        return *this;
    }
    ControlSpec& hidden() {
        Visible = false;
        return *this;
    }
    ControlSpec& disabled() {
        Enabled = false;
        return *this;
    }
    ControlSpec& tabIndex(int i) {
        TabIndex = i;
        return *this;
    }
    ControlSpec& noTabStop() {
        TabStop = false;
        return *this;
    }
    ControlSpec& tip(const QString& text) {
        ToolTipText = text;
        return *this;
    }
    ControlSpec& pointer(int code) {
        MousePointer = code;
        return *this;
    }
    ControlSpec& value(int v) {
        Value = v;
        return *this;
    }
    ControlSpec& range(int min, int max) {
        Min = min;
        Max = max;
        return *this;
    }
    ControlSpec& steps(int small, int large, int tick = 0) {
        SmallChange = small;
        LargeChange = large;
        TickFrequency = tick;
        return *this;
    }
    ControlSpec& align(Alignment a) {
        TextAlign = a;
        return *this;
    }
    ControlSpec& centred() {
        TextAlign = Alignment::Center;
        return *this;
    }
    ControlSpec& border(int style) {
        BorderStyle = style;
        return *this;
    }
    ControlSpec& borderWidth(int pixels) {
        BorderWidth = pixels;
        return *this;
    }
    ControlSpec& borderColor(const QColor& c) {
        BorderColor = c;
        return *this;
    }
    ControlSpec& fill(const QColor& c) {
        FillColor = c;
        return *this;
    }
    ControlSpec& transparent(bool on = true) {
        Transparent = on;
        return *this;
    }
    ControlSpec& autoSize(bool on = true) {
        AutoSize = on;
        return *this;
    }
    ControlSpec& wordWrap(bool on = true) {
        WordWrap = on;
        return *this;
    }
    ControlSpec& multiLine(ui::ScrollBars bars = ui::ScrollBars::None) {
        MultiLine = true;
        Scroll = bars;
        return *this;
    }
    ControlSpec& maxLength(int n) {
        MaxLength = n;
        return *this;
    }
    ControlSpec& locked(bool on = true) {
        Locked = on;
        return *this;
    }
    ControlSpec& ticks() {
        ListType = ListStyle::Ticks;
        return *this;
    }
    ControlSpec& comboStyle(ComboStyle s) {
        ComboType = s;
        return *this;
    }
    ControlSpec& sorted(bool on = true) {
        Sorted = on;
        return *this;
    }
    ControlSpec& dock(Dock edge) {
        Align = edge;
        return *this;
    }
    ControlSpec& stretch(bool on) {
        Stretch = on;
        return *this;
    }
    ControlSpec& picture(const QString& file) {
        Picture = file;
        return *this;
    }
    ControlSpec& items(const QStringList& entries) {
        List = entries;
        return *this;
    }
    ControlSpec& buttons(const QStringList& keys, const QStringList& captions) {
        List = keys;
        ListCaptions = captions;
        return *this;
    }
    ControlSpec& interval(int ms) {
        Interval = ms;
        return *this;
    }
    ControlSpec& pattern(const QString& p) {
        Pattern = p;
        return *this;
    }
    ControlSpec& maker(ui::Maker m) {
        Make = std::move(m);
        return *this;
    }
};

// Starts a table row.
inline ControlSpec spec(Kind kind, const QString& name, int index = -1) {
    ControlSpec s;
    s.Type = kind;
    s.Name = name;
    s.Index = index;
    return s;
}

// Border of a window (the platform's BorderStyle values). Only the sizable ones let the user
// resize or maximise the window; the others keep the size the program gives it.
enum class FormBorder {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5,
};

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

struct FormSpec {
    QString Name;                       // "frmSelectFolder"
    QString Caption;                    // title bar
    double Width = 6000, Height = 4500; // twips, outer size (title bar and borders included)
    bool SizeIsClient = false;          // Width and Height give the client area instead
    double Left = -1, Top = -1;         // -1: centred on the screen when first shown
    QColor BackColor;
    FormBorder BorderStyle = FormBorder::Sizable;
    // Title-bar buttons. The user cannot minimise or maximise a window without a minimise or
    // maximise box, even where the window manager draws such a button anyway (the program's
    // own setWindowState still can).
    bool ControlBox = true; // the close box and window menu
    bool MinButton = true;  // with the control box only
    bool MaxButton = true;  // with the control box only
    bool ShowInTaskbar = true;
    FontSpec Font; // default font of the controls ("MS Sans Serif" 8.25 when empty)

    FormSpec& caption(const QString& text) {
        Caption = text;
        return *this;
    }
    FormSpec& size(double width, double height) {
        Width = width;
        Height = height;
        SizeIsClient = false;
        return *this;
    }
    // A design size given as the client area: the window's outer size adds its borders and
    // title bar.
    FormSpec& clientSize(double width, double height) {
        Width = width;
        Height = height;
        SizeIsClient = true;
        return *this;
    }
    FormSpec& at(double left, double top) {
        Left = left;
        Top = top;
        return *this;
    }
    FormSpec& back(int r, int g, int b) {
        BackColor = QColor(r, g, b);
        return *this;
    }
    FormSpec& back(const QColor& c) {
        BackColor = c;
        return *this;
    }
    FormSpec& border(FormBorder b) {
        BorderStyle = b;
        return *this;
    }
    // A fixed dialog frame with no control box (so no close, minimise or maximise button),
    // not shown in the task bar: the window closes only through its own buttons.
    FormSpec& fixedDialog() {
        BorderStyle = FormBorder::FixedDialog;
        ControlBox = false;
        MinButton = false;
        MaxButton = false;
        ShowInTaskbar = false;
        return *this;
    }
    FormSpec& noControlBox() {
        ControlBox = false;
        return *this;
    }
    FormSpec& buttons(bool min, bool max) {
        MinButton = min;
        MaxButton = max;
        return *this;
    }
    FormSpec& notInTaskbar() {
        ShowInTaskbar = false;
        return *this;
    }
    FormSpec& font(const QString& name, double points) {
        Font.Name = name;
        Font.Size = points;
        return *this;
    }
};

inline FormSpec formSpec(const QString& name) {
    FormSpec s;
    s.Name = name;
    return s;
}

} // namespace ld::ui
