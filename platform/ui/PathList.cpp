/*
 * Turns the raw mouse and key events of a list into three callbacks, and builds the sorted names
 * for such a list. Two flags carry the mouse state from one event to the next: pressed_ from press
 * to release, swallow_ from a double click to the release that follows it.
 */
#include "platform/ui/PathList.h"

#include "platform/ui/ListRows.h"
#include "platform/ui/NaturalOrder.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ld::ui {

PathListWidget::PathListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void PathListWidget::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton && itemAt(e->position().toPoint());
    QListWidget::mousePressEvent(e);
}

void PathListWidget::mouseReleaseEvent(QMouseEvent* e) {
    // Qt handles the release first, so onClick runs after the list has finished with it.
    QListWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const bool click = pressed_ && !swallow_;
    pressed_ = false;
    swallow_ = false;
    if (click && onClick)
        onClick();
}

void PathListWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    // A double click arrives as press, release, double click, release. The first release raises
    // onClick; this flag keeps the second from raising another.
    swallow_ = true;
    pressed_ = false;
    if (QListWidgetItem* it = itemAt(e->position().toPoint()); it && onDoubleClick)
        onDoubleClick(row(it));
}

void PathListWidget::keyPressEvent(QKeyEvent* e) {
    // The row is compared before and after Qt handles the key, so a key that leaves the highlight
    // in place, such as Down on the last row, raises nothing.
    const int before = highlightedRow(this);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && before >= 0 && onEnter) {
        onEnter(before);
        return;
    }
    QListWidget::keyPressEvent(e);
    if (highlightedRow(this) != before && onClick)
        onClick();
}

QStringList shownEntries(const QDir& folder, QDir::Filters kind, bool withHidden) {
    QStringList names = folder.entryList(kind | QDir::NoDotAndDotDot, QDir::NoSort);
    // Not every platform counts a leading dot as hidden, so such names are removed here by hand.
    if (!withHidden)
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const QString& n) { return n.startsWith(QLatin1Char('.')); }),
                    names.end());
    naturalSort(names);
    return names;
}

} // namespace ld::ui
