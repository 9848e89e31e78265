#include "platform/image/FollowingPictures.h"

#include "platform/image/CarriedSegments.h"
#include "platform/image/ContainerXmp.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageOps.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/JpegForm.h"
#include "platform/image/JpegTransform.h"
#include "platform/image/Metadata.h"
#include "platform/image/PictureBytes.h"

#include <algorithm>
#include <utility>

namespace ld {
namespace {

using PictureBytes::isSegment;
using PictureBytes::kXmpSignature;

using namespace JpegMarker;
constexpr QByteArrayView kGainMapSignature("urn:iso:std:iso:ts:21496:-1\0", 28);

bool isIndex(QByteArrayView segment) {
    return isSegment(segment, kApp2, MultiPicture::kSignature);
}

bool isGainMapSegment(QByteArrayView segment) {
    return isSegment(segment, kApp2, kGainMapSignature);
}

bool isMainXmp(QByteArrayView segment) {
    return isSegment(segment, kApp1, kXmpSignature);
}

QByteArray packetOf(QByteArrayView xmpSegment) {
    return xmpSegment.sliced(4 + kXmpSignature.size()).toByteArray();
}

// A gain map says so in its own segments: an ISO gain-map segment or hdrgm XMP.
bool isGainMap(const QByteArray& jpeg) {
    QByteArray packet;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(jpeg)) {
        const QByteArrayView bytes = PictureBytes::bytesOf(jpeg, segment);
        if (isGainMapSegment(bytes))
            return true;
        if (isMainXmp(bytes) && packet.isEmpty())
            packet = packetOf(bytes);
    }
    return ContainerXmp::hasGainMapEntries(packet);
}

// A whole JPEG, SOI to EOI and nothing after.
bool isWholeJpeg(const QByteArray& bytes) {
    return PictureBytes::isComplete(bytes, PictureFormat::Jpeg) &&
           PictureBytes::jpegTrailer(bytes).isEmpty();
}

// A picture's own entry in the picture index (an attribute segment, which holds no offsets):
// what its camera data (PhotoMetadata) leaves to the index's owner, carried as found.
QByteArray indexAttributes(const QByteArray& jpeg) {
    QByteArray attributes;
    for (const CarriedSegments::Segment& segment : CarriedSegments::sortOut(jpeg))
        if (segment.kind == CarriedSegments::Kind::MultiPicture)
            attributes += segment.bytes;
    return attributes;
}

bool isLargePreview(quint32 type) {
    return type == MultiPicture::kLargeThumbnailVga || type == MultiPicture::kLargeThumbnailFullHd;
}

// What a picture of this index type is, for the user.
QString pictureName(quint32 type) {
    if (isLargePreview(type))
        return QStringLiteral("large preview");
    switch (type) {
    case MultiPicture::kDisparity:
        return QStringLiteral("stereo partner");
    case MultiPicture::kMultiAngle:
        return QStringLiteral("picture from another angle");
    case MultiPicture::kPanorama:
        return QStringLiteral("panorama picture");
    default:
        return QStringLiteral("second picture");
    }
}

} // namespace

// A picture stored after the photo's, cut and turned as the photo's picture was, with its own
// camera data and segments; empty when it cannot be. One without an EXIF Orientation of its
// own is stored as the photo's picture is (a gain map is), so the photo's `orientation` makes
// it upright.
QByteArray FollowingPictures::followedPicture(const QByteArray& jpeg, int orientation,
                                              const PictureGeometry& geometry,
                                              QStringList& leftOut) {
    const QByteArray exif = PictureBytes::jpegExifSegment(jpeg);
    const int own = exif.isEmpty() ? orientation : PictureBytes::exifOrientation(exif);
    const JpegTransform::Op move =
        JpegTransform::then(JpegTransform::forOrientation(own), geometry.turned());
    if (move == JpegTransform::Op::None && !geometry.cropped() && (exif.isEmpty() || own == 1))
        return jpeg;
    const JpegHeader header = PictureBytes::jpegHeader(jpeg);
    const bool turnedQuarter = JpegTransform::swapsSides(move);
    // Its own blocks moved where no crop asks for more, else its pixels encoded in its form.
    QByteArray pixels;
    if (!geometry.cropped())
        pixels = JpegTransform::transformed(jpeg, move, header.progressive).value_or(QByteArray());
    QSize size = PictureBytes::jpegHeader(pixels).size;
    QImage look;
    if (size.isEmpty()) {
        const std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::readData(jpeg);
        if (!decoded)
            return {};
        look = geometry.applied(exif.isEmpty() ? ImageOps::upright(decoded->image, orientation)
                                               : decoded->image);
        QImage picture = look;
        const JpegEncoder::Settings settings = JpegForm::encoderSettings(header, picture);
        pixels = JpegEncoder::encode(picture, settings);
        size = PictureBytes::jpegHeader(pixels).size;
        if (size.isEmpty())
            return {};
    } else if (!exif.isEmpty()) {
        // For a new EXIF thumbnail.
        if (const std::optional<ImageCodecs::Decoded> decoded = ImageCodecs::readData(pixels))
            look = decoded->image;
    }
    PictureBytes::JpegAdditions additions = JpegForm::additions(header, turnedQuarter);
    if (!PhotoMetadata::fromJpeg(jpeg).segmentsFor({size, look, turnedQuarter}, additions.segments,
                                                   &leftOut))
        return {};
    additions.segments += indexAttributes(jpeg);
    return PictureBytes::jpegToWrite(pixels, additions);
}

FollowingPictures FollowingPictures::of(const QByteArray& jpeg, int orientation,
                                        const PictureGeometry& geometry, bool recoloured) {
    FollowingPictures following;
    following.trailer_ = PictureBytes::jpegTrailer(jpeg);
    const qsizetype primaryEnd = jpeg.size() - following.trailer_.size();
    QByteArray packet;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(jpeg)) {
        const QByteArrayView bytes = PictureBytes::bytesOf(jpeg, segment);
        if (isIndex(bytes) && !following.index_ && !following.indexDropped_) {
            following.index_ = MultiPicture::readIndex(bytes);
            following.indexDropped_ = !following.index_;
            if (following.index_)
                following.findPieces(primaryEnd - (segment.start + MultiPicture::kOffsetBase));
        } else if (isGainMapSegment(bytes)) {
            following.gainMapSegments_ += bytes;
        } else if (isMainXmp(bytes) && packet.isEmpty()) {
            packet = packetOf(bytes);
        }
    }
    if (following.indexDropped_)
        following.leftOut_ << QStringLiteral(
            "The multi-picture index did not point at the pictures stored after the picture, so "
            "it was left out; what followed the picture was kept as it was.");
    if (!following.trailer_.isEmpty() && !packet.isEmpty())
        following.findContainerPieces(packet);
    following.follow(orientation, geometry, recoloured);
    return following;
}

// The pictures the index lists after the first; `indexToTrailer` turns the index's offsets
// into places in the trailer. An index that points elsewhere is left out.
void FollowingPictures::findPieces(qsizetype indexToTrailer) {
    const std::vector<MultiPicture::Entry>& entries = index_->entries;
    bool pointsTrue = entries.front().offset == 0;
    for (size_t entry = 1; entry < entries.size() && pointsTrue; ++entry) {
        Piece piece;
        piece.at = qsizetype(entries[entry].offset) - indexToTrailer;
        piece.size = qsizetype(entries[entry].size);
        piece.entry = int(entry);
        pointsTrue = entries[entry].offset != 0 && piece.at >= 0 && piece.size >= 4 &&
                     piece.at + piece.size <= trailer_.size() &&
                     trailer_.mid(piece.at, 2) == QByteArray("\xFF\xD8", 2);
        pieces_.push_back(piece);
    }
    std::sort(pieces_.begin(), pieces_.end(),
              [](const Piece& a, const Piece& b) { return a.at < b.at; });
    for (size_t i = 1; i < pieces_.size() && pointsTrue; ++i)
        pointsTrue = pieces_[i - 1].at + pieces_[i - 1].size <= pieces_[i].at;
    if (pointsTrue)
        return;
    pieces_.clear();
    index_.reset();
    indexDropped_ = true;
}

// The container's items follow the picture in its order, each its length and padding after
// the one before (the primary's padding first). The JPEG pictures among them that the index
// does not list are found there too.
void FollowingPictures::findContainerPieces(const QByteArray& packet) {
    const std::vector<ContainerXmp::Item> items = ContainerXmp::items(packet);
    if (items.size() < 2)
        return;
    qsizetype at = items.front().padding;
    for (size_t i = 1; i < items.size() && items[i].length; ++i) {
        const qsizetype length = qsizetype(*items[i].length);
        const int item = int(i) + 1;
        const bool gainMap = items[i].semantic == QLatin1String("GainMap");
        const auto listed = std::find_if(pieces_.begin(), pieces_.end(),
                                         [at](const Piece& piece) { return piece.at == at; });
        if (listed != pieces_.end()) {
            listed->item = item;
            listed->gainMap = listed->gainMap || gainMap;
        } else if (items[i].mime == QLatin1String("image/jpeg") && at + length <= trailer_.size() &&
                   isWholeJpeg(trailer_.mid(at, length))) {
            Piece piece;
            piece.at = at;
            piece.size = length;
            piece.item = item;
            piece.gainMap = gainMap;
            pieces_.insert(
                std::upper_bound(pieces_.begin(), pieces_.end(), piece,
                                 [](const Piece& a, const Piece& b) { return a.at < b.at; }),
                piece);
        }
        at += length + items[i].padding;
    }
}

// Each picture follows the edit. A gain map says how much brighter each part of the picture
// is on an HDR screen: it follows every crop, flip and turn at its own scale and no colour
// edit. A large preview shows the picture: it follows the crops, flips and turns, but would
// keep showing the old colours, so after a colour edit it is left out. A stereo partner, a
// picture from another angle or of a panorama, or a depth map is a picture of its own of the
// same scene: it is cut and turned with the photo's picture, so that both stay in the file and
// show the same part of the scene the same way up (after a quarter turn or a mirror the pair
// no longer makes a stereo view, but neither picture is lost), and keeps its own colours.
void FollowingPictures::follow(int orientation, const PictureGeometry& geometry, bool recoloured) {
    for (Piece& piece : pieces_) {
        const QByteArray bytes = trailer_.mid(piece.at, piece.size);
        piece.gainMap = piece.gainMap || isGainMap(bytes);
        const quint32 type = index_ && piece.entry > 0 ? index_->entries[size_t(piece.entry)].type()
                                                       : quint32(MultiPicture::kUndefined);
        if (!piece.gainMap && isLargePreview(type) && recoloured) {
            leftOut_ << QStringLiteral("The large preview stored after the picture would still "
                                       "show its colours as they were, so it was left out "
                                       "together with its entry in the multi-picture index.");
            continue;
        }
        piece.written = followedPicture(bytes, orientation, geometry, leftOut_);
        if (!piece.written.isEmpty())
            continue;
        leftOut_ << (piece.gainMap
                         ? QStringLiteral(
                               "The HDR gain map stored after the picture could not be cut and "
                               "turned with it, so it was left out together with all that "
                               "pointed at it (its entry in the multi-picture index, its HDR "
                               "entries and its item in the XMP directory); HDR screens show the "
                               "photo as an ordinary one.")
                         : QStringLiteral("The %1 stored after the picture could not be cut and "
                                          "turned with it, so it was left out together with its "
                                          "entry in the multi-picture index.")
                               .arg(pictureName(type)));
    }
}

void FollowingPictures::appendTrailer(QByteArray& whole, std::vector<qsizetype>& writtenAt) const {
    const qsizetype start = whole.size();
    qsizetype from = 0;
    writtenAt.assign(pieces_.size(), -1);
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        whole.append(trailer_.constData() + from, piece.at - from);
        if (!piece.written.isEmpty()) {
            writtenAt[i] = whole.size() - start;
            whole += piece.written;
        }
        from = piece.at + piece.size;
    }
    whole.append(trailer_.constData() + from, trailer_.size() - from);
}

namespace {

// The segments of the picture written before its scan, to be written again with the pointers
// it carries made true.
struct Head {
    std::vector<QByteArray> segments;
    int xmp = -1;     // the main XMP among them
    int insertAt = 0; // after the last APP1 (EXIF, XMP), else after the JFIF segment
    qsizetype scanAt = 2;
    qsizetype scanSize = 0;

    qsizetype pictureSize() const {
        qsizetype size = 2 + scanSize;
        for (const QByteArray& segment : segments)
            size += segment.size();
        return size;
    }
};

// Without any index, and without the gain-map segments when `withoutGainMapSegments`: the
// index and gain-map segments it keeps are put in again.
Head headOf(const QByteArray& primary, bool withoutGainMapSegments) {
    Head head;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(primary)) {
        const QByteArrayView bytes = PictureBytes::bytesOf(primary, segment);
        if (segment.marker == kSos) {
            head.scanAt = segment.start;
            break;
        }
        if (isIndex(bytes) || (withoutGainMapSegments && isGainMapSegment(bytes)))
            continue;
        if (isMainXmp(bytes) && head.xmp < 0)
            head.xmp = int(head.segments.size());
        head.segments.push_back(bytes.toByteArray());
        if (segment.marker == kApp1 || (segment.marker == kApp0 && head.insertAt == 0))
            head.insertAt = int(head.segments.size());
    }
    head.scanSize = primary.size() - head.scanAt;
    return head;
}

// The main XMP with `edit` made, and the picture's own length where it records one: that
// length counts the XMP, so it is written until they agree.
FsResult makeXmpTrue(Head& head, ContainerXmp::Edit edit) {
    if (head.xmp < 0)
        return FsResult::success();
    QByteArray& segment = head.segments[size_t(head.xmp)];
    const ContainerXmp::Packet packet(packetOf(segment));
    const bool ownLength = packet.recordsPrimaryLength();
    if (edit.isEmpty() && !ownLength)
        return FsResult::success();
    qsizetype length = head.pictureSize();
    for (int pass = 0; pass < 4; ++pass) {
        if (ownLength)
            edit.primaryLength = length;
        const std::optional<QByteArray> written = packet.edited(edit);
        const QByteArray payload = kXmpSignature.toByteArray() + written.value_or(QByteArray());
        if (!written || payload.size() > 0xFFFF - 2)
            return FsResult::failure(FsError::Other,
                                     QStringLiteral("The XMP that says where the pictures after "
                                                    "the picture lie could not be written again."));
        segment = PictureBytes::jpegSegment(kApp1, payload);
        if (!ownLength || head.pictureSize() == length)
            break;
        length = head.pictureSize();
    }
    return FsResult::success();
}

} // namespace

ContainerXmp::Edit FollowingPictures::containerEdit() const {
    ContainerXmp::Edit edit;
    edit.withoutGainMapEntries = gainMapFound() && !gainMapKept();
    for (const Piece& piece : pieces_) {
        if (piece.item < 0)
            continue;
        if (piece.written.isEmpty())
            edit.removed.insert(piece.item);
        else
            edit.lengths[piece.item] = piece.written.size();
    }
    return edit;
}

bool FollowingPictures::gainMapFound() const {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [](const Piece& piece) { return piece.gainMap; });
}

bool FollowingPictures::gainMapKept() const {
    return std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& piece) {
        return piece.gainMap && !piece.written.isEmpty();
    });
}

// The index stays while it lists anything kept after the picture, or listed nothing more.
bool FollowingPictures::indexKept() const {
    return index_ && (index_->entries.size() == 1 ||
                      std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& piece) {
                          return piece.entry > 0 && !piece.written.isEmpty();
                      }));
}

QByteArray FollowingPictures::indexFor(qsizetype pictureSize, qsizetype indexStart,
                                       const std::vector<qsizetype>& writtenAt) const {
    // Offsets count from the byte after the index's signature.
    const qsizetype base = indexStart + MultiPicture::kOffsetBase;
    std::vector<MultiPicture::Listed> listed = {{0, quint32(pictureSize), 0}};
    for (size_t entry = 1; entry < index_->entries.size(); ++entry) {
        for (size_t i = 0; i < pieces_.size(); ++i) {
            const Piece& piece = pieces_[i];
            if (piece.entry == int(entry) && !piece.written.isEmpty())
                listed.push_back({piece.entry, quint32(piece.written.size()),
                                  quint32(pictureSize + writtenAt[i] - base)});
        }
    }
    return MultiPicture::rewritten(*index_, listed);
}

FsResult FollowingPictures::complete(QByteArray& primary) const {
    if (plain()) {
        primary += trailer_;
        return FsResult::success();
    }
    Head head = headOf(primary, gainMapFound());
    std::vector<QByteArray> inserted;
    if (gainMapKept() && !gainMapSegments_.isEmpty())
        inserted.push_back(gainMapSegments_);
    const int indexAt = indexKept() ? head.insertAt + int(inserted.size()) : -1;
    if (indexKept())
        inserted.push_back(index_->segment);
    head.segments.insert(head.segments.begin() + head.insertAt, inserted.begin(), inserted.end());
    if (head.xmp >= head.insertAt)
        head.xmp += int(inserted.size());
    if (FsResult made = makeXmpTrue(head, containerEdit()); !made)
        return made;

    QByteArray whole;
    whole.reserve(head.pictureSize() + trailer_.size());
    whole.append(primary.constData(), 2);
    qsizetype indexStart = -1;
    for (size_t i = 0; i < head.segments.size(); ++i) {
        if (int(i) == indexAt)
            indexStart = whole.size();
        whole += head.segments[i];
    }
    whole.append(primary.constData() + head.scanAt, head.scanSize);
    const qsizetype pictureSize = whole.size();
    std::vector<qsizetype> writtenAt;
    appendTrailer(whole, writtenAt);
    if (indexStart >= 0) {
        const QByteArray index = indexFor(pictureSize, indexStart, writtenAt);
        whole.replace(indexStart, index.size(), index);
    }
    primary = std::move(whole);
    return FsResult::success();
}

} // namespace ld
