#pragma once
// Tabbed container. Children name it as Container and a page with Tab; their positions are
// relative to the tab control's top-left corner (the tab strip included). Only the current
// page's children show. Click is raised when the current tab changes (user or setTab()).

#include "platform/ui/Control.h"

#include <QStringList>

namespace ld::ui {

class TabControl : public Control {
public:
    TabControl(const ControlSpec& spec, QWidget* parent);

    int tabs() const;
    int tab() const;
    void setTab(int page);
    int previousTab() const { return previous_; }
    QString tabCaption(int page) const;
    void setTabCaption(int page, const QString& text);

protected:
    void applyDesign(const ControlSpec& spec) override;
    QWidget* childHost(int tab) override;
    void geometryChanged() override;

private:
    friend class TabControlWidget;
    void showPage(int page);
    int previous_ = 0;
    int lastPage_ = 0;
};

} // namespace ld::ui
