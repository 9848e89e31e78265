#pragma once
// The photo that "Next" (or the Enter that names the photo shown) will most likely show next
// is decoded ahead, on another thread, at the size it will be shown. When the window comes to
// show that photo it takes the prepared picture instead of waiting for the decoder, provided
// the file is still the one that was decoded and the size still fits the picture area.

#include "platform/image/ImageCodecs.h"

#include <QSize>
#include <QString>
#include <future>
#include <optional>
#include <vector>

namespace ld {

class DisplayPrefetch {
public:
    DisplayPrefetch() = default;
    ~DisplayPrefetch(); // waits for the decodes under way
    DisplayPrefetch(const DisplayPrefetch&) = delete;
    DisplayPrefetch& operator=(const DisplayPrefetch&) = delete;

    // Starts decoding the photo at `path` to fit `box` (pixels), unless that decode is already
    // held or under way.
    void start(const QString& path, QSize box);

    // The picture of `path` as ImageCodecs::read would give it for `box` now, when it was
    // prepared ahead from the same unchanged file (waiting for a decode under way); nothing
    // otherwise. The prepared picture is handed over once.
    std::optional<ImageCodecs::Decoded> take(const QString& path, QSize box);

    // Forgets what was prepared.
    void clear();

    // Which file the prepared picture was decoded from (identity, size and time).
    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const QString& path);

private:
    using Job = std::future<std::optional<ImageCodecs::Decoded>>;
    void retire();

    QString path_;
    QSize box_;
    FileStamp stamp_;
    Job job_;
    std::vector<Job> retired_; // decodes nobody wants any more, still running
};

} // namespace ld
