// The thumbnail grid: its load (screen fit, button layout, folder, rows), activation, paging,
// stopping and resuming, and the return.
#include "viewers/FilmStrip.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/NumberedMessage.h"
#include "common/ScreenFit.h"
#include "common/SourceListing.h"
#include "common/ToolTips.h"
#include "platform/fs/Paths.h"
#include "platform/image/ThumbnailCache.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"

namespace ld {

namespace {

// The file pattern's extension for a picture type; empty for a type the window does not know.
QString knownExtension(const QString& fileTypeExt) {
    // The comparison is exact and case-sensitive, so "jpg" passes while "JPG" or "jpeg" gives an
    // empty string, which makes Form_Load refuse to show anything.
    static const QStringList known = {QStringLiteral("jpg"), QStringLiteral("bmp"),
                                      QStringLiteral("gif"), QStringLiteral("png")};
    return known.contains(fileTypeExt) ? fileTypeExt : QString();
}

} // namespace

FilmStrip::FilmStrip(Context& context)
    : Form(*context.services.forms, design()), context_(context) {
    buildControls(controlTable());
    bind(imgThumbNail, "imgThumbNail");
    bind(lblCheck, "lblCheck");
    bind(lblPhotoName, "lblPhotoName");
    // Each handler captures the slot number by value, because the loop variable is gone by the
    // time a click arrives.
    for (int s = 0; s < Slots; ++s) {
        ui::Image* thumb = imgThumbNail[static_cast<std::size_t>(s)];
        thumb->Click = [this, s] { imgThumbNail_Click(s); };
        thumb->DblClick = [this, s] { imgThumbNail_DblClick(s); };
        thumb->MouseDown = [this, s](int button, int, double, double) {
            imgThumbNail_MouseDown(s, button);
        };
    }
    bind(fraButtons, "fraButtons");
    bind(fraButtonLeft, "fraButtonLeft");
    bind(fraButtonRight, "fraButtonRight");
    bind(cmdSelectPage, "cmdSelectPage");
    bind(cmdClearPage, "cmdClearPage");
    bind(cmdSelectAll, "cmdSelectAll");
    bind(cmdClearAll, "cmdClearAll");
    bind(cmdSelectGroup, "cmdSelectGroup");
    bind(cmdClearGroup, "cmdClearGroup");
    bind(Label1, "Label1");
    bind(cmdPrevious, "cmdPrevious");
    bind(cmdExit, "cmdExit");
    bind(cmdNext, "cmdNext");
    bind(cmdStopNow, "cmdStopNow");
    bind(lblSelectEndMessage, "lblSelectEndMessage");
    bind(cmdContinue, "cmdContinue");
    bind(imgLarge, "imgLarge");
    bind(lblInvalidPicture, "lblInvalidPicture");
    bind(List1, "List1");

    cmdSelectPage->Click = [this] { cmdSelectPage_Click(); };
    cmdClearPage->Click = [this] { cmdClearPage_Click(); };
    cmdSelectAll->Click = [this] { cmdSelectAll_Click(); };
    cmdClearAll->Click = [this] { cmdClearAll_Click(); };
    cmdSelectGroup->Click = [this] { cmdSelectGroup_Click(); };
    cmdClearGroup->Click = [this] { cmdClearGroup_Click(); };
    cmdPrevious->Click = [this] { cmdPrevious_Click(); };
    cmdExit->Click = [this] { cmdExit_Click(); };
    cmdNext->Click = [this] { cmdNext_Click(); };
    cmdStopNow->Click = [this] { cmdStopNow_Click(); };
    cmdContinue->Click = [this] { cmdContinue_Click(); };
    imgLarge->Click = [this] { imgLarge_Click(); };

    // Without a thumbnail cache the reader stays empty and is handed to the decoder as it is. With
    // one, the lambda keeps a plain pointer, so the cache must outlive the decoder's reads.
    DecodeAhead::Reader reader;
    if (ThumbnailCache* cache = context_.services.thumbnails)
        reader = [cache](const QString& path, const ImageCodecs::ReadRequest& request) {
            return cache->read(path, request);
        };
    decoder_ = std::make_unique<DecodeAhead>(
        [this](DecodeAhead::Delivery delivery) { delivered(std::move(delivery)); },
        std::move(reader));
}

FilmStrip::~FilmStrip() = default;

// ---- Load ----

void FilmStrip::Form_Load() {
    SharedState& s = context_.state;
    main_ = s.MainForm;
    CloseAtActivate = false;
    // The window is fitted first, as the argument of the call, and the factor that comes back then
    // scales the controls.
    ScaleFormControls(*this, fitWindowToScreen(s, *this, FitFrame::Grows));

    // Selection mode needs the main window: entryCount, entryName and entryPath go through main_
    // without a null check whenever SelectingPhotos is true.
    SelectingPhotos = s.SelectPhotosMode && main_ != nullptr;
    Group = {};
    RightButtonPressed = false;
    LastClickedSlot = 0;
    SlotPaths = {};
    PageFilled = 0;
    enlarged_ = false;
    placeButtons();

    // Both lists are emptied together, since a row of List1 and the same index of ownFiles_ must
    // mean the same photo.
    ownFiles_.clear();
    List1->clear();
    if (knownExtension(s.FileTypeExt).isEmpty()) {
        showNumberedMessage(context_, MessageCode::LD014);
        // Only a flag is set here. The rest of the load still runs, and Form_Activate closes the
        // window.
        CloseAtActivate = true;
    } else if (!chooseFolder()) {
        CloseAtActivate = true;
    }

    PageOffset = 0;
    // Counted only after chooseFolder has filled List1; sizeToRows and the paging work from this
    // number.
    PhotoTotal = entryCount();
    cmdPrevious->setEnabled(false);
    StopLoading = false;
    ContinueLoading = false;
    ResumeSlot = 0;
    sizeToRows();

    // Must follow sizeToRows, which has just set the frame's top. Centring comes last because it
    // needs the final window height.
    cmdContinue->setTop(fraButtons->top() - 400);
    cmdStopNow->setTop((fraButtons->height() - cmdStopNow->height()) / 2);
    centre();
    s.NoticeScreen = 3;
}

// Positions are design values times the fitted factor: at 0.5 the 10800 wide frame becomes 5400.
// Outside selection mode the two side frames are hidden and the button frame is narrowed and
// moved.
void FilmStrip::placeButtons() {
    const double f = fittedScreenFactor(context_.state);
    if (SelectingPhotos) {
        fraButtons->setWidth(10800 * f);
        cmdPrevious->setLeft(3280 * f);
        cmdExit->setLeft(5000 * f);
        cmdNext->setLeft(6240 * f);
        cmdStopNow->setLeft(3200 * f);
        return;
    }
    fraButtonLeft->setVisible(false);
    fraButtonRight->setVisible(false);
    fraButtons->setWidth(5055 * f);
    fraButtons->setLeft(3315 * f);
    cmdPrevious->setLeft(360 * f);
    cmdExit->setLeft(2100 * f);
    cmdNext->setLeft(3360 * f);
    cmdStopNow->setLeft(300 * f);
}

// Tries the album's folder first, but only outside selection mode, with an index from 0 to 5 and a
// folder that is set. An index of -1, or an album that cannot be read, falls through silently to
// the source folder; only a failure there shows a message and returns false.
bool FilmStrip::chooseFolder() {
    SharedState& s = context_.state;
    SourceListing listing(*context_.services.files);
    listing.setExtension(s.FileTypeExt);

    bool listed = false;
    const int album = s.SelectedAlbum;
    if (!s.SelectPhotosMode && album >= 0 && album <= 5 &&
        !s.AlbumFolders[static_cast<std::size_t>(album)].isEmpty()) {
        folder_ = s.AlbumFolders[static_cast<std::size_t>(album)];
        listed = listing.setFolderPath(Paths::withoutTrailingSeparator(folder_)).ok();
    }
    if (!listed) {
        folder_ = s.SourceFolder;
        const FsResult read = listing.setFolderPath(Paths::withoutTrailingSeparator(folder_));
        if (!read.ok()) {
            context_.services.messages->ok(
                QStringLiteral("The folder \"%1\" cannot be read (%2). Its photos cannot be shown.")
                    .arg(folder_, read.text));
            return false;
        }
    }
    // entryPath joins folder_ and the file name directly, so the separator must be back in place
    // by now.
    folder_ = Paths::withTrailingSeparator(folder_);
    setCaption(folder_);
    context_.services.files->setCurrentFolder(folder_);

    for (const ListedFile& file : listing.entries()) {
        const qsizetype dot = file.name.lastIndexOf(QLatin1Char('.'));
        // Only three-character extensions are kept. "a.b.jpg" has its last dot at 3 and 7 - 3 - 1
        // = 3, so it is listed as "a.b"; "x.jpeg" gives 4 and is skipped, as is a name without a
        // dot.
        if (dot < 0 || file.name.size() - dot - 1 != 3)
            continue;
        ownFiles_ << file.name;
        List1->addItem(file.name.left(dot));
    }
    return true;
}

void FilmStrip::sizeToRows() {
    const double f = fittedScreenFactor(context_.state);
    const filmstrip::Rows rows = filmstrip::rowsFor(PhotoTotal, context_.state.SingleLineFilmStrip);
    // PageSize limits the slots that loadPage fills and clearSlots empties, so it must be set
    // before the first page loads.
    PageSize = rows.pageSize;
    setHeight(rows.windowHeight * f);
    fraButtons->setTop(rows.buttonsTop * f);
    cmdPrevious->setVisible(rows.pagingShown);
    cmdNext->setVisible(rows.pagingShown);
}

void FilmStrip::centre() {
    centreOnScreen(*this, 250);
}

// ---- Activation ----

void FilmStrip::Form_Activate() {
    if (CloseAtActivate) {
        cmdExit_Click();
        return;
    }
    // Done before the load, because ShowThumbNails returns only when the page is finished, stopped
    // or abandoned.
    SetToolTips(context_, context_.state.ToolTipsOn, QStringLiteral("FilmStripDisplay"), *this);
    ShowThumbNails();
}

// ---- Stopping, resuming, paging, return ----

void FilmStrip::cmdStopNow_Click() {
    // The run in ShowThumbNails watches this flag. When it ends, the outstanding decodes are
    // cancelled, while ResumeSlot keeps the slot reached.
    StopLoading = true;
    ContinueLoading = false;
    cmdStopNow->setVisible(false);
    cmdContinue->setVisible(true);
}

void FilmStrip::cmdContinue_Click() {
    StopLoading = false;
    // Makes loadPage skip clearSlots and keep ResumeSlot: stopped at slot 4, the page keeps slots
    // 0 to 3 and goes on from 4.
    ContinueLoading = true;
    cmdStopNow->setVisible(true);
    cmdContinue->setVisible(false);
    ShowThumbNails();
}

void FilmStrip::cmdNext_Click() {
    const bool singleLine = context_.state.SingleLineFilmStrip;
    // Moves on only if photos remain beyond this page. With a step of 24 and 30 photos, offset 0
    // goes to 24; there 6 are left and the call does nothing.
    if (PhotoTotal - PageOffset <= filmstrip::pageStep(singleLine))
        return;
    PageOffset += filmstrip::pageStep(singleLine);
    startPage();
}

void FilmStrip::cmdPrevious_Click() {
    const bool singleLine = context_.state.SingleLineFilmStrip;
    // Keeps the offset from going negative: with a step of 24, offset 24 returns to 0 and offset 0
    // stays.
    if (PageOffset < filmstrip::pageStep(singleLine))
        return;
    PageOffset -= filmstrip::pageStep(singleLine);
    startPage();
}

// The paging buttons are set for the new page before it loads, so that none leads past the
// list while the page is still loading.
void FilmStrip::startPage() {
    cmdStopNow->setVisible(true);
    cmdContinue->setVisible(false);
    StopLoading = false;
    // With this left true, loadPage would keep the old page's thumbnails and start at the old
    // ResumeSlot.
    ContinueLoading = false;
    const filmstrip::Paging paging =
        filmstrip::pagingAt(PhotoTotal, PageOffset, context_.state.SingleLineFilmStrip);
    cmdNext->setEnabled(paging.nextEnabled);
    cmdPrevious->setEnabled(paging.previousEnabled);
    // While a page is still loading this only sets restartPage_ and returns; the running load then
    // gives up its page and starts again with the new PageOffset.
    ShowThumbNails();
}

void FilmStrip::cmdExit_Click() {
    unload();
}

void FilmStrip::onUnload() {
    // Forgetting the tickets as well makes delivered() ignore a decode that still arrives after
    // the window has closed.
    cancelDecodes();
}

} // namespace ld
