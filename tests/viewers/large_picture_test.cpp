// The full-screen viewer and slide show, opened from the main window as the user opens it:
// stepping over all or the ticked photos with wrap-around, the remote (delay, pause, hide,
// stop), every way out leaving the flags clear, photos that cannot be read, a photo replaced
// during the show, the main window carrying on from the photo the show ended on, and the
// places of the controls on the screen. The show runs on the fake clock: a wait takes no time,
// and what the user does is scheduled at fake times from the show's start.

#include "viewers/LargePicture.h"

#include "common/DisplayLogic.h"
#include "platform/ui/EventBridge.h"
#include "platform/ui/ImageBox.h"
#include "tests/mainwindow/display_fixture.h"
#include "tests/platform/image_fixtures.h"
#include "tests/support/ModalHook.h"
#include "viewers/SlideShowLogic.h"

#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace ld::test {
namespace {

// ---- Decisions without a window ---------------------------------------------------------

TEST(SlideShowLayout, ControlsTakeTheirPlacesFromTheScreenSize) {
    struct Case {
        double width, height;
        viewer::Box picture;
        double remoteTop, barLeft, barTop, messageLeft, invalidLeft, estimateLeft, nameLeft;
    };
    const Case cases[] = {
        {19200,
         15360,
         {750, 250, 17700, 13860},
         5427.5,
         5212.5,
         14510,
         8212.5,
         8032.5,
         7612.5,
         8947.5},
        {12000,
         12000,
         {750, 250, 10500, 10500},
         3747.5,
         1612.5,
         11150,
         4612.5,
         4432.5,
         4012.5,
         5347.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const viewer::Layout l = viewer::layoutFor(c.width, c.height);
        EXPECT_EQ(l.picture.left, c.picture.left);
        EXPECT_EQ(l.picture.top, c.picture.top);
        EXPECT_EQ(l.picture.width, c.picture.width);
        EXPECT_EQ(l.picture.height, c.picture.height);
        EXPECT_EQ(l.remoteLeft, 120);
        EXPECT_EQ(l.remoteTop, c.remoteTop);
        EXPECT_EQ(l.barLeft, c.barLeft);
        EXPECT_EQ(l.barTop, c.barTop);
        EXPECT_EQ(l.messageLeft, c.messageLeft);
        EXPECT_EQ(l.invalidLeft, c.invalidLeft);
        EXPECT_EQ(l.estimateLeft, c.estimateLeft);
        EXPECT_EQ(l.nameLeft, c.nameLeft);
    }
}

TEST(SlideShowDelay, WholeSecondsNeverBelowOne) {
    EXPECT_EQ(viewer::lessDelay(2), 1);
    EXPECT_EQ(viewer::lessDelay(1), 1);
    EXPECT_EQ(viewer::moreDelay(2), 3);
    double delay = 2;
    for (int i = 0; i < 20; ++i)
        delay = viewer::moreDelay(delay);
    EXPECT_EQ(delay, 22);
}

TEST(SlideShowRemote, OnlyTheBottomBandHidesIt) {
    EXPECT_TRUE(viewer::hidesRemote(15360 - 750, 15360));
    EXPECT_TRUE(viewer::hidesRemote(15359, 15360));
    EXPECT_FALSE(viewer::hidesRemote(15360 - 751, 15360));
}

display::Ticked ticked(const std::vector<int>& on) {
    return [on](int i) { return std::find(on.begin(), on.end(), i) != on.end(); };
}

// The photo the main window carries on from after a show.
TEST(SlideShowCarryOn, TheTickedPhotoTheShowEndedOnOrAfter) {
    struct Case {
        const char* what;
        std::vector<int> ticks;
        int count;
        bool selectedOnly;
        int currentIndex, selectedPosition, pointerBefore;
        int pointer, indexAfter;
        bool runNext;
    };
    const Case cases[] = {
        {"all: stopped on 3, ticks 2 and 5", {2, 5}, 7, false, 3, -1, 0, 5, 4, true},
        {"all: stopped on 6 wraps to 2", {2, 5}, 7, false, 6, -1, 0, 2, 1, true},
        {"all: stopped on a ticked entry", {2, 5}, 7, false, 5, -1, 0, 5, 4, true},
        {"all: first entry ticked", {0}, 7, false, 4, -1, 3, 0, -1, true},
        {"all: nothing ticked, one pass", {}, 7, false, 3, -1, 6, 6, 3, false},
        {"ticked: third of four", {1, 3, 4, 6}, 7, true, 4, 2, 0, 4, 4, false},
        {"ticked: position not found", {1, 3}, 7, true, 4, 5, 2, 2, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const viewer::CarryOn r =
            viewer::carryOnAfterShow(ticked(c.ticks), c.count, c.selectedOnly, c.currentIndex,
                                     c.selectedPosition, c.pointerBefore);
        EXPECT_EQ(r.currentListIndex, c.pointer);
        EXPECT_EQ(r.currentIndex, c.indexAfter);
        EXPECT_EQ(r.runNext, c.runNext);
    }
}

// ---- The window, opened from the main window --------------------------------------------

// What the viewer and the main window show at one moment of a show.
struct Seen {
    int index = -1;
    QString where;
    QString name;
    int highlighted = -1;
    QString newName;
    bool invalid = false;
    bool estimate = false;
    bool suppress = false;
    bool nameCovered = false;
};

bool covers(const ui::Control* label, const ui::Control* name) {
    return label->visible() && label->top() < name->top() + name->height() &&
           name->top() < label->top() + label->height() &&
           label->left() < name->left() + name->width() &&
           name->left() < label->left() + label->width();
}

// A control the user can reach: it and every container it is in shown and enabled.
bool reachable(const ui::Control* c) {
    for (; c; c = c->container())
        if (!c->visible() || !c->enabled())
            return false;
    return true;
}

void press(ui::CommandButton* button) {
    ASSERT_TRUE(reachable(button)) << button->name().toStdString() << " cannot be pressed";
    button->click();
}

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void rightClick(QWidget* widget, QPoint at) {
    sendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton, at);
    sendMouse(widget, QEvent::MouseButtonRelease, Qt::RightButton, at);
}

void moveOver(QWidget* widget, QPoint at) {
    sendMouse(widget, QEvent::MouseMove, Qt::NoButton, at);
}

QStringList numbered(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("p%1.jpg").arg(i);
    return names;
}

// Ticks of `count` entries: `on` empty ticks every one, {-1} none.
std::vector<bool> ticksOf(int count, const std::vector<int>& on) {
    std::vector<bool> t(static_cast<std::size_t>(count), on.empty());
    for (int i : on)
        if (i >= 0)
            t[static_cast<std::size_t>(i)] = true;
    return t;
}

class ViewerTest : public DisplayFixture {
protected:
    // The main window over `count` photos p0..; `ticked` empty ticks every entry, {-1} none.
    MainWindow& openPhotos(int count, const std::vector<int>& ticked = {},
                           const QString& layout = Newer) {
        const QStringList names = numbered(count);
        makePhotos(names);
        return open(layout, names, ticksOf(count, ticked));
    }

    // "Slide Show" over all or the ticked photos. `script` runs inside the viewer once the
    // show has shown its first photo, at the fake time the show started (start()), and
    // schedules what the user does; it must end the show.
    void slideShow(bool selectedOnly, const std::function<void(LargePicture&)>& script) {
        (selectedOnly ? window->optViewSelected : window->optViewAll)->setValue(true);
        ModalScript modal(forms);
        modal.then(LargePicture::FormName, [&](ui::Form& f) {
            start_ = clock.seconds();
            script(dynamic_cast<LargePicture&>(f));
        });
        showing_ = std::make_shared<bool>(true);
        press(window->cmdSlideShow);
        *showing_ = false;
        forms.settle();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_TRUE(forms.modalStack().empty());
    }

    // Runs `action` at `t` seconds after the show started, unless the show has ended by then.
    void at(double t, std::function<void()> action) {
        clock.at(start_ + t, [showing = showing_, action = std::move(action)] {
            if (*showing)
                action();
        });
    }

    Seen seen(const LargePicture& v) const {
        const SharedState& s = context.state;
        Seen x;
        x.index = s.CurrentIndex;
        x.where = v.lblWhereAt->caption();
        x.name = v.lblPhotoName->caption();
        x.highlighted = window->List1->listIndex();
        x.newName = window->txtNewName->text();
        x.invalid = v.lblInvalidPicture->visible();
        x.estimate = v.lblEstSizeMessage->visible();
        x.suppress = s.SuppressEvents;
        x.nameCovered = covers(v.lblMessage, v.lblPhotoName) ||
                        covers(v.lblEstSizeMessage, v.lblPhotoName) ||
                        (v.lblMessage->visible() && covers(v.lblEstSizeMessage, v.lblMessage));
        return x;
    }

    // What the show has on screen half way through each of its first `steps` photos (the
    // delay of 2 seconds unchanged), then Stop.
    void watch(LargePicture& v, int steps, std::vector<Seen>& out) {
        for (int k = 0; k < steps; ++k)
            at(2.0 * k + 1, [&] { out.push_back(seen(v)); });
        at(2.0 * steps - 1 + 0.5, [&] { press(v.cmdStop); });
    }

    void expectFlagsClear() {
        const SharedState& s = context.state;
        EXPECT_FALSE(s.SlideShowRunning);
        EXPECT_FALSE(s.SlideShowMode);
        EXPECT_FALSE(s.SuppressEvents);
        EXPECT_FALSE(s.ListClickGuard);
    }

    double start_ = 0;
    std::shared_ptr<bool> showing_ = std::make_shared<bool>(false);
};

TEST_F(ViewerTest, ShowStepsThroughThePhotosAndWraps) {
    struct Case {
        const char* what;
        int count;
        std::vector<int> ticks; // empty: all, {-1}: none
        bool selectedOnly;
        std::vector<int> shown;
        QStringList where;
        bool canStep;
    };
    const std::vector<Case> cases = {
        {"all three", 3, {}, false, {0, 1, 2, 0}, {"1 of 3", "2 of 3", "3 of 3", "1 of 3"}, true},
        {"ticked 2, 5, 9 of ten",
         10,
         {2, 5, 9},
         true,
         {2, 5, 9, 2},
         {"1 of 3", "2 of 3", "3 of 3", "1 of 3"},
         true},
        {"all over a list with nothing ticked",
         3,
         {-1},
         false,
         {0, 1, 2},
         {"1 of 3", "2 of 3", "3 of 3"},
         true},
        {"one photo", 1, {}, false, {0, 0, 0}, {"1 of 1", "1 of 1", "1 of 1"}, false},
        {"one ticked of four", 4, {1}, true, {1, 1, 1}, {"1 of 1", "1 of 1", "1 of 1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        opened = false;
        freshState();
        openPhotos(c.count, c.ticks);
        std::vector<Seen> out;
        bool canNext = true, canPrevious = true;
        slideShow(c.selectedOnly, [&](LargePicture& v) {
            canNext = v.cmdNext->enabled();
            canPrevious = v.cmdPrevious->enabled();
            watch(v, static_cast<int>(c.shown.size()), out);
        });
        EXPECT_EQ(canNext, c.canStep);
        EXPECT_EQ(canPrevious, c.canStep);
        ASSERT_EQ(out.size(), c.shown.size());
        for (std::size_t k = 0; k < out.size(); ++k) {
            SCOPED_TRACE(k);
            const QString name = QStringLiteral("p%1").arg(c.shown[k]);
            EXPECT_EQ(out[k].index, c.shown[k]);
            EXPECT_EQ(out[k].where, c.where[int(k)]);
            EXPECT_EQ(out[k].name, name);
            EXPECT_EQ(out[k].highlighted, c.shown[k]);
            EXPECT_EQ(out[k].newName, name);
            EXPECT_FALSE(out[k].invalid);
            EXPECT_FALSE(out[k].suppress);
            EXPECT_FALSE(out[k].nameCovered);
        }
        expectFlagsClear();
        EXPECT_EQ(messages.count(), 0);
    }
}

// Stepping by hand while the show is paused.
TEST_F(ViewerTest, NextAndPreviousWhilePaused) {
    struct Case {
        const char* what;
        std::vector<int> ticks;
        bool selectedOnly;
        QString presses; // ">" Next, "<" Previous
        int shown;
        QString where;
    };
    const std::vector<Case> cases = {
        {"all: previous from the first shows the last", {}, false, "<", 9, "10 of 10"},
        {"all: next three times", {}, false, ">>>", 3, "4 of 10"},
        {"ticked: previous from 2 shows 9", {2, 5, 9}, true, "<", 9, "3 of 3"},
        {"ticked: and next wraps back to 2", {2, 5, 9}, true, "<>", 2, "1 of 3"},
        {"ticked: previous twice", {2, 5, 9}, true, "<<", 5, "2 of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        opened = false;
        freshState();
        openPhotos(10, c.ticks);
        Seen after;
        slideShow(c.selectedOnly, [&](LargePicture& v) {
            at(1, [&] {
                press(v.cmdPause);
                for (QChar p : c.presses)
                    press(p == QLatin1Char('>') ? v.cmdNext : v.cmdPrevious);
                after = seen(v);
                press(v.cmdReturn);
            });
        });
        EXPECT_EQ(after.index, c.shown);
        EXPECT_EQ(after.where, c.where);
        EXPECT_EQ(after.highlighted, c.shown);
        EXPECT_EQ(after.newName, QStringLiteral("p%1").arg(c.shown));
        expectFlagsClear();
    }
}

// Pause, Next three times, GO: the show goes on from the photo reached by hand, at the end of
// the wait that was running.
TEST_F(ViewerTest, GoContinuesFromThePhotoReachedByHand) {
    openPhotos(10);
    std::vector<int> shown;
    QStringList captions;
    std::vector<bool> stepButtons;
    slideShow(false, [&](LargePicture& v) {
        const auto look = [&] {
            shown.push_back(context.state.CurrentIndex);
            captions << v.cmdPause->caption();
            stepButtons.push_back(reachable(v.cmdNext) && reachable(v.cmdPrevious) &&
                                  reachable(v.cmdReturn));
        };
        at(3, [&, look] {
            press(v.cmdPause);
            press(v.cmdNext);
            press(v.cmdNext);
            press(v.cmdNext);
            look(); // 4, paused
        });
        at(4.5, look); // still 4: no step while paused
        at(5, [&] { press(v.cmdPause); });
        at(5.5, look); // still 4 until the wait ends
        at(6.5, look); // 5
        at(7, [&] { press(v.cmdStop); });
    });
    EXPECT_EQ(shown, (std::vector<int>{4, 4, 4, 5}));
    EXPECT_EQ(captions, QStringList({"GO", "GO", "Pause", "Pause"}));
    EXPECT_EQ(stepButtons, (std::vector<bool>{true, true, false, false}));
    expectFlagsClear();
}

// "Less" stops at 1, "More" has no limit, and a change applies from the next wait.
TEST_F(ViewerTest, DelayChangesApplyFromTheNextWait) {
    openPhotos(3);
    QStringList speeds;
    slideShow(false, [&](LargePicture& v) {
        for (int i = 0; i < 20; ++i)
            press(v.cmdSlow);
        speeds << v.lblSpeed->caption();
        at(3, [&] {
            for (int i = 0; i < 25; ++i)
                press(v.cmdFast);
            speeds << v.lblSpeed->caption();
        });
        at(24.5, [&] { press(v.cmdStop); });
    });
    EXPECT_EQ(speeds, QStringList({"22", "1"}));
    const std::vector<double> asked = clock.waitsAsked();
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(std::vector<double>(asked.end() - 3, asked.end()), (std::vector<double>{2, 22, 1}));
}

// Stop during a wait of 60 seconds closes the viewer at once and the main window shows the
// photo the show ended on.
TEST_F(ViewerTest, StopDuringALongWaitClosesAtOnce) {
    openPhotos(5);
    double closedAt = -1;
    slideShow(false, [&](LargePicture& v) {
        for (int i = 0; i < 58; ++i)
            press(v.cmdSlow);
        at(10, [&] {
            press(v.cmdStop);
            closedAt = clock.seconds();
        });
    });
    EXPECT_EQ(clock.seconds(), closedAt);
    EXPECT_EQ(clock.waitsAsked().back(), 60);
    EXPECT_EQ(clock.waitsLasted().back(), 8);
    EXPECT_EQ(context.state.CurrentListIndex, 1);
    EXPECT_EQ(window->imgMainBox->sourcePath(), src("p1.jpg"));
    expectFlagsClear();
}

// A show stopped from inside its own loop leaves nothing behind: the next opening starts
// afresh (delay 2, running, "Pause", the remote shown) and steps from the first photo again.
TEST_F(ViewerTest, EachShowStartsAfresh) {
    openPhotos(4);
    struct Look {
        QString delay, pause;
        bool paused = true, remote = false;
        int index = -1;
    };
    std::vector<Look> looks;
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        slideShow(false, [&](LargePicture& v) {
            looks.push_back({v.lblSpeed->caption(), v.cmdPause->caption(), v.ShowPaused,
                             v.fraFlipSpeed->visible(), context.state.CurrentIndex});
            press(v.cmdSlow);
            press(v.cmdHideRemote);
            at(3, [&] {
                rightClick(v.imgLarge->widget(), QPoint(5, 5)); // the remote is hidden
                press(v.cmdReturn);
            });
        });
        expectFlagsClear();
    }
    ASSERT_EQ(looks.size(), 2u);
    for (const Look& l : looks) {
        EXPECT_EQ(l.delay, "2");
        EXPECT_EQ(l.pause, "Pause");
        EXPECT_FALSE(l.paused);
        EXPECT_TRUE(l.remote);
        EXPECT_EQ(l.index, 0);
    }
}

// Every way out of a show ends the loop, closes the window and leaves the flags clear.
TEST_F(ViewerTest, EveryWayOutClearsTheFlags) {
    enum class Way { Stop, StopShow, PictureDoubleClick, BackgroundDoubleClick, ProgramEnd };
    const std::pair<const char*, Way> ways[] = {
        {"Stop", Way::Stop},
        {"Stop Show", Way::StopShow},
        {"double click on the photo", Way::PictureDoubleClick},
        {"double click on the background", Way::BackgroundDoubleClick},
        {"the program's end", Way::ProgramEnd},
    };
    for (const auto& [what, way] : ways) {
        SCOPED_TRACE(what);
        window.reset();
        opened = false;
        freshState();
        Program::reset();
        ends = 0;
        openPhotos(4);
        slideShow(false, [&, way = way](LargePicture& v) {
            at(3, [&, way] {
                switch (way) {
                case Way::Stop:
                    press(v.cmdStop);
                    break;
                case Way::StopShow:
                    press(v.cmdPause);
                    ASSERT_EQ(v.cmdReturn->caption(), "Stop Show");
                    press(v.cmdReturn);
                    break;
                case Way::PictureDoubleClick:
                    QTest::mouseDClick(v.imgLarge->widget(), Qt::LeftButton, {}, QPoint(5, 5));
                    break;
                case Way::BackgroundDoubleClick:
                    QTest::mouseDClick(v.widget(), Qt::LeftButton, {}, QPoint(2, 2));
                    break;
                case Way::ProgramEnd:
                    Program::end();
                    break;
                }
            });
        });
        // The show took no wait after the way out.
        EXPECT_EQ(clock.seconds(), start_ + 3);
        expectFlagsClear();
        EXPECT_EQ(ends, way == Way::ProgramEnd ? 1 : 0);
        if (way != Way::ProgramEnd) {
            EXPECT_TRUE(context.state.AbortWait);
            EXPECT_EQ(context.state.CurrentListIndex, 1);
            EXPECT_EQ(window->txtNewName->text(), "p1");
        }
    }
}

// An empty photo, one deleted after the list was filled, one that is no picture and one cut
// short in its header show "Invalid Picture" (and the estimate where the size is unknown);
// no message box stops the show, and the next good photo hides the labels again.
TEST_F(ViewerTest, UnreadablePhotosShowInvalidPictureAndTheShowGoesOn) {
    const QStringList names = {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "p5.jpg"};
    makePhotos({"p0.jpg", "p2.jpg", "p5.jpg"});
    folder.writeFile("src/p1.jpg", QByteArray());
    folder.writeFile("src/p3.jpg", QByteArray("this is no picture at all"));
    folder.writeFile("src/p4.jpg", QByteArray("\xFF\xD8\xFF", 3));
    open(Newer, names);
    ASSERT_TRUE(QFile::remove(src("p2.jpg")));
    before = folder.hashes();

    std::vector<Seen> out;
    slideShow(false, [&](LargePicture& v) { watch(v, 6, out); });
    ASSERT_EQ(out.size(), 6u);
    const bool invalid[] = {false, true, true, true, true, false};
    const bool estimate[] = {false, true, true, true, true, false};
    for (std::size_t k = 0; k < out.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(out[k].index, int(k));
        EXPECT_EQ(out[k].invalid, invalid[k]);
        EXPECT_EQ(out[k].estimate, estimate[k]);
        EXPECT_FALSE(out[k].nameCovered);
    }
    EXPECT_EQ(messages.count(), 0);
    expectFlagsClear();
}

QString writeSolid(const QString& path, const QColor& colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "JPG", 95));
    return path;
}

// A photo replaced or deleted on disk after it was decoded ahead is shown as it is now: the
// new picture, or "Invalid Picture"; never the old one.
TEST_F(ViewerTest, APhotoChangedOnDiskIsShownAsItIsNow) {
    enum class Change { Replaced, Deleted };
    for (Change change : {Change::Replaced, Change::Deleted}) {
        SCOPED_TRACE(change == Change::Replaced ? "replaced" : "deleted");
        window.reset();
        opened = false;
        freshState();
        makePhotos({"p0.jpg", "p2.jpg"});
        writeSolid(src("p1.jpg"), Qt::red);
        open(Newer, {"p0.jpg", "p1.jpg", "p2.jpg"});
        QColor middle;
        bool invalid = false;
        bool hasPicture = true;
        slideShow(false, [&](LargePicture& v) {
            at(1, [&] {
                if (change == Change::Replaced)
                    writeSolid(src("p1.jpg"), Qt::blue);
                else
                    ASSERT_TRUE(QFile::remove(src("p1.jpg")));
                before = folder.hashes();
            });
            at(3, [&] {
                const QImage& shown = v.imgLarge->picture();
                hasPicture = v.imgLarge->hasPicture();
                if (hasPicture)
                    middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
                invalid = v.lblInvalidPicture->visible();
            });
            // Stopped on the next photo: the main window's own messages for a missing photo
            // are not the viewer's.
            at(5, [&] { press(v.cmdStop); });
        });
        EXPECT_EQ(context.state.CurrentIndex, 2);
        EXPECT_EQ(invalid, change == Change::Deleted);
        if (change == Change::Replaced) {
            ASSERT_TRUE(hasPicture);
            EXPECT_GT(middle.blue(), 200);
            EXPECT_LT(middle.red(), 60);
        } else {
            EXPECT_FALSE(hasPicture);
        }
        EXPECT_EQ(messages.count(), 0);
    }
}

// A phone's portrait photo (stored on its side with EXIF Orientation 6) stands upright in a
// portrait box: the first photo of the show and the next one, which was decoded ahead.
TEST_F(ViewerTest, PortraitPhonePhotosStandUpright) {
    folder.makeFolder("src");
    for (const char* name : {"a.jpg", "b.jpg"})
        folder.writeFile(QStringLiteral("src/") + name, imagetest::phonePortraitJpeg(120, 240));
    open(Newer, {"a.jpg", "b.jpg"});
    std::vector<QImage> shown;
    std::vector<QSize> boxes;
    slideShow(false, [&](LargePicture& v) {
        const auto look = [&] {
            shown.push_back(v.imgLarge->picture());
            boxes.push_back(v.imgLarge->widget()->size());
        };
        at(1, look);
        at(3, look);
        at(4, [&] { press(v.cmdStop); });
    });
    ASSERT_EQ(shown.size(), 2u);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(boxes[k].height(), boxes[k].width());
        ASSERT_FALSE(shown[k].isNull());
        EXPECT_GT(shown[k].height(), shown[k].width());
        // White above, black below, as the phone was held.
        EXPECT_GT(imagetest::rowGrey(shown[k], shown[k].height() / 8), 200);
        EXPECT_LT(imagetest::rowGrey(shown[k], shown[k].height() * 7 / 8), 50);
    }
}

// The show's pace is measured on the monotonic clock: a show that runs past midnight goes on
// stepping every 2 seconds.
TEST_F(ViewerTest, ThePaceHoldsAcrossMidnight) {
    openPhotos(8);
    clock.advance(86400 - 5 - clock.secondsSinceMidnight()); // 23:59:55
    std::vector<int> shown;
    std::vector<double> timeOfDay;
    slideShow(false, [&](LargePicture& v) {
        for (int k = 0; k < 6; ++k)
            at(2.0 * k + 1, [&] {
                shown.push_back(context.state.CurrentIndex);
                timeOfDay.push_back(clock.secondsSinceMidnight());
            });
        at(11.5, [&] { press(v.cmdStop); });
    });
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(timeOfDay.size(), 6u);
    EXPECT_GT(timeOfDay.front(), 86390);
    EXPECT_LT(timeOfDay.back(), 10); // past midnight
    const std::vector<double> lasted = clock.waitsLasted();
    ASSERT_GE(lasted.size(), 6u);
    for (std::size_t k = lasted.size() - 6; k + 1 < lasted.size(); ++k)
        EXPECT_EQ(lasted[k], 2) << k;
}

// After the show the main window carries on from the photo it ended on, in both layouts.
TEST_F(ViewerTest, MainWindowCarriesOnFromThePhotoTheShowEndedOn) {
    struct Case {
        const char* what;
        QString layout;
        std::vector<int> ticks;
        bool selectedOnly;
        double stopAt; // seconds after the start: step k shows at 2k
        int pointer;   // -2: as before the show
        QString where;
        bool photoShown;
    };
    const std::vector<Case> cases = {
        {"all, ended on 3 of ticks 2 and 5", Newer, {2, 5}, false, 7, 5, "6 of 7", true},
        {"all, ended on 6 wraps to 2", Newer, {2, 5}, false, 13, 2, "3 of 7", true},
        {"older: all, ended on 3", Older, {2, 5}, false, 7, 5, "6 of 7", true},
        {"all, nothing ticked", Newer, {-1}, false, 7, -2, "4 of 7", false},
        {"older: all, nothing ticked", Older, {-1}, false, 7, -2, "4 of 7", false},
        {"ticked, ended on the third", Newer, {1, 3, 4, 6}, true, 5, 4, "3 of 4", true},
        {"older: ticked, ended on the third", Older, {1, 3, 4, 6}, true, 5, 4, "3 of 4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        opened = false;
        freshState();
        MainWindow& w = openPhotos(7, c.ticks, c.layout);
        const int pointerBefore = context.state.CurrentListIndex;
        slideShow(c.selectedOnly,
                  [&](LargePicture& v) { at(c.stopAt, [&] { press(v.cmdStop); }); });
        const int pointer = c.pointer == -2 ? pointerBefore : c.pointer;
        EXPECT_EQ(context.state.CurrentListIndex, pointer);
        EXPECT_EQ(w.lblWhereAt->caption(), c.where);
        EXPECT_EQ(w.fraNoImage->visible(), !c.photoShown);
        if (c.photoShown) {
            const QString path = src(QStringLiteral("p%1.jpg").arg(pointer));
            EXPECT_EQ(w.List1->listIndex(), pointer);
            EXPECT_EQ(context.state.CurrentPhotoPath, path);
            EXPECT_EQ(w.txtNewName->text(), QStringLiteral("p%1").arg(pointer));
            EXPECT_EQ(w.imgMainBox ? w.imgMainBox->sourcePath() : w.imgMainPicture->picturePath(),
                      path);
        } else {
            EXPECT_FALSE(w.txtNewName->enabled());
            EXPECT_EQ(context.state.CurrentIndex, 3);
        }
        EXPECT_EQ(messages.count(), 0);
        expectFlagsClear();
    }
}

// "Large Picture" and the double click on the picture show the current photo with its name
// and the hint; nothing steps, the remote never shows, and a double click closes it.
TEST_F(ViewerTest, LargePictureShowsTheCurrentPhotoUntilADoubleClick) {
    for (const QString& layout : {Newer, Older}) {
        SCOPED_TRACE(layout.toStdString());
        window.reset();
        opened = false;
        freshState();
        MainWindow& w = openPhotos(4);
        press(w.cmdNext);
        press(w.cmdNext);
        ModalScript modal(forms);
        modal.then(LargePicture::FormName, [&](ui::Form& f) {
            auto& v = dynamic_cast<LargePicture&>(f);
            EXPECT_TRUE(v.lblMessage->visible());
            EXPECT_FALSE(v.fraInformation->visible());
            EXPECT_FALSE(v.fraFlipSpeed->visible());
            EXPECT_EQ(v.lblPhotoName->caption(), "p2");
            EXPECT_TRUE(v.imgLarge->hasPicture());
            EXPECT_FALSE(v.lblInvalidPicture->visible());
            EXPECT_FALSE(covers(v.lblMessage, v.lblPhotoName));
            EXPECT_LT(v.lblMessage->top() + v.lblMessage->height(), v.imgLarge->top());
            moveOver(v.imgLarge->widget(), QPoint(10, 10));
            EXPECT_FALSE(v.fraFlipSpeed->visible());
            rightClick(v.imgLarge->widget(), QPoint(10, 10));
            EXPECT_TRUE(v.ShowPaused);
            EXPECT_FALSE(reachable(v.cmdNext));
            EXPECT_FALSE(v.showLoopRunning());
            QTest::mouseDClick(v.imgLarge->widget(), Qt::LeftButton, {}, QPoint(10, 10));
        });
        if (layout == Newer)
            press(w.cmdLargePicture);
        else
            QTest::mouseDClick(w.imgMain->widget(), Qt::LeftButton, {}, QPoint(10, 10));
        forms.settle();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_TRUE(forms.modalStack().empty());
        EXPECT_EQ(context.state.CurrentListIndex, 2);
        EXPECT_EQ(w.txtNewName->text(), "p2");
        EXPECT_FALSE(context.state.AbortWait);
        expectFlagsClear();
    }
}

// A photo as tall as its box starts just under the name and the hint: the hint's empty edge
// leaves the photo's top rows showing.
TEST_F(ViewerTest, TheHintLeavesATallPhotoUncovered) {
    screen.setOverride(1280, 1024);
    folder.makeFolder("src");
    QImage tall(48, 96, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    ASSERT_TRUE(tall.save(src("p0.jpg"), "JPG", 95));
    MainWindow& w = open(Newer, {"p0.jpg"});
    QRect photo, hint;
    QImage seen;
    bool hintShown = false;
    ModalScript modal(forms);
    modal.then(LargePicture::FormName, [&](ui::Form& f) {
        auto& v = dynamic_cast<LargePicture&>(f);
        photo = v.imgLarge->widget()->geometry();
        hint = v.lblMessage->widget()->geometry();
        hintShown = v.lblMessage->visible();
        seen = v.widget()->grab().toImage();
        v.unload();
    });
    press(w.cmdLargePicture);
    forms.settle();
    EXPECT_EQ(modal.pending(), 0);
    ASSERT_TRUE(hintShown);
    const int row = photo.top();
    ASSERT_LT(row, hint.bottom()); // the hint's edge reaches over the photo
    for (int x : {hint.left() + 2, hint.center().x(), hint.right() - 2}) {
        SCOPED_TRACE(x);
        if (x <= photo.left() || x >= photo.right())
            continue;
        const QColor c = seen.pixelColor(x, row);
        EXPECT_GT(c.blue(), 200);
        EXPECT_LT(c.red(), 60);
    }
}

// The remote: "Hide" and the bottom band of the screen hide it, a move over the photo brings
// it back, and the bar in that band does not hide it; the right button pauses on the photo
// and the background only.
TEST_F(ViewerTest, RemoteHidesAndComesBack) {
    openPhotos(3);
    std::vector<bool> remote;
    QStringList pause;
    slideShow(false, [&](LargePicture& v) {
        const auto look = [&] { remote.push_back(v.fraFlipSpeed->visible()); };
        const int bottom = v.widget()->height() - 5;
        look(); // shown when the show starts
        press(v.cmdHideRemote);
        look();
        moveOver(v.imgLarge->widget(), QPoint(20, 20));
        look();
        moveOver(v.fraInformation->widget(), QPoint(5, v.fraInformation->widget()->height() - 2));
        look(); // the bar lies in the band, and keeps it
        moveOver(v.widget(), QPoint(2, bottom - 60));
        look(); // above the band
        moveOver(v.widget(), QPoint(2, bottom));
        look();
        rightClick(v.fraInformation->widget(), QPoint(5, 5));
        pause << v.cmdPause->caption();
        rightClick(v.imgLarge->widget(), QPoint(20, 20));
        pause << v.cmdPause->caption();
        rightClick(v.widget(), QPoint(2, 2));
        pause << v.cmdPause->caption();
        moveOver(v.imgLarge->widget(), QPoint(20, 20));
        press(v.cmdStop);
    });
    EXPECT_EQ(remote, (std::vector<bool>{true, false, true, true, true, false}));
    EXPECT_EQ(pause, QStringList({"Pause", "GO", "Pause"}));
}

TEST_F(ViewerTest, ToolTipsFollowTheUsefulTipsOption) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        window.reset();
        opened = false;
        freshState();
        openPhotos(2);
        context.state.ToolTipsOn = on; // as the main window's tips box leaves it
        QStringList tips;
        slideShow(false, [&](LargePicture& v) {
            tips << v.cmdPause->toolTipText() << v.cmdReturn->toolTipText()
                 << v.lblMessage->toolTipText();
            press(v.cmdStop);
        });
        EXPECT_EQ(tips[0], on ? "  Pauses SlideShow  OR  Continues SlideShow if Paused (RIGHT "
                                "MOUSE CLICK CAUSES SAME EFFECT) "
                              : "");
        EXPECT_EQ(tips[1], on ? "  Returns to Main Processing Screen  " : "");
        EXPECT_EQ(tips[2], "Double Click:  PRESS LEFT MOUSE Button 2 Times in Quick Succession");
    }
}

// On a 1280 x 1024 screen the window fills the screen and the controls stand where the load
// puts them; the photo is fitted and centred 200 above the middle.
TEST_F(ViewerTest, TheWindowFillsTheScreen) {
    screen.setOverride(1280, 1024);
    openPhotos(2);
    slideShow(false, [&](LargePicture& v) {
        EXPECT_EQ(v.widget()->geometry(), QRect(0, 0, 1280, 1024));
        EXPECT_TRUE(v.widget()->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(v.imgLarge->left(), 750);
        EXPECT_EQ(v.imgLarge->width(), 17700);
        EXPECT_EQ(v.imgLarge->height(), 13275);
        EXPECT_EQ(v.imgLarge->top(), (15360 - 13275) / 2.0 - 200);
        EXPECT_EQ(v.fraInformation->left(), 5212.5);
        EXPECT_EQ(v.fraInformation->top(), 14510);
        EXPECT_EQ(v.fraFlipSpeed->top(), 5427.5);
        EXPECT_EQ(v.lblInvalidPicture->left(), 8032.5);
        EXPECT_EQ(v.lblInvalidPicture->top(), 4450);
        EXPECT_EQ(v.lblPhotoName->left(), 8947.5);
        EXPECT_EQ(v.imgLarge->picture().size(), v.imgLarge->widget()->size());
        press(v.cmdStop);
    });
}

} // namespace
} // namespace ld::test
