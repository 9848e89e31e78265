// Activation, modal forms, the test hook and watchdog, and ending the program.
#include "tests/support/ModalHook.h"
#include "ui_fixture.h"

#include "platform/ui/MessageService.h"

#include <QMessageBox>
#include <QTimer>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

// Shows real windows and counts their activations, to pin down when a form's activation runs and
// how a modal loop ends. Showing a form modelessly only queues the activation and forms.settle()
// delivers it, so the tests read the counter on both sides of a settle. showModal() blocks until
// the form is hidden, unloaded or the program ends, so what happens meanwhile is scripted
// beforehand with ModalScript, one step per form name. A step runs after the form's own
// activation, including a modal form which that activation opens.
std::vector<ui::ControlSpec> buttons() {
    return {spec(Kind::CommandButton, "cmdOpen").caption("Open").at(120, 120, 1200, 375),
            spec(Kind::CommandButton, "cmdClose").caption("Close").at(120, 600, 1200, 375)};
}

using Activation = UiTest;

TEST_F(Activation, FiresOnceQueuedOnFirstShowing) {
    ProbeForm f(forms, buttons());
    f.showModeless();
    EXPECT_EQ(f.activates, 0) << "activation runs after the caller's handler, not inside it";
    forms.settle();
    EXPECT_EQ(f.activates, 1);
    // Settling a second time with nothing new shown proves that the first showing queued one
    // activation and no more.
    forms.settle();
    f.showModeless();
    forms.settle();
    EXPECT_EQ(f.activates, 1) << "showing the active form again is no change";
    EXPECT_EQ(forms.activeForm(), &f);
}

TEST_F(Activation, RunsAfterTheHandlerThatShowedTheForm) {
    ProbeForm main(forms, buttons(), "frmMain");
    ProbeForm start(forms, buttons(), "frmStart");
    start.showModeless();
    forms.settle();
    ASSERT_EQ(start.activates, 1);
    // "Use Folder": show the main window, fill it, close the start-up window, all in one
    // handler; the main window's activation comes after.
    int activatesSeenInHandler = -1;
    // The handler unloads the form that owns the clicked button, so the Click call must survive
    // its own form going away.
    start.ctl<ui::CommandButton>("cmdOpen")->Click = [&] {
        main.showModeless();
        start.unload();
        activatesSeenInHandler = main.activates;
    };
    QTest::mouseClick(start.ctl<ui::CommandButton>("cmdOpen")->widget(), Qt::LeftButton);
    EXPECT_EQ(activatesSeenInHandler, 0);
    forms.settle();
    EXPECT_EQ(main.activates, 1);
    // Still 1: an unloaded form gets no further activation, even though it was the active one when
    // the handler began.
    EXPECT_EQ(start.activates, 1);
}

TEST_F(Activation, FiresOnReturnFromAModalChild) {
    ProbeForm main(forms, buttons(), "frmMain");
    ProbeForm child(forms, buttons(), "frmChild");
    main.showModeless();
    forms.settle();
    ASSERT_EQ(main.activates, 1);

    ModalScript modal(forms);
    // Starts at -1, a value no counter can have, so a step that never ran fails the check instead
    // of passing as 0.
    int childActivatesInHook = -1;
    modal.then("frmChild", [&](ui::Form& f) {
        childActivatesInHook = child.activates;
        f.unload();
    });
    child.showModal();
    EXPECT_EQ(childActivatesInHook, 1) << "the hook runs after the modal form's activation";
    // The child is already closed here, but main's second activation waits in the queue until the
    // settle below takes the count from 1 to 2.
    EXPECT_EQ(main.activates, 1) << "queued: not yet";
    forms.settle();
    EXPECT_EQ(main.activates, 2);
    EXPECT_EQ(child.activates, 1);
    forms.settle();
    EXPECT_EQ(main.activates, 2);
}

TEST_F(Activation, NotAfterAMessageBox) {
    ProbeForm main(forms, buttons(), "frmMain");
    main.showModeless();
    forms.settle();
    ASSERT_EQ(main.activates, 1);
    QtMessageService messages(&forms);
    // Close the real box from inside its own loop, as a user pressing OK.
    QTimer::singleShot(0, [] {
        // This has to be queued before ok() is called, because ok() blocks. The zero timer then
        // fires inside the box's own loop, where the box is the active modal widget.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    QTimer::singleShot(2000, [] {
        // A fallback that keeps the test from hanging if the first timer ran before the box was
        // up. Neither lambda captures anything, so firing after the test has ended touches no dead
        // locals.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    messages.ok("Invalid Folder Name: x", "Lumo Dexel");
    forms.settle();
    // A message box is not a form: closing it leaves the active form unchanged, so no activation
    // is queued.
    EXPECT_EQ(main.activates, 1);
    EXPECT_EQ(forms.activeForm(), &main);
}

TEST_F(Activation, HiddenParentReturnsWithActivationWhenShownAgain) {
    // The newer layout hides the main window while the grid is open.
    ProbeForm main(forms, buttons(), "frmMain");
    ProbeForm grid(forms, buttons(), "frmGrid");
    main.showModeless();
    forms.settle();
    ModalScript modal(forms);
    modal.then("frmGrid", [](ui::Form& f) { f.unload(); });
    // With main hidden there is no visible form to return to when the grid closes, so the count
    // stays at 1 until main is shown again.
    main.hideForm();
    grid.showModal();
    forms.settle();
    EXPECT_EQ(main.activates, 1);
    main.showModeless();
    forms.settle();
    EXPECT_EQ(main.activates, 2);
    EXPECT_EQ(grid.activates, 1);
}

TEST_F(Activation, ModalLoopEndsWhenTheFormIsHidden) {
    ProbeForm child(forms, buttons(), "frmChild");
    // Hiding is enough to end the modal loop; the controls and the loaded state remain.
    child.ctl<ui::CommandButton>("cmdClose")->Click = [&] { child.hideForm(); };
    ModalScript modal(forms);
    modal.then("frmChild", [](ui::Form& f) {
        EXPECT_TRUE(f.isModal());
        EXPECT_TRUE(f.widget()->isModal());
        // The click runs cmdClose's handler inside the modal loop, which is what lets showModal()
        // below return.
        QTest::mouseClick(f.ctl<ui::CommandButton>("cmdClose")->widget(), Qt::LeftButton);
    });
    child.showModal();
    EXPECT_FALSE(child.isVisible());
    EXPECT_TRUE(child.isLoaded()) << "hidden, not unloaded";
    EXPECT_FALSE(child.isModal());
    EXPECT_EQ(modal.opened(), 1);
}

TEST_F(Activation, NestedModalFormsEachRunTheirStep) {
    ProbeForm outer(forms, buttons(), "frmOuter");
    ProbeForm inner(forms, buttons(), "frmInner");
    outer.ctl<ui::CommandButton>("cmdOpen")->Click = [&] { inner.showModal(); };
    ModalScript modal(forms);
    int outerActivatesAfterInner = -1;
    modal
        .then("frmOuter",
              [&](ui::Form& f) {
                  // This call blocks: inner.showModal() runs inside it, so the inner form's step
                  // runs and finishes while the outer step is still halfway through.
                  f.ctl<ui::CommandButton>("cmdOpen")->click();
                  // Delivers the activation queued by the inner form's closing. Without it the
                  // outer form would be unloaded with the count still at 1.
                  forms.settle();
                  outerActivatesAfterInner = outer.activates;
                  f.unload();
              })
        .then("frmInner", [](ui::Form& f) { f.unload(); });
    outer.showModal();
    // The outer name comes first because its step had already begun when the inner form opened.
    EXPECT_EQ(modal.openedNames(), QStringList({"frmOuter", "frmInner"}));
    EXPECT_TRUE(forms.modalStack().empty());
    EXPECT_EQ(outerActivatesAfterInner, 2) << "again on return from the inner form";
    EXPECT_EQ(inner.activates, 1);
}

TEST_F(Activation, AModalFormsStepWaitsForTheModalFormItsActivationOpened) {
    // The start-up window's activation shows a notice modally; the test's step for the
    // start-up window must come after the notice's, not inside it.
    ProbeForm startup(forms, buttons(), "frmSelectFolder");
    ProbeForm notice(forms, buttons(), "frmNotice");
    startup.activateAction = [&] {
        // Returning from the notice activates the start-up form again. Without this guard that
        // second activation would open the notice once more, with no step left for it.
        if (startup.activates == 1)
            notice.showModal();
    };
    ModalScript modal(forms);
    bool noticeOpenDuringStartupStep = true;
    modal.then("frmNotice", [](ui::Form& f) { f.unload(); })
        .then("frmSelectFolder", [&](ui::Form& f) {
            noticeOpenDuringStartupStep = notice.isVisible();
            f.unload();
        });
    startup.showModal();
    // The start-up form was shown first, yet its name comes second: names are recorded as steps
    // begin, and its step waits for the notice to close.
    EXPECT_EQ(modal.openedNames(), QStringList({"frmNotice", "frmSelectFolder"}));
    EXPECT_FALSE(noticeOpenDuringStartupStep);
    EXPECT_EQ(startup.activates, 2) << "again on return from the notice";
}

TEST_F(Activation, WatchdogUnloadsAForgottenModalForm) {
    ProbeForm child(forms, buttons(), "frmChild");
    // A limit of 50 replaces the default so that the watchdog steps in quickly.
    ModalScript modal(forms, 50);
    // The watchdog's action is the expected result here, so it is read from a counter instead of
    // failing the test.
    modal.setReportFailures(false);
    modal.then("frmChild", [](ui::Form&) {}); // forgets to close it
    child.showModal();
    EXPECT_EQ(modal.watchdogFired(), 1);
    EXPECT_FALSE(child.isLoaded());
    EXPECT_EQ(child.unloads, 1);
}

TEST_F(Activation, UnscriptedModalFormIsRefused) {
    ProbeForm child(forms, buttons(), "frmChild");
    ModalScript modal(forms);
    modal.setReportFailures(false);
    child.showModal();
    // With no step scripted for it, the form is counted as unexpected and unloaded, so showModal()
    // returns instead of blocking.
    EXPECT_EQ(modal.unexpected(), 1);
    EXPECT_FALSE(child.isLoaded());
}

TEST_F(Activation, ProgramEndEndsModalLoopsAndEverythingAfter) {
    ProbeForm main(forms, buttons(), "frmMain");
    ProbeForm child(forms, buttons(), "frmChild");
    main.showModeless();
    forms.settle();
    ModalScript modal(forms);
    // The step neither hides nor unloads the child; ending the program must break the modal loop
    // by itself.
    modal.then("frmChild", [](ui::Form&) { Program::end(); });
    child.showModal();
    EXPECT_TRUE(Program::ended());
    EXPECT_EQ(endActions, 1);
    EXPECT_FALSE(child.isVisible());
    EXPECT_FALSE(main.isVisible());
    // The child disappears without its unload handler, unlike a form closed by unload() or by the
    // watchdog.
    EXPECT_EQ(child.unloads, 0) << "no handler runs after the end";
    forms.settle();
    EXPECT_EQ(main.activates, 1);
    // Nothing loads, shows or closes any more.
    ProbeForm late(forms, buttons(), "frmLate");
    late.showModeless();
    // Even the modal call returns at once; no step is scripted for this form, and no load is
    // counted.
    late.showModal();
    EXPECT_EQ(late.loads, 0);
    main.widget()->close();
    EXPECT_EQ(main.closeBoxes, 0);
    Counter clicks;
    main.ctl<ui::CommandButton>("cmdOpen")->Click = clicks.fn();
    // A click made by code is suppressed too, so handlers attached after the end stay silent.
    main.ctl<ui::CommandButton>("cmdOpen")->click();
    EXPECT_EQ(clicks.n, 0);
}

} // namespace
} // namespace ld::test
