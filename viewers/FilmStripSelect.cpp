// The thumbnail grid's ticks and views: a click toggles the tick of the photo it shows, the
// right button picks a group, the selection buttons tick or clear a range of the main
// window's photo list, and a double click (a click in Film Strip mode) shows the photo
// enlarged. Only slots that show their photo take part.
#include "viewers/FilmStrip.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/PhotoPlace.h"
#include "common/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Runs.h"
#include "platform/ui/ScreenInfo.h"

namespace ld {

bool FilmStrip::entryTicked(int index) const {
    return main_->photoTicked(index);
}

void FilmStrip::setEntryTick(int index, bool on) {
    main_->setPhotoTicked(index, on);
}

// ---- Clicks on the thumbnails ----

void FilmStrip::imgThumbNail_MouseDown(int slot, int button) {
    if (!SelectingPhotos || SlotPaths[static_cast<std::size_t>(slot)].isEmpty())
        return;
    if (button != 2) {
        RightButtonPressed = false;
        filmstrip::dropGroup(Group);
        return;
    }
    RightButtonPressed = true;
    const int entry = PageOffset + slot + 1;
    if (!filmstrip::pickWithRightButton(Group, entry)) {
        lblSelectEndMessage->setVisible(true);
        lblPhotoName[static_cast<std::size_t>(slot)]->setEnabled(false);
        return;
    }
    cmdSelectGroup->setEnabled(true);
    cmdClearGroup->setEnabled(true);
    lblSelectEndMessage->setVisible(false);
    greyGroupOnPage();
}

void FilmStrip::greyGroupOnPage() {
    const filmstrip::IndexRange onPage = filmstrip::slotsOf(
        filmstrip::entriesOf(Group.rangeStart, Group.rangeEnd, PhotoTotal), PageOffset, PageSize);
    for (int s = onPage.first; s <= onPage.last; ++s) {
        if (!SlotPaths[static_cast<std::size_t>(s)].isEmpty())
            lblPhotoName[static_cast<std::size_t>(s)]->setEnabled(false);
    }
}

void FilmStrip::imgThumbNail_Click(int slot) {
    if (SlotPaths[static_cast<std::size_t>(slot)].isEmpty())
        return;
    if (!SelectingPhotos) {
        enlarge(slot);
        return;
    }
    LastClickedSlot = slot;
    if (!RightButtonPressed)
        toggleTick(slot);
}

void FilmStrip::toggleTick(int slot) {
    cmdSelectGroup->setEnabled(false);
    cmdClearGroup->setEnabled(false);
    lblSelectEndMessage->setVisible(false);
    for (int s = 0; s < PageSize; ++s)
        lblPhotoName[static_cast<std::size_t>(s)]->setEnabled(true);
    const int index = PageOffset + slot;
    const bool on = !entryTicked(index);
    {
        const auto quiet = ui::GuardFlag::setThenClear(context_.state.SuppressEvents);
        setEntryTick(index, on);
    }
    lblCheck[static_cast<std::size_t>(slot)]->setVisible(on);
}

void FilmStrip::imgThumbNail_DblClick(int slot) {
    if (SlotPaths[static_cast<std::size_t>(slot)].isEmpty())
        return;
    enlarge(slot);
}

// ---- Selection buttons ----

void FilmStrip::cmdSelectPage_Click() {
    selectPage(true);
}

void FilmStrip::cmdClearPage_Click() {
    selectPage(false);
}

void FilmStrip::cmdSelectAll_Click() {
    selectAll(true);
}

void FilmStrip::cmdClearAll_Click() {
    selectAll(false);
}

void FilmStrip::cmdSelectGroup_Click() {
    applyGroup(true);
}

void FilmStrip::cmdClearGroup_Click() {
    applyGroup(false);
}

// The page is what shows on the screen: the slots placed so far in this opening.
void FilmStrip::selectPage(bool value) {
    if (PageFilled == 0)
        return;
    lblSelectEndMessage->setVisible(false);
    applyRange(PageOffset + 1, PageOffset + PageFilled, value);
}

void FilmStrip::selectAll(bool value) {
    lblSelectEndMessage->setVisible(false);
    applyRange(1, PhotoTotal, value);
}

void FilmStrip::applyGroup(bool value) {
    applyRange(Group.rangeStart, Group.rangeEnd, value);
}

void FilmStrip::applyRange(int rangeStart, int rangeEnd, bool value) {
    if (!SelectingPhotos)
        return;
    Group.rangeStart = rangeStart;
    Group.rangeEnd = rangeEnd;
    RangeValue = value;
    SetCheck();
}

void FilmStrip::SetCheck() {
    if (Group.rangeEnd == 0)
        return;
    const filmstrip::IndexRange entries =
        filmstrip::entriesOf(Group.rangeStart, Group.rangeEnd, main_->photoCount());
    {
        const auto quiet = ui::GuardFlag::setThenClear(context_.state.SuppressEvents);
        for (int i = entries.first; i <= entries.last; ++i)
            setEntryTick(i, RangeValue);
        const filmstrip::IndexRange onPage = filmstrip::slotsOf(entries, PageOffset, PageSize);
        for (int s = onPage.first; s <= onPage.last; ++s) {
            const auto i = static_cast<std::size_t>(s);
            if (SlotPaths[i].isEmpty())
                continue; // not placed yet: the load shows its tick when it places it
            lblCheck[i]->setVisible(RangeValue);
            lblPhotoName[i]->setEnabled(true);
        }
    }
    Group.rangeStart = 0;
    cmdSelectGroup->setEnabled(false);
    cmdClearGroup->setEnabled(false);
}

// ---- Enlarged view ----

void FilmStrip::enlarge(int slot) {
    if (enlarged_)
        return;
    SharedState& s = context_.state;
    const double f = fittedScreenFactor(context_.state);
    SavedHeight = height();
    fraButtons->setVisible(false);
    setHeight(filmstrip::EnlargedHeight * f);
    centre();

    imgLarge->setVisible(true);
    for (int i = 0; i < Slots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        SavedThumbVisible[at] = imgThumbNail[at]->visible();
        SavedNameVisible[at] = lblPhotoName[at]->visible();
        imgThumbNail[at]->setVisible(false);
        lblPhotoName[at]->setVisible(false);
        if (SelectingPhotos) {
            SavedCheckVisible[at] = lblCheck[at]->visible();
            lblCheck[at]->setVisible(false);
        }
    }
    enlarged_ = true;

    imgLarge->clear();
    const QString& path = SlotPaths[static_cast<std::size_t>(slot)];
    // The window less 1500 twips each way, the picture centred and 200 above the middle. As on
    // the thumbnails, no message box: a photo that has gone or is cut short shows "Photo Cannot
    // Be Enlarged".
    const PhotoBox box{static_cast<double>(static_cast<int>(width() - 1500)),
                       static_cast<double>(static_cast<int>(height() - 1500)),
                       [this](double fitWidth, double fitHeight) {
                           return QPointF((width() - fitWidth) / 2,
                                          (height() - fitHeight) / 2 - 200);
                       }};
    const PhotoPlace place = photoPlace(s, path, box, manager().screen().twips());
    moveToPlace(*imgLarge, place);
    const bool shown = context_.services.files->fileSize(path) > 0 && imgLarge->loadPicture(path);
    lblInvalidPicture->setVisible(!shown);
}

void FilmStrip::imgLarge_Click() {
    imgLarge->setVisible(false);
    imgLarge->clear();
    setHeight(SavedHeight);
    lblInvalidPicture->setVisible(false);
    centre();
    fraButtons->setVisible(true);
    for (int i = 0; i < Slots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        imgThumbNail[at]->setVisible(SavedThumbVisible[at]);
        lblPhotoName[at]->setVisible(SavedNameVisible[at]);
        if (SelectingPhotos)
            lblCheck[at]->setVisible(SavedCheckVisible[at]);
    }
    enlarged_ = false;
    if (!SelectingPhotos || RightButtonPressed ||
        SlotPaths[static_cast<std::size_t>(LastClickedSlot)].isEmpty())
        return;
    // The double click that enlarged the photo began with a click that toggled its tick:
    // this puts it back.
    toggleTick(LastClickedSlot);
}

} // namespace ld
