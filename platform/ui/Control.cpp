/*
 * Implements the part every control shares: it keeps the program-side state (twips geometry, font,
 * colours, flags) in fields and pushes it to a Qt widget, which may be null. Most setters store
 * the value first and then update the widget, so getters answer from the fields even without a
 * widget. Geometry setters meet in applyGeometry and font setters in applyFont, which also call
 * the hooks of the derived kinds. The constructor applies no design values; resetToDesign does,
 * with events muted through a counter that raise checks before it calls a handler.
 */
#include "platform/ui/Control.h"

#include "platform/Program.h"
#include "platform/ui/EventBridge.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ScreenInfo.h"

#include <QAbstractItemView>
#include <QFont>
#include <QPalette>
#include <QTextDocument>
#include <QWidget>

namespace ld::ui {

namespace {
// The platform's colour for the captions of disabled controls (the style etches it).
const QColor GreyText(128, 128, 128);

// The program's fonts, by the metric-compatible fonts the setup installs.
QStringList families(const QString& name) {
    // Only the comparison uses the trimmed, lower-case name. The requested name stays first in the
    // result, so an installed font of that name wins over the substitute.
    const QString n = name.trimmed().toLower();
    if (n == "ms sans serif" || n == "microsoft sans serif" || n == "arial" || n == "tahoma" ||
        n == "helvetica" || n == "ms shell dlg")
        return {name, QStringLiteral("Liberation Sans")};
    if (n == "times new roman" || n == "times")
        return {name, QStringLiteral("Liberation Serif")};
    if (n == "courier new" || n == "courier")
        return {name, QStringLiteral("Liberation Mono")};
    if (n == "arial black")
        return {name, QStringLiteral("Liberation Sans")};
    return {name};
}

} // namespace

// Default, Arrow and codes with no constant, such as 4, all end in the arrow.
Qt::CursorShape cursorShape(int code) {
    switch (code) {
    case Pointer::Cross:
        return Qt::CrossCursor;
    case Pointer::IBeam:
        return Qt::IBeamCursor;
    case Pointer::SizeAll:
        return Qt::SizeAllCursor;
    case Pointer::SizeNESW:
        return Qt::SizeBDiagCursor;
    case Pointer::SizeNS:
        return Qt::SizeVerCursor;
    case Pointer::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case Pointer::SizeWE:
        return Qt::SizeHorCursor;
    case Pointer::UpArrow:
        return Qt::UpArrowCursor;
    case Pointer::Hourglass:
        return Qt::WaitCursor;
    case Pointer::NoDrop:
        return Qt::ForbiddenCursor;
    case Pointer::ArrowHourglass:
        return Qt::BusyCursor;
    case Pointer::ArrowQuestion:
        return Qt::WhatsThisCursor;
    case Pointer::Hand:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Several names differ from their enumerators, such as DriveList giving "DriveListBox" and
// TabControl giving "SSTab", so a caller comparing names must use these strings.
QString typeName(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return QStringLiteral("Label");
    case Kind::CommandButton:
        return QStringLiteral("CommandButton");
    case Kind::CheckBox:
        return QStringLiteral("CheckBox");
    case Kind::OptionButton:
        return QStringLiteral("OptionButton");
    case Kind::TextBox:
        return QStringLiteral("TextBox");
    case Kind::ListBox:
        return QStringLiteral("ListBox");
    case Kind::ComboBox:
        return QStringLiteral("ComboBox");
    case Kind::Image:
        return QStringLiteral("Image");
    case Kind::Shape:
        return QStringLiteral("Shape");
    case Kind::Line:
        return QStringLiteral("Line");
    case Kind::Frame:
        return QStringLiteral("Frame");
    case Kind::PictureBox:
        return QStringLiteral("PictureBox");
    case Kind::Slider:
        return QStringLiteral("Slider");
    case Kind::ProgressBar:
        return QStringLiteral("ProgressBar");
    case Kind::DriveList:
        return QStringLiteral("DriveListBox");
    case Kind::FolderList:
        return QStringLiteral("DirListBox");
    case Kind::FileList:
        return QStringLiteral("FileListBox");
    case Kind::TabControl:
        return QStringLiteral("SSTab");
    case Kind::Toolbar:
        return QStringLiteral("Toolbar");
    case Kind::Timer:
        return QStringLiteral("Timer");
    case Kind::ImageBox:
        return QStringLiteral("ImageBox");
    case Kind::Custom:
        return QStringLiteral("Custom");
    }
    return QString();
}

Control::Control(const ControlSpec& spec, QWidget* widget)
    : widget_(widget), name_(spec.Name), index_(spec.Index), kind_(spec.Type), design_(spec),
      guard_(widget) {
    if (widget_) {
        // An array element gets its index in the name: "Option1" with index 2 becomes
        // "Option1(2)". Index -1 leaves the plain name.
        widget_->setObjectName(
            spec.Index >= 0 ? QStringLiteral("%1(%2)").arg(spec.Name).arg(spec.Index) : spec.Name);
        // Mouse events stay with the control they happen on, as the platform had it.
        widget_->setAttribute(Qt::WA_NoMousePropagation);
        bridge_ = new EventBridge(this);
    }
}

Control::~Control() {
    // guard_ turns null by itself when Qt has already deleted the widget, for example along with
    // its parent. Testing it rather than widget_ prevents a second delete. The bridge is detached
    // first, while the widget still exists.
    if (bridge_ && guard_)
        bridge_->detach();
    if (guard_)
        delete guard_.data();
}

// Only records the links. Pixel geometry worked out before this call stays as it is until the next
// applyGeometry.
void Control::attach(Form* form, Control* container) {
    form_ = form;
    container_ = container;
}

double Control::twipsPerPixelX() const {
    // Without a form the scale is that of 96 dots per inch: 1440 twips / 96 = 15 twips per pixel.
    return form_ ? form_->manager().screen().twipsPerPixelX() : 15.0;
}

double Control::twipsPerPixelY() const {
    return form_ ? form_->manager().screen().twipsPerPixelY() : 15.0;
}

bool Control::eventsMuted() const {
    return muted_ > 0 || Program::ended();
}

void Control::raise(const std::function<void()>& event) {
    if (event && !eventsMuted())
        event();
}

void Control::setMouseClicks(bool on) {
    mouseClicks_ = on;
}

// The twips fields are never rounded back from pixels, so a getter returns exactly what was set.
// Without a widget the fields still change, but geometryChanged is not called.
void Control::applyGeometry() {
    if (!widget_)
        return;
    const Twips t = form_ ? form_->manager().screen().twips() : Twips();
    widget_->setGeometry(t.rectToPixels(left_, top_, width_, height_));
    geometryChanged();
}

void Control::setLeft(double twips) {
    left_ = twips;
    applyGeometry();
}

void Control::setTop(double twips) {
    top_ = twips;
    applyGeometry();
}

void Control::setWidth(double twips) {
    width_ = twips;
    applyGeometry();
}

void Control::setHeight(double twips) {
    height_ = twips;
    applyGeometry();
}

void Control::move(double left, double top) {
    left_ = left;
    top_ = top;
    applyGeometry();
}

// Stores all four values before applying them, so geometryChanged runs once. It writes the fields
// directly, so a kind's own setWidth or setHeight is not called from here.
void Control::move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

QFont Control::qtFont() const {
    QFont f;
    f.setFamilies(families(font_.Name));
    f.setPointSizeF(font_.Size > 0 ? font_.Size : 8.25);
    f.setBold(font_.Bold);
    // Must follow setBold, which sets the weight too and would replace Black with normal or bold.
    // It keeps the face heavy when the substitute family is used.
    if (font_.Name.trimmed().compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0)
        f.setWeight(QFont::Black);
    f.setItalic(font_.Italic);
    f.setUnderline(font_.Underline);
    return f;
}

// Unlike applyGeometry, this calls the hook even when there is no widget.
void Control::applyFont() {
    if (widget_)
        widget_->setFont(qtFont());
    fontChanged();
}

void Control::setFontName(const QString& name) {
    font_.Name = name;
    applyFont();
}

void Control::setFontSize(double points) {
    font_.Size = points;
    applyFont();
}

void Control::setFontBold(bool on) {
    font_.Bold = on;
    applyFont();
}

void Control::setFontItalic(bool on) {
    font_.Italic = on;
    applyFont();
}

void Control::setFontUnderline(bool on) {
    font_.Underline = on;
    applyFont();
}

void Control::setForeColor(const QColor& color) {
    foreColor_ = color;
    if (!widget_)
        return;
    // Starts from the widget's present palette so that background roles set by setBackColor
    // survive. An invalid colour puts back the application's default for each role.
    QPalette p = widget_->palette();
    const QPalette platform;
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, role, color.isValid() ? color : platform.color(group, role));
        // A disabled control's caption is greyed whatever its own colour.
        p.setColor(QPalette::Disabled, role, GreyText);
    }
    widget_->setPalette(p);
}

void Control::setBackColor(const QColor& color) {
    backColor_ = color;
    if (!widget_)
        return;
    // A list paints its entries on its base; other controls fill their window.
    const bool list = qobject_cast<QAbstractItemView*>(widget_) != nullptr;
    QPalette p = widget_->palette();
    const QPalette platform;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
        if (role == QPalette::Base && !list)
            continue;
        // The disabled group is included here, so a control keeps its background when it is
        // disabled, while its text turns grey.
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, role, color.isValid() ? color : platform.color(group, role));
    }
    widget_->setPalette(p);
    widget_->setAutoFillBackground(color.isValid() && !list);
}

void Control::setVisible(bool on) {
    visible_ = on;
    if (widget_)
        widget_->setVisible(on);
}

void Control::setEnabled(bool on) {
    enabled_ = on;
    if (widget_)
        widget_->setEnabled(on);
}

void Control::setToolTipText(const QString& text) {
    toolTip_ = text;
    // Qt would render text that looks like markup. Escaping it inside an html wrapper shows the
    // characters as typed, and toolTip_ keeps the unescaped text.
    if (widget_)
        widget_->setToolTip(Qt::mightBeRichText(text)
                                ? QStringLiteral("<html>%1</html>").arg(text.toHtmlEscaped())
                                : text);
}

void Control::setTabIndex(int index) {
    tabIndex_ = index;
    if (form_)
        form_->tabOrder();
}

void Control::setMousePointer(int code) {
    mousePointer_ = code;
    if (!widget_)
        return;
    // Unsetting lets the widget take its parent's cursor, whereas the Arrow code fixes an arrow on
    // this widget.
    if (code == Pointer::Default)
        widget_->unsetCursor();
    else
        widget_->setCursor(cursorShape(code));
}

void Control::setFocus() {
    // Asks the widget, not enabled_, because a widget also counts as disabled while its container
    // is.
    if (widget_ && widget_->isEnabled())
        widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const {
    if (!widget_)
        return false;
    // focusWidget only names the child that last asked for focus, so that child's hasFocus is
    // tested as well. This covers widgets whose inner part takes the keyboard.
    QWidget* f = widget_->focusWidget();
    return widget_->hasFocus() ||
           (f && f->hasFocus() && (f == widget_ || widget_->isAncestorOf(f)));
}

void Control::refresh() {
    if (widget_)
        widget_->update();
}

void Control::zOrder(int position) {
    if (!widget_)
        return;
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
}

void Control::resetToDesign() {
    // A counter rather than a flag, so a nested reset does not unmute events too early.
    ++muted_;
    const ControlSpec& s = design_;
    FontSpec f = s.Font;
    // Name and size fall back separately: an empty name with size 9.75 on a form using Arial 8
    // gives Arial 9.75. Bold, italic and underline come from the control's own design only.
    if (form_) {
        const FontSpec& ff = form_->design().Font;
        if (f.Name.isEmpty())
            f.Name = ff.Name;
        if (f.Size <= 0)
            f.Size = ff.Size;
    }
    if (f.Name.isEmpty())
        f.Name = QStringLiteral("MS Sans Serif");
    if (f.Size <= 0)
        f.Size = 8.25;
    font_ = f;
    applyFont();
    setForeColor(s.ForeColor);
    setBackColor(s.BackColor);
    // Written directly instead of through the setters, so the widget is moved once, by
    // applyGeometry below.
    left_ = s.Left;
    top_ = s.Top;
    width_ = s.Width;
    height_ = s.Height;
    toolTip_.clear();
    setToolTipText(s.ToolTipText);
    // Bypasses setTabIndex, so a reset does not make the form redo its tab order for each control.
    tabIndex_ = s.TabIndex;
    setMousePointer(s.MousePointer);
    // Takes the control out of the Tab chain but lets a click focus it. Widgets that accept no
    // focus are left so.
    if (widget_ && !s.TabStop && widget_->focusPolicy() != Qt::NoFocus)
        widget_->setFocusPolicy(Qt::ClickFocus);
    // Runs with font and colours in place but before the design geometry reaches the widget. Work
    // that needs the final size belongs in geometryChanged or afterDesign.
    applyDesign(s);
    applyGeometry();
    setEnabled(s.Enabled);
    setVisible(s.Visible);
    afterDesign();
    --muted_;
}

// Empty so that a kind without design values of its own need not override it.
void Control::applyDesign(const ControlSpec&) {}

} // namespace ld::ui
