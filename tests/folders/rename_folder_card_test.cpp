// The folder-rename dialog on a camera card, whose file system is blind to letter case:
// "summer trip" becomes "Summer Trip" through the automatic case, on a real exFAT volume and
// on a folder that the file-system double makes blind to case; the next photo named in the
// main window lands in the renamed folder.

#include "folders/RenameFolder.h"

#include "startup_fixture.h"

#include "tests/support/FaultyFileSystem.h"
#include "tests/support/MountedVolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace ld::test {
namespace {

enum class Card { Exfat, BlindSameInode, BlindInodePerName };

// Declared before the fixture's windows so the card outlives them.
struct CardHolder {
    std::optional<ExfatVolume> exfat;
    DiskFaultFileSystem blindDisk;
    FaultyFileSystem blindFiles{blindDisk};
};

class RenameFolderOnCard : public CardHolder,
                           public StartupFixture,
                           public ::testing::WithParamInterface<Card> {
protected:
    // The card: a real exFAT volume on a folder of its own (so the temporary folder of the
    // fixture never holds a mount), or a blind folder below it. False when the volume cannot
    // be mounted here.
    bool insertCard() {
        if (GetParam() == Card::Exfat) {
            exfat.emplace();
            card = exfat->path();
            return exfat->mounted();
        }
        blindDisk.blindToCase(GetParam() == Card::BlindSameInode ? CaseBlind::SameInode
                                                                  : CaseBlind::InodePerName);
        context.services.files = &blindFiles;
        card = photos.makeFolder("card");
        return true;
    }
    void makePhotoOnCard(const QString& relative, int seed) const {
        const QString path = card + "/" + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::NewOnly));
        file.write(photoBytes("jpg", 64, 48, seed));
    }

    QString card;
};

TEST_P(RenameFolderOnCard, ACaseOnlyNameRenamesTheFolder) {
    if (!insertCard())
        GTEST_SKIP() << exfat->unavailable().toStdString();
    makePhotoOnCard("summer trip/img_001.jpg", 1);
    makePhotoOnCard("summer trip/img_002.jpg", 2);
    makePhotoOnCard("other/c.jpg", 3);
    const QString source = card + "/summer trip";
    startIn(source);
    open().cmdUseFolder->click();
    forms.settle();
    ASSERT_NE(mainWindow(), nullptr);
    photosChangedByTheTest(); // checked below, with the folder under its new name
    const TreeHashes before = hashTree(card);

    SharedState& s = context.state;
    MainWindow& main = *mainWindow();
    s.SuppressEvents = true;
    main.chkCaps1->setValue(1); // "First Letter Caps"
    s.SuppressEvents = false;
    ModalScript modal(forms);
    modal.then(RenameFolder::FormName, [&](ui::Form& form) {
        auto& dialog = dynamic_cast<RenameFolder&>(form);
        QTest::keyClick(dialog.txtNewFolderName->widget(), Qt::Key_Return);
        EXPECT_EQ(dialog.txtNewFolderName->text(), "Summer Trip");
        dialog.cmdOK->click();
        EXPECT_FALSE(dialog.isLoaded());
        if (dialog.isLoaded())
            dialog.cmdExit->click();
    });
    main.cmdRenameFolder->click();
    forms.settle();
    EXPECT_EQ(modal.opened(), 1);
    EXPECT_EQ(messages.count(), 0);

    const QString renamed = card + "/Summer Trip";
    TreeHashes expected;
    for (const auto& [path, hash] : before) {
        const QString from = QStringLiteral("summer trip");
        expected[path.startsWith(from) ? "Summer Trip" + path.mid(from.size()) : path] = hash;
    }
    EXPECT_EQ(treeChanges(expected, hashTree(card)), QStringList());
    EXPECT_EQ(s.SourceFolderName, "Summer Trip");
    EXPECT_EQ(s.SourceFolder, renamed + "/");
    EXPECT_EQ(main.lblFolder->caption(), "SOURCE FOLDER:  \"Summer Trip\"");
    EXPECT_EQ(context.listing.folderPath(), renamed);
    EXPECT_EQ(context.services.files->currentFolder(), renamed);

    // The photo shown is named into the folder under its new name, in the automatic case.
    const QByteArray first = hashFile(renamed + "/img_001.jpg");
    main.txtNewName->setText("beach");
    QTest::keyClick(main.txtNewName->widget(), Qt::Key_Return);
    EXPECT_EQ(hashFile(renamed + "/Beach.jpg"), first);
    EXPECT_EQ(photoList(), QStringList({"img_002"}));
    EXPECT_EQ(messages.count(), 0);
}

std::string cardName(const ::testing::TestParamInfo<Card>& info) {
    switch (info.param) {
    case Card::Exfat:
        return "Exfat";
    case Card::BlindSameInode:
        return "BlindSameInode";
    case Card::BlindInodePerName:
        break;
    }
    return "BlindInodePerName";
}

INSTANTIATE_TEST_SUITE_P(Cards, RenameFolderOnCard,
                         ::testing::Values(Card::Exfat, Card::BlindSameInode,
                                           Card::BlindInodePerName),
                         cardName);

} // namespace
} // namespace ld::test
