// The reader and the probe against independent readers (Debian's exiv2, exiftool and
// ImageMagick's identify) on every fixture: the same tags in the same directories, the same
// raw values (the texts derived here from the raw values the other tools print), the same
// picture sizes.

#include "ExifBuilder.h"
#include "Fixtures.h"
#include "common/exif/ExifFormat.h"
#include "common/exif/ExifReader.h"
#include "common/exif/ExifTags.h"
#include "common/exif/PictureFitSize.h"
#include "tests/support/ExternalTool.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace ld::exif;
using namespace ld::exif::test;

namespace {

// Files whose EXIF block is damaged on purpose: the reader stops where its rules say (their
// outcomes are checked one by one in exif_fixtures_test.cpp).
bool damaged(const QString& file) {
    // The choice goes by file name alone, so a new fixture that is damaged on purpose needs one of
    // these pieces in its name, or it will be compared with the other tools.
    return file.contains(QLatin1String("corrupt_")) || file.contains(QLatin1String("gen_bad_")) ||
           file.contains(QLatin1String("trunc"));
}

QByteArray run(const QString& program, const QStringList& args) {
    return ld::test::runTool(program, args);
}

// One line of exiv2's listing taken apart. The value stays as text in exiv2's own notation, such
// as "28/10" for a rational or "48 50 50 48" for raw bytes, and expectedText turns it into our
// form by the type name.
struct OracleEntry {
    Directory directory;
    int tag;
    QByteArray type;
    quint32 count;
    QByteArray value; // as exiv2 prints the raw value
};

// Maps both tools' group names to one directory: the first name in each test is exiv2's, the
// second exiftool's. Groups outside these four, such as the thumbnail directory and maker notes,
// come back as None and the callers drop them.
Directory directoryOfGroup(const QByteArray& group) {
    if (group == "Image" || group == "IFD0")
        return Directory::Ifd0;
    if (group == "Photo" || group == "ExifIFD")
        return Directory::Exif;
    if (group == "GPSInfo" || group == "GPS")
        return Directory::Gps;
    if (group == "Iop" || group == "InteropIFD")
        return Directory::Interop;
    return Directory::None;
}

const char* directoryName(Directory d) {
    switch (d) {
    case Directory::Ifd0:
        return "IFD0";
    case Directory::Exif:
        return "Exif";
    case Directory::Gps:
        return "GPS";
    case Directory::Interop:
        return "Interop";
    default:
        return "-";
    }
}

// The reader follows these entries and gives no line for them, so they must leave the other tools'
// lists too. The directory counts: the same number in the GPS directory would be compared like an
// ordinary tag.
bool isPointer(Directory d, int tag) {
    return (d == Directory::Ifd0 || d == Directory::Exif) &&
           (tag == 0x8769 || tag == 0x8825 || tag == 0xA005);
}

// exiv2's raw view of each file (one run for all files): tag, group, type, count, value.
std::map<QString, std::vector<OracleEntry>> exiv2Entries(const QStringList& paths) {
    // Exactly two blanks are matched before the value, so blanks that belong to the value itself
    // stay in the last group.
    static const QRegularExpression line(
        QStringLiteral("^0x([0-9a-f]{4}) (\\S+)\\s+(\\S+)\\s+(\\d+)  (.*)$"));
    std::map<QString, std::vector<OracleEntry>> out;
    // The letters after -P choose the columns in the order the pattern expects them; changing one
    // without the other leaves no line matching. -u asks for unknown tags too, which the reader
    // also lists.
    const QByteArray text =
        run(QStringLiteral("exiv2"),
            QStringList{QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("-PExgycv")} +
                paths);
    for (const QByteArray& raw : text.split('\n')) {
        // With several files each line starts with the file's path and two blanks. Match on
        // Latin-1 so every byte of the value comes back as it was.
        QString rest = QString::fromLatin1(raw);
        // For a single file exiv2 prints no path, so it is set beforehand. For several it starts
        // empty on each line, and a line that begins with none of the paths is dropped below.
        QString path = paths.size() == 1 ? paths.first() : QString();
        for (const QString& p : paths) {
            // The two blanks are part of the comparison, so a path that is merely the beginning of
            // another one does not match.
            if (paths.size() > 1 && rest.startsWith(p + QLatin1String("  "))) {
                path = p;
                rest = rest.mid(p.size() + 2);
                break;
            }
        }
        const auto m = line.match(rest);
        if (path.isEmpty() || !m.hasMatch())
            continue;
        const Directory d = directoryOfGroup(m.captured(2).toLatin1());
        const int tag = m.captured(1).toInt(nullptr, 16);
        if (d == Directory::None || isPointer(d, tag))
            continue;
        // Entries stay in the order exiv2 prints them, because the test pairs repeated tags by
        // their position.
        out[path].push_back(
            {d, tag, m.captured(3).toLatin1(), m.captured(4).toUInt(), m.captured(5).toLatin1()});
    }
    return out;
}

// exiftool's tag numbers by directory, unknown tags included (one run for all files).
std::map<QString, std::vector<std::pair<Directory, int>>> exiftoolTags(const QStringList& paths) {
    static const QRegularExpression line(QStringLiteral("^\\[(\\w+)\\]\\s+0x([0-9a-f]{4}) "));
    std::map<QString, std::vector<std::pair<Directory, int>>> out;
    // -a keeps repeated tags, which the test needs since it compares how often each tag occurs.
    // -G1 gives the specific group names directoryOfGroup knows, and -H the numbers the pattern
    // looks for.
    const QByteArray text =
        run(QStringLiteral("exiftool"),
            QStringList{QStringLiteral("-a"), QStringLiteral("-u"), QStringLiteral("-G1"),
                        QStringLiteral("-H"), QStringLiteral("-s")} +
                paths);
    // Unlike in exiv2's output, the path stands in a header line of its own before each file's
    // tags, so it is kept from line to line until the next header. With one file there is no
    // header and the path is set here.
    QString path = paths.size() == 1 ? paths.first() : QString();
    for (const QByteArray& raw : text.split('\n')) {
        const QString l = QString::fromLatin1(raw);
        if (l.startsWith(QLatin1String("======== "))) {
            // 9 is the length of the header's eight equals signs and the blank after them.
            path = l.mid(9);
            continue;
        }
        const auto m = line.match(l);
        if (path.isEmpty() || !m.hasMatch())
            continue;
        const Directory d = directoryOfGroup(m.captured(1).toLatin1());
        const int tag = m.captured(2).toInt(nullptr, 16);
        if (d != Directory::None && !isPointer(d, tag))
            out[path].emplace_back(d, tag);
    }
    return out;
}

// The other tools give up on an EXIF block in a file without a picture: give them the block
// in a small valid JPEG.
QString withPicture(const QString& path, PhotoFolder& folder) {
    // Walks the segments to the EXIF one and sets it into the carrier. When a file cannot be
    // opened or no EXIF segment is found, the original path comes back, so the caller can use the
    // result either way.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return path;
    const QByteArray d = in.readAll();
    qsizetype i = 2;
    // Four bytes must be left, two for the marker and two for the length. The casts matter where
    // char is signed: there the byte 0xFF is -1 and would never equal 0xFF.
    while (i + 4 <= d.size() && static_cast<std::uint8_t>(d[i]) == 0xFF) {
        const int length =
            (static_cast<std::uint8_t>(d[i + 2]) << 8) | static_cast<std::uint8_t>(d[i + 3]);
        if (static_cast<std::uint8_t>(d[i + 1]) == 0xE1 &&
            d.mid(i + 4, 6) == QByteArray("Exif\0\0", 6)) {
            QFile carrier(fixturePath(QStringLiteral("gen/gen_noexif_64x48.jpg")));
            if (!carrier.open(QIODevice::ReadOnly))
                return path;
            const QByteArray c = carrier.readAll();
            // The length counts its own two bytes but not the marker, so 2 + length is the whole
            // segment. It goes right after the carrier's two-byte start-of-image marker, ahead of
            // the other segments.
            const QByteArray spliced = c.left(2) + d.mid(i, 2 + length) + c.mid(2);
            // The file name is the same on each call, so the caller has to run the tools on the
            // result before it asks for the next one.
            return folder.write(QStringLiteral("spliced.jpg"),
                                Bytes(spliced.begin(), spliced.end()));
        }
        i += 2 + length;
    }
    return path;
}

// The reader's number text worked out a second time with plain printf, so that the comparison does
// not lean on numberText. Zero is caught first because a negative zero would print as "-0".
QString number(double v) {
    if (v == 0)
        return QStringLiteral("0");
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", v);
    return QString::fromLatin1(text);
}

QString exposureForm(double n, double d) {
    // Above 10000 the numerator no longer comes down by tens: the time reads as 1/N below a
    // second (when N is at least 2), else as seconds to one decimal.
    if (n > 10000 && d != 0) {
        // Rounds to the nearest whole number: 536870912 / 13421773 is just under 40 and gives 40.
        // For 80000/100000 the result is 1, so the time falls through to seconds: floor(8 + 0.5) /
        // 10 = 0.8.
        const double reciprocal = std::floor(d / n + 0.5);
        if (n < d && reciprocal >= 2)
            return QStringLiteral("1/") + number(reciprocal) + QLatin1String(" sec");
        return number(std::floor(n * 10 / d + 0.5) / 10) + QLatin1String(" sec");
    }
    QString top = number(n);
    double factor = 1;
    // Each step goes through the text and back, which rounds to fifteen digits every time. The
    // loop stops at 1, not below it: 10/600 takes one step and gives "1/60 sec", and 1/250 takes
    // none.
    while (top.toDouble() > 1) {
        top = number(top.toDouble() / 10);
        factor *= 10;
    }
    return top + QLatin1Char('/') + number(d / factor) + QLatin1String(" sec");
}

// Rebuilds raw bytes from exiv2's decimal list: "48 50 50 48" becomes "0220".
std::string bytesOfNumbers(const QByteArray& value) {
    std::string out;
    for (const QByteArray& n : value.split(' ')) {
        if (!n.isEmpty())
            out.push_back(static_cast<char>(n.toInt()));
    }
    return out;
}

// The text our line should show for an entry, from the raw value exiv2 printed.
QString expectedText(const OracleEntry& e) {
    const QList<QByteArray> tokens = e.value.split(' ');
    const QByteArray first = tokens.value(0);
    std::string raw;
    if (e.type == "Ascii") {
        raw = e.value.toStdString();
    } else if (e.type == "Undefined") {
        // The comment is returned straight away: its character code is already gone and the
        // translation at the end of this function must not see it. A comment of blanks alone reads
        // as "Unknown".
        if (e.tag == 0x9286 && e.directory == Directory::Exif) {
            // exiv2 prints the comment after its character code as "charset=X comment".
            QByteArray comment = e.value;
            if (comment.startsWith("charset="))
                comment = comment.mid(comment.indexOf(' ') + 1);
            comment = comment.trimmed();
            return comment.isEmpty() ? QStringLiteral("Unknown") : QString::fromUtf8(comment);
        }
        raw = bytesOfNumbers(e.value);
        // A lone byte 3 would be an unprintable character, while the translation expects the digit
        // "3", as for the file source. GPS is left out because its tag numbers mean other things
        // there.
        if (e.count == 1 && translatesByNumber(static_cast<std::uint16_t>(e.tag)) &&
            e.directory != Directory::Gps)
            raw = number(static_cast<unsigned char>(raw[0])).toStdString();
    } else if (e.type == "Byte" || e.type == "Short" || e.type == "Long" || e.type == "SByte" ||
               e.type == "SShort" || e.type == "SLong") {
        // Only the first value counts, as in the reader. The subsampling tag joins two SHORTs
        // instead, so "2 1" gives 131073.
        double v = first.toDouble();
        if (e.tag == 0x0212 && e.type == "Short" && tokens.size() >= 2)
            v = v * 65536 + tokens[1].toDouble();
        raw = number(v).toStdString();
    } else if (e.type == "Rational" || e.type == "SRational") {
        const double n = first.left(first.indexOf('/')).toDouble();
        const double d = first.mid(first.indexOf('/') + 1).toDouble();
        // Only the unsigned type takes the exposure form; the same tag stored as SRational is
        // shown as a quotient.
        if (e.tag == 0x829A && e.type == "Rational")
            raw = exposureForm(n, d).toStdString();
        else
            raw = d == 0 ? "0" : number(n / d).toStdString();
    } else if (e.type == "Float") {
        char text[40];
        // A float holds about seven reliable digits, so more would print noise that the reader's
        // text does not have.
        std::snprintf(text, sizeof text, "%.7g", first.toDouble());
        raw = text;
    } else if (e.type == "Double") {
        raw = number(first.toDouble()).toStdString();
    }
    // The directory selects the name table because numbers repeat: 0x0001 is the latitude
    // reference in GPS and the identification in Interop.
    TagLookup lookup;
    switch (e.directory) {
    case Directory::Gps:
        lookup = GpsTagName(static_cast<std::uint16_t>(e.tag));
        break;
    case Directory::Interop:
        lookup = InteropTagName(static_cast<std::uint16_t>(e.tag));
        break;
    default:
        lookup = ExifTagName(static_cast<std::uint16_t>(e.tag));
        break;
    }
    // The translation and the final text come from the program's own functions, so this comparison
    // checks the raw values and how they are read, not the wording of the translations.
    if (lookup.needsTranslation)
        raw = TranslateExifValue(static_cast<std::uint16_t>(e.tag), raw);
    return displayText(raw);
}

QString valueOf(const QString& line) {
    // Cuts at the first " = ", so a value that contains the same three characters stays whole.
    return line.mid(line.indexOf(QLatin1String(" = ")) + 3);
}

} // namespace

// First the tags per directory are compared by how often they occur, then the values of those
// exiv2 lists. Files the reader does not accept are passed over, which is why the lower bounds at
// the end are needed.
TEST(ExifOracle, TagsDirectoriesAndValuesAgreeWithExiv2AndExiftool) {
    PhotoHashes hashes;
    PhotoFolder folder;
    std::map<QString, ExifResult> results;
    QStringList paths;
    for (const QString& file : fixturesEndingIn({QStringLiteral(".jpg")})) {
        if (damaged(file))
            continue;
        const QString path = fixturePath(file);
        // The hash is taken before anything opens the file, so the check at the end covers our
        // reader and both tools.
        hashes.add(path);
        ExifReader reader;
        // Read without details, because working out a camera-settings slot can end the reading
        // early and lines would then be missing here.
        ExifResult ours = reader.readFile(path, false);
        if (!ours.ok)
            continue;
        results[path] = std::move(ours);
        paths << path;
    }
    auto exiv2All = exiv2Entries(paths);
    auto exiftoolAll = exiftoolTags(paths);

    int valuesCompared = 0;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const ExifResult& ours = results[path];
        std::vector<OracleEntry> exiv2 = exiv2All[path];
        std::vector<std::pair<Directory, int>> exiftool = exiftoolAll[path];
        // Only when both tools found nothing is the block tried again inside a picture. If they
        // still list nothing, each tagged line of ours is reported as unknown to both.
        if (exiv2.empty() && exiftool.empty()) {
            const QString spliced = withPicture(path, folder);
            exiv2 = exiv2Entries({spliced})[spliced];
            exiftool = exiftoolTags({spliced})[spliced];
        }

        // The tags of each directory: what either tool lists (exiv2 leaves out some tags in
        // the Exif directory, exiftool the maker notes it decodes).
        std::map<std::pair<Directory, int>, int> fromExiv2, fromExiftool, expected, listed;
        for (const OracleEntry& e : exiv2)
            ++fromExiv2[{e.directory, e.tag}];
        for (const auto& t : exiftool)
            ++fromExiftool[t];
        for (const auto& [key, n] : fromExiv2)
            expected[key] = n;
        // The larger count wins: a tag that exiv2 lists once and exiftool twice must have two
        // lines.
        for (const auto& [key, n] : fromExiftool)
            expected[key] = std::max(expected[key], n);
        for (const ExifLine& l : ours.lines) {
            // Lines without a directory, such as the one naming the byte order, stand for no tag
            // and have no counterpart in the tools.
            if (l.directory != Directory::None)
                ++listed[{l.directory, l.tag}];
        }
        for (const auto& [key, n] : expected) {
            // Looking up a missing tag adds it to the map with count 0, which then fails here. The
            // loop below meets that key again but passes it, since it is expected.
            EXPECT_EQ(listed[key], n)
                << directoryName(key.first) << " 0x" << std::hex << key.second << " missing";
        }
        for (const auto& [key, n] : listed) {
            EXPECT_TRUE(expected.count(key)) << directoryName(key.first) << " 0x" << std::hex
                                             << key.second << " listed but unknown to both";
        }

        // Values: the k-th line of a tag against exiv2's k-th entry of it.
        std::map<std::pair<Directory, int>, int> seen;
        for (const ExifLine& l : ours.lines) {
            if (l.directory == Directory::None)
                continue;
            // Gives 0 for the first line of a tag, 1 for the second, and so on, separately for
            // each directory.
            const int k = seen[{l.directory, l.tag}]++;
            int found = 0;
            for (const OracleEntry& e : exiv2) {
                // The order of the conditions matters: found is counted up only when directory and
                // tag match. For k = 1 the first match compares 0 with 1 and is skipped, and the
                // second is the one compared.
                if (e.directory != l.directory || e.tag != l.tag || found++ != k)
                    continue;
                QString got = valueOf(l.text);
                QString want = expectedText(e);
                // expectedText has already trimmed exiv2's comment, so blanks around ours must not
                // count as a difference.
                if (e.tag == 0x9286) {
                    got = got.trimmed();
                    want = want.trimmed();
                }
                EXPECT_EQ(got.toStdString(), want.toStdString())
                    << directoryName(l.directory) << " 0x" << std::hex << l.tag << " "
                    << e.type.toStdString() << " " << e.value.left(60).toStdString();
                ++valuesCompared;
            }
        }
    }
    // If a tool gave no output or the fixtures were not found, the loops could compare next to
    // nothing and still pass; these minimums turn that into a failure. Lower them only when
    // fixtures are really removed.
    EXPECT_GE(paths.size(), 15);
    EXPECT_GE(valuesCompared, 600);
    hashes.expectUnchanged();
}

TEST(ExifOracle, PictureSizesAgreeWithExiftoolAndIdentify) {
    PhotoHashes hashes;
    std::map<QString, PictureSize> ours;
    QStringList bitmaps;
    QStringList others;
    for (const QString& file : fixturesEndingIn(
             {QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".gif")})) {
        const QString path = fixturePath(file);
        hashes.add(path);
        // The picture type codes the probe takes: 0 for JPEG, 1 for BMP and 2 for GIF.
        const int type = file.endsWith(QLatin1String(".jpg"))   ? 0
                         : file.endsWith(QLatin1String(".bmp")) ? 1
                                                                : 2;
        const PictureSize size = ProbePictureFile(path, type);
        // A file the probe rejects is left out instead of failing, so the count at the end is what
        // notices a probe that rejects too much.
        if (size.status != ProbeStatus::Ok)
            continue;
        ours[path] = size;
        (type == 1 ? bitmaps : others) << path;
    }
    // ImageMagick reads the 64-byte OS/2 bitmap header that exiftool misreads; exiftool gives
    // a GIF's screen size where ImageMagick gives its first frame's.
    const QByteArray text =
        run(QStringLiteral("identify"),
            QStringList{QStringLiteral("-format"), QStringLiteral("%d/%f|%w %h\\n")} + bitmaps) +
        run(QStringLiteral("exiftool"),
            QStringList{QStringLiteral("-q"), QStringLiteral("-q"), QStringLiteral("-m"),
                        QStringLiteral("-f"), QStringLiteral("-n"), QStringLiteral("-p"),
                        QStringLiteral("$Directory/$FileName|$ImageWidth $ImageHeight")} +
                others);
    // Both commands print "path|width height", so one loop reads the joined output. The key must
    // be spelled exactly like the path passed in, or the lookup below finds nothing.
    std::map<QString, QString> theirs;
    for (const QByteArray& line : text.split('\n')) {
        const QString l = QString::fromUtf8(line);
        const qsizetype bar = l.indexOf(QLatin1Char('|'));
        if (bar > 0)
            theirs[l.left(bar)] = l.mid(bar + 1);
    }
    for (const auto& [path, size] : ours) {
        // A picture the tools did not report gives an empty text here and fails, so no size goes
        // unchecked.
        EXPECT_EQ(theirs[path].toStdString(),
                  QStringLiteral("%1 %2").arg(size.width).arg(size.height).toStdString())
            << path.toStdString();
    }
    EXPECT_GE(ours.size(), 30u);
    hashes.expectUnchanged();
}
