// What the editor's Save keeps beside the picture, whether it moves the photo's blocks or
// encodes it again: a portrait photo's extended XMP (its depth map) right after the main XMP
// that names it; the makers' own segments, JUMBF and Photoshop resources spread over two
// segments, as found and in order, and content credentials left out and said; and a CMYK
// photo that carried an RGB profile written as sRGB pixels that say they are sRGB.

#include "editor_fixture.h"
#include "tests/platform/cmyk_fixtures.h"
#include "tests/platform/image_fixtures.h"
#include "tests/platform/segment_fixtures.h"
#include "tests/support/ExternalTool.h"

#include <QColorSpace>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

namespace ld::test {
namespace {

using namespace ld::segmenttest;

class EditorSegmentsTest : public EditorFixture {
protected:
    // Edits, one letter each, those of editBy. Then Save, or Save As `copy` when one is given; a
    // message after the save says what was left out when `leftOut`.
    void editAndSave(const QString& name, const QString& edits, const QString& copy = {},
                     bool leftOut = false) {
        select(name);
        edit([&](EditorWindow& e) {
            for (const QChar edit : edits)
                editBy(e, edit.toLatin1());
            if (!copy.isEmpty()) {
                if (leftOut)
                    messages.expectOk();
                saveAs(e, copy);
                return;
            }
            if (e.Altered)
                messages.answerYes(EditorWindow::AlteredQuestion);
            if (leftOut)
                messages.expectOk();
            e.cmdSave->click();
            EXPECT_FALSE(e.cmdSave->enabled());
        });
    }

    QByteArray bytes(const QString& name) const { return imagetest::fileBytes(src(name)); }
};

// exiftool's reading of a file's tags (numbers unformatted, by group).
QJsonObject exiftool(const QString& path, const QStringList& tags) {
    QStringList args = {"-j", "-n", "-G1"};
    for (const QString& tag : tags)
        args << "-" + tag;
    QJsonObject read =
        QJsonDocument::fromJson(runTool("exiftool", args << path)).array().first().toObject();
    read.remove("SourceFile");
    return read;
}

// A grainy 64 x 48 photo (its blocks turn exactly) with an EXIF block and `segments`.
QByteArray photo(const QByteArray& segments) {
    return jpegtest::withSegments(jpegtest::jpegOf(jpegtest::grainyPicture(64, 48), 90),
                                  imagetest::orientationSegment(1, false) + segments);
}

// XMP too large for one segment lives in extended XMP (a maker's HDR data, a portrait's depth
// map). Every save that leaves what it holds true, blocks moved or encoded, in place or as a
// copy, carries its segments byte for byte right after the main XMP, which still names their
// GUID, so that exiftool reads it back whole: HDR data under every edit, a depth map under a
// colour edit (cut or turned, it follows the picture: editor_portrait_test.cpp).
TEST_F(EditorSegmentsTest, ExtendedXmpStaysRightAfterTheMainXmp) {
    const ExtendedXmp portrait = extendedXmp(90000);
    const ExtendedXmp hdr = extendedXmp(90000, 7, 65000, Holding::HdrData);
    ASSERT_EQ(portrait.partCount, 2);
    ASSERT_EQ(hdr.partCount, 2);
    ASSERT_EQ(portrait.depth.size(), 90000);
    struct Case {
        const char* name;
        const ExtendedXmp& xmp;
        const char* edits;
        const char* copy; // Save As under this name; nullptr: Save
    };
    const Case cases[] = {
        {"turned.jpg", hdr, "R", nullptr},         {"hdr-brighter.jpg", hdr, "B", nullptr},
        {"hdr-copied.jpg", hdr, "RB", "hdr-copy"}, {"brighter.jpg", portrait, "B", nullptr},
        {"copied.jpg", portrait, "B", "copy"},
    };
    QStringList names;
    std::map<QString, QByteArray> sources;
    for (const Case& c : cases) {
        names << c.name;
        folder.writeFile(QStringLiteral("src/") + c.name, photo(c.xmp.main + c.xmp.parts));
        ASSERT_GT(bytes(c.name).size(), 100 * 1024);
        sources[c.name] = bytes(c.name);
        if (&c.xmp == &portrait) {
            ASSERT_EQ(runTool("exiftool", {"-b", "-XMP-GDepth:DepthImage", src(c.name)}),
                      portrait.depth);
        }
    }
    open(Newer, names);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editAndSave(c.name, c.edits, c.copy ? QString(c.copy) : QString());
        const QString saved = c.copy ? src(QString(c.copy) + ".jpg") : src(c.name);
        const QByteArrayList segments = applicationSegments(imagetest::fileBytes(saved));
        qsizetype main = -1;
        for (qsizetype i = 0; i < segments.size(); ++i)
            if (segments[i].mid(4).startsWith("http://ns.adobe.com/xap/1.0/"))
                main = i;
        ASSERT_GE(main, 0);
        EXPECT_EQ(segments.mid(main + 1), applicationSegments(photo(c.xmp.parts)).mid(1));
        const QJsonObject read = exiftool(saved, {"XMP-xmpNote:all", "Warning"});
        EXPECT_EQ(read["XMP-xmpNote:HasExtendedXMP"].toString(), QString::fromLatin1(c.xmp.guid));
        EXPECT_FALSE(read.contains("ExifTool:Warning"))
            << read["ExifTool:Warning"].toString().toStdString();
        if (&c.xmp == &portrait) {
            EXPECT_EQ(runTool("exiftool", {"-b", "-XMP-GDepth:DepthImage", saved}), portrait.depth);
            EXPECT_EQ(exiftool(saved, {"XMP-GDepth:Format"})["XMP-GDepth:Format"].toString(),
                      "RangeInverse");
        }
        if (c.copy) {
            EXPECT_EQ(bytes(c.name), sources[c.name]);
        }
    }
    expectChanges({"changed src/brighter.jpg", "changed src/hdr-brighter.jpg",
                   "changed src/turned.jpg", "added src/copy.jpg", "added src/hdr-copy.jpg"});
}

// The makers' own segments (APP3 META, APP5 RMETA, APP12 Ducky and PictureInfo), a JUMBF box,
// Photoshop resources over two APP13 segments (the IPTC caption crossing from one into the
// next) and a comment stay as found and in order, blocks moved or encoded; the content
// credentials, which vouch for the old file's bytes, are left out, and the message after the
// save says so.
TEST_F(EditorSegmentsTest, EveryOtherSegmentStaysInOrderAndWhatIsLeftOutIsSaid) {
    const QByteArray makers = makersSegments();
    const QByteArray carried = makers + otherJumbf(1) + photoshopAcrossTwoSegments(1200) +
                               jpegtest::segment(0xFE, "taken at dusk");
    const QByteArray credentials = contentCredentials(2);
    const QStringList tags = {"Ducky:all", "PictureInfo:all", "IPTC:all", "Photoshop:all",
                              "File:Comment"};
    const char* const names[] = {"turned.jpg", "brighter.jpg"};
    std::map<QString, QJsonObject> before;
    for (const char* name : names) {
        folder.writeFile(QStringLiteral("src/") + name, photo(credentials + carried));
        before[name] = exiftool(src(name), tags);
        EXPECT_EQ(before[name]["IPTC:Caption-Abstract"].toString(), QString(1200, 'c'));
        EXPECT_EQ(before[name]["Ducky:Quality"].toInt(), 80);
    }
    open(Newer, {names[0], names[1]});
    for (const char* name : names) {
        SCOPED_TRACE(name);
        editAndSave(name, QString(name) == "turned.jpg" ? "R" : "B", {}, true);
        ASSERT_GE(messages.count(), 1);
        const QString said = messages.boxes().back().text;
        EXPECT_TRUE(said.contains(name));
        EXPECT_TRUE(said.contains("The content credentials were left out")) << said.toStdString();

        QByteArrayList segments = applicationSegments(bytes(name));
        ASSERT_GE(segments.size(), 1);
        EXPECT_TRUE(segments.takeFirst().mid(4).startsWith(QByteArray("Exif\0\0", 6)));
        EXPECT_EQ(segments, applicationSegments(photo(carried)).mid(1));
        EXPECT_EQ(exiftool(src(name), tags), before[name]);
    }
    expectChanges({"changed src/brighter.jpg", "changed src/turned.jpg"});
}

// A CMYK photo that carries an RGB profile is shown through a CMYK profile in sRGB; saved, its
// pixels are those sRGB values and its profile is sRGB, so that a colour-managed reading of the
// file (ImageMagick converting through the file's profile) gives the pixels written.
TEST_F(EditorSegmentsTest, ACmykPhotoWithAnRgbProfileIsWrittenAsSrgb) {
    using namespace ld::cmyktest;
    const QByteArray rgbProfile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    ASSERT_EQ(rgbProfile.mid(16, 4), "RGB ");
    // 803 x 601: no exact turn, the picture is encoded.
    const QByteArray cmyk =
        jpegtest::withSegments(cmykJpeg(colourfulPicture(803, 601), kStandardProfile, false),
                               jpegtest::iccSegment(rgbProfile));
    ASSERT_EQ(jpegtest::components(cmyk), 4);
    ASSERT_EQ(jpegtest::profileColourSpace(cmyk), "RGB ");
    const char* const names[] = {"turned.jpg", "brighter.jpg"};
    for (const char* name : names)
        folder.writeFile(QStringLiteral("src/") + name, cmyk);
    open(Newer, {names[0], names[1]});
    for (const char* name : names) {
        SCOPED_TRACE(name);
        editAndSave(name, QString(name) == "turned.jpg" ? "R" : "B");
        const QByteArray saved = bytes(name);
        EXPECT_EQ(jpegtest::components(saved), 3);
        EXPECT_EQ(QImage::fromData(saved, "JPEG").colorSpace(), QColorSpace(QColorSpace::SRgb));
        const QImage written = jpegtest::storedPicture(saved);
        const QImage managed = magickSrgb(saved);
        ASSERT_EQ(managed.size(), written.size());
        EXPECT_LT(imagetest::averageChannelDifference(managed, written), 0.5);
        EXPECT_LE(imagetest::largestChannelDifference(managed, written), 3);
    }
    expectChanges({"changed src/brighter.jpg", "changed src/turned.jpg"});
}

} // namespace
} // namespace ld::test
