#pragma once
// List box, plain or with a tick box per entry (ListStyle::Ticks).
//
// ListIndex is the highlighted entry (-1 none). Selected(i) is the tick of entry i in a list
// with ticks, and whether i is the highlighted entry in a plain list.
//
// Click is raised:
//  - once for each click of the user on an entry (whether it moved the highlight, the tick or
//    nothing), and for each key that moves the highlight or toggles a tick;
//  - when code changes ListIndex to another entry;
//  - when code changes a tick and that moves the highlight onto the entry (setting
//    Selected(i) makes i the highlighted entry).
// A double click raises Click once and then DblClick.
// Removing the highlighted entry leaves no entry highlighted (-1) and raises nothing;
// removing an entry above it keeps the same entry highlighted. Clear() leaves -1.

#include "platform/ui/Control.h"

#include <QStringList>
#include <vector>

class QListWidget;

namespace ld::ui {

class ListBox : public Control {
public:
    ListBox(const ControlSpec& spec, QWidget* parent);

    bool hasTicks() const { return ticks_; }

    int listCount() const;
    int listIndex() const;
    void setListIndex(int index);
    QString list(int index) const;
    void setList(int index, const QString& text);
    QString text() const; // entry at ListIndex, or ""
    bool selected(int index) const;
    void setSelected(int index, bool on);
    // Ticks (or unticks) every entry of a list with ticks. The first and the last entry are
    // ticked as setSelected ticks them (each becomes the highlighted entry, raising Click when
    // the highlight moves onto it); the entries between change without touching the highlight
    // or raising anything, so the list is not laid out again once per entry. A plain list is
    // left as it is.
    void setAllTicked(bool on);
    int selCount() const; // ticked entries (plain list: 1 when an entry is highlighted)
    int itemData(int index) const;
    void setItemData(int index, int value);
    int topIndex() const;
    void setTopIndex(int index);
    int newIndex() const { return newIndex_; } // index of the last AddItem

    void addItem(const QString& text, int index = -1);
    void removeItem(int index);
    void clear();

    QListWidget* listWidget() const;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    friend class ListWidget;
    void userClick();
    void userDblClick();
    bool ticks_ = false;
    bool sorted_ = false;
    int newIndex_ = -1;
    // Ticked entries, kept as ticks change; -1 when not known (counted on the next ask).
    mutable int tickedCount_ = -1;
};

} // namespace ld::ui
