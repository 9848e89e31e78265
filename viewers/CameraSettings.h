#pragma once
// frmEXIF, the camera-settings window: the camera settings of the main window's current photo
// (state.CurrentPhotoPath). Twenty-three chosen values stand beside their captions on three
// tabs; "Kitchen Sink" lists every tag the photo carries. It lies along the bottom edge of the
// main window, 80 twips inside its left, right and bottom edges, and "CONTINUE" closes it.
// When the reader finds nothing to show (no EXIF block, a file that is gone) it says so and
// closes at once.
//
// The main window's "Information" shows it modally; make it afresh for each opening. The main
// window's full activation follows its closing.

#include "platform/ui/Form.h"

#include <QString>
#include <array>

namespace ld {

struct Context;

namespace ui {
class CommandButton;
class Label;
class ListBox;
class TabControl;
} // namespace ui

class CameraSettingsWindow : public ui::Form {
public:
    explicit CameraSettingsWindow(Context& context);
    ~CameraSettingsWindow() override;

    static inline const QString FormName = QStringLiteral("frmEXIF");
    static inline const QString NotAvailable =
        QStringLiteral("Camera Settings are not available for this Photo");
    static constexpr int PairCount = 23;
    static constexpr double DesignHeight = 4260;

    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::TabControl* sstabData = nullptr;
    std::array<ui::Label*, PairCount> lblDescription{};
    std::array<ui::Label*, PairCount> lblValue{};
    ui::ListBox* lstEXIF = nullptr;
    ui::CommandButton* cmdExit = nullptr;

    // Handlers, one per event.
    void Form_Load();
    void Form_Activate();
    void cmdExit_Click();

protected:
    void onLoad() override { Form_Load(); }
    void onActivate() override { Form_Activate(); }

private:
    Context& context_;
};

} // namespace ld
