// The start-up window's lists, thumbnail and "Use Folder", driven as a user would, on real
// folders of photos.
#include "startup_fixture.h"

#include "platform/fs/Paths.h"
#include "tests/platform/image_fixtures.h"

#include <QFile>

namespace ld::test {
namespace {

using StartupUse = StartupFixture;

// Beach.jpg, pic.Jpg, empty.jpg (0 bytes), a.b.jpg, IMG_1.JPG, scan.jpeg, a BMP and dot-files.
void makeMixedFolder(const TempFolder& photos) {
    // Beach.jpg is the one photo here with a wide 4:3 shape, which the thumbnail test uses to see
    // which side limits the fit.
    photos.makePhoto("Beach.jpg", 320, 240, 1);
    photos.makePhoto("pic.Jpg", 64, 48, 2);
    // A file of 0 bytes is still listed in the start-up window, but it gives no thumbnail and is
    // left out of the main window's photo list.
    photos.writeFile("empty.jpg", QByteArray());
    photos.makePhoto("a.b.jpg", 64, 48, 3);
    photos.makePhoto("IMG_1.JPG", 48, 64, 4);
    // The four-letter extension must stay out of the jpg list, so the type filter cannot simply
    // look for names that begin with "jp".
    photos.makePhoto("scan.jpeg", 64, 48, 5);
    photos.makePhoto("photo.bmp", 64, 48, 6);
    photos.makePhoto(".hidden.jpg", 64, 48, 7);
    // A folder with a photo's name shows that entries are filtered by kind as well as by
    // extension.
    photos.makeFolder("sub.jpg");
}

TEST_F(StartupUse, TheFileListFollowsTypeAndFolder) {
    makeMixedFolder(photos);
    const QString other = photos.makeFolder("other");
    photos.makePhoto("other/x.gif");
    startIn(photos.path());
    StartupWindow& w = open();
    // The order ignores case: "a.b" comes before "Beach" and "empty" before "IMG_1", where plain
    // character codes would put the capitals first. Jpg and JPG count as jpg too.
    EXPECT_EQ(listedFiles(),
              QStringList({"a.b.jpg", "Beach.jpg", "empty.jpg", "IMG_1.JPG", "pic.Jpg"}));
    w.optFileType[1]->setValue(true);
    EXPECT_EQ(context.state.FileTypeExt, QStringLiteral("bmp"));
    EXPECT_EQ(context.state.FileTypeIndex, 1);
    EXPECT_EQ(listedFiles(), QStringList({"photo.bmp"}));
    // The one GIF lies in the subfolder, so an empty list here also shows that listing a folder
    // does not descend into those below it.
    w.optFileType[2]->setValue(true);
    EXPECT_TRUE(listedFiles().isEmpty());
    // The type chosen above must survive the change of folder: x.gif appears without the option
    // being clicked again.
    ASSERT_TRUE(w.Folders->setPath(other));
    EXPECT_EQ(listedFiles(), QStringList({"x.gif"}));
    EXPECT_EQ(w.lblFolderSelected->caption(), other);
    EXPECT_EQ(context.state.SourceFolderName, QStringLiteral("other"));
    EXPECT_EQ(context.state.SourceParentPath, photos.folderPath());
    // The listing and the file service are shared through the context, so both must follow the
    // window's folder and not keep the one it started in.
    EXPECT_EQ(context.listing.folderPath(), other);
    EXPECT_EQ(context.services.files->currentFolder(), other);
}

// A phone's portrait photo, stored on its side with EXIF Orientation 6: the thumbnail's box
// is portrait and the picture stands upright.
TEST_F(StartupUse, TheThumbnailOfAPhonesPortraitPhotoStandsUpright) {
    photos.writeFile("phone.jpg", imagetest::phonePortraitJpeg(300, 400));
    startIn(photos.path());
    StartupWindow& w = open();
    // The hashes are taken before the click, so the comparison at the end shows that reading and
    // turning the picture leaves the stored photo untouched.
    const TreeHashes before = photos.hashes();
    clickFile("phone.jpg");
    ASSERT_FALSE(w.imgThumbNail->isEmpty());
    EXPECT_GT(w.imgThumbNail->height(), w.imgThumbNail->width());
    const QImage shown = w.imgThumbNail->heldPicture();
    // With the picture exactly as large as its widget, the rows sampled below are rows the user
    // sees, not parts of a larger image that is scaled or cut later.
    EXPECT_EQ(shown.size(), w.imgThumbNail->widget()->size());
    // Rows one step in from the edges are sampled, and the limits 200 and 50 leave room for
    // scaling and JPEG loss. A picture standing on its head would swap the two results.
    EXPECT_GT(imagetest::rowGrey(shown, 1), 200) << "white above";
    EXPECT_LT(imagetest::rowGrey(shown, shown.height() - 2), 50) << "black below";
    EXPECT_EQ(photos.hashes(), before);
}

TEST_F(StartupUse, TheThumbnailShowsOnlyPreviewableFiles) {
    makeMixedFolder(photos);
    startIn(photos.path());
    StartupWindow& w = open();
    const TreeHashes before = photos.hashes();

    clickFile("Beach.jpg");
    EXPECT_FALSE(w.imgThumbNail->isEmpty());
    // 320 x 240 fitted into 1275 x 1000 twips: the width fills the box.
    EXPECT_EQ(w.imgThumbNail->width(), context.state.FitWidth);
    // The scales are 1275/320 = 3.98 and 1000/240 = 4.17. The smaller one must win, which makes
    // the height about 956 twips, short of the box's 1000.
    EXPECT_EQ(w.imgThumbNail->height(), context.state.FitHeight);
    EXPECT_EQ(w.imgThumbNail->left(), 600);
    EXPECT_EQ(w.imgThumbNail->top(), 5280);

    // Beach.jpg is still showing at this point, so the empty thumbnail proves that the old picture
    // is cleared. The file is listed all the same: the list ignores the case of an extension, the
    // preview does not.
    clickFile("pic.Jpg"); // an extension written Jpg matches none of the eight
    EXPECT_TRUE(w.imgThumbNail->isEmpty());
    // This puts a picture back, so that the check after empty.jpg again tests clearing and not a
    // thumbnail that was empty already.
    clickFile("IMG_1.JPG");
    EXPECT_FALSE(w.imgThumbNail->isEmpty());
    clickFile("empty.jpg");
    EXPECT_TRUE(w.imgThumbNail->isEmpty());
    // A file without a preview is an ordinary case and must bring up no message box.
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(treeChanges(before, photos.hashes()).isEmpty());
}

TEST_F(StartupUse, AFileThatVanishedIsNeitherShownNorListed) {
    photos.makePhoto("keep.jpg", 64, 48, 1);
    const QString gone = photos.makePhoto("gone.jpg", 64, 48, 2);
    startIn(photos.path());
    StartupWindow& w = open();
    ASSERT_EQ(listedFiles(), QStringList({"gone.jpg", "keep.jpg"}));
    // A picture has to be held first; otherwise the empty thumbnail after the click on the missing
    // file would prove nothing.
    clickFile("keep.jpg");
    ASSERT_FALSE(w.imgThumbNail->isEmpty());
    // Announces that the test itself is about to alter the photos, as is done before each such
    // change made once a window is open.
    photosChangedByTheTest();
    ASSERT_TRUE(QFile::remove(gone));
    // The expected box is set up before the click, because the click is what brings it up.
    messages.expectOk(QStringLiteral("The picture \"gone.jpg\" is no longer in the folder \"%1\". "
                                     "The list of available pictures has been read again.")
                          .arg(photos.path()));
    clickFile("gone.jpg");
    EXPECT_TRUE(w.imgThumbNail->isEmpty());
    EXPECT_EQ(listedFiles(), QStringList({"keep.jpg"}));

    // "Use Folder" has to work from the list as it was read again, so the vanished photo must not
    // reach the main window.
    w.cmdUseFolder->click();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_EQ(photoList(), QStringList({"keep"}));
}

// One stored layout choice and what must follow from it: which form of the main window opens and
// how large its display box is.
struct LayoutUse {
    const char* layout;
    bool revised;
    int boxWidth, boxHeight;
};

class StartupUseLayout : public StartupFixture, public ::testing::WithParamInterface<LayoutUse> {};

TEST_P(StartupUseLayout, UseFolderOpensTheMainWindowWithEveryPhotoTicked) {
    const LayoutUse& c = GetParam();
    // The test clicks no layout option, so this stored value alone selects the layout and must be
    // in place before the window opens.
    putRegistryValue("MainProcessChoice", c.layout);
    makeMixedFolder(photos);
    startIn(photos.path());
    StartupWindow& w = open();
    const TreeHashes before = photos.hashes();

    w.cmdUseFolder->click();
    // Lets the change from one window to the other finish before visibility and shared state are
    // read.
    forms.settle();

    const SharedState& s = context.state;
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_EQ(mainWindow()->isRevised(), c.revised);
    EXPECT_TRUE(s.MainFormLoaded);
    EXPECT_TRUE(mainWindow()->isVisible());
    // A successful "Use Folder" unloads the start-up window. The object itself lives on, which is
    // why its controls can still be read further down.
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.UseImageBox, c.revised);
    EXPECT_EQ(s.DisplayBoxWidth, c.boxWidth);
    EXPECT_EQ(s.DisplayBoxHeight, c.boxHeight);
    EXPECT_TRUE(s.FolderUsed);
    // The same folder is kept in two spellings: SourceFolder ends with a separator, so that a file
    // name can be appended, and SourceDirListPath does not.
    EXPECT_EQ(s.SourceFolder, photos.folderPath());
    EXPECT_FALSE(s.SourceIsDriveRoot);
    EXPECT_EQ(s.SourceDirListPath, photos.path());

    // Names with an extension of three characters, of files that are not empty, in list
    // order; each entry keeps the real file name.
    EXPECT_EQ(photoList(), QStringList({"a.b", "Beach", "IMG_1", "pic"}));
    EXPECT_EQ(photoFileNames(), QStringList({"a.b.jpg", "Beach.jpg", "IMG_1.JPG", "pic.Jpg"}));
    EXPECT_TRUE(allTicked());
    // Entries count from 0, so 2 is the third, "IMG_1". The path must bring back the .JPG that the
    // visible name has lost, in its original capitals.
    EXPECT_EQ(mainWindow()->photoPath(2), photos.filePath("IMG_1.JPG"));
    EXPECT_EQ(mainWindow()->lblFolder->caption(),
              QStringLiteral("SOURCE FOLDER:  \"") + QFileInfo(photos.path()).fileName() + "\"");
    EXPECT_TRUE(mainWindow()->cmdEXIF->visible());
    EXPECT_TRUE(mainWindow()->lblMetrics->visible());
    EXPECT_TRUE(mainWindow()->lblAAmetrics->visible());
    EXPECT_TRUE(mainWindow()->chkShowDate->enabled());
    EXPECT_TRUE(mainWindow()->chkShowDateTime->enabled());
    EXPECT_EQ(mainWindow()->chkSetToolTips->value(), w.chkSetToolTips->value());
    // The flag must be down again after the lists and boxes have been filled.
    EXPECT_FALSE(s.SuppressEvents);
    EXPECT_TRUE(treeChanges(before, photos.hashes()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, StartupUseLayout,
                         ::testing::Values(LayoutUse{"2", true, 6000, 4500},
                                           LayoutUse{"1", false, 4000, 3000}));

// The counterpart of the jpg case above: with bmp photos the information command is hidden, while
// the date boxes are disabled.
TEST_F(StartupUse, OtherTypesHideTheInformationCommandAndTheDateBoxes) {
    photos.makePhoto("a.bmp");
    photos.makePhoto("B.BMP");
    startIn(photos.path());
    StartupWindow& w = open();
    // The type has to be chosen before "Use Folder", since the files listed at that moment become
    // the photo list.
    w.optFileType[1]->setValue(true);
    w.cmdUseFolder->click();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_EQ(photoList(), QStringList({"a", "B"}));
    EXPECT_FALSE(mainWindow()->cmdEXIF->visible());
    EXPECT_FALSE(mainWindow()->chkShowDate->enabled());
    EXPECT_FALSE(mainWindow()->chkShowDateTime->enabled());
}

// An empty folder is accepted and opens the main window, unlike a folder that is missing or cannot
// be read.
TEST_F(StartupUse, AFolderWithoutPhotosOpensAnEmptyList) {
    startIn(photos.path());
    StartupWindow& w = open();
    w.cmdUseFolder->click();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_EQ(mainWindow()->List1->listCount(), 0);
}

TEST_F(StartupUse, TheRootIsUsedAsItIs) {
    startIn(photos.path());
    StartupWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath("/"));
    // The root has no name of its own, so the name is empty and the parent path is the root
    // itself.
    EXPECT_EQ(context.state.SourceFolderName, QString());
    EXPECT_EQ(context.state.SourceParentPath, QStringLiteral("/"));
    w.cmdUseFolder->click();
    ASSERT_NE(mainWindow(), nullptr);
    // The root already ends with a separator; adding another would give "//".
    EXPECT_EQ(context.state.SourceFolder, QStringLiteral("/"));
    EXPECT_TRUE(context.state.SourceIsDriveRoot);
    EXPECT_EQ(mainWindow()->lblFolder->caption(),
              QStringLiteral("SOURCE FOLDER:  \"No Folder,  At Root of Drive\""));
}

TEST_F(StartupUse, AFolderThatHasGoneIsReportedAndNothingChanges) {
    const QString doomed = photos.makeFolder("doomed");
    photos.makePhoto("doomed/a.jpg");
    startIn(photos.path());
    StartupWindow& w = open();
    ASSERT_TRUE(w.Folders->setPath(doomed));
    photosChangedByTheTest();
    // The folder goes after the window has listed it, so "Use Folder" meets a list that no longer
    // matches the disk.
    ASSERT_TRUE(QDir(doomed).removeRecursively());
    messages.expectOk();
    w.cmdUseFolder->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.boxes()[0].text.contains(doomed));
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_FALSE(context.state.FolderUsed);
    // The start-up window stays loaded after the refusal, so that another folder can be chosen.
    EXPECT_TRUE(w.isLoaded());
}

// The real disk, but a folder that lists more photos than a photo list can hold.
class CrowdedFileSystem : public RealFileSystem {
public:
    CrowdedFileSystem(QString folder, int count) : folder_(std::move(folder)), count_(count) {}
    FsResult list(const QString& folder, std::vector<DirEntry>& entries) const override {
        // The paths are compared as text, so the crowded folder must be asked for in the same
        // spelling as it was given here. Other folders come from the disk.
        if (folder != folder_)
            return RealFileSystem::list(folder, entries);
        entries.clear();
        // The names run from P0.jpg to P(count - 1).jpg. None of them is made on disk, so the
        // tests need not write thousands of files.
        for (int i = 0; i < count_; ++i)
            entries.push_back(DirEntry{QStringLiteral("P%1.jpg").arg(i), 10, false, false, false});
        return FsResult::success();
    }

private:
    QString folder_;
    int count_;
};

TEST_F(StartupUse, AFolderOfMoreThan32767PhotosIsRefusedClearly) {
    CrowdedFileSystem crowded(photos.path(), 32768);
    // The replacement must be in place before the window opens and reads the folder.
    context.services.files = &crowded;
    startIn(photos.path());
    StartupWindow& w = open();
    // The start-up list takes all 32768 names, one more than the limit. The refusal comes only
    // when the folder is used.
    EXPECT_EQ(w.Files->listCount(), 32768);
    messages.expectOk();
    w.cmdUseFolder->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.boxes()[0].text.contains("32768"))
        << messages.boxes()[0].text.toStdString();
    EXPECT_TRUE(messages.boxes()[0].text.contains("32767"));
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(w.isLoaded());
}

// The other side of the limit: 32767, the largest signed 16-bit number, must pass without a
// message.
TEST_F(StartupUse, ExactlyThe32767PhotosALListCanHoldAreAccepted) {
    CrowdedFileSystem crowded(photos.path(), 32767);
    context.services.files = &crowded;
    startIn(photos.path());
    StartupWindow& w = open();
    w.cmdUseFolder->click();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_EQ(mainWindow()->List1->listCount(), 32767);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(StartupUse, TheDefaultFolderIsWhereTheListsStart) {
    // The space, comma, accents and # check that the path is stored and read back as plain text,
    // with nothing escaped or cut.
    const QString album = photos.makeFolder("2006, Été #1");
    photos.makePhoto("2006, Été #1/x.jpg");
    doubles.settings.put("LD", "DefaultFolderValue", album);
    // Starting somewhere else shows that the stored default wins over the current folder.
    startIn(QDir::tempPath());
    StartupWindow& w = open();
    EXPECT_EQ(w.Folders->path(), album);
    EXPECT_EQ(listedFiles(), QStringList({"x.jpg"}));
    EXPECT_EQ(context.state.DefaultFolderMessage, QString());
    EXPECT_EQ(w.lblDefaultFolderMessage->caption(), QString());
}

TEST_F(StartupUse, AMissingDefaultFolderIsSaidOnTheWindow) {
    doubles.settings.put("LD", "DefaultFolderValue", "/media/no-such-card/DCIM");
    startIn(photos.path());
    StartupWindow& w = open();
    EXPECT_EQ(w.Folders->path(), photos.path());
    EXPECT_EQ(w.lblDefaultFolderMessage->caption(),
              QStringLiteral("The Folder Previously Saved as a Default Cannot Be Found"));
    // A missing default is told on the label alone; no box may interrupt the start.
    EXPECT_EQ(messages.count(), 0);

    // Saving the current folder as the default clears it.
    w.cmdSetDefault->click();
    EXPECT_EQ(stored("DefaultFolderValue"), photos.path());
    EXPECT_EQ(w.lblDefaultFolderMessage->caption(), QString());
}

TEST_F(StartupUse, ASecondVisitKeepsTheLayoutAndRefillsTheSameMainWindow) {
    photos.makePhoto("a.jpg");
    const QString second = photos.makeFolder("second");
    photos.makePhoto("second/b.jpg");
    photos.makePhoto("second/c.jpg");
    startIn(photos.path());
    StartupWindow& w = open();
    w.cmdUseFolder->click();
    forms.settle();
    // Kept to show later that the second visit fills this same window again and does not create
    // another.
    MainWindow* first = mainWindow();
    ASSERT_NE(first, nullptr);

    ModalScript modal(forms);
    // showModal() returns only when the window closes, so the steps of the visit are queued first
    // and run while it is open. The click on "Use Folder" is what closes it.
    modal.then(StartupWindow::FormName, [&](ui::Form&) {
        EXPECT_EQ(w.Folders->path(), photos.path());
        EXPECT_FALSE(w.optOriginal->enabled());
        EXPECT_FALSE(w.optRevised->enabled());
        EXPECT_FALSE(w.chkAutoFit->enabled());
        w.imgThumbNail->DblClick(); // does nothing on a later visit
        ASSERT_TRUE(w.Folders->setPath(second));
        w.cmdUseFolder->click();
    });
    w.showModal();
    // Without this count, a script that never ran would pass unnoticed, along with the checks
    // inside it.
    EXPECT_EQ(modal.opened(), 1);
    EXPECT_EQ(mainWindow(), first);
    // The new photos replace the old ones: "a" from the first visit must be gone.
    EXPECT_EQ(photoList(), QStringList({"b", "c"}));
    EXPECT_TRUE(allTicked());
    EXPECT_EQ(context.state.SourceFolder, Paths::withTrailingSeparator(second));
    EXPECT_EQ(context.state.SourceDirListPath, second);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(messages.count(), 0);

    // The program's listing, which the window filled, stays in use after it has closed.
    photosChangedByTheTest();
    photos.makePhoto("second/d.jpg");
    EXPECT_EQ(context.listing.folderPath(), second);
    // The new file counts only after a refresh: b, c and d make three.
    context.listing.refresh();
    EXPECT_EQ(context.listing.count(), 3);
}

TEST_F(StartupUse, AFolderThatCannotBeReadIsSaidAndListsNothing) {
    photos.makePhoto("a.jpg");
    const QString locked = photos.makeFolder("locked");
    photos.makePhoto("locked/b.jpg");
    // Tests run as root, where permissions stop no read: the file-system double refuses.
    doubles.files.failPath(FsOp::List, locked, FsError::ReadOnly, "Permission denied");
    startIn(photos.path());
    StartupWindow& w = open();
    messages.expectOk(QStringLiteral("The folder \"%1\" cannot be read (Permission denied). No "
                                     "pictures are listed.")
                          .arg(locked));
    // Setting the path still succeeds for an unreadable folder; the failure shows as the message
    // and the empty list.
    ASSERT_TRUE(w.Folders->setPath(locked));
    EXPECT_TRUE(listedFiles().isEmpty());
    messages.expectOk();
    w.cmdUseFolder->click();
    EXPECT_EQ(mainWindow(), nullptr);
    // Going back to a readable folder must fill the list again, so the failure leaves nothing
    // behind.
    ASSERT_TRUE(w.Folders->setPath(photos.path()));
    EXPECT_EQ(listedFiles(), QStringList({"a.jpg"}));
}

TEST_F(StartupUse, ExitOnALaterVisitSavesFromTheMainWindowsBoxes) {
    photos.makePhoto("a.jpg");
    startIn(photos.path());
    StartupWindow& w = open();
    w.cmdUseFolder->click();
    forms.settle();
    ASSERT_NE(mainWindow(), nullptr);
    mainWindow()->chkExpressPrint->setValue(1);
    mainWindow()->txtCommon->setText(QStringLiteral("Prefix"));
    // One value is made to fail, to show that the other options are still saved and the program
    // still ends.
    doubles.settings.failName("CommonTextValue");
    messages.expectOk("Lumo Dexel Error:  LD012:  Error Saving Common Text Information - Please "
                      "Notify Support Staff Through Email or Phone");
    ModalScript modal(forms);
    modal.then(StartupWindow::FormName, [&](ui::Form&) { w.cmdExit->click(); });
    w.showModal();
    EXPECT_EQ(ends, 1);
    // The box ticked on the main window is the first of the fifteen digits, so the values come
    // from there. With nothing ticked all fifteen are 0.
    EXPECT_EQ(stored("OptionsValue"), QStringLiteral("100000000000000"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(StartupUse, ASourceFolderThatHasGoneIsSaidOnTheNextVisit) {
    const QString first = photos.makeFolder("first");
    photos.makePhoto("first/a.jpg");
    photos.makePhoto("b.jpg");
    startIn(first);
    StartupWindow& w = open();
    w.cmdUseFolder->click();
    forms.settle();
    ASSERT_NE(mainWindow(), nullptr);
    // The current folder is moved to one that exists, which gives the window something to fall
    // back on when the first is gone.
    startIn(photos.path());
    photosChangedByTheTest();
    ASSERT_TRUE(QDir(first).removeRecursively());

    messages.expectOk(QStringLiteral("The folder \"%1\" cannot be found or read. The folder list "
                                     "shows \"%2\" instead.")
                          .arg(first, photos.path()));
    ModalScript modal(forms);
    modal.then(StartupWindow::FormName, [&](ui::Form&) {
        EXPECT_EQ(w.Folders->path(), photos.path());
        EXPECT_EQ(listedFiles(), QStringList({"b.jpg"}));
        // The folder shown instead must be fully usable, not just displayed: its photo b replaces
        // the list from the lost folder.
        w.cmdUseFolder->click();
    });
    w.showModal();
    EXPECT_EQ(photoList(), QStringList({"b"}));
}

TEST_F(StartupUse, ExitSavesAndEndsTheProgram) {
    startIn(photos.path());
    StartupWindow& w = open();
    w.cmdExit->click();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stored("OptionsValue"), QStringLiteral("000000000000000"));
    // The layout is written on exit even though the test chose none.
    EXPECT_EQ(registryValue("MainProcessChoice"), QStringLiteral("2"));
    EXPECT_FALSE(w.isVisible());
}

} // namespace
} // namespace ld::test
