#pragma once
// New-feature notices: once per run, a modal notice that tells what a release changed on a
// screen (0 start-up window, 2 main window, 4 editor). The dialog writes the user's "do not
// show" choice into state.NoticeDoNotShow, which the settings keep between runs.

#include "platform/ui/Form.h"

namespace ld {

struct Context;

namespace ui {
class CheckBox;
class CommandButton;
class Label;
} // namespace ui

// The dialog frmNewFeatureNotice. It shows state.NoticeText, fits its height to the text,
// and when it closes records the choice of its two check boxes for its screen.
class NewFeatureNoticeForm : public ui::Form {
public:
    NewFeatureNoticeForm(Context& context, int screen);

    // The label's caption as shown: paragraph breaks (carriage returns) become line breaks.
    static QString displayText(const QString& noticeText);

protected:
    void onLoad() override;
    void onUnload() override;

private:
    Context& context_;
    int screen_;
    ui::Label* lblNewFeature = nullptr;
    ui::CommandButton* cmdContinue = nullptr;
    ui::CheckBox* chkDoNotShow = nullptr;
    ui::CheckBox* chkDoNotShowAll = nullptr;
};

// Sets state.NoticeText for screens 0, 2 and 4 and, the first time in this run for that
// screen, shows the dialog modally and waits for it. Callers call it only while the screen's
// NoticeDoNotShow flag is 0; with the flag set it shows nothing all the same. Screens without
// a notice (1, 3, 5) and numbers outside 0..5 show nothing and change nothing.
void ShowNewFeatureNotice(Context& context, int screen);

} // namespace ld
