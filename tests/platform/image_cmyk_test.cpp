// CMYK photos decoded in their true colours: through the colour profile they carry, else the
// standard CMYK profile, as LittleCMS's own converter converts the same file, blacks deep; at
// the size asked, by the decoder's own scaling; upright. With no profile at all, the textbook
// formula.

#include "cmyk_fixtures.h"
#include "image_fixtures.h"
#include "jpeg_fixtures.h"

#include "platform/image/CmykColour.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageOps.h"
#include "platform/image/PictureBytes.h"
#include "tests/support/TempFolder.h"

#include <QColorSpace>
#include <gtest/gtest.h>
#include <map>

namespace ld {
namespace {

using namespace ld::cmyktest;

// The standard profile with its header's rendering intent set to relative colorimetric.
QString relativeIntentProfile(const test::TempFolder& folder) {
    QByteArray profile = imagetest::fileBytes(kStandardProfile);
    if (profile.size() > 68)
        profile[67] = char(INTENT_RELATIVE_COLORIMETRIC); // bytes 64..67, big-endian
    return folder.writeFile("relative.icc", profile);
}

// The old reading: Qt's decoder, with the textbook formula.
QImage textbookColours(const QByteArray& jpeg) {
    return QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32);
}

TEST(CmykPhotos, AreShownThroughTheirProfileAsLittleCmsConvertsThem) {
    test::TempFolder folder;
    const QImage picture = colourfulPicture(803, 601); // sides not whole blocks
    const QByteArray profiled = cmykJpeg(picture, kStandardProfile);
    ASSERT_EQ(jpegtest::components(profiled), 4);
    ASSERT_EQ(jpegtest::profileColourSpace(profiled), "CMYK");
    const QString relative = relativeIntentProfile(folder);
    folder.writeFile("profiled.jpg", profiled);
    folder.writeFile("relative.jpg", cmykJpeg(picture, relative));
    folder.writeFile("bare.jpg", cmykJpeg(picture, kStandardProfile, false));
    folder.writeFile("progressive.jpg",
                     cmykJpeg(picture, kStandardProfile, true, {"-interlace", "JPEG"}));
    folder.writeFile("upright.jpg", PictureBytes::jpegWithSegmentsAfterSoi(
                                        profiled, imagetest::orientationSegment(6, false)));
    ASSERT_TRUE(
        jpegtest::profileColourSpace(imagetest::fileBytes(folder.filePath("bare.jpg"))).isEmpty());
    const test::TreeHashes before = folder.hashes();

    struct Case {
        const char* file;
        int intent;      // the profile's rendering intent, which jpgicc is told
        QString profile; // jpgicc's for a photo that carries none
        QSize box;       // shown in; invalid: its own size
        double leastPsnr;
        int orientation = 1;
    };
    constexpr int kPerceptual = INTENT_PERCEPTUAL;
    constexpr int kRelative = INTENT_RELATIVE_COLORIMETRIC;
    const Case cases[] = {
        {"profiled.jpg", kPerceptual, {}, {}, kLeastPsnr},
        {"profiled.jpg", kPerceptual, {}, {200, 150}, kLeastPsnrSmaller}, // the decoder's 2/8
        {"relative.jpg", kRelative, {}, {}, kLeastPsnr},
        {"bare.jpg", kPerceptual, kStandardProfile, {}, kLeastPsnr},
        {"bare.jpg", kPerceptual, kStandardProfile, {320, 240}, kLeastPsnrSmaller},
        // An eighth of a progressive photo: never from its first scans alone.
        {"progressive.jpg", kPerceptual, {}, {100, 75}, kLeastPsnrSmaller},
        {"upright.jpg", kPerceptual, {}, {300, 400}, kLeastPsnrSmaller, 6},
    };
    // LittleCMS's conversions, by the picture data, intent and profile (the turned photo's are
    // the first one's).
    std::map<QByteArray, QImage> converted;
    for (const Case& c : cases) {
        const QString what =
            QStringLiteral("%1 in %2 x %3").arg(c.file).arg(c.box.width()).arg(c.box.height());
        SCOPED_TRACE(what.toStdString());
        const QByteArray jpeg = imagetest::fileBytes(folder.filePath(c.file));
        const auto decoded = ImageCodecs::read(folder.filePath(c.file), c.box);
        ASSERT_TRUE(decoded);
        const QSize upright = c.orientation == 6 ? QSize(601, 803) : QSize(803, 601);
        EXPECT_EQ(decoded->fullSize, upright);
        const QSize shown = ImageCodecs::shrunkToFit(upright, c.box);
        ASSERT_EQ(decoded->image.size(), shown);
        EXPECT_EQ(decoded->image.format(), QImage::Format_RGB32);
        EXPECT_EQ(decoded->image.colorSpace(), QColorSpace(QColorSpace::SRgb));
        EXPECT_EQ(decoded->scaledByDecoder, c.box.isValid());

        const QByteArray key =
            jpegtest::scanData(jpeg) + QByteArray::number(c.intent) + c.profile.toUtf8();
        if (!converted.count(key))
            converted[key] = lcmsSrgb(jpeg, c.intent, c.profile);
        const QImage theirs = smoothed(ImageOps::upright(converted[key], c.orientation), shown);
        EXPECT_GE(psnr(decoded->image, theirs), c.leastPsnr);
        if (!c.box.isValid()) {
            EXPECT_LE(imagetest::largestChannelDifference(decoded->image, theirs),
                      kMostChannelDifference);
        }
        // The textbook formula is far off.
        const QImage textbook =
            smoothed(ImageOps::upright(textbookColours(jpeg), c.orientation), shown);
        EXPECT_LT(psnr(textbook, theirs), 20);
    }
    EXPECT_EQ(test::treeChanges(before, folder.hashes()), QStringList());
}

// Blacks deep: the press's black becomes sRGB's, as ImageMagick converts when told to
// compensate the black point. ImageMagick's default conversion leaves it a dark grey, and
// lies further from the picture the photo was made from.
TEST(CmykPhotos, BlacksAreDeepAsWithBlackPointCompensation) {
    struct Case {
        const char* what;
        double brightest;
        double leastPsnrCompensated; // against ImageMagick told to compensate
        double mostPsnrDefault;      // against ImageMagick's default
    };
    const Case cases[] = {
        {"every hue", 1.0, 45, 33},
        {"dark", 0.35, 48, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage original = colourfulPicture(400, 300, c.brightest);
        const QByteArray cmyk = cmykJpeg(original, kStandardProfile);
        const QImage ours = CmykColour::decodeJpeg(cmyk, original.size()).image;
        const QImage compensated = magickSrgb(cmyk, {"-black-point-compensation"});
        const QImage plain = magickSrgb(cmyk);
        ASSERT_EQ(ours.size(), original.size());
        EXPECT_GE(psnr(ours, compensated), c.leastPsnrCompensated);
        EXPECT_LE(psnr(ours, plain), c.mostPsnrDefault);
        EXPECT_LE(darkestGrey(ours) + 10, darkestGrey(plain));
        EXPECT_GE(psnr(ours, original), psnr(plain, original));
    }
}

// A profile the photo carries that cannot convert its colours (no conversion tables, or of
// another colour space) gives way to the standard one; with no usable profile at all, the
// textbook formula.
TEST(CmykPhotos, WithoutAUsableProfileTheStandardOneAndWithoutThatTheFormula) {
    const QByteArray bare = cmykJpeg(colourfulPicture(160, 120), kStandardProfile, false);
    ASSERT_EQ(jpegtest::components(bare), 4);
    const QSize size(160, 120);
    const QImage standard = CmykColour::decodeJpeg(bare, size).image;
    ASSERT_EQ(standard.size(), size);
    EXPECT_GE(psnr(standard, lcmsSrgb(bare, INTENT_PERCEPTUAL, kStandardProfile)), kLeastPsnr);

    QTemporaryDir dir;
    ASSERT_TRUE(writeSrgbProfile(dir.filePath("srgb.icc")));
    const QByteArray unusable[] = {
        jpegtest::iccProfile("CMYK", "no tables"),
        imagetest::fileBytes(dir.filePath("srgb.icc")),
    };
    for (const QByteArray& profile : unusable) {
        const QByteArray carried = jpegtest::withSegments(bare, jpegtest::iccSegment(profile));
        EXPECT_EQ(CmykColour::decodeJpeg(carried, size).image, standard);
    }

    // No standard profile installed.
    const QImage formula = CmykColour::decodeJpeg(bare, size, QByteArray()).image;
    ASSERT_EQ(formula.size(), size);
    EXPECT_LE(imagetest::largestChannelDifference(formula, textbookColours(bare)), 1);
    EXPECT_EQ(formula.colorSpace(), QColorSpace(QColorSpace::SRgb));

    // Not a CMYK JPEG: nothing.
    EXPECT_TRUE(
        CmykColour::decodeJpeg(jpegtest::jpegOf(colourfulPicture(16, 16), 90), QSize(16, 16))
            .image.isNull());
}

} // namespace
} // namespace ld
