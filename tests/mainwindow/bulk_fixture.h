#pragma once
// The main window on a folder of real photos, ready for "Move Selected" or the numbering run:
// the photos listed and ticked, the display refreshed once (as the user sees the window
// before pressing the command). Helpers to act while a run pumps events, as a user would.

#include "rename_fixture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace ld::test {

class RunFixture : public RenameFixture {
protected:
    // Loads the window on src/ with these photos listed and ticked and refreshes it.
    MainWindow& ready(const QString& layout, const QStringList& listed) {
        context.state.SourceFolderName = QStringLiteral("src");
        MainWindow& w = open(layout, listed);
        forms.settle();
        w.RefreshMainDisplay();
        return w;
    }

    // Automatic naming on, through its check box.
    void autoNaming(bool on) { window->chkAutoAssign->setValue(on ? 1 : 0); }

    void untick(int entry) {
        context.state.SuppressEvents = true;
        window->List1->setSelected(entry, false);
        context.state.SuppressEvents = false;
    }

    // Runs action at the run's first pass through the event loop.
    static void duringRun(std::function<void()> action) {
        QTimer::singleShot(0, std::move(action));
    }

    // A left click of the user on a control of the window.
    static void userClick(ui::Control* control) {
        QTest::mouseClick(control->widget(), Qt::LeftButton, {}, QPoint(4, 4));
    }
    // A left click of the user on entry i of the photo list.
    void userClickEntry(int i) {
        QListWidget* list = window->List1->listWidget();
        const QRect r = list->visualItemRect(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The user presses the title bar's close box; gives whether the window accepted it.
    bool userClose() {
        QCloseEvent close;
        QCoreApplication::sendEvent(window->widget(), &close);
        return close.isAccepted();
    }

    // The flags a run sets are all clear again.
    void expectFlagsClear() const {
        const SharedState& s = context.state;
        EXPECT_FALSE(s.BatchRunning);
        EXPECT_FALSE(s.SuppressEvents);
        EXPECT_FALSE(s.AutoAssignRunning);
        EXPECT_FALSE(s.NameAccepted);
        EXPECT_FALSE(window->lblProgress->visible());
        EXPECT_FALSE(window->pbProgress->visible());
        EXPECT_NE(window->mousePointer(), ui::Pointer::Hourglass);
        EXPECT_EQ(window->List1->listWidget()->layoutMode(), QListView::SinglePass);
    }
};

} // namespace ld::test
