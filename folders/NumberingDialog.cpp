/*
 * Lets the user pick a number pattern and a start value, and keeps both in the shared state. A
 * chosen pattern is stored at the click, while the typed start value is stored only once Enter or
 * OK has run it through readStartValue. OK reuses the Enter handler and learns from
 * StartValueRejected whether it may go on to refresh the main window and unload. The option index
 * ties the buttons to patterns(), so both must keep the same order.
 */
#include "folders/NumberingDialog.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/ScreenFit.h"
#include "common/SequenceNumbers.h"
#include "common/ToolTips.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/MessageService.h"

#include <QLocale>
#include <cmath>

namespace ld {

using ui::Kind;
using ui::spec;

namespace {

constexpr int EnterKey = 13;
const QString SansSerif = QStringLiteral("MS Sans Serif");
const QColor Grey(224, 224, 224);

} // namespace

std::optional<int> readStartValue(const QString& text) {
    if (text.isEmpty())
        return 1;
    QLocale c = QLocale::c();
    // Without this option "1,000" would be read as 1000; with it the text is refused.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Halves go to the even neighbour (the default rounding mode).
    const double whole = std::nearbyint(number);
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, while 32767.5 becomes
    // 32768 and is refused. This also keeps the cast below within int.
    if (whole < LowestSequenceNumber || whole > HighestSequenceNumber)
        return std::nullopt;
    return static_cast<int>(whole);
}

// Position i belongs to option button i; Form_Activate searches this array and optFormat_Click
// indexes it. The static local is built once, at the first call.
const std::array<QString, 4>& NumberingDialog::patterns() {
    static const std::array<QString, 4> all = {QStringLiteral("0"), QStringLiteral("00"),
                                               QStringLiteral("000"), QStringLiteral("0000")};
    return all;
}

ui::FormSpec NumberingDialog::design() {
    return ui::formSpec(FormName)
        .caption(QStringLiteral("Automatic Name Assignment Options"))
        .clientSize(7620, 4005)
        .back(Grey)
        .fixedDialog();
}

std::vector<ui::ControlSpec> NumberingDialog::controlTable() {
    std::vector<ui::ControlSpec> t;
    t.push_back(spec(Kind::Frame, "fraFormat")
                    .caption("Select Format of Assign Values")
                    .at(983, 360, 5655, 1095)
                    .font(SansSerif, 9.75)
                    .bold()
                    .back(Grey));
    const char* captions[] = {"No Leading Zeros   (n)", "Single Leading Zero  (0n)",
                              "Two Leading Zeros  (00n)", "Three Leading Zeros  (000n)"};
    const double lefts[] = {240, 240, 3120, 3120};
    const double tops[] = {360, 720, 360, 720};
    const double widths[] = {2175, 2175, 2415, 2415};
    // The option index i picks caption and place: 0 and 1 form the left column, 2 and 3 the right
    // one. Positions are relative to the table's arrays, so an added option needs an entry in each
    // of them and in patterns().
    for (int i = 0; i < 4; ++i)
        t.push_back(spec(Kind::OptionButton, "optFormat", i)
                        .caption(captions[i])
                        .at(lefts[i], tops[i], widths[i], 195)
                        .in("fraFormat")
                        .back(Grey));
    t.push_back(spec(Kind::Label, "lblStartWith")
                    .caption("Assign Starting With:")
                    .at(1560, 1750, 1695, 375)
                    .align(ui::Alignment::Right)
                    .back(Grey));
    t.push_back(spec(Kind::TextBox, "txtStartWith").at(3323, 1680, 975, 375));
    t.push_back(spec(Kind::Label, "lblNote")
                    .caption("NOTE:  If duplicates are encountered during the Auto Assignment "
                             "process, they will be skipped over and the Auto Assigning process "
                             "will use the next available sequence value.")
                    .at(1200, 2280, 5295, 735)
                    .wordWrap()
                    .back(Grey));
    t.push_back(spec(Kind::CommandButton, "cmdClear")
                    .caption("Clear")
                    .at(2400, 3480, 1095, 375)
                    .font(SansSerif, 8.25)
                    .bold());
    t.push_back(spec(Kind::CommandButton, "cmdOK")
                    .caption("OK")
                    .at(4200, 3480, 1095, 375)
                    .font(SansSerif, 8.25)
                    .bold());
    return t;
}

NumberingDialog::NumberingDialog(Context& context)
    : Form(*context.services.forms, design()), context_(context) {
    // The controls are built and bound before any handler is attached, because the member pointers
    // start as null and are dereferenced below.
    buildControls(controlTable());
    bind(fraFormat, "fraFormat");
    bind(optFormat, "optFormat");
    bind(lblStartWith, "lblStartWith");
    bind(txtStartWith, "txtStartWith");
    bind(lblNote, "lblNote");
    bind(cmdClear, "cmdClear");
    bind(cmdOK, "cmdOK");

    // i is captured by value, so each button keeps its own index after the loop has ended.
    for (int i = 0; i < 4; ++i)
        optFormat[static_cast<size_t>(i)]->Click = [this, i] { optFormat_Click(i); };
    txtStartWith->Change = [this] { txtStartWith_Change(); };
    txtStartWith->KeyPress = [this](int& key) { txtStartWith_KeyPress(key); };
    cmdClear->Click = [this] { cmdClear_Click(); };
    cmdOK->Click = [this] { cmdOK_Click(); };
}

void NumberingDialog::Form_Load() {
    centreOnScreen(*this);
    StartValueRejected = false;
}

void NumberingDialog::Form_Activate() {
    const SharedState& s = context_.state;
    SetToolTips(context_, s.ToolTipsOn, QStringLiteral("AutoOptions"), *this);
    cmdClear->setEnabled(false);
    txtStartWith->setFocus();
    // Shows the pattern currently in force. If SequenceFormat equals none of the four, no button
    // is set here.
    for (int i = 0; i < 4; ++i) {
        if (patterns()[static_cast<size_t>(i)] == s.SequenceFormat) {
            optFormat[static_cast<size_t>(i)]->setValue(true);
            break;
        }
    }
}

void NumberingDialog::optFormat_Click(int index) {
    // Takes effect at once, without waiting for OK.
    context_.state.SequenceFormat = patterns()[static_cast<size_t>(index)];
    selectStartText();
}

void NumberingDialog::txtStartWith_Change() {
    cmdClear->setEnabled(true);
}

// Handles Enter only; other keys pass through unchanged. On success SequenceStart takes the
// rounded value, so "2.5" stores 2 and "3.5" stores 4. On failure SequenceStart keeps its earlier
// value and the text is selected for retyping.
void NumberingDialog::txtStartWith_KeyPress(int& keyAscii) {
    if (keyAscii != EnterKey)
        return;
    const std::optional<int> value = readStartValue(txtStartWith->text());
    if (!value) {
        // The handler returns nothing, so this flag is how cmdOK_Click learns of the refusal.
        StartValueRejected = true;
        context_.services.messages->ok(QStringLiteral("Must Enter Numeric Value"));
        selectStartText();
        return;
    }
    StartValueRejected = false;
    context_.state.SequenceStart = *value;
}

void NumberingDialog::cmdClear_Click() {
    txtStartWith->setText(QString());
    txtStartWith->setFocus();
    // Disabled last, so that a Change raised by emptying the box cannot leave the button enabled.
    cmdClear->setEnabled(false);
}

void NumberingDialog::cmdOK_Click() {
    // Runs the same check as pressing Enter, so a value typed without Enter is still stored before
    // the dialog closes.
    int key = EnterKey;
    txtStartWith_KeyPress(key);
    if (StartValueRejected)
        return;
    // MainForm may be null, in which case there is no caption to refresh and the dialog just
    // closes.
    if (MainWindowFace* main = context_.state.MainForm)
        main->showNumberingStart();
    unload();
}

void NumberingDialog::selectStartText() {
    txtStartWith->setFocus();
    txtStartWith->setSelStart(0);
    txtStartWith->setSelLength(static_cast<int>(txtStartWith->text().size()));
}

} // namespace ld
