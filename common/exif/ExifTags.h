#pragma once
// The fixed tag tables of the EXIF listing: the names of the IFD0/Exif, GPS and
// Interoperability tags, the camera-settings slot of each IFD0/Exif tag, and the texts that
// replace coded values.

#include <cstdint>
#include <string>
#include <string_view>

namespace ld::exif {

// What a name lookup gives for one tag.
struct TagLookup {
    std::string_view name;         // "Unknown" or empty for a key the table does not know
    bool needsTranslation = false; // the value is replaced by TranslateExifValue
    int displaySlot = 0;           // camera-settings slot 1..23, 0 for none (IFD0/Exif only)
};

// IFD0 and the Exif sub-directory (unknown: "Unknown", no translation, slot 0).
TagLookup ExifTagName(std::uint16_t tag);
// GPS sub-directory (unknown: empty name); never translated, no slot.
TagLookup GpsTagName(std::uint16_t tag);
// Interoperability sub-directory (unknown: empty name); only 0001 is translated.
TagLookup InteropTagName(std::uint16_t tag);

// The text that replaces the coded value `valueText` of `tag`; "Unknown" when there is none.
// Never empty.
std::string TranslateExifValue(std::uint16_t tag, std::string_view valueText);

// True when the tag's translation reads its value as a number.
bool translatesByNumber(std::uint16_t tag);

// The leading number of a text, read the way a value text is read for the tables: blanks are
// skipped, the longest leading decimal number is taken, and a text without one reads as 0.
double leadingNumber(std::string_view text);

} // namespace ld::exif
