#pragma once
// The main window on a folder of real photos, opened the way "Use Folder" opens it but with no
// start-up window: the program's listing reads the folder "src", the photo list holds its
// photos, all ticked, and the first activation has shown the first one. Every file below the
// temporary folder can be hashed before and after a command.

#include "load_fixture.h"

#include "common/SourceListing.h"
#include "platform/ui/ImageBox.h"
#include "tests/support/TempFolder.h"

#include <QStringList>
#include <memory>

namespace ld::test {

class ListCommandsFixture : public MainWindowFixture {
protected:
    ListCommandsFixture() {
        EXPECT_TRUE(root.isValid());
        root.makeFolder("src");
    }

    QString srcFolder() const { return root.folderPath() + QStringLiteral("src/"); }
    QString src(const QString& name) const { return srcFolder() + name; }

    void makePhotos(const QStringList& names) {
        for (const QString& name : names)
            root.makePhoto(QStringLiteral("src/") + name, 48, 36, ++seed);
    }

    // Loads the layout on src/, lists its photos as "Use Folder" does and runs the first
    // activation, which shows the first photo.
    MainWindow& open(const QString& layout) {
        SharedState& s = context.state;
        s.SourceFolder = srcFolder();
        s.SourceDirListPath = root.filePath("src");
        s.FileTypeExt = QStringLiteral("jpg");
        s.FileTypeIndex = 0;
        SourceListing& listing = context.listing;
        listing.setExtension(s.FileTypeExt);
        EXPECT_TRUE(listing.setFolderPath(s.SourceDirListPath).ok());
        MainWindow& w = load(layout);
        s.SuppressEvents = true;
        for (const ListedFile& file : listing.entries())
            w.List1->setSelected(w.addPhoto(file.name), true);
        s.SuppressEvents = false;
        forms.settle();
        return w;
    }

    QStringList listed() const {
        QStringList names;
        for (int i = 0; i < window->List1->listCount(); ++i)
            names << window->photoFileName(i);
        return names;
    }
    QStringList ticked() const {
        QStringList names;
        for (int i = 0; i < window->List1->listCount(); ++i)
            if (window->List1->selected(i))
                names << window->photoFileName(i);
        return names;
    }
    QStringList listingNames() const {
        QStringList names;
        for (const ListedFile& f : context.listing.entries())
            names << f.name;
        return names;
    }

    void snapshot() { before = root.hashes(); }
    QStringList changes() const { return treeChanges(before, root.hashes()); }

    TempFolder root;
    TreeHashes before;
    int seed = 0;
};

} // namespace ld::test
