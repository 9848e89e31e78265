// The camera data stays: real camera photos edited and saved by the editor (in place and
// under a new name) keep their make, model, capture time, exposure, GPS, IPTC and colour
// profile, as exiftool reads them before and after; the copy records Orientation 1, its new
// pixel size and no preview of the old picture (exiv2); a photo that had an EXIF thumbnail gets
// a new one of the picture saved.

#include "editor_fixture.h"
#include "tests/platform/image_fixtures.h"
#include "tests/support/ExternalTool.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ld::test {
namespace {

using editor::Command;

// The tags that must survive an edit, as exiftool reads them (numbers unformatted), and the
// picture's own tags, by file name, in one run of exiftool.
struct Tags {
    std::string camera;
    QJsonObject picture;
};
std::map<QString, Tags> readTags(const QStringList& paths) {
    const QStringList picture = {"IFD0:Orientation", "ExifIFD:ExifImageWidth",
                                 "ExifIFD:ExifImageHeight"};
    QStringList args = {"-j",
                        "-n",
                        "-G1",
                        "-Make",
                        "-Model",
                        "-DateTimeOriginal",
                        "-ExposureTime",
                        "-FNumber",
                        "-ISO",
                        "-ExposureProgram",
                        "-FocalLength",
                        "-GPS:all",
                        "-IPTC:all",
                        "-ICC_Profile:ProfileDescription"};
    for (const QString& tag : picture)
        args << "-" + tag;
    std::map<QString, Tags> out;
    for (const QJsonValue& file :
         QJsonDocument::fromJson(runTool("exiftool", args + paths)).array()) {
        QJsonObject camera = file.toObject();
        Tags& tags = out[QFileInfo(camera.take("SourceFile").toString()).fileName()];
        for (const QString& tag : picture)
            tags.picture[tag] = camera.take(tag);
        tags.camera = QJsonDocument(camera).toJson(QJsonDocument::Indented).toStdString();
    }
    return out;
}

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(LD_TEST_DATA_DIR "/exif/real/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

class EditorMetadataTest : public EditorFixture {};

TEST_F(EditorMetadataTest, CameraDataStaysThroughSaveAndSaveAs) {
    const QStringList photos = {"nikon_d2h_II_gps.jpg", "canon_20d_MM_iptc_icc.jpg",
                                "apple_iphone4s_MM_gps.jpg", "nokia_lumia820_MM_gps_interop.jpg",
                                "sony_nex3n_II_gps_interop.jpg"};
    for (const QString& name : photos)
        folder.writeFile("src/" + name, fixture(name));
    // A phone photo held on its side: Orientation 6 over pixels stored sideways.
    folder.writeFile("src/portrait.jpg", fixture("nikon_d2h_II_gps.jpg"));
    runTool("exiftool", {"-q", "-overwrite_original", "-n", "-Orientation=6", src("portrait.jpg")});

    QStringList all = photos;
    all << "portrait.jpg";
    QStringList paths;
    for (const QString& name : all)
        paths << src(name);
    const std::map<QString, Tags> expected = readTags(paths);
    const auto holds = [&](const char* photo, const char* tag) {
        return expected.at(photo).camera.find(tag) != std::string::npos;
    };
    EXPECT_TRUE(holds("canon_20d_MM_iptc_icc.jpg", "ICC_Profile:ProfileDescription"));
    EXPECT_TRUE(holds("canon_20d_MM_iptc_icc.jpg", "IPTC:"));
    EXPECT_TRUE(holds("nikon_d2h_II_gps.jpg", "GPS:GPSLatitude"));
    EXPECT_TRUE(holds("sony_nex3n_II_gps_interop.jpg", "XMP-exif:"));
    open(Newer, all);
    opened = false; // every photo is written on purpose

    std::map<QString, QString> copies; // saved file -> photo it came from
    for (int i = 0; i < all.size(); ++i) {
        const QString name = all[i];
        SCOPED_TRACE(name.toStdString());
        // Each Save As adds a photo to the list: the photo is found by its name.
        for (int entry = 0; entry < window->List1->listCount(); ++entry) {
            if (window->List1->list(entry) + ".jpg" == name)
                window->List1->setListIndex(entry);
        }
        ASSERT_EQ(context.state.CurrentPhotoPath.toStdString(), src(name).toStdString());
        const QString copy = QStringLiteral("copy %1.jpg").arg(i);
        edit([&](EditorWindow& e) {
            e.commandButtons[size_t(Command::FlipH)]->click();
            e.cmdSave->click();
            e.commandButtons[size_t(Command::Rotate)]->click();
            e.cmdSaveAs->click();
            e.txtNewName->setText(QStringLiteral("copy %1").arg(i));
            e.cmdAccept->click();
            // The portrait photo is shown upright (375 x 500), then turned.
            if (name == "portrait.jpg") {
                EXPECT_EQ(e.imageBox->heldPicture().size(), QSize(500, 375));
            }
        });
        copies[name] = name;
        copies[copy] = name;
    }

    QStringList saved;
    for (const auto& entry : copies)
        saved << src(entry.first);
    const std::map<QString, Tags> after = readTags(saved);
    // What exiv2 lists as previews is the new EXIF thumbnail alone, one a photo.
    for (const QString& path : saved) {
        const QByteArray previews = runTool("exiv2", {"-pp", path});
        EXPECT_EQ(previews.count("Preview"), 1) << path.toStdString() << previews.data();
    }
    for (const auto& [file, photo] : copies) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_EQ(after.count(file), 1u);
        const Tags& tags = after.at(file);
        EXPECT_EQ(tags.camera, expected.at(photo).camera);
        const QSize size = ImageCodecs::readSize(src(file));
        if (!tags.picture["IFD0:Orientation"].isNull()) {
            EXPECT_EQ(tags.picture["IFD0:Orientation"].toInt(), 1);
        }
        EXPECT_EQ(tags.picture["ExifIFD:ExifImageWidth"].toInt(), size.width());
        EXPECT_EQ(tags.picture["ExifIFD:ExifImageHeight"].toInt(), size.height());
    }
}

// A photo that had an EXIF thumbnail gets a new one, made from the picture saved: within the
// old one's bounding size (turned with the picture when its sides swap, never larger than the
// picture), looking as the saved picture looks, whether the blocks were moved or encoded.
TEST_F(EditorMetadataTest, TheExifThumbnailShowsThePictureSaved) {
    struct Case {
        const char* photo;
        const char* edits; // R Rotate, H Flip H, B brighter
        QSize thumbnail;
    };
    const Case cases[] = {
        {"nikon_d2h_II_gps.jpg", "R", {96, 128}},           // 500 x 375; 128 x 96 turned
        {"canon_20d_MM_iptc_icc.jpg", "B", {160, 107}},     // 800 x 533; 160 x 107
        {"apple_iphone4s_MM_gps.jpg", "H", {79, 160}},      // shown upright: turned box
        {"htc_m8_MM_gps_ascii.jpg", "B", {205, 102}},       // 205 x 102; 512 x 256
        {"panasonic_gf1_II_interop.jpg", "R", {160, 107}},  // turned back as stored
        {"sony_nex3n_II_gps_interop.jpg", "B", {195, 122}}, // progressive; 196 x 122
        {"olympus_c5050z_II.jpg", "RH", {93, 160}},         // 197 x 115; 160 x 120 turned
    };
    QStringList names;
    std::map<QString, QImage> before; // each photo as it was shown
    for (const Case& c : cases) {
        names << c.photo;
        folder.writeFile(QStringLiteral("src/") + c.photo, fixture(c.photo));
        before[c.photo] = ImageCodecs::read(src(c.photo))->image;
        const QByteArray before = runTool("exiv2", {"-pp", src(c.photo)});
        EXPECT_EQ(before.count("Preview"), 1) << c.photo;
    }
    open(Newer, names);
    for (const Case& c : cases) {
        for (int entry = 0; entry < window->List1->listCount(); ++entry) {
            if (window->List1->list(entry) + ".jpg" == c.photo)
                window->List1->setListIndex(entry);
        }
        edit([&](EditorWindow& e) {
            for (const char edit : std::string(c.edits)) {
                if (edit == 'R')
                    e.commandButtons[size_t(Command::Rotate)]->click();
                if (edit == 'H')
                    e.commandButtons[size_t(Command::FlipH)]->click();
                if (edit == 'B') {
                    e.commandButtons[size_t(Command::Bright)]->click();
                    e.sliderBright->setValue(60);
                    e.cmdOK->click();
                }
            }
            if (e.Altered)
                messages.answerYes(EditorWindow::AlteredQuestion);
            e.cmdSave->click();
            EXPECT_FALSE(e.cmdSave->enabled());
        });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photo);
        const QByteArray bytes = runTool("exiftool", {"-b", "-ThumbnailImage", src(c.photo)});
        const QImage thumbnail = QImage::fromData(bytes, "JPEG");
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_EQ(thumbnail.size(), c.thumbnail);
        EXPECT_TRUE(runTool("exiv2", {"-pp", src(c.photo)})
                        .contains(QStringLiteral("%1x%2 pixels")
                                      .arg(c.thumbnail.width())
                                      .arg(c.thumbnail.height())
                                      .toUtf8()));
        const std::optional<ImageCodecs::Decoded> saved = ImageCodecs::read(src(c.photo));
        ASSERT_TRUE(saved.has_value());
        const QImage small =
            saved->image.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double difference = imagetest::averageChannelDifference(
            thumbnail.convertToFormat(QImage::Format_RGB32), small);
        const double toBefore = imagetest::averageChannelDifference(
            thumbnail.convertToFormat(QImage::Format_RGB32),
            before.at(c.photo).scaled(thumbnail.size(), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
        // The saved picture's look, not the photo's before the edit.
        EXPECT_LT(difference, 8.0);
        EXPECT_GT(toBefore, 20.0);
    }
    expectChanges([&] {
        QStringList changes;
        for (const QString& name : names)
            changes << "changed src/" + name;
        changes.sort();
        return changes;
    }());
}

} // namespace
} // namespace ld::test
