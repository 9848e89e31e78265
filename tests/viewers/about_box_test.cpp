// The about box: what it shows, how it closes, System Info from the registry (started only
// as an existing executable, never through a shell), the web link, the hidden gesture and
// its scrolling message, and the main window's "Get Res".

#include "viewers/AboutBox.h"

#include "common/Registry.h"
#include "open_modal.h"
#include "platform/AppInfo.h"
#include "platform/shell/Shell.h"
#include "tests/mainwindow/load_fixture.h"
#include "tests/support/ModalHook.h"
#include "tests/support/StandInOpener.h"
#include "tests/support/TempFolder.h"
#include "viewers/BrowserWindow.h"

#include <QDragMoveEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>

namespace ld::test {
namespace {

const QString LD008 =
    QStringLiteral("Lumo Dexel Error:  LD008: System Information Is Unavailable At This Time");
// The in-memory store is addressed with forward slashes and a spelled-out root, whereas
// GetKeyValue takes a root constant and a key with backslashes.
const QString PathKey = QStringLiteral("HKEY_LOCAL_MACHINE/SOFTWARE/Microsoft/Shared Tools/MSINFO");
const QString LocationKey =
    QStringLiteral("HKEY_LOCAL_MACHINE/SOFTWARE/Microsoft/Shared Tools Location");

// The parts are joined without padding or a fixed width, so 2, 0, 14 gives "2.0.14" and 300 keeps
// its three digits.
TEST(AboutVersion, MajorMinorAndRevisionArePlainNumbers) {
    EXPECT_EQ(versionCaption(2, 0, 14), "Version 2.0.14");
    EXPECT_EQ(versionCaption(1, 1, 5), "Version 1.1.5");
    EXPECT_EQ(versionCaption(10, 20, 300), "Version 10.20.300");
}

TEST(AboutTicker, OnlyTheFirstFourMessagesArePicked) {
    // The results match the whole part of random times 4: 0.2499 gives 0.9996 and slot 0, 0.25
    // gives exactly 1, 0.74 gives 2.96 and slot 2. The pairs sit on both sides of a boundary.
    const std::pair<double, int> cases[] = {{0.0, 0},  {0.2499, 0}, {0.25, 1},    {0.5, 2},
                                            {0.74, 2}, {0.75, 3},   {0.999999, 3}};
    for (const auto& [random, slot] : cases)
        EXPECT_EQ(tickerSlot(random), slot) << random;
    // Entries from index 4 on exist in the list but lie beyond what tickerSlot returns for the
    // values above; index 16 is there and holds an empty text.
    const auto& messages = tickerMessages();
    EXPECT_EQ(messages[0], "Proud to be an American !!!!!");
    EXPECT_EQ(messages[1], "Another Fine Product from Corvane");
    EXPECT_EQ(messages[4], "5 Message");
    EXPECT_EQ(messages[15], "16 Message");
    EXPECT_EQ(messages[16], "");
}

TEST(AboutGesture, RightButtonAloneWithShiftAndCtrlArmsIt) {
    struct Case {
        int button;
        int shift;
        bool armed;
    };
    // The match is exact and not a test for set bits: button 3 contains the bit of 2, and shift 7
    // contains both bits of 3, yet both are refused.
    const Case cases[] = {
        {2, 3, true},  {1, 3, false}, {2, 7, false}, {2, 1, false},
        {2, 2, false}, {3, 3, false}, {4, 3, false}, {2, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gestureArmedBy(c.button, c.shift), c.armed) << c.button << " " << c.shift;
}

// Adds the box's needs to the main window fixture: a way to open it modally, synthetic drags over
// the warning label and seeding of the fake registry.
class AboutBoxTest : public MainWindowFixture {
protected:
    AboutBoxTest() {
        // Folder and file type are in place before the main window loads. ToolTipsOn is set last
        // and can still be changed by a test, because the box takes it into account when it opens.
        context.state.SourceFolder = QStringLiteral("/");
        context.state.FileTypeExt = QStringLiteral("jpg");
        loadAndActivate(Newer);
        context.state.ToolTipsOn = true;
    }

    // Opens the box through "About Me" and runs action inside it; OK closes it afterwards.
    void withBox(const std::function<void(AboutBox&)>& action) {
        // The click on cmdAbout returns only once the box has closed, which is why the checks must
        // be passed in as an action. Some actions close the box themselves, and the helper has to
        // accept that too.
        openThrough<AboutBox>(forms, *window->cmdAbout, &AboutBox::cmdOK, action);
    }

    // A drag over the warning with these buttons and keys, as the platform delivers it.
    static void dragOverWarning(AboutBox& box, Qt::MouseButtons buttons,
                                Qt::KeyboardModifiers keys) {
        // The events hold just a pointer to this object. sendEvent delivers before it returns, so
        // a local that outlives both calls is enough.
        QMimeData data;
        data.setData(QStringLiteral("image/bmp"), QByteArray());
        // A move reaches the widget that took the drag when it entered.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, buttons, keys);
        QApplication::sendEvent(box.lblDisclaimer->widget(), &enter);
        QDragMoveEvent move(QPoint(6, 5), Qt::CopyAction, &data, buttons, keys);
        QApplication::sendEvent(box.lblDisclaimer->widget(), &move);
    }

    // Adds to whatever the store already holds. Tests that loop over cases clear the store first,
    // or a value from the previous case would still be found.
    void seedRegistry(const QString& key, const QString& name, const QString& data) {
        doubles.registry.contents().createKey(key);
        doubles.registry.contents().writeValue(key, name, data);
    }
};

TEST_F(AboutBoxTest, ShowsTitleMakerAddressNoticeAndTheBuildsVersion) {
    withBox([&](AboutBox& box) {
        EXPECT_EQ(box.caption(), "About Lumo Dexel");
        // The hourglass belongs to the main window behind the box and lasts as long as the box is
        // open; the check after withBox covers its return.
        EXPECT_EQ(window->mousePointer(), ui::Pointer::Hourglass);
        EXPECT_EQ(box.lblTitle->caption(), "Lumo Dexel");
        EXPECT_EQ(box.lblSymbolR->caption(), "®");
        // Each label of a line starts after its neighbour: width, a twip a character, 50.
        EXPECT_DOUBLE_EQ(box.lblSymbolR->left(),
                         box.lblTitle->left() + box.lblTitle->width() + 10 + 50);
        // The 10 above is the length of "Lumo Dexel". Here the length is read from the caption,
        // and the one-character sign adds 1 for the label after it.
        EXPECT_EQ(box.lblCopyrightSign->caption(), "©");
        EXPECT_DOUBLE_EQ(box.lblCopyrightSign->left(), box.lblCopyright->left() +
                                                           box.lblCopyright->width() +
                                                           box.lblCopyright->caption().size() + 50);
        EXPECT_DOUBLE_EQ(box.lblCopyrightHolder->left(),
                         box.lblCopyrightSign->left() + box.lblCopyrightSign->width() + 1 + 50);
        EXPECT_EQ(box.lblCompanyName->caption(), "Corvane");
        // The expected text is built from the same AppInfo numbers, so a new version number needs
        // no change here.
        EXPECT_EQ(box.lblVersion->caption(),
                  versionCaption(AppInfo::versionMajor(), AppInfo::versionMinor(),
                                 AppInfo::versionRevision()));
        EXPECT_EQ(box.lblWebPage->caption(), AppInfo::makerWebAddress());
        EXPECT_TRUE(box.lblWebPage->caption().startsWith("https://"));
        // The stored address has no closing slash; the link adds one when it hands the address to
        // the shell, so a slash here would be doubled.
        EXPECT_FALSE(box.lblWebPage->caption().endsWith('/'));
        // In a caption "&" marks an access key, as in "&System Info...", so the text is compared
        // in the form in which it is displayed.
        EXPECT_EQ(ui::Label::displayText(box.lblDescription->caption()),
                  "Simplify Renaming, Cataloging, & Manipulating of Digital Photos Stored in "
                  "PC Folders");
        EXPECT_EQ(box.cmdSysInfo->caption(), "&System Info...");
        EXPECT_EQ(box.cmdOK->toolTipText(), "  Select to Return To Main Processing Screen  ");
        EXPECT_EQ(box.cmdSysInfo->toolTipText(),
                  "  Select to Display the PCs Technical Information  ");
        // Both stay hidden until the gesture starts the scroll, but the flag already has the size
        // of the whole box.
        EXPECT_FALSE(box.lblTicker->visible());
        EXPECT_FALSE(box.imgFlag->visible());
        EXPECT_DOUBLE_EQ(box.imgFlag->width(), box.width());
        EXPECT_DOUBLE_EQ(box.imgFlag->height(), box.height());
        // Centred on the main window, to a pixel.
        EXPECT_NEAR(box.left() + box.width() / 2, window->left() + window->width() / 2, 15);
        // The tolerance of 15 twips is one pixel at 96 dpi, which absorbs rounding to whole
        // pixels.
        EXPECT_NEAR(box.top() + box.height() / 2, window->top() + window->height() / 2, 15);
    });
    // The pointer goes back to the one saved in the shared state, which need not be the default
    // pointer.
    EXPECT_EQ(window->mousePointer(), context.state.SavedMousePointer);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(AboutBoxTest, EnterAndEscCloseItSetAbortWaitAndTheMainWindowActivatesInFull) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Closing the box sets this to true, so the second key would pass on the first key's
        // result without the reset.
        context.state.AbortWait = false;
        withBox([&](AboutBox& box) {
            // Without an active window there is no focus widget to send the key to. The assertion
            // after it makes sure that the key lands on OK.
            QApplication::setActiveWindow(box.widget());
            ASSERT_EQ(box.activeControl(), box.cmdOK);
            QTest::keyClick(QApplication::focusWidget(), key);
            // The key alone has unloaded the box at this point, before the helper's own OK could
            // do it.
            EXPECT_FALSE(box.isLoaded());
        });
        EXPECT_TRUE(context.state.AbortWait);
        // The return from the box must not leave the main window marked as coming back from a
        // child, and the main window has to be the last form activated.
        EXPECT_FALSE(window->ReturningFromChild);
        EXPECT_EQ(forms.lastActivated(), window.get());
    }
}

TEST_F(AboutBoxTest, ToolTipsFollowTheUsefulTipsSetting) {
    // Set before the box opens, since the tips are checked on a freshly opened box.
    context.state.ToolTipsOn = false;
    withBox([&](AboutBox& box) {
        EXPECT_EQ(box.cmdOK->toolTipText(), "");
        EXPECT_EQ(box.cmdSysInfo->toolTipText(), "");
    });
}

// Calls GetKeyValue directly against a seeded store, covering the value types, the spelling of
// names, absent entries and unknown roots.
TEST_F(AboutBoxTest, GetKeyValueReadsTextsAndNumbersAndNeverWrites) {
    MemoryRegistryStore& store = doubles.registry.contents();
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE/Software/Probe");
    store.createKey(key);
    store.writeValue(key, QStringLiteral("Text"), QStringLiteral("/opt/tool"));
    // A text with an embedded null character is read up to that character, so "ab", null, "cd"
    // comes back as "ab".
    store.writeValue(key, QStringLiteral("Cut"), QStringLiteral("ab") + QChar(0) + "cd");
    store.writeTypedValue(key,
                          {QStringLiteral("Count"), QStringLiteral("42"), RegValueType::Number});
    // A value whose type is neither text nor number counts as not found, although its name exists
    // and it holds data.
    store.writeTypedValue(
        key, {QStringLiteral("Odd"), QStringLiteral("x"), static_cast<RegValueType>(7)});
    struct Case {
        std::uint32_t root;
        const char* key;
        const char* name;
        bool found;
        QString value;
    };
    // Key and value names match without regard to case. A value under one root is not found under
    // another, and an unknown root fails like a missing key.
    const Case cases[] = {
        {HKEY_LOCAL_MACHINE, "Software\\Probe", "Text", true, "/opt/tool"},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\PROBE", "text", true, "/opt/tool"},
        {HKEY_LOCAL_MACHINE, "Software\\Probe", "Cut", true, "ab"},
        {HKEY_LOCAL_MACHINE, "Software\\Probe", "Count", true, "42"},
        {HKEY_LOCAL_MACHINE, "Software\\Probe", "Odd", false, ""},
        {HKEY_LOCAL_MACHINE, "Software\\Probe", "Missing", false, ""},
        {HKEY_LOCAL_MACHINE, "Software\\Absent", "Text", false, ""},
        {HKEY_CURRENT_USER, "Software\\Probe", "Text", false, ""},
        {0x12345678u, "Software\\Probe", "Text", false, ""},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty text shows that a failed read clears the result instead of
        // leaving the caller's old value in it.
        QString value = QStringLiteral("before");
        EXPECT_EQ(GetKeyValue(context, c.root, c.key, c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    // Seeding through contents() is not recorded, so the empty list speaks for GetKeyValue alone.
    // Looking up the absent key must not have created it either.
    EXPECT_TRUE(doubles.registry.calls().empty());
    EXPECT_FALSE(store.keyExists(QStringLiteral("HKEY_LOCAL_MACHINE/Software/Absent")));
}

// Each case seeds the two registry values, presses System Info and compares what the shell was
// asked to start, or that LD008 appeared instead.
TEST_F(AboutBoxTest, SystemInfoStartsOnlyAnExistingExecutableNamedByTheRegistry) {
    TempFolder folder;
    const QString script = folder.writeFile("bin/sysinfo", "#!/bin/sh\nexit 0\n");
    // The file must carry the execute permission to count as a program; "readme" below is left
    // without it to show the refusal.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString plain = folder.writeFile("bin/readme", "text\n");
    const QString tools = folder.makeFolder("tools");
    // MSINFO names a folder, and the box looks for this file name inside it. A separator at the
    // end of the folder is not doubled.
    const QString inTools = folder.writeFile("tools/MSINFO32.EXE", "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(inTools, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString empty = folder.makeFolder("empty");
    struct Case {
        const char* what;
        QString path;    // PATH under MSINFO; null: missing
        QString msinfo;  // MSINFO under Shared Tools Location; null: missing
        QString started; // empty: LD008
        bool shellAccepts = true;
    };
    // A null text leaves the registry value out, while an empty one writes it. The difference
    // matters: a PATH that exists, even empty or wrong, is final, and the good folder in MSINFO is
    // not tried. A bare name is not searched for, and "sysinfo --all" is taken as one file name
    // that does not exist.
    const Case cases[] = {
        {"no values at all", {}, {}, {}},
        {"PATH names the program", script, {}, script},
        {"MSINFO names a folder without the program", {}, empty, {}},
        {"MSINFO names the folder of the program", {}, tools, inTools},
        {"MSINFO names the program's folder with a separator", {}, tools + "/", inTools},
        {"PATH names a file that is not executable", plain, {}, {}},
        {"PATH names a folder", tools, {}, {}},
        {"PATH is a bare program name", QStringLiteral("sysinfo"), {}, {}},
        {"PATH holds a program and an argument", script + " --all", {}, {}},
        {"PATH is empty", QStringLiteral(""), tools, {}},
        {"PATH names a missing file, MSINFO a good folder", script + "x", tools, {}},
        {"the program does not start", script, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doubles.registry.contents().clear();
        // isNull and not isEmpty, or the case with an empty PATH would be seeded as if PATH were
        // missing.
        if (!c.path.isNull())
            seedRegistry(PathKey, "PATH", c.path);
        if (!c.msinfo.isNull())
            seedRegistry(LocationKey, "MSINFO", c.msinfo);
        doubles.shell.setDefaultResult(c.shellAccepts);
        // The recording shell keeps its calls across the loop, so each case is judged by the
        // difference.
        const std::size_t callsBefore = doubles.shell.calls().size();
        // This also covers the program that does not start: the shell is asked once, refuses, and
        // the user gets the same LD008.
        const bool expectMessage = c.started.isEmpty();
        if (expectMessage)
            messages.expectOk(LD008);
        withBox([&](AboutBox& box) {
            box.cmdSysInfo->click();
            // The box stays open whether the program started or the message was shown.
            EXPECT_TRUE(box.isLoaded());
        });
        const auto& calls = doubles.shell.calls();
        if (!c.shellAccepts) {
            ASSERT_EQ(calls.size(), callsBefore + 1);
        } else if (expectMessage) {
            EXPECT_EQ(calls.size(), callsBefore);
        } else {
            ASSERT_EQ(calls.size(), callsBefore + 1);
            // The path is handed over as the program to start with an empty argument list, not as
            // a command line to be split.
            EXPECT_EQ(calls.back().kind, RecordingShell::Call::Start);
            EXPECT_EQ(calls.back().target, c.started);
            EXPECT_TRUE(calls.back().arguments.isEmpty());
        }
        // Nothing may be left waiting: an announced message that never appeared would otherwise go
        // unnoticed.
        EXPECT_EQ(messages.pending(), 0);
    }
}

TEST_F(AboutBoxTest, SystemInfoNeverHandsARegistryValueToAShell) {
    TempFolder folder;
    // The real desktop shell takes the place of the recording one, so a value that was interpreted
    // would actually run and leave a trace.
    DesktopShell shell(clock);
    context.services.shell = &shell;
    const QString marker = folder.filePath("ran");
    // Each value would create the marker file if a shell read it: as a command with -c, after a
    // semicolon, or through either form of command substitution.
    const QString values[] = {
        "/bin/sh -c 'touch " + marker + "'",
        "/bin/true; touch " + marker,
        "$(touch " + marker + ")",
        "`touch " + marker + "`",
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        doubles.registry.contents().clear();
        seedRegistry(PathKey, "PATH", value);
        messages.expectOk(LD008);
        withBox([&](AboutBox& box) { box.cmdSysInfo->click(); });
        // A process started by mistake needs a moment to create the file; checking at once could
        // miss it.
        QTest::qWait(50);
        EXPECT_FALSE(QFile::exists(marker));
    }
}

TEST_F(AboutBoxTest, TheWebLinkGivesTheShellTheAddressWithAClosingSlash) {
    withBox([&](AboutBox& box) {
        QTest::mouseClick(box.lblWebPage->widget(), Qt::LeftButton);
        EXPECT_TRUE(box.isLoaded());
    });
    // One click makes one Open call. Because the shell accepted it, BrowserURL stays empty and the
    // program's own web window is not needed.
    ASSERT_EQ(doubles.shell.calls().size(), 1u);
    EXPECT_EQ(doubles.shell.calls()[0].kind, RecordingShell::Call::Open);
    EXPECT_EQ(doubles.shell.calls()[0].target, AppInfo::makerWebAddress() + "/");
    EXPECT_EQ(context.state.BrowserURL, "");
    EXPECT_EQ(messages.count(), 0);
}

// Shown when the desktop could not open the page. Both tests below compare the whole text, so a
// change of wording has to be made here as well.
const QString ExternalPageRefused = QStringLiteral(
    "Some Operating Systems prevent the internet from being called externally from Lumo "
    "Dexel. When this happens, the web page requested will be displayed within the Lumo "
    "Dexel application itself. As a result of this, you will need to close out the internet "
    "page once done looking at it before continuing using Lumo Dexel. Just select the "
    "command button at the top of the web page called \"Return to Lumo Dexel\" to continue "
    "Lumo Dexel processing.");

// The desktop's own answer counts: an opener that finds no browser (exit 3) or crashes sends
// the page to the program's own window after the explanation; one that exits 0 opened it.
TEST_F(AboutBoxTest, TheDesktopOpenersAnswerDecidesWhereThePageOpens) {
    DesktopShell shell(clock);
    context.services.shell = &shell;
    for (const auto& [then, opened] : StandInOpener::Answers) {
        SCOPED_TRACE(then.toStdString());
        StandInOpener opener(then);
        if (!opened)
            messages.expectOk(ExternalPageRefused);
        // withBox handles one form, but here a single click on cmdAbout can bring up two, so each
        // step is tied to a form name.
        ModalScript modal(forms);
        QString starting;
        modal.then(AboutBox::FormName, [&](ui::Form& f) {
            auto& box = dynamic_cast<AboutBox&>(f);
            QTest::mouseClick(box.lblWebPage->widget(), Qt::LeftButton);
            EXPECT_TRUE(box.isLoaded());
            box.cmdOK->click();
        });
        // The step is queued only when the page is expected in the program's own window; otherwise
        // it would remain pending and fail the check below.
        if (!opened) {
            modal.then(BrowserWindow::FormName, [&](ui::Form& f) {
                auto& browser = dynamic_cast<BrowserWindow&>(f);
                starting = browser.StartingAddress;
                browser.cmdReturn->click();
            });
        }
        // A refused page leaves its address in the shared state, which would carry over into the
        // next round.
        context.state.BrowserURL.clear();
        window->cmdAbout->click();
        forms.settle();
        EXPECT_EQ(modal.pending(), 0);
        // The opener receives the address with the slash in every round, while the program's own
        // window starts from the address without it.
        EXPECT_EQ(opener.arguments(), QStringList{AppInfo::makerWebAddress() + "/"});
        EXPECT_EQ(starting, opened ? QString() : AppInfo::makerWebAddress());
        EXPECT_EQ(messages.pending(), 0);
    }
    // The count runs over the whole loop, one message for each answer that means "not opened".
    // Another failing answer in StandInOpener::Answers changes it.
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(AboutBoxTest, WhenTheShellRefusesThePageOpensInTheProgramsOwnWindow) {
    // The recording shell now reports failure for every request, which takes the same route as a
    // failing opener without starting a process.
    doubles.shell.setDefaultResult(false);
    messages.expectOk(ExternalPageRefused);
    ModalScript modal(forms);
    QString starting;
    modal.then(AboutBox::FormName, [&](ui::Form& f) {
        auto& box = dynamic_cast<AboutBox&>(f);
        box.lblWebPage->Click();
        EXPECT_TRUE(box.isLoaded());
        box.cmdOK->click();
    });
    modal.then(BrowserWindow::FormName, [&](ui::Form& f) {
        auto& browser = dynamic_cast<BrowserWindow&>(f);
        starting = browser.StartingAddress;
        browser.cmdReturn->click();
        EXPECT_FALSE(browser.isLoaded());
    });
    window->cmdAbout->click();
    forms.settle();
    EXPECT_EQ(modal.pending(), 0);
    // The address is still in the shared state after the web window has closed.
    EXPECT_EQ(context.state.BrowserURL, AppInfo::makerWebAddress());
    EXPECT_EQ(starting, AppInfo::makerWebAddress());
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(AboutBoxTest, TheGestureIsArmedOnlyByTheLastDragOverTheWarning) {
    // One drag event over the warning. A case is a sequence of them, played in order before the
    // drag ends.
    struct Move {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers keys;
    };
    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    struct Case {
        const char* what;
        std::vector<Move> moves;
        bool runs;
    };
    // Each event replaces the verdict of the one before: right keys followed by none do not start
    // the scroll, none followed by the right keys do.
    const Case cases[] = {
        {"right button, Shift and Ctrl", {{Qt::RightButton, shiftCtrl}}, true},
        {"left button", {{Qt::LeftButton, shiftCtrl}}, false},
        {"Alt added", {{Qt::RightButton, shiftCtrl | Qt::AltModifier}}, false},
        {"both buttons", {{Qt::RightButton | Qt::LeftButton, shiftCtrl}}, false},
        {"Shift only", {{Qt::RightButton, Qt::ShiftModifier}}, false},
        {"keys let go before the end",
         {{Qt::RightButton, shiftCtrl}, {Qt::RightButton, Qt::NoModifier}},
         false},
        {"keys taken at the end",
         {{Qt::RightButton, Qt::NoModifier}, {Qt::RightButton, shiftCtrl}},
         true},
        {"no drag over the warning", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OK stops a scroll that started, two fake seconds in.
        clock.after(2.0, [this] {
            if (auto* box = dynamic_cast<AboutBox*>(forms.find(AboutBox::FormName)))
                box->cmdOK->click();
        });
        // The clock counts waits over all cases, so a scroll is recognised by the increase.
        const int waitsBefore = clock.waitCount();
        withBox([&](AboutBox& box) {
            for (const Move& m : c.moves)
                dragOverWarning(box, m.buttons, m.keys);
            box.picIcon_OLECompleteDrag();
            // When the scroll runs, the call above returns only after the planned OK has closed
            // the box, so the box is inspected just in the cases without one.
            if (!c.runs) {
                EXPECT_TRUE(box.isLoaded());
                EXPECT_TRUE(box.picIcon->visible());
                EXPECT_TRUE(box.lblDisclaimer->visible());
                EXPECT_FALSE(box.lblTicker->visible());
                box.cmdOK->click();
            }
        });
        EXPECT_EQ(clock.waitCount() > waitsBefore, c.runs);
        // Moves past the OK planned for two seconds. In a case without a scroll it fires here,
        // finds no box and does nothing, instead of closing the box of the next case.
        clock.advance(3.0);
    }
}

TEST_F(AboutBoxTest, TheScrollRunsFromTheRightEdgeToTheLeftInTheSecondLook) {
    withBox([&](AboutBox& box) {
        const double boxWidth = box.width();
        dragOverWarning(box, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        box.picIcon_OLECompleteDrag();
        // Ran to its end: one twip from the left edge, a wait of 0.008 s per twip.
        EXPECT_DOUBLE_EQ(box.lblTicker->left(), 1);
        // One wait for each twip from the right edge down to 1: a box 7000 twips wide would take
        // 7000 waits, or 56 fake seconds.
        ASSERT_EQ(clock.waitCount(), std::lround(boxWidth));
        EXPECT_DOUBLE_EQ(clock.waitsAsked().front(), 0.008);
        EXPECT_TRUE(box.lblTicker->visible());
        // The message is picked at random, so the check accepts any of the first four.
        const auto& texts = tickerMessages();
        EXPECT_NE(std::find(texts.begin(), texts.begin() + 4, box.lblTicker->caption()),
                  texts.begin() + 4);
        EXPECT_EQ(box.lblTicker->foreColor(), QColor(0, 0, 255));
        EXPECT_FALSE(box.lblDescription->visible());
        EXPECT_FALSE(box.lblDisclaimer->visible());
        EXPECT_TRUE(box.imgFlag->visible());
        EXPECT_FALSE(box.cmdSysInfo->visible());
        EXPECT_FALSE(box.picIcon->visible());
        // In the second look OK is moved and resized, and it is the button that remains for
        // closing the box.
        EXPECT_DOUBLE_EQ(box.cmdOK->left(), 6420);
        EXPECT_DOUBLE_EQ(box.cmdOK->top(), 3600);
        EXPECT_DOUBLE_EQ(box.cmdOK->width(), 700);
        // The scroll ended by itself, so the flag is still unset; closing with OK sets it, as the
        // check after withBox shows.
        EXPECT_FALSE(context.state.AbortWait);
        EXPECT_TRUE(box.isLoaded());
    });
    EXPECT_TRUE(context.state.AbortWait);
}

TEST_F(AboutBoxTest, OkWhileTheMessageScrollsClosesTheBoxAtOnceAndTheScrollStops) {
    double leftAtOk = 0;
    // Runs inside one of the scroll's waits, while picIcon_OLECompleteDrag is still on the call
    // stack below it.
    clock.after(1.0, [&] {
        auto* box = dynamic_cast<AboutBox*>(forms.find(AboutBox::FormName));
        ASSERT_NE(box, nullptr);
        leftAtOk = box->lblTicker->left();
        box->cmdOK->click();
        EXPECT_FALSE(box->isLoaded());
    });
    AboutBox* opened = nullptr;
    withBox([&](AboutBox& box) {
        opened = &box;
        dragOverWarning(box, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        box.picIcon_OLECompleteDrag();
        // The scroll has returned to its caller with the box already closed, and the form object
        // can still be asked.
        EXPECT_FALSE(box.isLoaded());
    });
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(context.state.AbortWait);
    // About 1 s / 0.008 s steps, then not one more.
    EXPECT_LE(clock.waitCount(), 130);
    // One second is 125 steps of 0.008 s, so the text has moved only about 125 twips from the
    // right edge. A value of 0 would mean that the planned action never ran.
    EXPECT_GT(leftAtOk, 1000);
}

TEST_F(AboutBoxTest, ABoxDestroyedWhileItsMessageScrollsIsNotTouchedAgain) {
    // The test owns this box and shows it modeless, so that it can be destroyed in the middle of
    // its own scroll.
    auto box = std::make_unique<AboutBox>(context);
    box->showModeless();
    forms.settle();
    // The owning pointer becomes null during the call below, so the calls go through a raw
    // pointer. It must not be used once picIcon_OLECompleteDrag has returned.
    AboutBox* raw = box.get();
    clock.after(0.5, [&] { box.reset(); });
    raw->lblDisclaimer_OLEDragOver(2, 3);
    raw->picIcon_OLECompleteDrag();
    EXPECT_EQ(box, nullptr);
    // Half a second is 62.5 steps of 0.008 s; 70 leaves a little room but not for a scroll that
    // carries on.
    EXPECT_LE(clock.waitCount(), 70);
}

TEST_F(AboutBoxTest, GetResShowsTheScreenSizeInPixels) {
    const std::pair<QSize, QString> cases[] = {
        {{1024, 768}, "1024 x 768"},
        {{800, 800}, "800 x 800"},
        {{1920, 1080}, "1920 x 1080"},
    };
    for (const auto& [size, text] : cases) {
        screen.setOverride(size.width(), size.height());
        messages.expectOk(text);
        window->cmdGetRes_Click();
    }
    // The two extra values must not affect the answer: the size is still given as the 1280 x 1024
    // pixels that were set.
    screen.setOverride(1280, 1024, 120, 120);
    messages.expectOk("1280 x 1024");
    window->cmdGetRes_Click();
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace
} // namespace ld::test
