#pragma once
// The main window with a folder of real photos listed and ticked as "Use Folder" leaves them,
// for the display refresh, stepping, list click and activation tests. Every file of the
// temporary folder is hashed when the folder is opened and again when the test ends: showing
// photos never changes one.

#include "load_fixture.h"

#include "platform/ui/ImageBox.h"
#include "tests/support/TempFolder.h"

#include <QStringList>
#include <vector>

namespace ld::test {

using Controls = std::vector<ui::Control*>;

class DisplayFixture : public MainWindowFixture {
protected:
    // Photos of the given names (64 x 48 unless made otherwise) in the folder "src".
    void makePhotos(const QStringList& names, int width = 64, int height = 48) {
        int seed = 1;
        for (const QString& name : names)
            folder.makePhoto(QStringLiteral("src/") + name, width, height, seed++);
    }
    QString src(const QString& name) const {
        return folder.filePath(QStringLiteral("src/") + name);
    }

    // Loads the layout, lists the photos (ticked where `ticks` says, all when it is empty) and
    // lets the first activation run, which shows the first ticked photo.
    MainWindow& open(const QString& layout, const QStringList& names,
                     const std::vector<bool>& ticks = {}) {
        SharedState& s = context.state;
        s.SourceFolder = folder.folderPath() + QStringLiteral("src/");
        s.FileTypeExt = QStringLiteral("jpg");
        s.FileTypeIndex = 0;
        MainWindow& w = load(layout);
        s.SuppressEvents = true;
        for (int i = 0; i < names.size(); ++i) {
            const int index = w.addPhoto(names[i]);
            const bool on = ticks.empty() || ticks[static_cast<std::size_t>(i)];
            if (on)
                w.List1->setSelected(index, true);
        }
        s.SuppressEvents = false;
        before = folder.hashes();
        opened = true;
        forms.settle();
        return w;
    }

    // Ticks or unticks entries by code, as "Clear List" or the grid do.
    void tickByCode(int index, bool on) {
        context.state.SuppressEvents = true;
        window->List1->setSelected(index, on);
        context.state.SuppressEvents = false;
    }

    void TearDown() override {
        if (opened) {
            EXPECT_EQ(treeChanges(before, folder.hashes()), QStringList());
        }
    }

    TempFolder folder;
    TreeHashes before;
    bool opened = false;
};

} // namespace ld::test
