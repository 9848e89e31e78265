/*
 * Opens a modal notice for a screen at most once per run and stores the user's wish not to see it
 * again. ShowNewFeatureNotice finds the text, puts it in state.NoticeText and then decides whether
 * to open the dialog. The dialog reads that text while loading, so it has to be set beforehand,
 * and arranges itself around it. On unloading it writes the flags in NoticeDoNotShow that the next
 * request checks.
 */
#include "common/NewFeatureNotice.h"

#include "common/Context.h"
#include "common/NoticeTexts.h"
#include "common/ScreenFit.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/Label.h"

namespace ld {

namespace {

// Upper bound for screen numbers used as indexes into NoticeShown and NoticeDoNotShow; both must
// hold at least this many entries.
constexpr int kScreens = 6;

// Twips between the parts of the dialog.
constexpr double kTitleAndBorders = 700;
constexpr double kGapAboveButton = 300;
// Applies above the first check box only; the second one sits directly under it.
constexpr double kGapAboveBoxes = 150;
constexpr double kAboveCentre = 250;

ui::FormSpec noticeForm() {
    return ui::formSpec(QStringLiteral("frmNewFeatureNotice"))
        .caption(QStringLiteral("New Feature Notice"))
        .size(6060, 7215)
        .back(255, 255, 255)
        .fixedDialog();
}

// The names here must match those given to bind in the constructor.
std::vector<ui::ControlSpec> noticeControls() {
    using ui::Kind;
    using ui::spec;
    return {
        spec(Kind::Label, QStringLiteral("lblNewFeature"))
            .caption(QStringLiteral("New Feature Description"))
            .at(360, 120, 5355, 4995)
            .font(QStringLiteral("MS Sans Serif"), 9.75)
            .back(255, 255, 255)
            .wordWrap()
            .autoSize(),
        spec(Kind::CommandButton, QStringLiteral("cmdContinue"))
            .caption(QStringLiteral("Continue"))
            .at(2070, 5280, 1695, 495)
            .font(QStringLiteral("Arial"), 8.25)
            .bold(),
        spec(Kind::CheckBox, QStringLiteral("chkDoNotShow"))
            .caption(QStringLiteral("In the Future, Do Not Show This Message"))
            .at(810, 5880, 4215, 375)
            .back(255, 255, 255)
            .fore(255, 0, 0)
            .font(QStringLiteral("MS Sans Serif"), 8.25)
            .bold(),
        spec(Kind::CheckBox, QStringLiteral("chkDoNotShowAll"))
            .caption(QStringLiteral("Do Not Show Any New Feature Messages"))
            .at(810, 6240, 4215, 375)
            .back(255, 255, 255)
            .fore(0, 0, 255)
            .font(QStringLiteral("MS Sans Serif"), 8.25)
            .bold(),
    };
}

} // namespace

NewFeatureNoticeForm::NewFeatureNoticeForm(Context& context, int screen)
    : ui::Form(*context.services.forms, noticeForm()), context_(context), screen_(screen) {
    // The controls have to exist before bind can look them up and before Click is set.
    buildControls(noticeControls());
    bind(lblNewFeature, "lblNewFeature");
    bind(cmdContinue, "cmdContinue");
    bind(chkDoNotShow, "chkDoNotShow");
    bind(chkDoNotShowAll, "chkDoNotShowAll");
    // Only closes the dialog; the check boxes are read in onUnload.
    cmdContinue->Click = [this] { unload(); };
}

QString NewFeatureNoticeForm::displayText(const QString& noticeText) {
    QString text = noticeText;
    // Pairs go first: replacing lone carriage returns first would turn one "\r\n" into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void NewFeatureNoticeForm::onLoad() {
    // The label keeps its width and grows to the text; the rest follows below it.
    lblNewFeature->setCaption(displayText(context_.state.NoticeText));
    // Read after the caption is set, because the label's height depends on its text. A label 4995
    // high at top 120 ends at 5115, which puts the button at 5415, the boxes at 6060 and 6435, and
    // makes the window 7510 high: 700 more than the last box's lower edge at 6810.
    const double labelBottom = lblNewFeature->top() + lblNewFeature->height();
    setHeight(lblNewFeature->top() + kTitleAndBorders + lblNewFeature->height() + kGapAboveButton +
              cmdContinue->height() + kGapAboveBoxes + chkDoNotShow->height() +
              chkDoNotShowAll->height());
    // Comes after setHeight so that the final size is the one centred.
    centreOnScreen(*this, kAboveCentre);
    cmdContinue->setTop(labelBottom + kGapAboveButton);
    chkDoNotShow->setTop(cmdContinue->top() + cmdContinue->height() + kGapAboveBoxes);
    chkDoNotShowAll->setTop(chkDoNotShow->top() + chkDoNotShow->height());
}

void NewFeatureNoticeForm::onUnload() {
    auto& flags = context_.state.NoticeDoNotShow;
    // Wins over the other box: it sets the flag of every screen, and the return keeps the line
    // below from putting this screen's flag back to 0.
    if (chkDoNotShowAll->checked()) {
        flags.fill(1);
        return;
    }
    flags[static_cast<std::size_t>(screen_)] = chkDoNotShow->checked() ? 1 : 0;
}

void ShowNewFeatureNotice(Context& context, int screen) {
    const QString text = newFeatureNoticeText(screen);
    // Must precede the array accesses below, which have no range check of their own. Screen 1 has
    // no text and leaves here with NoticeText untouched.
    if (screen < 0 || screen >= kScreens || text.isEmpty())
        return;
    SharedState& state = context.state;
    state.NoticeText = text;
    // A reference, so setting it later marks the entry in the shared state. NoticeText has already
    // changed by now, even if no dialog follows.
    auto& shown = state.NoticeShown[static_cast<std::size_t>(screen)];
    if (shown || state.NoticeDoNotShow[static_cast<std::size_t>(screen)] != 0)
        return;
    // Marked before the dialog opens, so a request made while it is open shows no second one.
    shown = true;
    // A local object, alive just for the modal wait; the context must outlast it because the form
    // keeps a reference.
    NewFeatureNoticeForm dialog(context, screen);
    dialog.showModal();
}

} // namespace ld
