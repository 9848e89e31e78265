#pragma once
// Pictures a window will most likely show next, decoded ahead on other threads at the size
// they will be shown, several at once, while the user-interface thread goes on.
//
//   Main window, full-screen viewer: request the next photo while the current one shows;
//   when it is to be shown, take() it (waiting for a decode already running, which is never
//   longer than decoding it then) and decode it afresh when take() gives nothing.
//   Thumbnail grid: made with a `delivered` callback, it requests a page of thumbnails, gets
//   each on the user-interface thread as it is ready, and cancels (or retains only) the
//   requests of cells that go out of view.
//
// Only pictures of the size asked are kept, and only until they are taken, delivered or
// cancelled. Each request notes its file's stamp: a file replaced or changed meanwhile is
// decoded again before a delivery, and take() refuses a picture decoded from the file as it
// was, so the caller always shows the file as it is now. With a `delivered` callback every
// request that is not cancelled ends in exactly one delivery: the picture, or nothing when
// the file is no readable picture, has gone (moved, renamed, deleted, replaced by a folder)
// or kept changing under its decodes. A cancelled request delivers nothing; one not yet
// started is dropped, and a decode already running is left to finish on its own, unseen.
// Nothing here ever waits for a decode, but take() when told to.
//
// The decodes run on the global thread pool, in the order asked, as many at once as it has
// threads and as fit in the memory budget of DecodeGate (DecodeAheadBudget.h).
//
// Use it from the user-interface thread only; deliveries come on the thread that made it.

#include "platform/image/ImageCodecs.h"

#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace ld {

class DecodeAhead {
public:
    using Ticket = quint64; // 0: no request

    struct Delivery {
        Ticket ticket = 0;
        QString path;
        ImageCodecs::ReadRequest request;
        std::optional<ImageCodecs::Decoded> decoded; // nothing: the file is no readable picture
    };
    using Delivered = std::function<void(Delivery)>;
    // How the decoding threads read a picture; ImageCodecs::read unless another is given (the
    // thumbnail cache's). It is called from several threads at once and must outlive every
    // decode it starts, also one still running after this object has gone.
    using Reader = std::function<std::optional<ImageCodecs::Decoded>(
        const QString& path, const ImageCodecs::ReadRequest& request)>;

    // With `delivered`, every request is handed to it when it ends (and not kept); without, it
    // is kept for take(). The callback may request and cancel, but not destroy this object.
    explicit DecodeAhead(Delivered delivered = {}, Reader reader = {});
    ~DecodeAhead(); // cancels every request; waits for nothing
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Starts decoding `path` as `request` asks (ImageCodecs::read), unless the same request
    // of the same unchanged file is already under way or kept: then its ticket again. 0 when
    // the file is not there.
    Ticket request(const QString& path, const ImageCodecs::ReadRequest& request);
    Ticket request(const QString& path, QSize fitInto) {
        return request(path, ImageCodecs::ReadRequest{fitInto});
    }

    enum class Wait {
        No,              // only a decode that has finished
        ForRunningDecode // also one running now (one still queued is dropped instead)
    };
    // The picture of `path` as ImageCodecs::read would give it for `request` now, when it was
    // decoded ahead from the same unchanged file; nothing otherwise. Handed over once.
    std::optional<ImageCodecs::Decoded>
    take(const QString& path, const ImageCodecs::ReadRequest& request, Wait wait = Wait::No);
    std::optional<ImageCodecs::Decoded> take(const QString& path, QSize fitInto,
                                             Wait wait = Wait::No) {
        return take(path, ImageCodecs::ReadRequest{fitInto}, wait);
    }

    void cancel(Ticket ticket);
    void cancelAll();
    // Cancels every request but these.
    void retain(const std::vector<Ticket>& tickets);
    // The request is queued, running or kept: not yet delivered, taken or cancelled.
    bool pending(Ticket ticket) const;

    // Which file a picture was decoded from (identity, size and time).
    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const QString& path);

private:
    struct Job;
    struct Link;
    void start(const std::shared_ptr<Job>& job);
    void finished(const std::shared_ptr<Job>& job);
    void drop(const std::shared_ptr<Job>& job);

    Delivered delivered_;
    std::shared_ptr<const Reader> reader_;
    Ticket lastTicket_ = 0;
    std::map<Ticket, std::shared_ptr<Job>> jobs_;
    std::unique_ptr<QObject> receiver_; // where the decoding threads post finished jobs
    std::shared_ptr<Link> link_;
};

} // namespace ld
