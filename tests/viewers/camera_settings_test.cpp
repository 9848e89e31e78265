// The camera-settings window, opened by the main window's "Information": its place along the
// main window's bottom edge, the values the reader gives beside their captions, every tag on
// "Kitchen Sink", and the message and closing when there is nothing to show (no EXIF block,
// damaged EXIF, a photo that is gone), after which the main window refreshes.

#include "viewers/CameraSettings.h"

#include "common/exif/ReadExif.h"
#include "open_modal.h"
#include "tests/mainwindow/display_fixture.h"

#include <QFile>
#include <map>
#include <vector>

namespace ld::test {
namespace {

// The text scripted below for the photo whose first block is XMP.
const QString NotReallyExif = QStringLiteral("NOT REALLY EXIF DATA");

// Takes a path below the exif test data folder. A file that cannot be opened fails the expectation
// but not the test at once: the caller goes on with empty bytes.
QByteArray fixture(const QString& relative) {
    QFile file(QStringLiteral(LD_TEST_DATA_DIR "/exif/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// One directory entry of a little-endian EXIF block: its value's bytes as they stand.
struct Field {
    // The type numbers used here are TIFF's: 2 is text, 3 a 16-bit number, 4 a 32-bit number and 5
    // a fraction of two 32-bit numbers.
    quint16 tag;
    quint16 type;
    // Counts values of the type, not bytes: a fraction has count 1 although it takes eight bytes.
    quint32 count;
    QByteArray value;
};

// Lowest byte first, so 0x010F in two bytes becomes 0F 01. Higher bytes that do not fit are
// dropped without notice, and `bytes` must not exceed 4, the width of the shifted number.
QByteArray littleEndian(quint32 v, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// The closing NUL belongs to the value and to its count: "Dexel One" has nine characters and is
// written with count 10.
Field ascii(quint16 tag, const QByteArray& text) {
    return {tag, 2, static_cast<quint32>(text.size() + 1), text + '\0'};
}
// Eight bytes never fit into an entry, so directory() puts a fraction behind the entries and
// stores its offset.
Field rational(quint16 tag, quint32 numerator, quint32 denominator) {
    return {tag, 5, 1, littleEndian(numerator, 4) + littleEndian(denominator, 4)};
}
// Only two bytes, which stay inside the entry; directory() pads them to four.
Field shortValue(quint16 tag, quint16 value) {
    return {tag, 3, 1, littleEndian(value, 2)};
}

// A directory that starts at `at` in the block, with the values that do not fit into an entry
// after it.
QByteArray directory(const std::vector<Field>& fields, quint32 at) {
    QByteArray entries = littleEndian(static_cast<quint32>(fields.size()), 2);
    QByteArray values;
    // The values begin after the two-byte entry count, twelve bytes for each entry and the
    // four-byte link to a next directory. Two entries at offset 8 put them at 8 + 2 + 24 + 4 = 38.
    const auto valuesAt = static_cast<quint32>(at + 2 + 12 * fields.size() + 4);
    for (const Field& f : fields) {
        entries += littleEndian(f.tag, 2) + littleEndian(f.type, 2) + littleEndian(f.count, 4);
        // A value of up to four bytes stands in the entry itself, filled up with zeros behind it,
        // so that each entry keeps its twelve bytes.
        if (f.value.size() <= 4) {
            entries += f.value + QByteArray(4 - f.value.size(), '\0');
        } else {
            // Offsets count from the start of the TIFF block, not of this directory, which is why
            // `at` has to be right. The offset is taken before the value is appended, while the
            // size still marks where it will start.
            entries += littleEndian(valuesAt + static_cast<quint32>(values.size()), 4);
            values += f.value;
        }
    }
    // The zero link says that no further directory is chained to this one.
    return entries + littleEndian(0, 4) + values;
}

// A real JPEG whose EXIF block (little-endian) holds IFD0 and, when `exif` has fields, an
// Exif directory after it.
QByteArray photoWithExif(std::vector<Field> ifd0, const std::vector<Field>& exif = {}) {
    // The TIFF header is eight bytes long: byte order, the number 42 and the offset of the first
    // directory, which follows directly.
    constexpr quint32 first = 8;
    if (!exif.empty()) {
        // The pointer to the Exif directory goes in with a zero first, because its value depends
        // on the size of the directory that contains it. Filling it in later changes no size, as
        // its four bytes stay in the entry. With make "Lumo Optics" and model "Dexel One" the
        // three entries put the values at 50 and the Exif directory at 50 + 12 + 10 = 72.
        ifd0.push_back({0x8769, 4, 1, littleEndian(0, 4)});
        const auto exifAt = static_cast<quint32>(first + directory(ifd0, first).size());
        ifd0.back().value = littleEndian(exifAt, 4);
    }
    // The explicit length is needed because the header contains a NUL, at which a plain C string
    // would end.
    QByteArray tiff = QByteArray("II*\0", 4) + littleEndian(first, 4) + directory(ifd0, first);
    if (!exif.empty())
        tiff += directory(exif, static_cast<quint32>(tiff.size()));
    // The identifier of an EXIF segment ends in two NULs, and the offsets inside the block start
    // counting after it.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment's length includes its own two bytes but not the marker. It is written high
    // byte first, whatever the byte order of the EXIF block, and has only 16 bits, so the payload
    // may have at most 65533 bytes.
    const qsizetype length = payload.size() + 2;
    const QByteArray app1 =
        QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    const QByteArray jpeg = photoBytes(QStringLiteral("jpg"), 64, 48);
    // The segment goes right behind the two-byte start marker, ahead of all the segments the
    // encoder wrote.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// Passes no Exif fields, so IFD0 holds these two entries and no pointer.
QByteArray makeAndModelOnly(const QByteArray& make, const QByteArray& model) {
    return photoWithExif({ascii(0x010F, make), ascii(0x0110, model)});
}

// What the reader itself gives for a file: the oracle of what the window shows.
struct Reading {
    // What ReadExif returned. The texts gathered below are kept even when it is false.
    bool ok = false;
    // Runs parallel to `tags`: both grow by one in the same callback, so one index fits both.
    QStringList lines;
    std::vector<int> tags;
    // Keyed by the reader's slot number, which starts at 1. A slot missing here is one the reader
    // gave no text for.
    std::map<int, QString> slotTexts;
};

// Reads with a SharedState of its own, so the state the windows under test work with is not
// touched. If a slot is given twice, the later text stays.
Reading readByReader(const QString& path) {
    SharedState state;
    Reading r;
    r.ok = ReadExif(
        state, path,
        [&r](const QString& line, int tag) {
            r.lines << line;
            r.tags.push_back(tag);
        },
        [&r](int slot, const QString& text) { r.slotTexts[slot] = text; });
    return r;
}

// Each test puts a photo on the main window with show(), usually takes readByReader()'s result for
// the same file as the expectation, and compares inside withWindow(). The order matters:
// withWindow() clicks a button of the main window that show() opened.
class CameraSettingsTest : public DisplayFixture {
protected:
    // Puts the bytes into the source folder as `name`, lists it and shows it.
    MainWindow& show(const QString& name, const QByteArray& bytes, const QString& layout = Newer) {
        // The file has to exist before the main window opens on it.
        folder.writeFile(QStringLiteral("src/") + name, bytes);
        MainWindow& w = open(layout, {name});
        EXPECT_EQ(context.state.CurrentPhotoPath, src(name));
        EXPECT_TRUE(w.cmdEXIF->enabled());
        return w;
    }

    // Opens the window through "Information"; the action runs inside it, then CONTINUE.
    void withWindow(const std::function<void(CameraSettingsWindow&)>& action) {
        openThrough<CameraSettingsWindow>(forms, *window->cmdEXIF, &CameraSettingsWindow::cmdExit,
                                          action);
    }

    // The window shows exactly what the reader gives for the current photo.
    static void expectShows(const CameraSettingsWindow& w, const Reading& r) {
        // Guards the indexing below. A failed assertion leaves only this function; the calling
        // test carries on.
        ASSERT_EQ(w.lstEXIF->listCount(), r.lines.size());
        for (int i = 0; i < w.lstEXIF->listCount(); ++i) {
            EXPECT_EQ(w.lstEXIF->list(i), r.lines[i]);
            EXPECT_EQ(w.lstEXIF->itemData(i), r.tags[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < CameraSettingsWindow::PairCount; ++i) {
            const ui::Label& value = *w.lblValue[static_cast<std::size_t>(i)];
            // Slots count from 1 and labels from 0: the aperture arrives as slot 4 and belongs in
            // lblValue[3].
            const auto slot = r.slotTexts.find(i + 1);
            // A value without a text stays hidden and keeps its initial caption, such as "Value7"
            // for index 7, while its description remains visible.
            EXPECT_EQ(value.visible(), slot != r.slotTexts.end()) << i;
            EXPECT_EQ(value.caption(),
                      slot != r.slotTexts.end() ? slot->second : QStringLiteral("Value%1").arg(i))
                << i;
            EXPECT_TRUE(w.lblDescription[static_cast<std::size_t>(i)]->visible());
        }
    }

    // The main window refreshes after the window: its activation runs in full.
    void expectMainWindowRefreshed() {
        EXPECT_EQ(forms.lastActivated(), window.get());
        EXPECT_FALSE(window->ReturningFromChild);
        // Proves something only if the test set the caption to "stale" before opening the window.
        EXPECT_NE(window->lblMetrics->caption(), "stale");
    }
};

TEST_F(CameraSettingsTest, ARealCameraPhotoShowsItsSettingsOnTheTabsAndEveryTag) {
    const QString name = QStringLiteral("canon_20d.jpg");
    show(name, fixture("real/canon_20d_MM_iptc_icc.jpg"));
    const Reading expected = readByReader(src(name));
    ASSERT_TRUE(expected.ok);
    window->lblMetrics->setCaption("stale");
    withWindow([&](CameraSettingsWindow& w) {
        EXPECT_EQ(w.caption(), "Image Information");
        ASSERT_EQ(w.sstabData->tabs(), 4);
        EXPECT_EQ(w.sstabData->tabCaption(0), "Camera Settings");
        EXPECT_EQ(w.sstabData->tabCaption(1), "General Information");
        EXPECT_EQ(w.sstabData->tabCaption(2), "Camera Information");
        EXPECT_EQ(w.sstabData->tabCaption(3), "Kitchen Sink");
        EXPECT_EQ(w.sstabData->tab(), 0);
        expectShows(w, expected);
        // Fixed texts beside the comparison with the reader: a mistake in the reader itself would
        // otherwise appear on both sides and pass.
        EXPECT_EQ(w.lblValue[3]->caption(), "F 10");
        EXPECT_EQ(w.lblValue[20]->caption(), "Canon");
        EXPECT_EQ(w.lblValue[21]->caption(), "Canon EOS 20D");
        EXPECT_EQ(w.lblDescription[0]->caption(), "Image Captured On: ");
        EXPECT_EQ(w.lblDescription[3]->caption(), "Aperture Setting:    ");
        EXPECT_EQ(w.lblDescription[22]->caption(), "SoftWare Version:  ");
        // Each value starts where its caption's text ends.
        for (int i = 0; i < CameraSettingsWindow::PairCount; ++i) {
            const ui::Label& caption = *w.lblDescription[static_cast<std::size_t>(i)];
            EXPECT_DOUBLE_EQ(w.lblValue[static_cast<std::size_t>(i)]->left(),
                             caption.left() + caption.width());
            EXPECT_DOUBLE_EQ(w.lblValue[static_cast<std::size_t>(i)]->top(), caption.top());
        }
        EXPECT_EQ(w.cmdExit->caption(), "CONTINUE");
        // Closes the window from inside the action, to check that it is unloaded as soon as the
        // click returns.
        w.cmdExit->click();
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(messages.count(), 0);
    expectMainWindowRefreshed();
}

TEST_F(CameraSettingsTest, APhotoWithOnlyMakeAndModelShowsTwoValuesAndTwentyOneCaptionsAlone) {
    const QString name = QStringLiteral("two_tags.jpg");
    show(name, makeAndModelOnly("Lumo Optics", "Dexel One"));
    const Reading expected = readByReader(src(name));
    ASSERT_TRUE(expected.ok);
    ASSERT_EQ(expected.lines.size(), 2);
    withWindow([&](CameraSettingsWindow& w) {
        expectShows(w, expected);
        EXPECT_EQ(w.lblValue[20]->caption(), "Lumo Optics");
        EXPECT_EQ(w.lblValue[21]->caption(), "Dexel One");
        // Counted over all the labels, so a value shown in a wrong place is noticed as well.
        int shown = 0;
        for (const ui::Label* value : w.lblValue)
            shown += value->visible() ? 1 : 0;
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(w.lstEXIF->itemData(0), 0x010F);
        EXPECT_EQ(w.lstEXIF->itemData(1), 0x0110);
    });
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(CameraSettingsTest, AShutterSpeedWrittenAsALargeFractionReadsAsOneOverN) {
    // 1/60 s as several older cameras write it; the tags after it are read all the same.
    const QString name = QStringLiteral("large_fraction.jpg");
    // 536870912 / 8947849 is almost exactly 60, yet the numerator is not 1, so the text needs the
    // division and rounding. The three fields behind it show that reading goes on: 28/10 must come
    // out as 2.8.
    show(name, photoWithExif({ascii(0x010F, "Lumo Optics"), ascii(0x0110, "Dexel One")},
                             {rational(0x829A, 8947849, 536870912), rational(0x829D, 28, 10),
                              shortValue(0x8827, 400), shortValue(0xA403, 1)}));
    const Reading expected = readByReader(src(name));
    ASSERT_TRUE(expected.ok);
    withWindow([&](CameraSettingsWindow& w) {
        expectShows(w, expected);
        const ui::Label& shutter = *w.lblValue[4];
        EXPECT_EQ(w.lblDescription[4]->caption(), "Shutter Speed:  ");
        EXPECT_EQ(shutter.caption(), "1/60 sec");
        // It ends before the next caption on its row ("Flash On/Off:  ") begins.
        const ui::Label& next = *w.lblDescription[5];
        EXPECT_EQ(next.top(), shutter.top());
        // A fraction printed with its full numbers would be far wider than "1/60 sec" and could
        // run into the next caption.
        EXPECT_LT(shutter.left() + shutter.width(), next.left());
        EXPECT_EQ(w.lblValue[3]->caption(), "F 2.8");
        EXPECT_EQ(w.lblValue[6]->caption(), "400");
        EXPECT_EQ(w.lblValue[20]->caption(), "Lumo Optics");
        const QStringList listed = [&w] {
            QStringList lines;
            for (int i = 0; i < w.lstEXIF->listCount(); ++i)
                lines << w.lstEXIF->list(i);
            return lines;
        }();
        // The Exif directory's four fields come last, in the order they were written, so the lines
        // from IFD0 before them need not be counted.
        EXPECT_EQ(listed.mid(listed.size() - 4),
                  (QStringList{QStringLiteral("Exposure time = 1/60 sec"),
                               QStringLiteral("F number = 2.8"),
                               QStringLiteral("ISO speed rating = 400"),
                               QStringLiteral("White balance = Manual White Balance")}));
    });
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(CameraSettingsTest, NothingToShowGivesTheMessageClosesAndTheMainWindowRefreshes) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList readerSays; // the reader's own boxes, each time it reads the photo
    };
    const Case cases[] = {
        {"a JPEG without EXIF", photoBytes(QStringLiteral("jpg"), 64, 48), {}},
        {"an XMP block first", fixture("gen/gen_xmp_first_II.jpg"), {NotReallyExif}},
        {"an unknown byte order", fixture("gen/gen_bad_bad-byteorder_II.jpg"), {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each round keeps the photos of earlier rounds from being overwritten.
        const QString name = QStringLiteral("photo%1.jpg").arg(++n);
        // The main window reads the photo it shows, and again in its refresh afterwards.
        for (const QString& text : c.readerSays)
            messages.expectOk(text);
        show(name, c.bytes);
        EXPECT_FALSE(readByReader(src(name)).ok);
        // Scripted in the order the boxes come up: the reader's own text while the window reads,
        // then the window's message, then the reader's text again during the refresh.
        for (const QString& text : c.readerSays)
            messages.expectOk(text);
        messages.expectOk(CameraSettingsWindow::NotAvailable);
        for (const QString& text : c.readerSays)
            messages.expectOk(text);
        window->lblMetrics->setCaption("stale");
        // Starts as false, so the test also fails if the action never runs.
        bool closed = false;
        withWindow([&](CameraSettingsWindow& w) { closed = !w.isLoaded(); });
        EXPECT_TRUE(closed);
        EXPECT_EQ(messages.pending(), 0);
        expectMainWindowRefreshed();
        // The next round opens a main window of its own, and the shared state must not go on
        // pointing at the destroyed one.
        window.reset();
        context.state.MainForm = nullptr;
    }
}

TEST_F(CameraSettingsTest, APhotoThatVanishedGivesTheMessage) {
    const QString name = QStringLiteral("gone.jpg");
    show(name, fixture("real/nikon_d2h_II_gps.jpg"));
    // Removed only after it is shown, so "Information" is still enabled and the current path names
    // a file that no longer exists.
    ASSERT_TRUE(QFile::remove(src(name)));
    // Taken again after the test's own deletion, so that the missing photo is no difference from
    // the snapshot.
    before = folder.hashes();
    messages.expectOk(CameraSettingsWindow::NotAvailable);
    // What the main window's refresh then says of the missing photo is its own business.
    messages.allowUnscriptedOk(true);
    bool closed = false;
    withWindow([&](CameraSettingsWindow& w) { closed = !w.isLoaded(); });
    EXPECT_TRUE(closed);
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_GE(messages.count(), 1);
    // Only the first box is pinned down, since the refresh may add others after it.
    EXPECT_EQ(messages.texts().front(), CameraSettingsWindow::NotAvailable);
}

TEST_F(CameraSettingsTest, DamagedExifShowsWhatTheReaderRead) {
    const char* damaged[] = {
        "real/corrupt_ifd_loop.jpg",     "real/corrupt_count_uint32max.jpg",
        "gen/gen_bad_zero-denom_MM.jpg", "gen/gen_bad_count-huge_II.jpg",
        "gen/gen_bad_trunc-ifd0_II.jpg", "gen/gen_bad_app1-len-long_II.jpg",
        "gen/gen_selfloop_II.jpg",
    };
    int n = 0;
    for (const char* file : damaged) {
        SCOPED_TRACE(file);
        const QString name = QStringLiteral("damaged%1.jpg").arg(++n);
        show(name, fixture(QString::fromLatin1(file)));
        // The reader decides what is expected for each file: if it succeeds, even with part of the
        // tags, the window must show just that; if it fails, the window must give its message and
        // be closed.
        const Reading expected = readByReader(src(name));
        if (!expected.ok)
            messages.expectOk(CameraSettingsWindow::NotAvailable);
        withWindow([&](CameraSettingsWindow& w) {
            EXPECT_EQ(w.isLoaded(), expected.ok);
            if (expected.ok)
                expectShows(w, expected);
        });
        EXPECT_EQ(messages.pending(), 0);
        window.reset();
        context.state.MainForm = nullptr;
    }
}

TEST_F(CameraSettingsTest, ItLiesAlongTheMainWindowsBottomEdgeWithItsOwnHeight) {
    struct Case {
        QString layout;
        int screenWidth;
        double factor;
    };
    // On the newer layout the factor is the screen width over 800, as in 1024 / 800 = 1.28. The
    // older layout keeps 1.0 at 1024.
    const Case cases[] = {
        {Newer, 800, 1.0},
        {Newer, 1024, 1.28},
        {Newer, 1280, 1.6},
        {Older, 1024, 1.0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // Gives a 4:3 screen: 1024 wide makes 768 high.
        screen.setOverride(c.screenWidth, c.screenWidth * 3 / 4);
        context.state.ScreenFactor = c.factor;
        const QString name = QStringLiteral("place%1.jpg").arg(++n);
        MainWindow& main = show(name, fixture("real/olympus_c5050z_II.jpg"), c.layout);
        withWindow([&](CameraSettingsWindow& w) {
            // The window leaves 80 units free at the left, right and bottom of the main window.
            // Its width follows the main window, but its height does not.
            EXPECT_DOUBLE_EQ(w.width(), main.width() - 160);
            EXPECT_DOUBLE_EQ(w.left(), main.left() + 80);
            EXPECT_DOUBLE_EQ(w.height(), CameraSettingsWindow::DesignHeight);
            EXPECT_DOUBLE_EQ(w.top() + w.height(), main.top() + main.height() - 80);
            // The tabs and the button keep fixed sizes at every screen factor and are only centred
            // anew in the width.
            EXPECT_DOUBLE_EQ(w.sstabData->left(), (w.width() - 10965) / 2);
            EXPECT_DOUBLE_EQ(w.sstabData->width(), 10965);
            EXPECT_DOUBLE_EQ(w.cmdExit->left(), (w.width() - 1095) / 2);
            EXPECT_DOUBLE_EQ(w.cmdExit->top(), 3600);
        });
        window.reset();
        context.state.MainForm = nullptr;
    }
}

} // namespace
} // namespace ld::test
