/*
 * Holds the wording of the new-feature notices and picks one by screen number.
 * newFeatureNoticeText is the way in; it calls the builder for that screen, which joins the pieces
 * into a fresh string. Paragraphs are parted by carriage returns, which
 * NewFeatureNoticeForm::displayText turns into line breaks before the label shows them. An empty
 * result means that the screen has no notice.
 */
#include "common/NoticeTexts.h"

namespace ld {

namespace {

// Two in a row end a line and leave a blank one: "1.1.5 \r\rFeature" is shown with one empty line
// between. This string is built during program start-up, so the builders must not be called from
// another source file's static initialisers, which may run earlier.
const QString CR = QStringLiteral("\r");

// Neighbouring literals and the pieces joined by + meet without a separator, so the space at the
// end of a piece is what parts the words: "simplified " and "the task" would run together without
// it. Keep that space when rewrapping the text.
QString startupNotice() {
    return QStringLiteral("Effective with release 1.1.5 ") + CR + CR +
           QStringLiteral("Feature #1:   A new Main Processing function is available that has "
                          "revamped the display and simplified ") +
           QStringLiteral("the task of naming and cataloging your photos. This option is "
                          "pre-selected in the lower left portion of the screen. ") +
           CR + CR +
           QStringLiteral("If you wish to continue using the original format of Lumo Dexel, you "
                          "have the option of selecting the ") +
           QStringLiteral(" \"Lumo Dexel - Original\"  option button. You can switch between the "
                          "revised format and original format by selecting the ") +
           QStringLiteral("option of your choosing. You can only do this, however, when you "
                          "first start Lumo Dexel. ") +
           QStringLiteral("Once you have selected a folder, you will need to restart Lumo Dexel "
                          "to change your selection.") +
           CR + CR +
           QStringLiteral("Feature #2:   When using the revised version, called  \"Lumo Dexel "
                          "2006\", you also have the choice of selecting ") +
           QStringLiteral("the  \"Auto Screen Fit\"  ") +
           QStringLiteral("checkbox in the lower left portion of the screen. If you select this "
                          "checkbox, Lumo Dexel will adjust the size of the ") +
           QStringLiteral("screens to accommodate higher resolution monitors. You can select or "
                          "deselect this option at will but, once again, ") +
           QStringLiteral("only when you first start Lumo Dexel.");
}

// Control names such as "Select Options" are plain text here, so renaming a control does not
// change the notice. The doubled spaces around them reach the label, as displayText replaces
// carriage returns and nothing else. Length is free: the dialog grows with its label, though a
// longer text also makes a taller window.
QString mainNotice() {
    return QStringLiteral("Effective with release 1.1.5 ") + CR + CR +
           QStringLiteral("Major design changes can be seen in this new version of Lumo Dexel. "
                          "Feedback from some users felt ") +
           QStringLiteral("the original screen layout was cluttered. This new design corrects "
                          "that flaw, but leaves it up to each user to decide to ") +
           QStringLiteral("use this new version, or continue to use the original format. The "
                          "selection to do so is on the  \"Select Folder\"  ") +
           QStringLiteral("screen.") + CR + CR +
           QStringLiteral("Album Selection is now across the top of the screen, giving more room "
                          "for a larger display of the photo image. ") +
           QStringLiteral("Also, option selection is hidden from view until needed. Sliding the "
                          "mouse over the area labeled  \"Select Options\"  ") +
           QStringLiteral("will drop down a list of options to select from. Sliding the mouse off "
                          "this area will again hide the options from view.") +
           CR + CR +
           QStringLiteral("The PRINT option which was only available in the Manipulate screen, is "
                          "now available in the Main Processing ") +
           QStringLiteral("screen as well. In addition, there is an option that lets you skip the "
                          "Print Settings screen and go directly ") +
           QStringLiteral("to the printer destination.  Print settings are now saved when you "
                          "exit Lumo Dexel. ");
}

// Built like the other two: a release line, then paragraphs parted by CR + CR.
QString editorNotice() {
    return QStringLiteral("Effective with release 1.1.5 ") + CR + CR +
           QStringLiteral("An additional feature has been added that lets you adjust the "
                          "brightness and contrast levels ") +
           QStringLiteral("of your photo. ") + CR + CR +
           QStringLiteral("By selecting the  \"Bright\"  button (Light Bulb) on the far right of "
                          "the toolbar, two slider controls ") +
           QStringLiteral("will be displayed that allow you to alter these two properties. You "
                          "will see the effects of your changes ") +
           QStringLiteral("in the photo and then you have the choice of keeping the changes or "
                          "ignoring them. ") +
           QStringLiteral("If you ignore the changes, the original photo is restored.");
}

} // namespace

// The number also indexes the flag arrays in ShowNewFeatureNotice, so a notice added here under 6
// or above would not be shown unless kScreens and those arrays grow too.
QString newFeatureNoticeText(int screen) {
    switch (screen) {
    case 0:
        return startupNotice();
    case 2:
        return mainNotice();
    case 4:
        return editorNotice();
    // Covers 1, 3, 5 and numbers out of range, negative ones included. The caller can therefore
    // look up the text before it checks the range.
    default:
        return {};
    }
}

} // namespace ld
