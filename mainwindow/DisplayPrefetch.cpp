#include "mainwindow/DisplayPrefetch.h"

#include <QFile>
#include <sys/stat.h>

namespace ld {

DisplayPrefetch::~DisplayPrefetch() {
    clear();
    for (Job& job : retired_)
        job.wait();
}

std::optional<DisplayPrefetch::FileStamp> DisplayPrefetch::stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<quint64>(st.st_dev);
    stamp.inode = static_cast<quint64>(st.st_ino);
    stamp.size = static_cast<qint64>(st.st_size);
    stamp.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

void DisplayPrefetch::start(const QString& path, QSize box) {
    if (job_.valid() && path == path_ && box == box_)
        return;
    clear();
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp || box.isEmpty())
        return;
    // Done here, on the window thread, so that the decoder thread only reads the limit.
    ImageCodecs::allowLargePictures();
    path_ = path;
    box_ = box;
    stamp_ = *stamp;
    job_ = std::async(std::launch::async, [path, box] { return ImageCodecs::read(path, box); });
}

std::optional<ImageCodecs::Decoded> DisplayPrefetch::take(const QString& path, QSize box) {
    if (!job_.valid() || path != path_)
        return std::nullopt;
    std::optional<ImageCodecs::Decoded> decoded = job_.get();
    const std::optional<FileStamp> now = stampOf(path);
    path_.clear();
    if (!decoded || !now || !(*now == stamp_))
        return std::nullopt;
    // The size a decode for the box as it is now would give.
    if (decoded->image.size() != ImageCodecs::shrunkToFit(decoded->fullSize, box))
        return std::nullopt;
    return decoded;
}

void DisplayPrefetch::clear() {
    path_.clear();
    if (job_.valid())
        retire();
}

// A decode still running is left to finish on its own; the window never waits for a photo
// it does not show.
void DisplayPrefetch::retire() {
    retired_.push_back(std::move(job_));
    std::erase_if(retired_, [](const Job& job) {
        return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

} // namespace ld
