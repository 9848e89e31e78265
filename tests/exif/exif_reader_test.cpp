// The EXIF reader on small files built in memory: the marker walk, the block, both byte
// orders, the directory walk, the failure rule and the camera-settings slots.

#include "ExifBuilder.h"
#include "common/exif/ExifReader.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ld::exif;
using namespace ld::exif::test;

namespace {

// A new reader for each call, so no state passes between cases. Details are on by default because
// the slot checks need them; the line texts are normally the same without.
ExifResult readBytes(const Bytes& bytes, bool details = true) {
    ExifReader reader;
    return reader.readBuffer(ByteView(bytes.data(), bytes.size()), details);
}

QStringList texts(const ExifResult& r) {
    QStringList out;
    for (const ExifLine& l : r.lines)
        out << l.text;
    return out;
}

QString slotText(const ExifResult& r, int slot) {
    const auto& s = r.slotTexts[static_cast<std::size_t>(slot - 1)];
    return s ? *s : QStringLiteral("<none>");
}

Bytes exifPayload(const Bytes& tiff) {
    // The length is given because the identifier ends in two NULs, which a plain literal would
    // lose; the TIFF block must start exactly six bytes in.
    Bytes p = bytesOf(std::string("Exif\0\0", 6));
    p.insert(p.end(), tiff.begin(), tiff.end());
    return p;
}

// A small file with one IFD0 entry, in the given order.
Bytes oneMake(bool motorola) {
    TiffBuilder b(motorola);
    // Four bytes with the NUL, the most that an entry's value field can hold itself, so this block
    // needs no separate value area.
    b.ascii("ifd0", 0x010F, std::string("Cam\0", 4));
    return b.build();
}

} // namespace

TEST(ExifReader, AFileThatIsNoJpegGivesOneLineAndFalse) {
    const ExifResult r = readBytes(bytesOf("GIF89a......"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(texts(r), QStringList{QStringLiteral("JPEG Data Not Available")});
    // Tag 0 marks a line that stands for no EXIF entry.
    EXPECT_EQ(r.lines[0].tag, 0);
    EXPECT_TRUE(r.messages.isEmpty());
}

TEST(ExifReader, FilesWithoutAValidTiffHeaderGiveFalse) {
    // Before the TIFF header nothing was read: False, also where a read runs past the end of
    // the file (True in the older rule, which the camera-settings window took for data).
    const Bytes noApp1 = concat({{0xFF, 0xD8},
                                 segment(0xE0, bytesOf("JFIF")),
                                 frameHeader(0xC0, 8, 8),
                                 {0x12, 0x34, 0xFF, 0xD9}});
    const Bytes tiff = oneMake(false);
    const Bytes full = jpegWithExif(tiff);
    // The segment still declares its full length, but the file ends long before that.
    const Bytes truncatedApp1(full.begin(), full.begin() + 20);
    // The marker is the last thing in the file, with no length bytes after it.
    const Bytes app1Last = {0xFF, 0xD8, 0xFF, 0xE1};
    // A length of 6 covers its own two bytes and "Exif" but not the two NULs; 8 is the least that
    // holds the whole identifier.
    const Bytes app1Short = concat(
        {{0xFF, 0xD8}, {0xFF, 0xE1, 0x00, 0x06}, bytesOf("Exif"), {0, 0}, frameHeader(0xC0, 8, 8)});
    const Bytes oddWalk = {0xFF, 0xD8, 0x00, 0x00, 0x00}; // the last step reads one byte
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"one byte", {0xFF}},
        {"SOI only", {0xFF, 0xD8}},
        {"no APP1", noApp1},
        {"APP1 cut short", truncatedApp1},
        {"APP1 marker last", app1Last},
        {"APP1 length below 8", app1Short},
        {"walk ends in a cut read", oddWalk},
    };
    for (const auto& c : cases) {
        const ExifResult r = readBytes(c.bytes);
        EXPECT_FALSE(r.ok) << c.what;
        // No line at all, unlike a file with other leading bytes, which gives "JPEG Data Not
        // Available". Even the empty file and the single byte belong to the silent group.
        EXPECT_TRUE(r.lines.empty()) << c.what;
        EXPECT_TRUE(r.messages.isEmpty()) << c.what;
    }
}

TEST(ExifReader, TheMarkerWalkStepsOverSegmentsFillBytesAndOtherBytes) {
    const Bytes tiff = oneMake(false);
    // Each segment tries another step: a length of 2 has no content, so the walk must still move
    // on. Three fill bytes are an odd number, so a walk in fixed pairs would lose the marker after
    // them, and the last segment has a length of 4 with two bytes of content.
    const Bytes before = concat({segment(0xE0, bytesOf("JFIF\0")),
                                 {0xFF, 0xE2, 0x00, 0x02}, // a segment of length 2
                                 {0xFF, 0xFF, 0xFF},       // fill bytes
                                 {0xFF, 0xDB, 0x00, 0x04, 0xAA, 0xBB}});
    const ExifResult r = readBytes(jpegWithExif(tiff, before));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(texts(r), QStringList{QStringLiteral("Manufacturer of image input equipment = Cam")});

    // Pairs of other bytes and an end-of-image marker before the APP1 segment.
    const Bytes odd =
        concat({{0xFF, 0xD8, 0x12, 0x34, 0xFF, 0xD9}, segment(0xE1, exifPayload(tiff))});
    // The end-of-image marker does not stop the walk; the EXIF segment behind it is still found.
    EXPECT_TRUE(readBytes(odd).ok);
}

TEST(ExifReader, OnlyTheFirstApp1IsLookedAt) {
    // An XMP packet uses the same APP1 marker as EXIF. It stands first here, so the valid EXIF
    // segment after it is not reached.
    const Bytes xmp = segment(0xE1, bytesOf("http://ns.adobe.com/xap/1.0/"));
    const ExifResult r = readBytes(jpegWithExif(oneMake(false), xmp));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("NOT REALLY EXIF DATA")});
    // Texts are compared letter by letter, so a change to the reader's wording has to be made here
    // as well.
    EXPECT_EQ(texts(r), QStringList{QStringLiteral("EXIF Data Not Avaialble")});
}

TEST(ExifReader, ByteOrderMarks) {
    Bytes bad = oneMake(false);
    // Turns the mark "II" into "IX", which is neither byte order.
    bad[1] = 'X';
    ExifResult r = readBytes(jpegWithExif(bad));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(texts(r), QStringList{QStringLiteral("Unknown/Error Header Format")});

    r = readBytes(jpegWithExif(oneMake(true)));
    EXPECT_TRUE(r.ok);
    // Only the big-endian order adds a line of its own, ahead of the entries. Tests that run in
    // both orders therefore skip the first line for MM.
    EXPECT_EQ(texts(r),
              (QStringList{QStringLiteral("Motarola Header Format"),
                           QStringLiteral("Manufacturer of image input equipment = Cam")}));

    r = readBytes(jpegWithExif(oneMake(false)));
    EXPECT_EQ(texts(r), QStringList{QStringLiteral("Manufacturer of image input equipment = Cam")});

    // A header cut short after its byte-order mark is no valid header.
    r = readBytes(jpegWithExif(bytesOf("MM\0*")));
    // The byte-order line is already there while ok is false: the line follows from the mark, but
    // ok needs the whole header.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(texts(r), QStringList{QStringLiteral("Motarola Header Format")});
    r = readBytes(jpegWithExif({}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(texts(r), QStringList{QStringLiteral("Unknown/Error Header Format")});
}

// Builds the same four directories in both byte orders. The lines must come in the order IFD0,
// Exif, GPS, Interop, whatever the order of the pointers, and the pointer entries themselves give
// no line.
TEST(ExifReader, DirectoriesInOrderWithoutPointerLines) {
    for (const bool motorola : {false, true}) {
        TiffBuilder b(motorola);
        // The GPS pointer stands before the Exif pointer; the Exif directory still comes first.
        b.pointer("ifd0", 0x8825, "gps");
        b.ascii("ifd0", 0x010F, std::string("Maker\0", 6));
        b.pointer("ifd0", 0x8769, "exif");
        b.shorts("exif", 0xA002, {640});
        // The interoperability directory hangs from the Exif directory, yet its lines come after
        // those of GPS.
        b.pointer("exif", 0xA005, "interop");
        b.shorts("exif", 0xC4A5, {1});
        b.ascii("gps", 0x0001, std::string("N\0", 2));
        b.shorts("gps", 0x001F, {3});
        b.ascii("interop", 0x0001, std::string("R98\0", 4));
        const ExifResult r = readBytes(jpegWithExif(b.build()));
        ASSERT_TRUE(r.ok);
        // Tags without a name differ by directory: 0xC4A5 in the Exif directory is called
        // "Unknown", while 0x001F in GPS has an empty name and leaves " = 3".
        QStringList expected{QStringLiteral("Manufacturer of image input equipment = Maker"),
                             QStringLiteral("Exif Image Width = 640"),
                             QStringLiteral("Unknown = 1"),
                             QStringLiteral("GPS North or South Latitude = N"),
                             QStringLiteral(" = 3"),
                             QStringLiteral("Interoperability Identification = Conforming to "
                                            "R98 file standard")};
        if (motorola)
            expected.prepend(QStringLiteral("Motarola Header Format"));
        EXPECT_EQ(texts(r), expected);
        const std::size_t first = motorola ? 1 : 0;
        const int tags[] = {0x010F, 0xA002, 0xC4A5, 0x0001, 0x001F, 0x0001};
        // 0x0001 occurs twice in the list of tags, so only the directory tells the GPS line from
        // the Interop one.
        const Directory dirs[] = {Directory::Ifd0, Directory::Exif, Directory::Exif,
                                  Directory::Gps,  Directory::Gps,  Directory::Interop};
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(r.lines[first + i].tag, tags[i]) << i; // item data, also above 32767
            EXPECT_EQ(r.lines[first + i].directory, dirs[i]) << i;
        }
    }
}

// Directories can point at each other in a circle, so the reader has to remember which it has
// read; otherwise these files would give repeated lines or never end. Such a pointer is passed
// over and the result stays ok.
TEST(ExifReader, EachDirectoryIsReadAtMostOnce) {
    // Pointers back to a directory already read: IFD0 through the GPS pointer, the Exif
    // directory through its own Exif pointer.
    TiffBuilder loop(false);
    loop.ascii("ifd0", 0x010F, std::string("Loop\0", 5));
    loop.pointer("ifd0", 0x8769, "exif");
    // The GPS pointer leads back to IFD0. If it were followed, the maker's entry would be read a
    // second time, as a GPS tag.
    loop.pointer("ifd0", 0x8825, "ifd0");
    loop.shorts("exif", 0xA002, {640});
    loop.pointer("exif", 0x8769, "exif");
    ExifResult r = readBytes(jpegWithExif(loop.build()));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(texts(r), (QStringList{QStringLiteral("Manufacturer of image input equipment = Loop"),
                                     QStringLiteral("Exif Image Width = 640")}));

    // A second Exif directory, at an offset not yet read, is not read either.
    TiffBuilder chain(true);
    chain.pointer("ifd0", 0x8769, "exif");
    chain.shorts("exif", 0xA002, {640});
    // Here the target is new, so remembering offsets alone would not stop it: the rule also holds
    // by kind of directory, and 0xA003 gets no line.
    chain.pointer("exif", 0x8769, "exif2");
    chain.shorts("exif2", 0xA003, {480});
    r = readBytes(jpegWithExif(chain.build()));
    EXPECT_EQ(texts(r), (QStringList{QStringLiteral("Motarola Header Format"),
                                     QStringLiteral("Exif Image Width = 640")}));
}

// Both pointers are valid; the directory the first one leads to is not read, so its value 1 does
// not appear.
TEST(ExifReader, ALaterPointerOfTheSameKindReplacesAnEarlierOne) {
    TiffBuilder b(true);
    b.pointer("ifd0", 0x8769, "first");
    b.pointer("ifd0", 0x8769, "second");
    b.shorts("first", 0xA002, {1});
    b.shorts("second", 0xA002, {2});
    const ExifResult r = readBytes(jpegWithExif(b.build()));
    EXPECT_EQ(texts(r), (QStringList{QStringLiteral("Motarola Header Format"),
                                     QStringLiteral("Exif Image Width = 2")}));
}

// A damaged entry ends the reading there, but the lines before it stay and ok remains true because
// the header was valid. Each case puts the damaged entry between two good ones to show both sides.
TEST(ExifReader, TheFailureRuleKeepsTheLinesReadBeforeADamagedEntry) {
    const struct {
        const char* what;
        // The last member, true, has the bytes written into the entry's value field as they stand,
        // so a case can set an offset the builder would not produce.
        Entry entry;
    } cases[] = {
        // count x size above 2^31
        {"huge count", {0x0111, LONG, 0x40000000, {1, 0, 0, 0}, true}},
        // several LONG values at an offset outside the block
        {"values outside the block", {0x0111, LONG, 3, {0xF0, 0xFF, 0, 0}, true}},
        // offset that is not a 32-bit signed position
        {"offset 2^31", {0x010E, ASCII, 10, {0xFF, 0xFF, 0xFF, 0x7F}, true}},
        // a SHORT with no value
        {"count 0", {0x0100, SHORT, 0}},
        // a rational without its 8 bytes
        {"rational count 0", {0x011A, RATIONAL, 0}},
    };
    for (const auto& c : cases) {
        TiffBuilder b(false);
        b.ascii("ifd0", 0x010F, std::string("Before\0", 7));
        b.add("ifd0", c.entry);
        b.ascii("ifd0", 0x0110, std::string("After\0", 6));
        const ExifResult r = readBytes(jpegWithExif(b.build()));
        EXPECT_TRUE(r.ok) << c.what;
        EXPECT_EQ(texts(r),
                  QStringList{QStringLiteral("Manufacturer of image input equipment = Before")})
            << c.what;
        // The maker's slot was filled before the damage. The model's slot stays unset, not
        // "Unknown", because its entry was never reached.
        EXPECT_EQ(slotText(r, 21), QStringLiteral("Before")) << c.what;
        EXPECT_EQ(slotText(r, 22), QStringLiteral("<none>")) << c.what;
    }
}

TEST(ExifReader, DamagedDirectoryOffsetsAndCountsEndTheReading) {
    // IFD0 offset outside the block, or beyond 2^31.
    for (std::uint32_t offset : {0x1000u, 0x7FFFFFFFu, 0xFFFFFF00u}) {
        TiffBuilder b(true);
        b.ascii("ifd0", 0x010F, "X");
        Bytes tiff = b.build();
        // The header's offset of IFD0 lies in bytes 4 to 7, with the high byte first because this
        // block is big-endian.
        tiff[4] = static_cast<std::uint8_t>(offset >> 24);
        tiff[5] = static_cast<std::uint8_t>(offset >> 16);
        tiff[6] = static_cast<std::uint8_t>(offset >> 8);
        tiff[7] = static_cast<std::uint8_t>(offset);
        const ExifResult r = readBytes(jpegWithExif(tiff));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(texts(r), QStringList{QStringLiteral("Motarola Header Format")});
    }
    // A directory whose entries run past the block's end.
    TiffBuilder b(false);
    b.shorts("ifd0", 0x0100, {1});
    b.shorts("ifd0", 0x0101, {2});
    Bytes tiff = b.build();
    // IFD0 starts at byte 8 and the block is little-endian, so this is the low byte of the entry
    // count. Only two entries exist: both are listed, and the reading ends when it leaves the real
    // data.
    tiff[8] = 200; // declares 200 entries
    const ExifResult r = readBytes(jpegWithExif(tiff));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(texts(r),
              (QStringList{QStringLiteral("Image width = 1"), QStringLiteral("Image height = 2")}));
}

TEST(ExifReader, EntryCountLimits) {
    // A directory that declares more than 32768 entries ends before its first.
    TiffBuilder big(false);
    big.shorts("ifd0", 0x0100, {1});
    Bytes tiff = big.build();
    // Low byte 0x01 and high byte 0x80 make 0x8001 = 32769, one above the limit, so not even the
    // valid first entry is read.
    tiff[8] = 0x01;
    tiff[9] = 0x80; // 32769
    EXPECT_TRUE(readBytes(jpegWithExif(tiff)).lines.empty());

    // One of 3000 entries is read up to its 2731st entry.
    TiffBuilder many(false);
    // Each value equals its index, so the last line shows how far the reading came: index 2730 is
    // the 2731st entry.
    for (int i = 0; i < 3000; ++i)
        many.shorts("ifd0", static_cast<std::uint16_t>(0xC000 + i),
                    {static_cast<std::uint32_t>(i)});
    const ExifResult r = readBytes(jpegWithExif(many.build()));
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.lines.size(), 2731u);
    EXPECT_EQ(r.lines.back().text, QStringLiteral("Unknown = 2730"));
}

// Three entries whose value field needs care. A missing or shortened text is kept as far as it
// goes, whereas a numeric value outside the block ends the reading.
TEST(ExifReader, ValueFieldsAndOffsets) {
    for (const bool m : {false, true}) {
        TiffBuilder b(m);
        // A SHORT 0 whose field's last two bytes hold 5 is read again from there.
        Entry zero{0x0100, SHORT, 1, m ? Bytes{0, 0, 0, 5} : Bytes{0, 0, 5, 0}, true};
        b.add("ifd0", zero);
        // Text at an offset outside the block: an empty value.
        b.add("ifd0", {0x010E, ASCII, 10, m ? Bytes{0, 0, 0x10, 0} : Bytes{0, 0x10, 0, 0}, true});
        // Text cut short at the block's end.
        b.ascii("ifd0", 0x0131, std::string("fw 3.1\0", 7));
        Bytes tiff = b.build();
        // Point the software text 3 bytes before the block's end, with its count unchanged.
        const std::uint32_t at = static_cast<std::uint32_t>(tiff.size() - 3);
        // Position of the third entry's offset field: 8 bytes of header, 2 of entry count, two
        // entries of 12, then 8 for the tag, type and count of the third, together 42.
        const std::size_t field = 8 + 2 + 12 * 2 + 8;
        // Writes the offset in the block's own order: for i = 0 the big-endian form takes the top
        // byte (shift 24) and the little-endian form the lowest (shift 0).
        for (int i = 0; i < 4; ++i)
            tiff[field + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(m ? at >> (24 - 8 * i) : at >> (8 * i));
        // The entry still claims seven bytes, but only these three remain, so the text is "fw!".
        tiff[tiff.size() - 3] = 'f';
        tiff[tiff.size() - 2] = 'w';
        tiff[tiff.size() - 1] = '!';
        const ExifResult r = readBytes(jpegWithExif(tiff));
        const QStringList lines = texts(r).mid(m ? 1 : 0);
        EXPECT_EQ(lines,
                  (QStringList{QStringLiteral("Image width = 5"), QStringLiteral("Image title = "),
                               QStringLiteral("Software used = fw!")}))
            << (m ? "MM" : "II");
    }
}

TEST(ExifReader, CaptureDates) {
    TiffBuilder b(false);
    b.pointer("ifd0", 0x8769, "exif");
    b.ascii("exif", 0x9003, std::string("2006:05:14 13:05:09\0", 20));
    // One reader serves both calls on purpose: the second would show any date text left over from
    // the first.
    ExifReader reader;
    const Bytes withDate = jpegWithExif(b.build());
    // The capture dates are worked out even without details; only the slots depend on that flag.
    ExifResult r = reader.readBuffer(ByteView(withDate.data(), withDate.size()), false);
    EXPECT_EQ(r.capturedDateText, QStringLiteral("Captured On:   MAY  14, 2006"));
    EXPECT_EQ(r.capturedDateTimeText, QStringLiteral("Captured On:   05/14/2006  @  1:05 p.m."));
    EXPECT_EQ(texts(r), QStringList{QStringLiteral(
                            "Date and time original image was generated = 2006:05:14 13:05:09")});

    // A second call for a photo without the tag leaves both texts empty.
    const Bytes without = jpegWithExif(oneMake(false));
    r = reader.readBuffer(ByteView(without.data(), without.size()), false);
    EXPECT_TRUE(r.capturedDateText.isEmpty());
    EXPECT_TRUE(r.capturedDateTimeText.isEmpty());

    TiffBuilder zero(true);
    zero.pointer("ifd0", 0x8769, "exif");
    zero.ascii("exif", 0x9003, std::string("0000:00:00 00:00:00\0", 20));
    r = readBytes(jpegWithExif(zero.build()));
    EXPECT_EQ(r.capturedDateText, QStringLiteral("Captured On:   No Date Available"));
    EXPECT_EQ(r.capturedDateTimeText, QStringLiteral("Captured On:   No Date Available"));
    // The slot holds the bare text, without the "Captured On:   " prefix of the two date members.
    EXPECT_EQ(slotText(r, 1), QStringLiteral("No Date Available"));
}

TEST(ExifReader, CameraQuirksReadWhole) {
    // Each stopped the reading in the older rule; the entry after it must be listed.
    const struct {
        const char* what;
        // A function instead of an entry, because a value that does not fit in the four-byte field
        // has to be placed by the builder, whose byte order changes from run to run.
        std::function<void(TiffBuilder&)> add;
        const char* line;
    } cases[] = {
        {"SHORT with three values",
         [](TiffBuilder& b) {
             // Three SHORTs take six bytes, more than the entry's field holds, so the values lie
             // at an offset.
             b.shorts("exif", 0x0102, {8, 8, 8});
         },
         "Number of bits per component = 8"},
        {"SHORT[4] subject area",
         [](TiffBuilder& b) {
             b.shorts("exif", 0x9214, {1, 2, 3, 4});
         },
         "Subject area = Unknown"},
        {"LONG with two values",
         [](TiffBuilder& b) {
             b.longs("exif", 0xA002, {3000, 2});
         },
         "Exif Image Width = 3000"},
        {"ISO with two values",
         [](TiffBuilder& b) {
             // Two SHORTs fill the four-byte field exactly, so this one is read from the entry
             // itself.
             b.shorts("exif", 0x8827, {100, 200});
         },
         "ISO speed rating = 100"},
        {"f-number 28/0",
         [](TiffBuilder& b) {
             b.rationals("exif", 0x829D, {{28, 0}});
         },
         "F number = 0"},
        {"signed bias -1/0",
         [](TiffBuilder& b) {
             // 0xFFFFFFFF is -1 as a signed number; the zero denominator still gives 0.
             b.add("exif", {0x9204, SRATIONAL, 1, b.rational({{0xFFFFFFFF, 0}})});
         },
         "Exposure Bias Value = 0"},
        {"exposure 12500/1000000",
         [](TiffBuilder& b) {
             b.rationals("exif", 0x829A, {{12500, 1000000}});
         },
         "Exposure time = 1/80 sec"},
        {"file source as one raw byte",
         [](TiffBuilder& b) {
             // The byte is the number 3, not the character '3', and must be turned into a number
             // before it can be translated.
             b.add("exif", {0xA300, UNDEFINED, 1, {3}});
         },
         "File source = DSC"},
        {"scene type as one raw byte",
         [](TiffBuilder& b) {
             b.add("exif", {0xA301, UNDEFINED, 1, {1}});
         },
         "Scene type = A directly photographed image"},
        {"comment without NUL",
         [](TiffBuilder& b) {
             // The first eight bytes are the character code, "ASCII" and three NULs, and the other
             // eight are the comment. No NUL closes it, so its end comes from the count of 16.
             b.add("exif",
                   {0x9286, UNDEFINED, 16, bytesOf(std::string("ASCII\0\0\0fine day", 16))});
         },
         "User comments = fine day"},
        {"blank date",
         [](TiffBuilder& b) { b.ascii("exif", 0x9003, std::string("    :  :     :  :  \0", 20)); },
         "Date and time original image was generated =     :  :     :  :  "},
    };
    for (const bool m : {false, true}) {
        for (const auto& c : cases) {
            TiffBuilder b(m);
            b.pointer("ifd0", 0x8769, "exif");
            c.add(b);
            // The entry behind the quirk: its line appears only if the reading went on.
            b.shorts("exif", 0xA403, {1});
            const ExifResult r = readBytes(jpegWithExif(b.build()));
            EXPECT_TRUE(r.ok) << c.what;
            const QStringList lines = texts(r).mid(m ? 1 : 0);
            EXPECT_EQ(lines, (QStringList{QString::fromLatin1(c.line),
                                          QStringLiteral("White balance = Manual White Balance")}))
                << c.what << (m ? " MM" : " II");
        }
    }
}

// Each slot has its own rule for values that say nothing: an empty model, a focal length of 0 and
// a width of 0 read "Unknown", while an ISO of 0 is kept. None of them stops the reading, as the
// later slots show.
TEST(ExifReader, CameraSettingsSlots) {
    TiffBuilder b(true);
    b.ascii("ifd0", 0x010F, std::string("Maker\0", 6));
    // A single NUL is a text with a count of 1 but no characters.
    b.ascii("ifd0", 0x0110, std::string("\0", 1));
    b.pointer("ifd0", 0x8769, "exif");
    b.rationals("exif", 0x829D, {{28, 10}});
    b.rationals("exif", 0x920A, {{0, 1}});
    b.rationals("exif", 0x9205, {{225, 100}});
    b.shorts("exif", 0xA002, {0});
    b.shorts("exif", 0xA003, {480});
    b.shorts("exif", 0x9209, {16});
    b.shorts("exif", 0x8827, {0});
    b.add("exif", {0x9204, SRATIONAL, 1, b.rational({{0xFFFFFFFF, 3}})});
    b.ascii("exif", 0x9003, std::string("2006:05:14 09:05:09\0", 20));
    const ExifResult r = readBytes(jpegWithExif(b.build()));
    EXPECT_EQ(slotText(r, 21), QStringLiteral("Maker"));
    EXPECT_EQ(slotText(r, 22), QStringLiteral("Unknown")); // an empty text
    EXPECT_EQ(slotText(r, 4), QStringLiteral("F 2.8"));
    EXPECT_EQ(slotText(r, 15), QStringLiteral("Unknown")); // focal length 0; reading goes on
    // 0/1 rounds to zero, which is no focal length.
    EXPECT_EQ(slotText(r, 17), QStringLiteral("2.25"));
    // The width of 0 becomes "Unknown" in its slot, while the height next to it keeps its number.
    EXPECT_EQ(slotText(r, 2), QStringLiteral("Unknown"));
    EXPECT_EQ(slotText(r, 3), QStringLiteral("480"));
    EXPECT_EQ(slotText(r, 6), QStringLiteral("No Flash"));
    EXPECT_EQ(slotText(r, 7), QStringLiteral("0")); // ISO: only an empty text is unknown
    EXPECT_EQ(slotText(r, 18), QStringLiteral("-0.333333333333333"));
    EXPECT_EQ(slotText(r, 1), QStringLiteral("05/14/2006  @  09:05 a.m."));
    // No entry belongs to this slot, so it is unset instead of "Unknown".
    EXPECT_EQ(slotText(r, 5), QStringLiteral("<none>"));

    // Without details no slot is worked out.
    const Bytes bytes = jpegWithExif(b.build());
    const ExifResult plain = readBytes(bytes, false);
    for (const auto& s : plain.slotTexts)
        EXPECT_FALSE(s.has_value());
    // Leaving out the details must not cost any lines.
    EXPECT_EQ(plain.lines.size(), r.lines.size());
}

// A tie goes to the even digit: 2.25 lies halfway between 2.2 and 2.3 and gives 2.2. 0.05 rounds
// to 0.0 and so reads "Unknown", while 0.06 rounds to 0.1. A whole result drops its decimal, as in
// "F 4".
TEST(ExifReader, ApertureAndFocalLengthRoundToOneDecimalHalfToEven) {
    const struct {
        std::uint32_t n, d;
        const char* aperture;
    } cases[] = {{225, 100, "F 2.2"},   {235, 100, "F 2.4"},   {4, 1, "F 4"},
                 {1, 100, "F Unknown"}, {5, 100, "F Unknown"}, {6, 100, "F 0.1"}};
    for (const auto& c : cases) {
        TiffBuilder b(false);
        b.rationals("ifd0", 0x829D, {{c.n, c.d}});
        // Both tags get the same fraction, so one expected text checks both slots.
        b.rationals("ifd0", 0x920A, {{c.n, c.d}});
        const ExifResult r = readBytes(jpegWithExif(b.build()));
        EXPECT_EQ(slotText(r, 4), QString::fromLatin1(c.aperture)) << c.n << "/" << c.d;
        // The focal length has no "F " in its slot; it is put in front here to share the
        // aperture's expected text.
        EXPECT_EQ(QStringLiteral("F ") + slotText(r, 15), QString::fromLatin1(c.aperture));
    }
}

// The aperture slot needs a number to round, and "f/2.8" cannot be parsed. The line itself is
// added before that, so it stays, and ok is still true.
TEST(ExifReader, AnApertureThatIsNoNumberEndsTheDetailedReadingOnly) {
    TiffBuilder b(false);
    b.ascii("ifd0", 0x829D, "f/2.8");
    b.ascii("ifd0", 0x010F, std::string("Maker\0", 6));
    const Bytes bytes = jpegWithExif(b.build());
    const ExifResult detailed = readBytes(bytes, true);
    EXPECT_TRUE(detailed.ok);
    EXPECT_EQ(texts(detailed), QStringList{QStringLiteral("F number = f/2.8")});
    // Without details the slot is not worked out, so the same file is read to its end and the
    // maker's line appears.
    EXPECT_EQ(texts(readBytes(bytes, false)),
              (QStringList{QStringLiteral("F number = f/2.8"),
                           QStringLiteral("Manufacturer of image input equipment = Maker")}));
}

TEST(ExifReader, TextIsShownAsUtf8OrLatin1UpToItsNul) {
    TiffBuilder b(false);
    // C3 A9 is one letter in UTF-8; the six bytes are three letters, these two and the NUL.
    b.ascii("ifd0", 0x013B, std::string("Jos\xC3\xA9\0", 6));
    // A9 and E9 standing alone are not valid UTF-8, so the text is read as Latin-1. The four
    // letters after the NUL are within the count of 11 but must not be shown.
    b.ascii("ifd0", 0x8298, std::string("\xA9 Jos\xE9\0rest", 11));
    const ExifResult r = readBytes(jpegWithExif(b.build()));
    EXPECT_EQ(texts(r), (QStringList{QStringLiteral("Person who created the image = Jos\u00E9"),
                                     QStringLiteral("Person who created the image Copyright "
                                                    "holder = \u00A9 Jos\u00E9")}));
}
