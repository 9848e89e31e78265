#pragma once
// The main window on a folder of real photos, for the album bar: albums made below the same
// temporary folder, the photos listed and ticked as "Use Folder" leaves them, and the state the
// display refresh leaves for one photo, so a test can name it into the chosen album.

#include "load_fixture.h"

#include "folders/AlbumWindowPaths.h"
#include "platform/fs/Paths.h"
#include "tests/support/TempFolder.h"

namespace ld::test {

class AlbumsFixture : public MainWindowFixture {
protected:
    AlbumsFixture() {
        EXPECT_TRUE(root.isValid());
        root.makeFolder("src");
    }

    QString srcFolder() const { return root.folderPath() + QStringLiteral("src/"); }
    QString src(const QString& name) const { return srcFolder() + name; }

    void makePhotos(const QStringList& names) {
        int seed = 1;
        for (const QString& name : names)
            root.makePhoto(QStringLiteral("src/") + name, 48, 36, seed++);
    }

    // An album folder below the temporary folder, assigned to slot; its path with "/".
    QString assignAlbum(int slot, const QString& relative) {
        const QString folder = Paths::withTrailingSeparator(root.makeFolder(relative));
        context.state.AlbumFolders[static_cast<size_t>(slot)] = folder;
        context.state.AlbumNames[static_cast<size_t>(slot)] = albums::albumNameOf(folder);
        return folder;
    }

    // Loads the window on src/ with these files listed (in this order) and ticked.
    MainWindow& open(const QString& layout, const QStringList& listed) {
        SharedState& s = context.state;
        s.SourceFolder = srcFolder();
        s.SourceDirListPath = root.path() + QStringLiteral("/src");
        s.FileTypeExt = QStringLiteral("jpg");
        s.FileTypeIndex = 0;
        MainWindow& w = load(layout);
        s.SuppressEvents = true;
        for (const QString& name : listed)
            w.List1->setSelected(w.addPhoto(name), true);
        s.SuppressEvents = false;
        w.txtNewName->setEnabled(true);
        return w;
    }

    // The state the display refresh leaves when it shows entry i for naming.
    void show(int i) {
        SharedState& s = context.state;
        MainWindow& w = *window;
        s.CurrentListIndex = i;
        s.SuppressEvents = true;
        w.List1->setListIndex(i);
        s.SuppressEvents = false;
        s.CurrentPhotoName = w.List1->list(i);
        s.CurrentFileName = w.photoFileName(i);
        s.CurrentPhotoPath = w.photoPath(i);
        s.RenameSourcePath = s.CurrentPhotoPath;
        w.txtNewName->setEnabled(true);
        w.txtNewName->setText(s.CurrentPhotoName);
    }

    // Types a name into the new-name box and presses Enter there.
    void enterName(const QString& name) {
        window->txtNewName->setText(name);
        int key = 13;
        window->txtNewName_KeyPress(key);
    }

    // What changed below the temporary folder since snapshot(), sorted.
    QStringList changes() const {
        QStringList lines = treeChanges(before, root.hashes());
        lines.sort();
        return lines;
    }
    void snapshot() { before = root.hashes(); }

    TempFolder root;
    TreeHashes before;
};

} // namespace ld::test
