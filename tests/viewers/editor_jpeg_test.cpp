// What the editor's Save writes into a JPEG: flips and quarter turns alone move the photo's
// own blocks (as jpegtran does), combined with the Orientation the photo was shown upright by;
// a move that would trim an edge, and any other edit, encode at the photo's own quality; a
// colour profile stays only on its own colour space; the metadata beside an EXIF block exiv2
// cannot read goes along; the JFIF density agrees with the EXIF resolution and the JFIF
// segment opens the file only where the photo had one; an encoded save keeps the photo's chroma
// sampling and progressive form; a motion photo's video stays after the picture.

#include "editor_fixture.h"
#include "tests/platform/image_fixtures.h"
#include "tests/platform/jpeg_fixtures.h"
#include "tests/support/ExternalTool.h"

#include "platform/image/PictureBytes.h"

#include <QColorSpace>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace ld::test {
namespace {

using namespace ld::jpegtest;

class EditorJpegTest : public EditorFixture {
protected:
    void apply(EditorWindow& e, const QString& edits) {
        for (const QChar edit : edits)
            editBy(e, edit.toLatin1());
    }

    // Opens the editor on a listed photo, makes the edits and saves; gives the picture the
    // editor held when it saved.
    QImage editAndSave(const QString& name, const QString& edits) {
        select(name);
        QImage shown;
        edit([&](EditorWindow& e) {
            apply(e, edits);
            shown = picture(e);
            save(e);
        });
        return shown;
    }

    QByteArray bytes(const QString& name) const { return imagetest::fileBytes(src(name)); }

    void expectAllChanged(QStringList names) {
        names.sort();
        for (QString& name : names)
            name = "changed src/" + name;
        expectChanges(names);
    }
};

// A grainy photo of `size`, written by Qt at `quality` (2 x 2 chroma), with an EXIF block
// recording `orientation`.
QByteArray photo(QSize size, int orientation, int quality = 85) {
    return withSegments(jpegOf(grainyPicture(size.width(), size.height()), quality),
                        imagetest::orientationSegment(orientation, false));
}

// The photo's blocks moved as jpegtran moves them, whatever the user's edits and the
// Orientation the photo was turned upright by; the result records Orientation 1.
TEST_F(EditorJpegTest, TurnsAndFlipsAloneMoveThePhotosOwnBlocks) {
    struct Case {
        int orientation;
        const char* edits;
        const char* jpegtran; // the move of the stored picture, as jpegtran names it
    };
    const Case cases[] = {
        {1, "R", "-rotate 270"},        // Rotate turns counter-clockwise
        {1, "H", "-flip horizontal"},   //
        {1, "VR", "-transverse"},       // upside down, then a quarter turn
        {6, "R", ""},                   // a phone photo turned back as it was stored
        {6, "H", "-transpose"},         // upright (clockwise), then mirrored
        {3, "RR", ""},                  // upside down, turned half round
        {8, "HH", "-rotate 270"},       // no net edit: written upright all the same
        {5, "RRR", "-flip horizontal"}, // transposed, then a clockwise turn
        {6, "RR", "-rotate 270"},       // progressive: stays progressive
    };
    const size_t progressive = std::size(cases) - 1;
    QStringList names;
    for (size_t i = 0; i < std::size(cases); ++i) {
        names << QStringLiteral("p%1.jpg").arg(i);
        folder.writeFile("src/" + names.back(), photo({64, 48}, cases[i].orientation));
    }
    folder.writeFile(
        "src/" + names[progressive],
        withSegments(magickJpeg(grainyPicture(64, 48), "sRGB", 85, {"-interlace", "JPEG"}),
                     imagetest::orientationSegment(6, true)));
    open(Newer, names);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.orientation) + " " + c.edits);
        const QByteArray source = bytes(names[i]);
        editAndSave(names[i], c.edits);
        const QByteArray saved = bytes(names[i]);
        const QByteArray theirs = jpegtran(source, c.jpegtran);
        EXPECT_EQ(PictureBytes::jpegHeader(saved).progressive, i == progressive);
        if (i != progressive) {
            EXPECT_EQ(scanData(saved), scanData(theirs));
        }
        EXPECT_EQ(segmentsOf(saved, 0xDB), segmentsOf(theirs, 0xDB));
        EXPECT_EQ(storedPicture(saved), storedPicture(theirs));
        EXPECT_EQ(PictureBytes::exifOrientation(PictureBytes::jpegExifSegment(saved)), 1);
    }
    expectAllChanged(names);
}

// Each save starts from the file as it was then read or saved: after an encoded save a turn
// moves the blocks of what was saved; Undo forgets the alteration; four turns give the file
// back block for block.
TEST_F(EditorJpegTest, EachSaveStartsFromTheFileAsItThenIs) {
    folder.writeFile("src/a.jpg", photo({64, 48}, 1));
    open(Newer, {"a.jpg"});
    struct Step {
        const char* edits;
        const char* jpegtran; // nullptr: encoded
    };
    const Step steps[] = {
        {"B", nullptr}, {"R", "-rotate 270"}, {"BUH", "-flip horizontal"}, {"RRRR", ""}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.edits);
        const QByteArray before = bytes("a.jpg");
        edit([&](EditorWindow& e) {
            apply(e, step.edits);
            save(e);
        });
        const QByteArray saved = bytes("a.jpg");
        if (step.jpegtran) {
            EXPECT_EQ(scanData(saved), scanData(jpegtran(before, step.jpegtran)));
        } else {
            EXPECT_NE(scanData(saved), scanData(before));
            EXPECT_EQ(segmentsOf(saved, 0xDB), segmentsOf(before, 0xDB));
        }
    }
    // Four quarter turns wrote the file back byte for byte.
    expectChanges({"changed src/a.jpg"});
}

// A move that would put a part-filled block at the left or top edge is not made: the photo is
// encoded whole (never trimmed) at its own quality. 400 x 300 with 2 x 2 chroma is a
// 4000 x 3000 photo's case: whole blocks across, a part-filled row at the bottom, so that a
// counter-clockwise turn is exact and the others are not.
TEST_F(EditorJpegTest, AMoveThatWouldTrimIsEncodedAtThePhotosOwnQuality) {
    struct Case {
        int orientation;
        const char* edits;
        QSize saved;
        const char* jpegtran; // the exact move; nullptr: encoded
    };
    const Case cases[] = {
        {1, "R", {300, 400}, "-rotate 270"},
        {1, "RRR", {300, 400}, nullptr}, // clockwise: the bottom row would go to the left
        {1, "V", {400, 300}, nullptr},
        {8, "R", {400, 300}, nullptr}, // turned upright counter-clockwise, then again: half
        {6, "R", {400, 300}, ""},      // turned upright clockwise, then back: as stored
    };
    QStringList names;
    for (size_t i = 0; i < std::size(cases); ++i) {
        names << QStringLiteral("q%1.jpg").arg(i);
        folder.writeFile("src/" + names.back(), photo({400, 300}, cases[i].orientation, 96));
    }
    open(Newer, names);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.orientation) + " " + c.edits);
        const QByteArray source = bytes(names[i]);
        const QImage shown = editAndSave(names[i], c.edits);
        const QByteArray saved = bytes(names[i]);
        const std::optional<ImageCodecs::Decoded> read = ImageCodecs::readData(saved);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->image.size(), c.saved);
        EXPECT_LE(imagetest::largestChannelDifference(read->image, shown), 40);
        EXPECT_EQ(ImageCodecs::estimatedQuality(PictureBytes::jpegHeader(saved)), 96);
        if (c.jpegtran) {
            EXPECT_EQ(scanData(saved), scanData(jpegtran(source, c.jpegtran)));
        } else {
            // Encoded with the photo's own tables, not a fixed quality.
            EXPECT_NE(scanData(saved), scanData(source));
            EXPECT_EQ(segmentsOf(saved, 0xDB), segmentsOf(source, 0xDB));
        }
    }
    expectAllChanged(names);
}

// exiftool's reading of the files (numbers unformatted, tags by group), by file name.
std::map<QString, QJsonObject> exiftool(const QStringList& paths, const QStringList& tags) {
    QStringList args = {"-j", "-n", "-G1"};
    for (const QString& tag : tags)
        args << "-" + tag;
    std::map<QString, QJsonObject> out;
    for (const QJsonValue& file :
         QJsonDocument::fromJson(runTool("exiftool", args + paths)).array()) {
        QJsonObject tagsRead = file.toObject();
        out[QFileInfo(tagsRead.take("SourceFile").toString()).fileName()] = tagsRead;
    }
    return out;
}

// A colour profile stays only where it is of the colour space written: a CMYK or grey photo
// turned on its blocks keeps its own; encoded, a CMYK photo becomes RGB without its profile
// (with one of the colour space its picture decodes to, when the decoder gives one) and a
// grey one stays grey with its profile.
TEST_F(EditorJpegTest, AColourProfileStaysOnlyOnItsOwnColourSpace) {
    struct Case {
        const char* name;
        QByteArray jpeg;
        QByteArray profileSpace;
        const char* edits;
        int components;      // of the saved file
        const char* profile; // the saved file's profile colour space; nullptr: none; "decoded":
                             // the colour space of the picture decoded, when it has one
    };
    const QImage colour = grainyPicture(64, 48);
    const QImage oddGrey = grainyPicture(44, 36); // part-filled blocks: no exact flip
    const QByteArray cmyk = magickJpeg(colour, "CMYK", 90);
    const QByteArray grey = magickJpeg(colour, "Gray", 90);
    const Case cases[] = {
        {"cmyk turned.jpg", cmyk, "CMYK", "R", 4, "CMYK"},
        {"cmyk brighter.jpg", cmyk, "CMYK", "B", 3, "decoded"},
        {"grey flipped.jpg", grey, "GRAY", "H", 1, "GRAY"},
        {"grey brighter.jpg", grey, "GRAY", "B", 1, "GRAY"},
        {"grey odd flipped.jpg", magickJpeg(oddGrey, "Gray", 90), "GRAY", "H", 1, "GRAY"},
        {"rgb brighter.jpg", jpegOf(colour, 90), "RGB ", "B", 3, "RGB"},
    };
    QStringList names;
    for (const Case& c : cases) {
        names << c.name;
        folder.writeFile(QStringLiteral("src/") + c.name,
                         withSegments(c.jpeg, iccSegment(iccProfile(c.profileSpace, c.name))));
    }
    open(Newer, names);
    std::map<QString, QImage> shown;
    for (const Case& c : cases)
        shown[c.name] = editAndSave(c.name, c.edits);

    QStringList paths;
    for (const QString& name : names)
        paths << src(name);
    const std::map<QString, QJsonObject> read =
        exiftool(paths, {"File:ColorComponents", "ICC-header:ColorSpaceData",
                         "ICC_Profile:ProfileDescription"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject& tags = read.at(c.name);
        EXPECT_EQ(tags["File:ColorComponents"].toInt(), c.components);
        if (c.profile && QByteArray(c.profile) == "decoded") {
            const QColorSpace decoded = ImageCodecs::readData(c.jpeg)->image.colorSpace();
            EXPECT_EQ(tags.contains("ICC-header:ColorSpaceData"), decoded.isValid());
            EXPECT_EQ(QImage::fromData(bytes(c.name), "JPEG").colorSpace(), decoded);
        } else if (c.profile) {
            EXPECT_EQ(tags["ICC-header:ColorSpaceData"].toString().trimmed(), c.profile);
            EXPECT_EQ(tags["ICC_Profile:ProfileDescription"].toString(), c.name);
        } else {
            EXPECT_FALSE(tags.contains("ICC-header:ColorSpaceData"));
        }
        // The colours are those the editor showed (a CMYK photo is not turned negative).
        const std::optional<ImageCodecs::Decoded> saved = ImageCodecs::read(src(c.name));
        ASSERT_TRUE(saved.has_value());
        EXPECT_LE(imagetest::largestChannelDifference(saved->image, shown[c.name]), 48);
    }
    expectAllChanged(names);
}

// Beside an EXIF block exiv2 cannot read (refused, or passed over whole), the XMP, the IPTC,
// the colour profile and the comment stay, whether the photo is turned on its blocks or
// encoded again.
TEST_F(EditorJpegTest, AnUnreadableExifBlockKeepsTheOtherMetadata) {
    const QByteArray metadata = xmpSegment() + iptcSegment() +
                                iccSegment(iccProfile("RGB ", "Harbour RGB")) +
                                segment(0xFE, "taken at dusk");
    QStringList names;
    for (const char* damaged : {"bad-magic", "count-huge"}) {
        const QByteArray exif = PictureBytes::jpegExifSegment(imagetest::fileBytes(
            QStringLiteral(LD_TEST_DATA_DIR "/exif/gen/gen_bad_%1_II.jpg").arg(damaged)));
        ASSERT_FALSE(exif.isEmpty());
        for (const char* edits : {"H", "B"}) {
            names << QStringLiteral("%1 %2.jpg").arg(damaged, edits);
            folder.writeFile("src/" + names.back(),
                             withSegments(jpegOf(grainyPicture(64, 48), 90), exif + metadata));
        }
    }
    QStringList paths;
    for (const QString& name : names) {
        paths << src(name);
        // exiv2 itself reads no EXIF from them.
        EXPECT_FALSE(runTool("exiv2", {"-pe", src(name)}).contains("Exif.")) << name.toStdString();
    }
    const QStringList tags = {"XMP-dc:Title", "IPTC:Caption-Abstract", "IPTC:Keywords",
                              "ICC_Profile:ProfileDescription", "File:Comment"};
    const std::map<QString, QJsonObject> before = exiftool(paths, tags);
    open(Newer, names);
    for (const QString& name : names)
        editAndSave(name, name.section(' ', 1, 1).section('.', 0, 0));

    const std::map<QString, QJsonObject> after =
        exiftool(paths, tags + QStringList{"XMP-tiff:Orientation"});
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QJsonObject read = after.at(name);
        EXPECT_EQ(read.take("XMP-tiff:Orientation").toInt(), 1);
        EXPECT_EQ(read, before.at(name));
        EXPECT_EQ(before.at(name).size(), tags.size());
    }
    expectAllChanged(names);
}

// The JFIF density states the resolution the EXIF block records; without one, the photo's
// own, turned with the photo. The JFIF segment, where the photo had one, comes right after the
// SOI (the camera data after it); a photo without one gets none, whether its blocks are moved or
// it is encoded again.
TEST_F(EditorJpegTest, TheJfifDensityAgreesWithTheExifResolution) {
    QImage wide = grainyPicture(64, 48);
    wide.setDotsPerMeterX(3937); // 100 and 200 dots per inch
    wide.setDotsPerMeterY(7874);
    const QByteArray ownDensity = jpegOf(wide, 90);
    ASSERT_EQ(jfifDensity(ownDensity), "1 100 200");
    const QByteArray dpi300 = withSegments(ownDensity, resolutionExif(300, 1, 300, 1, 2));
    ASSERT_EQ(headerSegments(dpi300)[0].first, 0xE1); // as the program wrote it until now
    const QByteArray camera = withoutJfif(dpi300);
    ASSERT_EQ(segmentsOf(camera, 0xE0), QByteArray());
    struct Case {
        const char* name;
        QByteArray jpeg;
        const char* edits;
        QString density; // empty: no JFIF segment
    };
    const Case cases[] = {
        {"exif turned.jpg", dpi300, "R", "1 300 300"},
        {"exif brighter.jpg", dpi300, "B", "1 300 300"},
        {"own turned.jpg", ownDensity, "R", "1 200 100"},
        {"own flipped brighter.jpg", ownDensity, "HB", "1 100 200"},
        {"own turned brighter.jpg", ownDensity, "RB", "1 200 100"},
        {"camera turned.jpg", camera, "R", ""},
        {"camera brighter.jpg", camera, "B", ""},
    };
    QStringList names;
    for (const Case& c : cases) {
        names << c.name;
        folder.writeFile(QStringLiteral("src/") + c.name, c.jpeg);
    }
    open(Newer, names);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editAndSave(c.name, c.edits);
        const QByteArray saved = bytes(c.name);
        EXPECT_EQ(jfifDensity(saved), c.density);
        const auto segments = headerSegments(saved);
        ASSERT_GE(segments.size(), 2u);
        const bool jfif = !c.density.isEmpty();
        EXPECT_EQ(segments[0].first, jfif ? 0xE0 : 0xE1);
        EXPECT_EQ(segmentsOf(saved, 0xE0).size(), jfif ? segments[0].second.size() : 0);
        if (c.jpeg != ownDensity) {
            EXPECT_TRUE(segments[jfif ? 1 : 0].second.mid(4).startsWith(QByteArray("Exif\0\0", 6)));
        }
        // exiftool finds the JFIF version where there is one.
        const QByteArray version =
            runTool("exiftool", {"-s3", "-JFIF:JFIFVersion", src(c.name)}).trimmed();
        EXPECT_EQ(version, jfif ? "1.01" : "");
    }
    expectAllChanged(names);
}

// An encoded save keeps the photo's chroma sampling (a 4:4:4 photo its fine colour detail), its
// progressive or baseline form and its quality, as ImageMagick reads them.
TEST_F(EditorJpegTest, AnEncodedSaveKeepsTheSamplingAndFormOfThePhoto) {
    // One-pixel columns of red and blue over the grain: colour detail that 4:2:0 would lose.
    QImage stripes = grainyPicture(64, 48);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); x += 2)
            stripes.setPixel(x, y, qRgb(220, 30, 40));
    struct Case {
        const char* name;
        const char* sampling; // as ImageMagick's -sampling-factor takes it
        bool progressive;
    };
    const Case cases[] = {
        {"444.jpg", "1x1", false},
        {"422.jpg", "2x1", false},
        {"440.jpg", "1x2", false},
        {"420.jpg", "2x2", false},
        {"444 progressive.jpg", "1x1", true},
        {"420 progressive.jpg", "2x2", true},
    };
    QStringList names;
    for (const Case& c : cases) {
        names << c.name;
        QStringList options = {"-sampling-factor", c.sampling};
        if (c.progressive)
            options << "-interlace"
                    << "JPEG";
        folder.writeFile(QStringLiteral("src/") + c.name,
                         withSegments(magickJpeg(stripes, "sRGB", 93, options),
                                      imagetest::orientationSegment(1, false)));
    }
    open(Newer, names);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = identifyJpeg(src(c.name));
        ASSERT_TRUE(before.startsWith(QString(c.sampling) + ",1x1,1x1 ")) << before.toStdString();
        ASSERT_TRUE(before.endsWith(c.progressive ? " JPEG 93" : " None 93"))
            << before.toStdString();
        const QImage shown = editAndSave(c.name, "B");
        EXPECT_EQ(identifyJpeg(src(c.name)), before);
        // The picture as it was shown, its colour detail and all.
        const std::optional<ImageCodecs::Decoded> saved = ImageCodecs::read(src(c.name));
        ASSERT_TRUE(saved.has_value());
        EXPECT_LE(imagetest::largestChannelDifference(saved->image, shown), 40);
    }
    expectAllChanged(names);
}

// A made MP4 of `size` bytes: its file-type box and grain.
QByteArray madeVideo(int size) {
    QByteArray video = QByteArray("\0\0\0\x18"
                                  "ftypmp42\0\0\0\0isommp42",
                                  24) +
                       jpegtest::bigEndian(quint32(size - 24), 4) + "mdat";
    QRandomGenerator grain(23);
    while (video.size() < size)
        video += char(grain.bounded(256));
    return video;
}

// The XMP of a phone's motion photo: the video found `videoSize` bytes from the end of the
// file, as older phones record it (MicroVideo) or as a container directory.
QByteArray motionPhotoXmp(qsizetype videoSize, bool container) {
    const QByteArray size = QByteArray::number(videoSize);
    const QByteArray description =
        container ? "xmlns:GCamera=\"http://ns.google.com/photos/1.0/camera/\" "
                    "xmlns:Container=\"http://ns.google.com/photos/1.0/container/\" "
                    "xmlns:Item=\"http://ns.google.com/photos/1.0/container/item/\" "
                    "GCamera:MotionPhoto=\"1\" GCamera:MotionPhotoVersion=\"1\">"
                    "<Container:Directory><rdf:Seq><rdf:li rdf:parseType=\"Resource\">"
                    "<Container:Item Item:Mime=\"image/jpeg\" Item:Semantic=\"Primary\" "
                    "Item:Length=\"0\" Item:Padding=\"0\"/></rdf:li>"
                    "<rdf:li rdf:parseType=\"Resource\"><Container:Item Item:Mime=\"video/mp4\" "
                    "Item:Semantic=\"MotionPhoto\" Item:Length=\"" +
                        size + "\"/></rdf:li></rdf:Seq></Container:Directory>"
                  : "xmlns:GCamera=\"http://ns.google.com/photos/1.0/camera/\" "
                    "GCamera:MicroVideo=\"1\" GCamera:MicroVideoVersion=\"1\" "
                    "GCamera:MicroVideoOffset=\"" +
                        size + "\" GCamera:MicroVideoPresentationTimestampUs=\"0\">";
    const QByteArray packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
        "rdf:about=\"\" " +
        description + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    return segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet);
}

// A motion photo's video follows the picture's end and is found by its distance from the end
// of the file: every Save and Save As, blocks moved or encoded, carries it as it was after the
// edited picture, and the XMP that finds it.
TEST_F(EditorJpegTest, AMotionPhotosVideoStaysAfterThePicture) {
    const QByteArray video = madeVideo(20000);
    struct Case {
        const char* name;
        bool container;
        const char* edits;
        const char* copy; // Save As under this name; nullptr: Save
        const char* then; // edits saved next; nullptr: none
    };
    const Case cases[] = {
        {"micro turned.jpg", false, "R", nullptr, "B"},
        {"micro brighter.jpg", false, "B", "micro copy", nullptr},
        {"container flipped.jpg", true, "H", "container copy", nullptr},
        {"container brighter.jpg", true, "B", nullptr, "R"},
    };
    QStringList names;
    QStringList changed; // the photos saved in place, then the copies
    QStringList added;
    for (const Case& c : cases) {
        names << c.name;
        folder.writeFile(QStringLiteral("src/") + c.name,
                         withSegments(jpegOf(grainyPicture(64, 48), 90),
                                      imagetest::orientationSegment(1, false) +
                                          motionPhotoXmp(video.size(), c.container)) +
                             video);
        (c.copy ? added : changed) << (c.copy ? QStringLiteral("added src/%1.jpg").arg(c.copy)
                                              : QStringLiteral("changed src/%1").arg(c.name));
    }
    const QStringList xmp = {"XMP-GCamera:all", "XMP-Container:all"};
    std::map<QString, QJsonObject> before;
    for (const Case& c : cases)
        before[c.name] = exiftool({src(c.name)}, xmp).at(c.name);
    open(Newer, names);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString saved = c.copy ? QString(c.copy) + ".jpg" : QString(c.name);
        select(c.name);
        QImage shown;
        edit([&](EditorWindow& e) {
            apply(e, c.edits);
            if (c.copy) {
                saveAs(e, c.copy);
            } else {
                save(e);
            }
            if (c.then) {
                apply(e, c.then);
                save(e);
            }
            shown = picture(e);
        });
        const QByteArray written = bytes(saved);
        // The video's own bytes, where the XMP says, right after the picture's end.
        ASSERT_GT(written.size(), video.size() + 2);
        EXPECT_EQ(written.right(video.size()), video);
        EXPECT_EQ(written.mid(written.size() - video.size() - 2, 2), QByteArray("\xFF\xD9"));
        const QJsonObject read = exiftool({src(saved)}, xmp).at(saved);
        EXPECT_EQ(read, before.at(c.name));
        EXPECT_GE(read.size(), 4);
        // The picture is the edited one.
        const std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::read(src(saved));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->image.size(), shown.size());
        EXPECT_LE(imagetest::largestChannelDifference(decoded->image, shown), 40);
    }
    changed.sort();
    added.sort();
    expectChanges(changed + added);
}

} // namespace
} // namespace ld::test
