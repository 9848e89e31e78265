// A CMYK photo through the editor: a turn that cannot move its blocks exactly, or a colour
// edit, writes an RGB JPEG whose colours are the photo's profile conversion (as LittleCMS's
// own converter makes it) turned or brightened, and which says by its sRGB profile what its
// values mean.

#include "editor_fixture.h"
#include "tests/platform/cmyk_fixtures.h"
#include "tests/platform/image_fixtures.h"
#include "tests/platform/jpeg_fixtures.h"
#include "tests/support/ExternalTool.h"

#include "platform/image/ImageOps.h"

#include <functional>

namespace ld::test {
namespace {

using namespace ld::cmyktest;
using editor::Command;

class EditorCmykTest : public EditorFixture {
protected:
    // The profiled CMYK photo (803 x 601: no exact turn) of each name, listed.
    void openOnCmykPhotos(const QStringList& names) {
        cmyk = cmykJpeg(colourfulPicture(803, 601), kStandardProfile);
        ASSERT_EQ(jpegtest::profileColourSpace(cmyk), "CMYK");
        for (const QString& name : names)
            folder.writeFile("src/" + name, cmyk);
        open(Newer, names);
    }

    // Shows the photo on the main window, opens the editor, edits and saves (answering Yes to
    // the question for an altered picture).
    void editAndSave(const QString& name, const std::function<void(EditorWindow&)>& edits) {
        for (int entry = 0; entry < window->List1->listCount(); ++entry) {
            if (window->List1->list(entry) + ".jpg" == name)
                window->List1->setListIndex(entry);
        }
        ASSERT_EQ(context.state.CurrentPhotoPath, src(name));
        edit([&](EditorWindow& e) {
            edits(e);
            if (e.Altered)
                messages.answerYes(EditorWindow::AlteredQuestion);
            e.cmdSave->click();
            EXPECT_FALSE(e.cmdSave->enabled());
        });
    }

    static void rotate(EditorWindow& e) { e.commandButtons[size_t(Command::Rotate)]->click(); }
    static void brighten(EditorWindow& e) {
        e.commandButtons[size_t(Command::Bright)]->click();
        e.sliderBright->setValue(60);
        e.cmdOK->click();
    }

    QByteArray cmyk;
};

TEST_F(EditorCmykTest, TurnedOrBrightenedItKeepsItsProfileColours) {
    struct Case {
        const char* name;
        std::function<void(EditorWindow&)> edits;
        std::function<QImage(const QImage&)> sameEdit;
    };
    const Case cases[] = {
        {"turned.jpg", rotate, [](const QImage& p) { return ImageOps::turned(p, 1); }},
        {"brighter.jpg", brighten, [](const QImage& p) { return ImageOps::brightness(p, 60); }},
    };
    QStringList names;
    for (const Case& c : cases)
        names << c.name;
    openOnCmykPhotos(names);
    const QImage converted = lcmsSrgb(cmyk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editAndSave(c.name, c.edits);
        const QByteArray saved = imagetest::fileBytes(src(c.name));
        EXPECT_EQ(jpegtest::components(saved), 3);
        // Encoded again at the photo's quality: a little further off than the decode alone.
        const QImage written = jpegtest::storedPicture(saved);
        const QImage expected = c.sameEdit(converted);
        EXPECT_GE(psnr(written, expected), 40);
        EXPECT_LT(imagetest::averageChannelDifference(written, expected), 1.5);
    }
    names.sort();
    QStringList changed;
    for (const QString& name : names)
        changed << "changed src/" + name;
    expectChanges(changed);
}

// The written RGB file carries a colour profile that converts as sRGB does, whether the picture
// was turned or its colours changed.
TEST_F(EditorCmykTest, TheRgbFileWrittenCarriesAnSrgbProfile) {
    const std::pair<const char*, std::function<void(EditorWindow&)>> cases[] = {
        {"turned.jpg", rotate},
        {"brighter.jpg", brighten},
    };
    openOnCmykPhotos({"brighter.jpg", "turned.jpg"});
    for (const auto& [name, edits] : cases) {
        SCOPED_TRACE(name);
        editAndSave(name, edits);
        const QByteArray profile = runTool("exiftool", {"-b", "-ICC_Profile", src(name)});
        ASSERT_FALSE(profile.isEmpty());
        EXPECT_EQ(profile.mid(16, 4), "RGB ");

        // Its colours map onto LittleCMS's sRGB unchanged.
        cmsHPROFILE carried =
            cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
        ASSERT_NE(carried, nullptr);
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM transform = cmsCreateTransform(carried, TYPE_RGB_8, srgb, TYPE_RGB_8,
                                                     INTENT_RELATIVE_COLORIMETRIC, 0);
        ASSERT_NE(transform, nullptr);
        int largest = 0;
        for (int value = 0; value < 256; value += 15) {
            const uchar colours[4][3] = {{uchar(value), 0, 0},
                                         {0, uchar(value), 0},
                                         {0, 0, uchar(value)},
                                         {uchar(value), uchar(255 - value), 128}};
            uchar out[4][3];
            cmsDoTransform(transform, colours, out, 4);
            for (int i = 0; i < 4; ++i)
                for (int k = 0; k < 3; ++k)
                    largest = std::max(largest, std::abs(int(out[i][k]) - int(colours[i][k])));
        }
        EXPECT_LE(largest, 2);
        cmsDeleteTransform(transform);
        cmsCloseProfile(srgb);
        cmsCloseProfile(carried);
    }
    expectChanges({"changed src/brighter.jpg", "changed src/turned.jpg"});
}

} // namespace
} // namespace ld::test
