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

} // namespace ld::ui
