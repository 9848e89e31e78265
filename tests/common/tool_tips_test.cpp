/*
 * Checks how tool tips are switched on and off for a window. SetToolTips picks a table by screen
 * key and writes its texts to the form's controls, and it also shows or hides step labels and
 * lines. The tests build cut-down forms with the control names the tables use, call it with on or
 * off, and read back tips, visibility and captions. The last tests look at the tables directly,
 * without a form.
 */
#include "common/ToolTips.h"

#include "common/ToolTipTexts.h"
#include "platform/ui/Controls.h"
#include "tests/support/ContextFixture.h"

namespace {

using ld::ui::Kind;
using ld::ui::spec;

// Given to the tips check box, whose tip is expected to stay the same whether tips are on or off.
const QString kExampleTip = QStringLiteral("  This is an Example of a ToolTip");

class ToolTipsTest : public ld::test::ContextFixture {
protected:
    // A missing control is reported by the expectation. The empty text returned then only keeps
    // the test running, and alone it would look like a cleared tip.
    QString tip(ld::ui::Form& form, const char* name, int index = -1) {
        ld::ui::Control* control = form.control(QString::fromUtf8(name), index);
        EXPECT_NE(control, nullptr) << name;
        return control ? control->toolTipText() : QString();
    }
    // False can mean hidden or missing; the expectation above the return tells the two apart.
    bool visible(ld::ui::Form& form, const char* name, int index = -1) {
        ld::ui::Control* control = form.control(QString::fromUtf8(name), index);
        EXPECT_NE(control, nullptr) << name;
        return control && control->visible();
    }
};

// A few controls of the album window, with every step label and both step lines.
class AlbumWindowTips : public ToolTipsTest {
protected:
    AlbumWindowTips() : form(forms, ld::ui::formSpec(QStringLiteral("frmSelectAlbum"))) {
        std::vector<ld::ui::ControlSpec> table = {
            spec(Kind::CommandButton, "cmdUseAlbum").tip("design tip"),
            spec(Kind::TextBox, "txtAlbumName"),
            spec(Kind::Line, "lnStep6A").at(0, 0, 100, 100),
            spec(Kind::Line, "lnStep6B").at(0, 0, 100, 100),
        };
        // Six album positions, each with an image and a name label under the same index, then
        // eight step labels that start hidden so that a visible one must have been shown by the
        // call.
        for (int i = 0; i <= 5; ++i) {
            table.push_back(spec(Kind::Image, "imgAlbum", i));
            table.push_back(spec(Kind::Label, "lblAlbumName", i));
        }
        for (int i = 0; i <= 7; ++i)
            table.push_back(spec(Kind::Label, "lblSteps", i).hidden());
        form.buildControls(table);
    }
    ld::ui::Form form;
};

TEST_F(AlbumWindowTips, OnSetsTextsAndShowsTheListedSteps) {
    ld::SetToolTips(context, true, QStringLiteral("SelectAlbum"), form);
    EXPECT_EQ(tip(form, "cmdUseAlbum"),
              QStringLiteral("  Assign Selected Folder to Highlighted Album Position  "));
    EXPECT_EQ(tip(form, "txtAlbumName"),
              QStringLiteral("  Enter the Name of the New Album (Folder) "));
    const QString albums = QStringLiteral(
        "  Six Available Albums Used to Distribute Photos During Renameing Process  ");
    // One text serves both controls of all six positions.
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(tip(form, "imgAlbum", i), albums);
        EXPECT_EQ(tip(form, "lblAlbumName", i), albums);
    }
    // Steps 5 and 6 are not among those shown, and neither are the two lines.
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(visible(form, "lblSteps", i), i != 5 && i != 6) << i;
    EXPECT_FALSE(visible(form, "lnStep6A"));
    EXPECT_FALSE(visible(form, "lnStep6B"));
}

TEST_F(AlbumWindowTips, OffThenOnLeavesStepsFiveAndSixAndTheLinesHidden) {
    // Shown by hand first, so that switching off has something to hide. Switching on again must
    // not bring them back, because on shows a listed set and does not restore what was visible
    // before.
    form.control(QStringLiteral("lblSteps"), 5)->setVisible(true);
    form.control(QStringLiteral("lnStep6A"))->setVisible(true);
    ld::SetToolTips(context, false, QStringLiteral("SelectAlbum"), form);
    EXPECT_EQ(tip(form, "cmdUseAlbum"), QString());
    EXPECT_EQ(tip(form, "lblAlbumName", 3), QString());
    for (int i = 0; i <= 7; ++i)
        EXPECT_FALSE(visible(form, "lblSteps", i)) << i;
    EXPECT_FALSE(visible(form, "lnStep6A"));
    ld::SetToolTips(context, true, QStringLiteral("SelectAlbum"), form);
    EXPECT_FALSE(visible(form, "lblSteps", 5));
    EXPECT_FALSE(visible(form, "lblSteps", 6));
    EXPECT_FALSE(visible(form, "lnStep6A"));
    EXPECT_FALSE(visible(form, "lnStep6B"));
    EXPECT_TRUE(visible(form, "lblSteps", 7));
}

// Keys must match exactly, including case. An unmatched key is ignored without clearing tips or
// showing steps.
TEST_F(AlbumWindowTips, AKeyInAnotherCaseOrUnknownChangesNothing) {
    for (const char* key : {"selectalbum", "SELECTALBUM", "Album", ""}) {
        ld::SetToolTips(context, true, QString::fromUtf8(key), form);
        EXPECT_EQ(tip(form, "cmdUseAlbum"), QStringLiteral("design tip")) << key;
        EXPECT_FALSE(visible(form, "lblSteps", 0)) << key;
    }
}

// Part of the main window: both layouts' names, List2 only in the older one.
class MainWindowTips : public ToolTipsTest {
protected:
    MainWindowTips() : form(forms, ld::ui::formSpec(QStringLiteral("frmMainRevised"))) {
        // The first step label starts hidden and the second visible, so on and off each have a
        // label to change. The caption of lblWIP differs from the one that switching off sets.
        form.buildControls({
            spec(Kind::CommandButton, "cmdRenameFolder"),
            spec(Kind::ListBox, "List1").ticks(),
            spec(Kind::ListBox, "List2").ticks().tip("design"),
            spec(Kind::CheckBox, "chkSetToolTips").tip(kExampleTip),
            spec(Kind::Label, "lblWIP").caption("Select From Available Photos"),
            spec(Kind::Label, "lblSteps", 0).caption("Step 2 ------------>>>").hidden(),
            spec(Kind::Label, "lblSteps", 1).caption("Step 1 ->"),
            spec(Kind::CommandButton, "cmdUserManual"),
            spec(Kind::PictureBox, "picUserManual"),
        });
    }
    ld::ui::Form form;
};

TEST_F(MainWindowTips, NewerLayoutLeavesList2AloneAndTheTipsBoxKeepsItsTip) {
    // The choice in the shared state decides whether List2 takes part; it has to be set before the
    // call.
    context.state.MainWindowChoice = QStringLiteral("2");
    ld::SetToolTips(context, true, QStringLiteral("Main"), form);
    EXPECT_EQ(tip(form, "cmdRenameFolder"), QStringLiteral("  Rename Current Source Folder"));
    // List2 keeps its design tip although the same call gives the other controls theirs.
    EXPECT_EQ(tip(form, "List2"), QStringLiteral("design"));
    EXPECT_EQ(tip(form, "chkSetToolTips"), kExampleTip);
    EXPECT_EQ(tip(form, "cmdUserManual"), tip(form, "picUserManual"));
    EXPECT_TRUE(visible(form, "lblSteps", 0));
    EXPECT_TRUE(visible(form, "lblSteps", 1));
    EXPECT_EQ(form.ctl<ld::ui::Label>(QStringLiteral("lblWIP"))->caption(),
              QStringLiteral("Select From Available Photos"));

    // Switching off clears tips to empty rather than putting design tips back. It also hides the
    // steps and changes the caption of lblWIP, which switching on had left alone.
    ld::SetToolTips(context, false, QStringLiteral("Main"), form);
    EXPECT_EQ(tip(form, "cmdRenameFolder"), QString());
    EXPECT_EQ(tip(form, "List1"), QString());
    EXPECT_EQ(tip(form, "chkSetToolTips"), kExampleTip);
    EXPECT_FALSE(visible(form, "lblSteps", 0));
    EXPECT_FALSE(visible(form, "lblSteps", 1));
    EXPECT_EQ(form.ctl<ld::ui::Label>(QStringLiteral("lblWIP"))->caption(),
              QStringLiteral("Source Folder of Available Photos"));
}

// With choice 1, List2 gets its text when tips go on and loses it when they go off.
TEST_F(MainWindowTips, OlderLayoutSetsTheTipOfList2) {
    context.state.MainWindowChoice = QStringLiteral("1");
    ld::SetToolTips(context, true, QStringLiteral("Main"), form);
    EXPECT_EQ(tip(form, "List2"),
              QStringLiteral("  List of Recently ReNamed and/or Re-assigned Pictures  "));
    ld::SetToolTips(context, false, QStringLiteral("Main"), form);
    EXPECT_EQ(tip(form, "List2"), QString());
}

// The row counts catch a row lost or added by accident; a deliberate change to a table must change
// the number here too. Lookup respects case, so main finds nothing.
TEST(ToolTipTables, EveryScreenKeyHasItsTableAndTheMainTableHasFortySevenRows) {
    const char* keys[] = {"SelectFolder",     "Main",  "RenameFolder", "AutoOptions", "SelectAlbum",
                          "FilmStripDisplay", "About", "SlideShow",    "Manipulate"};
    for (const char* key : keys)
        EXPECT_NE(ld::toolTipScreen(QString::fromUtf8(key)), nullptr) << key;
    EXPECT_EQ(ld::toolTipScreen(QStringLiteral("main")), nullptr);
    const ld::ToolTipScreen* main = ld::toolTipScreen(QStringLiteral("Main"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->rows.size(), 47u);
    // Each text of the main table begins with two blanks; the blanks at the end vary and are not
    // checked here.
    for (const ld::ToolTipRow& row : main->rows)
        EXPECT_TRUE(row.text.startsWith(QStringLiteral("  "))) << qPrintable(row.control);
    EXPECT_EQ(ld::toolTipScreen(QStringLiteral("SlideShow"))->rows.size(), 9u);
    EXPECT_EQ(ld::toolTipScreen(QStringLiteral("FilmStripDisplay"))->rows.size(), 11u);
    EXPECT_EQ(ld::toolTipScreen(QStringLiteral("Manipulate"))->rows.size(), 8u);
}

TEST(ToolTipTables, IrregularBlanksStandAsGiven) {
    // Takes the first row for the control and gives an empty text if there is none, so a missing
    // row fails the comparison.
    auto textOf = [](const char* key, const char* control) {
        for (const ld::ToolTipRow& row : ld::toolTipScreen(QString::fromUtf8(key))->rows) {
            if (row.control == QLatin1String(control))
                return row.text;
        }
        return QString();
    };
    // Blanks at the end differ from row to row: none here, one for txtAlbumName and cmdPause, two
    // for cmdSetDefault. Tidying them up in the tables would break these comparisons.
    EXPECT_EQ(textOf("Main", "cmdRenameFolder"), QStringLiteral("  Rename Current Source Folder"));
    EXPECT_EQ(textOf("SelectAlbum", "txtAlbumName"),
              QStringLiteral("  Enter the Name of the New Album (Folder) "));
    EXPECT_EQ(textOf("SlideShow", "cmdPause"),
              QStringLiteral("  Pauses SlideShow  OR  Continues SlideShow if Paused (RIGHT MOUSE "
                             "CLICK CAUSES SAME EFFECT) "));
    EXPECT_EQ(textOf("SelectFolder", "cmdSetDefault"),
              QStringLiteral("  Saves the Current Folder as the Default Startup Folder - Lumo "
                             "Dexel Initiates Processing Here when this Screen is First "
                             "Displayed  "));
}

} // namespace
