#pragma once
// The thumbnail grid opened the way the user opens it, through the main window's "Film Strip"
// or "Select Photos", on a folder of real small photos, with the desktop's thumbnail cache in
// a temporary folder behind the recording double. The action runs inside the grid's
// modal loop once its first page has loaded (or stopped), and the grid's Return closes it
// afterwards.

#include "mainwindow/MainWindow.h"
#include "platform/image/ThumbnailCache.h"
#include "platform/ui/Controls.h"
#include "tests/mainwindow/display_fixture.h"
#include "tests/support/FaultyThumbnailCache.h"
#include "tests/support/ModalHook.h"
#include "viewers/FilmStrip.h"

#include <QDir>
#include <QPointer>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>

namespace ld::test {

class FilmStripFixture : public DisplayFixture {
protected:
    FilmStripFixture() {
        desktop_ = std::make_unique<DesktopThumbnailCache>(
            cacheHome.filePath(QStringLiteral("thumbnails")));
        cache = std::make_unique<FaultyThumbnailCache>(*desktop_);
        context.services.thumbnails = cache.get();
    }
    ~FilmStripFixture() override {
        // A thumbnail still being made uses the cache.
        QThreadPool::globalInstance()->waitForDone();
    }

    // "P01".."Pnn" (two digits), each a small real JPEG.
    static QStringList names(int count) {
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list << QStringLiteral("P%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        return list;
    }

    // The main window (newer layout unless told) on `count` photos of 32 x 24 pixels, all
    // ticked unless `ticks` says otherwise.
    MainWindow& openMain(int count, const std::vector<bool>& ticks = {},
                         const QString& layout = Newer) {
        const QStringList list = names(count);
        makePhotos(list, 32, 24);
        SharedState& s = context.state;
        s.ThumbMaxWidth = 1275;
        s.ThumbMaxHeight = 1000;
        s.SelectedAlbum = -1;
        return open(layout, list, ticks);
    }

    // Back to no main window and no photos, for the next case of a table.
    void restart() {
        window.reset();
        freshState();
        QDir(folder.filePath(QStringLiteral("src"))).removeRecursively();
        opened = false;
    }

    // Opens the grid through "Select Photos" (select) or "Film Strip"; `action` runs once the
    // first page is loaded.
    void openGrid(bool select, const std::function<void(FilmStrip&)>& action) {
        ModalScript modal(forms);
        modal.then(FilmStrip::FormName,
                   [&](ui::Form& f) { afterLoad(dynamic_cast<FilmStrip&>(f), action); });
        (select ? window->cmdSelectPhotos : window->cmdFilmStrip)->click();
        forms.settle();
        EXPECT_EQ(modal.pending(), 0);
    }

    // Runs the action once no page is loading, then closes the grid.
    static void afterLoad(FilmStrip& grid, const std::function<void(FilmStrip&)>& action) {
        QPointer<QWidget> alive = grid.widget();
        if (grid.loading()) {
            QTimer::singleShot(1, [alive, &grid, action] {
                if (alive)
                    afterLoad(grid, action);
            });
            return;
        }
        action(grid);
        if (alive && grid.isLoaded())
            grid.cmdExit->click();
    }

    // Takes events until the grid's page load has ended.
    static void waitLoaded(FilmStrip& grid) { QTRY_VERIFY_WITH_TIMEOUT(!grid.loading(), 3000); }

    // Names shown in the slots that hold a photo, in slot order.
    static QStringList shownNames(const FilmStrip& grid) {
        QStringList shown;
        for (int s = 0; s < FilmStrip::Slots; ++s) {
            if (!grid.SlotPaths[static_cast<std::size_t>(s)].isEmpty())
                shown << grid.lblPhotoName[static_cast<std::size_t>(s)]->caption();
        }
        return shown;
    }

    std::vector<bool> ticksOfMain() const {
        std::vector<bool> ticks;
        for (int i = 0; i < window->List1->listCount(); ++i)
            ticks.push_back(window->List1->selected(i));
        return ticks;
    }

    static void rightClick(FilmStrip& grid, int slot) {
        QTest::mouseClick(grid.imgThumbNail[static_cast<std::size_t>(slot)]->widget(),
                          Qt::RightButton);
    }
    static void leftClick(FilmStrip& grid, int slot) {
        QTest::mouseClick(grid.imgThumbNail[static_cast<std::size_t>(slot)]->widget(),
                          Qt::LeftButton);
    }

    // A double click as the mouse makes it: press, release (a click), press, double click,
    // release.
    static void doubleClick(FilmStrip& grid, int slot) {
        QWidget* thumb = grid.imgThumbNail[static_cast<std::size_t>(slot)]->widget();
        QTest::mouseClick(thumb, Qt::LeftButton);
        QTest::mouseDClick(thumb, Qt::LeftButton);
        QTest::mouseRelease(thumb, Qt::LeftButton);
    }

    TempFolder cacheHome;
    std::unique_ptr<FaultyThumbnailCache> cache;

private:
    std::unique_ptr<DesktopThumbnailCache> desktop_;
};

} // namespace ld::test
