// The main window's activation. After a child window that looks after its own return it only
// puts the focus back; after every other window it is the full one: album slots whose folder
// has gone are dropped, the album captions and tips renewed, the destination set, the display
// refreshed and the commands enabled. It is driven by the form manager's activation alone.

#include "display_fixture.h"

#include "platform/ui/FormManager.h"
#include "tests/support/ModalHook.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace ld::test {
namespace {

const QString Available = QStringLiteral("Destination Album Assignment Available");
const QString SameAsSource = QStringLiteral("DESTINATION ALBUM:  \"Same As Source\"");

class ActivationTest : public DisplayFixture {
protected:
    // Album slot `slot` on a new folder `name` beside the source folder.
    QString assignAlbum(int slot, const QString& name) {
        const QString path = folder.makeFolder(name) + QLatin1Char('/');
        context.state.AlbumFolders[static_cast<std::size_t>(slot)] = path;
        context.state.AlbumNames[static_cast<std::size_t>(slot)] = name;
        return path;
    }
    void removeAlbumFolder(const QString& path) {
        ASSERT_TRUE(QDir(path).removeRecursively());
        before = folder.hashes();
    }
    // A modal window opened from the main window and closed again, as the album window or the
    // numbering dialog is; the activation that follows has run when this returns.
    void openAndCloseChild(bool returningFromChild) {
        window->ReturningFromChild = returningFromChild;
        ui::Form child(forms, ui::formSpec(QStringLiteral("frmChild")));
        ModalScript modal(forms);
        modal.then(QStringLiteral("frmChild"), [](ui::Form& f) { f.unload(); });
        child.showModal();
        forms.settle();
    }
};

TEST_F(ActivationTest, FullActivationDropsAlbumsWhoseFolderHasGone) {
    makePhotos({"a.jpg", "b.jpg"});
    const QString rome = assignAlbum(0, "Rome");
    const QString gone = assignAlbum(2, "Gone");
    context.state.LastAlbumClicked = 3;
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    EXPECT_EQ(w.lblAlbumName[2]->caption(), "Gone");

    removeAlbumFolder(gone);
    s.SelectedAlbum = 2;
    w.shpBox[2]->setBorderStyle(1);
    openAndCloseChild(false);

    EXPECT_EQ(s.AlbumFolders[2], "");
    EXPECT_EQ(s.AlbumNames[2], "");
    EXPECT_EQ(w.lblAlbumName[2]->caption(), "");
    EXPECT_EQ(w.imgAlbum[2]->toolTipText(), Available);
    EXPECT_EQ(w.lblAlbumName[2]->toolTipText(), Available);
    EXPECT_EQ(s.LastAlbumClicked, 0);
    EXPECT_EQ(s.AlbumFolders[0], rome);
    EXPECT_EQ(w.lblAlbumName[0]->caption(), "Rome");
    EXPECT_EQ(w.imgAlbum[0]->toolTipText(), rome);
    EXPECT_TRUE(s.AlbumsAssigned);
    EXPECT_TRUE(w.chkSaveNames->enabled());
    EXPECT_TRUE(w.chkAlwaysSaveNames->enabled());
    for (const ui::Shape* box : w.shpBox)
        EXPECT_EQ(box->borderStyle(), 0);
    EXPECT_EQ(s.SelectedAlbum, -1);
    EXPECT_EQ(w.HighlightedAlbumSlot, -1);
    EXPECT_FALSE(w.cmdClearDestination->enabled());
    EXPECT_EQ(w.lblDestination->caption(), SameAsSource);
    EXPECT_TRUE(w.lblDestination->visible());
    EXPECT_EQ(s.CurrentPhotoName, "a");
    EXPECT_FALSE(s.LoadingMainForm);
    EXPECT_NE(w.mousePointer(), ui::Pointer::Hourglass);
}

// The return from the viewer, grid, editor, numbering dialog or folder rename: album slots,
// destination and display are left as they are; the tips are applied and the focus put back.
TEST_F(ActivationTest, ShortActivationKeepsEverything) {
    makePhotos({"a.jpg", "b.jpg"});
    const QString gone = assignAlbum(2, "Gone");
    context.state.OptSetToolTips = 1;
    MainWindow& w = open(Older, {"a.jpg", "b.jpg"});
    SharedState& s = context.state;
    ASSERT_EQ(w.cmdExit->toolTipText(), "  End Lumo Dexel Process  ");
    removeAlbumFolder(gone);
    s.SelectedAlbum = 2;
    w.lblMetrics->setCaption("as the child left it");
    s.ToolTipsOn = false;
    w.cmdSelectAll->setEnabled(false);
    w.lblSteps[1]->setVisible(true);

    openAndCloseChild(true);

    EXPECT_FALSE(w.ReturningFromChild);
    EXPECT_EQ(s.AlbumFolders[2], gone);
    EXPECT_EQ(w.lblAlbumName[2]->caption(), "Gone");
    EXPECT_EQ(s.SelectedAlbum, 2);
    EXPECT_EQ(w.lblMetrics->caption(), "as the child left it");
    EXPECT_EQ(w.cmdExit->toolTipText(), "");
    EXPECT_FALSE(w.lblSteps[1]->visible());
    EXPECT_EQ(w.txtNewName->selText(), "a");

    // The flag lasts one activation: the next return is a full one.
    openAndCloseChild(false);
    EXPECT_EQ(s.AlbumFolders[2], "");
    EXPECT_EQ(w.lblMetrics->caption(), "All  2  Pictures Have Been Selected");
}

// Switching to another program and back is no activation of the program's window.
TEST_F(ActivationTest, NotDrivenBySwitchingToAnotherProgram) {
    makePhotos({"a.jpg"});
    const QString gone = assignAlbum(1, "Gone");
    MainWindow& w = open(Newer, {"a.jpg"});
    removeAlbumFolder(gone);
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::processEvents();
    QApplication::setActiveWindow(w.widget());
    QApplication::processEvents();
    forms.settle();
    EXPECT_EQ(context.state.AlbumFolders[1], gone);
    EXPECT_EQ(w.lblAlbumName[1]->caption(), "Gone");
}

TEST_F(ActivationTest, SaveBoxesFollowTheAlbums) {
    struct Case {
        const char* what;
        bool album;
        int alwaysSaveBefore;
        int alwaysSave;
        bool alwaysEnabled;
        bool saveEnabled;
    };
    const std::vector<Case> cases = {
        {"no album", false, 0, 0, false, false},
        {"no album, always save was ticked", false, 1, 0, false, false},
        {"album", true, 0, 0, true, true},
        {"album and always save", true, 1, 1, true, false},
    };
    makePhotos({"a.jpg"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        opened = false;
        context.state.AlbumFolders = {};
        context.state.AlbumNames = {};
        if (c.album)
            assignAlbum(4, QStringLiteral("Album%1").arg(c.alwaysSaveBefore));
        MainWindow& w = open(Newer, {"a.jpg"});
        context.state.SuppressEvents = true;
        w.chkAlwaysSaveNames->setValue(c.alwaysSaveBefore);
        context.state.SuppressEvents = false;
        openAndCloseChild(false);
        EXPECT_EQ(context.state.AlbumsAssigned, c.album);
        EXPECT_EQ(w.chkAlwaysSaveNames->value(), c.alwaysSave);
        EXPECT_EQ(w.chkAlwaysSaveNames->enabled(), c.alwaysEnabled);
        EXPECT_EQ(w.chkSaveNames->enabled(), c.saveEnabled);
        if (c.alwaysSave == 1) {
            EXPECT_EQ(w.chkSaveNames->value(), 0);
        }
    }
}

TEST_F(ActivationTest, CommandsFollowThePhotoList) {
    struct Case {
        const char* what;
        QStringList photos;
        bool rootFolder;
        bool photoCommands;
        bool renameSource;
    };
    const std::vector<Case> cases = {
        {"photos", {"a.jpg", "b.jpg"}, false, true, true},
        {"empty list", {}, false, false, true},
        {"source at a root", {"a.jpg"}, true, true, false},
    };
    makePhotos({"a.jpg", "b.jpg"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        opened = false;
        context.state.SourceIsDriveRoot = c.rootFolder;
        MainWindow& w = open(Older, c.photos);
        openAndCloseChild(false);
        for (ui::Control* ctl :
             Controls{w.cmdManipulatePhoto, w.cmdEXIF, w.cmdPrint, w.cmdSlideShow, w.optViewAll,
                      w.optViewSelected, w.cmdSelectPhotos, w.cmdFilmStrip})
            EXPECT_EQ(ctl->enabled(), c.photoCommands) << ctl->name().toStdString();
        EXPECT_TRUE(w.chkAutoAssign->enabled());
        EXPECT_TRUE(w.chkThumbNailMode->enabled());
        EXPECT_EQ(w.cmdRenameFolder->enabled(), c.renameSource);
        EXPECT_FALSE(w.fraMessage->visible());
    }
}

// The first activation comes once "Use Folder" has filled the list: it shows the first
// ticked photo and ends the window's loading.
TEST_F(ActivationTest, FirstActivationShowsTheFirstTickedPhoto) {
    makePhotos({"a.jpg", "b.jpg", "c.jpg"});
    context.state.OptSetToolTips = 1;
    MainWindow& w = open(Newer, {"a.jpg", "b.jpg", "c.jpg"}, {false, true, true});
    EXPECT_FALSE(context.state.LoadingMainForm);
    EXPECT_EQ(context.state.CurrentPhotoName, "b");
    EXPECT_EQ(w.List1->listIndex(), 1);
    EXPECT_EQ(w.imgMainBox->sourcePath(), src("b.jpg"));
    EXPECT_EQ(w.cmdExit->toolTipText(), "  End Lumo Dexel Process  ");
}

// The numbering dialog looks after its own return: after it only the focus goes back.
TEST_F(ActivationTest, NumberingDialogReturnIsTheShortOne) {
    makePhotos({"a.jpg"});
    const QString gone = assignAlbum(0, "Gone");
    MainWindow& w = open(Newer, {"a.jpg"});
    removeAlbumFolder(gone);
    ModalScript modal(forms);
    modal.then(QStringLiteral("frmAutoOptions"), [](ui::Form& f) { f.unload(); });
    w.cmdAutoOptions->setEnabled(true);
    w.cmdAutoOptions_Click();
    forms.settle();
    EXPECT_FALSE(w.ReturningFromChild);
    EXPECT_EQ(context.state.AlbumFolders[0], gone);
    EXPECT_EQ(w.lblAlbumName[0]->caption(), "Gone");
}

// The newer layout returns to the album last clicked on the window, also on an empty list,
// where "Film Strip" stays usable for that album; the older layout returns to the source.
TEST_F(ActivationTest, DestinationAfterAFullActivation) {
    struct Case {
        QString layout;
        QStringList photos;
        int selected;
        bool filmStrip;
    };
    const std::vector<Case> cases = {
        {Newer, {"a.jpg"}, 1, true},
        {Newer, {}, 1, true},
        {Older, {"a.jpg"}, -1, true},
        {Older, {}, -1, false},
    };
    makePhotos({"a.jpg"});
    for (const Case& c : cases) {
        SCOPED_TRACE((c.layout + " " + QString::number(c.photos.size())).toStdString());
        window.reset();
        opened = false;
        context.state.AlbumFolders = {};
        context.state.AlbumNames = {};
        assignAlbum(1, QStringLiteral("Rome%1").arg(c.photos.size()) + c.layout);
        context.state.LastAlbumClicked = 2;
        MainWindow& w = open(c.layout, c.photos);
        openAndCloseChild(false);
        EXPECT_EQ(context.state.SelectedAlbum, c.selected);
        EXPECT_EQ(w.HighlightedAlbumSlot, c.selected);
        EXPECT_EQ(w.shpBox[1]->borderStyle(), c.selected == 1 ? 1 : 0);
        EXPECT_EQ(w.cmdClearDestination->enabled(), c.selected == 1);
        EXPECT_EQ(w.cmdFilmStrip->enabled(), c.filmStrip);
        if (c.selected < 0) {
            EXPECT_EQ(w.lblDestination->caption(), SameAsSource);
        }
    }
}

} // namespace
} // namespace ld::test
