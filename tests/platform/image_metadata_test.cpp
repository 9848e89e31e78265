// The camera data kept for an edited JPEG: none to keep for other pictures, the Photoshop
// segment carried as found but for its thumbnails, one colour profile in the file written and
// only on its own colour space (the picture's own where none carried fits), the metadata beside
// an EXIF block exiv2 cannot read carried as found, extended XMP right after the main XMP that
// names it, every other segment in the photo's order (content credentials left out, and said),
// a JFIF density that agrees with the EXIF resolution, the JFIF segment first, what followed
// the picture after it still, and a new EXIF thumbnail that leaves the EXIF block within its
// segment.
// (Real camera photos through the editor: tests/viewers/editor_metadata_test.cpp.)

#include "image_fixtures.h"
#include "jpeg_fixtures.h"
#include "segment_fixtures.h"

#include "platform/image/Metadata.h"
#include "platform/image/PictureBytes.h"

#include "tests/support/ExternalTool.h"

#include <QColorSpace>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ld;
using namespace ld::imagetest;

namespace {

using jpegtest::photoshopResource;

QByteArray withApp13(const QByteArray& jpeg, const QByteArray& resources) {
    return jpegtest::withSegments(jpeg, jpegtest::photoshopSegment(resources));
}

TEST(PhotoMetadata, NothingToKeepFromOtherPicturesOrBareJpegs) {
    const QImage picture = gradient(32, 24);
    EXPECT_TRUE(
        PhotoMetadata::fromJpeg(ImageCodecs::encode(picture, PictureFormat::Bmp)).isEmpty());
    EXPECT_TRUE(PhotoMetadata::fromJpeg(QByteArray("\xFF\xD8 not really")).isEmpty());
    EXPECT_TRUE(
        PhotoMetadata::fromJpeg(ImageCodecs::encode(picture, PictureFormat::Jpeg)).isEmpty());
    QByteArray segments("left over");
    EXPECT_TRUE(PhotoMetadata().segmentsFor(picture.size(), segments));
    EXPECT_TRUE(segments.isEmpty());
}

TEST(PhotoMetadata, ThePhotoshopSegmentGoesAcrossWithoutItsThumbnail) {
    const QImage picture = gradient(32, 24);
    const QByteArray iptc = "\x1C\x02\x37\x00\x08"
                            "20050728"; // IPTC DateCreated
    const QByteArray thumbnail(40, 'T');
    const QByteArray source =
        withApp13(ImageCodecs::encode(picture, PictureFormat::Jpeg),
                  photoshopResource(0x0404, iptc) + photoshopResource(0x040C, thumbnail));
    const PhotoMetadata kept = PhotoMetadata::fromJpeg(source);
    ASSERT_FALSE(kept.isEmpty());

    QByteArray segments;
    ASSERT_TRUE(kept.segmentsFor(picture.size(), segments));
    EXPECT_TRUE(segments.contains(photoshopResource(0x0404, iptc)));
    EXPECT_FALSE(segments.contains(thumbnail));
    QByteArray edited;
    ASSERT_TRUE(
        ImageCodecs::encodeForPath(picture, "edited.jpg", edited, {}, {.segments = segments}));
    EXPECT_TRUE(edited.contains(photoshopResource(0x0404, iptc)));
    EXPECT_EQ(ImageCodecs::readData(edited)->image.size(), picture.size());
}

int iccSegments(const QByteArray& jpeg) {
    int count = 0;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(jpeg))
        count += segment.marker == 0xE2 && jpeg.mid(segment.start + 4, 11) == "ICC_PROFILE";
    return count;
}

TEST(PhotoMetadata, TheFileWrittenHoldsOneColourProfile) {
    QImage picture = gradient(32, 24);
    picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QByteArray source = ImageCodecs::encode(picture, PictureFormat::Jpeg);
    ASSERT_EQ(iccSegments(source), 1);
    const PhotoMetadata kept = PhotoMetadata::fromJpeg(source);
    QByteArray segments;
    ASSERT_TRUE(kept.segmentsFor(picture.size(), segments));

    // The picture decoded from the photo has its profile too: the encoder writes it again.
    const QImage decoded = ImageCodecs::readData(source)->image;
    ASSERT_TRUE(decoded.colorSpace().isValid());
    QByteArray edited;
    ASSERT_TRUE(
        ImageCodecs::encodeForPath(decoded, "edited.jpg", edited, {}, {.segments = segments}));
    EXPECT_EQ(iccSegments(edited), 1);
    const QImage again = ImageCodecs::readData(edited)->image;
    EXPECT_EQ(again.size(), picture.size());
    EXPECT_EQ(again.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    // Without a profile among the segments, the encoder's stays.
    QByteArray plain;
    ASSERT_TRUE(ImageCodecs::encodeForPath(decoded, "plain.jpg", plain, {},
                                           {.segments = QByteArray("\xFF\xFE\x00\x04hi", 6)}));
    EXPECT_EQ(iccSegments(plain), 1);
    // After the encoder's JFIF segment.
    const auto written = jpegtest::headerSegments(plain);
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0].first, 0xE0);
    EXPECT_EQ(written[1].second, QByteArray("\xFF\xFE\x00\x04hi", 6));
}

// Beside an EXIF block exiv2 cannot read (it refuses it, or passes over all of it), the other
// metadata segments go across as found: XMP (with the new picture's orientation), IPTC, the
// colour profile and the comment; what describes other pictures (a multi-picture index) not.
TEST(PhotoMetadata, BesideAnExifBlockExiv2CannotReadTheRestGoesAsFound) {
    const QImage picture = gradient(32, 24);
    const QByteArray xmp = jpegtest::xmpSegment();
    const QByteArray photoshop = jpegtest::iptcSegment();
    const QByteArray icc = jpegtest::iccSegment(jpegtest::iccProfile("RGB ", "Test RGB"));
    const QByteArray comment = jpegtest::segment(0xFE, "taken at dusk");
    const QByteArray multiPicture = jpegtest::segment(0xE2, QByteArray("MPF\0", 4) + "II*");
    for (const char* damaged : {"gen_bad_bad-magic_II.jpg", "gen_bad_count-huge_II.jpg"}) {
        SCOPED_TRACE(damaged);
        const QByteArray exif = PictureBytes::jpegExifSegment(
            fileBytes(QStringLiteral(LD_TEST_DATA_DIR "/exif/gen/") + damaged));
        ASSERT_FALSE(exif.isEmpty());
        const QByteArray source =
            jpegtest::withSegments(ImageCodecs::encode(picture, PictureFormat::Jpeg),
                                   exif + xmp + photoshop + icc + comment + multiPicture);
        const PhotoMetadata kept = PhotoMetadata::fromJpeg(source);
        ASSERT_FALSE(kept.isEmpty());

        QByteArray segments;
        ASSERT_TRUE(kept.segmentsFor(QSize(24, 32), segments));
        EXPECT_TRUE(segments.startsWith(PictureBytes::exifSegmentWithOrientation(exif, 1)));
        EXPECT_TRUE(segments.contains(photoshop));
        EXPECT_TRUE(segments.contains(icc));
        EXPECT_TRUE(segments.contains(comment));
        EXPECT_FALSE(segments.contains("MPF"));
        EXPECT_TRUE(segments.contains("Harbour at dusk"));
        EXPECT_TRUE(segments.contains("tiff:Orientation=\"1\""));
        EXPECT_FALSE(segments.contains("tiff:Orientation=\"6\""));
    }
}

// The EXIF block of each path: one exiv2 reads, one it refuses (the segments beside it then go
// as found).
struct ExifPath {
    const char* what;
    QByteArray exif;
};
std::vector<ExifPath> exifPaths() {
    return {{"through exiv2", imagetest::orientationSegment(6, false)},
            {"as found", PictureBytes::jpegExifSegment(fileBytes(QStringLiteral(
                             LD_TEST_DATA_DIR "/exif/gen/gen_bad_bad-magic_II.jpg")))}};
}

// The segments written for the photo made of `segments`, split, and what was left out.
std::pair<QByteArrayList, QStringList> writtenFor(const QByteArray& segments) {
    const QByteArray photo =
        jpegtest::withSegments(jpegtest::jpegOf(gradient(32, 24), 90), segments);
    const PhotoMetadata kept = PhotoMetadata::fromJpeg(photo);
    QByteArray written;
    QStringList leftOut;
    EXPECT_TRUE(kept.segmentsFor({QSize(24, 32), {}, true}, written, &leftOut));
    return {segmenttest::applicationSegments(QByteArray("\xFF\xD8", 2) + written), leftOut};
}

// Extended XMP goes across byte for byte, right after the main XMP written, where that still
// names its GUID; else it is left out, and said.
TEST(PhotoMetadata, ExtendedXmpFollowsTheMainXmpThatNamesIt) {
    const segmenttest::ExtendedXmp portrait = segmenttest::extendedXmp(100000);
    const segmenttest::ExtendedXmp other = segmenttest::extendedXmp(2000, 9);
    ASSERT_EQ(portrait.partCount, 3);
    const QStringList saidNothing;
    const QStringList saidLeftOut = {
        "The extended XMP was left out: the photo's XMP does not name it."};
    struct Case {
        const char* what;
        QByteArray segments; // after the EXIF block
        QByteArray kept;     // the extension segments written after the main XMP
        QStringList leftOut;
    };
    const Case cases[] = {
        {"named", portrait.main + portrait.parts, portrait.parts, saidNothing},
        {"named, the parts first", portrait.parts + jpegtest::iptcSegment() + portrait.main,
         portrait.parts, saidNothing},
        {"another GUID's parts too", portrait.main + other.parts + portrait.parts, portrait.parts,
         saidLeftOut},
        {"named by none", jpegtest::xmpSegment() + portrait.parts, {}, saidLeftOut},
        {"no main XMP", portrait.parts, {}, saidLeftOut},
    };
    for (const ExifPath& path : exifPaths()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path.what) + ", " + c.what);
            const auto [written, leftOut] = writtenFor(path.exif + c.segments);
            EXPECT_EQ(leftOut, c.leftOut);
            QByteArray extension;
            qsizetype main = -1;
            for (qsizetype i = 0; i < written.size(); ++i) {
                if (written[i].mid(4).startsWith(segmenttest::kXmpExtension))
                    extension += written[i];
                else if (written[i].mid(4).startsWith("http://ns.adobe.com/xap/1.0/"))
                    main = i;
            }
            EXPECT_EQ(extension, c.kept);
            if (c.kept.isEmpty())
                continue;
            ASSERT_GE(main, 0);
            EXPECT_TRUE(written[main].contains(portrait.guid));
            QByteArray afterMain;
            for (qsizetype i = main + 1; i <= main + portrait.partCount && i < written.size(); ++i)
                afterMain += written[i];
            EXPECT_EQ(afterMain, c.kept);
        }
    }
}

// Every other segment goes across as found and in order: the makers' own, JUMBF, Photoshop
// resources over two segments, comments; content credentials are left out and said; the
// multi-picture index is not carried here (its offsets are the old file's).
TEST(PhotoMetadata, EveryOtherSegmentGoesAcrossInOrder) {
    const QByteArray makers = segmenttest::makersSegments();
    const QByteArray jumbf = segmenttest::otherJumbf(1);
    const QByteArray photoshop = segmenttest::photoshopAcrossTwoSegments(1500);
    const QByteArray comment = jpegtest::segment(0xFE, "taken at dusk");
    const QByteArray gainMap =
        jpegtest::segment(0xE2, QByteArray("urn:iso:std:iso:ts:21496:-1\0\0\0", 30));
    const QByteArray carried = makers + jumbf + photoshop + gainMap + comment;
    const QByteArray source =
        makers.left(makers.indexOf("\xFF\xE5")) + segmenttest::contentCredentials(2) +
        makers.mid(makers.indexOf("\xFF\xE5")) + jumbf +
        jpegtest::segment(0xE2, QByteArray("MPF\0II*\0", 8)) + photoshop + gainMap + comment;
    for (const ExifPath& path : exifPaths()) {
        SCOPED_TRACE(path.what);
        const auto [written, leftOut] = writtenFor(path.exif + source);
        ASSERT_GE(written.size(), 1);
        EXPECT_TRUE(written.front().mid(4).startsWith(QByteArray("Exif\0\0", 6)));
        EXPECT_EQ(written.mid(1),
                  segmenttest::applicationSegments(QByteArray("\xFF\xD8", 2) + carried));
        ASSERT_EQ(leftOut.size(), 1);
        EXPECT_TRUE(leftOut.front().startsWith("The content credentials were left out"));
    }
}

// A colour profile stays only where its colour space is the picture's: the writer's own and
// the one carried alike. The photo's own goes across only where it was of the colour space of
// the photo's values: a CMYK photo with an RGB profile was decoded through a CMYK profile.
TEST(JpegToWrite, AColourProfileStaysOnlyOnItsOwnColourSpace) {
    const QImage picture = gradient(32, 24);
    const QByteArray colour = jpegtest::jpegOf(picture, 90);
    const QByteArray grey =
        jpegtest::jpegOf(picture.convertToFormat(QImage::Format_Grayscale8), 90);
    const QByteArray cmyk = jpegtest::magickJpeg(picture, "CMYK", 90);
    ASSERT_EQ(jpegtest::components(colour), 3);
    ASSERT_EQ(jpegtest::components(grey), 1);
    ASSERT_EQ(jpegtest::components(cmyk), 4);
    struct Case {
        const char* what;
        const QByteArray& jpeg;
        QByteArray profileSpace;
        bool kept;
    };
    const Case cases[] = {
        {"colour, RGB profile", colour, "RGB ", true},
        {"colour, grey profile", colour, "GRAY", false},
        {"colour, CMYK profile", colour, "CMYK", false},
        {"grey, grey profile", grey, "GRAY", true},
        {"grey, RGB profile", grey, "RGB ", false},
        {"CMYK, CMYK profile", cmyk, "CMYK", true},
        {"CMYK, RGB profile", cmyk, "RGB ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray icc = jpegtest::iccSegment(jpegtest::iccProfile(c.profileSpace, c.what));
        QByteArray carried;
        ASSERT_TRUE(PhotoMetadata::fromJpeg(jpegtest::withSegments(c.jpeg, icc))
                        .segmentsFor(QSize(32, 24), carried));
        EXPECT_EQ(carried, c.kept ? icc : QByteArray());
        // Carried among the segments, and as the encoder wrote it.
        for (const QByteArray& written :
             {PictureBytes::jpegToWrite(c.jpeg, icc, {}),
              PictureBytes::jpegToWrite(jpegtest::withSegments(c.jpeg, icc), {}, {})}) {
            EXPECT_EQ(jpegtest::profileColourSpace(written),
                      c.kept ? c.profileSpace : QByteArray());
            EXPECT_EQ(jpegtest::scanData(written), jpegtest::scanData(c.jpeg));
        }
    }
}

// The JFIF density states what the EXIF block records; without one, what the caller gives.
TEST(JpegToWrite, TheJfifDensityIsTheExifResolution) {
    const QByteArray encoded = jpegtest::jpegOf(gradient(32, 24), 90);
    ASSERT_FALSE(jpegtest::jfifDensity(encoded).isEmpty());
    const JfifDensity own{1, 100, 200};
    struct Case {
        const char* what;
        QByteArray segments;
        QString density;
    };
    const Case cases[] = {
        {"300 dpi", jpegtest::resolutionExif(300, 1, 300, 1, 2), "1 300 300"},
        {"no unit: inches", jpegtest::resolutionExif(600, 2, 150, 1, 0), "1 300 150"},
        {"per centimetre", jpegtest::resolutionExif(11811, 100, 11811, 100, 3), "2 118 118"},
        {"no unit at all: the aspect", jpegtest::resolutionExif(1, 1, 2, 1, 1), "0 1 2"},
        {"too fine for JFIF: none stated", jpegtest::resolutionExif(1, 4, 1, 4, 2), "0 1 1"},
        {"a zero denominator: not recorded", jpegtest::resolutionExif(72, 0, 72, 1, 2),
         "1 100 200"},
        {"no EXIF", {}, "1 100 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray written = PictureBytes::jpegToWrite(encoded, c.segments, own);
        EXPECT_EQ(jpegtest::jfifDensity(written), c.density);
        EXPECT_EQ(jpegtest::scanData(written), jpegtest::scanData(encoded));
    }
}

// The JFIF segment, where it stays, opens the file; the camera data follows it, then the
// encoder's picture, then what followed the photo's picture (a motion photo's video).
TEST(JpegToWrite, TheJfifSegmentFirstThenTheCameraDataThenThePictureAndWhatFollowedIt) {
    const QByteArray encoded = jpegtest::jpegOf(gradient(32, 24), 90);
    const QByteArray exif = jpegtest::resolutionExif(300, 1, 300, 1, 2);
    const QByteArray comment = jpegtest::segment(0xFE, "taken at dusk");
    // An end marker inside the video is the video's.
    const QByteArray video = QByteArray("\0\0\0\x08mdat\xFF\xD9\xFF\xD8 and more", 21);
    for (const bool jfif : {true, false}) {
        SCOPED_TRACE(jfif);
        PictureBytes::JpegAdditions additions;
        additions.segments = exif + comment;
        additions.jfif = jfif;
        additions.trailer = video;
        const QByteArray written = PictureBytes::jpegToWrite(encoded, additions);
        const auto segments = jpegtest::headerSegments(written);
        ASSERT_GE(segments.size(), 3u);
        const size_t carried = jfif ? 1 : 0;
        if (jfif) {
            EXPECT_EQ(segments[0].first, 0xE0);
            EXPECT_EQ(jpegtest::jfifDensity(written), "1 300 300");
        }
        EXPECT_EQ(jpegtest::segmentsOf(written, 0xE0).isEmpty(), !jfif);
        EXPECT_EQ(segments[carried].second, exif);
        EXPECT_EQ(segments[carried + 1].second, comment);
        EXPECT_EQ(jpegtest::scanData(written), jpegtest::scanData(encoded) + video);
        EXPECT_EQ(PictureBytes::jpegTrailer(written), video);
        EXPECT_EQ(jpegtest::storedPicture(written), jpegtest::storedPicture(encoded));
    }
    // What follows the end marker, and only that; an EXIF thumbnail's own end marker is the
    // thumbnail's.
    const QByteArray thumbnailInside =
        jpegtest::segment(0xE1, QByteArray("Exif\0\0", 6) + QByteArray("\xFF\xD8\xFF\xD9", 4));
    const QByteArray photo = jpegtest::withSegments(encoded, thumbnailInside);
    EXPECT_EQ(PictureBytes::jpegTrailer(photo + video), video);
    EXPECT_EQ(PictureBytes::jpegTrailer(photo), QByteArray());
    EXPECT_EQ(PictureBytes::jpegTrailer(photo.left(photo.size() - 2) + "\x01\x02"), QByteArray());
}

// A profile of the picture's own colour space goes into an RGB JPEG where no carried profile
// fits it (a CMYK photo written as RGB); a fitting carried one stays alone; a grey JPEG takes
// no RGB profile.
TEST(JpegToWrite, ThePicturesOwnProfileWhereNoCarriedOneFits) {
    const QImage picture = gradient(32, 24);
    const QByteArray colour = jpegtest::jpegOf(picture, 90);
    const QByteArray grey =
        jpegtest::jpegOf(picture.convertToFormat(QImage::Format_Grayscale8), 90);
    const QByteArray srgb = QColorSpace(QColorSpace::SRgb).iccProfile();
    ASSERT_FALSE(srgb.isEmpty());
    struct Case {
        const char* what;
        const QByteArray& jpeg;
        QByteArray carriedSpace; // empty: no profile carried
        const char* description; // of the profile written; nullptr: none
    };
    const Case cases[] = {
        {"RGB, CMYK profile carried", colour, "CMYK", "sRGB"},
        {"RGB, grey profile carried", colour, "GRAY", "sRGB"},
        {"RGB, nothing carried", colour, {}, "sRGB"},
        {"RGB, its own RGB profile", colour, "RGB ", "carried"},
        {"grey, nothing carried", grey, {}, nullptr},
        {"grey, its own grey profile", grey, "GRAY", "carried"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureBytes::JpegAdditions additions;
        if (!c.carriedSpace.isEmpty())
            additions.segments =
                jpegtest::iccSegment(jpegtest::iccProfile(c.carriedSpace, "carried"));
        additions.profile = srgb;
        const QByteArray written = PictureBytes::jpegToWrite(c.jpeg, additions);
        EXPECT_EQ(iccSegments(written), c.description ? 1 : 0);
        const QImage read = QImage::fromData(written, "JPEG");
        if (c.description && QByteArray(c.description) == "sRGB") {
            EXPECT_EQ(read.colorSpace(), QColorSpace(QColorSpace::SRgb));
        } else if (c.description) {
            EXPECT_TRUE(written.contains("carried"));
        }
        EXPECT_EQ(jpegtest::scanData(written), jpegtest::scanData(c.jpeg));
    }
    // A profile larger than one segment goes in chunks that Qt puts together again.
    const QByteArray large = srgb + QByteArray(70000, '\0');
    const QByteArray chunks = PictureBytes::iccSegments(large);
    EXPECT_EQ(iccSegments(QByteArray("\xFF\xD8", 2) + chunks + colour.mid(2)), 2);
    EXPECT_EQ(chunks.size(), large.size() + 2 * (4 + 14));
}

// The picture saved carries its own colour space where the photo's profile does not fit it:
// a CMYK photo with its CMYK profile, whose picture decodes to sRGB, is written as RGB with an
// sRGB profile; an RGB photo keeps its own profile; a picture without a colour space gets none.
TEST(SavedJpeg, CarriesThePicturesOwnColourSpace) {
    QTemporaryDir folder;
    const QImage look = jpegtest::grainyPicture(48, 32);
    QImage srgbLook = look;
    srgbLook.setColorSpace(QColorSpace(QColorSpace::SRgb));
    struct Case {
        const char* name;
        QByteArray photo;
        const QImage& decoded; // the picture the photo decodes to
        int components;
        QByteArray description; // of the saved file's profile; empty: none
    };
    const Case cases[] = {
        {"cmyk.jpg",
         jpegtest::withSegments(jpegtest::magickJpeg(look, "CMYK", 90),
                                jpegtest::iccSegment(jpegtest::iccProfile("CMYK", "press"))),
         srgbLook, 3, "sRGB"},
        {"own.jpg",
         jpegtest::withSegments(jpegtest::jpegOf(look, 90),
                                jpegtest::iccSegment(jpegtest::iccProfile("RGB ", "own RGB"))),
         srgbLook, 3, "own RGB"},
        {"none.jpg", jpegtest::jpegOf(look, 90), look, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder.filePath(c.name);
        ASSERT_TRUE(writeBytes(file, c.photo));
        StandalonePicture picture;
        picture.setKeepMetadata(true);
        ASSERT_TRUE(picture.LoadFromFile(file));
        // The picture as a decoder that knows its colour space gives it.
        ASSERT_TRUE(picture.ReadBinary(ImagePicture::kBinaryJpeg,
                                       ImageCodecs::encode(c.decoded, PictureFormat::Jpeg, 95)));
        ASSERT_EQ(picture.heldPicture().colorSpace(), c.decoded.colorSpace());
        ASSERT_TRUE(picture.SaveToFile(file));
        const QByteArray saved = fileBytes(file);
        EXPECT_EQ(jpegtest::components(saved), c.components);
        const QByteArray read =
            test::runTool("exiftool", {"-s3", "-ICC-header:ColorSpaceData",
                                       "-ICC_Profile:ProfileDescription", file});
        EXPECT_EQ(read.simplified(),
                  c.description.isEmpty() ? QByteArray() : "RGB " + c.description);
        if (c.description == "sRGB") {
            EXPECT_EQ(QImage::fromData(saved, "JPEG").colorSpace(), QColorSpace(QColorSpace::SRgb));
        }
    }
}

// A new EXIF thumbnail never takes the EXIF block past its 64 KB segment: with little room it
// is left out, and the camera data stays whole.
TEST(SavedJpeg, TheNewThumbnailLeavesTheExifBlockWithinItsSegment) {
    QTemporaryDir folder;
    const QString thumbnail = folder.filePath("thumbnail.jpg");
    // Small in bytes, so that a comment can leave little room beside it.
    ASSERT_TRUE(writeBytes(thumbnail, jpegtest::jpegOf(gradient(160, 120), 20)));
    struct Case {
        int comment; // bytes of a user comment in the EXIF block
        bool thumbnail;
    };
    for (const Case& c : {Case{20000, true}, Case{64500, false}}) {
        SCOPED_TRACE(c.comment);
        const QString file = folder.filePath(QStringLiteral("photo %1.jpg").arg(c.comment));
        ASSERT_TRUE(writeBytes(file, jpegtest::jpegOf(jpegtest::grainyPicture(400, 300), 90)));
        const QByteArray comment(c.comment, 'c');
        test::runTool("exiftool", {"-q", "-overwrite_original", "-UserComment=" + comment,
                                   "-ThumbnailImage<=" + thumbnail, file});
        ASSERT_FALSE(test::runTool("exiftool", {"-b", "-ThumbnailImage", file}).isEmpty());

        StandalonePicture picture;
        picture.setKeepMetadata(true);
        ASSERT_TRUE(picture.LoadFromFile(file));
        ASSERT_TRUE(picture.Flip(1));
        ASSERT_TRUE(picture.SaveToFile(file));
        const QByteArray saved = fileBytes(file);
        EXPECT_EQ(test::runTool("exiftool", {"-b", "-UserComment", file}), comment);
        const QByteArray newThumbnail = test::runTool("exiftool", {"-b", "-ThumbnailImage", file});
        EXPECT_EQ(!newThumbnail.isEmpty(), c.thumbnail);
        if (c.thumbnail) {
            EXPECT_EQ(QImage::fromData(newThumbnail, "JPEG").size(), QSize(160, 120));
        }
        // exiv2 reads the whole block back.
        EXPECT_TRUE(test::runTool("exiv2", {"-pa", "-g", "UserComment", file}).contains("ccc"));
        EXPECT_GT(PictureBytes::jpegExifSegment(saved).size(), c.comment);
    }
}

} // namespace
