#pragma once
// frmFilmStripDisplay, the thumbnail grid: the photos of one folder as pages of up to 24
// thumbnails with their names, opened modally by the main window in one of two modes:
//  - Film Strip: the destination album's folder (the source folder when no album is chosen or
//    the album cannot be read); a click on a thumbnail shows it enlarged;
//  - Select Photos (state.SelectPhotosMode): the entries of the main window's photo list, with
//    a red sign on each ticked one; a click toggles the tick, the right button picks a group,
//    and buttons tick or clear the page, all photos or the group. Every change goes into the
//    main window's list at once.
// The window sizes itself to the rows the photo count needs and fits itself to the screen.
//
// Thumbnails are decoded at the size they are shown, on other threads, several at once, through
// the desktop's thumbnail cache (services.thumbnails), and placed in slot order as they arrive;
// the window takes clicks meanwhile. Stop cancels the decodes not yet started; "Continue
// Loading" goes on from the slot reached. A click, a selection button or the enlarged view
// during a load acts only on slots that already show their photo; a page change starts the
// new page at once (the old page's decodes are cancelled); the enlarged view holds the
// placing of thumbnails until it is left.
//
// Make it afresh for each opening (FilmStrip::FormName, showModal()).

#include "common/PhotoPlace.h"
#include "platform/image/DecodeAhead.h"
#include "platform/ui/Form.h"
#include "viewers/FilmStripLogic.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace ld {

struct Context;
class MainWindowFace;

namespace ui {
class CommandButton;
class Run;
class Frame;
class Image;
class Label;
class ListBox;
} // namespace ui

class FilmStrip : public ui::Form {
public:
    explicit FilmStrip(Context& context);
    ~FilmStrip() override;

    static inline const QString FormName = QStringLiteral("frmFilmStripDisplay");
    static constexpr int Slots = filmstrip::SlotCount;
    static ui::FormSpec design();
    static std::vector<ui::ControlSpec> controlTable();

    // Controls.
    std::array<ui::Image*, Slots> imgThumbNail{};
    std::array<ui::Label*, Slots> lblCheck{};
    std::array<ui::Label*, Slots> lblPhotoName{};
    ui::Frame* fraButtons = nullptr;
    ui::Frame* fraButtonLeft = nullptr;
    ui::Frame* fraButtonRight = nullptr;
    ui::CommandButton* cmdSelectPage = nullptr;
    ui::CommandButton* cmdClearPage = nullptr;
    ui::CommandButton* cmdSelectAll = nullptr;
    ui::CommandButton* cmdClearAll = nullptr;
    ui::CommandButton* cmdSelectGroup = nullptr;
    ui::CommandButton* cmdClearGroup = nullptr;
    ui::Label* Label1 = nullptr;
    ui::CommandButton* cmdPrevious = nullptr;
    ui::CommandButton* cmdExit = nullptr;
    ui::CommandButton* cmdNext = nullptr;
    ui::CommandButton* cmdStopNow = nullptr;
    ui::Label* lblSelectEndMessage = nullptr;
    ui::CommandButton* cmdContinue = nullptr;
    ui::Image* imgLarge = nullptr;
    ui::Label* lblInvalidPicture = nullptr;
    ui::ListBox* List1 = nullptr; // the window's own listing (Film Strip mode)

    // Window state.
    bool SelectingPhotos = false;
    int PhotoTotal = 0;
    int PageSize = 6;
    int PageOffset = 0;
    // Slots showing their photo on the current page of this opening (the selection buttons'
    // "page"); 0 at every opening and whenever a page starts loading.
    int PageFilled = 0;
    int ResumeSlot = 0;
    bool StopLoading = false;
    bool ContinueLoading = false;
    std::array<QString, Slots> SlotPaths{};
    filmstrip::GroupPick Group;
    bool RangeValue = false;
    bool RightButtonPressed = false;
    int LastClickedSlot = 0;
    double SavedHeight = 0;
    std::array<bool, Slots> SavedThumbVisible{};
    std::array<bool, Slots> SavedNameVisible{};
    std::array<bool, Slots> SavedCheckVisible{};
    bool CloseAtActivate = false;

    // The folder shown, ending in "/".
    QString shownFolder() const { return folder_; }
    bool loading() const { return loading_; }
    bool enlarged() const { return enlarged_; }

    // Raised after each thumbnail is placed in its slot (tests and measurements follow the
    // load with it).
    std::function<void(int slot)> SlotShown;

    // Handlers, one per event.
    void Form_Load();
    void Form_Activate();
    void ShowThumbNails();
    void SetCheck();
    void cmdStopNow_Click();
    void cmdContinue_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdExit_Click();
    void cmdSelectPage_Click();
    void cmdClearPage_Click();
    void cmdSelectAll_Click();
    void cmdClearAll_Click();
    void cmdSelectGroup_Click();
    void cmdClearGroup_Click();
    void imgThumbNail_Click(int slot);
    void imgThumbNail_DblClick(int slot);
    void imgThumbNail_MouseDown(int slot, int button);
    void imgLarge_Click();

protected:
    void onLoad() override { Form_Load(); }
    void onActivate() override { Form_Activate(); }
    void onUnload() override;

private:
    // Load steps (FilmStrip.cpp).
    void placeButtons();
    // Chooses the folder and reads it; false when nothing can be shown (the window closes).
    bool chooseFolder();
    void sizeToRows();
    void centre();
    // Paging: the new page's buttons, then its load.
    void startPage();

    // Page load (FilmStripLoad.cpp).
    struct Pending {
        QString path;
        PhotoPlace place; // in the thumbnail box, at the slot's top left
        DecodeAhead::Ticket ticket = 0;
    };
    // False when the load was stopped, interrupted by a page change or the window closed.
    bool loadPage(ui::Run& run);
    void clearSlots();
    // The entries the grid shows: the main window's photo list in selection mode, else its own
    // list.
    int entryCount() const;
    QString entryName(int index) const;
    QString entryPath(int index) const;
    void makeCurrentEntry(int index);
    void requestSlot(int slot);
    void placeSlot(int slot, const Pending& pending);
    void delivered(DecodeAhead::Delivery delivery);
    void cancelDecodes();
    // Requests the decodes of the current page from ResumeSlot on.
    void requestPage();

    // Selection (FilmStripSelect.cpp).
    void applyRange(int rangeStart, int rangeEnd, bool value);
    void selectPage(bool value);
    void selectAll(bool value);
    void applyGroup(bool value);
    bool entryTicked(int index) const;
    void setEntryTick(int index, bool on);
    void toggleTick(int slot);
    void greyGroupOnPage();
    void enlarge(int slot);

    Context& context_;
    MainWindowFace* main_ = nullptr;
    QString folder_;
    QStringList ownFiles_; // real file names of the own listing, in list order
    std::unique_ptr<DecodeAhead> decoder_;
    std::map<int, Pending> pending_;                          // by slot, for the page being loaded
    std::map<DecodeAhead::Ticket, std::vector<int>> slotsOf_; // requests under way
    std::map<int, std::optional<QImage>> arrived_;
    bool loading_ = false;
    bool restartPage_ = false;
    bool enlarged_ = false;
};

} // namespace ld
