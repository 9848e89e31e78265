#include "mainwindow/BatchRun.h"

#include "common/Context.h"
#include "mainwindow/MainWindow.h"
#include "platform/Clock.h"
#include "platform/ui/Controls.h"

#include <QCoreApplication>
#include <QEvent>

namespace ld {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

InputBlock::InputBlock(QWidget* window) : window_(window) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

InputBlock::~InputBlock() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
    if (!window_ || !watched->isWidgetType() || !isUserInput(event->type()))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != window_ && widget->window() != window_)
        return false;
    if (event->type() == QEvent::Close)
        event->ignore();
    ++blocked_;
    return true;
}

RunUnderWay::RunUnderWay(MainWindow& window, bool& underWay)
    : underWay_(underWay), block_(window.widget()) {
    underWay_ = true;
}

RunUnderWay::~RunUnderWay() {
    underWay_ = false;
}

BatchedListLayout::BatchedListLayout(QListView* list)
    : list_(list), mode_(list ? list->layoutMode() : QListView::SinglePass) {
    if (list_)
        list_->setLayoutMode(QListView::Batched);
}

BatchedListLayout::~BatchedListLayout() {
    if (!list_)
        return;
    list_->setLayoutMode(static_cast<QListView::LayoutMode>(mode_));
    list_->doItemsLayout();
    if (list_->currentIndex().isValid())
        list_->scrollTo(list_->currentIndex());
}

void showRunProgress(MainWindow& w) {
    const SharedState& s = w.context().state;
    w.lblEstSizeMessage->setVisible(false);
    w.imgMain->setVisible(false);
    w.lblDateTime->setVisible(false);
    w.lblProgress->setTop(w.pbProgress->top() - w.lblProgress->height() - 50);
    w.lblProgress->setVisible(true);
    w.pbProgress->setVisible(true);
    w.lblProgress->setCaption(s.KeepOriginalOn ? QStringLiteral("Bulk Copy in Progress")
                                               : QStringLiteral("Bulk Move in Progress"));
    w.pbProgress->setMin(0);
    w.pbProgress->setMax(s.MetricsSelectedCount);
    w.pbProgress->setValue(0);
}

void hideRunProgress(MainWindow& w) {
    w.lblProgress->setVisible(false);
    w.pbProgress->setVisible(false);
    w.lblDateTime->setVisible(true);
}

void EventPump::operator()() {
    const double now = clock_.seconds();
    if (pumped_ && now - last_ < interval_)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    pumped_ = true;
    last_ = clock_.seconds();
}

} // namespace ld
