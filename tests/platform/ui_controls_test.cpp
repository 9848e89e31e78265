// The event rules of the control wrappers: one event per user gesture or code change.
#include "tests/support/TempFolder.h"
#include "ui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace ld::test {
namespace {

using ui::Kind;
using ui::spec;

// Puts one of each common control on a shown form and checks which events the wrappers raise for
// code changes and for simulated user input. Each test gets a new form, fetches a wrapper with
// c(), attaches handlers and then counts calls. Code goes through the wrapper's setters, while the
// user's part is played by QTest on the Qt widget beneath, so both routes into the same event are
// covered. Because the form is shown and settled first, events from loading cannot reach the
// counters.
class Controls : public UiTest {
protected:
    // The opt and optOther buttons differ in their container, which makes them two separate option
    // groups, each starting with its button 0 on. The list starts with ticks but no highlighted
    // entry.
    Controls()
        : form(forms,
               {
                   spec(Kind::CheckBox, "chkA").caption("A").at(120, 120, 1500, 255),
                   spec(Kind::OptionButton, "opt", 0)
                       .caption("JPG")
                       .at(120, 480, 1000, 255)
                       .value(1),
                   spec(Kind::OptionButton, "opt", 1).caption("BMP").at(1200, 480, 1000, 255),
                   spec(Kind::OptionButton, "opt", 2).caption("GIF").at(2400, 480, 1000, 255),
                   spec(Kind::PictureBox, "picOther").at(120, 840, 3000, 600),
                   spec(Kind::OptionButton, "optOther", 0)
                       .caption("X")
                       .at(60, 60, 1000, 255)
                       .in("picOther")
                       .value(1),
                   spec(Kind::OptionButton, "optOther", 1)
                       .caption("Y")
                       .at(1200, 60, 1000, 255)
                       .in("picOther"),
                   spec(Kind::ListBox, "List1")
                       .at(3600, 120, 2000, 2000)
                       .ticks()
                       .items({"a", "b", "c", "d", "e"}),
                   spec(Kind::TextBox, "txtNewName").at(120, 1560, 3000, 285),
                   spec(Kind::Label, "lblInfo").caption("OK && Return").at(120, 1920, 3000, 255),
                   spec(Kind::Slider, "sldBright").at(120, 2280, 3000, 450).range(0, 100).value(50),
                   spec(Kind::ComboBox, "cboConvert")
                       .at(120, 2880, 3000, 315)
                       .items({"True Color (24 bit)", "256 Colors"})
                       .caption("Select new color format..."),
                   spec(Kind::Frame, "fraOptions")
                       .caption("Select Options")
                       .at(3600, 2280, 2000, 1200),
                   spec(Kind::Image, "imgAlbum").at(120, 3300, 1000, 700),
               }) {
        form.showModeless();
        forms.settle();
    }
    // An index of -1 stands for a control that is not part of an array; array members such as opt
    // are fetched with 0 and up.
    template <class T> T* c(const char* name, int index = -1) { return form.ctl<T>(name, index); }

    ProbeForm form;
};

TEST_F(Controls, CheckBoxClickOnEveryValueChangeAndNoOther) {
    auto* chk = c<ui::CheckBox>("chkA");
    Counter clicks;
    chk->Click = clicks.fn();
    chk->setValue(1);
    EXPECT_EQ(clicks.n, 1);
    chk->setValue(1);
    EXPECT_EQ(clicks.n, 1) << "no change, no Click";
    chk->setValue(0);
    EXPECT_EQ(clicks.n, 2);
    // The point lies 6 pixels from the left edge, on the box itself, because the widget is 100
    // pixels wide and its short caption does not fill it.
    QTest::mouseClick(chk->widget(), Qt::LeftButton, {}, QPoint(6, chk->widget()->height() / 2));
    EXPECT_EQ(clicks.n, 3);
    EXPECT_EQ(chk->value(), 1);
    // 2 is a third state besides off and on, and moving from 1 to 2 is a change like any other.
    chk->setValue(2);
    EXPECT_EQ(chk->value(), 2);
    EXPECT_EQ(clicks.n, 4);
}

TEST_F(Controls, OptionGroupClickOnlyForTheButtonTurnedOn) {
    // One counter per button, so a wrong Click from the button being turned off is not hidden in a
    // sum.
    int clicks[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        c<ui::OptionButton>("opt", i)->Click = [&clicks, i] { ++clicks[i]; };
    Counter other;
    c<ui::OptionButton>("optOther", 0)->Click = other.fn();
    c<ui::OptionButton>("optOther", 1)->Click = other.fn();

    c<ui::OptionButton>("opt", 1)->setValue(true);
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1);
    // Turning button 1 on turns button 0 off, and clicks[0] above shows that this happens
    // silently.
    EXPECT_FALSE(c<ui::OptionButton>("opt", 0)->value());
    c<ui::OptionButton>("opt", 1)->setValue(true);
    EXPECT_EQ(clicks[1], 1) << "already on";

    QWidget* gif = c<ui::OptionButton>("opt", 2)->widget();
    const QPoint onGif(6, gif->height() / 2);
    QTest::mouseClick(gif, Qt::LeftButton, {}, onGif);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[2], 1);
    QTest::mouseClick(gif, Qt::LeftButton, {}, onGif);
    // Still 1: the second click changes nothing, so it raises no Click.
    EXPECT_EQ(clicks[2], 1);
    EXPECT_TRUE(c<ui::OptionButton>("opt", 2)->value())
        << "a click on the button that is on keeps it on";

    EXPECT_EQ(other.n, 0) << "buttons of another container are another group";
    EXPECT_TRUE(c<ui::OptionButton>("optOther", 0)->value());

    // Code can switch the last button off, which leaves the group with no selection and raises no
    // Click. The total of 2 is one Click from button 1 and one from button 2.
    c<ui::OptionButton>("opt", 2)->setValue(false);
    EXPECT_EQ(c<ui::OptionButton>("opt", 0)->group()->selected(), nullptr);
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 2);
}

TEST_F(Controls, ListCodeChangeOfTheHighlightRaisesClick) {
    auto* list = c<ui::ListBox>("List1");
    Counter clicks;
    list->Click = clicks.fn();
    list->setListIndex(2);
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(list->text(), "c");
    list->setListIndex(2);
    EXPECT_EQ(clicks.n, 1);
    // Taking the highlight away is also a change, so -1 raises a Click and the text becomes empty.
    list->setListIndex(-1);
    EXPECT_EQ(clicks.n, 2);
    EXPECT_EQ(list->text(), "");
}

TEST_F(Controls, ListTickByCodeMovesTheHighlight) {
    auto* list = c<ui::ListBox>("List1");
    Counter clicks;
    list->Click = clicks.fn();
    // Ticking entry 3 moves the highlight from none to 3, and it is that move, not the tick, that
    // raises the Click.
    list->setSelected(3, true);
    EXPECT_TRUE(list->selected(3));
    EXPECT_EQ(list->listIndex(), 3);
    EXPECT_EQ(clicks.n, 1);
    list->setSelected(3, false);
    EXPECT_FALSE(list->selected(3));
    EXPECT_EQ(clicks.n, 1) << "the highlight did not move";
    // Each tick takes the highlight along, so after the loop it rests on the last entry, 4.
    for (int i = 0; i < list->listCount(); ++i)
        list->setSelected(i, true);
    EXPECT_EQ(list->selCount(), 5);
    EXPECT_EQ(list->listIndex(), 4);
}

TEST_F(Controls, RemovingTheHighlightedEntryLeavesNoneAndNoClick) {
    auto* list = c<ui::ListBox>("List1");
    list->setListIndex(2);
    Counter clicks;
    list->Click = clicks.fn();
    // Unlike setListIndex(-1), losing the highlight through a removal raises no Click.
    list->removeItem(2);
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_EQ(clicks.n, 0);
    EXPECT_EQ(list->listCount(), 4);
    EXPECT_EQ(list->list(2), "d");

    list->setListIndex(2); // "d"
    // The line above raised a Click of its own; clearing the counter leaves only what the removals
    // do.
    clicks.n = 0;
    // The list goes from a, b, d, e to b, d, e, so the same entry moves from index 2 to 1.
    list->removeItem(0);
    EXPECT_EQ(list->listIndex(), 1);
    EXPECT_EQ(list->text(), "d") << "removing an entry above keeps the same entry";
    // Three entries are left, so index 3 is past the end, and the highlighted entry must come
    // through the call unchanged.
    list->removeItem(3);
    EXPECT_EQ(list->text(), "d");
    list->clear();
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_EQ(clicks.n, 0);
}

TEST_F(Controls, ListUserClickIsOneClickAndDoubleClickAddsOneDblClick) {
    auto* list = c<ui::ListBox>("List1");
    Counter clicks;
    Counter dbl;
    list->Click = clicks.fn();
    list->DblClick = dbl.fn();
    QListWidget* w = list->listWidget();
    // Item rectangles are in viewport coordinates, which is why the clicks go to the viewport. The
    // offset to the right keeps the point on the row and away from its tick box.
    const QPoint onB = w->visualItemRect(w->item(1)).center() + QPoint(20, 0);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, onB);
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(list->listIndex(), 1);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, onB);
    EXPECT_EQ(clicks.n, 2) << "a click on the highlighted entry is still a click";
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, onB);
    EXPECT_EQ(dbl.n, 1);
    EXPECT_EQ(clicks.n, 2) << "QTest's double click has no first click of its own";
    // Moving the highlight by keyboard counts as choosing: one Click as it goes from 1 to 2.
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_EQ(list->listIndex(), 2);
    EXPECT_EQ(clicks.n, 3);
}

TEST_F(Controls, ListUserClickOnATickTogglesItWithOneClick) {
    auto* list = c<ui::ListBox>("List1");
    Counter clicks;
    list->Click = clicks.fn();
    QListWidget* w = list->listWidget();
    // The style is asked where it draws the tick box, so the test does not depend on one style's
    // measurements. The rectangle must be the row's, and the check indicator must be switched on
    // for the layout to include a box.
    QStyleOptionViewItem option;
    option.initFrom(w);
    option.rect = w->visualItemRect(w->item(3));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = w->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(list->selected(3));
    EXPECT_EQ(list->listIndex(), 3);
    // The click changes both the tick and the highlight, yet the two changes add up to one Click.
    EXPECT_EQ(clicks.n, 1);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(list->selected(3));
    // The highlight is already on entry 3 this time, but a user's click still counts.
    EXPECT_EQ(clicks.n, 2);
}

TEST_F(Controls, KeyboardFocusDoesNotChooseAnEntry) {
    auto* list = c<ui::ListBox>("List1");
    Counter clicks;
    list->Click = clicks.fn();
    // Qt's item views can make a row current when focus arrives by keyboard. The event is sent
    // directly, so the test does not need the window to be active.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list->widget(), &in);
    EXPECT_EQ(list->listIndex(), -1);
    EXPECT_EQ(clicks.n, 0);
}

TEST_F(Controls, GotFocusAndLostFocusWithinTheWindow) {
    auto* txt = c<ui::TextBox>("txtNewName");
    auto* chk = c<ui::CheckBox>("chkA");
    Counter got;
    Counter lost;
    txt->GotFocus = got.fn();
    txt->LostFocus = lost.fn();
    // Qt gives a widget keyboard focus only inside the active window, so without this the focus
    // handlers would not run.
    QApplication::setActiveWindow(form.widget());
    txt->setFocus();
    EXPECT_TRUE(txt->hasFocus());
    EXPECT_EQ(got.n, 1);
    chk->setFocus();
    EXPECT_EQ(lost.n, 1);
    EXPECT_EQ(form.activeControl(), chk);
}

TEST_F(Controls, ListItemDataAndAddItem) {
    auto* list = c<ui::ListBox>("List1");
    list->addItem("f");
    // The five designed entries take 0 to 4, so the added one lands at 5.
    EXPECT_EQ(list->newIndex(), 5);
    list->setItemData(5, 0x829a);
    EXPECT_EQ(list->itemData(5), 0x829a);
    list->setListIndex(1);
    // Entry b moves from index 1 to 2, and the highlight has to move with it.
    list->addItem("first", 0);
    EXPECT_EQ(list->text(), "b") << "inserting above keeps the highlighted entry";
}

TEST_F(Controls, TextBoxChangeFiresOnCodeChanges) {
    auto* txt = c<ui::TextBox>("txtNewName");
    Counter changes;
    txt->Change = changes.fn();
    txt->setText("Beach");
    EXPECT_EQ(changes.n, 1);
    txt->setText("Beach");
    EXPECT_EQ(changes.n, 1);
    txt->setText("");
    EXPECT_EQ(changes.n, 2);
    QTest::keyClicks(txt->widget(), "ab");
    // Each typed character is its own change, so two keys take the count from 2 to 4.
    EXPECT_EQ(changes.n, 4);
}

TEST_F(Controls, ReturnAndKeypadEnterRaiseKeyPress13) {
    auto* txt = c<ui::TextBox>("txtNewName");
    std::vector<int> keys;
    txt->KeyPress = [&keys](int& k) { keys.push_back(k); };
    QTest::keyClick(txt->widget(), Qt::Key_Return);
    // Qt reports the keypad's Enter as a different key from Return; handlers get 13 for both.
    QTest::keyClick(txt->widget(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(txt->widget(), Qt::Key_A);
    EXPECT_EQ(keys, (std::vector<int>{13, 13, 'a'}));
}

TEST_F(Controls, KeyPressCanSwallowOrReplaceTheKey) {
    auto* txt = c<ui::TextBox>("txtNewName");
    // The key arrives by reference and is read back after the handler: 0 drops it, any other value
    // replaces it. For a/b the slash is dropped and 'a' - 'a' + 'A' gives 'A', leaving AB.
    txt->KeyPress = [](int& k) {
        if (k == '/')
            k = 0;
        else if (k >= 'a' && k <= 'z')
            k = k - 'a' + 'A';
    };
    QTest::keyClicks(txt->widget(), "a/b");
    EXPECT_EQ(txt->text(), "AB");
}

TEST_F(Controls, TextBoxSelection) {
    auto* txt = c<ui::TextBox>("txtNewName");
    txt->setText("Beach Day");
    txt->setSelStart(0);
    txt->setSelLength(static_cast<int>(txt->text().size()));
    EXPECT_EQ(txt->selText(), "Beach Day");
    // Moving the start drops the selection, so its length falls from 9 to 0 and has to be set
    // again afterwards.
    txt->setSelStart(5);
    EXPECT_EQ(txt->selStart(), 5);
    EXPECT_EQ(txt->selLength(), 0);
    // Beach takes positions 0 to 4, so four characters from 5 on are the space and Day.
    txt->setSelLength(4);
    EXPECT_EQ(txt->selText(), " Day");
}

// One caption as code sets it, and the text the label should then display, both in UTF-8.
struct LabelCase {
    const char* caption;
    const char* shown;
};

class LabelText : public Controls, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelText, ShowsPlainTextWithDoubledAmpersandAsOne) {
    auto* label = c<ui::Label>("lblInfo");
    label->setCaption(QString::fromUtf8(GetParam().caption));
    // The static cast has no check, so it holds only as long as the label wrapper is built on a
    // QLabel.
    auto* w = static_cast<QLabel*>(label->widget());
    EXPECT_EQ(w->text(), QString::fromUtf8(GetParam().shown));
    // Plain text keeps a caption such as <b>x</b> from being rendered as markup.
    EXPECT_EQ(w->textFormat(), Qt::PlainText);
    // Reading the caption returns what was set, ampersands still doubled, so it can be copied from
    // one label to another without loss.
    EXPECT_EQ(label->caption(), QString::fromUtf8(GetParam().caption));
}

// A single ampersand stays as it is and each pair becomes one, so four become two.
INSTANTIATE_TEST_SUITE_P(
    Captions, LabelText,
    ::testing::Values(LabelCase{"OK && Return", "OK & Return"}, LabelCase{"<b>x</b>", "<b>x</b>"},
                      LabelCase{"Tom & Jerry.jpg", "Tom & Jerry.jpg"}, LabelCase{"&&&&", "&&"},
                      LabelCase{"Photos Cataloged && Completed", "Photos Cataloged & Completed"}));

TEST_F(Controls, LabelClickOnReleaseAndDoubleClickWithoutSecondClick) {
    auto* label = c<ui::Label>("lblInfo");
    Counter clicks;
    Counter dbl;
    label->Click = clicks.fn();
    label->DblClick = dbl.fn();
    QTest::mousePress(label->widget(), Qt::LeftButton);
    EXPECT_EQ(clicks.n, 0);
    QTest::mouseRelease(label->widget(), Qt::LeftButton);
    EXPECT_EQ(clicks.n, 1);
    QTest::mouseDClick(label->widget(), Qt::LeftButton);
    // The double click arrives as DblClick alone; the release that belongs to it must not count as
    // another Click.
    EXPECT_EQ(dbl.n, 1);
    EXPECT_EQ(clicks.n, 1);
    QTest::mouseClick(label->widget(), Qt::RightButton);
    EXPECT_EQ(clicks.n, 1) << "the right button does not click";
}

TEST_F(Controls, MouseEventsInTwips) {
    auto* label = c<ui::Label>("lblInfo");
    std::vector<std::tuple<int, int, double, double>> downs;
    // The handler gets the button, the shift state and the position, in that order.
    label->MouseDown = [&](int b, int s, double x, double y) { downs.emplace_back(b, s, x, y); };
    QTest::mousePress(label->widget(), Qt::RightButton, Qt::ShiftModifier, QPoint(10, 4));
    QTest::mouseRelease(label->widget(), Qt::RightButton, Qt::ShiftModifier, QPoint(10, 4));
    ASSERT_EQ(downs.size(), 1u);
    // Button 2 is the right one and shift state 1 is the Shift key; the pixels 10 and 4 become 10
    // * 15 = 150 and 4 * 15 = 60 twips.
    EXPECT_EQ(downs[0], std::make_tuple(2, 1, 150.0, 60.0));
}

TEST_F(Controls, MouseMovesOverAFrameStayWithTheFrame) {
    auto* frame = c<ui::Frame>("fraOptions");
    Counter frameMoves;
    frame->MouseMove = [&frameMoves](int, int, double, double) { ++frameMoves.n; };
    QTest::mouseMove(frame->widget(), QPoint(30, 30));
    QTest::mouseMove(frame->widget(), QPoint(40, 40));
    // Asking for at least one keeps the test independent of how many move events Qt delivers.
    EXPECT_GE(frameMoves.n, 1);
    // Qt passes an unhandled mouse event on to the parent widget, so the frame has to keep its
    // moves or the form would count them too.
    EXPECT_EQ(form.formMoves, 0);
    QTest::mouseMove(form.widget(), QPoint(3, 3));
    QTest::mouseMove(form.widget(), QPoint(4, 4));
    EXPECT_GE(form.formMoves, 1) << "the window's own background still reports moves";
}

TEST_F(Controls, SliderClicksOnReleaseAlsoInTheTrack) {
    auto* slider = c<ui::Slider>("sldBright");
    Counter clicks;
    slider->Click = clicks.fn();
    QWidget* w = slider->widget();
    // A click in the track, far from the handle in the middle.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 3, w->height() / 2));
    // A click in the track must raise Click just as releasing the handle does, and only once even
    // if the value changes with it.
    EXPECT_EQ(clicks.n, 1);
    slider->setValue(10);
    EXPECT_EQ(clicks.n, 1) << "code changes are no click";
}

TEST_F(Controls, ComboClickOnCodeChangeOfTheIndexAndChangeOnText) {
    auto* combo = c<ui::ComboBox>("cboConvert");
    // The caption in the spec becomes the starting text, although it is no entry of the list; the
    // index is therefore -1.
    EXPECT_EQ(combo->text(), "Select new color format...");
    EXPECT_EQ(combo->listIndex(), -1);
    Counter clicks;
    Counter changes;
    combo->Click = clicks.fn();
    combo->Change = changes.fn();
    combo->setListIndex(1);
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(combo->text(), "256 Colors");
    EXPECT_EQ(changes.n, 0) << "choosing an entry is not a Change";
    // Setting the same index again is no change, so neither event is raised.
    combo->setListIndex(1);
    EXPECT_EQ(clicks.n, 1);
    // The text matches no entry, so this exercises Change without choosing anything from the list.
    combo->setText("Monochrome");
    EXPECT_EQ(changes.n, 1);
    EXPECT_EQ(combo->text(), "Monochrome");
}

TEST_F(Controls, ComboTypingAnEntrysTextAndEnterIsNoClick) {
    auto* combo = c<ui::ComboBox>("cboConvert");
    Counter clicks;
    std::vector<int> keys;
    combo->Click = clicks.fn();
    combo->KeyPress = [&keys](int& k) { keys.push_back(k); };
    // Clears the starting text, or the typed characters would be added to it.
    combo->setText("");
    QTest::keyClicks(combo->comboWidget()->lineEdit(), "256 Colors");
    // On Return an editable QComboBox may look up the typed text and select the matching entry.
    // That must not surface as a Click, while the key itself still reaches KeyPress as 13.
    QTest::keyClick(combo->comboWidget()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(clicks.n, 0);
    EXPECT_EQ(keys.back(), 13);
    EXPECT_EQ(combo->text(), "256 Colors");
}

TEST_F(Controls, ImageLoadsStretchedAtItsOwnSizeAndClears) {
    auto* img = c<ui::Image>("imgAlbum");
    TempFolder dir;
    const QString path = dir.makePhoto("Beach.jpg", 640, 480);
    // Hashes taken before loading let the last check prove that showing a photo leaves the files
    // in the folder unchanged.
    const TreeHashes before = dir.hashes();
    ASSERT_TRUE(img->loadPicture(path));
    EXPECT_EQ(img->picture().size(), img->widget()->size()) << "decoded at the size shown";
    // The width goes from 1000 to 1500 twips, so the picture has to be decoded again instead of
    // keeping its old size.
    img->setWidth(1500);
    EXPECT_EQ(img->picture().size(), img->widget()->size()) << "decoded again at the new size";
    img->clear();
    EXPECT_FALSE(img->hasPicture());
    ASSERT_TRUE(img->loadPicture(path));
    // A failed load also removes the picture loaded just before, so a missing file never leaves
    // the previous photo on display.
    EXPECT_FALSE(img->loadPicture(dir.filePath("missing.jpg")));
    EXPECT_FALSE(img->hasPicture());
    EXPECT_EQ(dir.hashes(), before);
}

TEST_F(Controls, DisabledOrHiddenKeepTheirOwnFlags) {
    auto* chk = c<ui::CheckBox>("chkA");
    form.hideForm();
    EXPECT_TRUE(chk->visible()) << "Visible is the control's own flag";
    // Set while the form is hidden, the flag must be remembered and applied when the form is shown
    // again.
    chk->setVisible(false);
    form.showModeless();
    EXPECT_FALSE(chk->widget()->isVisible());
    chk->setEnabled(false);
    EXPECT_FALSE(chk->widget()->isEnabled());
}

TEST_F(Controls, ToolTipAndFont) {
    auto* chk = c<ui::CheckBox>("chkA");
    // The leading spaces are part of the text and must reach the Qt widget untrimmed.
    chk->setToolTipText("  This is an Example of a ToolTip");
    EXPECT_EQ(chk->toolTipText(), "  This is an Example of a ToolTip");
    EXPECT_EQ(chk->widget()->toolTip(), "  This is an Example of a ToolTip");
    EXPECT_EQ(chk->fontName(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(chk->fontSize(), 8.25);
    chk->setFontSize(10.56);
    EXPECT_DOUBLE_EQ(chk->fontSize(), 10.56);
    // The size is compared as a fraction in points, since rounding to whole points would turn
    // 10.56 into 11.
    EXPECT_DOUBLE_EQ(chk->widget()->font().pointSizeF(), 10.56);
    chk->setFontBold(true);
    EXPECT_TRUE(chk->widget()->font().bold());
}

} // namespace
} // namespace ld::test
