// Tag names, camera-settings slots and the texts of coded values.

#include "common/exif/ExifTags.h"

#include <gtest/gtest.h>
#include <set>

using namespace ld::exif;

// Each row pins all the results of one lookup: the name, the translation flag and the display
// slot, where 0 means the tag has no slot. The last rows cover tags with no entry, including both
// ends of the 16-bit range: they get the name "Unknown", no translation and slot 0. Tags 0x920B
// and 0xA20B differ only in the case of one letter, so names are compared exactly.
TEST(ExifTags, IfdAndExifNamesFlagsAndSlots) {
    const struct {
        std::uint16_t tag;
        const char* name;
        bool translate;
        int slot;
    } cases[] = {
        {0x00FE, "New Subfile Type", false, 0},
        {0x00FF, "SubfileType", false, 0},
        {0x010F, "Manufacturer of image input equipment", false, 21},
        {0x0110, "Model of image input equipment", false, 22},
        {0x0112, "Orientation of image", true, 0},
        {0x011C, "Image data arrangement, Planar Configuration", true, 0},
        {0x0131, "Software used", false, 23},
        {0x0F00, "Data Dump", false, 0},
        {0x8298, "Person who created the image Copyright holder", false, 0},
        {0x829A, "Exposure time", false, 5},
        {0x829D, "F number", false, 4},
        {0x8769, "Exif IFD", false, 0},
        {0x8825, "GPS IFD", false, 0},
        {0x8827, "ISO speed rating", false, 7},
        {0x9003, "Date and time original image was generated", false, 1},
        {0x9204, "Exposure Bias Value", false, 18},
        {0x920A, "Lens focal length", false, 15},
        {0x920B, "Flash Energy", false, 0},
        {0xA20B, "Flash energy", false, 0},
        {0x927C, "Manufacturer notes", true, 0},
        {0x9286, "User comments", true, 0},
        {0xA005, "Interoperability IFD", false, 0},
        {0xA404, "Digital zoom ratio", false, 13},
        {0xA40C, "Subject distance range", true, 0},
        {0xA420, "Unique image ID", false, 0},
        {0xC4A5, "Unknown", false, 0},
        {0x0000, "Unknown", false, 0},
        {0xFFFF, "Unknown", false, 0},
    };
    for (const auto& c : cases) {
        const TagLookup t = ExifTagName(c.tag);
        EXPECT_EQ(t.name, c.name) << std::hex << c.tag;
        EXPECT_EQ(t.needsTranslation, c.translate) << std::hex << c.tag;
        EXPECT_EQ(t.displaySlot, c.slot) << std::hex << c.tag;
    }
}

TEST(ExifTags, TheTablesHoldTheirRowsFlagsAndSlots) {
    int rows = 0;
    int flagged = 0;
    std::set<int> slotSet;
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end.
    for (int tag = 0; tag <= 0xFFFF; ++tag) {
        const TagLookup t = ExifTagName(static_cast<std::uint16_t>(tag));
        // A tag without a row is recognised by this name alone, so a table row that carried the
        // same name would not be counted.
        if (t.name == "Unknown")
            continue;
        ++rows;
        flagged += t.needsTranslation ? 1 : 0;
        if (t.displaySlot) {
            // The insert reports false when the slot is already in the set, so two tags sharing a
            // slot fail here, with the slot number in the output.
            EXPECT_TRUE(slotSet.insert(t.displaySlot).second) << "slot " << t.displaySlot;
        }
    }
    // These totals change with the tables: a new tag raises the first, and a new translated tag
    // the second as well.
    EXPECT_EQ(rows, 120);
    EXPECT_EQ(flagged, 29);
    // With 23 distinct slots, a lowest of 1 and a highest of 23, the slots must be 1 to 23 without
    // a gap.
    EXPECT_EQ(slotSet.size(), 23u);
    EXPECT_EQ(*slotSet.begin(), 1);
    EXPECT_EQ(*slotSet.rbegin(), 23);
}

// Unlike ExifTagName, these two lookups answer a tag they do not hold with an empty name. Tag
// 0x001F, just past the named 0x001E, shows it for GPS, and 0x0003 for interoperability.
TEST(ExifTags, GpsAndInteropNames) {
    EXPECT_EQ(GpsTagName(0x0000).name, "GPS tag version");
    EXPECT_EQ(GpsTagName(0x0007).name, "GPS time (atomic clock)");
    EXPECT_EQ(GpsTagName(0x001E).name, "GPS differential correction");
    EXPECT_EQ(GpsTagName(0x001F).name, "");
    EXPECT_FALSE(GpsTagName(0x0001).needsTranslation);
    EXPECT_EQ(GpsTagName(0x0001).displaySlot, 0);

    EXPECT_EQ(InteropTagName(0x0001).name, "Interoperability Identification");
    EXPECT_TRUE(InteropTagName(0x0001).needsTranslation);
    EXPECT_EQ(InteropTagName(0x0002).name, "Interoperability Version");
    EXPECT_FALSE(InteropTagName(0x0002).needsTranslation);
    EXPECT_EQ(InteropTagName(0x1001).name, "Related Image Width\\Length");
    EXPECT_EQ(InteropTagName(0x0003).name, "");
}

// The value is a std::string and not a plain C string because some values hold NUL bytes, which
// must reach the translation.
struct TranslationCase {
    std::uint16_t tag;
    std::string value;
    std::string text;
};

// Coded values arrive as text, and blanks before the number or letters after it do not matter: "
// 6" reads as 6 and "3abc" as 3. A code without a text gives "Unknown", and so does a tag without
// a translation, such as 0x0100. Literals with inner NULs need their explicit length, or the
// string would end at the first one: the "hello" comment has an 8-byte prefix, 5 letters and a
// NUL, so 14.
TEST(ExifTags, CodedValueTexts) {
    const TranslationCase cases[] = {
        {0x0112, "6", "1st Row is right, 1st Col is top"},
        {0x0112, " 6", "1st Row is right, 1st Col is top"},
        {0x0112, "9", "Unknown"},
        {0x9209, "16", "No Flash"},
        {0x9209, "31", "Flash"},
        {0x9209, "0", "Unknown"},
        {0x9209, "1", "Unknown"},
        {0x9209, "24", "Unknown"},
        {0x9209, "25", "Unknown"},
        {0x9208, "0", "Unknown"},
        {0x9208, "255", "Unknown"},
        {0x9208, "24", "ISO Studio Tungsten"},
        {0xA408, "", "Normal"},
        {0xA40A, "2", "Hard"},
        {0x0103, "1", "Uncompressed"},
        {0x011C, "2", "Planar format"},
        {0xA217, "6", "Unknown"},
        {0xA217, "8", "Color sequential linear sensor"},
        {0x0212, "131073", "YCbCr4:2:2"},
        {0x0212, "131074", "YCbCr4:2:0"},
        {0xA001, "65535", "Uncalibrated"},
        {0xA300, "3", "DSC"},
        {0xA301, "1", "A directly photographed image"},
        {0x8822, "5", "Creative - Biased Towards Depth of Field"},
        {0x9207, "2", "Center Weighted Average"},
        {0x9214, "4", "The area of the main subject is given as a rectangle"},
        {0xA409, "2", "High Saturation"},
        {0xA40C, "1", "Macro"},
        {0xA406, "3", "Night Scene"},
        {0xA407, "4", "High gain down"},
        {0xA402, "2.5", "Unknown"},
        {0x0128, "3abc", "Centimeters"},
        {0x9101, "1230", "Y Cb Cr "},
        {0x9101, "654", "R G B "},
        {0x9101, "xyz", "Unknown"},
        // Cameras store the components as raw bytes 1 2 3 0.
        {0x9101, std::string("\x01\x02\x03\x00", 4), "Y Cb Cr "},
        {0xA302, "anything", "Sorry skipping this :("},
        {0x0001, "R98 ", "Conforming to R98 file standard"},
        {0x0001, "THM", "The file conforming to DCF thumbnail file"},
        {0x0001, "R03", "Unknown"},
        // A text value keeps the NUL that ends it in the file.
        {0x0001, std::string("R98\0", 4), "Conforming to R98 file standard"},
        {0x9286, std::string("ASCII\0\0\0hello\0", 14), "hello"},
        {0x9286, std::string("ASCII\0\0\0a\0b", 11), "a"},
        // A comment that does not end in NUL runs to the end of its value.
        {0x9286, std::string("ASCII\0\0\0hello camera", 20), "hello camera"},
        {0x9286, std::string("ASCII\0\0\0", 8), "Unknown"},
        {0x0100, "5", "Unknown"},
    };
    for (const TranslationCase& c : cases)
        EXPECT_EQ(TranslateExifValue(c.tag, c.value), c.text)
            << std::hex << c.tag << " " << c.value;
}

TEST(ExifTags, ManufacturerNotesByPosition) {
    // The letters repeat every 26 positions, so a cut that starts a few places off gives different
    // text. Position 418 holds 'C', since 418 % 26 is 2.
    std::string notes(500, 'x');
    for (int i = 0; i < 500; ++i)
        notes[static_cast<std::size_t>(i)] = static_cast<char>('A' + i % 26);
    // The text is taken by position, 54 characters from offset 418. Notes that end before that
    // offset give "Unknown".
    EXPECT_EQ(TranslateExifValue(0x927C, notes), notes.substr(418, 54));
    EXPECT_EQ(TranslateExifValue(0x927C, notes.substr(0, 300)), "Unknown");
    // A length of 419 leaves just the character at 418, so a short remainder is returned as it is
    // and not refused.
    EXPECT_EQ(TranslateExifValue(0x927C, notes.substr(0, 419)), notes.substr(418, 1));
}

// Fraction and exponent are read before the result becomes whole, so "-1.5e2x" is -150 and not -1.
// An exponent without digits is dropped, as in "7e". Text without a number gives 0, which a caller
// can't tell from a real zero.
TEST(ExifTags, LeadingNumberOfAText) {
    EXPECT_EQ(leadingNumber("  42abc"), 42);
    EXPECT_EQ(leadingNumber("-1.5e2x"), -150);
    EXPECT_EQ(leadingNumber("abc"), 0);
    EXPECT_EQ(leadingNumber("."), 0);
    EXPECT_EQ(leadingNumber("7e"), 7);
}
