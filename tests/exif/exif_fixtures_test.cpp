// ReadExif as the windows call it, on the fixture files: real camera photos, files written
// by exiftool, hand-made quirks and damaged files.

#include "Fixtures.h"
#include "common/SharedState.h"
#include "common/exif/ExifReader.h"
#include "common/exif/ReadExif.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

using namespace ld::exif;
using namespace ld::exif::test;

namespace {

// What one call to ReadExif reported. `calls` keeps all callbacks in the order they came, while
// `lines` and `slotTexts` hold the same texts by kind, so a test can check either the sequence or
// the content.
struct Reading {
    bool ok = false;
    QStringList calls; // "clear", "message: ...", "0xTTTT line", "slot N: text" in order
    QStringList lines;
    std::map<int, QString> slotTexts;
};

// Runs ReadExif with callbacks that write into the returned Reading. Without `details` an empty
// function is passed for the slots; the other callbacks stay the same, so the two modes can be
// compared line by line.
Reading readExif(ld::SharedState& state, const QString& path, bool details = true) {
    Reading r;
    auto addLine = [&r](const QString& line, int tag) {
        r.lines << line;
        // Pads the tag to four hex digits, so 271 gives 0x010f. The line is joined on after arg(),
        // which keeps a percent sign in it from being taken as a placeholder.
        r.calls << QStringLiteral("0x%1 ").arg(tag, 4, 16, QLatin1Char('0')) + line;
    };
    auto setSlot = [&r](int slot, const QString& text) {
        r.slotTexts[slot] = text;
        r.calls << QStringLiteral("slot %1: ").arg(slot) + text;
    };
    auto message = [&r](const QString& text) { r.calls << QStringLiteral("message: ") + text; };
    auto clear = [&r] { r.calls << QStringLiteral("clear"); };
    r.ok = details ? ld::ReadExif(state, path, addLine, setSlot, message, clear)
                   : ld::ReadExif(state, path, addLine, {}, message, clear);
    return r;
}

} // namespace

TEST(ExifFixtures, ACameraPhotoReadWholeWithItsSlotsAndDates) {
    const QString path = fixturePath(QStringLiteral("real/nikon_d2h_II_gps.jpg"));
    PhotoHashes hashes;
    hashes.add(path);
    ld::SharedState state;
    const Reading r = readExif(state, path);
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.lines.size(), 52);
    EXPECT_EQ(r.calls.first(), QStringLiteral("clear"));
    // Index 0 is the clear, so the first line comes at 1; the prefix shows that tag and text
    // arrive together.
    EXPECT_EQ(r.calls[1],
              QStringLiteral("0x010f Manufacturer of image input equipment = NIKON CORPORATION"));
    EXPECT_EQ(r.lines.last(), QStringLiteral("GPS date = 2003:11:23"));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("Exposure time = 1/125 sec")));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("User comments = taken at basilica of chinese")));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("Light source = Unknown")));
    // Compared as a whole map, so a slot filled by mistake fails as much as a missing one. Slots 7
    // and 19 are absent because this photo must leave them unset.
    const std::map<int, QString> slotTexts{
        {1, QStringLiteral("11/23/2003  @  6:07 p.m.")},
        {2, QStringLiteral("500")},
        {3, QStringLiteral("375")},
        {4, QStringLiteral("F 4.5")},
        {5, QStringLiteral("1/125 sec")},
        {6, QStringLiteral("Unknown")},
        {8, QStringLiteral("Auto Exposure")},
        {9, QStringLiteral("Auto White Balance")},
        {10, QStringLiteral("Soft")},
        {11, QStringLiteral("Normal")},
        {12, QStringLiteral("Normal")},
        {13, QStringLiteral("1")},
        {14, QStringLiteral("Aperture Priority")},
        {15, QStringLiteral("23.3")},
        {16, QStringLiteral("Spot")},
        {17, QStringLiteral("3")},
        {18, QStringLiteral("0")},
        {20, QStringLiteral("Unknown")},
        {21, QStringLiteral("NIKON CORPORATION")},
        {22, QStringLiteral("NIKON D2H")},
        {23, QStringLiteral("Opanda PowerExif")},
    };
    EXPECT_EQ(r.slotTexts, slotTexts);
    // The state gets the capture date in two forms: one with the month's name and no time, and one
    // that repeats the text of slot 1 after the caption.
    EXPECT_EQ(state.CapturedDateText, QStringLiteral("Captured On:   NOV  23, 2003"));
    EXPECT_EQ(state.CapturedDateTimeText,
              QStringLiteral("Captured On:   11/23/2003  @  6:07 p.m."));
    hashes.expectUnchanged();
}

TEST(ExifFixtures, QuirksOfRealCamerasReadWholeInBothOrders) {
    // The same list must come out of the little-endian (II) and the big-endian (MM) file, in the
    // same order, so byte order cannot leak into the text.
    for (const char* file : {"gen/gen_quirks_II.jpg", "gen/gen_quirks_MM.jpg"}) {
        ld::SharedState state;
        const Reading r = readExif(state, fixturePath(QString::fromLatin1(file)));
        EXPECT_TRUE(r.ok) << file;
        const QStringList expected{
            QStringLiteral("Manufacturer of image input equipment = Quirk Cam"),
            QStringLiteral("Model of image input equipment = Q1"),
            QStringLiteral("Number of bits per component = 8"),
            QStringLiteral("Unit of X and Y resolution = Inches"),
            QStringLiteral("Software used = fw 1.0"),
            QStringLiteral("Subsampling ratio of Y to C = YCbCr4:2:2"),
            QStringLiteral("Exposure time = 1/80 sec"),
            QStringLiteral("F number = 0"),
            QStringLiteral("ISO speed rating = 100"),
            QStringLiteral("Date and time original image was generated =     :  :     :  :  "),
            QStringLiteral("Component Configuration = Y Cb Cr "),
            QStringLiteral("Exposure Bias Value = -0.333333333333333"),
            QStringLiteral("Lens focal length = 0"),
            QStringLiteral("Subject area = Unknown"),
            QStringLiteral("User comments = hello camera"),
            QStringLiteral("File source = DSC"),
            QStringLiteral("Scene type = A directly photographed image"),
            QStringLiteral("Digital zoom ratio = 0"),
            QStringLiteral("Contrast = Hard"),
            QStringLiteral("GPS tag version = 2"),
            QStringLiteral("GPS North or South Latitude = N"),
            QStringLiteral("GPS Latitude = 48"),
            QStringLiteral(
                "Interoperability Identification = Conforming to R98 file standard"),
            QStringLiteral("Interoperability Version = 0100"),
        };
        // A big-endian file starts with one extra line about its header format, seen in
        // WithoutLabelsNoSlotIsFilled; it is dropped so that one list serves both files.
        const QStringList lines =
            QString::fromLatin1(file).contains(QLatin1String("MM")) ? r.lines.mid(1) : r.lines;
        EXPECT_EQ(lines, expected) << file;
        // at() throws when a slot was never set, so these checks also demand that each slot was
        // filled. The list gives the F number as 0, while slot 4 turns it into F Unknown.
        EXPECT_EQ(r.slotTexts.at(1), QStringLiteral("Unknown")); // blank capture date
        EXPECT_EQ(r.slotTexts.at(4), QStringLiteral("F Unknown"));
        EXPECT_EQ(r.slotTexts.at(15), QStringLiteral("Unknown"));
        EXPECT_EQ(r.slotTexts.at(13), QStringLiteral("Unknown"));
        // A blank date must leave the caption empty, not build one from spaces.
        EXPECT_TRUE(state.CapturedDateText.isEmpty());
    }
}

TEST(ExifFixtures, DamagedAndOtherFiles) {
    // `ok` and the number of lines are independent: gen_bad_ifd0-offset_II.jpg is true with 0
    // lines, gen_gif_named_as.jpg false with 1, a notice. Looping directories must still come to
    // an end, after 11 lines in corrupt_ifd_loop.jpg and 3 in gen_selfloop_II.jpg. A null
    // `message` means that no message may appear at all.
    const struct {
        const char* file;
        bool ok;
        int lines;
        const char* lastLine; // nullptr: no check
        const char* message;
    } cases[] = {
        {"real/corrupt_count_uint32max.jpg", true, 1, nullptr, nullptr},
        {"real/corrupt_ifd_loop.jpg", true, 11, "Exif Image Height = 702", nullptr},
        {"real/kodak_z710_MM_truncated_nosof.jpg", true, 46, "Interoperability Version = 0100",
         nullptr},
        {"real/truncated_scan_256.jpg", false, 0, nullptr, nullptr},
        {"real/empty_0_bytes.jpg", false, 0, nullptr, nullptr},
        {"gen/gen_bad_app1-len-long_II.jpg", false, 0, nullptr, nullptr},
        {"gen/gen_bad_bad-byteorder_II.jpg", false, 1, "Unknown/Error Header Format", nullptr},
        {"gen/gen_bad_bad-magic_II.jpg", true, 28, "Interoperability Version = 0100", nullptr},
        {"gen/gen_bad_count-huge_II.jpg", true, 0, nullptr, nullptr},
        {"gen/gen_bad_exif-loop_II.jpg", true, 28, "Interoperability Version = 0100", nullptr},
        {"gen/gen_bad_ifd0-offset_II.jpg", true, 0, nullptr, nullptr},
        {"gen/gen_bad_trunc-ifd0_II.jpg", false, 0, nullptr, nullptr},
        {"gen/gen_bad_zero-denom_II.jpg", true, 28, "Interoperability Version = 0100", nullptr},
        {"gen/gen_trunc_in_sof.jpg", true, 28, "Interoperability Version = 0100", nullptr},
        {"gen/gen_soi_only.jpg", false, 0, nullptr, nullptr},
        {"gen/gen_noexif_64x48.jpg", false, 0, nullptr, nullptr},
        {"gen/gen_progressive_40x30.jpg", false, 0, nullptr, nullptr},
        {"gen/gen_selfloop_II.jpg", true, 3, "Exif Image Width = 640", nullptr},
        {"gen/gen_gif_named_as.jpg", false, 1, "JPEG Data Not Available", nullptr},
        {"gen/gen_xmp_first_II.jpg", false, 1, "EXIF Data Not Avaialble", "NOT REALLY EXIF DATA"},
    };
    PhotoHashes hashes;
    for (const auto& c : cases) {
        const QString path = fixturePath(QString::fromLatin1(c.file));
        hashes.add(path);
        // A fresh state per file, so no captured date carries over from the one before.
        ld::SharedState state;
        const Reading r = readExif(state, path);
        EXPECT_EQ(r.ok, c.ok) << c.file;
        EXPECT_EQ(r.lines.size(), c.lines) << c.file;
        // last() must not be called on an empty list; the size check above has already reported
        // that case.
        if (c.lastLine && !r.lines.isEmpty()) {
            EXPECT_EQ(r.lines.last(), QString::fromLatin1(c.lastLine)) << c.file;
        }
        // A message box comes before the lines.
        if (c.message) {
            // value() gives an empty string when there is no second call, where operator[] would
            // be out of range. The clear is call 0, so the message has to be call 1.
            EXPECT_EQ(r.calls.value(1), QStringLiteral("message: ") + QLatin1String(c.message))
                << c.file;
        } else {
            EXPECT_FALSE(r.calls.join(QLatin1Char('\n')).contains(QLatin1String("message:")))
                << c.file;
        }
    }
    hashes.expectUnchanged();
}

TEST(ExifFixtures, EveryFixtureReadsSafelyAndStaysAsItWas) {
    PhotoHashes hashes;
    for (const QString& file : allFixtures()) {
        const QString path = fixturePath(file);
        hashes.add(path);
        // Goes to the reader itself, because the ReadExif callbacks pass on a line and its tag but
        // not its directory. The outcome of each file is left open here; what has to hold is that
        // reading ends, that lines keep the rule below and that the files stay unchanged.
        ExifReader reader;
        const ExifResult r = reader.readFile(path, true);
        for (const ExifLine& line : r.lines) {
            // A notice line carries no tag; a tag line always names its directory.
            if (line.directory == Directory::None) {
                EXPECT_EQ(line.tag, 0) << file.toStdString();
            } else {
                // So a failed reading can hold notices but no tag lines.
                EXPECT_TRUE(r.ok) << file.toStdString();
            }
        }
    }
    hashes.expectUnchanged();
}

TEST(ExifFixtures, NothingHappensDuringABulkRun) {
    ld::SharedState state;
    state.BatchRunning = true;
    state.CapturedDateText = QStringLiteral("old date");
    state.CapturedDateTimeText = QStringLiteral("old date and time");
    // This photo gives lines, slots and dates in the first test, so the empty call list and the
    // old dates show that ReadExif returned before its clear.
    const Reading r = readExif(state, fixturePath(QStringLiteral("real/nikon_d2h_II_gps.jpg")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.calls.isEmpty());
    EXPECT_EQ(state.CapturedDateText, QStringLiteral("old date"));
    EXPECT_EQ(state.CapturedDateTimeText, QStringLiteral("old date and time"));
}

TEST(ExifFixtures, AMissingFileEmptiesTheListAndTheDates) {
    PhotoFolder folder;
    ld::SharedState state;
    state.CapturedDateText = QStringLiteral("old date");
    state.CapturedDateTimeText = QStringLiteral("old date and time");
    const Reading r = readExif(state, folder.path(QStringLiteral("gone.jpg")));
    EXPECT_FALSE(r.ok);
    // Unlike a bulk run, a missing file still clears the list and the dates, so nothing of the
    // previous photo stays on show; no message or line follows.
    EXPECT_EQ(r.calls, QStringList{QStringLiteral("clear")});
    EXPECT_TRUE(state.CapturedDateText.isEmpty());
    EXPECT_TRUE(state.CapturedDateTimeText.isEmpty());
}

TEST(ExifFixtures, WithoutLabelsNoSlotIsFilled) {
    ld::SharedState state;
    const QString path = fixturePath(QStringLiteral("real/apple_iphone4s_MM_gps.jpg"));
    // Both readings share one state, so the date checked at the end is what the detailed reading
    // left. Only the slots may differ: the lines have to be equal with and without them.
    const Reading plain = readExif(state, path, false);
    const Reading detailed = readExif(state, path, true);
    EXPECT_TRUE(plain.ok);
    EXPECT_TRUE(plain.slotTexts.empty());
    EXPECT_EQ(plain.lines, detailed.lines);
    EXPECT_EQ(plain.lines.first(), QStringLiteral("Motarola Header Format"));
    EXPECT_EQ(detailed.slotTexts.size(), 16u);
    EXPECT_EQ(state.CapturedDateText, QStringLiteral("Captured On:   SEP  01, 2014"));
}

TEST(ExifFixtures, DateCaptionOfTheMainWindow) {
    ld::SharedState state;
    state.CapturedDateText = QStringLiteral("date");
    state.CapturedDateTimeText = QStringLiteral("date and time");
    // The first flag wins: with it set, the second makes no difference. The second alone picks the
    // text with the time, and with neither the caption is empty.
    EXPECT_EQ(ld::ExifDateCaption(state, true, true), QStringLiteral("date"));
    EXPECT_EQ(ld::ExifDateCaption(state, true, false), QStringLiteral("date"));
    EXPECT_EQ(ld::ExifDateCaption(state, false, true), QStringLiteral("date and time"));
    EXPECT_EQ(ld::ExifDateCaption(state, false, false), QString());
}

TEST(ExifFixtures, APipeOrAFolderUnderAPhotoNameIsNoPhoto) {
    PhotoFolder folder;
    const QString pipe = folder.path(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ld::SharedState state;
    // Opening a pipe for reading normally blocks until something opens it for writing, so a reader
    // that skipped the type check would hang the test here instead of failing it. The reader and
    // the size probe are both tried on the two paths, and the probe has to fail without a message.
    for (const QString& path : {pipe, folder.path(QString())}) {
        const Reading r = readExif(state, path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.calls, QStringList{QStringLiteral("clear")});
        int h = 1;
        int w = 2;
        QStringList messages;
        EXPECT_FALSE(ld::GetPictureFitSize(state, path, 100, 100, h, w,
                                           [&](const QString& m) { messages << m; }));
        EXPECT_TRUE(messages.isEmpty());
    }
}
