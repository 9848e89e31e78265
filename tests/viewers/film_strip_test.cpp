// The thumbnail grid as the user meets it through the main window: rows, heights and buttons
// by photo count, paging, ticks written into the main window's list, group picking, stopping
// and resuming, clicks while a page loads, the enlarged view, the folder shown (album and its
// fall-back), refused picture types and unreadable folders, the thumbnail cache across
// openings, and what "Film Strip" and "Select Photos" do on the main window around it.

#include "film_strip_fixture.h"

#include "common/ScreenFit.h"
#include "common/ToolTipTexts.h"
#include "common/exif/PictureFitSize.h"
#include "tests/platform/image_fixtures.h"

#include <QFileInfo>
#include <atomic>
#include <utime.h>

namespace ld::test {
namespace {

using filmstrip::Rows;

// Gives these tests a suite name of their own and, as each test derives from it, access to the
// fixture's protected members.
class FilmStripTest : public FilmStripFixture {};

// Twips of the screen are whole pixels: sizes agree within one pixel.
constexpr double Pixel = 15;

// The thumbnail cache the grid reads through, with a change made to one photo on the decoding
// thread as its thumbnail is looked up: the photo goes while its page loads.
class ChangeOnLookUp : public ThumbnailCache {
public:
    // The inner cache is held by reference and must outlive this object. The path is made absolute
    // because it is compared as text with the path the grid asks for.
    ChangeOnLookUp(ThumbnailCache& inner, const QString& path,
                   std::function<void(const QString&)> change)
        : inner_(inner), path_(QFileInfo(path).absoluteFilePath()), change_(std::move(change)) {}

    QString folder() const override { return inner_.folder(); }
    bool keeps(const QString& path) const override { return inner_.keeps(path); }
    std::optional<Thumbnail> find(const Source& source, Flavor flavor) const override {
        // The exchange sets the flag and returns its old value in one step, so the change runs
        // once even if the photo is looked up again or from two threads. It runs before the inner
        // look-up, so whatever reads the file after this call meets it changed.
        if (source.path == path_ && !changed_.exchange(true))
            change_(path_);
        return inner_.find(source, flavor);
    }
    FsResult store(const Source& source, Flavor flavor, const Thumbnail& thumbnail) override {
        return inner_.store(source, flavor, thumbnail);
    }
    // Lets a test prove that the photo really was looked up and changed; without that check it
    // could pass with nothing having happened.
    bool changed() const { return changed_; }

private:
    ThumbnailCache& inner_;
    QString path_;
    std::function<void(const QString&)> change_;
    // Mutable because find() is const, atomic because the decoding thread sets it while the test's
    // own thread reads it.
    mutable std::atomic<bool> changed_ = false;
};

TEST_F(FilmStripTest, RowsHeightsAndPagingButtonsFollowThePhotoCount) {
    struct Case {
        int photos;
        bool singleLine;
        double factor;
        int shown;
    };
    const Case cases[] = {
        {6, false, 1.0, 6},   {7, false, 1.0, 7},   {13, false, 1.0, 13}, {19, false, 1.0, 19},
        {24, false, 1.0, 24}, {25, false, 1.0, 24}, {7, true, 1.0, 6},    {13, false, 1.28, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.photos << " photos, single line " << c.singleLine
                                        << ", factor " << c.factor);
        // Each case needs its own number of photos and its own screen, so the main window and the
        // photos of the case before have to go first.
        restart();
        // A fitted window needs a screen wider than 800 pixels.
        screen.setOverride(c.factor > 1.0 ? 1024 : 800, 800);
        openMain(c.photos);
        context.state.ScreenFactor = c.factor;
        context.state.SingleLineFilmStrip = c.singleLine;
        // The expected sizes come from the same function the logic tests pin to fixed numbers.
        // What is checked here is that the window applies them, multiplied by the screen factor.
        const Rows rows = filmstrip::rowsFor(c.photos, c.singleLine);
        openGrid(false, [&](FilmStrip& grid) {
            EXPECT_EQ(grid.PageSize, rows.pageSize);
            EXPECT_NEAR(grid.height(), rows.windowHeight * c.factor, Pixel);
            EXPECT_NEAR(grid.fraButtons->top(), rows.buttonsTop * c.factor, Pixel);
            EXPECT_EQ(grid.cmdNext->visible(), rows.pagingShown);
            EXPECT_EQ(grid.cmdPrevious->visible(), rows.pagingShown);
            // With 6 photos the Next button is hidden yet still enabled, so the enabled state
            // alone does not tell that another page exists.
            EXPECT_TRUE(grid.cmdNext->enabled());
            EXPECT_FALSE(grid.cmdPrevious->enabled());
            // The distance of 400 twips to the buttons is not scaled: at factor 1.28 only the
            // buttons' top is multiplied, and 400 is then taken off.
            EXPECT_NEAR(grid.cmdContinue->top(), rows.buttonsTop * c.factor - 400, Pixel);
            EXPECT_EQ(shownNames(grid),
                      names(c.shown).replaceInStrings(QStringLiteral(".jpg"), QString()));
            // Counts the photos placed, not the slots of the page: 13 photos on a page of 18 slots
            // give 13.
            EXPECT_EQ(grid.PageFilled, c.shown);
            EXPECT_FALSE(grid.cmdStopNow->visible());
            EXPECT_FALSE(grid.cmdContinue->visible());
            EXPECT_EQ(grid.caption(), context.state.SourceFolder);
            // Centred across the screen, 250 twips above the middle.
            EXPECT_NEAR(grid.left(), (screen.widthTwips() - grid.width()) / 2, Pixel);
            EXPECT_NEAR(grid.top(), (screen.heightTwips() - grid.height()) / 2 - 250, Pixel);
            // Index 7 is the second slot of the second row. At factor 1.28 its left edge is 2280 *
            // 1.28 = 2918.4 twips, checked to one twip and not to a whole pixel.
            EXPECT_NEAR(grid.imgThumbNail[7]->left(), 2280 * c.factor, 1);
        });
    }
}

// "Select Photos" has group and page buttons on both sides of a wide button frame; "Film Strip"
// leaves them out, narrows the frame and moves Return and Stop to the left within it.
TEST_F(FilmStripTest, TheTwoButtonLayoutsAndTheTips) {
    openMain(3);
    context.state.ToolTipsOn = true;
    openGrid(true, [&](FilmStrip& grid) {
        EXPECT_TRUE(grid.fraButtonLeft->visible());
        EXPECT_TRUE(grid.fraButtonRight->visible());
        EXPECT_EQ(grid.fraButtons->width(), 10800);
        EXPECT_EQ(grid.cmdExit->left(), 5000);
        EXPECT_EQ(grid.cmdStopNow->left(), 3200);
        EXPECT_EQ(grid.cmdStopNow->top(), (855 - 495) / 2);
        EXPECT_EQ(grid.cmdNext->toolTipText(),
                  QStringLiteral("  Display the Next Page of Thumbnails  "));
        EXPECT_EQ(grid.cmdClearGroup->toolTipText(),
                  QStringLiteral("  Clear Selection of Photos Within Selected Group  "));
        EXPECT_EQ(context.state.NoticeScreen, 3);
    });
    // The switch is changed between two openings, and the second opening has to come up without
    // any tip text on the button.
    context.state.ToolTipsOn = false;
    openGrid(false, [&](FilmStrip& grid) {
        EXPECT_FALSE(grid.fraButtonLeft->visible());
        EXPECT_FALSE(grid.fraButtonRight->visible());
        EXPECT_EQ(grid.fraButtons->width(), 5055);
        EXPECT_EQ(grid.fraButtons->left(), 3315);
        EXPECT_EQ(grid.cmdExit->left(), 2100);
        EXPECT_EQ(grid.cmdStopNow->left(), 300);
        EXPECT_EQ(grid.cmdNext->toolTipText(), QString());
    });
}

// The white hint over the group buttons shows both its lines whole on every screen it is
// fitted to: the first below the frame's light edge (which hid the top of its letters at the
// small font of an 800-pixel screen), the second above the buttons.
TEST_F(FilmStripTest, TheMouseHintShowsBothLinesWholeAtEveryScreenFit) {
    for (const int screenWidth : {800, 1024, 1280, 1366, 1920}) {
        SCOPED_TRACE(testing::Message() << "a screen " << screenWidth << " pixels wide");
        restart();
        screen.setOverride(screenWidth, 800);
        openMain(3);
        // The factor is worked out by the program's own fitting function, so each screen width is
        // tested with the scale and the font size that belong to it.
        const double factor = screenFitFactor(screenWidth, 800, true);
        context.state.ScreenFactor = factor;
        openGrid(true, [&](FilmStrip& grid) {
            QWidget* hint = grid.Label1->widget();
            EXPECT_EQ(hint->font().pointSizeF(), scaledFontSize(6.75, factor));
            const QFontMetrics metrics(hint->font());
            // The text is wrapped at the hint's real width under a practically unlimited height,
            // so the result is the height the text needs. More than one and less than three line
            // spacings means exactly two lines, and the last check makes sure they fit the label.
            const QRect text = metrics.boundingRect(QRect(0, 0, hint->width(), 100000),
                                                    Qt::TextWordWrap, grid.Label1->shownText());
            EXPECT_GT(text.height(), metrics.lineSpacing()) << "two lines";
            EXPECT_LT(text.height(), 3 * metrics.lineSpacing()) << "two lines";
            EXPECT_LE(text.height(), hint->height());

            // The rows the letters ink, drawn on black, in the frame's pixels.
            QImage ink(hint->size(), QImage::Format_RGB32);
            ink.fill(Qt::black);
            // DrawChildren without the window background flag leaves the hint's own background
            // out, so the black fill stays and only what the label paints turns light.
            hint->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
            int first = -1;
            int last = -1;
            for (int y = 0; y < ink.height(); ++y) {
                for (int x = 0; x < ink.width(); ++x) {
                    // A grey value above 64 counts as ink, which passes over the faintest smoothed
                    // edges. One such pixel settles the row: the first row found is kept, while
                    // the last moves down with each further inked row.
                    if (qGray(ink.pixel(x, y)) > 64) {
                        first = first < 0 ? y : first;
                        last = y;
                        break;
                    }
                }
            }
            // With nothing drawn both rows would still be -1 and the comparisons below would mean
            // nothing, so the check stops here.
            ASSERT_GE(first, 0) << "the hint is drawn";
            // The rows were found inside the hint, so its own top is added to compare them with
            // the frame's edge and with the button's top.
            EXPECT_GE(hint->y() + first, grid.fraButtonRight->edgePixels());
            EXPECT_LT(hint->y() + last, grid.cmdSelectGroup->widget()->y());
        });
    }
}

// Thirty photos make a full page of 24 and a second page of 6, so the second page starts at offset
// 24 with P25 and has 18 slots left over.
TEST_F(FilmStripTest, PagingThroughThirtyPhotos) {
    openMain(30);
    openGrid(false, [&](FilmStrip& grid) {
        grid.cmdNext->click();
        waitLoaded(grid);
        EXPECT_EQ(grid.PageOffset, 24);
        EXPECT_EQ(shownNames(grid), (QStringList{"P25", "P26", "P27", "P28", "P29", "P30"}));
        // Slot 6 held P07 on the first page; a shorter page has to clear both the picture and the
        // name left there.
        EXPECT_FALSE(grid.imgThumbNail[6]->hasPicture());
        EXPECT_EQ(grid.lblPhotoName[6]->caption(), QString());
        EXPECT_FALSE(grid.cmdNext->enabled());
        EXPECT_TRUE(grid.cmdPrevious->enabled());
        grid.cmdPrevious->click();
        waitLoaded(grid);
        EXPECT_EQ(grid.PageOffset, 0);
        EXPECT_EQ(shownNames(grid).size(), 24);
        EXPECT_TRUE(grid.cmdNext->enabled());
        EXPECT_FALSE(grid.cmdPrevious->enabled());
    });
}

TEST_F(FilmStripTest, TicksMirrorTheMainListAndEveryChangeGoesIntoItAtOnce) {
    openMain(8, {true, false, true, false, false, false, false, true});
    openGrid(true, [&](FilmStrip& grid) {
        // On the first page slot and list index are the same number, so the two can be compared
        // directly.
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(grid.lblCheck[static_cast<std::size_t>(s)]->visible(),
                      window->List1->selected(s))
                << s;
        leftClick(grid, 1);
        EXPECT_TRUE(window->List1->selected(1));
        EXPECT_TRUE(grid.lblCheck[1]->visible());
        leftClick(grid, 0);
        EXPECT_FALSE(window->List1->selected(0));
        EXPECT_FALSE(grid.lblCheck[0]->visible());
        // The flag has to be down again once the ticks are written; left up, it would outlast the
        // click.
        EXPECT_FALSE(context.state.SuppressEvents);

        // All eight photos fit on one page, so the "All" and the "Page" buttons reach the same
        // entries here. Each press starts from the opposite state, so a button that did nothing
        // would show.
        grid.cmdSelectAll->click();
        EXPECT_EQ(ticksOfMain(), std::vector<bool>(8, true));
        grid.cmdClearPage->click();
        EXPECT_EQ(ticksOfMain(), std::vector<bool>(8, false));
        for (int s = 0; s < 8; ++s)
            EXPECT_FALSE(grid.lblCheck[static_cast<std::size_t>(s)]->visible());
        grid.cmdSelectPage->click();
        EXPECT_EQ(ticksOfMain(), std::vector<bool>(8, true));
        grid.cmdClearAll->click();
        EXPECT_EQ(ticksOfMain(), std::vector<bool>(8, false));
    });
}

TEST_F(FilmStripTest, RightClicksPickAGroupAcrossPagesAndALeftClickDropsIt) {
    openMain(30, std::vector<bool>(30, false));
    openGrid(true, [&](FilmStrip& grid) {
        // Entries 10, 15 and 5: 10..15, then 5..15.
        rightClick(grid, 9);
        // The first right click only sets the start point: the grid asks for the end, greys the
        // name of that photo and keeps the group buttons off, since there is no range to apply
        // yet.
        EXPECT_TRUE(grid.lblSelectEndMessage->visible());
        EXPECT_FALSE(grid.lblPhotoName[9]->enabled());
        EXPECT_FALSE(grid.cmdSelectGroup->enabled());
        rightClick(grid, 14);
        EXPECT_FALSE(grid.lblSelectEndMessage->visible());
        EXPECT_TRUE(grid.cmdSelectGroup->enabled());
        rightClick(grid, 4);
        // A greyed name marks a member of the group. Entries 5..15 are slots 4..14, so only slots
        // below 4 and above 14 keep an enabled name.
        for (int s = 0; s < 24; ++s)
            EXPECT_EQ(grid.lblPhotoName[static_cast<std::size_t>(s)]->enabled(), s < 4 || s > 14)
                << s;
        EXPECT_EQ(ticksOfMain(), std::vector<bool>(30, false)) << "picking ticks nothing";
        grid.cmdSelectGroup->click();
        std::vector<bool> expected(30, false);
        for (int i = 4; i <= 14; ++i)
            expected[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(ticksOfMain(), expected);
        // Applying the group also drops it, so the next right click sets a new start point.
        EXPECT_FALSE(grid.cmdSelectGroup->enabled());
        EXPECT_TRUE(grid.lblCheck[10]->visible());

        // Picked on page 1, applied on page 2: exactly the entries between its ends.
        rightClick(grid, 20);
        rightClick(grid, 22);
        grid.cmdNext->click();
        waitLoaded(grid);
        grid.cmdSelectGroup->click();
        // Slots 20 and 22 of page 1 were entries 21 and 23, list indexes 20..22. The group is kept
        // by entry and not by slot, so turning the page does not move it onto other photos.
        expected[20] = expected[21] = expected[22] = true;
        EXPECT_EQ(ticksOfMain(), expected);

        // A left click after right clicks toggles only that photo and drops the group.
        rightClick(grid, 0);
        rightClick(grid, 3);
        EXPECT_TRUE(grid.cmdClearGroup->enabled());
        leftClick(grid, 5);
        // Slot 5 on page 2 is list index 24 + 5 = 29. The entries picked just before, 25 to 28,
        // stay without a tick.
        expected[29] = true;
        EXPECT_EQ(ticksOfMain(), expected);
        EXPECT_FALSE(grid.cmdClearGroup->enabled());
        EXPECT_EQ(grid.Group.rangeStart, 0);
        EXPECT_EQ(grid.Group.rangeEnd, 0);
    });
}

// Select Page ticks what the page shows in this opening: after a load stopped on page 2
// after two photos, entries 25 and 26 only.
TEST_F(FilmStripTest, SelectPageAfterAStoppedLoadTicksOnlyThePhotosShown) {
    openMain(30, std::vector<bool>(30, false));
    openGrid(true, [&](FilmStrip& grid) {
        EXPECT_EQ(grid.PageFilled, 24);
        // The hook is set only after page 1 has loaded, so it acts on page 2 alone. It is called
        // as a slot is filled, so pressing Stop at slot 1 leaves slots 0 and 1 with photos.
        grid.SlotShown = [&grid](int slot) {
            if (slot == 1)
                grid.cmdStopNow->click();
        };
        grid.cmdNext->click();
        waitLoaded(grid);
        // Page 2 would hold six photos; the count says two because it follows what was placed.
        // Select Page goes by it and must leave indexes 26 to 29 alone.
        EXPECT_EQ(grid.PageFilled, 2);
        EXPECT_TRUE(grid.cmdContinue->visible());
        grid.cmdSelectPage->click();
        std::vector<bool> expected(30, false);
        expected[24] = expected[25] = true;
        EXPECT_EQ(ticksOfMain(), expected);
        EXPECT_FALSE(grid.lblCheck[2]->visible());
    });
}

TEST_F(FilmStripTest, StopKeepsTheThumbnailsShownAndContinueGoesOnWithoutReadingThemAgain) {
    openMain(10);
    // The script is set up by hand because openGrid() runs its action only after the first page
    // has loaded, while this hook must be in place during that load.
    ModalScript modal(forms);
    modal.then(FilmStrip::FormName, [&](ui::Form& f) {
        auto& grid = dynamic_cast<FilmStrip&>(f);
        grid.SlotShown = [&grid](int slot) {
            if (slot == 2)
                grid.cmdStopNow->click();
        };
        afterLoad(grid, [&](FilmStrip& g) {
            g.SlotShown = nullptr;
            EXPECT_EQ(shownNames(g), (QStringList{"P01", "P02", "P03"}));
            // The slot to go on from is the one after the last photo placed: slots 0, 1 and 2 are
            // filled, so it is 3.
            EXPECT_EQ(g.ResumeSlot, 3);
            EXPECT_TRUE(g.cmdContinue->visible());
            EXPECT_FALSE(g.cmdStopNow->visible());
            // Forgets the look-ups of the first, stopped load, so that the list checked below
            // holds only those made after Continue.
            cache->clearCalls();
            g.cmdContinue->click();
            waitLoaded(g);
            EXPECT_EQ(shownNames(g).size(), 10);
            for (const QString& looked : cache->looked())
                EXPECT_FALSE(looked.endsWith("P01.jpg") || looked.endsWith("P02.jpg") ||
                             looked.endsWith("P03.jpg"))
                    << looked.toStdString();
            EXPECT_FALSE(g.cmdContinue->visible());
            EXPECT_FALSE(g.cmdStopNow->visible());
        });
    });
    window->cmdFilmStrip->click();
    forms.settle();
}

// A click, a selection button or a page change while a page loads acts only on photos that
// are shown; a page change starts the new page, and no slot keeps the old page's photo.
TEST_F(FilmStripTest, ClicksWhileAPageLoadsReachOnlyThePhotosShown) {
    openMain(30, std::vector<bool>(30, false));
    openGrid(true, [&](FilmStrip& grid) {
        grid.SlotShown = [&grid, this](int slot) {
            // Lets the hook act at one moment only, when P25 and P26 are in place and P27 to P30
            // are not. It also makes the hook return at once for the slots of page 1, which loads
            // again while the hook is still set.
            if (grid.PageOffset != 24 || slot != 1)
                return;
            EXPECT_TRUE(grid.loading());
            // A click on a slot without its photo must do nothing. Had it counted, index 28 would
            // carry a tick at the end.
            leftClick(grid, 4); // P29, not placed yet
            leftClick(grid, 0); // P25
            // Two photos are shown, so this ticks P25 and P26. P25 has its tick from the click
            // before and must keep it, which shows that the button sets ticks and does not toggle
            // them.
            grid.cmdSelectPage->click();
            grid.cmdPrevious->click(); // page 1 starts at once
        };
        grid.cmdNext->click();
        // The hook is taken off only after the click has returned. The ticks expected below come
        // from the hook, so it must have run by then.
        grid.SlotShown = nullptr;
        waitLoaded(grid);
        EXPECT_EQ(grid.PageOffset, 0);
        EXPECT_EQ(shownNames(grid).size(), 24);
        for (int s = 0; s < 24; ++s) {
            const QString name = QStringLiteral("P%1").arg(s + 1, 2, 10, QLatin1Char('0'));
            // Name, path and tick are checked in each slot, because a thumbnail of the page left
            // behind could arrive late and overwrite any of them.
            EXPECT_EQ(grid.lblPhotoName[static_cast<std::size_t>(s)]->caption(), name);
            EXPECT_TRUE(grid.SlotPaths[static_cast<std::size_t>(s)].endsWith(name + ".jpg")) << s;
            EXPECT_FALSE(grid.lblCheck[static_cast<std::size_t>(s)]->visible()) << s;
        }
        std::vector<bool> expected(30, false);
        expected[24] = expected[25] = true;
        EXPECT_EQ(ticksOfMain(), expected);
        // Together with the next line this means that Previous is off, as it has to be on the
        // first page.
        EXPECT_FALSE(grid.cmdNext->enabled() && grid.cmdPrevious->enabled());
        EXPECT_TRUE(grid.cmdNext->enabled());
    });
}

TEST_F(FilmStripTest, TheEnlargedViewLeavesTheTickAsItWas) {
    openMain(3, {true, false, true});
    openGrid(true, [&](FilmStrip& grid) {
        // One slot starts with a tick and the other without, so a tick lost and a tick gained
        // would both be noticed.
        for (int slot : {0, 1}) {
            const bool before = window->List1->selected(slot);
            // A double click begins with an ordinary click, which on its own would toggle the
            // tick. Opening the enlarged view must leave the list as it was before that first
            // click.
            doubleClick(grid, slot);
            // A failed assertion leaves only this lambda; afterLoad() then goes on and still
            // closes the grid.
            ASSERT_TRUE(grid.enlarged());
            EXPECT_TRUE(grid.imgLarge->visible());
            EXPECT_TRUE(grid.imgLarge->hasPicture());
            EXPECT_FALSE(grid.fraButtons->visible());
            EXPECT_FALSE(grid.imgThumbNail[2]->visible());
            EXPECT_NEAR(grid.height(), filmstrip::EnlargedHeight, Pixel);
            // A click on the large picture closes the enlarged view and has to bring back the
            // thumbnails, the buttons and the height of the grid.
            QTest::mouseClick(grid.imgLarge->widget(), Qt::LeftButton);
            EXPECT_FALSE(grid.enlarged());
            EXPECT_EQ(window->List1->selected(slot), before) << slot;
            EXPECT_EQ(grid.lblCheck[static_cast<std::size_t>(slot)]->visible(), before);
            EXPECT_TRUE(grid.imgThumbNail[2]->visible());
            EXPECT_TRUE(grid.fraButtons->visible());
            EXPECT_NEAR(grid.height(), filmstrip::rowsFor(3, false).windowHeight, Pixel);
        }
    });
}

TEST_F(FilmStripTest, FilmStripClickEnlargesAndAnEmptyPhotoCannotBeEnlarged) {
    openMain(3);
    // The file is emptied after the main window has listed it, so the photo keeps its place and
    // its name in the grid but has no picture to show.
    folder.writeFile(QStringLiteral("src/P02.jpg"), QByteArray());
    // The test's own change is taken into the recorded hashes, so that it counts as the starting
    // state.
    before = folder.hashes();
    openGrid(false, [&](FilmStrip& grid) {
        EXPECT_EQ(shownNames(grid), (QStringList{"P01", "P02", "P03"}));
        EXPECT_FALSE(grid.imgThumbNail[1]->hasPicture());
        EXPECT_TRUE(grid.imgThumbNail[0]->hasPicture());
        // In "Film Strip" a single left click enlarges, and the tick is not touched: all three
        // photos are still ticked at the end.
        leftClick(grid, 1);
        EXPECT_TRUE(grid.enlarged());
        EXPECT_TRUE(grid.lblInvalidPicture->visible());
        QTest::mouseClick(grid.imgLarge->widget(), Qt::LeftButton);
        // The message belongs to the photo that failed. It must go with the view, or it would lie
        // over the next picture, which is a good one.
        EXPECT_FALSE(grid.lblInvalidPicture->visible());
        leftClick(grid, 2);
        EXPECT_TRUE(grid.imgLarge->hasPicture());
        EXPECT_FALSE(grid.lblInvalidPicture->visible());
        QTest::mouseClick(grid.imgLarge->widget(), Qt::LeftButton);
        EXPECT_EQ(ticksOfMain(), std::vector<bool>(3, true));
    });
}

TEST_F(FilmStripTest, TheFolderShownAndItsFallBackToTheSource) {
    struct Case {
        const char* what;
        bool select;
        bool albumThere;
        bool albumShown;
    };
    // "Film Strip" shows the chosen album and falls back to the source folder when the album is
    // gone; "Select Photos" shows the source folder even with an album that exists.
    const Case cases[] = {
        {"Film Strip on an album", false, true, true},
        {"Film Strip on a removed album", false, false, false},
        {"Select Photos with an album chosen", true, true, false},
    };
    openMain(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The album is made anew in every round, since the second case removes it and the third
        // needs it again.
        const QString album = folder.makeFolder(QStringLiteral("album"));
        folder.makePhoto(QStringLiteral("album/A1.jpg"), 40, 30);
        if (!c.albumThere)
            QDir(album).removeRecursively();
        before = folder.hashes();
        // The state keeps the path of the removed album, so the grid itself has to find out that
        // the folder is not there.
        context.state.AlbumFolders[2] = album + QLatin1Char('/');
        context.state.SelectedAlbum = 2;
        openGrid(c.select, [&](FilmStrip& grid) {
            const QString shown =
                c.albumShown ? album + QLatin1Char('/') : context.state.SourceFolder;
            EXPECT_EQ(grid.shownFolder(), shown);
            EXPECT_EQ(grid.caption(), shown);
            EXPECT_EQ(shownNames(grid),
                      c.albumShown ? QStringList{"A1"} : (QStringList{"P01", "P02"}));
        });
        context.state.SelectedAlbum = 2;
    }
}

TEST_F(FilmStripTest, AnUnknownPictureTypeIsRefusedWithLD014) {
    openMain(2);
    // The type is changed after the main window has opened, so the grid is the first to meet it.
    context.state.FileTypeExt = QStringLiteral("tif");
    messages.expectOk(QStringLiteral("Lumo Dexel Error:  LD014:  Cannot Display Album ThumbNails - "
                                     "Please Notify Support Staff Through Email or Phone"));
    ModalScript modal(forms);
    // The grid may close before the script's step gets its turn, so a step left over is not a
    // failure here.
    modal.checkUnusedOnDestroy(false);
    modal.then(FilmStrip::FormName, [](ui::Form&) {});
    window->cmdFilmStrip->click();
    forms.settle();
    // The refusal comes before any photo is looked up, and the main window has to be back in view
    // with the grid's flag cleared.
    EXPECT_EQ(cache->looked(), QStringList());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(context.state.FilmStripOpen);
}

// A source folder that cannot be read: the message says so, the window closes, no tick
// changes.
TEST_F(FilmStripTest, AnUnreadableSourceFolderClosesTheGridWithAMessage) {
    openMain(3, {true, false, true});
    // The failure is set up after the main window has read the folder, so it is the grid's own
    // listing that fails.
    doubles.files.failPath(FsOp::List, folder.path() + QStringLiteral("/src"), FsError::ReadOnly,
                           QStringLiteral("Permission denied"));
    messages.expectOk(QStringLiteral("The folder \"%1\" cannot be read (Permission denied). Its "
                                     "photos cannot be shown.")
                          .arg(context.state.SourceFolder));
    ModalScript modal(forms);
    modal.checkUnusedOnDestroy(false);
    modal.then(FilmStrip::FormName, [](ui::Form&) {});
    window->cmdSelectPhotos->click();
    forms.settle();
    EXPECT_EQ(ticksOfMain(), (std::vector<bool>{true, false, true}));
    // No look-up may happen: without a listing there is no photo to ask the cache for.
    EXPECT_EQ(cache->looked(), QStringList());
    EXPECT_FALSE(context.state.SelectPhotosMode);
}

// A page seen before shows from the cache; a photo changed since is read again.
TEST_F(FilmStripTest, ASecondOpeningTakesThePageFromTheCache) {
    openMain(5);
    // Loads the page and closes the grid again. With an empty cache all five thumbnails have to be
    // made and stored, and none can be found.
    openGrid(false, [&](FilmStrip&) {});
    EXPECT_EQ(cache->stored().size(), 5);
    EXPECT_EQ(cache->found(), QStringList());

    const QString changed = src(QStringLiteral("P03.jpg"));
    // Only the time of the file is moved, by 100 seconds; its bytes stay the same. The stored
    // thumbnail must be refused for the time alone.
    const qint64 later = QFileInfo(changed).lastModified().toSecsSinceEpoch() + 100;
    utimbuf times{later, later};
    ASSERT_EQ(::utime(QFile::encodeName(changed).constData(), &times), 0);
    before = folder.hashes();
    cache->clearCalls();
    openGrid(false, [&](FilmStrip& grid) {
        for (int s = 0; s < 5; ++s)
            EXPECT_TRUE(grid.imgThumbNail[static_cast<std::size_t>(s)]->hasPicture()) << s;
    });
    // Four thumbnails come from the cache, and P03 alone is made again and stored under the same
    // path.
    EXPECT_EQ(cache->found().size(), 4);
    EXPECT_EQ(cache->stored(), QStringList{changed});
}

TEST_F(FilmStripTest, APortraitPhotoStandsUprightInItsSlot) {
    openMain(1);
    folder.writeFile(QStringLiteral("src/P01.jpg"), imagetest::phonePortraitJpeg(120, 160));
    before = folder.hashes();
    openGrid(false, [&](FilmStrip& grid) {
        const ui::Image& thumb = *grid.imgThumbNail[0];
        // An upright photo of 120 x 160 fills the slot's height of 1000 twips, and its width
        // follows as 1000 * 120 / 160 = 750.
        EXPECT_NEAR(thumb.height(), 1000, Pixel);
        EXPECT_NEAR(thumb.width(), 750, Pixel);
        ASSERT_TRUE(thumb.hasPicture());
        // The picture is light at the top and dark at the bottom, so these two rows also catch one
        // that has the right shape but stands on its head.
        EXPECT_GT(imagetest::rowGrey(thumb.picture(), 5), 200);
        EXPECT_LT(imagetest::rowGrey(thumb.picture(), thumb.picture().height() - 5), 60);
    });
}

// The newer layout hides itself while the grid is open, the older stays shown; both clear the
// grid's flags afterwards and refresh from the work pointer the grid left.
TEST_F(FilmStripTest, FilmStripAndSelectPhotosOnBothLayouts) {
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        restart();
        openMain(4, {true, true, false, true}, layout);
        // Both buttons are used in turn on the same main window, so a flag left over from the
        // first opening would show in the second.
        for (const bool select : {false, true}) {
            openGrid(select, [&](FilmStrip& grid) {
                EXPECT_EQ(window->isVisible(), layout == Older);
                EXPECT_TRUE(context.state.FilmStripOpen);
                EXPECT_EQ(context.state.SelectPhotosMode, select);
                EXPECT_EQ(grid.SelectingPhotos, select);
                EXPECT_TRUE(window->ReturningFromChild);
                if (select) {
                    // Index 3 is P04, the last of the four photos: in this mode the load moves the
                    // work pointer along with the photos it places.
                    EXPECT_EQ(context.state.CurrentListIndex, 3) << "the last thumbnail loaded";
                }
            });
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(context.state.FilmStripOpen);
            EXPECT_FALSE(context.state.SelectPhotosMode);
            EXPECT_EQ(window->mousePointer(), context.state.SavedMousePointer);
        }
        // The main window refreshes from that pointer, so P04 is the current photo once the grid
        // has closed.
        EXPECT_EQ(context.state.CurrentPhotoName, QStringLiteral("P04"));
    }
}

// A photo that leaves the folder while its page loads (deleted, moved away, replaced by a
// folder), that had gone before "Select Photos" opened the grid on the main window's list, or
// that is cut short: the page load ends with that slot showing its name and no picture, every
// other thumbnail placed and no message box; enlarging that slot says "Photo Cannot Be
// Enlarged", again without a box.
TEST_F(FilmStripTest, APhotoThatGoesWhileItsPageLoadsLeavesItsSlotEmpty) {
    struct Case {
        const char* what;
        bool select;
        bool whileLoading;
        std::function<void(const QString&)> change;
        bool probeMessage; // the size probe has a message box for what is left
    };
    const QString away = folder.filePath(QStringLiteral("away/P03.jpg"));
    const auto remove = [](const QString& p) { QFile::remove(p); };
    const auto byFolder = [](const QString& p) {
        QFile::remove(p);
        QDir().mkdir(p);
    };
    // P03 is changed either on the decoding thread during the load or before the grid opens. The
    // last column tells whether the size probe itself reports a message for what is left of the
    // file; the grid must show no box either way.
    const Case cases[] = {
        {"deleted while its page loads", false, true, remove, false},
        {"moved to another folder while its page loads", false, true,
         [away](const QString& p) { QFile::rename(p, away); }, false},
        {"replaced by a folder while its page loads", false, true, byFolder, false},
        {"Select Photos: replaced by a folder while its page loads", true, true, byFolder, false},
        {"Select Photos: deleted before the grid opened", true, false, remove, true},
        {"cut short in its header", false, false, [](const QString& p) { QFile(p).resize(22); },
         true},
        {"cut short in its picture data", false, false,
         [](const QString& p) { QFile(p).resize(QFileInfo(p).size() - 40); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // Thumbnails stored in an earlier case could otherwise be found again, and the damaged
        // photo might never be read.
        QDir(cacheHome.filePath(QStringLiteral("thumbnails"))).removeRecursively();
        QDir(folder.filePath(QStringLiteral("away"))).removeRecursively();
        folder.makeFolder(QStringLiteral("away"));
        openMain(6);
        const QString going = src(QStringLiteral("P03.jpg"));
        // A copy from before the change, to show at the end that no other file was touched.
        const TreeHashes untouched = before;
        ChangeOnLookUp changing(*cache, c.whileLoading ? going : QString(), c.change);
        if (!c.whileLoading) {
            c.change(going);
            // Proves that the case is what the table says: the probe complains about a missing
            // file and about one cut to 22 bytes, but not about one that lost only its last 40
            // bytes.
            EXPECT_EQ(exif::PictureFitSize(going, 0, 1000, 1275).messages.isEmpty(),
                      !c.probeMessage);
        }
        // The changing cache stands in front of the recording one, so look-ups still reach that
        // one after the change has been made.
        context.services.thumbnails = &changing;
        openGrid(c.select, [&](FilmStrip& grid) {
            EXPECT_FALSE(grid.loading());
            // The slot without a picture counts as filled, so the load ends as complete and offers
            // no Continue.
            EXPECT_EQ(grid.PageFilled, 6);
            EXPECT_FALSE(grid.cmdStopNow->visible());
            EXPECT_FALSE(grid.cmdContinue->visible());
            EXPECT_EQ(shownNames(grid),
                      names(6).replaceInStrings(QStringLiteral(".jpg"), QString()));
            for (int s = 0; s < 6; ++s) {
                EXPECT_EQ(grid.imgThumbNail[static_cast<std::size_t>(s)]->hasPicture(), s != 2)
                    << s;
            }
            // The way to enlarge depends on the mode: "Select Photos" takes a double click because
            // a single one toggles the tick.
            if (c.select)
                doubleClick(grid, 2);
            else
                leftClick(grid, 2);
            EXPECT_TRUE(grid.enlarged());
            EXPECT_FALSE(grid.imgLarge->hasPicture());
            EXPECT_TRUE(grid.lblInvalidPicture->visible());
            QTest::mouseClick(grid.imgLarge->widget(), Qt::LeftButton);
            EXPECT_FALSE(grid.enlarged());
        });
        // The changing cache is a local of this loop. The decoding threads must be done with it,
        // and the service must point back to the lasting cache, before it is destroyed.
        QThreadPool::globalInstance()->waitForDone();
        context.services.thumbnails = cache.get();
        EXPECT_EQ(changing.changed(), c.whileLoading);
        EXPECT_EQ(ticksOfMain(), std::vector<bool>(6, true));
        // Only that photo changed.
        const TreeHashes now = folder.hashes();
        // Goes over the names known before the change, so a new file such as away/P03.jpg is not
        // compared, while one that has disappeared gives "gone" and fails.
        for (const auto& [name, hash] : untouched) {
            if (name == QStringLiteral("src/P03.jpg"))
                continue;
            EXPECT_EQ(now.count(name) ? now.at(name) : QByteArray("gone"), hash)
                << name.toStdString();
        }
        // Takes the change made on purpose into the recorded state before the next case or the end
        // of the test.
        before = now;
    }
}

} // namespace
} // namespace ld::test
