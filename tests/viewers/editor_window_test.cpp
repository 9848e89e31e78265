// The photo editor opened through "Manipulate": what it shows, which commands it offers after
// each step, the selections, zoom by clicks, the brightness preview, the colour formats, Undo,
// a photo that cannot be read, the notice, the tips, the screen fit, and the way it closes.

#include "editor_fixture.h"

#include "common/ScreenFit.h"
#include "platform/image/ImageOps.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

namespace ld::test {
namespace {

using editor::Command;

class EditorWindowTest : public EditorFixture {
protected:
    // Enabled commands in bar order as a text of "1" and "0".
    static std::string offered(const EditorWindow& e) {
        std::string out;
        for (const ui::CommandButton* b : e.commandButtons)
            out += b->enabled() ? '1' : '0';
        return out;
    }
    static bool onlyCommandBar(const EditorWindow& e) {
        return e.picCommandBar->visible() && !e.fraColor->visible() && !e.fraBright->visible() &&
               !e.fraSaveAs->visible();
    }
};

TEST_F(EditorWindowTest, OpensOnTheCurrentPhotoWithItsCommandsAndTips) {
    openOnPhotos();
    context.state.ToolTipsOn = true;
    edit([&](EditorWindow& e) {
        EXPECT_EQ(e.caption(), "Photo Manipulation for: a");
        EXPECT_EQ(e.lblSize->caption(), " 400 x 300 Pixels");
        EXPECT_EQ(picture(e).size(), QSize(400, 300));
        EXPECT_EQ(offered(e), "101011111110011");
        EXPECT_TRUE(onlyCommandBar(e));
        EXPECT_EQ(e.cboConvert->text(), "Select new color format...");
        EXPECT_EQ(e.cboConvert->listCount(), 7);
        EXPECT_EQ(e.sliderBright->value(), 50);
        EXPECT_EQ(e.sliderContrast->value(), 50);
        EXPECT_EQ(e.txtNewName->toolTipText(), "  Enter the Name Photo will be Saved As  ");
        EXPECT_EQ(context.state.NoticeScreen, 4);
        EXPECT_TRUE(e.imageBox->AutoZoom());
        EXPECT_NEAR(e.HeightPerWidth, 0.75, 1e-12);
        // The picture area takes the picture's shape, centred 400 twips below the middle.
        EXPECT_NEAR(e.imageBox->width() / e.imageBox->height(), 4.0 / 3.0, 1e-9);
        EXPECT_NEAR(e.imageBox->left() + e.imageBox->width() / 2, e.scaleWidth() / 2, 1e-6);
    });
    // Nothing changed: the main window only refreshed.
    EXPECT_FALSE(context.state.PhotoListChanged);
    EXPECT_FALSE(window->ReturningFromChild);
}

// Flips and the quarter turn enable Save without the "altered" question; closing then asks
// only whether to save.
TEST_F(EditorWindowTest, FlipAloneSavesWithoutTheAlteredQuestion) {
    openOnPhotos();
    const QImage original = ImageCodecs::read(src("a.jpg"))->image;
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::FlipH)]->click();
        EXPECT_EQ(offered(e), "111111111110011");
        EXPECT_FALSE(e.Altered);
        e.cmdSave->click();
        EXPECT_EQ(offered(e), "101011111110011");
        expectChanges({"changed src/a.jpg"});
        const QImage saved = ImageCodecs::read(src("a.jpg"))->image;
        // Mirrored: the left edge of the file is the old right edge (within JPEG's loss).
        const QRgb was = original.pixel(399, 150);
        const QRgb now = saved.pixel(0, 150);
        EXPECT_NEAR(qRed(now), qRed(was), 24);
        EXPECT_NEAR(qGreen(now), qGreen(was), 24);

        e.commandButtons[size_t(Command::Rotate)]->click();
        EXPECT_EQ(picture(e).size(), QSize(300, 400));
        messages.answerNo(EditorWindow::SaveQuestion);
        e.cmdReturn->click();
        EXPECT_FALSE(e.isLoaded());
    });
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.boxes()[0].title, EditorWindow::SaveQuestionTitle);
    EXPECT_TRUE(messages.boxes()[0].defaultYes);
    expectChanges({});
}

// A colour change sets Altered: Save asks first (default No), and No writes nothing.
TEST_F(EditorWindowTest, AlteredChangesAskBeforeTheyAreSaved) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Color)]->click();
        EXPECT_TRUE(e.fraColor->visible());
        EXPECT_FALSE(e.picCommandBar->visible());
        e.cboConvert->setListIndex(2); // "256 Grayscale", as a choice in the list
        EXPECT_TRUE(onlyCommandBar(e));
        EXPECT_TRUE(e.Altered);
        EXPECT_EQ(offered(e), "111111111110011");
        const QRgb p = picture(e).pixel(100, 100);
        EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));

        messages.answerNo(EditorWindow::AlteredQuestion);
        e.cmdSave->click();
        expectChanges({});
        EXPECT_TRUE(e.cmdSave->enabled());
        messages.answerYes(EditorWindow::AlteredQuestion);
        e.cmdSave->click();
        expectChanges({"changed src/a.jpg"});
        EXPECT_FALSE(e.Altered);
        EXPECT_FALSE(e.cmdSave->enabled());
    });
    EXPECT_FALSE(messages.boxes()[0].defaultYes);
}

// A text that names no format changes nothing but counts as a change.
TEST_F(EditorWindowTest, AComboTextThatMatchesNothingLeavesThePicture) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        const QImage before = picture(e);
        e.commandButtons[size_t(Command::Color)]->click();
        e.cboConvert->setText("Sepia");
        e.cboConvert_Click();
        EXPECT_EQ(picture(e), before);
        EXPECT_TRUE(e.Altered);
        EXPECT_TRUE(e.cmdSave->enabled());
        EXPECT_TRUE(onlyCommandBar(e));
    });
}

TEST_F(EditorWindowTest, RectAndEllipseToggleTheSelection) {
    openOnPhotos();
    using Shape = ImagePicture::Shape;
    struct Case {
        std::vector<Command> presses;
        bool crop, redEye;
        Shape shape;
    };
    // Starting a selection offers neither Crop nor RedEye: they wait for a dragged one.
    const Case cases[] = {
        {{Command::Rect}, false, false, Shape::Rectangle},
        {{Command::Ellipse}, false, false, Shape::Ellipse},
        {{Command::Rect, Command::Rect}, false, false, Shape::None},
        {{Command::Ellipse, Command::Ellipse}, false, false, Shape::None},
        {{Command::Rect, Command::Ellipse}, false, false, Shape::None},
        {{Command::Ellipse, Command::Rect}, false, false, Shape::None},
        // Nearly every command ends the selection first.
        {{Command::Ellipse, Command::FlipV}, false, false, Shape::None},
    };
    edit([&](EditorWindow& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.presses.size() * 100 + int(c.presses.front()));
            for (Command command : c.presses)
                e.commandButtons[size_t(command)]->click();
            EXPECT_EQ(e.cmdCrop->enabled(), c.crop);
            EXPECT_EQ(e.cmdRedEye->enabled(), c.redEye);
            EXPECT_EQ(e.imageBox->selectionShape(), c.shape);
            EXPECT_TRUE(e.cmdRect->enabled());
            EXPECT_TRUE(e.cmdEllipse->enabled());
            e.CancelSelection();
        }
        // The ellipse shows the window's colour around what it leaves.
        EXPECT_EQ(e.imageBox->BGColor(), e.backColor());
    });
}

TEST_F(EditorWindowTest, CropAndRedEyeWorkOnADraggedSelectionOnly) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        const QSize area = e.imageBox->widget()->size();
        ASSERT_GT(area.width(), 100);
        const double scale = std::min({1.0, area.width() / 400.0, area.height() / 300.0});

        e.cmdRect->click();
        drag(e, QPoint(int(100 * scale), int(50 * scale)),
             QPoint(int(300 * scale), int(250 * scale)));
        EXPECT_NEAR(e.imageBox->selection().width(), 200, 2);
        EXPECT_EQ(offered(e), "101011111110111");
        e.cmdCrop->click();
        EXPECT_NEAR(picture(e).width(), 200, 2);
        EXPECT_NEAR(picture(e).height(), 200, 2);
        EXPECT_TRUE(e.Altered);
        EXPECT_EQ(offered(e), "111111111110011");

        e.cmdEllipse->click();
        drag(e, QPoint(10, 10), QPoint(60, 40));
        EXPECT_TRUE(e.cmdRedEye->enabled());
        e.cmdRedEye->click();
        EXPECT_TRUE(e.imageBox->UseSelection());
        EXPECT_FALSE(e.SelectionActive());
        EXPECT_FALSE(e.cmdRedEye->enabled());
    });
    expectChanges({});
}

// A photo larger than the picture area is shown at a scale that is not whole, where a click
// lands between picture pixels. A click is no selection, a click after a drag drops it, and a
// drag shorter than a few pixels each way selects nothing: Crop and RedEye are not offered
// and change nothing, so Save has nothing cut to write.
TEST_F(EditorWindowTest, AClickIsNoSelectionAtAReducedScale) {
    makePhotos({"big.jpg"}, 1600, 1200);
    open(Newer, {"big.jpg"});
    const int least = ImagePicture::kMinSelection;
    edit([&](EditorWindow& e) {
        const double percent = e.imageBox->Zoom();
        ASSERT_LT(percent, 100.0);
        ASSERT_GT(std::abs(percent - std::round(percent)), 1e-6) << percent;
        struct Case {
            Command shape, action;
        };
        for (const Case& c :
             {Case{Command::Rect, Command::Crop}, Case{Command::Ellipse, Command::RedEye},
              Case{Command::Ellipse, Command::Crop}}) {
            SCOPED_TRACE(int(c.action) * 100 + int(c.shape));
            e.commandButtons[size_t(c.shape)]->click();
            ASSERT_TRUE(e.SelectionActive());
            for (const QPoint at : {QPoint(37, 41), QPoint(100, 77), QPoint(101, 3)}) {
                click(e, at);
                EXPECT_FALSE(e.imageBox->hasSelection());
                EXPECT_TRUE(e.imageBox->selection().isEmpty());
                EXPECT_FALSE(e.cmdCrop->enabled());
                EXPECT_FALSE(e.cmdRedEye->enabled());
            }
            // A jitter of the pointer is a click too.
            drag(e, QPoint(50, 50), QPoint(50 + least - 1, 50 + least + 5));
            EXPECT_FALSE(e.cmdCrop->enabled());

            // A drag selects; a click after it drops the selection and selects nothing.
            drag(e, QPoint(20, 20), QPoint(120, 90));
            EXPECT_TRUE(e.imageBox->hasSelection());
            EXPECT_TRUE(e.cmdCrop->enabled());
            EXPECT_EQ(e.cmdRedEye->enabled(), c.shape == Command::Ellipse);
            click(e, QPoint(60, 60));
            EXPECT_TRUE(e.imageBox->selection().isEmpty());
            EXPECT_FALSE(e.cmdCrop->enabled());
            EXPECT_FALSE(e.cmdRedEye->enabled());

            e.commandButtons[size_t(c.action)]->click();
            EXPECT_EQ(picture(e).size(), QSize(1600, 1200));
            EXPECT_FALSE(e.unsaved());
            EXPECT_FALSE(e.Altered);
            e.CancelSelection();
        }

        // A real drag cuts to what it covered, and Save writes that.
        e.cmdRect->click();
        drag(e, QPoint(20, 20), QPoint(120, 90));
        const QRect selected = e.imageBox->selection();
        EXPECT_NEAR(selected.width(), 100 * 100.0 / percent, 2);
        e.cmdCrop->click();
        EXPECT_EQ(picture(e).size(), selected.size());
        messages.answerYes(EditorWindow::AlteredQuestion);
        e.cmdSave->click();
    });
    expectChanges({"changed src/big.jpg"});
    EXPECT_GE(ImageCodecs::readSize(src("big.jpg")).width(), 100);
}

// The smallest selection the mouse can make, and so the smallest crop, is a few pixels each
// way: at 100 % a drag of kMinSelection pixels each way selects, one pixel less does not.
TEST_F(EditorWindowTest, TheSmallestSelectionIsAFewPixelsEachWay) {
    makePhotos({"small.jpg"}, 120, 90);
    open(Newer, {"small.jpg"});
    const int least = ImagePicture::kMinSelection;
    edit([&](EditorWindow& e) {
        ASSERT_DOUBLE_EQ(e.imageBox->Zoom(), 100.0);
        e.cmdRect->click();
        drag(e, QPoint(10, 10), QPoint(10 + least - 1, 10 + least));
        EXPECT_FALSE(e.cmdCrop->enabled());
        drag(e, QPoint(10, 10), QPoint(10 + least, 10 + least));
        ASSERT_TRUE(e.cmdCrop->enabled());
        e.cmdCrop->click();
        EXPECT_EQ(picture(e).size(), QSize(least, least));
    });
}

TEST_F(EditorWindowTest, ZoomByClicksOnThePicture) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        const double fit = e.ZoomPercent;
        EXPECT_NEAR(fit, e.imageBox->Zoom(), 1e-9);
        e.cmdZoom->click();
        EXPECT_TRUE(e.ZoomMode);
        EXPECT_EQ(e.cmdZoom->caption(), "Normal");
        EXPECT_EQ(e.mousePointer(), ui::Pointer::Hand);

        click(e, QPoint(40, 30));
        EXPECT_FALSE(e.imageBox->AutoZoom());
        EXPECT_DOUBLE_EQ(e.imageBox->Zoom(), fit + 20);
        click(e, QPoint(40, 30), Qt::RightButton);
        click(e, QPoint(40, 30), Qt::RightButton);
        EXPECT_DOUBLE_EQ(e.ZoomPercent, std::max(fit - 20, 20.0));
        click(e, QPoint(40, 30), Qt::MiddleButton);
        EXPECT_DOUBLE_EQ(e.ZoomPercent, std::max(fit - 20, 20.0));
        click(e, QPoint(40, 30), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(e.ZoomPercent, std::max(fit - 20, 20.0) + 20);

        // Shift alone ends zoom mode; the picture is shown whole again.
        click(e, QPoint(40, 30), Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_FALSE(e.ZoomMode);
        EXPECT_TRUE(e.imageBox->AutoZoom());
        EXPECT_EQ(e.cmdZoom->caption(), "Zoom");
        EXPECT_EQ(e.mousePointer(), ui::Pointer::Default);
        click(e, QPoint(40, 30));
        EXPECT_TRUE(e.imageBox->AutoZoom());

        // Rect ends zoom mode but leaves "Normal": the next press takes that caption's way.
        e.cmdZoom->click();
        e.cmdRect->click();
        EXPECT_FALSE(e.ZoomMode);
        EXPECT_EQ(e.cmdZoom->caption(), "Normal");
        e.cmdZoom->click();
        EXPECT_FALSE(e.ZoomMode);
        EXPECT_EQ(e.cmdZoom->caption(), "Zoom");
        EXPECT_FALSE(e.SelectionActive());
    });
}

// Previews are drawn from the picture as shown and never touch it; OK applies the sliders to
// the whole picture once.
TEST_F(EditorWindowTest, BrightnessPreviewsLeaveThePictureUntilOk) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        const QImage start = picture(e);
        e.commandButtons[size_t(Command::Bright)]->click();
        EXPECT_TRUE(e.fraBright->visible());
        e.sliderBright->setValue(80);
        e.sliderBright->Click();
        EXPECT_TRUE(e.imageBox->previewShown());
        EXPECT_EQ(picture(e), start);
        e.cmdIgnore->click();
        EXPECT_FALSE(e.imageBox->previewShown());
        EXPECT_EQ(picture(e), start);
        EXPECT_FALSE(e.unsaved());
        EXPECT_TRUE(onlyCommandBar(e));

        // OK without touching the sliders applies their positions as they stand (80, 50).
        e.commandButtons[size_t(Command::Bright)]->click();
        EXPECT_EQ(e.sliderBright->value(), 80);
        e.cmdOK->click();
        EXPECT_EQ(picture(e), ImageOps::contrast(ImageOps::brightness(start, 80), 50));
        EXPECT_TRUE(e.Altered);
        EXPECT_TRUE(e.unsaved());

        // Undo reads the photo again and puts the sliders back.
        e.cmdUndo->click();
        EXPECT_EQ(picture(e), start);
        EXPECT_EQ(e.sliderBright->value(), 50);
        EXPECT_FALSE(e.Altered);
        EXPECT_EQ(offered(e), "101011111110011");

        // At 50 and 50, OK changes no pixel and is no edit: nothing to save.
        e.commandButtons[size_t(Command::Bright)]->click();
        e.cmdOK->click();
        EXPECT_EQ(picture(e), start);
        EXPECT_FALSE(e.Altered);
        EXPECT_FALSE(e.cmdSave->enabled());
    });
    expectChanges({});
}

// OK with both sliders at their start (untouched, or moved and brought back after a preview)
// is no edit: the bar closes as with Ignore, the picture is the one shown before, nothing is
// left to save and the window closes without a question. After an edit, it leaves that edit
// to save as it was.
TEST_F(EditorWindowTest, BrightOkWithoutAChangeLeavesNothingToSave) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        const QImage start = picture(e);
        e.commandButtons[size_t(Command::Bright)]->click();
        e.cmdOK->click();
        EXPECT_TRUE(onlyCommandBar(e));
        e.commandButtons[size_t(Command::Bright)]->click();
        e.sliderContrast->setValue(70);
        e.sliderContrast->Click();
        e.sliderContrast->setValue(50);
        e.sliderContrast->Click();
        e.cmdOK->click();
        EXPECT_FALSE(e.imageBox->previewShown());
        EXPECT_EQ(picture(e), start);
        EXPECT_FALSE(e.Altered);
        EXPECT_EQ(offered(e), "101011111110011");

        e.commandButtons[size_t(Command::Rotate)]->click();
        e.commandButtons[size_t(Command::Bright)]->click();
        e.cmdOK->click();
        EXPECT_FALSE(e.Altered) << "a turn alone asks no second question";
        EXPECT_TRUE(e.cmdSave->enabled());
        e.cmdUndo->click();
        e.cmdReturn->click();
        EXPECT_FALSE(e.isLoaded());
    });
    expectChanges({});
    EXPECT_EQ(messages.count(), 0);
}

// Undo reads the photo again. When another program removed it, or put what is no photo in its
// place, Undo says so in plain words; the picture on show stays, still to be saved.
TEST_F(EditorWindowTest, UndoSaysWhenThePhotoCannotBeReadAgain) {
    openOnPhotos();
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "removed" : "no longer a photo");
        const QString photo = context.state.CurrentPhotoPath;
        const QString name = QFileInfo(photo).fileName();
        edit([&](EditorWindow& e) {
            e.commandButtons[size_t(Command::Rotate)]->click();
            const QImage turned = picture(e);
            if (gone)
                ASSERT_TRUE(QFile::remove(photo));
            else
                folder.writeFile("src/" + name, "a text file now");
            before = folder.hashes();
            messages.expectOk(EditorWindow::undoFailedMessage(photo, gone));
            e.cmdUndo->click();
            EXPECT_EQ(picture(e), turned);
            EXPECT_TRUE(e.cmdSave->enabled());
            EXPECT_EQ(messages.pending(), 0);
            // The main window, back, finds the photo gone or unreadable, in its own words.
            messages.expectOk();
        });
        expectChanges({});
        messages.clear();
        folder.makePhoto("src/" + name, 400, 300, 1);
        before = folder.hashes();
    }
}

// A return to the window (from a notice, a message or the print dialog) does not read the
// photo again over the edits.
TEST_F(EditorWindowTest, TheActivationReadsThePhotoOncePerOpening) {
    openOnPhotos();
    edit([&](EditorWindow& e) {
        e.commandButtons[size_t(Command::Rotate)]->click();
        e.Form_Activate();
        EXPECT_EQ(picture(e).size(), QSize(300, 400));
        EXPECT_TRUE(e.unsaved());
    });
}

// Save, Save As, Print and every picture command stay off; Return closes without a question.
TEST_F(EditorWindowTest, APhotoThatCannotBeReadCannotBeWrittenOver) {
    folder.writeFile("src/a.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture", 20));
    open(Newer, {"a.jpg"});
    messages.expectOk(EditorWindow::InvalidPicture);
    edit([&](EditorWindow& e) {
        EXPECT_TRUE(e.PictureLoadFailed);
        EXPECT_EQ(offered(e), "100000000000000");
        EXPECT_TRUE(e.lblSize->caption().isEmpty());
        e.cmdReturn->click();
        EXPECT_FALSE(e.isLoaded());
    });
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(EditorWindowTest, EscAndTheCloseBoxTakeReturnsWay) {
    openOnPhotos();
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        messages.answerNo(EditorWindow::SaveQuestion);
        edit([&](EditorWindow& e) {
            e.cmdRect->click();
            e.commandButtons[size_t(Command::FlipV)]->click();
            if (closeBox) {
                e.widget()->close();
            } else {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(e.cmdSaveAs->widget(), &esc);
            }
            EXPECT_FALSE(e.isLoaded());
        });
    }
    EXPECT_EQ(messages.count(), 2);
    expectChanges({});
}

TEST_F(EditorWindowTest, TheNoticeOfTheEditorShowsOncePerRun) {
    openOnPhotos();
    context.state.NoticeDoNotShow[4] = 0;
    {
        ModalScript modal(forms);
        modal.then("frmNewFeatureNotice",
                   [](ui::Form& f) { f.ctl<ui::CommandButton>("cmdContinue")->click(); });
        modal.then(EditorWindow::FormName, [](ui::Form& f) { f.unload(); });
        window->cmdManipulatePhoto->click();
        forms.settle();
        EXPECT_EQ(modal.pending(), 0);
    }
    EXPECT_TRUE(context.state.NoticeShown[4]);
    edit([](EditorWindow&) {}); // no notice the second time
}

TEST_F(EditorWindowTest, TheScreenFitGrowsTheWindowAndItsControls) {
    screen.setOverride(1024, 768);
    openOnPhotos();
    context.state.ScreenFactor = 1.28;
    edit([&](EditorWindow& e) {
        EXPECT_NEAR(e.scaleWidth(), 11745 * 1.28, 30);
        EXPECT_NEAR(e.cmdSave->left(), 826 * 1.28, 1e-6);
        EXPECT_NEAR(e.cmdSave->width(), 735 * 1.28, 1e-6);
        EXPECT_NEAR(e.lblSize->top(), 7680 * 1.28, 1e-6);
        EXPECT_DOUBLE_EQ(e.lblNewName->fontSize(), scaledFontSize(8.25, 1.28));
        // Centred, 250 twips above the middle of the screen.
        EXPECT_NEAR(e.left(), (screen.widthTwips() - e.width()) / 2, 1);
        EXPECT_NEAR(e.top(), (screen.heightTwips() - e.height()) / 2 - 250, 1);
    });
}

} // namespace
} // namespace ld::test
