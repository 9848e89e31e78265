#pragma once
// The tool-tip texts of every window, by screen key, and the step labels each screen shows
// while tips are on. Pure data: SetToolTips applies them to a window.

#include <QString>
#include <vector>

namespace ld {

struct ToolTipRow {
    QString control;
    int index = -1; // member of a control array, -1 for a single control
    QString text;
    bool olderLayoutOnly = false; // applied only when MainWindowChoice is "1"
};

struct StepLabelRow {
    QString control; // a label of the step hints, or a line beside them
    int index = -1;
    bool visibleWhenOn = true; // tips off hides every row
};

struct ToolTipScreen {
    QString key;
    std::vector<ToolTipRow> rows;
    std::vector<StepLabelRow> steps;
};

// The screen of that key (exact, case-sensitive), or nullptr for any other key.
const ToolTipScreen* toolTipScreen(const QString& key);

// The nine keys in the order the screens are listed.
const std::vector<ToolTipScreen>& toolTipScreens();

// Caption of the main window's lblWIP with tips on and off.
QString mainWipCaption(bool tipsOn);

} // namespace ld
