#include "platform/ui/ListBox.h"

#include "platform/ui/ChoiceLook.h"
#include "platform/ui/EventBridge.h"
#include "platform/ui/ListRows.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace ld::ui {

namespace {
// Entries all take the size of one sample entry (uniform sizes), and Qt asks for that size
// again each time it lays the list out: after every entry a run removes. Measuring the text
// anew each time would cost far more than the removal, so the last answer is kept while the
// sample and the font are the same.
class SizeHintCache : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QVariant check = index.data(Qt::CheckStateRole);
        if (!cached_.isValid() || text != text_ || check != check_ || option.font != font_ ||
            option.decorationSize != decoration_) {
            cached_ = QStyledItemDelegate::sizeHint(option, index);
            text_ = text;
            check_ = check;
            font_ = option.font;
            decoration_ = option.decorationSize;
        }
        return cached_;
    }

private:
    mutable QSize cached_;
    mutable QString text_;
    mutable QVariant check_;
    mutable QFont font_;
    mutable QSize decoration_;
};
} // namespace

// Reports the user's gestures to the ListBox; Qt's own signals are not used, so code changes
// and Qt's internal moves of the highlight raise nothing by themselves.
class ListWidget : public QListWidget {
public:
    ListWidget(ListBox* owner, QWidget* parent) : QListWidget(parent), owner_(owner) {}
    void detach() { owner_ = nullptr; }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        QListWidgetItem* it =
            e->button() == Qt::LeftButton ? itemAt(e->position().toPoint()) : nullptr;
        pressedOnItem_ = it != nullptr;
        QListWidget::mousePressEvent(e);
        // A press on an entry's tick box highlights the entry too, as the platform's list did
        // (Qt's delegate takes that press for the tick alone).
        if (it && highlightedRow(this) != row(it))
            setHighlightedRow(this, row(it));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QListWidget::mouseReleaseEvent(e);
        if (e->button() != Qt::LeftButton)
            return;
        const bool click = pressedOnItem_ && !swallow_;
        pressedOnItem_ = false;
        swallow_ = false;
        if (click && owner_)
            owner_->userClick();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QListWidget::mouseDoubleClickEvent(e);
        if (e->button() != Qt::LeftButton)
            return;
        swallow_ = true;
        pressedOnItem_ = false;
        if (owner_ && itemAt(e->position().toPoint()))
            owner_->userDblClick();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int row = highlightedRow(this);
        QListWidgetItem* it = currentItem();
        const Qt::CheckState before = it ? it->checkState() : Qt::Unchecked;
        QListWidget::keyPressEvent(e);
        QListWidgetItem* now = currentItem();
        const bool moved = highlightedRow(this) != row;
        const bool ticked = now && now == it && now->checkState() != before;
        if ((moved || ticked) && owner_)
            owner_->userClick();
    }

private:
    ListBox* owner_;
    bool pressedOnItem_ = false;
    bool swallow_ = false;
};

ListBox::ListBox(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new ListWidget(this, parent)) {
    auto* l = static_cast<ListWidget*>(widget_);
    l->setStyle(choiceStyle());
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    l->setItemDelegate(new SizeHintCache(l));
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bridge_->watch(l->viewport());
    bridge_->dblClicks = false; // the list raises its own DblClick
    // A tick changed by the user (mouse or key) reaches the model with its signals on.
    QObject::connect(l->model(), &QAbstractItemModel::dataChanged, widget_,
                     [this] { tickedCount_ = -1; });
}

QListWidget* ListBox::listWidget() const {
    return static_cast<QListWidget*>(widget_);
}

void ListBox::userClick() {
    raiseClick();
}

void ListBox::userDblClick() {
    raiseDblClick();
}

int ListBox::listCount() const {
    return listWidget()->count();
}

int ListBox::listIndex() const {
    return highlightedRow(listWidget());
}

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= listCount())
        return;
    if (index == listIndex())
        return;
    setHighlightedRow(listWidget(), index);
    raiseClick();
}

QString ListBox::list(int index) const {
    QListWidgetItem* it = listWidget()->item(index);
    return it ? it->text() : QString();
}

void ListBox::setList(int index, const QString& text) {
    if (QListWidgetItem* it = listWidget()->item(index))
        setItemDataQuietly(listWidget(), it, Qt::DisplayRole, text);
}

QString ListBox::text() const {
    return list(listIndex());
}

bool ListBox::selected(int index) const {
    QListWidgetItem* it = listWidget()->item(index);
    if (!it)
        return false;
    return ticks_ ? it->checkState() == Qt::Checked : index == listIndex();
}

void ListBox::setSelected(int index, bool on) {
    QListWidgetItem* it = listWidget()->item(index);
    if (!it)
        return;
    if (!ticks_) {
        if (on)
            setListIndex(index);
        else if (index == listIndex())
            setListIndex(-1);
        return;
    }
    const bool was = it->checkState() == Qt::Checked;
    setItemDataQuietly(listWidget(), it, Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked);
    if (tickedCount_ >= 0)
        tickedCount_ += (on ? 1 : 0) - (was ? 1 : 0);
    // Setting a tick makes that entry the highlighted one, as the platform's list did.
    setListIndex(index);
}

void ListBox::setAllTicked(bool on) {
    if (!ticks_ || listCount() == 0)
        return;
    setSelected(0, on);
    // The Click just raised may have changed the list.
    const int count = listCount();
    QListWidget* l = listWidget();
    for (int i = 1; i + 1 < count; ++i)
        l->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    if (count > 1)
        setSelected(count - 1, on);
}

int ListBox::selCount() const {
    if (!ticks_)
        return listIndex() >= 0 ? 1 : 0;
    if (tickedCount_ < 0) {
        int n = 0;
        QListWidget* l = listWidget();
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked)
                ++n;
        tickedCount_ = n;
    }
    return tickedCount_;
}

int ListBox::itemData(int index) const {
    QListWidgetItem* it = listWidget()->item(index);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setItemData(int index, int value) {
    if (QListWidgetItem* it = listWidget()->item(index))
        setItemDataQuietly(listWidget(), it, Qt::UserRole, value);
}

int ListBox::topIndex() const {
    QListWidget* l = listWidget();
    if (l->count() == 0)
        return 0;
    QListWidgetItem* it = l->itemAt(QPoint(1, 1));
    return it ? l->row(it) : 0;
}

void ListBox::setTopIndex(int index) {
    QListWidget* l = listWidget();
    if (QListWidgetItem* it = l->item(index))
        l->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

void ListBox::addItem(const QString& text, int index) {
    QListWidget* l = listWidget();
    int at = index < 0 || index > l->count() ? l->count() : index;
    if (sorted_ && index < 0) {
        int lo = 0;
        int hi = l->count();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (l->item(mid)->text().compare(text, Qt::CaseInsensitive) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        at = lo;
    }
    auto* it = new QListWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                 (ticks_ ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    if (ticks_)
        it->setCheckState(Qt::Unchecked);
    const int current = highlightedRow(l);
    const bool blocked = l->blockSignals(true);
    l->insertItem(at, it);
    l->blockSignals(blocked);
    // The highlight stays on its entry.
    setHighlightedRow(l, current < 0 ? -1 : (current >= at ? current + 1 : current));
    newIndex_ = at;
}

void ListBox::removeItem(int index) {
    QListWidget* l = listWidget();
    if (index < 0 || index >= l->count())
        return;
    const int current = highlightedRow(l);
    if (tickedCount_ >= 0 && l->item(index)->checkState() == Qt::Checked)
        --tickedCount_;
    // Qt would move the highlight to the next entry; the platform left none. Taking it off
    // before the removal spares Qt that move and the layout it forces.
    if (index == current)
        setHighlightedRow(l, -1);
    const bool blocked = l->blockSignals(true);
    delete l->takeItem(index);
    l->blockSignals(blocked);
    const int highlight = index == current ? -1 : (current > index ? current - 1 : current);
    if (highlightedRow(l) != highlight || (highlight < 0 && l->currentRow() >= 0))
        setHighlightedRow(l, highlight);
}

void ListBox::clear() {
    QListWidget* l = listWidget();
    const bool blocked = l->blockSignals(true);
    l->clear();
    l->blockSignals(blocked);
    newIndex_ = -1;
    tickedCount_ = 0;
}

void ListBox::applyDesign(const ControlSpec& spec) {
    ticks_ = spec.ListType == ListStyle::Ticks;
    sorted_ = spec.Sorted;
    clear();
    for (const QString& s : spec.List)
        addItem(s);
    listWidget()->setFrameShape(spec.BorderStyle == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

} // namespace ld::ui
