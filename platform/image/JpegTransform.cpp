/*
 * Works out which flip or quarter turn a JPEG needs and applies it to the compressed data through
 * turbojpeg. One table ties each operation to its swap and mirror parts and its turbojpeg code;
 * combining two operations goes from table to matrices, multiplies them and looks the product up
 * again. Nothing is shared between calls but constant tables.
 */
#include "platform/image/JpegTransform.h"

#include <turbojpeg.h>

#include <array>
#include <memory>

namespace ld::JpegTransform {
namespace {

// Each operation as a signed 2 x 2 matrix on the picture's coordinates about its centre
// (x to the right, y downwards): optionally swap x and y, then mirror x and/or y.
struct Matrix {
    int xx, xy, yx, yy;
};

struct Parts {
    bool swap, mirrorX, mirrorY;
};

struct Move {
    Op op;
    Parts parts;
    int turbojpeg; // its TJXOP
};

// The first entry must stay None, as moveOf falls back to it; the eight entries cover each
// combination of the three flags once, so opOf finds a match for any product.
constexpr std::array<Move, 8> kMoves = {{
    {Op::None, {false, false, false}, TJXOP_NONE},
    {Op::FlipLeftRight, {false, true, false}, TJXOP_HFLIP},
    {Op::FlipTopBottom, {false, false, true}, TJXOP_VFLIP},
    {Op::TurnHalf, {false, true, true}, TJXOP_ROT180},
    {Op::Transpose, {true, false, false}, TJXOP_TRANSPOSE},
    {Op::TurnClockwise, {true, true, false}, TJXOP_ROT90},
    {Op::TurnCounterClockwise, {true, false, true}, TJXOP_ROT270},
    {Op::Transverse, {true, true, true}, TJXOP_TRANSVERSE},
}};

const Move& moveOf(Op op) {
    for (const Move& move : kMoves)
        if (move.op == op)
            return move;
    return kMoves[0];
}

Matrix matrixOf(Op op) {
    const Parts p = moveOf(op).parts;
    const int sx = p.mirrorX ? -1 : 1;
    const int sy = p.mirrorY ? -1 : 1;
    // The swap comes before the mirrors: TurnClockwise gives {0, -1, 1, 0}, so the top (0, -1)
    // lands on the right (1, 0).
    return p.swap ? Matrix{0, sx, sy, 0} : Matrix{sx, 0, 0, sy};
}

Op opOf(const Matrix& m) {
    // Each row and column holds a single 1 or -1, so a zero xx means that x and y are swapped.
    const bool swap = m.xx == 0;
    const bool mirrorX = (swap ? m.xy : m.xx) < 0;
    const bool mirrorY = (swap ? m.yx : m.yy) < 0;
    for (const Move& move : kMoves)
        if (move.parts.swap == swap && move.parts.mirrorX == mirrorX &&
            move.parts.mirrorY == mirrorY)
            return move.op;
    return Op::None;
}

} // namespace

Op forOrientation(int exifOrientation) {
    // By Orientation, 1 to 8.
    constexpr std::array<Op, 8> kUpright = {
        Op::None,      Op::FlipLeftRight, Op::TurnHalf,   Op::FlipTopBottom,
        Op::Transpose, Op::TurnClockwise, Op::Transverse, Op::TurnCounterClockwise};
    return exifOrientation >= 1 && exifOrientation <= 8 ? kUpright[exifOrientation - 1] : Op::None;
}

Op then(Op first, Op second) {
    const Matrix a = matrixOf(first);
    const Matrix b = matrixOf(second);
    // The product is b times a, since `first` acts on the coordinates first. FlipLeftRight then
    // TurnClockwise gives {0, -1, -1, 0}, Transverse; the other way round gives Transpose.
    return opOf({b.xx * a.xx + b.xy * a.yx, b.xx * a.xy + b.xy * a.yy, b.yx * a.xx + b.yy * a.yx,
                 b.yx * a.xy + b.yy * a.yy});
}

bool swapsSides(Op op) {
    return moveOf(op).parts.swap;
}

std::optional<QByteArray> transformed(const QByteArray& jpeg, Op op, bool progressive) {
    if (jpeg.isEmpty())
        return std::nullopt;
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitTransform(), tjDestroy);
    if (!handle)
        return std::nullopt;
    tjtransform transform{};
    transform.op = moveOf(op).turbojpeg;
    // TJXOPT_PERFECT makes the call fail, rather than leave edge blocks unmoved, when the move is
    // not exact.
    transform.options = TJXOPT_PERFECT | TJXOPT_COPYNONE | (progressive ? TJXOPT_PROGRESSIVE : 0);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const int failed =
        tjTransform(handle.get(), reinterpret_cast<const unsigned char*>(jpeg.constData()),
                    static_cast<unsigned long>(jpeg.size()), 1, &out, &outSize, &transform, 0);
    // With `out` null turbojpeg allocates the buffer itself; owning it before the check frees it
    // on failure too, and the QByteArray returned is a copy.
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(out, tjFree);
    if (failed || !out || outSize == 0)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(out), qsizetype(outSize));
}

} // namespace ld::JpegTransform
