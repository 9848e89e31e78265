/*
 * Sets up a main window that needs no user: the message service answers by itself, the shared
 * state is filled in by hand, and the window is built and loaded on top. A folder given to the rig
 * then goes into the listing and the state, its names into the photo list, and one refresh
 * follows. A QApplication must exist before a rig is built, because Qt widgets need one;
 * runBenchmarks makes it.
 */
#include "bench/support/MainWindowRig.h"

#include "platform/store/SettingsStore.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstdio>

namespace ld::bench {

namespace {

// Writes report success but keep nothing, so a value that was set still reads back as an empty
// string.
class NoSettings : public SettingsStore {
public:
    QString get(const QString&, const QString&) const override { return {}; }
    StoreStatus set(const QString&, const QString&, const QString&) override {
        return StoreStatus::success();
    }
    StoreStatus remove(const QString&, const QString&) override { return StoreStatus::success(); }
};

} // namespace

void YesMessages::ok(const QString& text, const QString&) {
    ++okCount;
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
}

bool YesMessages::yesNo(const QString&, const QString&, bool) {
    return true;
}

MainWindowRig::MainWindowRig() : settings(std::make_unique<NoSettings>()) {
    // These pointers lead to the rig's own members, so they hold only while the rig lives. They
    // are set before the window is built, since its constructor is given the context.
    Services& services = context.services;
    services.forms = &forms;
    services.messages = &messages;
    services.clock = &clock;
    services.screen = &screen;
    services.files = &files;
    services.settings = settings.get();

    SharedState& s = context.state;
    s.AppId = QStringLiteral("LD");
    s.ScreenFactor = 1.0;
    s.NoticeDoNotShow[2] = 1;
    s.MainWindowChoice = QStringLiteral("2");
    s.UseImageBox = true;
    s.DisplayBoxWidth = 6000;
    s.DisplayBoxHeight = 4500;
    s.FileTypeExt = QStringLiteral("jpg");
    s.FileTypeIndex = 0;
    window = std::make_unique<MainWindow>(context, QStringLiteral("2"));
    s.MainForm = window.get();
    window->load();
    forms.settle();
}

MainWindowRig::~MainWindowRig() {
    // The window goes while the context and the services it was built on still exist.
    window.reset();
}

void MainWindowRig::showFolder(const QString& folder, const QStringList& fileNames) {
    SharedState& s = context.state;
    s.SourceFolder = folder;
    s.SourceFolderName = QStringLiteral("photos");
    context.listing.setExtension(s.FileTypeExt);
    // Drops the last character whatever it is: "/tmp/a/" becomes "/tmp/a", but a path without the
    // closing slash would lose a letter.
    context.listing.setFolderPath(folder.chopped(1));
    s.SuppressEvents = true;
    window->List1->clear();
    for (const QString& name : fileNames)
        window->List1->setSelected(window->addPhoto(name), true);
    // The flag is up only while the list is emptied and refilled; it must be down again before the
    // refresh below.
    s.SuppressEvents = false;
    s.CurrentListIndex = 0;
    window->RefreshMainDisplay();
}

void writeSmallPhotos(const QString& folder, const QStringList& names) {
    // Encoded once, on the first call, so writing thousands of files costs no further JPEG work.
    static const QByteArray bytes = [] {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 200));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return jpeg;
    }();
    for (const QString& name : names) {
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    }
}

void addBareRatio(benchmark::State& state, int items, double bareSeconds) {
    const double runs = static_cast<double>(state.iterations()) * (items > 0 ? items : 1);
    const double bareMicros = bareSeconds / runs * 1e6;
    // Reads the counter the comparison left behind. With 0.5 s over 10 iterations of 1000 items a
    // bare call takes 50 us, so an ours_us of 150 gives 3. Without that counter or a bare time, no
    // ratio is added.
    const auto ours = state.counters.find("ours_us");
    if (ours != state.counters.end() && bareMicros > 0)
        state.counters["syscall_ratio"] = ours->second.value / bareMicros;
}

int runBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform here, so the variable has to be set earlier. It also removes its own
    // options from argv, which the benchmark library would otherwise report as unrecognized.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ld::bench
