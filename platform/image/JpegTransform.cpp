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

constexpr std::array<std::pair<Op, Parts>, 8> kParts = {{
    {Op::None, {false, false, false}},
    {Op::FlipLeftRight, {false, true, false}},
    {Op::FlipTopBottom, {false, false, true}},
    {Op::TurnHalf, {false, true, true}},
    {Op::Transpose, {true, false, false}},
    {Op::TurnClockwise, {true, true, false}},
    {Op::TurnCounterClockwise, {true, false, true}},
    {Op::Transverse, {true, true, true}},
}};

Parts partsOf(Op op) {
    for (const auto& [candidate, parts] : kParts)
        if (candidate == op)
            return parts;
    return {false, false, false};
}

Matrix matrixOf(Op op) {
    const Parts p = partsOf(op);
    const int sx = p.mirrorX ? -1 : 1;
    const int sy = p.mirrorY ? -1 : 1;
    return p.swap ? Matrix{0, sx, sy, 0} : Matrix{sx, 0, 0, sy};
}

Op opOf(const Matrix& m) {
    const bool swap = m.xx == 0;
    const Parts wanted{swap, (swap ? m.xy : m.xx) < 0, (swap ? m.yx : m.yy) < 0};
    for (const auto& [op, parts] : kParts)
        if (parts.swap == wanted.swap && parts.mirrorX == wanted.mirrorX &&
            parts.mirrorY == wanted.mirrorY)
            return op;
    return Op::None;
}

int turbojpegOp(Op op) {
    switch (op) {
    case Op::None:
        return TJXOP_NONE;
    case Op::FlipLeftRight:
        return TJXOP_HFLIP;
    case Op::FlipTopBottom:
        return TJXOP_VFLIP;
    case Op::Transpose:
        return TJXOP_TRANSPOSE;
    case Op::Transverse:
        return TJXOP_TRANSVERSE;
    case Op::TurnClockwise:
        return TJXOP_ROT90;
    case Op::TurnHalf:
        return TJXOP_ROT180;
    case Op::TurnCounterClockwise:
        return TJXOP_ROT270;
    }
    return TJXOP_NONE;
}

} // namespace

Op forOrientation(int exifOrientation) {
    switch (exifOrientation) {
    case 2:
        return Op::FlipLeftRight;
    case 3:
        return Op::TurnHalf;
    case 4:
        return Op::FlipTopBottom;
    case 5:
        return Op::Transpose;
    case 6:
        return Op::TurnClockwise;
    case 7:
        return Op::Transverse;
    case 8:
        return Op::TurnCounterClockwise;
    default:
        return Op::None;
    }
}

Op then(Op first, Op second) {
    const Matrix a = matrixOf(first);
    const Matrix b = matrixOf(second);
    return opOf({b.xx * a.xx + b.xy * a.yx, b.xx * a.xy + b.xy * a.yy, b.yx * a.xx + b.yy * a.yx,
                 b.yx * a.xy + b.yy * a.yy});
}

bool swapsSides(Op op) {
    return partsOf(op).swap;
}

std::optional<QByteArray> transformed(const QByteArray& jpeg, Op op, bool progressive) {
    if (jpeg.isEmpty())
        return std::nullopt;
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitTransform(), tjDestroy);
    if (!handle)
        return std::nullopt;
    tjtransform transform{};
    transform.op = turbojpegOp(op);
    transform.options = TJXOPT_PERFECT | TJXOPT_COPYNONE | (progressive ? TJXOPT_PROGRESSIVE : 0);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const int failed =
        tjTransform(handle.get(), reinterpret_cast<const unsigned char*>(jpeg.constData()),
                    static_cast<unsigned long>(jpeg.size()), 1, &out, &outSize, &transform, 0);
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(out, tjFree);
    if (failed || !out || outSize == 0)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(out), qsizetype(outSize));
}

} // namespace ld::JpegTransform
