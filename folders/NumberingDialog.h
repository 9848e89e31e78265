#pragma once
// frmAutoOptions, the numbering dialog: the start value (SequenceStart) and the number
// pattern (SequenceFormat) of the main window's automatic numbering. "OK" writes the main
// window's caption lblStartAt and closes the dialog; the dialog closes through "OK" only.
//
// Modal, loaded afresh at every showing, so its start box is empty each time:
//
//     NumberingDialog dialog(context);
//     dialog.showModal();

#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <optional>

namespace ld {

struct Context;

namespace ui {
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace ui

// The start value a start-box text stands for: 1 for an empty box; a number (blanks around
// it, a sign, a decimal part and an exponent allowed) brought to the nearest whole number,
// halves to the even neighbour, within -32768 to 32767; nothing for any other text.
std::optional<int> readStartValue(const QString& text);

class NumberingDialog : public ui::Form {
public:
    explicit NumberingDialog(Context& context);

    static inline const QString FormName = QStringLiteral("frmAutoOptions");
    // The patterns of the four format options, by index.
    static const std::array<QString, 4>& patterns();

    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::Frame* fraFormat = nullptr;
    std::array<ui::OptionButton*, 4> optFormat{};
    ui::Label* lblStartWith = nullptr;
    ui::TextBox* txtStartWith = nullptr;
    ui::Label* lblNote = nullptr;
    ui::CommandButton* cmdClear = nullptr;
    ui::CommandButton* cmdOK = nullptr;

    // True after Enter or "OK" found the start text unusable, until a text is accepted.
    bool StartValueRejected = false;

    // Handlers, one per control event.
    void Form_Load();
    void Form_Activate();
    void optFormat_Click(int index);
    void txtStartWith_Change();
    void txtStartWith_KeyPress(int& keyAscii);
    void cmdClear_Click();
    void cmdOK_Click();

protected:
    void onLoad() override { Form_Load(); }
    void onActivate() override { Form_Activate(); }
    // No close box: the dialog closes through "OK" only.
    void onCloseBox() override {}

private:
    void selectStartText();

    Context& context_;
};

} // namespace ld
