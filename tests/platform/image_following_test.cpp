// What the picture's save makes of the pictures after a JPEG's own, judged by kind: a large
// preview goes with a colour edit and follows the turns, a stereo partner keeps its own colours
// and follows the turns; an index that points elsewhere is left out with what followed kept
// as it was; an index of the one picture stays true, and so does a container that records the
// picture's own length; a BMP carries none of it.

#include "image_fixtures.h"
#include "multipicture_fixtures.h"

#include "platform/image/ContainerXmp.h"
#include "platform/image/MultiPicture.h"
#include "platform/image/PictureBytes.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace ld {
namespace {

using imagetest::fileBytes;
using imagetest::fileHash;

// The index of a written JPEG and the pictures it lists, each checked to start where it says
// with an SOI and to end with its EOI.
std::vector<QByteArray> listedPictures(const QByteArray& file) {
    std::vector<QByteArray> pictures;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(file)) {
        const std::optional<MultiPicture::Index> index =
            MultiPicture::readIndex(PictureBytes::bytesOf(file, segment));
        if (!index)
            continue;
        for (const MultiPicture::Entry& entry : index->entries) {
            const qsizetype start =
                entry.offset ? segment.start + MultiPicture::kOffsetBase + entry.offset : 0;
            const QByteArray picture = file.mid(start, entry.size);
            EXPECT_TRUE(picture.startsWith("\xFF\xD8") && picture.endsWith("\xFF\xD9"));
            pictures.push_back(picture);
        }
    }
    return pictures;
}

class FollowingPicturesTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    // Loads `name` as the editor does, makes the edits (R turn, B brighter) and saves it as
    // `saved`.
    QStringList editAndSave(const QString& name, const char* edits, const QString& saved) {
        imagetest::StandalonePicture picture;
        picture.setKeepMetadata(true);
        EXPECT_TRUE(picture.LoadFromFile(path(name)));
        for (const char* edit = edits; *edit; ++edit) {
            if (*edit == 'R')
                picture.Rotate(90);
            else if (*edit == 'B')
                picture.Brightness(60, true, true, true);
        }
        EXPECT_TRUE(picture.SaveToFile(path(saved)));
        return picture.savedWithout();
    }

    QTemporaryDir folder;
};

// Three pictures: the photo's, a stereo partner and a large preview.
QByteArray pairWithPreview() {
    const QByteArray left = jpegtest::jpegOf(jpegtest::grainyPicture(320, 240, 1), 90);
    const QByteArray right = jpegtest::jpegOf(jpegtest::grainyPicture(320, 240, 2), 90);
    const QByteArray preview = jpegtest::jpegOf(jpegtest::grainyPicture(160, 120, 1), 80);
    return mpftest::multiPictureFile(
        left, {}, {{mpftest::kStereoAttribute, right}, {mpftest::kPreviewAttribute, preview}});
}

TEST_F(FollowingPicturesTest, APreviewGoesWithAColourEditAPartnerKeepsItsOwnColours) {
    const QByteArray source = pairWithPreview();
    imagetest::writeBytes(path("pair.jpg"), source);
    const QByteArray hash = fileHash(path("pair.jpg"));
    const std::vector<QByteArray> read = listedPictures(source);
    ASSERT_EQ(read.size(), 3u);

    EXPECT_EQ(editAndSave("pair.jpg", "B", "brighter.jpg"),
              QStringList({"The large preview stored after the picture would still show its "
                           "colours as they were, so it was left out together with its entry in "
                           "the multi-picture index."}));
    const QByteArray brighter = fileBytes(path("brighter.jpg"));
    std::vector<QByteArray> written = listedPictures(brighter);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1], read[1]);
    EXPECT_EQ(written[0].size() + written[1].size(), brighter.size());

    EXPECT_TRUE(editAndSave("pair.jpg", "R", "turned.jpg").isEmpty());
    const QByteArray turned = fileBytes(path("turned.jpg"));
    written = listedPictures(turned);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(QImage::fromData(written[1], "JPEG").size(), QSize(240, 320));
    EXPECT_EQ(QImage::fromData(written[2], "JPEG").size(), QSize(120, 160));
    EXPECT_EQ(written[0].size() + written[1].size() + written[2].size(), turned.size());
    EXPECT_EQ(fileHash(path("pair.jpg")), hash);
}

TEST_F(FollowingPicturesTest, AnIndexThatPointsElsewhereIsLeftOut) {
    const QByteArray right = jpegtest::jpegOf(jpegtest::grainyPicture(64, 48, 2), 90);
    // The partner listed 3 bytes further on than it lies.
    QByteArray source =
        mpftest::multiPictureFile(jpegtest::jpegOf(jpegtest::grainyPicture(64, 48, 1), 90), {},
                                  {{mpftest::kStereoAttribute, right}});
    const std::vector<JpegSegment> segments = PictureBytes::jpegHeaderSegments(source);
    const qsizetype index = segments.front().start;
    const qsizetype partnerOffset = index + 8 + 8 + 2 + 3 * 12 + 4 + 16 + 8;
    source[partnerOffset] = char(uchar(source[partnerOffset]) + 3);
    imagetest::writeBytes(path("pair.jpg"), source);

    EXPECT_EQ(editAndSave("pair.jpg", "R", "turned.jpg"),
              QStringList({"The multi-picture index did not point at the pictures stored after "
                           "the picture, so it was left out; what followed the picture was kept "
                           "as it was."}));
    const QByteArray turned = fileBytes(path("turned.jpg"));
    EXPECT_TRUE(listedPictures(turned).empty());
    EXPECT_EQ(PictureBytes::jpegTrailer(turned), right);
}

TEST_F(FollowingPicturesTest, AnIndexOfTheOnePictureStaysTrue) {
    const QByteArray source =
        mpftest::multiPictureFile(jpegtest::jpegOf(jpegtest::grainyPicture(64, 48), 90), {}, {});
    imagetest::writeBytes(path("one.jpg"), source);
    EXPECT_TRUE(editAndSave("one.jpg", "B", "brighter.jpg").isEmpty());
    const QByteArray brighter = fileBytes(path("brighter.jpg"));
    const std::vector<QByteArray> written = listedPictures(brighter);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], brighter);
}

// A container that records the picture's own length gets the length of the picture written,
// which counts the container itself; the gain map's length and the index agree with the file.
TEST_F(FollowingPicturesTest, AContainerThatRecordsThePicturesOwnLengthGetsItTrue) {
    const QByteArray map = mpftest::gainMapJpeg(QSize(32, 24));
    const QByteArray xmp =
        jpegtest::segment(0xE1, mpftest::primaryXmp(map.size())
                                    .mid(4)
                                    .replace("Item:Semantic=\"Primary\"",
                                             "Item:Semantic=\"Primary\" Item:Length=\"999\""));
    imagetest::writeBytes(
        path("hdr.jpg"),
        mpftest::multiPictureFile(jpegtest::jpegOf(jpegtest::grainyPicture(128, 96), 90),
                                  xmp + mpftest::isoSegment(false),
                                  {{mpftest::kGainMapAttribute, map}}));
    EXPECT_TRUE(editAndSave("hdr.jpg", "R", "turned.jpg").isEmpty());
    const QByteArray turned = fileBytes(path("turned.jpg"));
    const std::vector<QByteArray> written = listedPictures(turned);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].size() + written[1].size(), turned.size());
    QByteArray packet;
    for (const JpegSegment& segment : PictureBytes::jpegHeaderSegments(turned))
        if (PictureBytes::isSegment(PictureBytes::bytesOf(turned, segment), 0xE1,
                                    PictureBytes::kXmpSignature))
            packet = turned.mid(segment.start + 4 + 29, segment.size - 4 - 29);
    const std::vector<ContainerXmp::Item> items = ContainerXmp::items(packet);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].length, written[0].size());
    EXPECT_EQ(items[1].length, written[1].size());
}

// A partner turned with the photo keeps its own segments as the photo's are kept: its place in
// the index and a maker's segment as found, its SPIFF header (which states its size as it was)
// left out and said, not put back beside its camera data.
TEST_F(FollowingPicturesTest, APartnerKeepsItsOwnSegmentsLeavingOutWhatWouldBeFalse) {
    const QByteArray attributes = mpftest::indexSegment({{mpftest::kStereoAttribute, 0, 0}});
    const QByteArray maker = jpegtest::segment(0xE5, "maker's own");
    const QByteArray spiff = jpegtest::segment(0xE8, QByteArray("SPIFF\0\x02\0", 8));
    const QByteArray right = jpegtest::withSegments(
        jpegtest::jpegOf(jpegtest::grainyPicture(320, 240, 2), 90), attributes + maker + spiff);
    const QByteArray left = jpegtest::jpegOf(jpegtest::grainyPicture(320, 240, 1), 90);
    imagetest::writeBytes(path("pair.jpg"), mpftest::multiPictureFile(
                                                left, {}, {{mpftest::kStereoAttribute, right}}));
    const QByteArray hash = fileHash(path("pair.jpg"));

    const QStringList without = editAndSave("pair.jpg", "R", "turned.jpg");
    EXPECT_EQ(fileHash(path("pair.jpg")), hash);
    const std::vector<QByteArray> written = listedPictures(fileBytes(path("turned.jpg")));
    ASSERT_EQ(written.size(), 2u);
    const QByteArray& partner = written[1];
    EXPECT_EQ(PictureBytes::jpegHeader(partner).size, QSize(240, 320));
    EXPECT_EQ(partner.count(attributes), 1);
    EXPECT_EQ(partner.count(maker), 1);
    EXPECT_FALSE(partner.contains("SPIFF"));
    EXPECT_TRUE(without.filter("SPIFF header was left out").size() == 1)
        << without.join('\n').toStdString();
}

TEST_F(FollowingPicturesTest, ABitmapCarriesNoneOfIt) {
    imagetest::writeBytes(path("hdr.jpg"), mpftest::ultraHdrPhoto(QSize(64, 48), QSize(16, 12)));
    EXPECT_TRUE(editAndSave("hdr.jpg", "R", "hdr.bmp").isEmpty());
    const QByteArray bitmap = fileBytes(path("hdr.bmp"));
    EXPECT_EQ(PictureBytes::formatOfData(bitmap), PictureFormat::Bmp);
    EXPECT_EQ(QImage::fromData(bitmap, "BMP").size(), QSize(48, 64));
    // The file is the bitmap its header declares, nothing after it.
    ASSERT_GE(bitmap.size(), 6);
    EXPECT_EQ(qFromLittleEndian<quint32>(bitmap.constData() + 2), quint32(bitmap.size()));
}

} // namespace
} // namespace ld
