// Photos of more than one picture saved by the editor. An HDR photo's gain map is cut and
// turned with the picture at its own scale (its blocks moved where they allow, else encoded in
// its own form with its own segments), left as it is by colour edits, and every picture-index
// offset and size and every container length of the file written points at what it names, as
// exiftool reads them. A gain map that cannot follow is left out with all that points at it,
// and the save says so. A stereo pair keeps its index, both pictures turned.

#include "editor_fixture.h"
#include "picture_track.h"
#include "tests/platform/multipicture_fixtures.h"
#include "tests/support/ExternalTool.h"

#include "platform/image/PictureBytes.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace ld::test {
namespace {

using namespace ld::jpegtest;

constexpr QByteArrayView kIsoSignature("urn:iso:std:iso:ts:21496:-1\0", 28);

// exiftool's reading of files, by file name: numbers unformatted, tags by group, structures
// whole.
std::map<QString, QJsonObject> exiftoolRead(const QStringList& paths, const QStringList& tags) {
    QStringList args = {"-j", "-n", "-a", "-G1", "-struct"};
    for (const QString& tag : tags)
        args << "-" + tag;
    std::map<QString, QJsonObject> read;
    for (const QJsonValue& file :
         QJsonDocument::fromJson(runTool("exiftool", args + paths)).array()) {
        const QJsonObject tagsRead = file.toObject();
        read[QFileInfo(tagsRead.value("SourceFile").toString()).fileName()] = tagsRead;
    }
    return read;
}

// What points at the pictures after a photo's own: its index, hdrgm entries and container.
const QStringList kPointers = {"MPF:all", "XMP-hdrgm:all", "XMP-Container:all"};

QJsonObject pointersOf(const QString& path) {
    return exiftoolRead({path}, kPointers)[QFileInfo(path).fileName()];
}

int segmentsLike(const QByteArray& jpeg, uchar marker, QByteArrayView signature) {
    int count = 0;
    for (const auto& [found, bytes] : headerSegments(jpeg))
        if (found == marker && QByteArrayView(bytes).sliced(4).startsWith(signature))
            ++count;
    return count;
}

bool holdsSegment(const QByteArray& jpeg, uchar marker, QByteArrayView signature) {
    return segmentsLike(jpeg, marker, signature) > 0;
}

// The pictures the index lists, as exiftool finds them through it (`read`: kPointers of the
// file); each must run from a JPEG's SOI to its EOI, the first from the file's start.
std::vector<QByteArray> indexedPictures(const QString& path, const QJsonObject& read) {
    const QByteArray file = imagetest::fileBytes(path);
    std::vector<QByteArray> pictures;
    const int count = read.value("MPF0:NumberOfImages").toInt();
    for (int i = 1; i <= count; ++i) {
        SCOPED_TRACE(i);
        const qint64 start =
            read.value(QStringLiteral("MPImage%1:MPImageStart").arg(i)).toInteger();
        const qint64 length =
            read.value(QStringLiteral("MPImage%1:MPImageLength").arg(i)).toInteger();
        if (i == 1) {
            EXPECT_EQ(start, 0);
        }
        EXPECT_LE(start + length, file.size());
        const QByteArray picture = file.mid(start, length);
        EXPECT_TRUE(picture.startsWith("\xFF\xD8\xFF"));
        EXPECT_TRUE(PictureBytes::isComplete(picture, PictureFormat::Jpeg));
        EXPECT_TRUE(PictureBytes::jpegTrailer(picture).isEmpty()) << "it goes on after its EOI";
        pictures.push_back(picture);
    }
    return pictures;
}

// The container items exiftool read, as "Semantic Length" each ("-" without a length).
QStringList containerItems(const QJsonObject& read) {
    QStringList items;
    for (const QJsonValue& entry : read.value("XMP-Container:Directory").toArray()) {
        const QJsonObject item = entry.toObject().value("Item").toObject();
        items << item.value("Semantic").toString() + " " +
                     (item.contains("Length") ? QString::number(item.value("Length").toInteger())
                                              : QStringLiteral("-"));
    }
    return items;
}

QImage grey(const QImage& image) {
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The gain map as the editor should have left it, followed through the edits: ImageMagick's
// moves and crops of the map as made, and its size now.
struct MapTrack : PictureTrack {
    QStringList saved; // the moves the file on the disk holds
    QSize savedSize;

    // A turn, flip or undo of editBy.
    void follow(char edit) {
        if (edit == 'U') {
            magick = saved;
            size = savedSize;
        } else {
            PictureTrack::follow(edit);
        }
    }
};

class EditorMultiPictureTest : public EditorFixture {
protected:
    void SetUp() override { folder.makeFolder(QStringLiteral("src")); }

    QString scratchFile(const QString& name) const { return scratch.filePath(name); }

    void listed(const QStringList& names) { open(Newer, names); }

    // Edits, one letter each: those of editBy, C and E a crop to a rectangle or an ellipse
    // dragged on the picture, S Save (then go on).
    void apply(EditorWindow& e, const QString& edits, MapTrack& map) {
        for (const QChar edit : edits) {
            const char letter = edit.toLatin1();
            if (letter == 'C' || letter == 'E') {
                crop(e, letter == 'E', map);
            } else if (letter == 'S') {
                save(e);
                map.saved = map.magick;
                map.savedSize = map.size;
            } else {
                editBy(e, letter);
                map.follow(letter);
            }
        }
    }

    // A crop of a part of the picture away from its edges; on the map, every pixel of it the
    // part touches.
    static void crop(EditorWindow& e, bool ellipse, MapTrack& map) {
        (ellipse ? e.cmdEllipse : e.cmdRect)->click();
        drag(e, QPoint(37, 23), QPoint(171, 129));
        const QRect part = e.imageBox->selection();
        const QSize picture = EditorFixture::picture(e).size();
        ASSERT_FALSE(part.isEmpty());
        map.crop(part, picture);
        e.cmdCrop->click();
    }

    // Opens the editor on a listed photo, makes the edits and saves; gives the picture held.
    QImage editAndSave(const QString& name, const QString& edits, MapTrack& map) {
        select(name);
        QImage shown;
        edit([&](EditorWindow& e) {
            apply(e, edits, map);
            shown = picture(e);
            save(e);
        });
        return shown;
    }

    // The map as ImageMagick makes it from `source` with the moves given.
    QImage expectedMap(const QByteArray& source, const QStringList& magick) {
        const QString path = scratchFile("map.jpg");
        imagetest::writeBytes(path, source);
        return grey(QImage::fromData(
            runTool("convert", QStringList{path} + magick + QStringList{"png:-"}), "PNG"));
    }

    QTemporaryDir scratch;
};

// Turned, mirrored and cut, the gain map goes with the picture: its pixels moved as the
// picture's (its blocks where they allow, as jpegtran moves them), every pointer true.
TEST_F(EditorMultiPictureTest, AGainMapFollowsEveryCropFlipAndTurnOfThePicture) {
    struct Case {
        const char* name;
        QSize picture;
        QSize map;
        int orientation;
        const char* edits;
        const char* jpegtran; // the map's blocks moved so; nullptr: encoded
    };
    const QSize picture(1024, 768);
    const QSize map(256, 192);
    const QSize oddPicture(1021, 765);
    const QSize oddMap(255, 191);
    const Case cases[] = {
        {"turned", picture, map, 1, "R", "-rotate 270"},
        {"mirrored", picture, map, 1, "H", "-flip horizontal"},
        {"upside down, turned", picture, map, 1, "VR", "-transverse"},
        {"cropped", picture, map, 1, "C", nullptr},
        {"turned, cropped to an ellipse", picture, map, 1, "RE", nullptr},
        {"odd sizes, turned", oddPicture, oddMap, 1, "R", nullptr},
        {"odd sizes, mirrored, cropped", oddPicture, oddMap, 1, "HC", nullptr},
        {"brighter", picture, map, 1, "B", ""},
        {"turned, undone, mirrored", picture, map, 1, "RUH", "-flip horizontal"},
        {"turned, saved, turned again", picture, map, 1, "RSR", "-rotate 180"},
        {"cropped, saved, undone, turned", picture, map, 1, "CSUR", nullptr},
        {"stored on its side, brighter", picture, map, 6, "B", "-rotate 90"},
    };
    QStringList names;
    for (const Case& c : cases) {
        names << QString(c.name) + ".jpg";
        folder.writeFile("src/" + names.back(),
                         mpftest::ultraHdrPhoto(c.picture, c.map, c.orientation));
    }
    listed(names);
    std::vector<MapTrack> tracks;
    std::vector<QImage> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapTrack& track = tracks.emplace_back();
        track.size = c.orientation == 6 ? c.map.transposed() : c.map;
        if (c.orientation == 6)
            track.magick = QStringList{"-rotate", "90"};
        track.saved = track.magick;
        track.savedSize = track.size;
        shown.push_back(editAndSave(QString(c.name) + ".jpg", c.edits, track));
    }

    QStringList paths;
    for (const QString& name : names)
        paths << src(name);
    std::map<QString, QJsonObject> read = exiftoolRead(paths, kPointers);
    QStringList maps;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QString name = names[qsizetype(i)];
        const std::vector<QByteArray> pictures = indexedPictures(src(name), read[name]);
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(pictures[0].size() + pictures[1].size(), imagetest::fileBytes(src(name)).size());
        EXPECT_EQ(jpegtest::storedPicture(pictures[0]).size(), shown[i].size());
        const QByteArray& gainMap = pictures[1];
        const QByteArray sourceMap = mpftest::gainMapJpeg(c.map);
        const QImage mapPixels = grey(QImage::fromData(gainMap, "JPEG"));
        EXPECT_EQ(mapPixels.size(), tracks[i].size);
        EXPECT_LE(imagetest::averageChannelDifference(mapPixels,
                                                      expectedMap(sourceMap, tracks[i].magick)),
                  2.0);
        if (c.jpegtran && QByteArray(c.jpegtran).isEmpty()) {
            EXPECT_EQ(gainMap, sourceMap) << "a colour edit leaves the map as it was";
        } else if (c.jpegtran) {
            EXPECT_EQ(scanData(gainMap), scanData(jpegtran(sourceMap, c.jpegtran)));
        }
        // The map keeps its own segments; the picture its own, pointing at the map.
        EXPECT_EQ(segmentsLike(gainMap, 0xE2, kIsoSignature), 1);
        EXPECT_EQ(segmentsLike(pictures[0], 0xE2, kIsoSignature), 1);
        EXPECT_EQ(read[name].value("XMP-hdrgm:Version"), QJsonValue(1.0));
        EXPECT_EQ(containerItems(read[name]),
                  QStringList({"Primary -", "GainMap " + QString::number(gainMap.size())}));
        maps << scratchFile(QStringLiteral("map%1.jpg").arg(i));
        imagetest::writeBytes(maps.back(), gainMap);
    }
    // The maps' own hdrgm entries, as exiftool reads them.
    const std::map<QString, QJsonObject> mapsRead = exiftoolRead(maps, {"XMP-hdrgm:GainMapMax"});
    EXPECT_EQ(mapsRead.size(), size_t(maps.size()));
    for (const auto& [map, tags] : mapsRead)
        EXPECT_EQ(tags.value("XMP-hdrgm:GainMapMax").toDouble(), 2.5) << map.toStdString();
    QStringList changed;
    for (const QString& name : names)
        changed << "changed src/" + name;
    changed.sort();
    expectChanges(changed);
}

// A gain map whose picture cannot be read cannot follow a turn: it goes, and with it the
// index, the hdrgm entries, its container item and the picture's ISO segment, so that the
// photo is an ordinary photo everywhere; a video after it stays, its item and length too.
// Saved again, the photo stays so. A colour edit leaves such a map as it was.
TEST_F(EditorMultiPictureTest, AGainMapThatCannotFollowIsLeftOutWithAllThatPointsAtIt) {
    // A map of 12-bit samples, which no decoder of the program reads.
    QByteArray unreadable = mpftest::gainMapJpeg(QSize(256, 192));
    const qsizetype frame = unreadable.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    unreadable[frame + 4] = 12;
    const QByteArray video = mpftest::madeVideo(5000);
    const QByteArray picture = jpegOf(grainyPicture(512, 384), 90);
    const auto photo = [&](const QByteArray& after) {
        return mpftest::multiPictureFile(picture,
                                         imagetest::orientationSegment(1, false) +
                                             mpftest::primaryXmp(unreadable.size(), after.size()) +
                                             mpftest::isoSegment(false),
                                         {{mpftest::kGainMapAttribute, unreadable}}) +
               after;
    };
    folder.writeFile("src/turned.jpg", photo({}));
    folder.writeFile("src/turned with video.jpg", photo(video));
    folder.writeFile("src/brighter.jpg", photo({}));
    listed({"turned.jpg", "turned with video.jpg", "brighter.jpg"});

    const QString sentence =
        "The HDR gain map stored after the picture could not be cut and turned with it, so it "
        "was left out together with all that pointed at it (its entry in the multi-picture "
        "index, its HDR entries and its item in the XMP directory); HDR screens show the photo "
        "as an ordinary one.";
    for (const QString name : {"turned.jpg", "turned with video.jpg"}) {
        SCOPED_TRACE(name.toStdString());
        MapTrack track;
        messages.expectOk(EditorWindow::savedWithoutMessage(src(name), {sentence}));
        const bool withVideo = name.contains("video");
        const QImage shown = editAndSave(name, withVideo ? "R" : "RSB", track);
        const QByteArray written = imagetest::fileBytes(src(name));
        const QJsonObject read = pointersOf(src(name));
        EXPECT_FALSE(read.contains("MPF0:NumberOfImages"));
        EXPECT_FALSE(read.contains("XMP-hdrgm:Version"));
        EXPECT_EQ(containerItems(read),
                  withVideo
                      ? QStringList({"Primary -", "MotionPhoto " + QString::number(video.size())})
                      : QStringList());
        EXPECT_FALSE(holdsSegment(written, 0xE2, kIsoSignature));
        EXPECT_FALSE(written.contains(unreadable.mid(frame, 20)));
        // The picture, then the video or nothing.
        EXPECT_EQ(PictureBytes::jpegTrailer(written), withVideo ? video : QByteArray());
        EXPECT_EQ(jpegtest::storedPicture(written).size(), shown.size());
    }

    MapTrack track;
    editAndSave("brighter.jpg", "B", track);
    const QJsonObject read = pointersOf(src("brighter.jpg"));
    const std::vector<QByteArray> pictures = indexedPictures(src("brighter.jpg"), read);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[1], unreadable);
    EXPECT_EQ(containerItems(read),
              QStringList({"Primary -", "GainMap " + QString::number(unreadable.size())}));
    expectChanges({"changed src/brighter.jpg", "changed src/turned with video.jpg",
                   "changed src/turned.jpg"});
}

// A gain map and a video after the picture: both stay, the index finds the map, the container
// the map by its new length and the video by its own.
TEST_F(EditorMultiPictureTest, AGainMapAndAVideoBothStayEachFoundWhereItIs) {
    const QByteArray video = mpftest::madeVideo(20000);
    folder.writeFile("src/hdr motion.jpg",
                     mpftest::ultraHdrPhoto(QSize(512, 384), QSize(128, 96), 1, video));
    listed({"hdr motion.jpg"});
    MapTrack track;
    track.size = QSize(128, 96);
    editAndSave("hdr motion.jpg", "R", track);

    const QString path = src("hdr motion.jpg");
    const QByteArray written = imagetest::fileBytes(path);
    const QJsonObject read = exiftoolRead(
        {path}, kPointers + QStringList{"XMP-GCamera:MotionPhoto"})[QFileInfo(path).fileName()];
    const std::vector<QByteArray> pictures = indexedPictures(path, read);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(written.right(video.size()), video);
    EXPECT_EQ(pictures[0].size() + pictures[1].size() + video.size(), written.size());
    EXPECT_EQ(QImage::fromData(pictures[1], "JPEG").size(), QSize(96, 128));
    EXPECT_EQ(scanData(pictures[1]),
              scanData(jpegtran(mpftest::gainMapJpeg(QSize(128, 96)), "-rotate 270")));
    EXPECT_EQ(containerItems(read),
              QStringList({"Primary -", "GainMap " + QString::number(pictures[1].size()),
                           "MotionPhoto " + QString::number(video.size())}));
    EXPECT_EQ(read.value("XMP-GCamera:MotionPhoto"), QJsonValue(1));
    expectChanges({"changed src/hdr motion.jpg"});
}

// A stereo pair turned: the partner turned with the picture (its blocks moved), its own EXIF
// block upright, both found through the index.
TEST_F(EditorMultiPictureTest, AStereoPairKeepsItsIndexBothPicturesTurned) {
    const QSize size(320, 240);
    const QByteArray pair = mpftest::stereoPair(size);
    folder.writeFile("src/pair.jpg", pair);
    const QByteArray partner = PictureBytes::jpegTrailer(pair);
    listed({"pair.jpg"});
    MapTrack track;
    editAndSave("pair.jpg", "R", track);

    const QJsonObject read = pointersOf(src("pair.jpg"));
    const std::vector<QByteArray> pictures = indexedPictures(src("pair.jpg"), read);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(read.value("MPImage2:MPImageType"), QJsonValue(0x020002));
    EXPECT_EQ(QImage::fromData(pictures[0], "JPEG").size(), size.transposed());
    EXPECT_EQ(QImage::fromData(pictures[1], "JPEG").size(), size.transposed());
    EXPECT_EQ(scanData(pictures[1]), scanData(jpegtran(partner, "-rotate 270")));
    imagetest::writeBytes(scratchFile("partner.jpg"), pictures[1]);
    EXPECT_EQ(exiftoolRead({scratchFile("partner.jpg")}, {"IFD0:Orientation"})["partner.jpg"].value(
                  "IFD0:Orientation"),
              QJsonValue(1));
    expectChanges({"changed src/pair.jpg"});
}

} // namespace
} // namespace ld::test
