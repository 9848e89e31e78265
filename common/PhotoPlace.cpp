/*
 * Works out where a photo goes in its box, in twips and in pixels, and can apply the result to a
 * control. photoPlace only computes; showPhotoPlace also shows the probe's messages and stores the
 * fitted size through keepFit.
 */
#include "common/PhotoPlace.h"

#include "common/SharedState.h"
#include "common/exif/PictureFitSize.h"
#include "platform/ui/Control.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Twips.h"

namespace ld {

PhotoPlace photoPlace(const SharedState& state, const QString& path, const PhotoBox& box,
                      const Twips& twips) {
    PhotoPlace place;
    if (!state.BatchRunning) {
        // The probe takes the height before the width, and the casts drop any fraction of a twip.
        exif::PictureFit fit =
            exif::PictureFitSize(path, state.FileTypeIndex, static_cast<int>(box.height),
                                 static_cast<int>(box.width), exif::PictureSides::Upright);
        place.fitted = fit.ok;
        place.fitWidth = fit.fitWidth;
        place.fitHeight = fit.fitHeight;
        place.messages = std::move(fit.messages);
    }
    const double width = place.fitted ? place.fitWidth : box.width;
    const double height = place.fitted ? place.fitHeight : box.height;
    // The box's topLeft function must be set, as calling an empty std::function throws.
    const QPointF at = box.topLeft(width, height);
    place.twips = QRectF(at.x(), at.y(), width, height);
    // The position goes into the conversion too, because rounded edges make the pixel size depend
    // on it.
    place.pixels = twips.rectToPixels(at.x(), at.y(), width, height).size();
    return place;
}

void keepFit(SharedState& state, const PhotoPlace& place) {
    // Without this check a batch run would overwrite the last fitted size with zeros.
    if (!place.fitted)
        return;
    state.FitWidth = place.fitWidth;
    state.FitHeight = place.fitHeight;
}

PhotoPlace showPhotoPlace(SharedState& state, MessageService& messages, const QString& path,
                          const PhotoBox& box, const Twips& twips) {
    PhotoPlace place = photoPlace(state, path, box, twips);
    for (const QString& message : place.messages)
        messages.ok(message);
    keepFit(state, place);
    return place;
}

void moveToPlace(ui::Control& control, const PhotoPlace& place) {
    control.move(place.twips.left(), place.twips.top(), place.twips.width(), place.twips.height());
}

} // namespace ld
