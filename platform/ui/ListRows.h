#pragma once
// The highlighted entry of a Qt list: the current row when it is also selected. Qt gives a
// list a current row of its own accord (on keyboard focus, after a removal); the platform's
// lists had none until one was chosen, so only a selected current row counts.

#include <QListWidget>

namespace ld::ui {

inline int highlightedRow(const QListWidget* list) {
    const int row = list->currentRow();
    const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
    return item && item->isSelected() ? row : -1;
}

// Makes row the highlighted entry (-1: none) without signals.
inline void setHighlightedRow(QListWidget* list, int row) {
    const bool blocked = list->blockSignals(true);
    if (row < 0) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    list->blockSignals(blocked);
}

// Changes an entry's data without telling the view the model changed, then repaints the
// entry. Qt relays the whole list out after a data change once the current row moves, which
// makes ticking every entry of a long list quadratic.
inline void setItemDataQuietly(QListWidget* list, QListWidgetItem* item, int role,
                               const QVariant& value) {
    QAbstractItemModel* model = list->model();
    const bool blocked = model->blockSignals(true);
    item->setData(role, value);
    model->blockSignals(blocked);
    list->viewport()->update(list->visualItemRect(item));
}

} // namespace ld::ui
