#pragma once
// The EXIF reader: finds the EXIF block of a JPEG photo and lists IFD0 and the Exif, GPS and
// Interoperability directories, one line per tag, with the camera-settings slot texts and the
// capture-date texts. It needs no window: the adapters in ReadExif.h hand its result to the
// list box, the labels and the shared state.

#include "common/exif/ExifBytes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace ld::exif {

enum class Directory { None, Ifd0, Exif, Gps, Interop };

struct ExifLine {
    QString text; // "name = value", or one of the reader's own notice lines
    int tag = 0;  // the line's item data: the tag number (0 for a notice line)
    Directory directory = Directory::None;
};

constexpr int kSlotCount = 23;

struct ExifResult {
    // True once a valid TIFF header was read (the lines read before a damaged entry stay).
    bool ok = false;
    std::vector<ExifLine> lines;
    // Camera-settings slot texts, index 0 = slot 1; filled only when details were asked for.
    std::array<std::optional<QString>, kSlotCount> slotTexts;
    QString capturedDateText;     // "Captured On:   " and the date, or empty
    QString capturedDateTimeText; // the same with the time
    QStringList messages;         // message boxes to show (OK only), in order
};

class ExifReader {
public:
    // `showDetails`: also work out the 23 camera-settings slot texts.
    ExifResult readFile(const QString& path, bool showDetails);
    ExifResult readBuffer(ByteView bytes, bool showDetails);
    ExifResult read(ByteSource& source, bool showDetails);

    // Scratch of the last block and entry read. The block is only valid during a read.
    bool MotorolaByteOrder = false;
    ByteView ExifTiffBlock;
    std::uint16_t ExifCurrentTag = 0;
    std::string_view ExifCurrentTagName;
    int ExifDisplaySlot = 0;

private:
    bool readDirectories(ExifResult& result, bool showDetails);
};

// The caption a camera-settings slot shows for the value text `t`; none when the text cannot
// be rounded (slots 4 and 15 need a number).
std::optional<QString> slotCaption(int slot, std::string_view t);

} // namespace ld::exif
