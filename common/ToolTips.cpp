/*
 * Finds the screen's table and walks its tip rows, then its step labels, against the controls of
 * the passed form. On and off take the same path and differ only in what they write, and no state
 * is kept between calls.
 */
#include "common/ToolTips.h"

#include "common/Context.h"
#include "common/ToolTipTexts.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace ld {

void SetToolTips(Context& context, bool on, const QString& screenKey, ui::Form& form) {
    const ToolTipScreen* screen = toolTipScreen(screenKey);
    if (!screen)
        return;
    const bool olderLayout = context.state.MainWindowChoice == QLatin1String("1");
    for (const ToolTipRow& row : screen->rows) {
        // Skipped for off as well, so such a control keeps whatever tip it has.
        if (row.olderLayoutOnly && !olderLayout)
            continue;
        if (ui::Control* control = form.control(row.control, row.index))
            control->setToolTipText(on ? row.text : QString());
    }
    for (const StepLabelRow& step : screen->steps) {
        if (ui::Control* control = form.control(step.control, step.index))
            control->setVisible(on && step.visibleWhenOn);
    }
    if (screen->key == QLatin1String("Main")) {
        if (auto* wip = form.ctl<ui::Label>(QStringLiteral("lblWIP")))
            wip->setCaption(mainWipCaption(on));
    }
}

} // namespace ld
