#pragma once
// The start-up window on a folder of real photos: the window, the main window it binds (made
// and kept here, as the composition root does), and helpers to drive them as a user would.

#include "folders/ProgramStart.h"
#include "folders/Settings.h"
#include "folders/StartupWindow.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/ModalHook.h"
#include "tests/support/TempFolder.h"

#include <memory>

namespace ld::test {

class StartupFixture : public ContextFixture {
protected:
    StartupFixture() {
        EXPECT_TRUE(photos.isValid());
        refuseNotices();
        printerPresent(true);
        context.makeMainWindow = mainWindowMaker(context, madeMainWindow);
    }
    ~StartupFixture() override {
        if (startup)
            startup->unload();
        // Nothing the window does may change a photo.
        if (snapshotTaken_ && checkPhotos_) {
            EXPECT_TRUE(treeChanges(snapshot_, photos.hashes()).isEmpty())
                << treeChanges(snapshot_, photos.hashes()).join("; ").toStdString();
        }
    }

    // The new-feature notices of the start-up and main windows were refused in an earlier
    // run of this version, so no notice opens.
    void refuseNotices() {
        putRegistryValue("InstalledVersion", InstalledVersionText());
        putRegistryValue("FeatureMessageStatus", "000101");
    }
    void printerPresent(bool on) { doubles.printer.setPresent(on); }

    // The process starts in folder (the folder lists start there on the first visit).
    void startIn(const QString& folder) {
        ASSERT_TRUE(context.services.files->setCurrentFolder(folder).ok());
    }

    // Makes the window and shows it as the program does at start (the program's start first,
    // once).
    StartupWindow& open() {
        if (!snapshotTaken_) {
            snapshot_ = photos.hashes();
            snapshotTaken_ = true;
        }
        if (!started_) {
            StartProgram(context);
            started_ = true;
        }
        startup = std::make_unique<StartupWindow>(context);
        startup->showModeless();
        forms.settle();
        return *startup;
    }

    // The main window "Use Folder" bound, or null.
    MainWindow* mainWindow() const { return dynamic_cast<MainWindow*>(context.state.MainForm); }

    QStringList listedFiles() const {
        QStringList names;
        for (int i = 0; i < startup->Files->listCount(); ++i)
            names << startup->Files->list(i);
        return names;
    }
    QStringList photoList() const {
        QStringList names;
        for (int i = 0; i < mainWindow()->List1->listCount(); ++i)
            names << mainWindow()->List1->list(i);
        return names;
    }
    QStringList photoFileNames() const {
        QStringList names;
        for (int i = 0; i < mainWindow()->List1->listCount(); ++i)
            names << mainWindow()->photoFileName(i);
        return names;
    }
    bool allTicked() const {
        for (int i = 0; i < mainWindow()->List1->listCount(); ++i) {
            if (!mainWindow()->List1->selected(i))
                return false;
        }
        return true;
    }
    void clickFile(const QString& name) {
        const int index = listedFiles().indexOf(name);
        ASSERT_GE(index, 0) << name.toStdString();
        startup->Files->setListIndex(index);
    }

    // For a test that changes the folder itself (a file that vanishes, a folder removed).
    void photosChangedByTheTest() { checkPhotos_ = false; }

    TempFolder photos;
    // The main window the maker made (before the start-up window, which goes first).
    std::unique_ptr<MainWindow> madeMainWindow;
    std::unique_ptr<StartupWindow> startup;

private:
    TreeHashes snapshot_;
    bool snapshotTaken_ = false;
    bool started_ = false;
    bool checkPhotos_ = true;
};

} // namespace ld::test
