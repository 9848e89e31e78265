// Title-bar buttons: each window has the ones its design names and no others, and a window
// manager that draws a button anyway cannot minimise or maximise a window through it.

#include "load_fixture.h"

#include "common/NewFeatureNotice.h"
#include "folders/AlbumWindow.h"
#include "folders/NumberingDialog.h"
#include "folders/StartupWindow.h"

#include <QWidget>
#include <functional>

namespace ld::test {
namespace {

struct DecorationCase {
    const char* window;
    bool closeBox;
    bool minimiseBox;
};

class Decorations : public MainWindowFixture, public ::testing::WithParamInterface<DecorationCase> {
protected:
    ui::Form& make(const QString& name) {
        if (name == "frmMainRevised" || name == "frmMainOriginal") {
            bindLayout(name == "frmMainRevised" ? Newer : Older);
            return *window;
        }
        if (name == "frmSelectFolder")
            other = std::make_unique<StartupWindow>(context);
        else if (name == "frmSelectAlbum")
            other = std::make_unique<AlbumWindow>(context);
        else if (name == "frmAutoOptions")
            other = std::make_unique<NumberingDialog>(context);
        else
            other = std::make_unique<NewFeatureNoticeForm>(context, 0);
        return *other;
    }
    std::unique_ptr<ui::Form> other;
};

TEST_P(Decorations, TitleBarHasTheNamedButtonsOnlyAndTheSizeIsKept) {
    const DecorationCase dc = GetParam();
    ui::Form& form = make(dc.window);
    ASSERT_EQ(form.formName(), dc.window);
    QWidget* w = form.widget();
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint) << "every one of these windows has a title bar";
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), dc.closeBox);
    EXPECT_EQ(bool(flags & Qt::WindowSystemMenuHint), dc.closeBox) << "the window menu";
    EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), dc.minimiseBox);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // A window the user cannot resize tells the window manager so, which takes the
    // maximise button away where the window manager draws one of its own accord.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());

    // What a window manager's own button would do.
    w->setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(w->windowState(), Qt::WindowNoState) << "no window can be maximised";
    w->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(bool(w->windowState() & Qt::WindowMinimized), dc.minimiseBox);
    w->setWindowState(Qt::WindowNoState);
    // The program itself still can.
    form.setWindowState(ui::WindowState::Minimized);
    EXPECT_EQ(form.windowState(), ui::WindowState::Minimized);
    form.setWindowState(ui::WindowState::Normal);
}

INSTANTIATE_TEST_SUITE_P(Windows, Decorations,
                         ::testing::Values(DecorationCase{"frmSelectFolder", false, false},
                                           DecorationCase{"frmNewFeatureNotice", false, false},
                                           DecorationCase{"frmSelectAlbum", false, false},
                                           DecorationCase{"frmAutoOptions", false, false},
                                           DecorationCase{"frmMainRevised", true, true},
                                           DecorationCase{"frmMainOriginal", true, true}),
                         [](const ::testing::TestParamInfo<DecorationCase>& info) {
                             return std::string(info.param.window);
                         });

} // namespace
} // namespace ld::test
