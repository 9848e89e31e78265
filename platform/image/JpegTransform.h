#pragma once
// Flips and quarter turns of a JPEG done on its DCT blocks (libjpeg-turbo's transform), so
// that a photo only turned in the editor is saved without another generation of loss.

#include <QByteArray>
#include <optional>

namespace ld::JpegTransform {

// The eight ways to flip and turn a picture in quarters.
enum class Op {
    None,
    FlipLeftRight,
    FlipTopBottom,
    Transpose,  // mirrored across the diagonal from top left to bottom right
    Transverse, // across the other diagonal
    TurnClockwise,
    TurnHalf,
    TurnCounterClockwise,
};

// What turns a picture stored with this EXIF Orientation upright (1 to 8; others: None).
Op forOrientation(int exifOrientation);

// `first`, then `second`.
Op then(Op first, Op second);

// Whether the picture's width and height change places.
bool swapsSides(Op op);

// The JPEG with its blocks moved by `op`, progressive when `progressive` is set, without any
// of its application segments or comments (the caller puts back what it carries). Nothing when
// the move is not exact (a part-filled block at the right or bottom edge would have to go to
// the left or top: the picture is never trimmed) or turbojpeg cannot read the data.
std::optional<QByteArray> transformed(const QByteArray& jpeg, Op op, bool progressive = false);

} // namespace ld::JpegTransform
