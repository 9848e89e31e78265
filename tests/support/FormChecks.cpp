#include "FormChecks.h"

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace ld::test {

QStringList cutControls(const ui::Form& form) {
    // Edges are rounded to whole pixels: allow a pixel's worth of twips.
    constexpr double Slack = 15;
    QStringList cut;
    for (const ui::Control* c : form.controls()) {
        if (!c->design().Visible || !c->widget() || c->container())
            continue;
        if (c->left() + c->width() > form.scaleWidth() + Slack ||
            c->top() + c->height() > form.scaleHeight() + Slack) {
            const QString index = c->index() < 0 ? QString() : QStringLiteral("(%1)").arg(c->index());
            cut << c->name() + index;
        }
    }
    return cut;
}

} // namespace ld::test
