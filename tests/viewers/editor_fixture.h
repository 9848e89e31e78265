#pragma once
// The photo editor opened the way the user opens it: the main window (newer layout) on a
// folder of real photos, then "Manipulate". The action runs inside the editor's modal loop; a
// window it leaves open is unloaded without questions. Every file of the folder is hashed
// before and after: a test names each change it expects (expectChanges).

#include "tests/mainwindow/display_fixture.h"
#include "tests/support/ModalHook.h"

#include "platform/ui/ImageBox.h"
#include "viewers/EditorWindow.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

namespace ld::test {

class EditorFixture : public DisplayFixture {
protected:
    EditorFixture() {
        context.state.NoticeDoNotShow[4] = 1; // the notice's own test clears it
        context.state.PrinterPresent = true;
    }

    // Photos a.jpg and b.jpg (400 x 300) listed; the first one is shown.
    MainWindow& openOnPhotos(const QStringList& names = {QStringLiteral("a.jpg"),
                                                         QStringLiteral("b.jpg")}) {
        makePhotos(names, 400, 300);
        return open(Newer, names);
    }

    void edit(const std::function<void(EditorWindow&)>& action) {
        ModalScript modal(forms);
        modal.then(EditorWindow::FormName, [&](ui::Form& f) {
            auto& editor = dynamic_cast<EditorWindow&>(f);
            action(editor);
            if (editor.isLoaded())
                editor.unload();
        });
        window->cmdManipulatePhoto->click();
        forms.settle();
        EXPECT_EQ(modal.pending(), 0);
    }

    // The files that changed since the last look, then the present state is the new base.
    void expectChanges(const QStringList& changes) {
        EXPECT_EQ(treeChanges(before, folder.hashes()), changes);
        before = folder.hashes();
    }

    static const QImage& picture(const EditorWindow& editor) {
        return editor.imageBox->heldPicture();
    }

    // The mouse on the picture, in the control's pixels.
    static void mouse(EditorWindow& editor, QEvent::Type type, Qt::MouseButton button,
                      Qt::MouseButtons held, QPoint at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* canvas = editor.imageBox->widget();
        QMouseEvent event(type, QPointF(at), QPointF(canvas->mapToGlobal(at)), button, held,
                          modifiers);
        QCoreApplication::sendEvent(canvas, &event);
    }
    static void drag(EditorWindow& editor, QPoint from, QPoint to) {
        mouse(editor, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
        mouse(editor, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (from + to) / 2);
        mouse(editor, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
        mouse(editor, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    }
    // Types a name into the new-name bar and presses Enter.
    static void saveAs(EditorWindow& editor, const QString& name) {
        if (!editor.fraSaveAs->visible())
            editor.cmdSaveAs->click();
        editor.txtNewName->setText(name);
        int enter = 13;
        editor.txtNewName_KeyPress(enter);
    }
    // The edits the tests make, one letter each: R Rotate, H Flip H, V Flip V, B Bright a
    // little brighter, OK (an alteration), U Undo.
    static void editBy(EditorWindow& e, char edit) {
        switch (edit) {
        case 'R':
            e.commandButtons[size_t(editor::Command::Rotate)]->click();
            break;
        case 'H':
            e.commandButtons[size_t(editor::Command::FlipH)]->click();
            break;
        case 'V':
            e.commandButtons[size_t(editor::Command::FlipV)]->click();
            break;
        case 'B':
            e.commandButtons[size_t(editor::Command::Bright)]->click();
            e.sliderBright->setValue(60);
            e.cmdOK->click();
            break;
        case 'U':
            e.cmdUndo->click();
            break;
        default:
            ADD_FAILURE() << "no such edit";
        }
    }
    // Save, as the user confirms it.
    void save(EditorWindow& e) {
        if (e.Altered)
            messages.answerYes(EditorWindow::AlteredQuestion);
        e.cmdSave->click();
        EXPECT_FALSE(e.cmdSave->enabled());
    }
    // Shows a listed photo on the main window, for "Manipulate".
    void select(const QString& name) {
        for (int entry = 0; entry < window->List1->listCount(); ++entry) {
            if (window->List1->list(entry) + ".jpg" == name)
                window->List1->setListIndex(entry);
        }
        EXPECT_EQ(context.state.CurrentPhotoPath, src(name));
    }
    static void click(EditorWindow& editor, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(editor, QEvent::MouseButtonPress, button, button, at, modifiers);
        mouse(editor, QEvent::MouseButtonRelease, button, Qt::NoButton, at, modifiers);
    }
};

} // namespace ld::test
