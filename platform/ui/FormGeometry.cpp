// A window's frame, size, place and state, and the docking of its boxes: all in twips, the
// outer frame included, the frame the one the window manager gives once it has given one.
#include "platform/ui/Form.h"

#include "platform/Program.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/FormWidget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ScreenInfo.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHints.h"

#include <QGuiApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <set>

namespace ld::ui {

namespace {
// The frame (borders and title bar, in pixels) a window of this border is assumed to get
// until a window manager has framed one: a window's Width and Height keep meaning the outer
// size.
QMargins frameAllowance(FormBorder border) {
    const auto frame = [](int side, int titleBar) {
        return QMargins(side, side + titleBar, side, side);
    };
    switch (border) {
    case FormBorder::None:
        return {};
    case FormBorder::Sizable:
        return frame(4, 20);
    case FormBorder::FixedToolWindow:
        return frame(3, 16);
    case FormBorder::SizableToolWindow:
        return frame(4, 16);
    default:
        return frame(3, 20);
    }
}

// The frames the window manager gave, by border: a window of a border seen before is sized
// right from its first showing.
std::map<FormBorder, QMargins>& framesTaken() {
    static std::map<FormBorder, QMargins> frames;
    return frames;
}

// The borders whose frame was asked of the window manager: one that did not answer is not
// waited for again.
std::set<FormBorder>& framesAsked() {
    static std::set<FormBorder> asked;
    return asked;
}

// Whether the window manager frames the window after it is shown (X11, a titled window):
// then the window is placed by its inside, at its place plus the frame.
bool framedByWindowManager(FormBorder border) {
    return border != FormBorder::None && QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

QMargins Form::knownFrame() {
    auto& taken = framesTaken();
    const auto found = taken.find(spec_.BorderStyle);
    if (found != taken.end())
        return found->second;
    // The first window of its border asks the window manager before it is sized or placed, so
    // that no window is placed by a frame the window manager does not give.
    if (framedByWindowManager(spec_.BorderStyle) &&
        framesAsked().insert(spec_.BorderStyle).second) {
        const QMargins asked = frameBeforeShowing(widget_, titleBarOf(spec_));
        if (!asked.isNull())
            return taken[spec_.BorderStyle] = asked;
    }
    return frameAllowance(spec_.BorderStyle);
}

void Form::resetGeometryToDesign() {
    left_ = spec_.Left;
    top_ = spec_.Top;
    centreLeft_ = spec_.Left < 0;
    centreTop_ = spec_.Top < 0;
    frame_ = knownFrame();
    width_ = spec_.Width + (spec_.SizeIsClient ? ncWidth() : 0.0);
    height_ = spec_.Height + (spec_.SizeIsClient ? ncHeight() : 0.0);
}

void Form::applyWindowFlags() {
    Qt::WindowFlags f = Qt::Window;
    if (!spec_.ShowInTaskbar)
        f = Qt::Dialog;
    switch (spec_.BorderStyle) {
    case FormBorder::None:
        f |= Qt::FramelessWindowHint;
        break;
    default: {
        const TitleBar bar = titleBarOf(spec_);
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (bar.closeBox)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (bar.minimiseBox)
            f |= Qt::WindowMinimizeButtonHint;
        if (bar.maximiseBox)
            f |= Qt::WindowMaximizeButtonHint;
        break;
    }
    }
    if (widget_->windowFlags() != f) {
        const bool shown = widget_->isVisible();
        widget_->setWindowFlags(f);
        if (shown)
            widget_->show();
    }
}

double Form::ncWidth() const {
    return (frame_.left() + frame_.right()) * manager_.screen().twipsPerPixelX();
}

double Form::ncHeight() const {
    return (frame_.top() + frame_.bottom()) * manager_.screen().twipsPerPixelY();
}

void Form::takeFrameFromWindowManager() {
    if (!framedByWindowManager(spec_.BorderStyle) || settingGeometry_ || !widget_->isVisible())
        return;
    const QWindow* window = widget_->windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    if (frame.isNull())
        return; // not framed yet
    framesTaken()[spec_.BorderStyle] = frame;
    if (frame == frame_)
        return;
    // The outer size stays what the window asked for (its inside follows), except for a
    // window designed by its inside.
    if (spec_.SizeIsClient) {
        const double oldWidth = ncWidth();
        const double oldHeight = ncHeight();
        frame_ = frame;
        width_ += ncWidth() - oldWidth;
        height_ += ncHeight() - oldHeight;
    } else {
        frame_ = frame;
    }
    if (widget_->windowState() == Qt::WindowNoState)
        applyGeometry();
}

double Form::scaleWidth() const {
    return std::max(0.0, width_ - ncWidth());
}

double Form::scaleHeight() const {
    return std::max(0.0, height_ - ncHeight());
}

void Form::applyGeometry() {
    const Twips t = manager_.screen().twips();
    const int w = std::max(1, t.xToPixels(scaleWidth()));
    const int h = std::max(1, t.yToPixels(scaleHeight()));
    // Not placed by the window: centred on the screen.
    const ScreenInfo& s = manager_.screen();
    if (centreLeft_)
        left_ = std::max(0.0, (s.widthTwips() - width_) / 2);
    if (centreTop_)
        top_ = std::max(0.0, (s.heightTwips() - height_) / 2);
    centreLeft_ = centreTop_ = false;
    settingGeometry_ = true;
    const bool fixed = spec_.BorderStyle != FormBorder::Sizable &&
                       spec_.BorderStyle != FormBorder::SizableToolWindow;
    if (fixed) {
        widget_->setFixedSize(w, h);
    } else {
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget_->resize(w, h);
    }
    const QPoint place(t.xToPixels(left_), t.yToPixels(top_));
    if (framedByWindowManager(spec_.BorderStyle)) {
        // Placed by its inside: Qt places a window by its frame only once it has read that
        // frame, and keeps the first frame it read while the window was shown, even one read
        // before the window manager framed it. Its inside lands where the frame the window
        // manager gives leaves the frame at the place.
        const QRect inside(place + QPoint(frame_.left(), frame_.top()), QSize(w, h));
        if (widget_->testAttribute(Qt::WA_WState_Created) &&
            widget_->geometry().topLeft() != inside.topLeft())
            expectAnswer(inside.topLeft());
        widget_->setGeometry(inside);
    } else {
        widget_->move(place);
    }
    settingGeometry_ = false;
    dockControls();
}

void Form::widgetResized() {
    // A size the program did not set (the user dragged a border): take it.
    const Twips t = manager_.screen().twips();
    if (!settingGeometry_ && widget_->windowState() == Qt::WindowNoState) {
        const QSize s = widget_->size();
        if (s.width() != std::max(1, t.xToPixels(scaleWidth())))
            width_ = t.xFromPixels(s.width()) + ncWidth();
        if (s.height() != std::max(1, t.yToPixels(scaleHeight())))
            height_ = t.yFromPixels(s.height()) + ncHeight();
    }
    dockControls();
    if (loaded_ && !Program::ended())
        onResize();
}

void Form::widgetMoved() {
    takeFrameFromWindowManager();
    if (settingGeometry_)
        return;
    if (framedByWindowManager(spec_.BorderStyle)) {
        // The window system tells a place the program gave later, and can tell an earlier one
        // (the one the window was shown at, say) after the program gave the next: no move of
        // the user's. It tells them in the order given, each maybe more than once.
        const auto answer =
            std::find(answers_.begin(), answers_.end(), widget_->geometry().topLeft());
        if (answer != answers_.end()) {
            answers_.erase(answers_.begin(), answer);
            return;
        }
    }
    // A place the program did not set (the user moved the window): take it.
    if (widget_->windowState() != Qt::WindowNoState || !widget_->isVisible())
        return;
    answers_.clear();
    const Twips t = manager_.screen().twips();
    // The frame's place: the inside's less the frame it was placed by, which is the one the
    // window manager gave once it gave one.
    const QPoint p = framedByWindowManager(spec_.BorderStyle)
                         ? widget_->geometry().topLeft() - QPoint(frame_.left(), frame_.top())
                         : widget_->pos();
    if (p.x() != t.xToPixels(left_))
        left_ = t.xFromPixels(p.x());
    if (p.y() != t.yToPixels(top_))
        top_ = t.yFromPixels(p.y());
}

void Form::widgetShowing() {
    if (spec_.BorderStyle == FormBorder::None)
        return;
    tellWindowManager(widget_, titleBarOf(spec_));
    if (framedByWindowManager(spec_.BorderStyle))
        expectAnswer(widget_->geometry().topLeft());
}

void Form::expectAnswer(QPoint inside) {
    if (!answers_.empty() && answers_.back() == inside)
        return;
    answers_.push_back(inside);
    // Answers that never come (a place the window manager changed) are not kept for long.
    if (answers_.size() > 16)
        answers_.erase(answers_.begin());
}

void Form::widgetStateChanged() {
    // Some window managers draw every title-bar button whatever a window asks for: the user
    // cannot minimise or maximise a window without a minimise or maximise box through them.
    const Qt::WindowStates state = widget_->windowState();
    Qt::WindowStates refused;
    const TitleBar bar = titleBarOf(spec_);
    if (!bar.minimiseBox)
        refused |= Qt::WindowMinimized;
    if (!bar.maximiseBox)
        refused |= Qt::WindowMaximized;
    if (!settingState_ && (state & refused)) {
        widget_->setWindowState(state & ~refused);
        return;
    }
    if (loaded_ && !Program::ended())
        onResize();
}

void Form::dockControls() {
    // Moving a docked box calls back here: one pass at a time.
    if (docking_)
        return;
    docking_ = true;
    const Twips t = manager_.screen().twips();
    const double cw = t.xFromPixels(widget_->width());
    const double ch = t.yFromPixels(widget_->height());
    double top = 0;
    double bottom = ch;
    double left = 0;
    double right = cw;
    for (Control* c : order_) {
        if (c->container())
            continue;
        if (auto* bar = dynamic_cast<Toolbar*>(c)) {
            bar->move(0, top, cw, bar->height());
            top += bar->height();
            continue;
        }
        auto* box = dynamic_cast<PictureBox*>(c);
        if (!box)
            continue;
        switch (box->align()) {
        case Dock::Top:
            box->move(0, top, cw, box->height());
            top += box->height();
            break;
        case Dock::Bottom:
            box->move(0, bottom - box->height(), cw, box->height());
            bottom -= box->height();
            break;
        case Dock::Left:
            box->move(left, top, box->width(), bottom - top);
            left += box->width();
            break;
        case Dock::Right:
            box->move(right - box->width(), top, box->width(), bottom - top);
            right -= box->width();
            break;
        case Dock::None:
            break;
        }
    }
    docking_ = false;
}

void Form::setLeft(double twips) {
    left_ = twips;
    centreLeft_ = false;
    applyGeometry();
}

void Form::setTop(double twips) {
    top_ = twips;
    centreTop_ = false;
    applyGeometry();
}

void Form::setWidth(double twips) {
    width_ = twips;
    applyGeometry();
}

void Form::setHeight(double twips) {
    height_ = twips;
    applyGeometry();
}

void Form::move(double left, double top) {
    left_ = left;
    top_ = top;
    centreLeft_ = centreTop_ = false;
    applyGeometry();
}

void Form::move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    centreLeft_ = centreTop_ = false;
    width_ = width;
    height_ = height;
    applyGeometry();
}

WindowState Form::windowState() const {
    const Qt::WindowStates s = widget_->windowState();
    if (s & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (s & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowState(WindowState state) {
    // The program's own change is kept whatever buttons the window has.
    settingState_ = true;
    switch (state) {
    case WindowState::Normal:
        widget_->setWindowState(Qt::WindowNoState);
        break;
    case WindowState::Minimized:
        widget_->setWindowState(Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        widget_->setWindowState(Qt::WindowMaximized);
        break;
    }
    settingState_ = false;
}

} // namespace ld::ui
