// What a save does with each segment a photo carries beside its picture: the kinds a JPEG's
// segments are sorted into, the GUID that ties extended XMP to its main XMP, and Photoshop
// resources read across the segments they are spread over.

#include "image_fixtures.h"
#include "segment_fixtures.h"

#include "platform/image/CarriedSegments.h"

#include <gtest/gtest.h>

using namespace ld;
using namespace ld::segmenttest;
using CarriedSegments::Kind;

namespace {

// The segments of one case, each whole.
QByteArrayList split(const QByteArray& segments) {
    QByteArrayList out;
    // The start-of-image marker FF D8 goes in front because the helper reads a JPEG's header from
    // its start. Only the bytes are kept, so callers see marker and length as the first 4 bytes of
    // a segment.
    for (const auto& [marker, bytes] : jpegtest::headerSegments("\xFF\xD8" + segments))
        out << bytes;
    return out;
}

TEST(CarriedSegments, EachSegmentIsSortedByWhatItHolds) {
    struct Case {
        const char* what;
        QByteArray segments;      // one or more of the same kind
        std::optional<Kind> kind; // nothing: not listed (the encoder's own)
    };
    // The order of the rows matters: they are joined into one JPEG and sorted in one call, so the
    // second EXIF block and the second XMP packet are stale only because an earlier row supplied
    // the first. The explicit lengths keep contents with zero bytes in them from ending at the
    // first zero.
    const Case cases[] = {
        {"EXIF", jpegtest::resolutionExif(72, 1, 72, 1, 2), Kind::Exif},
        {"a second EXIF block", jpegtest::resolutionExif(300, 1, 300, 1, 2), Kind::Stale},
        {"JFIF", jpegtest::segment(0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14)), {}},
        {"JFIF extension thumbnail", jpegtest::segment(0xE0, QByteArray("JFXX\0\x10\xFF\xD8", 8)),
         Kind::Preview},
        {"another APP0", jpegtest::segment(0xE0, "AVI1 fields"), Kind::AsFound},
        {"XMP", jpegtest::xmpSegment(), Kind::Xmp},
        {"a second XMP packet", jpegtest::xmpSegment(), Kind::Stale},
        {"extended XMP", extendedXmp(90000).parts, Kind::XmpExtension},
        {"another APP1", jpegtest::segment(0xE1, "QVCI data"), Kind::AsFound},
        {"colour profile", jpegtest::iccSegment(jpegtest::iccProfile("RGB ", "p")), Kind::Profile},
        {"multi-picture index", jpegtest::segment(0xE2, QByteArray("MPF\0II*\0", 8)),
         Kind::MultiPicture},
        {"gain map metadata",
         jpegtest::segment(0xE2, QByteArray("urn:iso:std:iso:ts:21496:-1\0\0\0", 30)),
         Kind::AsFound},
        {"FlashPix", jpegtest::segment(0xE2, QByteArray("FPXR\0\0\x01", 7)), Kind::AsFound},
        {"APP3 META", jpegtest::segment(0xE3, QByteArray("META\0\0\0\0", 8)), Kind::AsFound},
        {"APP5 RMETA", jpegtest::segment(0xE5, QByteArray("RMETA\0", 6)), Kind::AsFound},
        {"SPIFF", jpegtest::segment(0xE8, QByteArray("SPIFF\0\x02\0", 8)), Kind::Stale},
        {"content credentials, both segments", contentCredentials(7), Kind::Stale},
        {"other JUMBF", otherJumbf(8), Kind::AsFound},
        {"JPEG XT layer", boxSegment(9, 1, 40, "LCHK", QByteArray(32, 'x')), Kind::Stale},
        {"APP12 Ducky", jpegtest::segment(0xEC, QByteArray("Ducky\0\x01\0\x04\0\0\0\x50", 13)),
         Kind::AsFound},
        {"Photoshop, over two segments", photoshopAcrossTwoSegments(400), Kind::Photoshop},
        {"other APP13", jpegtest::segment(0xED, "Adobe_CM\0x"), Kind::AsFound},
        {"Adobe", jpegtest::segment(0xEE, QByteArray("Adobe\0\x64\0\0\0\0\x01", 12)), {}},
        {"APP15", jpegtest::segment(0xEF, "Q 80"), Kind::AsFound},
        {"comment", jpegtest::segment(0xFE, "taken at dusk"), Kind::AsFound},
    };
    QByteArray all;
    for (const Case& c : cases)
        all += c.segments;
    const QByteArray jpeg =
        jpegtest::withSegments(jpegtest::jpegOf(imagetest::gradient(16, 16), 90), all);
    const std::vector<CarriedSegments::Segment> sorted = CarriedSegments::sortOut(jpeg);

    // Walks the sorted list in step with the table. A row without a kind takes no entry: with one
    // segment for each EXIF row, entries 0 and 1 are EXIF, JFIF is passed over, and entry 2 must
    // be the JFIF extension. A JFIF segment listed after all would therefore fail the next
    // comparison of bytes.
    size_t at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.kind)
            continue;
        const QByteArrayList parts = split(c.segments);
        // Without a part the loop below would check nothing and the row would pass.
        ASSERT_FALSE(parts.isEmpty());
        for (const QByteArray& part : parts) {
            // Stops the test here, since the lines below index the list and reading past its end
            // is undefined.
            ASSERT_LT(at, sorted.size());
            // Holds for stale segments too: whatever is listed comes back byte for byte and in
            // file order.
            EXPECT_EQ(sorted[at].bytes, part);
            EXPECT_EQ(sorted[at].kind, *c.kind);
            // What is left out is said.
            EXPECT_EQ(sorted[at].leftOut.isEmpty(), sorted[at].kind != Kind::Stale);
            ++at;
        }
    }
    // Catches entries left over after the last row, which the loop can't see.
    EXPECT_EQ(at, sorted.size());
}

// Content credentials are told by their description box, in the box's first segment; the
// segments after it belong to the same box instance.
TEST(CarriedSegments, ContentCredentialsAreLeftOutWithEverySegmentOfTheirBox) {
    // The two sorts of box alternate, so a verdict must follow its own box: the box numbered 4
    // comes after credentials and is still kept. One segment for each other box and two for each
    // credentials box make the 6 entries expected below.
    const QByteArray jpeg = jpegtest::withSegments(
        jpegtest::jpegOf(imagetest::gradient(16, 16), 90),
        otherJumbf(2) + contentCredentials(3) + otherJumbf(4) + contentCredentials(5));
    const std::vector<CarriedSegments::Segment> sorted = CarriedSegments::sortOut(jpeg);
    ASSERT_EQ(sorted.size(), 6u);
    const Kind expected[] = {Kind::AsFound, Kind::Stale, Kind::Stale,
                             Kind::AsFound, Kind::Stale, Kind::Stale};
    for (size_t i = 0; i < sorted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sorted[i].kind, expected[i]);
    }
    EXPECT_TRUE(sorted[1].leftOut.contains("content credentials"));
    // The second segment has no description box to be told by, so it must take over the reason
    // found in the first.
    EXPECT_EQ(sorted[2].leftOut, sorted[1].leftOut);
}

TEST(CarriedSegments, TheGuidTheMainXmpNames) {
    const QByteArray guid = "0123456789ABCDEF0123456789ABCDEF";
    struct Case {
        const char* what;
        QByteArray packet;
        QByteArray guid;
    };
    // A GUID counts only as exactly 32 hexadecimal digits: 16 are too few, and 34 are refused
    // rather than shortened to 32. The row ending in G has the right length, so only the check of
    // the digits can refuse it. The prefix, the quotes and spaces around the equals sign may vary,
    // and the digits keep the case they were written in.
    const Case cases[] = {
        {"attribute", "<rdf:Description xmpNote:HasExtendedXMP=\"" + guid + "\"/>", guid},
        {"attribute in single quotes", "<d note:HasExtendedXMP = '" + guid + "'/>", guid},
        {"element", "<xmpNote:HasExtendedXMP>" + guid + "</xmpNote:HasExtendedXMP>", guid},
        {"lower case digits", "<d xmpNote:HasExtendedXMP=\"" + guid.toLower() + "\"/>",
         guid.toLower()},
        {"none", jpegtest::xmpSegment(), {}},
        {"too short", "<d xmpNote:HasExtendedXMP=\"0123456789ABCDEF\"/>", {}},
        {"too long", "<d xmpNote:HasExtendedXMP=\"" + guid + "00\"/>", {}},
        {"not hexadecimal", "<d xmpNote:HasExtendedXMP=\"" + guid.left(31) + "G\"/>", {}},
        {"cut off", "<d xmpNote:HasExtendedXMP=\"" + guid.left(20), {}},
        {"the made photo's", extendedXmp(1000).main, extendedXmp(1000).guid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CarriedSegments::extendedXmpGuid(c.packet), c.guid);
    }
    // The same GUID is read from both sides, the main packet and the extension's own segments; the
    // two must agree for a save to tie them together.
    const ExtendedXmp made = extendedXmp(1000);
    EXPECT_EQ(CarriedSegments::extensionGuid(made.parts), made.guid);
    EXPECT_EQ(CarriedSegments::extensionGuid(made.main), QByteArray());
    // Cut inside the GUID: 4 bytes of marker and length, 35 of the extension's signature with its
    // closing zero, then 20 of the 32 digits. A partial GUID must give nothing.
    EXPECT_EQ(CarriedSegments::extensionGuid(made.parts.left(4 + 35 + 20)), QByteArray());
}

// Photoshop resources are read as one stream across their segments: kept as found when there
// is no thumbnail among them, else put together again, a resource that crossed from one
// segment into the next whole, without the thumbnails.
TEST(CarriedSegments, PhotoshopResourcesAreReadAcrossTheirSegments) {
    // Strips the 4 bytes of marker and length and the 14 of signature from each segment and joins
    // the rest, so results compare equal wherever the segment borders fall. The checks inside are
    // EXPECT because ASSERT can't be used in a function that returns a value.
    const auto resources = [](const QByteArray& segments) {
        QByteArray stream;
        for (const QByteArray& part : split(segments)) {
            EXPECT_TRUE(part.mid(4).startsWith(QByteArray("Photoshop 3.0\0", 14)));
            // The 16-bit length field counts itself but not the 2-byte marker, so a segment has at
            // most 65535 + 2 = 65537 bytes.
            EXPECT_LE(part.size(), 0xFFFF + 2);
            stream += part.mid(4 + 14);
        }
        return stream;
    };
    // The literal is in two pieces because a hexadecimal escape runs on as long as digits follow,
    // and a, b and c are digits.
    const QByteArray iptc = jpegtest::photoshopResource(0x0404, "\x1C\x02\x78\x00\x03"
                                                                "abc");
    const QByteArray thumbnail = jpegtest::photoshopResource(0x040C, QByteArray(80, 'T'));
    // Too large for one segment, which has room for 65537 - 4 - 14 = 65519 bytes of resources, so
    // it must be written over two.
    const QByteArray large = jpegtest::photoshopResource(0x0422, QByteArray(100000, 'L'));
    struct Case {
        const char* what;
        QByteArray segments;
        bool asFound;    // the segments written as they were
        QByteArray kept; // else the resources left
        int count;       // segments written
    };
    // When only thumbnails were there, nothing at all is written, not a segment with a bare
    // signature. A resource cut to 15 bytes is carried on as it stands rather than dropped.
    const Case cases[] = {
        {"one segment, no thumbnail", jpegtest::photoshopSegment(iptc), true, {}, 1},
        {"crossing, no thumbnail", photoshopAcrossTwoSegments(900), true, {}, 2},
        {"crossing, then a thumbnail", photoshopAcrossTwoSegments(900, true), false,
         resources(photoshopAcrossTwoSegments(900)), 1},
        {"thumbnail only", jpegtest::photoshopSegment(thumbnail), false, {}, 0},
        {"a thumbnail, then a resource larger than a segment",
         jpegtest::photoshopSegment(thumbnail + large.left(60000)) +
             jpegtest::photoshopSegment(large.mid(60000)),
         false, large, 2},
        {"a resource cut short after a thumbnail",
         jpegtest::photoshopSegment(thumbnail + iptc.left(15)), false, iptc.left(15), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QByteArray> segments;
        for (const QByteArray& part : split(c.segments))
            segments.push_back(part);
        const QByteArray written = CarriedSegments::photoshopWithoutThumbnails(segments);
        EXPECT_EQ(split(written).size(), c.count);
        // Without a thumbnail the bytes must be identical, borders included; otherwise only the
        // joined resources and the number of segments are held to.
        if (c.asFound) {
            EXPECT_EQ(written, c.segments);
        } else {
            EXPECT_EQ(resources(written), c.kept);
        }
    }
}

} // namespace
