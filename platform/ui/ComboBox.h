#pragma once
// Combo box: an editable text over a list (DropDown) or a list only (DropDownList).
// Click is raised when the user chooses an entry of the list and when code changes ListIndex
// to another entry. Change is raised on every change of the edited text (DropDown only),
// by the user or by setText(). KeyPress as a text box.

#include "platform/ui/Control.h"

class QComboBox;

namespace ld::ui {

class ComboBox : public Control {
public:
    ComboBox(const ControlSpec& spec, QWidget* parent);

    QString text() const;
    void setText(const QString& text);
    int listCount() const;
    int listIndex() const;
    void setListIndex(int index);
    QString list(int index) const;
    int itemData(int index) const;
    void setItemData(int index, int value);
    int newIndex() const { return newIndex_; }
    void addItem(const QString& text, int index = -1);
    void removeItem(int index);
    void clear();
    int selStart() const;
    void setSelStart(int position);
    int selLength() const;
    void setSelLength(int length);

    std::function<void()> Change;

    QComboBox* comboWidget() const;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    bool editable_ = true;
    int newIndex_ = -1;
    int lastIndex_ = -1;
    QString lastText_;
};

} // namespace ld::ui
