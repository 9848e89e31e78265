// A portrait photo saved by the editor. Its depth map, the depth map's confidence map and its
// original, unblurred picture, kept as base64 in the extended XMP, are cut, flipped and turned
// with the picture at their own scale, each in its own format (a PNG map losslessly, a grey
// JPEG map grey); the extended XMP is written again over segments whose offsets and length are
// true, under the GUID that is its MD5, which the main XMP names. A colour edit leaves out the
// original picture, which no longer is the picture's, and keeps the depth map; a depth map that
// cannot be read goes with all that points at it. The save says what it left out.

#include "editor_fixture.h"
#include "picture_track.h"
#include "tests/platform/portrait_fixtures.h"
#include "tests/support/ExternalTool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace ld::test {
namespace {

using namespace ld::portraittest;

// exiftool's reading of a file: what it warns of, the main XMP's GUID of the extended XMP and
// the portrait's tags (numbers unformatted, by group, binary values as "base64:...").
QJsonObject exiftool(const QString& path) {
    QJsonObject read = QJsonDocument::fromJson(
                           runTool("exiftool", {"-j", "-n", "-a", "-G1", "-b", "-ExifTool:Warning",
                                                "-XMP-xmpNote:all", "-XMP-GDepth:all",
                                                "-XMP-GImage:all", "-XMP-dc:Title", path}))
                           .array()
                           .first()
                           .toObject();
    read.remove("SourceFile");
    return read;
}

// A binary value exiftool read.
QByteArray binary(const QJsonObject& read, const QString& tag) {
    const QString value = read.value(tag).toString();
    return value.startsWith("base64:") ? QByteArray::fromBase64(value.mid(7).toLatin1())
                                       : QByteArray();
}

// The tags left when the pictures' are taken out.
QJsonObject withoutPictures(QJsonObject read) {
    for (const char* tag :
         {"XMP-GDepth:DepthImage", "XMP-GDepth:Confidence", "XMP-GImage:ImageData"})
        read.remove(tag);
    return read;
}

// A picture kept in the XMP, stored as the photo's picture is, shown upright by the photo's
// `orientation` (1 or 6).
struct Track : PictureTrack {
    Track(QSize stored, int orientation) {
        size = stored;
        if (orientation == 6) {
            magick << "-rotate"
                   << "90";
            size.transpose();
        }
    }
};

// The pictures a portrait keeps, tracked through the edits.
struct Tracks {
    Track depth;
    Track original;
};

class EditorPortraitTest : public EditorFixture {
protected:
    void SetUp() override { folder.makeFolder(QStringLiteral("src")); }

    // Edits, one letter each: those of editBy, C a crop to a rectangle dragged on the picture,
    // S Save (then go on). Then Save; `leftOut`, when given, is what the message after each
    // save says was left out.
    void editAndSave(const QString& name, const QString& edits, Tracks& tracks,
                     const QStringList& leftOut = {}) {
        select(name);
        edit([&](EditorWindow& e) {
            for (const QChar edit : edits + "S") {
                const char letter = edit.toLatin1();
                if (letter == 'C') {
                    e.cmdRect->click();
                    drag(e, QPoint(37, 23), QPoint(171, 129));
                    const QRect part = e.imageBox->selection();
                    ASSERT_FALSE(part.isEmpty());
                    tracks.depth.crop(part, picture(e).size());
                    tracks.original.crop(part, picture(e).size());
                    e.cmdCrop->click();
                } else if (letter == 'S') {
                    if (e.Altered)
                        messages.answerYes(EditorWindow::AlteredQuestion);
                    if (!leftOut.isEmpty())
                        messages.expectOk(EditorWindow::savedWithoutMessage(src(name), leftOut));
                    e.cmdSave->click();
                    EXPECT_FALSE(e.cmdSave->enabled());
                } else {
                    editBy(e, letter);
                    tracks.depth.follow(letter);
                    tracks.original.follow(letter);
                }
            }
        });
    }

    // `source` moved as ImageMagick moves it.
    QImage magick(const QByteArray& source, const QStringList& moves, const char* format) {
        const QString path = scratch.filePath(QStringLiteral("kept.") + format);
        imagetest::writeBytes(path, source);
        return QImage::fromData(
            runTool("convert", QStringList{path} + moves + QStringList{"png:-"}), "PNG");
    }

    // The extended XMP of a saved photo, checked whole: its segments' offsets and length true,
    // their GUID the MD5 of the packet and the one the main XMP names; exiftool (`read`) finds
    // it whole.
    static QByteArray checkedExtension(const QString& path, const QJsonObject& read) {
        const std::vector<ExtensionPart> parts = extensionParts(imagetest::fileBytes(path));
        EXPECT_FALSE(parts.empty());
        QString problem;
        const QByteArray packet = joinedExtension(parts, problem);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        for (const ExtensionPart& part : parts)
            EXPECT_LE(part.data.size(), 65000);
        EXPECT_FALSE(read.contains("ExifTool:Warning"))
            << read["ExifTool:Warning"].toString().toStdString();
        EXPECT_EQ(read["XMP-xmpNote:HasExtendedXMP"].toString(),
                  QString::fromLatin1(md5Guid(packet)));
        EXPECT_FALSE(parts.empty() || parts.front().guid != md5Guid(packet));
        return packet;
    }

    QTemporaryDir scratch;
};

// The portrait's tags but its pictures and the GUID, as the photo has them: the depth map's
// settings and the pictures' types in the main XMP, and its title.
QJsonObject portraitTags(const char* depthMime, bool original = true) {
    QJsonObject tags = {
        {"XMP-GDepth:Format", "RangeInverse"},
        {"XMP-GDepth:Near", 0.5},
        {"XMP-GDepth:Far", 4.25},
        {"XMP-GDepth:Units", "m"},
        {"XMP-GDepth:MeasureType", "OpticalAxis"},
        {"XMP-GDepth:Mime", depthMime},
        {"XMP-GDepth:ConfidenceMime", "image/png"},
        {"XMP-dc:Title", "Portrait"},
    };
    if (original)
        tags["XMP-GImage:ImageMimeType"] = "image/jpeg";
    return tags;
}

// Turned, mirrored and cut, the depth map, its confidence map and the original picture go with
// the picture: in their own format, at their own scale, their pixels moved as the picture's.
TEST_F(EditorPortraitTest, ThePicturesInTheXmpFollowEveryCropFlipAndTurn) {
    struct Case {
        const char* name;
        Depth depth;
        int orientation;
        const char* edits;
    };
    const Case cases[] = {
        {"turned", Depth::Png, 1, "R"},
        {"mirrored", Depth::Png, 1, "H"},
        {"upside down, turned", Depth::Png, 1, "VR"},
        {"cropped", Depth::Png, 1, "C"},
        {"turned, cropped", Depth::Png, 1, "RC"},
        {"stored on its side, mirrored", Depth::Png, 6, "H"},
        {"turned, saved, turned again", Depth::Png, 1, "RSR"},
        {"a grey JPEG map, turned", Depth::Jpeg, 1, "R"},
        {"a grey JPEG map, cropped", Depth::Jpeg, 1, "C"},
    };
    std::vector<Portrait> portraits;
    QStringList names;
    for (const Case& c : cases) {
        PortraitSpec spec;
        spec.depthForm = c.depth;
        spec.orientation = c.orientation;
        portraits.push_back(portraitPhoto(spec));
        ASSERT_GE(portraits.back().partCount, 2);
        names << QString(c.name) + ".jpg";
        folder.writeFile("src/" + names.back(), portraits.back().photo);
    }
    open(Newer, names);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Portrait& p = portraits[i];
        SCOPED_TRACE(c.name);
        const QString path = src(names[qsizetype(i)]);
        Tracks tracks{Track(QSize(200, 150), c.orientation), Track(QSize(400, 300), c.orientation)};
        editAndSave(names[qsizetype(i)], c.edits, tracks);

        const QJsonObject read = exiftool(path);
        checkedExtension(path, read);
        // The original picture alone fills more than one segment till a crop cuts it down.
        if (!QByteArray(c.edits).contains('C')) {
            EXPECT_GE(extensionParts(imagetest::fileBytes(path)).size(), 2u);
        }
        EXPECT_EQ(QImage::fromData(imagetest::fileBytes(path), "JPEG").size(),
                  tracks.original.size);

        const QByteArray depth = binary(read, "XMP-GDepth:DepthImage");
        const QImage depthRead = QImage::fromData(depth);
        const QImage depthExpected =
            magick(p.depth, tracks.depth.magick, c.depth == Depth::Png ? "png" : "jpg");
        ASSERT_EQ(depthRead.size(), tracks.depth.size);
        if (c.depth == Depth::Png) {
            EXPECT_TRUE(depth.startsWith("\x89PNG\r\n\x1A\n"));
            EXPECT_EQ(depthRead.format(), QImage::Format_Grayscale8);
            EXPECT_EQ(greyDifference(depthRead, depthExpected), 0)
                << "a PNG map is moved losslessly";
        } else {
            EXPECT_EQ(jpegtest::components(depth), 1) << "a grey JPEG map stays grey";
            EXPECT_LT(imagetest::averageChannelDifference(
                          depthRead.convertToFormat(QImage::Format_RGB32),
                          depthExpected.convertToFormat(QImage::Format_RGB32)),
                      2.0);
        }
        const QImage confidence = QImage::fromData(binary(read, "XMP-GDepth:Confidence"), "PNG");
        EXPECT_EQ(greyDifference(confidence, magick(p.confidence, tracks.depth.magick, "png")), 0);

        const QByteArray original = binary(read, "XMP-GImage:ImageData");
        EXPECT_TRUE(original.startsWith("\xFF\xD8\xFF"));
        const QImage originalRead = jpegtest::storedPicture(original);
        ASSERT_EQ(originalRead.size(), tracks.original.size);
        EXPECT_LT(imagetest::averageChannelDifference(
                      originalRead, magick(p.original, tracks.original.magick, "jpg")
                                        .convertToFormat(QImage::Format_RGB32)),
                  3.0);

        QJsonObject tags = withoutPictures(read);
        tags.remove("XMP-xmpNote:HasExtendedXMP");
        EXPECT_EQ(tags, portraitTags(c.depth == Depth::Png ? "image/png" : "image/jpeg"));
    }
    QStringList changed;
    for (const QString& name : names)
        changed << "changed src/" + name;
    changed.sort();
    expectChanges(changed);
}

const QString kOriginalRecoloured =
    "The original picture in the XMP (the portrait before its background was blurred) was left "
    "out: it lacks the colour changes made to the picture.";

// A colour edit: the original picture no longer is the picture's original and goes, with its
// type; the depth map measures distance and stays, as it was, or turned with a turn.
TEST_F(EditorPortraitTest, AColourEditLeavesOutTheOriginalPictureAndKeepsTheDepthMap) {
    const Portrait p = portraitPhoto();
    const char* const names[] = {"brighter.jpg", "brighter, turned.jpg"};
    for (const char* name : names)
        folder.writeFile(QStringLiteral("src/") + name, p.photo);
    open(Newer, {names[0], names[1]});
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const bool turned = QString(name).contains("turned");
        Tracks tracks{Track(QSize(200, 150), 1), Track(QSize(400, 300), 1)};
        editAndSave(name, turned ? "BR" : "B", tracks, {kOriginalRecoloured});
        const QString path = src(name);
        const QJsonObject read = exiftool(path);
        const QByteArray packet = checkedExtension(path, read);
        EXPECT_FALSE(packet.contains("GImage"));
        const QByteArray depth = binary(read, "XMP-GDepth:DepthImage");
        if (turned) {
            EXPECT_EQ(greyDifference(QImage::fromData(depth, "PNG"),
                                     magick(p.depth, tracks.depth.magick, "png")),
                      0);
        } else
            EXPECT_EQ(depth, p.depth) << "as it was";
        EXPECT_FALSE(binary(read, "XMP-GDepth:Confidence").isEmpty());
        QJsonObject tags = withoutPictures(read);
        tags.remove("XMP-xmpNote:HasExtendedXMP");
        EXPECT_EQ(tags, portraitTags("image/png", false)) << "no tag of the original picture";
    }
    expectChanges({"changed src/brighter, turned.jpg", "changed src/brighter.jpg"});
}

const QString kDepthUnreadable =
    "The depth map in the XMP could not be read to be cut and turned with the picture, so it was "
    "left out together with its confidence map and settings.";

// A depth map that cannot be read cannot follow a turn: it goes, with its confidence map and
// every setting of it in the main XMP; the original picture stays, turned. Where nothing else
// was in the extended XMP, it goes whole, and the main XMP no longer names it. A colour edit
// leaves such a map as it was.
TEST_F(EditorPortraitTest, ADepthMapThatCannotBeReadIsLeftOutWithAllThatPointsAtIt) {
    PortraitSpec withOriginal;
    withOriginal.depthForm = Depth::Unreadable;
    PortraitSpec alone = withOriginal;
    alone.original = false;
    alone.confidence = false;
    const Portrait p = portraitPhoto(withOriginal);
    const Portrait lone = portraitPhoto(alone);
    ASSERT_EQ(lone.partCount, 1);
    folder.writeFile("src/turned.jpg", p.photo);
    folder.writeFile("src/alone, turned.jpg", lone.photo);
    folder.writeFile("src/alone, brighter.jpg", lone.photo);
    open(Newer, {"turned.jpg", "alone, turned.jpg", "alone, brighter.jpg"});

    Tracks tracks{Track(QSize(200, 150), 1), Track(QSize(400, 300), 1)};
    editAndSave("turned.jpg", "R", tracks, {kDepthUnreadable});
    const QString turned = src("turned.jpg");
    const QJsonObject read = exiftool(turned);
    const QByteArray packet = checkedExtension(turned, read);
    EXPECT_FALSE(packet.contains("GDepth"));
    EXPECT_EQ(jpegtest::storedPicture(binary(read, "XMP-GImage:ImageData")).size(),
              QSize(300, 400));
    QJsonObject tags = withoutPictures(read);
    tags.remove("XMP-xmpNote:HasExtendedXMP");
    EXPECT_EQ(tags, QJsonObject(
                        {{"XMP-GImage:ImageMimeType", "image/jpeg"}, {"XMP-dc:Title", "Portrait"}}))
        << "no tag of the depth map";

    Tracks alsoTracks{Track(QSize(200, 150), 1), Track(QSize(400, 300), 1)};
    editAndSave("alone, turned.jpg", "R", alsoTracks, {kDepthUnreadable});
    const QString alonePath = src("alone, turned.jpg");
    EXPECT_TRUE(extensionParts(imagetest::fileBytes(alonePath)).empty());
    EXPECT_EQ(exiftool(alonePath), QJsonObject({{"XMP-dc:Title", "Portrait"}}))
        << "nothing names an extended XMP, nothing tells of a depth map";

    editAndSave("alone, brighter.jpg", "B", alsoTracks);
    const QString brighter = src("alone, brighter.jpg");
    EXPECT_EQ(extensionParts(imagetest::fileBytes(brighter)).size(), 1u);
    EXPECT_TRUE(imagetest::fileBytes(brighter).contains(lone.parts)) << "as it was";
    EXPECT_EQ(exiftool(brighter)["XMP-xmpNote:HasExtendedXMP"].toString(),
              QString::fromLatin1(lone.guid));
    expectChanges({"changed src/alone, brighter.jpg", "changed src/alone, turned.jpg",
                   "changed src/turned.jpg"});
}

} // namespace
} // namespace ld::test
