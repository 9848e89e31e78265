/*
 * Measures how far resident memory rises while a piece of work runs. The parent starts the same
 * program again with a variable set; the child runs the work under a sampling thread and prints
 * one line, which the parent reads back from its stdout. The two sides share nothing but that
 * variable and the line's three words, so the printing and the parsing must change together.
 */
#include "bench/support/PeakMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>

namespace ld::bench {
namespace {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); -1 when unreadable.
long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmRSS:   1234 kB" is cut after the colon, trimmed and split, which leaves 1234.
        if (line.startsWith(key))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Starts the peak of resident memory afresh (VmHWM back to VmRSS).
bool resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

class PeakMemory {
public:
    PeakMemory();
    ~PeakMemory();
    PeakMemory(const PeakMemory&) = delete;
    PeakMemory& operator=(const PeakMemory&) = delete;

    // Megabytes above what the process held before; negative when that cannot be read.
    double growthMb();

private:
    void stop();
    bool reset_;
    long before_;
    std::atomic<long> most_;
    std::atomic<bool> stop_{false};
    std::thread sampler_;
};

// Members are initialized in the order they are declared: the peak is reset first, then the
// starting value read. The thread starts in the body, when the stop flag and the maximum already
// exist.
PeakMemory::PeakMemory() : reset_(resetPeak()), before_(statusKb("VmRSS")), most_(before_) {
    sampler_ = std::thread([this] {
        while (!stop_) {
            most_ = std::max(most_.load(), statusKb("VmRSS"));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

PeakMemory::~PeakMemory() {
    stop();
}

double PeakMemory::growthMb() {
    // The sampler is joined first, so the maximum can no longer change. A start of 51200 kB and a
    // peak of 153600 kB give 100 MB.
    stop();
    const long peak = std::max(most_.load(), statusKb("VmHWM"));
    if (!reset_ || before_ < 0 || peak < 0)
        return -1;
    return static_cast<double>(peak - before_) / 1024.0;
}

void PeakMemory::stop() {
    stop_ = true;
    // Runs twice, from growthMb and from the destructor; the second time there is no thread left
    // to join.
    if (sampler_.joinable())
        sampler_.join();
}

} // namespace

double peakInOwnProcess(const char* variable, const QString& value) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(environment);
    // The child's errors go to our stderr, so that its stdout holds just the result line.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    // "peak_mb 153.2 1" passes; a last word of 0 means the work failed. Extra text on stdout fails
    // the check too.
    if (words.size() != 3 || words[0] != "peak_mb" || words[2] != "1")
        return -1;
    return words[1].toDouble();
}

int reportPeak(const std::function<bool()>& work) {
    // Gives freed heap pages back to the system before the starting value is read; the work could
    // otherwise reuse them without any growth showing.
    malloc_trim(0);
    PeakMemory memory;
    const bool done = work();
    std::printf("peak_mb %.1f %d\n", memory.growthMb(), done ? 1 : 0);
    return 0;
}

} // namespace ld::bench
