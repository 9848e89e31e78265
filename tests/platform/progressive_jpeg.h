#pragma once
// Progressive JPEGs, as web tools and some cameras write them: every coefficient is sent in
// several scans, the first coefficient of each block first.

#include "platform/image/PictureBytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace ld::imagetest {

// The picture as a progressive JPEG (quality 90), with `segment` (an APP1 EXIF segment, say)
// right after its SOI.
inline QByteArray progressiveJpeg(const QImage& image, const QByteArray& segment = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        return {};
    return PictureBytes::jpegWithSegmentsAfterSoi(bytes, segment);
}

} // namespace ld::imagetest
