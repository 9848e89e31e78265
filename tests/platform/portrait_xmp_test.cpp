// A portrait photo's pictures in its XMP, made true to the picture a save writes: the extended
// packet joined from its segments in any order, or refused when they do not make it whole, and
// split again under its MD5; a depth map cut and turned in its own format and pixel form; and
// the camera data written for an edited picture: the extended XMP as found where nothing in it
// changes, else written again under its new GUID, with what cannot be made true left out,
// together with what points at it, and said.
// (Through the editor: tests/viewers/editor_portrait_test.cpp.)

#include "jpeg_fixtures.h"
#include "portrait_fixtures.h"

#include "platform/image/ExtendedXmp.h"
#include "platform/image/Metadata.h"
#include "platform/image/PortraitXmp.h"

#include <QTransform>

#include <gtest/gtest.h>

namespace ld {
namespace {

using namespace ld::portraittest;
using JpegTransform::Op;
using segmenttest::extensionSegment;

// Runs a table of segment lists through ExtendedXmp::joined with one GUID. The answer is either
// the packet byte for byte or no value at all, so a caller never gets half a packet. Order does
// not matter, but gaps, overlaps, repeats and disagreeing lengths do.
TEST(ExtendedXmp, ThePartsMakeThePacketWholeOrNothing) {
    const QByteArray packet = "<x:xmpmeta>0123456789abcdefghij</x:xmpmeta>";
    const QByteArray guid = md5Guid(packet);
    const QByteArray other = md5Guid("another");
    const quint32 length = quint32(packet.size());
    // The packet is 43 bytes long and is cut at 20, so the two parts hold 20 bytes at offset 0 and
    // 23 bytes at offset 20. The refused cases below each break one of these numbers.
    const QByteArray first = extensionSegment(guid, length, 0, packet.left(20));
    const QByteArray second = extensionSegment(guid, length, 20, packet.mid(20));
    struct Case {
        const char* name;
        std::vector<QByteArray> segments;
        bool whole;
    };
    // Parts under another GUID are skipped and do not spoil the join. The overlapping part starts
    // at 18 where 20 is due, and the overlong one brings the total to 44 against the 43 stated. A
    // repeated part is refused too, although dropping the copy would give the right packet.
    const Case cases[] = {
        {"in order", {first, second}, true},
        {"the other way round", {second, first}, true},
        {"with parts of another packet",
         {extensionSegment(other, 5, 0, "stray"), first, second},
         true},
        {"a part missing", {first}, false},
        {"the first part missing", {second}, false},
        {"overlapping", {first, extensionSegment(guid, length, 18, packet.mid(18))}, false},
        {"a part twice", {first, first, second}, false},
        {"longer than stated",
         {first, extensionSegment(guid, length, 20, packet.mid(20) + "x")},
         false},
        {"the parts disagree on the length",
         {first, extensionSegment(guid, length + 1, 20, packet.mid(20))},
         false},
        {"none of it", {extensionSegment(other, 5, 0, "stray")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> joined = ExtendedXmp::joined(c.segments, guid);
        EXPECT_EQ(joined.has_value(), c.whole);
        // EXPECT_EQ does not end the test, so the optional is checked again before it is
        // dereferenced.
        if (joined && c.whole) {
            EXPECT_EQ(*joined, packet);
        }
    }
    // These two parts make a whole packet, but without a GUID to ask for there is nothing to match
    // them to, so nothing is joined.
    EXPECT_FALSE(ExtendedXmp::joined({first, second}, {}));
}

TEST(ExtendedXmp, APacketIsSplitIntoPartsThatStateItTrue) {
    // Sizes around the limit of 65000 bytes a part. The rounded-up division below gives 1 part for
    // 1 and for 65000 bytes, 2 for 65001 and 4 for 200000.
    for (const int size : {1, 65000, 65001, 200000}) {
        SCOPED_TRACE(size);
        QByteArray packet(size, 'p');
        // A letter at each 97th byte, with the step out of time with the alphabet (a, t, m and so
        // on), breaks up the run of p, so that parts swapped or cut at the wrong place do not
        // compare equal.
        for (int i = 0; i < size; i += 97)
            packet[i] = char('a' + i % 26);
        const QByteArray segments = ExtendedXmp::segmentsOf(packet);
        // The two SOI bytes in front make the bare segments look like the start of a JPEG, which
        // is what the segment walk reads.
        const std::vector<ExtensionPart> parts = extensionParts("\xFF\xD8" + segments);
        EXPECT_EQ(qsizetype(parts.size()), (size + 64999) / 65000);
        QString problem;
        // The fixture's join accepts parts only in rising order from offset 0, so this also pins
        // the order in which the segments are written, which ExtendedXmp::joined would not notice.
        EXPECT_EQ(joinedExtension(parts, problem), packet);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        for (const ExtensionPart& part : parts) {
            EXPECT_EQ(part.guid, md5Guid(packet));
            EXPECT_LE(part.data.size(), 65000);
        }
        // The GUID is worked out twice, by the program and by the fixture, so that a mistake in
        // one does not hide in the other.
        EXPECT_EQ(ExtendedXmp::guidOf(packet), md5Guid(packet));
        std::vector<QByteArray> list;
        for (const auto& [marker, bytes] : jpegtest::headerSegments("\xFF\xD8" + segments))
            list.push_back(bytes);
        // The round trip through the program's own reader: what segmentsOf writes, joined must
        // take back.
        EXPECT_EQ(ExtendedXmp::joined(list, md5Guid(packet)), packet);
    }
}

// The test's own picture moves: Qt turns clockwise on the screen for positive angles.
QImage turnedClockwise(const QImage& image) {
    return image.transformed(QTransform().rotate(90));
}

// Each picture goes in as a PNG and comes out of followedPicture turned or cropped. The result
// must still be a PNG, load in the same pixel form, and match a picture moved by Qt alone.
TEST(PortraitXmp, AnEmbeddedPictureFollowsInItsOwnFormatAndPixelForm) {
    const QImage grey = depthPattern(QSize(200, 150));
    const QImage grey16 = grey.convertToFormat(QImage::Format_Grayscale16);
    const QImage palette = jpegtest::grainyPicture(90, 70).convertToFormat(QImage::Format_Indexed8,
                                                                           Qt::ThresholdDither);
    QImage clear = jpegtest::grainyPicture(60, 40).convertToFormat(QImage::Format_ARGB32);
    // One translucent pixel, so that an alpha channel lost on the way shows in the comparison.
    clear.setPixel(3, 2, qRgba(10, 20, 30, 40));
    struct Case {
        const char* name;
        QImage picture;
        int orientation;
        std::vector<Op> turns;
        QRect crop; // of the picture on show, of `shown` size; none when empty
        QSize shown;
        QImage expected;
    };
    // Orientation 6 alone turns the pixels a quarter clockwise, as the result is stored upright.
    // Crops are given in the size on show and scaled to the embedded picture, rounding outwards:
    // on a map half the size, rows 75 to 225 become 37.5 to 112.5, so the copy starts at 37 and is
    // 76 high.
    const Case cases[] = {
        {"grey, turned clockwise", grey, 1, {Op::TurnClockwise}, {}, {}, turnedClockwise(grey)},
        {"16-bit grey, mirrored",
         grey16,
         1,
         {Op::FlipLeftRight},
         {},
         {},
         grey16.mirrored(true, false)},
        {"a palette, upside down",
         palette,
         1,
         {Op::FlipTopBottom},
         {},
         {},
         palette.mirrored(false, true)},
        {"transparent, turned half", clear, 1, {Op::TurnHalf}, {}, {}, clear.mirrored(true, true)},
        {"grey, stored on its side", grey, 6, {}, {}, {}, turnedClockwise(grey)},
        {"grey, cropped",
         grey,
         1,
         {},
         QRect(100, 75, 200, 150),
         QSize(400, 300),
         grey.copy(50, 37, 100, 76)},
        {"grey, stored on its side, cropped",
         grey,
         6,
         {},
         QRect(0, 0, 150, 400),
         QSize(300, 400),
         turnedClockwise(grey).copy(0, 0, 75, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortraitXmp::Change change;
        change.orientation = c.orientation;
        for (const Op op : c.turns)
            change.geometry.turn(op);
        if (!c.crop.isEmpty())
            change.geometry.crop(c.crop, c.shown);
        QStringList leftOut;
        const QByteArray followed = PortraitXmp::followedPicture(pngOf(c.picture), change, leftOut);
        ASSERT_TRUE(followed.startsWith("\x89PNG\r\n\x1A\n"));
        const QImage read = QImage::fromData(followed, "PNG");
        // The format is compared with the source PNG as Qt loads it, not with the QImage that was
        // saved, because loading a PNG may choose another format than the one written.
        EXPECT_EQ(read.format(), QImage::fromData(pngOf(c.picture), "PNG").format());
        EXPECT_EQ(read.size(), c.expected.size());
        // Both sides are brought to ARGB32 so that the colours themselves are compared and not the
        // palettes' colour tables.
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32),
                  c.expected.convertToFormat(QImage::Format_ARGB32));
        EXPECT_TRUE(leftOut.isEmpty());
    }
}

// Covers the JPEG branch with one turn and one crop, then input that cannot be decoded, for which
// followedPicture answers with empty bytes.
TEST(PortraitXmp, AGreyJpegStaysAGreyJpegAndWhatCannotBeReadIsNothing) {
    const QImage grey = depthPattern(QSize(200, 150));
    PortraitXmp::Change turned;
    turned.geometry.turn(Op::TurnCounterClockwise);
    PortraitXmp::Change cropped;
    // The size on show equals the map's own size here, so the crop needs no scaling and the same
    // rectangle can be copied out of the source for the expected picture.
    cropped.geometry.crop(QRect(10, 10, 100, 80), QSize(200, 150));
    QStringList leftOut;
    for (const PortraitXmp::Change& change : {turned, cropped}) {
        const QByteArray jpeg =
            PortraitXmp::followedPicture(jpegtest::jpegOf(grey, 90), change, leftOut);
        // One component means that the JPEG is still grey and was not written again as colour.
        EXPECT_EQ(jpegtest::components(jpeg), 1);
        const QImage expected = change.geometry.cropped()
                                    ? grey.copy(10, 10, 100, 80)
                                    : grey.transformed(QTransform().rotate(-90));
        const QImage read = QImage::fromData(jpeg, "JPEG");
        ASSERT_EQ(read.size(), expected.size());
        // Decoding and encoding a JPEG again loses a little, so the levels may differ by a small
        // average where the PNG cases demand equality.
        EXPECT_LT(imagetest::averageChannelDifference(read, expected), 2.0);
    }
    const QByteArray png = pngOf(grey);
    // The first half of a PNG still has a valid signature, so the signature alone must not be
    // enough, and a partly decoded picture must not be passed on.
    EXPECT_TRUE(PortraitXmp::followedPicture(png.left(png.size() / 2), turned, leftOut).isEmpty());
    EXPECT_TRUE(PortraitXmp::followedPicture("no picture at all", turned, leftOut).isEmpty());
    // The empty result is the only sign of failure at this level. The message for the user appears
    // when the whole metadata is carried over, as the test of the extended XMP below checks.
    EXPECT_TRUE(leftOut.isEmpty());
}

// The camera data's segments for a picture of `pixels` after `change`, wrapped as a JPEG's
// header so that they can be walked.
QByteArray carriedFor(const QByteArray& photo, QSize pixels, const PortraitXmp::Change& change,
                      QStringList& leftOut) {
    QByteArray segments;
    // A failure here marks the test as failed but does not stop it, since a helper that returns a
    // value cannot use ASSERT. The checks in the caller then run on whatever was written.
    EXPECT_TRUE(PhotoMetadata::fromJpeg(photo).segmentsFor(
        {pixels, {}, false, change.orientation, change.geometry, change.recoloured}, segments,
        &leftOut));
    return "\xFF\xD8" + segments;
}

// Returns the whole segment, marker and length included, or nothing when there is none. The marker
// 0xE1 is shared with EXIF and the extension segments, so the identifier after the four header
// bytes decides.
QByteArray mainXmpOf(const QByteArray& jpeg) {
    for (const auto& [marker, bytes] : jpegtest::headerSegments(jpeg))
        if (marker == 0xE1 && bytes.mid(4).startsWith("http://ns.adobe.com/xap/1.0/"))
            return bytes;
    return {};
}

// The extension segments of a JPEG, one after the other, as they stand.
QByteArray extensionSegmentsOf(const QByteArray& jpeg) {
    // Headers are kept along with the data, so comparing two results also catches a changed GUID,
    // offset or split, not just changed content.
    QByteArray found;
    for (const auto& [marker, bytes] : jpegtest::headerSegments(jpeg))
        if (marker == 0xE1 && bytes.mid(4).startsWith(kXmpExtension))
            found += bytes;
    return found;
}

// These three messages are compared with the program's output word for word, so a change of
// wording there has to be made here too.
const QString kOriginalRecoloured =
    "The original picture in the XMP (the portrait before its background was blurred) was left "
    "out: it lacks the colour changes made to the picture.";
const QString kDepthUnreadable =
    "The depth map in the XMP could not be read to be cut and turned with the picture, so it was "
    "left out together with its confidence map and settings.";
const QString kExtensionUnreadable =
    "The extended XMP could not be read and written again to make the depth map or original "
    "picture it holds true to the picture written, so it was left out together with what "
    "pointed at it.";

// Each case builds a portrait, perhaps removes its last extension segment, carries the metadata
// through a change and checks which of three outcomes follows. In each of them the main XMP has to
// agree with the extension: it names the packet that is there, or none.
TEST(PortraitXmp, TheExtendedXmpIsWrittenAgainOnlyWhereItsPicturesChange) {
    PortraitXmp::Change none;
    PortraitXmp::Change turned;
    turned.geometry.turn(Op::TurnCounterClockwise);
    PortraitXmp::Change recoloured;
    recoloured.recoloured = true;
    PortraitXmp::Change onItsSide;
    onItsSide.orientation = 6;
    PortraitXmp::Change turnedBack = turned;
    // The two turns cancel out, so the net movement has to decide whether the packet is rewritten,
    // not the fact that turns were made.
    turnedBack.geometry.turn(Op::TurnClockwise);

    // AsFound means the same segment bytes, Anew a changed packet under a new GUID, and Gone no
    // extension segments and no pointer to them.
    enum class Expect { AsFound, Anew, Gone };
    struct Case {
        const char* name;
        PortraitSpec spec;
        const PortraitXmp::Change& change;
        bool lastPartMissing;
        Expect expect;
        QStringList leftOut;
        const char* goneFromMain; // a property the main XMP no longer holds
    };
    PortraitSpec portrait;
    PortraitSpec depthOnly;
    depthOnly.original = false;
    // 90000 bytes of plain text push the packet over the 65000 that one part holds. The specs
    // without an original picture need this filler to reach the two parts asserted in the loop.
    depthOnly.other = QByteArray(90000, 's');
    PortraitSpec noPictures;
    noPictures.depthForm = Depth::None;
    noPictures.original = false;
    noPictures.other = QByteArray(90000, 's');
    PortraitSpec unreadableAlone;
    unreadableAlone.depthForm = Depth::Unreadable;
    unreadableAlone.confidence = false;
    unreadableAlone.original = false;
    unreadableAlone.other = QByteArray(90000, 's');
    // A packet with its last part missing has two outcomes. Without pictures it needs no rewriting
    // and stays as found, with no message; with pictures that must turn it cannot be joined, so it
    // goes, along with the properties in the main XMP that described them.
    const Case cases[] = {
        {"no edit", portrait, none, false, Expect::AsFound, {}, nullptr},
        {"turned and turned back", portrait, turnedBack, false, Expect::AsFound, {}, nullptr},
        {"a colour edit, no original picture",
         depthOnly,
         recoloured,
         false,
         Expect::AsFound,
         {},
         nullptr},
        {"turned, no pictures", noPictures, turned, false, Expect::AsFound, {}, nullptr},
        {"turned, no pictures, not whole", noPictures, turned, true, Expect::AsFound, {}, nullptr},
        {"turned", portrait, turned, false, Expect::Anew, {}, nullptr},
        {"stored on its side", portrait, onItsSide, false, Expect::Anew, {}, nullptr},
        {"a colour edit",
         portrait,
         recoloured,
         false,
         Expect::Anew,
         {kOriginalRecoloured},
         "GImage:Mime"},
        {"turned, the depth map unreadable",
         unreadableAlone,
         turned,
         false,
         Expect::Anew,
         {kDepthUnreadable},
         "GDepth:Format"},
        {"turned, not whole",
         portrait,
         turned,
         true,
         Expect::Gone,
         {kExtensionUnreadable},
         "GDepth:Mime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Portrait p = portraitPhoto(c.spec);
        // With a single part, removing the last one would leave no extension at all, which is a
        // different case from an incomplete one.
        ASSERT_GE(p.partCount, 2);
        QByteArray photo = p.photo;
        // The identifier follows the two marker bytes and the two length bytes, so stepping back 4
        // gives the start of the segment.
        const qsizetype last = photo.lastIndexOf(kXmpExtension) - 4;
        // A JPEG segment's length counts its own two bytes but not the marker, so the segment
        // takes up length + 2 bytes: a stated 1000 removes 1002. The parts left still state the
        // full packet length, which they no longer reach.
        if (c.lastPartMissing)
            photo.remove(last, 4 + ((uchar(photo[last + 2]) << 8) | uchar(photo[last + 3])) - 2);
        QStringList leftOut;
        // One size serves the turned cases as well, because none of the checks below looks at a
        // recorded size.
        const QByteArray carried = carriedFor(photo, QSize(400, 300), c.change, leftOut);
        EXPECT_EQ(leftOut, c.leftOut);
        const QByteArray main = mainXmpOf(carried);
        const std::vector<ExtensionPart> parts = extensionParts(carried);
        if (c.goneFromMain) {
            EXPECT_FALSE(main.contains(c.goneFromMain));
        }
        // The title has nothing to do with the pictures and must survive in all three outcomes.
        EXPECT_TRUE(main.contains("Portrait"));
        if (c.expect == Expect::Gone) {
            EXPECT_TRUE(parts.empty());
            EXPECT_FALSE(main.contains("HasExtendedXMP"));
            continue;
        }
        if (c.expect == Expect::AsFound) {
            EXPECT_EQ(extensionSegmentsOf(carried), extensionSegmentsOf(photo));
            EXPECT_TRUE(main.contains(p.guid));
            continue;
        }
        QString problem;
        const QByteArray packet = joinedExtension(parts, problem);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        EXPECT_NE(packet, p.extension);
        // The GUID is the MD5 of the packet, so changed content needs a new one in both places,
        // the main XMP and the segments. A reader matching them would otherwise find no extension.
        EXPECT_TRUE(main.contains(md5Guid(packet))) << "the main XMP names the packet written";
        EXPECT_EQ(parts.front().guid, md5Guid(packet));
        if (c.spec.original) {
            // Exactly one of the two must hold: a colour edit drops the original picture, while a
            // turn alone keeps it.
            EXPECT_NE(c.change.recoloured, packet.contains("GImage:Data"));
        }
        // A colour edit leaves the depth map as it was.
        if (!c.change.moved()) {
            EXPECT_TRUE(packet.contains(p.depth.toBase64()));
        }
    }
}

// A small depth map kept in the main XMP itself follows the picture there; the extended XMP,
// which holds no picture, stays as found.
TEST(PortraitXmp, ADepthMapInTheMainXmpFollowsThere) {
    // The map is small so that its base64 fits in the single main segment, whose length field has
    // only 16 bits. The confidence map is off because the fixture puts it in the extended packet,
    // which would then have to change as well.
    PortraitSpec spec;
    spec.depth = QSize(40, 30);
    spec.depthInMain = true;
    spec.confidence = false;
    spec.original = false;
    spec.other = QByteArray(90000, 's');
    const Portrait p = portraitPhoto(spec);
    PortraitXmp::Change turned;
    turned.geometry.turn(Op::TurnClockwise);
    QStringList leftOut;
    const QByteArray carried = carriedFor(p.photo, QSize(300, 400), turned, leftOut);
    EXPECT_TRUE(leftOut.isEmpty());
    EXPECT_EQ(extensionSegmentsOf(carried), p.parts);
    const QByteArray main = mainXmpOf(carried);
    // The search text is 13 characters long, so this points at the first character of the value.
    // When nothing is found, indexOf gives -1 and the sum is 12, which the assertion below stops.
    const qsizetype data = main.indexOf("GDepth:Data=\"") + 13;
    ASSERT_GT(data, 13);
    const QImage depth =
        QImage::fromData(QByteArray::fromBase64(main.mid(data, main.indexOf('"', data) - data)));
    EXPECT_EQ(depth.format(), QImage::Format_Grayscale8);
    // PNG loses nothing, so the turned map must match to the last grey level.
    EXPECT_EQ(greyDifference(depth, turnedClockwise(depthPattern(spec.depth))), 0);
    EXPECT_TRUE(main.contains(p.guid));
}

// The depth map records the size of the picture it lies over: it is the picture written's.
TEST(PortraitXmp, TheSizeTheDepthMapRecordsIsThePictureWritten) {
    Portrait p = portraitPhoto();
    const QByteArray main = mainXmpOf(p.photo);
    // The fixture records no size, so one is put in just before GDepth:Format, inside the same
    // description.
    const QByteArray recorded = main.left(main.indexOf("GDepth:Format")) +
                                "GDepth:ImageWidth=\"400\" GDepth:ImageHeight=\"300\" " +
                                main.mid(main.indexOf("GDepth:Format"));
    // The old marker and length are dropped and segment() writes them again, since the longer
    // payload would no longer agree with the old length.
    const QByteArray payload = recorded.mid(4);
    const QByteArray photo = p.photo.replace(main, jpegtest::segment(0xE1, payload));
    PortraitXmp::Change turned;
    turned.geometry.turn(Op::TurnCounterClockwise);
    QStringList leftOut;
    const QByteArray written = mainXmpOf(carriedFor(photo, QSize(300, 400), turned, leftOut));
    // A 400 by 300 picture after a quarter turn is 300 by 400, so the two recorded values have to
    // change places to match the size handed to carriedFor.
    EXPECT_TRUE(written.contains("GDepth:ImageWidth=\"300\"")) << written.toStdString();
    EXPECT_TRUE(written.contains("GDepth:ImageHeight=\"400\""));
    EXPECT_TRUE(leftOut.isEmpty());
}

} // namespace
} // namespace ld
