/*
 * Names EXIF tags and turns coded values into words. One lookup per kind of directory gives a
 * tag's name, whether its value needs translation, and its camera-settings slot. When translation
 * is asked for, `TranslateExifValue` receives the value's text and compares its leading number
 * with the tag's code table, or handles the few tags without a table one by one. Whatever finds no
 * wording comes out as "Unknown". The tables are constants and nothing is remembered between
 * calls, so the functions can be called in any order.
 */
#include "common/exif/ExifTags.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace ld::exif {

namespace {

// One row of the IFD0 and Exif table. Rows must stay in ascending tag order because `ExifTagName`
// finds them by binary search; a misplaced row could hide itself and others. The names "Exif IFD",
// "GPS IFD" and "Interoperability IFD" are also compared by the reader to find sub-directories, so
// they are more than labels.
struct TagRow {
    std::uint16_t tag;
    const char* name;
    // When true, the value's text is replaced by the result of `TranslateExifValue`. Setting it
    // for a tag that has neither a code table nor a case there would turn each of its values into
    // "Unknown".
    bool translate;
    // Slot 1 to 23 in the camera settings, or 0 for none. Each slot belongs to a single row; a
    // second row with the same number would overwrite the first one's caption when a photo holds
    // both tags.
    int slot;
};

// IFD0 and Exif tags, sorted by tag number.
constexpr TagRow kExifTags[] = {
    {0x00FE, "New Subfile Type", false, 0},
    {0x00FF, "SubfileType", false, 0},
    {0x0100, "Image width", false, 0},
    {0x0101, "Image height", false, 0},
    {0x0102, "Number of bits per component", false, 0},
    {0x0103, "Compression scheme", true, 0},
    {0x0106, "Pixel composition", true, 0},
    {0x010E, "Image title", false, 0},
    {0x010F, "Manufacturer of image input equipment", false, 21},
    {0x0110, "Model of image input equipment", false, 22},
    {0x0111, "Strip Offsets", false, 0},
    {0x0112, "Orientation of image", true, 0},
    {0x0115, "Samples Per Pixel", false, 0},
    {0x0116, "Number of rows per strip", false, 0},
    {0x0117, "Bytes per compressed strip", false, 0},
    {0x011A, "Image resolution in width", false, 0},
    {0x011B, "Image resolution in height", false, 0},
    {0x011C, "Image data arrangement, Planar Configuration", true, 0},
    {0x0128, "Unit of X and Y resolution", true, 0},
    {0x012D, "Transfer function", false, 0},
    {0x0131, "Software used", false, 23},
    {0x0132, "File change date and time", false, 0},
    {0x013B, "Person who created the image", false, 0},
    {0x013D, "Predictor", false, 0},
    {0x013E, "White point chromaticity", false, 0},
    {0x013F, "Chromaticities of primaries", false, 0},
    {0x0142, "Tile Width", false, 0},
    {0x0143, "Tile Length", false, 0},
    {0x0144, "Tile Offsets", false, 0},
    {0x0145, "Tile Byte Counts", false, 0},
    {0x014A, "Sub IFDs", false, 0},
    {0x015B, "JPEG Tables", false, 0},
    {0x0200, "Special Mode", false, 0},
    {0x0201, "Offset to JPEG SOI", false, 0},
    {0x0202, "Bytes of JPEG data", false, 0},
    {0x0204, "Digi Zoom", false, 0},
    {0x0207, "Software Release", false, 0},
    {0x0208, "Pict Info", false, 0},
    {0x0209, "Camera ID", false, 0},
    {0x0211, "Color space transformation matrix coefficients", false, 0},
    {0x0212, "Subsampling ratio of Y to C", true, 0},
    {0x0213, "Y and C positioning", true, 0},
    {0x0214, "Pair of black and white reference values", false, 0},
    {0x0F00, "Data Dump", false, 0},
    {0x828D, "CFA Repeat Pattern Dim", false, 0},
    {0x828E, "CFA Pattern", false, 0},
    {0x828F, "Battery Level", false, 0},
    {0x8298, "Person who created the image Copyright holder", false, 0},
    {0x829A, "Exposure time", false, 5},
    {0x829D, "F number", false, 4},
    {0x83BB, "IPTC/NAA", false, 0},
    {0x8769, "Exif IFD", false, 0},
    {0x8773, "InterColorProfile", false, 0},
    {0x8822, "Exposure program", true, 14},
    {0x8824, "Spectral sensitivity", false, 0},
    {0x8825, "GPS IFD", false, 0},
    {0x8827, "ISO speed rating", false, 7},
    {0x8828, "Optoelectric conversion factor", false, 0},
    {0x8829, "Interlace", false, 0},
    {0x882A, "Time Zone Offset", false, 0},
    {0x882B, "Self Timer Mode", false, 0},
    {0x9000, "Exif Version", false, 0},
    {0x9003, "Date and time original image was generated", false, 1},
    {0x9004, "Date and time image was made digital data", false, 0},
    {0x9101, "Component Configuration", true, 0},
    {0x9102, "Image compression mode", false, 0},
    {0x9201, "Shutter Speed", false, 0},
    {0x9202, "Aperture Value", false, 0},
    {0x9203, "Brightness Value", false, 19},
    {0x9204, "Exposure Bias Value", false, 18},
    {0x9205, "Maximum lens aperture", false, 17},
    {0x9206, "Subject distance", false, 0},
    {0x9207, "Metering mode", true, 16},
    {0x9208, "Light source", true, 20},
    {0x9209, "Flash", true, 6},
    {0x920A, "Lens focal length", false, 15},
    {0x920B, "Flash Energy", false, 0},
    {0x920C, "Spatial Frequency Response", false, 0},
    {0x920D, "Noise", false, 0},
    {0x9211, "Image Number", false, 0},
    {0x9212, "Security Classification", false, 0},
    {0x9213, "Image History", false, 0},
    {0x9214, "Subject area", true, 0},
    {0x9215, "Exposure Index", false, 0},
    {0x9216, "TIFF/EP Standard ID", false, 0},
    {0x927C, "Manufacturer notes", true, 0},
    {0x9286, "User comments", true, 0},
    {0x9290, "DateTime subseconds", false, 0},
    {0x9291, "DateTimeOriginal subseconds", false, 0},
    {0x9292, "DateTimeDigitized subseconds", false, 0},
    {0xA000, "Supported Flashpix version", false, 0},
    {0xA001, "Color space information", true, 0},
    {0xA002, "Exif Image Width", false, 2},
    {0xA003, "Exif Image Height", false, 3},
    {0xA004, "Related audio file", false, 0},
    {0xA005, "Interoperability IFD", false, 0},
    {0xA20B, "Flash energy", false, 0},
    {0xA20C, "Spatial frequency response", false, 0},
    {0xA20E, "Focal plane X resolution", false, 0},
    {0xA20F, "Focal plane Y resolution", false, 0},
    {0xA210, "Focal plane resolution unit", false, 0},
    {0xA214, "Subject location", false, 0},
    {0xA215, "Exposure index", false, 0},
    {0xA217, "Sensing method", true, 0},
    {0xA300, "File source", true, 0},
    {0xA301, "Scene type", true, 0},
    {0xA302, "CFA pattern", true, 0},
    {0xA401, "Custom image processing", true, 0},
    {0xA402, "Exposure mode", true, 8},
    {0xA403, "White balance", true, 9},
    {0xA404, "Digital zoom ratio", false, 13},
    {0xA405, "Focal length in 35 mm film", false, 0},
    {0xA406, "Scene capture type", true, 0},
    {0xA407, "Gain control", true, 0},
    {0xA408, "Contrast", true, 10},
    {0xA409, "Saturation", true, 11},
    {0xA40A, "Sharpness", true, 12},
    {0xA40B, "Device settings description", false, 0},
    {0xA40C, "Subject distance range", true, 0},
    {0xA420, "Unique image ID", false, 0},
};

// GPS tags 0000 to 001E, indexed by tag number.
constexpr const char* kGpsTags[] = {
    "GPS tag version",
    "GPS North or South Latitude",
    "GPS Latitude",
    "GPS East or West Longitude",
    "GPS Longitude",
    "GPS Altitude Reference",
    "GPS Altitude",
    "GPS time (atomic clock)",
    "GPS satellites used for measurement",
    "GPS receiver status",
    "GPS measurement mode",
    "GPS Measurement precision",
    "GPS Speed unit",
    "GPS Speed of GPS receiver",
    "GPS Reference for direction of movement",
    "GPS Direction of movement",
    "GPS Reference for direction of image",
    "GPS Direction of image",
    "GPS Geodetic survey data used",
    "GPS Reference for latitude of destination",
    "GPS Latitude of destination",
    "GPS Reference for longitude of destination",
    "GPS Longitude of destination",
    "GPS Reference for bearing of destination",
    "GPS Bearing of destination",
    "GPS Reference for distance to destination",
    "GPS Distance to destination",
    "GPS Name of GPS processing method",
    "GPS Name of GPS area",
    "GPS date",
    "GPS differential correction",
};

// One code and its wording. A table may have gaps and needs no order, since it is searched from
// the front and the first equal code wins.
struct CodeText {
    // A double, to compare directly with what `leadingNumber` returns. The codes are whole
    // numbers, which a double holds exactly, so testing for equality is sound.
    double value;
    const char* text;
};

constexpr CodeText kCompression[] = {{1, "Uncompressed"},
                                     {6, "JPEG compression (thumbnails only)"}};
constexpr CodeText kPixelComposition[] = {{2, "RGB"}, {6, "YCbCr"}};
// The wording tells which side of the scene the first stored row and column show. Code 1 is
// upright as stored; with code 6 the first row is the right side, so the picture needs a quarter
// turn clockwise.
constexpr CodeText kOrientation[] = {
    {1, "1st Row is top, 1st Col is left"},     {2, "1st Row is top, 1st Col is right"},
    {3, "1st Row is bottom, 1st Col is right"}, {4, "1st Row is bottom, 1st Col is left"},
    {5, "1st Row is left, 1st Col is top"},     {6, "1st Row is right, 1st Col is top"},
    {7, "1st Row is right, 1st Col is bottom"}, {8, "1st Row is left, 1st Col is bottom"}};
constexpr CodeText kPlanar[] = {{1, "Chunky format"}, {2, "Planar format"}};
constexpr CodeText kResolutionUnit[] = {{2, "Inches"}, {3, "Centimeters"}};
// Each code holds two 16-bit numbers in one: 131073 is 2 * 65536 + 1, the ratio 2 to 1, and 131074
// is 2 * 65536 + 2, the ratio 2 to 2. The value text must carry both joined like this for a row to
// match.
constexpr CodeText kSubsampling[] = {{131073, "YCbCr4:2:2"}, {131074, "YCbCr4:2:0"}};
constexpr CodeText kPositioning[] = {{1, "Centered"}, {2, "Co-sited"}};
constexpr CodeText kExposureProgram[] = {{1, "Manual"},
                                         {2, "Normal Program"},
                                         {3, "Aperture Priority"},
                                         {4, "Shutter Priority"},
                                         {5, "Creative - Biased Towards Depth of Field"},
                                         {6, "Creative - Biased Towards Fast Shutter Speed"},
                                         {7, "Portrait Mode"},
                                         {8, "Landscape Mode"}};
constexpr CodeText kMeteringMode[] = {{1, "Average"}, {2, "Center Weighted Average"},
                                      {3, "Spot"},    {4, "MultiSpot"},
                                      {5, "Pattern"}, {6, "Partial"}};
// Codes 5 to 8 and 16 have no row and fall through to the general "Unknown", the same word that
// code 0 gives here.
constexpr CodeText kLightSource[] = {{0, "Unknown"},
                                     {1, "Daylight"},
                                     {2, "Fluorescent"},
                                     {3, "Tungsten"},
                                     {4, "Flash"},
                                     {9, "Fine Weather"},
                                     {10, "Cloudy Weather"},
                                     {11, "Shade"},
                                     {12, "Daylight Fluorescent"},
                                     {13, "Day White Fluorescent"},
                                     {14, "Cool White Fluorescent"},
                                     {15, "White Fluorescent"},
                                     {17, "Standard Light A"},
                                     {18, "Standard Light B"},
                                     {19, "Standard Light C"},
                                     {20, "D55"},
                                     {21, "D65"},
                                     {22, "D75"},
                                     {23, "D50"},
                                     {24, "ISO Studio Tungsten"}};
constexpr CodeText kFlash[] = {{16, "No Flash"}, {31, "Flash"}};
constexpr CodeText kSubjectArea[] = {{2, "The main subject given as x y coordinates"},
                                     {3, "The area of the main subject is given as a circle"},
                                     {4, "The area of the main subject is given as a rectangle"}};
// 65535 is the largest 16-bit value, so this code has to arrive as an unsigned number; read as
// signed it would be -1 and match no row.
constexpr CodeText kColorSpace[] = {{1, "sRGB"}, {65535, "Uncalibrated"}};
constexpr CodeText kSensingMethod[] = {{1, "Not defined"},
                                       {2, "One-chip color area sensor"},
                                       {3, "Two-chip color area sensor"},
                                       {4, "Three-chip color area sensor"},
                                       {5, "Color sequential area sensor"},
                                       {7, "Trilinear sensor"},
                                       {8, "Color sequential linear sensor"}};
// Cameras usually store this code as one raw byte. The reader first turns byte 3 into the text
// "3", which then finds this row; the raw byte itself is not a digit and would be read as 0.
constexpr CodeText kFileSource[] = {{3, "DSC"}};
constexpr CodeText kSceneType[] = {{1, "A directly photographed image"}};
constexpr CodeText kCustomRendered[] = {{0, "Normal process"}, {1, "Custom process"}};
constexpr CodeText kExposureMode[] = {
    {0, "Auto Exposure"}, {1, "Manual Exposure"}, {2, "Auto Bracket"}};
constexpr CodeText kWhiteBalance[] = {{0, "Auto White Balance"}, {1, "Manual White Balance"}};
constexpr CodeText kSceneCapture[] = {
    {0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night Scene"}};
constexpr CodeText kGainControl[] = {{0, "None"},
                                     {1, "Low gain up"},
                                     {2, "High gain up"},
                                     {3, "Low gain down"},
                                     {4, "High gain down"}};
// Shared by contrast and sharpness, so a change of wording shows in both. Saturation has its own
// table because its texts name the setting.
constexpr CodeText kContrastSharpness[] = {{0, "Normal"}, {1, "Soft"}, {2, "Hard"}};
constexpr CodeText kSaturation[] = {{0, "Normal"}, {1, "Low Saturation"}, {2, "High Saturation"}};
constexpr CodeText kDistanceRange[] = {{1, "Macro"}, {2, "Close View"}, {3, "Distant View"}};

// The number table of a tag, as a pointer range; empty for tags translated another way.
struct NumberTable {
    // Null means that the tag has no number table. Callers test this pointer before using the
    // range.
    const CodeText* begin = nullptr;
    // One past the last row, as in the standard library's ranges.
    const CodeText* end = nullptr;
};

// The array's length is taken from its type, so a row added to a table is picked up without a
// count to maintain. The pointers stay valid because the tables last for the whole program.
template <std::size_t N> NumberTable range(const CodeText (&table)[N]) {
    return {table, table + N};
}

// The one place that ties a tag to its code table. Both `translatesByNumber` and
// `TranslateExifValue` ask it, so a new case here changes how the reader treats a raw byte as well
// as how the value is worded. The tag's row must also have its translate flag set, or the table is
// not consulted.
NumberTable numberTable(std::uint16_t tag) {
    switch (tag) {
    case 0x0103:
        return range(kCompression);
    case 0x0106:
        return range(kPixelComposition);
    case 0x0112:
        return range(kOrientation);
    case 0x011C:
        return range(kPlanar);
    case 0x0128:
        return range(kResolutionUnit);
    case 0x0212:
        return range(kSubsampling);
    case 0x0213:
        return range(kPositioning);
    case 0x8822:
        return range(kExposureProgram);
    case 0x9207:
        return range(kMeteringMode);
    case 0x9208:
        return range(kLightSource);
    case 0x9209:
        return range(kFlash);
    case 0x9214:
        return range(kSubjectArea);
    case 0xA001:
        return range(kColorSpace);
    case 0xA217:
        return range(kSensingMethod);
    case 0xA300:
        return range(kFileSource);
    case 0xA301:
        return range(kSceneType);
    case 0xA401:
        return range(kCustomRendered);
    case 0xA402:
        return range(kExposureMode);
    case 0xA403:
        return range(kWhiteBalance);
    case 0xA406:
        return range(kSceneCapture);
    case 0xA407:
        return range(kGainControl);
    case 0xA408:
    case 0xA40A:
        return range(kContrastSharpness);
    case 0xA409:
        return range(kSaturation);
    case 0xA40C:
        return range(kDistanceRange);
    // The empty range sends `TranslateExifValue` on to its tag-by-tag cases.
    default:
        return {};
    }
}

// Components of the configuration 9101, in their fixed order. A component counts when its
// digit stands in the text or, as cameras store it, its number stands as one raw byte.
std::string componentConfiguration(std::string_view valueText) {
    static constexpr const char* names[] = {"Y ", "Cb ", "Cr ", "R ", "G ", "B "};
    std::string out;
    // The order of the output comes from this loop and not from the value: bytes 1 2 3 0 and 3 2 1
    // 0 both give "Y Cb Cr ", and 4 5 6 0 gives "R G B ". Counting starts at 1, so the zero that
    // marks an unused place adds nothing. A repeated component is listed once.
    for (int k = 1; k <= 6; ++k) {
        const char digit = static_cast<char>('0' + k);
        const char raw = static_cast<char>(k);
        if (valueText.find(digit) != std::string_view::npos ||
            valueText.find(raw) != std::string_view::npos)
            out += names[k - 1];
    }
    // Each name brings its own blank, so the text ends with one. With no component found it is
    // empty, and the caller puts "Unknown" in its place.
    return out;
}

// The comment after its 8-byte character-code field, up to the NUL that ends it; a comment
// without that NUL runs to the end of its value.
std::string userComment(std::string_view valueText) {
    // Eight bytes or fewer hold no more than the character code, so there is no comment to show
    // and the caller's "Unknown" takes over.
    if (valueText.size() <= 8)
        return {};
    const std::string_view rest = valueText.substr(8);
    // The search starts at the second character, so a NUL directly after the character code does
    // not end the comment at once. For "ASCII", three NULs, "Hi" and a NUL, the rest is "Hi" and a
    // NUL, and the result is "Hi".
    const auto nul = rest.find('\0', 1);
    // When no NUL is found, `nul` is `npos`, and `substr` then takes everything that is left.
    return std::string(rest.substr(0, nul));
}

std::string_view trimmed(std::string_view s) {
    // Blanks, and the NUL that ends a text value in the file.
    while (!s.empty() && (s.front() == ' '))
        s.remove_prefix(1);
    // Blanks and NULs are taken off in any mixture, so "THM" followed by a NUL and a blank still
    // becomes "THM". At the front a NUL is left in place.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// Reads the number at the start of a text and ignores what follows: "12.5 mm" gives 12.5 and "3"
// gives 3. Text without a number gives 0, which a caller cannot tell from a written 0. The scan
// first fixes how far the number reaches, and the conversion then sees just that part.
double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers, while
    // a lone sign or point is not.
    std::size_t digits = i - digitsStart;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fraction = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        digits += i - fraction;
    }
    if (digits == 0)
        return 0.0;
    // The exponent is accepted only if digits follow it. In "2e3" it is taken and gives 2000; in
    // "2 em" or "2e" the number ends after the 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t expDigits = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j;
        if (j > expDigits)
            i = j;
    }
    // `strtod` needs text that ends with a NUL, which a view does not promise, hence the copy.
    // Handing over just the scanned part also keeps out other forms that `strtod` knows, such as
    // hexadecimal numbers or "inf".
    const std::string number(text.substr(start, i - start));
    return std::strtod(number.c_str(), nullptr);
}

// A tag without a row is named "Unknown" and its value is shown untranslated. The GPS and
// Interoperability lookups differ here: they return an empty name.
TagLookup ExifTagName(std::uint16_t tag) {
    const auto* end = std::end(kExifTags);
    const auto* row = std::lower_bound(std::begin(kExifTags), end, tag,
                                       [](const TagRow& r, std::uint16_t t) { return r.tag < t; });
    // The search stops at the first row whose tag is not smaller, which need not be the tag asked
    // for: 0x0104 lands on the row of 0x0106. Both tests are needed, the first of them before
    // `row` is read.
    if (row == end || row->tag != tag)
        return {"Unknown", false, 0};
    return {row->name, row->translate, row->slot};
}

// The tag number is the index, so a name inserted in the middle would shift all names after it.
// The 31 names cover 0x00 to 0x1E; 0x1F is the first number to get the empty name. The number is
// unsigned, so one comparison is enough.
TagLookup GpsTagName(std::uint16_t tag) {
    if (tag < std::size(kGpsTags))
        return {kGpsTags[tag], false, 0};
    return {"", false, 0};
}

TagLookup InteropTagName(std::uint16_t tag) {
    switch (tag) {
    case 0x0001:
        // The only Interoperability tag that is translated; its wording comes from the 0x0001 case
        // in `TranslateExifValue`.
        return {"Interoperability Identification", true, 0};
    case 0x0002:
        return {"Interoperability Version", false, 0};
    case 0x1000:
        return {"Related Image File Format", false, 0};
    case 0x1001:
        return {"Related Image Width\\Length", false, 0};
    default:
        return {"", false, 0};
    }
}

// Tells the reader whether a single raw byte should be turned into number text before translation.
// For tags handled without a table, such as 0x9101, the answer is false and their text goes on
// unchanged.
bool translatesByNumber(std::uint16_t tag) {
    return numberTable(tag).begin != nullptr;
}

// Works from the tag number alone, without knowing the directory, so a number that is used in two
// directories can have one translation at most. The tag's own flag decides whether the reader
// calls this at all.
std::string TranslateExifValue(std::uint16_t tag, std::string_view valueText) {
    std::string out;
    const NumberTable table = numberTable(tag);
    if (table.begin) {
        // Text without a leading number counts as 0 and so picks the row for code 0 in tables that
        // have one.
        const double v = leadingNumber(valueText);
        for (const CodeText* row = table.begin; row != table.end; ++row) {
            // The match is exact: 2 finds the row for 2, while 2.5 finds none and leaves the
            // result empty.
            if (row->value == v) {
                out = row->text;
                break;
            }
        }
    } else {
        switch (tag) {
        case 0x9101:
            out = componentConfiguration(valueText);
            break;
        case 0x927C:
            // The size test keeps `substr` from throwing, since position 418 must lie within the
            // text. At 419 characters the result is one character; from 472 on it is the full 54.
            if (valueText.size() >= 419)
                out = std::string(valueText.substr(418, 54));
            break;
        case 0x9286:
            out = userComment(valueText);
            break;
        case 0xA302:
            // A fixed text, whatever the value holds.
            out = "Sorry skipping this :(";
            break;
        case 0x0001: {
            // Trimming comes first because a text value usually carries its closing NUL, and "R98"
            // with a NUL after it would not equal "R98".
            const std::string_view id = trimmed(valueText);
            if (id == "R98")
                out = "Conforming to R98 file standard";
            else if (id == "THM")
                out = "The file conforming to DCF thumbnail file";
            break;
        }
        default:
            break;
        }
    }
    // Covers each way of finding nothing: a code without a row, a value that is too short, an
    // unknown identification and a tag without a case. The caller therefore gets some text to show
    // every time.
    if (out.empty())
        return "Unknown";
    return out;
}

} // namespace ld::exif
