// Flips and quarter turns done on a JPEG's blocks, against jpegtran and against the way the
// decoder turns a photo upright; never a trimmed edge; and the quality a JPEG was written at.

#include "image_fixtures.h"
#include "jpeg_fixtures.h"

#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageOps.h"
#include "platform/image/JpegTransform.h"
#include "platform/image/PictureBytes.h"

#include <gtest/gtest.h>

using namespace ld;
using namespace ld::jpegtest;
using Op = JpegTransform::Op;

namespace {

// Each move, with jpegtran's name for it.
const std::pair<Op, const char*> kMoves[] = {
    {Op::None, ""},
    {Op::FlipLeftRight, "-flip horizontal"},
    {Op::FlipTopBottom, "-flip vertical"},
    {Op::Transpose, "-transpose"},
    {Op::Transverse, "-transverse"},
    {Op::TurnClockwise, "-rotate 90"},
    {Op::TurnHalf, "-rotate 180"},
    {Op::TurnCounterClockwise, "-rotate 270"},
};

// 64 x 48 with 2 x 2 chroma: whole blocks each way, so every move is exact.
const QByteArray& wholeBlocks() {
    static const QByteArray jpeg = jpegOf(grainyPicture(64, 48), 85);
    return jpeg;
}

TEST(JpegTransform, EachMoveIsJpegtransOwn) {
    for (const auto& [op, args] : kMoves) {
        SCOPED_TRACE(args);
        const std::optional<QByteArray> ours = JpegTransform::transformed(wholeBlocks(), op);
        ASSERT_TRUE(ours.has_value());
        const QByteArray theirs = jpegtran(wholeBlocks(), args);
        ASSERT_FALSE(theirs.isEmpty());
        EXPECT_EQ(scanData(*ours), scanData(theirs));
        // The tables are the file's own, transposed with the blocks where the sides swap.
        EXPECT_EQ(segmentsOf(*ours, 0xDB), segmentsOf(theirs, 0xDB));
        if (!JpegTransform::swapsSides(op)) {
            EXPECT_EQ(segmentsOf(*ours, 0xDB), segmentsOf(wholeBlocks(), 0xDB));
        }
        EXPECT_EQ(storedPicture(*ours), storedPicture(theirs));
        EXPECT_EQ(PictureBytes::jpegHeader(*ours).size,
                  JpegTransform::swapsSides(op) ? QSize(48, 64) : QSize(64, 48));
        // Only what the frame needs: the caller puts back the metadata it carries.
        EXPECT_TRUE(segmentsOf(*ours, 0xE1).isEmpty());
    }
}

TEST(JpegTransform, OneMoveThenAnotherIsTheirCombination) {
    for (const auto& [first, firstArgs] : kMoves) {
        const QByteArray once = *JpegTransform::transformed(wholeBlocks(), first);
        for (const auto& [second, secondArgs] : kMoves) {
            SCOPED_TRACE(std::string(firstArgs) + " then " + secondArgs);
            const std::optional<QByteArray> twice = JpegTransform::transformed(once, second);
            const std::optional<QByteArray> combined =
                JpegTransform::transformed(wholeBlocks(), JpegTransform::then(first, second));
            ASSERT_TRUE(twice && combined);
            EXPECT_EQ(scanData(*twice), scanData(*combined));
        }
    }
}

// Each Orientation's move gives what the decoder shows: the stored picture turned upright.
TEST(JpegTransform, OrientationsMoveAsTheDecoderTurnsUpright) {
    const QImage stored = storedPicture(wholeBlocks());
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QImage upright = ImageOps::upright(stored, orientation);
        const std::optional<QByteArray> moved =
            JpegTransform::transformed(wholeBlocks(), JpegTransform::forOrientation(orientation));
        ASSERT_TRUE(moved.has_value());
        EXPECT_LT(imagetest::averageChannelDifference(storedPicture(*moved), upright), 2.0);
        // Any other move is far off: the check tells the eight apart.
        for (const auto& [other, otherArgs] : kMoves) {
            if (other == JpegTransform::forOrientation(orientation))
                continue;
            const QImage wrong = storedPicture(*JpegTransform::transformed(wholeBlocks(), other));
            EXPECT_GT(imagetest::averageChannelDifference(wrong, upright), 10.0) << otherArgs;
        }
    }
    EXPECT_EQ(JpegTransform::forOrientation(0), Op::None);
    EXPECT_EQ(JpegTransform::forOrientation(9), Op::None);
}

// A part-filled block is never moved to the left or top edge, and never cut off: such a move
// gives nothing (the caller encodes instead).
TEST(JpegTransform, APartBlockIsNeverTrimmed) {
    struct Case {
        const char* what;
        QByteArray jpeg;
        QSize size;
        std::vector<Op> exact;
    };
    // 48 x 40 with 2 x 2 chroma is a 4000 x 3000 photo's case: whole 16-pixel blocks across,
    // a part-filled row at the bottom.
    const Case cases[] = {
        {"4000 x 3000-like, 2 x 2 chroma",
         jpegOf(grainyPicture(48, 40), 90),
         {48, 40},
         {Op::None, Op::FlipLeftRight, Op::Transpose, Op::TurnCounterClockwise}},
        {"grey, part blocks both ways",
         jpegOf(grainyPicture(44, 36).convertToFormat(QImage::Format_Grayscale8), 90),
         {44, 36},
         {Op::None, Op::Transpose}},
    };
    for (const Case& c : cases) {
        for (const auto& [op, args] : kMoves) {
            SCOPED_TRACE(std::string(c.what) + " " + args);
            const std::optional<QByteArray> moved = JpegTransform::transformed(c.jpeg, op);
            const bool exact = std::find(c.exact.begin(), c.exact.end(), op) != c.exact.end();
            ASSERT_EQ(moved.has_value(), exact);
            if (moved) {
                EXPECT_EQ(PictureBytes::jpegHeader(*moved).size,
                          JpegTransform::swapsSides(op) ? c.size.transposed() : c.size);
            }
        }
    }
    EXPECT_FALSE(JpegTransform::transformed(QByteArray("\xFF\xD8 not a picture"), Op::None));
    EXPECT_FALSE(JpegTransform::transformed(QByteArray(), Op::None));
}

// The quality a JPEG was written at, by Qt and by ImageMagick, as the usual estimate finds it.
TEST(JpegQuality, EstimatedFromTheLuminanceTable) {
    const QImage picture = grainyPicture(64, 48);
    for (const int quality : {50, 75, 90, 96}) {
        SCOPED_TRACE(quality);
        for (const QByteArray& jpeg :
             {jpegOf(picture, quality), magickJpeg(picture, "sRGB", quality),
              magickJpeg(picture, "CMYK", quality)}) {
            const std::optional<int> estimate =
                ImageCodecs::estimatedQuality(PictureBytes::jpegHeader(jpeg));
            ASSERT_TRUE(estimate.has_value());
            EXPECT_NEAR(*estimate, quality, 1);
            // A quarter turn transposes the tables with the blocks; the quality stays.
            const std::optional<int> turned = ImageCodecs::estimatedQuality(
                PictureBytes::jpegHeader(*JpegTransform::transformed(jpeg, Op::Transpose)));
            EXPECT_EQ(turned, estimate);
        }
    }
    // No table to read: no estimate (the writer then takes its default).
    const QByteArray jpeg = jpegOf(picture, 90);
    EXPECT_FALSE(ImageCodecs::estimatedQuality(PictureBytes::jpegHeader(jpeg.left(20))));
    EXPECT_FALSE(ImageCodecs::estimatedQuality(JpegHeader()));
}

} // namespace
