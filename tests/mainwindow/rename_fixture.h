#pragma once
// The main window on a folder of real photos, ready for naming: the photos are listed and
// ticked as "Use Folder" leaves them, and show() puts the window in the state the display
// refresh leaves for one photo (highlight, work pointer, names, proposed name), so a test can
// press Enter or call the rename on exactly that photo. Every file below the temporary folder
// is hashed before and after.

#include "load_fixture.h"

#include "folders/AlbumWindowPaths.h"
#include "platform/fs/Paths.h"
#include "tests/support/TempFolder.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

namespace ld::test {

// Names as plain strings, so that a failed comparison prints them.
using Names = std::vector<std::string>;

inline Names namesOf(const QStringList& list) {
    Names names;
    for (const QString& s : list)
        names.push_back(s.toStdString());
    return names;
}

inline Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The rename's message for a photo that cannot leave a read-only place, and the numbering
// run's, which stops the run.
inline const QString ReadOnlyMessage = QStringLiteral(
    "Cannot move the photo to this destination. Probably because the destination is a device "
    "that cannot be written to, such as a CD Drive.  Choose an appropriate destination folder "
    "before proceeding");
inline const QString NumberingReadOnlyMessage = QStringLiteral(
    "Cannot move the photo to this destination. Probably because the destination is a device "
    "that cannot be written to, such as a CD or DVD Drive.  Choose an appropriate destination "
    "folder before proceeding");

// How LD006 begins, before the system's number, and how it goes on after it.
inline const QString LD006Start = QStringLiteral("Lumo Dexel Error:  LD006 - ");
inline const QString LD006Tail = QStringLiteral(
    ":  YOU MAY BE TRYING TO WRITE TO A WRITE PROTECTED MEDIA   or  THE FOLDER YOU ARE TRYING "
    "TO WRITE TO NO LONGER EXISTS.");

class RenameFixture : public MainWindowFixture {
protected:
    RenameFixture() {
        EXPECT_TRUE(root.isValid());
        root.makeFolder("src");
    }

    QString srcFolder() const { return root.folderPath() + QStringLiteral("src/"); }
    QString src(const QString& name) const { return srcFolder() + name; }

    // Makes photos in src/ (seeded so each has its own bytes).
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

    Names listed() const {
        QStringList names;
        for (int i = 0; i < window->List1->listCount(); ++i)
            names << window->photoFileName(i);
        return namesOf(names);
    }
    Names completed() const {
        QStringList names;
        if (window->List2)
            for (int i = 0; i < window->List2->listCount(); ++i)
                names << window->List2->list(i);
        return namesOf(names);
    }
    // The files of a folder below the temporary folder, hidden ones too, sorted.
    Names filesIn(const QString& relative) const {
        QStringList names;
        std::vector<DirEntry> entries;
        doubles.disk.list(root.filePath(relative), entries);
        for (const DirEntry& e : entries)
            names << e.name;
        names.sort();
        return namesOf(names);
    }
    // What changed below the temporary folder since snapshot(), sorted.
    Names changes() const { return sortedChanges(before, root.hashes()); }
    static Names sortedChanges(const TreeHashes& from, const TreeHashes& to) {
        Names names = namesOf(treeChanges(from, to));
        std::sort(names.begin(), names.end());
        return names;
    }
    void snapshot() { before = root.hashes(); }

    TempFolder root;
    TreeHashes before;
};

} // namespace ld::test
