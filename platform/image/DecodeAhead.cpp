#include "platform/image/DecodeAhead.h"

#include "platform/image/DecodeAheadBudget.h"

#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>

namespace ld {

namespace {

enum State { Queued, Running, Done, Dropped };

// A file that changes under every decode (still being written) is not decoded for ever: after
// this many decodes its request ends with nothing to show.
constexpr int kMostDecodes = 3;

bool sameRequest(const ImageCodecs::ReadRequest& a, const ImageCodecs::ReadRequest& b) {
    return a.box == b.box && a.stretch == b.stretch && a.png == b.png;
}

// The size a decode for `request` gives a picture whose upright size is `fullSize`.
QSize sizeFor(QSize fullSize, const ImageCodecs::ReadRequest& request) {
    if (!request.box.isValid() || request.box.isEmpty())
        return fullSize;
    return request.stretch ? request.box : ImageCodecs::shrunkToFit(fullSize, request.box);
}

} // namespace

struct DecodeAhead::Job {
    Ticket ticket = 0;
    QString path;
    ImageCodecs::ReadRequest request;
    FileStamp stamp;
    int decodes = 1; // of this request, this one included
    std::atomic<int> state{Queued};
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false; // under mutex
    std::optional<ImageCodecs::Decoded> decoded;
};

// What a decoding thread posts its finished job to; cut when the service goes away, so that a
// thread finishing later posts nothing.
struct DecodeAhead::Link {
    std::mutex mutex;
    QObject* receiver = nullptr;
    DecodeAhead* owner = nullptr;
};

DecodeAhead::DecodeAhead(Delivered delivered, Reader reader)
    : delivered_(std::move(delivered)),
      reader_(reader ? std::make_shared<const Reader>(std::move(reader)) : nullptr),
      receiver_(std::make_unique<QObject>()), link_(std::make_shared<Link>()) {
    link_->receiver = receiver_.get();
    link_->owner = this;
}

DecodeAhead::~DecodeAhead() {
    cancelAll();
    std::lock_guard lock(link_->mutex);
    link_->receiver = nullptr;
    link_->owner = nullptr;
    // receiver_ goes next, and with it every finished job posted to it and not yet seen.
}

std::optional<DecodeAhead::FileStamp> DecodeAhead::stampOf(const QString& path) {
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

DecodeAhead::Ticket DecodeAhead::request(const QString& path,
                                         const ImageCodecs::ReadRequest& request) {
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return 0;
    for (const auto& [ticket, job] : jobs_) {
        if (job->path == path && sameRequest(job->request, request) && job->stamp == *stamp)
            return ticket;
    }
    auto job = std::make_shared<Job>();
    job->ticket = ++lastTicket_;
    job->path = path;
    job->request = request;
    job->stamp = *stamp;
    jobs_[job->ticket] = job;
    start(job);
    return job->ticket;
}

void DecodeAhead::start(const std::shared_ptr<Job>& job) {
    // Done here, on this thread, so that the decoding threads only read the limit.
    ImageCodecs::allowLargePictures();
    std::shared_ptr<Link> link = link_;
    std::shared_ptr<const Reader> reader = reader_;
    DecodeGate::Task task;
    task.cost = decodeMemoryEstimate(job->path, job->request);
    task.wanted = [job] { return job->state.load() == Queued; };
    task.run = [job, link, reader] {
        int expected = Queued;
        if (!job->state.compare_exchange_strong(expected, Running))
            return; // cancelled before it started
        std::optional<ImageCodecs::Decoded> decoded =
            reader ? (*reader)(job->path, job->request)
                   : ImageCodecs::read(job->path, job->request);
        {
            std::lock_guard lock(job->mutex);
            job->decoded = std::move(decoded);
            job->finished = true;
            expected = Running;
            job->state.compare_exchange_strong(expected, Done);
        }
        job->done.notify_all();
        std::lock_guard lock(link->mutex);
        if (link->receiver && job->state.load() == Done) {
            DecodeAhead* owner = link->owner;
            QMetaObject::invokeMethod(
                link->receiver, [owner, job] { owner->finished(job); }, Qt::QueuedConnection);
        }
    };
    DecodeGate::shared().submit(std::move(task));
}

void DecodeAhead::finished(const std::shared_ptr<Job>& job) {
    const auto found = jobs_.find(job->ticket);
    if (found == jobs_.end() || found->second != job || job->state.load() != Done)
        return; // cancelled or taken meanwhile
    const std::optional<FileStamp> now = stampOf(job->path);
    if (now != std::optional<FileStamp>(job->stamp)) {
        if (now && job->decodes < kMostDecodes) {
            // The file changed under the decode: decode it as it is now, under the same
            // ticket.
            auto again = std::make_shared<Job>();
            again->ticket = job->ticket;
            again->path = job->path;
            again->request = job->request;
            again->stamp = *now;
            again->decodes = job->decodes + 1;
            found->second = again;
            start(again);
            return;
        }
        // Moved, renamed, deleted, no plain file any more, or never still: there is nothing
        // to show, and the caller still hears so.
        job->decoded.reset();
        if (!delivered_) {
            jobs_.erase(found);
            return;
        }
    }
    if (!delivered_)
        return; // kept for take()
    jobs_.erase(found);
    Delivery delivery{job->ticket, job->path, job->request, std::move(job->decoded)};
    delivered_(std::move(delivery));
}

std::optional<ImageCodecs::Decoded>
DecodeAhead::take(const QString& path, const ImageCodecs::ReadRequest& request, Wait wait) {
    // The same request first; else one for another box that may give the same picture.
    std::shared_ptr<Job> job;
    for (const auto& [ticket, candidate] : jobs_) {
        if (candidate->path != path || candidate->request.stretch != request.stretch ||
            candidate->request.png != request.png)
            continue;
        if (!job || sameRequest(candidate->request, request))
            job = candidate;
    }
    if (!job)
        return std::nullopt;
    if (job->state.load() == Queued || (job->state.load() == Running && wait == Wait::No)) {
        if (wait == Wait::No)
            return std::nullopt;
        // Behind others in the queue: decoding it now is quicker than waiting for a thread.
        drop(job);
        return std::nullopt;
    }
    {
        std::unique_lock lock(job->mutex);
        job->done.wait(lock, [&job] { return job->finished; });
    }
    jobs_.erase(job->ticket);
    if (stampOf(path) != std::optional<FileStamp>(job->stamp) || !job->decoded)
        return std::nullopt;
    if (job->decoded->image.size() != sizeFor(job->decoded->fullSize, request))
        return std::nullopt;
    return std::move(job->decoded);
}

void DecodeAhead::drop(const std::shared_ptr<Job>& job) {
    job->state.store(Dropped);
    jobs_.erase(job->ticket);
}

void DecodeAhead::cancel(Ticket ticket) {
    const auto found = jobs_.find(ticket);
    if (found != jobs_.end())
        drop(found->second);
}

void DecodeAhead::cancelAll() {
    for (auto& [ticket, job] : jobs_)
        job->state.store(Dropped);
    jobs_.clear();
}

void DecodeAhead::retain(const std::vector<Ticket>& tickets) {
    std::vector<Ticket> others;
    for (const auto& [ticket, job] : jobs_) {
        if (std::find(tickets.begin(), tickets.end(), ticket) == tickets.end())
            others.push_back(ticket);
    }
    for (Ticket ticket : others)
        cancel(ticket);
}

bool DecodeAhead::pending(Ticket ticket) const {
    return jobs_.count(ticket) != 0;
}

} // namespace ld
