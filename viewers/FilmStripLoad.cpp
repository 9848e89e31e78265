// The thumbnail grid's page load: the page's thumbnails are decoded ahead on other threads
// (through the thumbnail cache) and placed in slot order as they arrive, while the window
// takes events between two slots.
#include "viewers/FilmStrip.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/NumberedMessage.h"
#include "platform/Program.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Runs.h"
#include "platform/ui/ScreenInfo.h"

namespace ld {

void FilmStrip::ShowThumbNails() {
    if (loading_) {
        // A page change while a page loads: the running load starts the new page.
        restartPage_ = true;
        return;
    }
    bool finished = false;
    {
        ui::Run run(*context_.services.clock, loading_);
        run.stopWhen(StopLoading);
        run.atEnd([this] { cancelDecodes(); });
        do {
            restartPage_ = false;
            finished = loadPage(run);
        } while (!finished && restartPage_ && isLoaded() && !Program::ended());
    }
    if (!finished)
        return; // stopped: everything else stays as it is

    cmdStopNow->setVisible(false);
    cmdContinue->setVisible(false);
    StopLoading = false;
    ContinueLoading = false;
    if (windowState() != ui::WindowState::Normal)
        showNumberedMessage(context_, MessageCode::LD015);
}

bool FilmStrip::loadPage(ui::Run& run) {
    if (!ContinueLoading) {
        clearSlots();
        ResumeSlot = 0;
    }
    for (int s = ResumeSlot; s < Slots; ++s)
        SlotPaths[static_cast<std::size_t>(s)].clear();
    requestPage();

    const int count = entryCount();
    const auto interrupted = [this] { return restartPage_ || !isLoaded(); };
    int s = ResumeSlot;
    for (; s < PageSize; ++s) {
        ResumeSlot = s;
        if (!run.pump() || interrupted())
            return false;
        const int index = PageOffset + s;
        if (index > count - 1)
            break;
        makeCurrentEntry(index);
        // The enlarged view holds the placing until it is left.
        const bool ready =
            run.waitUntil([&] { return interrupted() || (arrived_.count(s) != 0 && !enlarged_); });
        if (!ready || interrupted())
            return false;
        placeSlot(s, pending_[s]);
    }
    PageFilled = s;
    return true;
}

// Every slot of the page empty again; no click on one reaches a photo until it is placed anew.
void FilmStrip::clearSlots() {
    for (int s = 0; s < Slots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        SlotPaths[i].clear();
        if (s >= PageSize)
            continue;
        imgThumbNail[i]->clear();
        lblPhotoName[i]->setCaption(QString());
        lblPhotoName[i]->setEnabled(true);
        if (SelectingPhotos)
            lblCheck[i]->setVisible(false);
    }
    PageFilled = 0;
}

int FilmStrip::entryCount() const {
    return SelectingPhotos ? main_->photoCount() : List1->listCount();
}

QString FilmStrip::entryName(int index) const {
    return SelectingPhotos ? main_->photoName(index) : List1->list(index);
}

QString FilmStrip::entryPath(int index) const {
    if (SelectingPhotos)
        return main_->photoPath(index);
    return index >= 0 && index < ownFiles_.size() ? folder_ + ownFiles_[index] : QString();
}

// In selection mode this moves the main window's work pointer (its list click, which does not
// refresh while the grid is open).
void FilmStrip::makeCurrentEntry(int index) {
    if (SelectingPhotos)
        main_->highlightPhoto(index);
    else
        List1->setListIndex(index);
}

void FilmStrip::requestPage() {
    cancelDecodes();
    const int count = entryCount();
    const int last = std::min(PageSize, count - PageOffset);
    for (int s = ResumeSlot; s < last; ++s)
        requestSlot(s);
}

void FilmStrip::requestSlot(int slot) {
    const SharedState& st = context_.state;
    Pending p;
    p.path = entryPath(PageOffset + slot);
    const ui::Image& thumb = *imgThumbNail[static_cast<std::size_t>(slot)];
    const PhotoBox box{static_cast<double>(st.ThumbMaxWidth),
                       static_cast<double>(st.ThumbMaxHeight),
                       [&thumb](double, double) { return QPointF(thumb.left(), thumb.top()); }};
    p.place = photoPlace(st, p.path, box, manager().screen().twips());
    // The probe's message boxes are not shown: a photo that has gone or is cut short shows an
    // empty slot, and the page goes on.

    if (context_.services.files->fileSize(p.path) > 0) {
        // Decoded at the pixel size the thumbnail will have on the screen.
        ImageCodecs::ReadRequest request;
        request.box = p.place.pixels;
        request.stretch = true;
        p.ticket = decoder_->request(p.path, request);
    }
    if (p.ticket != 0)
        slotsOf_[p.ticket].push_back(slot); // one photo in two slots shares its request
    else
        arrived_[slot] = std::nullopt; // an empty or missing file shows an empty picture
    pending_[slot] = std::move(p);
}

void FilmStrip::delivered(DecodeAhead::Delivery delivery) {
    const auto found = slotsOf_.find(delivery.ticket);
    if (found == slotsOf_.end())
        return;
    for (const int slot : found->second) {
        if (delivery.decoded)
            arrived_[slot] = delivery.decoded->image;
        else
            arrived_[slot] = std::nullopt; // not a picture, or gone: the slot stays empty
    }
    slotsOf_.erase(found);
}

void FilmStrip::cancelDecodes() {
    decoder_->cancelAll();
    slotsOf_.clear();
    arrived_.clear();
    pending_.clear();
}

void FilmStrip::placeSlot(int slot, const Pending& pending) {
    SharedState& st = context_.state;
    const auto i = static_cast<std::size_t>(slot);
    keepFit(st, pending.place);
    ui::Image& thumb = *imgThumbNail[i];
    thumb.setHeight(pending.place.twips.height());
    thumb.setWidth(pending.place.twips.width());
    const std::optional<QImage>& picture = arrived_[slot];
    if (picture)
        thumb.setPicture(*picture);
    else
        thumb.clear();
    arrived_.erase(slot);

    lblPhotoName[i]->setCaption(entryName(PageOffset + slot));
    lblPhotoName[i]->setVisible(true);
    SlotPaths[i] = pending.path;
    if (SelectingPhotos)
        lblCheck[i]->setVisible(entryTicked(PageOffset + slot));
    PageFilled = slot + 1;
    if (SlotShown)
        SlotShown(slot);
}

} // namespace ld
