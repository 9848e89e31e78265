#pragma once
// frmRenameFolder, the folder-rename dialog: renames the source folder in place (same parent,
// the typed name). The main window's "ReName Source" opens it modally; it closes through its
// two buttons only, and stays open after a failed rename so another name can be tried.
//
// After a rename the program holds no path into the old folder: the source folder, the
// source-folder listing and the start-up window's lists, the photo shown and the album slots
// that lie inside the folder all follow it. The rename never replaces anything.
//
//     RenameFolder dialog(context);
//     dialog.showModal();

#include "platform/ui/Form.h"

#include <QString>

namespace ld {

struct Context;

namespace ui {
class CommandButton;
class Label;
class TextBox;
} // namespace ui

// path with the folder `from` (ending in "/") replaced by `to` when path is that folder or
// lies inside it; any other path unchanged. Folder names are compared exactly, as the disk
// holds them.
QString followRenamedFolder(const QString& path, const QString& from, const QString& to);

class RenameFolder : public ui::Form {
public:
    explicit RenameFolder(Context& context);

    static inline const QString FormName = QStringLiteral("frmRenameFolder");

    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    ui::Label* lblPath = nullptr;
    ui::Label* lblFolderNameA = nullptr;
    ui::Label* lblFolderNameB = nullptr;
    ui::TextBox* txtNewFolderName = nullptr;
    ui::Label* lblResultingPath = nullptr;
    ui::CommandButton* cmdExit = nullptr;
    ui::CommandButton* cmdOK = nullptr;

    // Handlers, one per control event.
    void Form_Load();
    void Form_Activate();
    void txtNewFolderName_Change();
    void txtNewFolderName_KeyPress(int& keyAscii);
    void cmdOK_Click();
    void cmdExit_Click();

protected:
    void onLoad() override { Form_Load(); }
    void onActivate() override { Form_Activate(); }
    // No close box: the dialog closes through its two buttons.
    void onCloseBox() override {}

private:
    void selectName();
    void showResultingPath();
    void setFolderCaption(const QString& name);
    // The typed name without trailing blanks, put back into the box when it had any.
    QString trimmedName();
    // The checks before the rename; false (with its message shown) when it cannot go ahead.
    bool nameUsable(const QString& name);
    bool folderStillThere(const QString& folder);
    // Everything that held the old folder's path now holds the new one.
    void followFolder(const QString& oldPath, const QString& newPath);

    Context& context_;
};

} // namespace ld
