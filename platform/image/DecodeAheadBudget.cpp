#include "platform/image/DecodeAheadBudget.h"

#include "platform/image/GifFirstFrame.h"
#include "platform/image/JpegScans.h"
#include "platform/image/PictureBytes.h"

#include <QFile>
#include <QImageReader>
#include <QThreadPool>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ld {

namespace {

// Enough for the segments before the first scan of nearly every photo (an EXIF block is at
// most 64 KB); more is read only when they run on.
constexpr qint64 kHeadBytes = 64 * 1024;
constexpr qint64 kLongHeadBytes = 1024 * 1024;

qint64 pixelBytes(QSize size) {
    return size.isEmpty() ? 0 : qint64(size.width()) * size.height() * 4;
}

// The size a decode for `request` ends at (as ImageCodecs::read sizes it, near enough: the
// rotation of the EXIF orientation changes no count of pixels).
QSize targetSize(QSize stored, const ImageCodecs::ReadRequest& request) {
    if (!request.box.isValid() || request.box.isEmpty())
        return stored;
    return request.stretch ? request.box : ImageCodecs::shrunkToFit(stored, request.box);
}

// The size the JPEG decoder itself gives before the last smoothing to the target: the
// smallest of 1/1, 1/2, 1/4 and 1/8 that is not below the target.
QSize jpegDecoderSize(QSize stored, QSize target) {
    int denominator = 1;
    if (!target.isEmpty()) {
        const int fits =
            std::min(stored.width() / target.width(), stored.height() / target.height());
        denominator = fits >= 8 ? 8 : fits >= 4 ? 4 : fits >= 2 ? 2 : 1;
    }
    return QSize((stored.width() + denominator - 1) / denominator,
                 (stored.height() + denominator - 1) / denominator);
}

} // namespace

qint64 decodeMemoryEstimate(const QString& path, const ImageCodecs::ReadRequest& request) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 fileBytes = std::max<qint64>(file.size(), 0);
    QByteArray head = file.read(kHeadBytes);
    const PictureFormat format = PictureBytes::formatOfData(head);

    QSize stored;
    qint64 working = 0; // what the decoder holds besides the pictures
    QSize decoderSize;
    if (format == PictureFormat::Jpeg) {
        JpegHeader header = PictureBytes::jpegHeader(head);
        std::optional<qint64> coefficients = JpegScans::heldCoefficientBytes(header);
        if (!coefficients && fileBytes > head.size()) {
            head += file.read(kLongHeadBytes - head.size());
            header = PictureBytes::jpegHeader(head);
            coefficients = JpegScans::heldCoefficientBytes(header);
        }
        if (!coefficients)
            return fileBytes;
        stored = header.size;
        working = *coefficients;
        decoderSize = jpegDecoderSize(stored, targetSize(stored, request));
    } else if (format == PictureFormat::Gif) {
        // Drawn straight at the size shown, through sums of six times a pixel's bytes.
        stored = GifFirstFrame::canvas(head);
        if (stored.isEmpty())
            return fileBytes;
        decoderSize = targetSize(stored, request);
        working = 6 * pixelBytes(decoderSize);
    } else if (format != PictureFormat::Unknown) {
        // Qt decodes these whole and then scales them.
        file.seek(0);
        QImageReader reader(&file);
        stored = QSize(std::abs(reader.size().width()), std::abs(reader.size().height()));
        decoderSize = stored;
    } else {
        return fileBytes;
    }
    return fileBytes + working + pixelBytes(decoderSize) +
           2 * pixelBytes(targetSize(stored, request));
}

DecodeGate& DecodeGate::shared() {
    static DecodeGate gate;
    return gate;
}

DecodeGate::DecodeGate() {
#ifdef __GLIBC__
    // The allocator otherwise raises its threshold for mapping large blocks to the largest
    // block freed (up to 32 MB), and each decoding thread's arena then keeps up to twice that
    // after a decode: memory the budget does not see, eight threads over (a page of
    // progressive photos peaked 40 to 50 MB higher). Blocks of a megabyte and more are mapped
    // and given back as soon as they are freed, and an arena gives back what it holds free
    // above two.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 2 * 1024 * 1024);
#endif
}

bool DecodeGate::admits(int running, qint64 inFlight, qint64 cost, qint64 budget, int maxRunning) {
    if (running >= std::max(maxRunning, 1))
        return false;
    return running == 0 || inFlight + cost <= budget;
}

void DecodeGate::submit(Task task) {
    std::vector<Task> start;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        start = admitted();
    }
    startAll(std::move(start));
}

std::vector<DecodeGate::Task> DecodeGate::admitted() {
    std::vector<Task> start;
    const int maxRunning = QThreadPool::globalInstance()->maxThreadCount();
    while (!queue_.empty()) {
        Task& next = queue_.front();
        if (next.wanted && !next.wanted()) {
            queue_.pop_front();
            continue;
        }
        // In the order asked: a large decode is not passed by smaller ones behind it.
        if (!admits(running_, inFlight_, next.cost, budget_, maxRunning))
            break;
        inFlight_ += next.cost;
        ++running_;
        start.push_back(std::move(next));
        queue_.pop_front();
    }
    return start;
}

void DecodeGate::startAll(std::vector<Task> tasks) {
    for (Task& task : tasks) {
        QThreadPool::globalInstance()->start([this, cost = task.cost, run = std::move(task.run)] {
            run();
            // Started from here, the next decodes keep the pool busy until they are done.
            finished(cost);
        });
    }
}

void DecodeGate::finished(qint64 cost) {
    std::vector<Task> start;
    {
        std::lock_guard lock(mutex_);
        inFlight_ -= cost;
        --running_;
        start = admitted();
    }
    startAll(std::move(start));
}

void DecodeGate::setBudget(qint64 bytes) {
    std::vector<Task> start;
    {
        std::lock_guard lock(mutex_);
        budget_ = bytes;
        start = admitted();
    }
    startAll(std::move(start));
}

qint64 DecodeGate::budget() const {
    std::lock_guard lock(mutex_);
    return budget_;
}

qint64 DecodeGate::bytesInFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

int DecodeGate::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

} // namespace ld
