// libFuzzer target: what follows a JPEG's picture (a gain map, a stereo partner, a video) on
// any bytes, carried into the JPEG the program writes after an edit the input's size picks (a
// flip or turn, a crop, new colours): the pictures there found through the multi-picture index
// and the XMP container, cut and turned, the index and the container's lengths rewritten.
// Besides the sanitizers' findings it stops on a file written whose index points anywhere but
// at the pictures after the picture, or at part of one where the input's pointed at whole
// ones, or whose gain map, true in the input, is no longer where the container says.

#include "fuzz/FuzzSupport.h"
#include "platform/image/ContainerXmp.h"
#include "platform/image/FollowingPictures.h"
#include "platform/image/JpegForm.h"
#include "platform/image/Metadata.h"
#include "platform/image/MultiPicture.h"
#include "platform/image/PictureBytes.h"

#include <optional>

namespace {

using namespace ld;

constexpr std::size_t kMostInput = 128 * 1024;

struct Found {
    std::optional<MultiPicture::Index> index;
    qsizetype indexAt = -1;
    QByteArray packet;
};

Found found(const QByteArray& jpeg) {
    Found f;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(jpeg)) {
        const QByteArrayView bytes = PictureBytes::bytesOf(jpeg, segment);
        if (!f.index && PictureBytes::isSegment(bytes, 0xE2, MultiPicture::kSignature)) {
            f.index = MultiPicture::readIndex(bytes);
            f.indexAt = segment.start;
        } else if (f.packet.isEmpty() &&
                   PictureBytes::isSegment(bytes, 0xE1, PictureBytes::kXmpSignature)) {
            f.packet = bytes.sliced(4 + PictureBytes::kXmpSignature.size()).toByteArray();
        }
    }
    return f;
}

// A JPEG's start at `at`, and with `whole` its end `size` bytes on, all within the file.
bool isJpegAt(const QByteArray& file, qsizetype at, qsizetype size, bool whole) {
    return at >= 0 && size >= 4 && at + size <= file.size() &&
           file.mid(at, 2) == QByteArray("\xFF\xD8", 2) &&
           (!whole || file.mid(at + size - 2, 2) == QByteArray("\xFF\xD9", 2));
}

// Where the container says its gain map lies, whole: nothing when it names none or no place.
std::optional<bool> gainMapWhereSaid(const QByteArray& file) {
    const QByteArray trailer = PictureBytes::jpegTrailer(file);
    const std::vector<ContainerXmp::Item> items = ContainerXmp::items(found(file).packet);
    if (items.size() < 2)
        return std::nullopt;
    const qsizetype trailerAt = file.size() - trailer.size();
    qsizetype at = items.front().padding;
    for (size_t i = 1; i < items.size() && items[i].length; ++i) {
        if (items[i].semantic == QLatin1String("GainMap"))
            return isJpegAt(file, trailerAt + at, qsizetype(*items[i].length), true);
        at += qsizetype(*items[i].length) + items[i].padding;
    }
    return std::nullopt;
}

// Whether the index lists the picture itself first, as long as it is, and every other entry
// at a JPEG after it (`whole`: SOI to EOI); nothing when the file has no index.
std::optional<bool> indexTrue(const QByteArray& file, bool whole) {
    const Found f = found(file);
    if (!f.index)
        return std::nullopt;
    const qsizetype primaryEnd = file.size() - PictureBytes::jpegTrailer(file).size();
    const std::vector<MultiPicture::Entry>& entries = f.index->entries;
    if (entries.empty() || entries.front().offset != 0 ||
        qsizetype(entries.front().size) != primaryEnd)
        return false;
    for (size_t i = 1; i < entries.size(); ++i) {
        const qsizetype at = f.indexAt + MultiPicture::kOffsetBase + entries[i].offset;
        if (at < primaryEnd || !isJpegAt(file, at, qsizetype(entries[i].size), whole))
            return false;
    }
    return true;
}

// The edit, picked by the input's size: a flip or turn, a crop, new colours.
struct Edit {
    PictureGeometry geometry;
    bool recoloured = false;
};

Edit editFor(std::size_t size, QSize pictureSize) {
    Edit edit;
    edit.geometry.turn(JpegTransform::Op(size % 8));
    if ((size / 8) % 2 == 1) {
        const QSize shown = JpegTransform::swapsSides(edit.geometry.turned())
                                ? pictureSize.transposed()
                                : pictureSize;
        if (shown.width() > 2 && shown.height() > 2)
            edit.geometry.crop(QRect(1, 1, shown.width() / 2, shown.height() / 2), shown);
    }
    edit.recoloured = (size / 16) % 2 == 1;
    return edit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMostInput)
        return 0;
    const QByteArray jpeg = fuzz::inputBytes(data, size);
    const JpegHeader header = PictureBytes::jpegHeader(jpeg);
    const QSize pictureSize = header.size.isEmpty() ? QSize(48, 32) : header.size;
    const Edit edit = editFor(size, pictureSize);
    const int orientation = PictureBytes::exifOrientation(PictureBytes::jpegExifSegment(jpeg));

    const FollowingPictures following =
        FollowingPictures::of(jpeg, orientation, edit.geometry, edit.recoloured);
    LD_FUZZ_REQUIRE(jpeg.endsWith(following.trailer()));

    // The edited picture, small, written as the editor writes it, with the input's camera data.
    const bool turnedQuarter = JpegTransform::swapsSides(edit.geometry.turned());
    const QImage& picture = fuzz::smallPicture(turnedQuarter).image;
    PictureBytes::JpegAdditions additions = JpegForm::additions(header, turnedQuarter);
    QStringList leftOut;
    if (!PhotoMetadata::fromJpeg(jpeg).segmentsFor(
            {picture.size(), picture, turnedQuarter, orientation, edit.geometry, edit.recoloured},
            additions.segments, &leftOut))
        return 0;
    if (following.plain())
        additions.trailer = following.trailer();
    QByteArray written =
        PictureBytes::jpegToWrite(fuzz::smallPicture(turnedQuarter).jpeg, additions);
    const QByteArray primary = written;
    if (!following.plain() && !following.complete(written)) {
        LD_FUZZ_REQUIRE(written == primary);
        return 0;
    }
    LD_FUZZ_REQUIRE(PictureBytes::jpegHeader(written).size == picture.size());
    // An index written points at the pictures after the picture; at whole ones when the
    // input's did (one that pointed at part of a picture may be carried as found).
    LD_FUZZ_REQUIRE(indexTrue(written, false).value_or(true));
    if (indexTrue(jpeg, true).value_or(false))
        LD_FUZZ_REQUIRE(indexTrue(written, true).value_or(true));
    if (gainMapWhereSaid(jpeg).value_or(false))
        LD_FUZZ_REQUIRE(gainMapWhereSaid(written).value_or(true));
    return 0;
}
