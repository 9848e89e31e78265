#pragma once
// The album window on real folders: a temporary tree with a source folder src/, the shared
// state as the main window leaves it before "ASSIGN", the window shown, and helpers to key
// text into its name box as a user does. A main window can be loaded beside it, for the
// captions the album window writes there.

#include "folders/AlbumWindow.h"
#include "folders/AlbumWindowPaths.h"
#include "mainwindow/MainWindow.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/TempFolder.h"

#include <memory>

namespace ld::test {

class AlbumFixture : public ContextFixture {
protected:
    AlbumFixture() {
        EXPECT_TRUE(root.isValid());
        source = root.makeFolder("src");
        SharedState& s = context.state;
        s.SourceDirListPath = source;
        s.SourceFolder = source + QLatin1Char('/');
        s.ScreenFactor = 1.0;
        s.ThumbMaxWidth = 1275;
        s.ThumbMaxHeight = 1000;
        s.FileTypeIndex = 0;
        s.FileTypeExt = QStringLiteral("jpg");
        s.ToolTipsOn = false;
        s.PreselectedAlbum = -1;
        s.NoticeDoNotShow[2] = 1;
        EXPECT_TRUE(context.services.files->setCurrentFolder(source).ok());
    }
    ~AlbumFixture() override {
        album.reset();
        main.reset();
    }

    // A main window of the given layout, loaded and activated, bound to MainForm.
    MainWindow& loadMainWindow(const QString& layout = QStringLiteral("2")) {
        SharedState& s = context.state;
        s.MainWindowChoice = layout;
        s.DisplayBoxWidth = layout == QLatin1String("1") ? 4000 : 6000;
        s.DisplayBoxHeight = layout == QLatin1String("1") ? 3000 : 4500;
        s.UseImageBox = layout != QLatin1String("1");
        main = std::make_unique<MainWindow>(context, layout);
        s.MainForm = main.get();
        main->load();
        forms.settle();
        return *main;
    }

    // Shows the album window as "ASSIGN" does (modeless here, so the test drives it).
    AlbumWindow& open() {
        album = std::make_unique<AlbumWindow>(context);
        album->showModeless();
        forms.settle();
        return *album;
    }

    // Slot assigned as the album window leaves it.
    void assign(int slot, const QString& folder) {
        const auto i = static_cast<size_t>(slot);
        context.state.AlbumFolders[i] = Paths::withTrailingSeparator(folder);
        context.state.AlbumNames[i] = albums::albumNameOf(Paths::withTrailingSeparator(folder));
    }

    // Keys text into the name box: a key press, then the text changes.
    void type(const QString& text) {
        int key = 'x';
        album->txtAlbumName_KeyPress(key);
        album->txtAlbumName->setText(text);
    }
    void pressEnter() {
        int key = 13;
        album->txtAlbumName_KeyPress(key);
    }
    void typeAndEnter(const QString& text) {
        type(text);
        pressEnter();
    }

    QString slotCaption(int slot) const {
        return album->lblAlbumName[static_cast<size_t>(slot)]->caption();
    }
    int highlightedSlot() const {
        for (int i = 0; i < 6; ++i) {
            if (album->shpBox[static_cast<size_t>(i)]->borderStyle() != 0)
                return i;
        }
        return -1;
    }
    QStringList changes() const { return treeChanges(before, root.hashes()); }
    void snapshot() { before = root.hashes(); }

    TempFolder root;
    QString source; // no trailing "/"
    TreeHashes before;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<AlbumWindow> album;
};

} // namespace ld::test
