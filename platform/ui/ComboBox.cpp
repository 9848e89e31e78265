/*
 * Presents a QComboBox as a control that reports typing as Change and a choice as Click. Qt's
 * signals carry what the user does; when code changes the text, the current entry or the list, the
 * combo's signals are blocked and the setters raise the events themselves. Both paths update the
 * last known text, and Change is raised only for a text that differs from it. Adding, removing and
 * clearing entries and loading the design raise neither event.
 */
#include "platform/ui/ComboBox.h"

#include "platform/ui/EventBridge.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace ld::ui {

namespace {
// Qt's combo box activates the entry matching the typed text when editing finishes (Return,
// leaving the box). That is no choice of the user's: the line edit marks those moments.
class ComboLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool finishing = false;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Qt emits activated during the base call, so the flag must be up before that call and
        // down after it.
        finishing = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        QLineEdit::keyPressEvent(e);
        finishing = false;
    }
    void focusOutEvent(QFocusEvent* e) override {
        finishing = true;
        QLineEdit::focusOutEvent(e);
        finishing = false;
    }
};
} // namespace

ComboBox::ComboBox(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new QComboBox(parent)), editable_(spec.ComboType == ComboStyle::DropDown) {
    auto* c = static_cast<QComboBox*>(widget_);
    c->setEditable(editable_);
    if (editable_) {
        // This call gives the new edit a default completer, so the completer has to be cleared
        // after it, not before.
        c->setLineEdit(new ComboLineEdit(c));
        c->setCompleter(nullptr); // typing never completes to an entry
    }
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(12);
    if (c->lineEdit()) {
        bridge_->watch(c->lineEdit());
        // Typing changes the text: Change. Choosing an entry is a Click, not a Change.
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this] {
            const QString now = text();
            if (now != lastText_) {
                lastText_ = now;
                raise(Change);
            }
        });
    }
    // activated also comes when the user picks the entry that is already current, so that is a
    // Click here, while setListIndex() ignores it.
    QObject::connect(c, &QComboBox::activated, c, [this, c](int index) {
        lastIndex_ = index;
        lastText_ = text();
        const auto* edit = dynamic_cast<const ComboLineEdit*>(c->lineEdit());
        if (!edit || !edit->finishing)
            raiseClick();
    });
}

QComboBox* ComboBox::comboWidget() const {
    return static_cast<QComboBox*>(widget_);
}

QString ComboBox::text() const {
    QComboBox* c = comboWidget();
    return c->isEditable() ? c->currentText()
                           : (c->currentIndex() >= 0 ? c->currentText() : QString());
}

void ComboBox::setText(const QString& text) {
    QComboBox* c = comboWidget();
    if (c->isEditable()) {
        const bool blocked = c->blockSignals(true);
        // Clearing the index also clears the edit, so the new text has to follow.
        c->setCurrentIndex(-1);
        c->setEditText(text);
        c->blockSignals(blocked);
        lastIndex_ = -1;
    } else {
        // A list-only box takes a text by selecting the entry that equals it without regard to
        // case. That raises Click, not Change, and a text not in the list changes nothing.
        const int i = c->findText(text, Qt::MatchFixedString);
        if (i >= 0)
            setListIndex(i);
        return;
    }
    if (text != lastText_) {
        lastText_ = text;
        raise(Change);
    }
}

int ComboBox::listCount() const {
    return comboWidget()->count();
}

int ComboBox::listIndex() const {
    return comboWidget()->currentIndex();
}

void ComboBox::setListIndex(int index) {
    QComboBox* c = comboWidget();
    // -1 is valid and clears the choice, with a Click if an entry was current.
    if (index < -1 || index >= c->count() || index == c->currentIndex())
        return;
    const bool blocked = c->blockSignals(true);
    c->setCurrentIndex(index);
    c->blockSignals(blocked);
    lastIndex_ = index;
    lastText_ = text();
    raiseClick();
}

QString ComboBox::list(int index) const {
    return comboWidget()->itemText(index);
}

int ComboBox::itemData(int index) const {
    // An entry without a number, or an index out of range, gives 0.
    return comboWidget()->itemData(index).toInt();
}

void ComboBox::setItemData(int index, int value) {
    comboWidget()->setItemData(index, value);
}

void ComboBox::addItem(const QString& text, int index) {
    QComboBox* c = comboWidget();
    // With 3 entries, both -1 and 7 append at 3.
    const int at = index < 0 || index > c->count() ? c->count() : index;
    const QString keep = c->isEditable() ? c->currentText() : QString();
    const bool blocked = c->blockSignals(true);
    c->insertItem(at, text);
    if (c->isEditable() && c->currentIndex() < 0)
        c->setEditText(keep);
    c->blockSignals(blocked);
    newIndex_ = at;
}

void ComboBox::removeItem(int index) {
    QComboBox* c = comboWidget();
    if (index < 0 || index >= c->count())
        return;
    const int current = c->currentIndex();
    const bool blocked = c->blockSignals(true);
    c->removeItem(index);
    // Qt may move on to a neighbouring entry when the current one goes; here no entry stays
    // chosen.
    if (index == current)
        c->setCurrentIndex(-1);
    c->blockSignals(blocked);
    lastIndex_ = c->currentIndex();
}

void ComboBox::clear() {
    QComboBox* c = comboWidget();
    const bool blocked = c->blockSignals(true);
    // Clearing the list also clears the edit, so the typed text is saved first and put back.
    const QString keep = c->isEditable() ? c->currentText() : QString();
    c->clear();
    if (c->isEditable())
        c->setEditText(keep);
    c->blockSignals(blocked);
    lastIndex_ = -1;
    newIndex_ = -1;
}

int ComboBox::selStart() const {
    QLineEdit* e = comboWidget()->lineEdit();
    if (!e)
        return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::setSelStart(int position) {
    if (QLineEdit* e = comboWidget()->lineEdit()) {
        e->deselect();
        e->setCursorPosition(position);
    }
}

int ComboBox::selLength() const {
    QLineEdit* e = comboWidget()->lineEdit();
    return e && e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int length) {
    if (QLineEdit* e = comboWidget()->lineEdit()) {
        // Read before the selection changes: with the selection starting at 2, length 0 leaves the
        // cursor at 2.
        const int start = selStart();
        if (length <= 0)
            e->setCursorPosition(start);
        else
            e->setSelection(start, length);
    }
}

void ComboBox::applyDesign(const ControlSpec& spec) {
    QComboBox* c = comboWidget();
    const bool blocked = c->blockSignals(true);
    c->clear();
    c->addItems(spec.List);
    // Qt makes the first entry current when an empty list is filled. This undoes it, and comes
    // before the caption is set because it clears the edit.
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(spec.Caption);
    c->blockSignals(blocked);
    lastIndex_ = -1;
    lastText_ = text();
}

} // namespace ld::ui
