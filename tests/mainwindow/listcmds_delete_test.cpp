// "Delete Photo": asks about the photo shown, deletes exactly that file on Yes, takes it off
// the photo list and the source-folder listing and shows the next photo; a failed delete says
// why and changes nothing.

#include "listcmds_fixture.h"

#include "tests/support/FileModes.h"
#include "tests/support/FaultyFileSystem.h"

#include <QFile>
#include <optional>

namespace ld::test {
namespace {

const QString Unable = QStringLiteral("Unable to DELETE Picture Per Your Request. Picture May Be "
                                      "Protected by System (READ ONLY File Perhaps).");

QString question(const QString& path) {
    return QStringLiteral("Are you sure you want to PERMANENTLY DELETE PICTURE  \"") + path +
           QStringLiteral("\" ????? ");
}

class DeletePhoto : public ListCommandsFixture, public ::testing::WithParamInterface<QString> {};

TEST_P(DeletePhoto, AnsweredNoChangesNothing) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(GetParam());
    ASSERT_EQ(context.state.CurrentPhotoName, "a");
    snapshot();

    messages.answerNo(question(src("a.jpg")));
    w.cmdDelete_Click();

    ASSERT_EQ(messages.count(), 1);
    EXPECT_FALSE(messages.boxes()[0].defaultYes);
    EXPECT_EQ(messages.boxes()[0].title, "");
    EXPECT_EQ(changes(), QStringList());
    EXPECT_EQ(listed(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(listingNames(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(context.state.CurrentPhotoName, "a");
    EXPECT_EQ(w.mousePointer(), context.state.SavedMousePointer);
}

TEST_P(DeletePhoto, AnsweredYesDeletesThatFileOnlyAndShowsTheNext) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    MainWindow& w = open(GetParam());
    SharedState& s = context.state;
    snapshot();
    doubles.files.clearCalls();

    messages.answerYes(question(src("a.jpg")));
    w.cmdDelete_Click();

    EXPECT_EQ(changes(), QStringList({"removed src/a.jpg"}));
    EXPECT_EQ(listed(), QStringList({"b.jpg", "c.jpg"}));
    EXPECT_EQ(listingNames(), QStringList({"b.jpg", "c.jpg"}));
    // The listing follows without reading the folder again.
    EXPECT_EQ(doubles.files.count(FsOp::List), 0);
    EXPECT_EQ(doubles.files.count(FsOp::RemoveFile), 1);
    EXPECT_EQ(s.TargetPhotoPath, src("a.jpg"));
    EXPECT_EQ(s.WorkListIndex, 0);
    EXPECT_EQ(s.CurrentPhotoName, "b");
    EXPECT_EQ(w.txtNewName->text(), "b");
    EXPECT_TRUE(w.cmdRefreshList->enabled());
    EXPECT_EQ(w.mousePointer(), s.SavedMousePointer);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DeletePhoto, ::testing::Values(Newer, Older));

using DeletePhotoShown = ListCommandsFixture;

// Whatever the new-name box holds (another photo's name, the proposal with its trailing blank
// in append mode), the question and the delete are about the photo shown, by its real name.
TEST_F(DeletePhotoShown, TheTypedNameNeverChoosesTheFile) {
    makePhotos({"IMG_1.JPG", "IMG_2.JPG", "IMG_3.JPG"});
    MainWindow& w = open(Newer);
    SharedState& s = context.state;
    w.chkSpace->setValue(1);
    w.chkAppendToExisting->setValue(1);
    ASSERT_EQ(w.txtNewName->text(), "IMG_1 ");
    snapshot();

    messages.answerYes(question(src("IMG_1.JPG")));
    w.cmdDelete_Click();
    EXPECT_EQ(changes(), QStringList({"removed src/IMG_1.JPG"}));
    ASSERT_EQ(s.CurrentPhotoName, "IMG_2");

    snapshot();
    w.txtNewName->setText("IMG_3");
    messages.answerYes(question(src("IMG_2.JPG")));
    w.cmdDelete_Click();
    EXPECT_EQ(changes(), QStringList({"removed src/IMG_2.JPG"}));
    EXPECT_EQ(listed(), QStringList({"IMG_3.JPG"}));
}

TEST_F(DeletePhotoShown, AnEmptyNameBoxAsksNothingAndDeletesNothing) {
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Older);
    snapshot();
    w.txtNewName->setText(QString());
    w.cmdDelete_Click();

    // After "Clear List" the box is empty too.
    w.cmdClear_Click();
    w.cmdDelete_Click();

    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(changes(), QStringList());
    EXPECT_EQ(listed(), QStringList({"a.jpg", "b.jpg"}));
}

TEST_F(DeletePhotoShown, DeletingTheLastListedPhotoDisablesReFreshSource) {
    makePhotos({"only.jpg"});
    MainWindow& w = open(Newer);
    ASSERT_TRUE(w.cmdRefreshList->enabled());
    snapshot();

    messages.answerYes(question(src("only.jpg")));
    w.cmdDelete_Click();

    EXPECT_EQ(changes(), QStringList({"removed src/only.jpg"}));
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(listingNames(), QStringList());
    EXPECT_FALSE(w.cmdRefreshList->enabled());
    EXPECT_TRUE(w.fraNoImage->visible());
    EXPECT_FALSE(w.txtNewName->enabled());
}

struct FailedDelete {
    const char* name;
    FsError error;      // injected, or None when the file is removed behind the program's back
    const char* reason; // what the message says besides the program's own guess
    // Real permission bits for the photo or its folder (0: as made). Nobody may write them,
    // so they are kept whoever runs the program, root too (the tests run as root in CI).
    mode_t photoMode = 0;
    mode_t folderMode = 0;
};

class DeleteFails : public ListCommandsFixture,
                    public ::testing::WithParamInterface<FailedDelete> {};

// The photo stays on disk, in the list and in the listing, and the message says why.
TEST_P(DeleteFails, SaysWhyAndLeavesThePhotoListed) {
    const FailedDelete& c = GetParam();
    makePhotos({"a.jpg", "b.jpg"});
    MainWindow& w = open(Newer);
    SharedState& s = context.state;
    std::optional<ModeFor> photoMode, folderMode;
    if (c.photoMode)
        photoMode.emplace(src("a.jpg"), c.photoMode);
    else if (c.folderMode)
        folderMode.emplace(src(""), c.folderMode);
    else if (c.error == FsError::None)
        ASSERT_TRUE(QFile::remove(src("a.jpg")));
    else
        doubles.files.failPath(FsOp::RemoveFile, src("a.jpg"), c.error);
    snapshot();

    messages.answerYes(question(src("a.jpg")));
    messages.expectOk();
    w.cmdDelete_Click();

    ASSERT_EQ(messages.count(), 2);
    const QString text = messages.texts().at(1);
    EXPECT_TRUE(text.startsWith(Unable)) << text.toStdString();
    EXPECT_TRUE(text.contains("\"a.jpg\" was not deleted")) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << text.toStdString();
    EXPECT_EQ(changes(), QStringList());
    EXPECT_EQ(listed(), QStringList({"a.jpg", "b.jpg"}));
    EXPECT_EQ(listingNames(), QStringList({"a.jpg", "b.jpg"}));
    EXPECT_EQ(s.CurrentPhotoName, "a");
    EXPECT_EQ(w.List1->listIndex(), 0);
    EXPECT_EQ(w.mousePointer(), s.SavedMousePointer);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, DeleteFails,
    ::testing::Values(FailedDelete{"ReadOnly", FsError::ReadOnly, "cannot be written to"},
                      FailedDelete{"InUse", FsError::Other, "the file system refused it"},
                      FailedDelete{"Gone", FsError::None, "no longer there"},
                      FailedDelete{"Photo444", FsError::None, "cannot be written to", 0444},
                      FailedDelete{"Folder555", FsError::None, "cannot be written to", 0, 0555}),
    [](const ::testing::TestParamInfo<FailedDelete>& info) { return info.param.name; });

} // namespace
} // namespace ld::test
