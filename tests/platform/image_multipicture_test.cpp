// The picture index of a multi-picture JPEG read in either byte order, and written again at
// its own size for the pictures a new file keeps.

#include "multipicture_fixtures.h"

#include "platform/image/MultiPicture.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

using mpftest::indexSegment;
using mpftest::Listed;

std::vector<Listed> threePictures() {
    return {{mpftest::kPrimaryAttribute, 5000, 0},
            {mpftest::kStereoAttribute, 4000, 4990},
            {mpftest::kPreviewAttribute, 300, 8990}};
}

TEST(MultiPicture, TheIndexIsReadInEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        const std::optional<MultiPicture::Index> index =
            MultiPicture::readIndex(indexSegment(threePictures(), bigEndian));
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(index->bigEndian, bigEndian);
        ASSERT_EQ(index->entries.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(index->entries[i].attribute, threePictures()[i].attribute);
            EXPECT_EQ(index->entries[i].size, threePictures()[i].size);
            EXPECT_EQ(index->entries[i].offset, threePictures()[i].offset);
            EXPECT_TRUE(index->entries[i].isJpeg());
        }
        EXPECT_EQ(index->entries[0].type(), MultiPicture::kPrimary);
        EXPECT_EQ(index->entries[1].type(), MultiPicture::kDisparity);
        EXPECT_EQ(index->entries[2].type(), MultiPicture::kLargeThumbnailVga);
    }
}

TEST(MultiPicture, WhatIsNoIndexReadsAsNone) {
    QByteArray wrongOrder = indexSegment(threePictures());
    wrongOrder[8] = 'X';
    QByteArray wrongCount = indexSegment(threePictures());
    wrongCount[8 + 10 + 12 + 8] = 7; // NumberOfImages says 7, three entries follow
    QByteArray pastTheEnd = indexSegment(threePictures());
    pastTheEnd[8 + 10 + 24 + 8] = char(0xF0); // the entries lie beyond the segment
    const QByteArray cases[] = {
        {},
        jpegtest::iccSegment(jpegtest::iccProfile("RGB ", "sRGB")),
        indexSegment(threePictures()).left(20),
        wrongOrder,
        wrongCount,
        pastTheEnd,
        jpegtest::segment(0xE2, QByteArray("MPF\0II\x2A\0\x08\0\0\0\0\0\0\0", 16)), // no tags
    };
    int i = 0;
    for (const QByteArray& segment : cases)
        EXPECT_FALSE(MultiPicture::readIndex(segment).has_value()) << "case " << i++;
}

// Written again: the same size, the pictures kept with their new places, the rest as it was.
TEST(MultiPicture, AnIndexWrittenAgainListsThePicturesKept) {
    struct Case {
        const char* name;
        std::vector<MultiPicture::Listed> listed;
    };
    const Case cases[] = {
        {"all, new places", {{0, 5100, 0}, {1, 3900, 5090}, {2, 310, 8990}}},
        {"the preview left out", {{0, 5100, 0}, {1, 3900, 5090}}},
        {"the partner left out", {{0, 5100, 0}, {2, 310, 5090}}},
        {"the first alone", {{0, 5100, 0}}},
    };
    for (const bool bigEndian : {false, true}) {
        const QByteArray segment = indexSegment(threePictures(), bigEndian);
        const MultiPicture::Index read = *MultiPicture::readIndex(segment);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? " MM" : " II"));
            const QByteArray written = MultiPicture::rewritten(read, c.listed);
            ASSERT_EQ(written.size(), segment.size());
            EXPECT_EQ(written.left(8 + 8 + 2 + 12), segment.left(8 + 8 + 2 + 12)); // to the version
            const std::optional<MultiPicture::Index> again = MultiPicture::readIndex(written);
            ASSERT_TRUE(again.has_value());
            ASSERT_EQ(again->entries.size(), c.listed.size());
            for (size_t i = 0; i < c.listed.size(); ++i) {
                const MultiPicture::Entry& entry = again->entries[i];
                EXPECT_EQ(entry.attribute, read.entries[size_t(c.listed[i].entry)].attribute);
                EXPECT_EQ(entry.size, c.listed[i].size);
                EXPECT_EQ(entry.offset, c.listed[i].offset);
            }
        }
    }
}

// A picture that depends on others names them by their place in the list: renumbered when one
// before goes, none when the one it named goes.
TEST(MultiPicture, DependentPicturesAreNumberedAsNowListed) {
    QByteArray segment = indexSegment(threePictures());
    const qsizetype entries = 8 + 8 + 2 + 3 * 12 + 4;
    segment[entries + 12] = 2; // the first depends on the second and the third
    segment[entries + 14] = 3;
    segment[entries + 2 * 16 + 12] = 2; // the third on the second
    const MultiPicture::Index read = *MultiPicture::readIndex(segment);
    ASSERT_EQ(read.entries[0].dependent1, 2);
    ASSERT_EQ(read.entries[0].dependent2, 3);
    const MultiPicture::Index withoutPartner =
        *MultiPicture::readIndex(MultiPicture::rewritten(read, {{0, 1, 0}, {2, 1, 9}}));
    EXPECT_EQ(withoutPartner.entries[0].dependent1, 0);
    EXPECT_EQ(withoutPartner.entries[0].dependent2, 2);
    EXPECT_EQ(withoutPartner.entries[1].dependent1, 0);
    const MultiPicture::Index all =
        *MultiPicture::readIndex(MultiPicture::rewritten(read, {{0, 1, 0}, {1, 1, 5}, {2, 1, 9}}));
    EXPECT_EQ(all.entries[0].dependent2, 3);
    EXPECT_EQ(all.entries[2].dependent1, 2);
}

} // namespace
} // namespace ld
