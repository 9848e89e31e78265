// The main window: construction from the layout's control table, the wiring of every event to
// its handler, the load, the size that snaps back, and the close that runs Exit.

#include "mainwindow/MainWindow.h"

#include "common/Context.h"
#include "common/DrawnPictures.h"
#include "common/NewFeatureNotice.h"
#include "common/ScreenFit.h"
#include "common/ToolTips.h"
#include "folders/Settings.h"
#include "mainwindow/Layouts.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include <QIcon>
#include <QListWidget>
#include <QPixmap>

namespace ld {

namespace {

// Where a List1 entry keeps its real file name (the ListBox's ItemData is Qt::UserRole).
constexpr int RealFileNameRole = Qt::UserRole + 1;

// Form_Load looks this up under the program's AppId and puts the stored text into txtCommon.
const QString CommonTextValueName = QStringLiteral("CommonTextValue");

// The constructor calls this twice, since the base form needs its FormSpec before revised_ has a
// value. An empty or unknown layout string gives false and so selects the revised tables.
bool isOlderLayout(const QString& layout) {
    return layout == QLatin1String("1");
}

// The window sizes recorded in SharedState and the sizes Form_Resize compares them with both pass
// through here, so a fraction of a twip does not count as a resize.
int wholeTwips(double twips) {
    return Twips::round(twips);
}

// A stored option digit as a box value: only 1 ticks a box.
int boxValue(int digit) {
    // A stored 0, 2 or negative digit gives 0, so a box never receives a value other than 0 or 1.
    return digit == 1 ? 1 : 0;
}

} // namespace

// The base form and the member revised_ each test the layout argument, because ui::Form is
// constructed before any member of this class. The image maker is passed only for the newer
// layout, whose table holds the ImageBox row.
MainWindow::MainWindow(Context& context, const QString& layout)
    : ui::Form(*context.services.forms,
               isOlderLayout(layout) ? mainwindow::originalForm() : mainwindow::revisedForm()),
      context_(context), state_(context.state), revised_(!isOlderLayout(layout)) {
    // The picture only ever shows photos: it decodes each at the size it is shown.
    buildControls(revised_ ? mainwindow::revisedControls(ImageBox::maker({.autoScale = true}))
                           : mainwindow::originalControls());
    // The order is fixed: bind looks up controls that buildControls has just made, and wireEvents
    // dereferences the pointers that findControls fills.
    findControls();
    wireEvents();
}

MainWindow::~MainWindow() = default;

// ---- controls ----

void MainWindow::findControls() {
    // Each string has to match a name in the control table of the layout being built. Names
    // present in both tables are bound unconditionally; names of one table only belong in the
    // branch at the end, where the other layout's pointers stay null.
    bind(fraOptions, "fraOptions");
    bind(chkExpressPrint, "chkExpressPrint");
    bind(chkKeepOriginal, "chkKeepOriginal");
    bind(chkShowDate, "chkShowDate");
    bind(chkShowDateTime, "chkShowDateTime");
    bind(chkAutoAssign, "chkAutoAssign");
    bind(chkSetToolTips, "chkSetToolTips");
    bind(chkThumbNailMode, "chkThumbNailMode");
    bind(chkCaps1, "chkCaps1");
    bind(chkCapsA, "chkCapsA");
    bind(chkAppendToExisting, "chkAppendToExisting");
    bind(chkShowNewName, "chkShowNewName");
    bind(chkUseCommonText, "chkUseCommonText");
    bind(chkSpace, "chkSpace");
    bind(chkAlwaysSaveNames, "chkAlwaysSaveNames");
    bind(chkSaveNames, "chkSaveNames");
    bind(txtCommon, "txtCommon");
    bind(lblCommon, "lblCommon");
    bind(Line1, "Line1");

    bind(cmdAssignAlbums, "cmdAssignAlbums");
    bind(cmdClearDestination, "cmdClearDestination");
    bind(shpBox, "shpBox");
    bind(imgAlbum, "imgAlbum");
    bind(lblAlbumName, "lblAlbumName");

    bind(List1, "List1");
    bind(lblSteps, "lblSteps");
    bind(lblWIP, "lblWIP");
    bind(lblFolder, "lblFolder");
    bind(lblDestination, "lblDestination");
    bind(cmdSlideShow, "cmdSlideShow");
    bind(optViewAll, "optViewAll");
    bind(optViewSelected, "optViewSelected");
    bind(cmdFilmStrip, "cmdFilmStrip");
    bind(cmdSelectPhotos, "cmdSelectPhotos");
    bind(cmdLargePicture, "cmdLargePicture");
    bind(cmdPrint, "cmdPrint");

    if (revised_) {
        // Both tables call this control "imgMain", but its type differs, so each branch binds a
        // pointer of the right type and then shares it through the common base pointer. Exactly
        // one typed pointer ends up set, and loadMainPicture and clearMainPicture choose by
        // testing imgMainBox.
        bind(imgMainBox, "imgMain");
        imgMain = imgMainBox;
    } else {
        bind(imgMainPicture, "imgMain");
        imgMain = imgMainPicture;
    }
    bind(fraNoImage, "fraNoImage");
    bind(lblNoImage, "lblNoImage");
    bind(lblInvalidPicture, "lblInvalidPicture");
    bind(lblDateTime, "lblDateTime");
    bind(lblEstSizeMessage, "lblEstSizeMessage");
    bind(lblProgress, "lblProgress");
    bind(pbProgress, "pbProgress");
    bind(fraDupes, "fraDupes");
    bind(lblDupes, "lblDupes");
    bind(FileDupes, "FileDupes");
    bind(lstExif, "lstExif");

    bind(txtNewName, "txtNewName");
    bind(cmdPrevious, "cmdPrevious");
    bind(cmdNext, "cmdNext");
    bind(lblEnterMessage, "lblEnterMessage");
    bind(lblWhereAt, "lblWhereAt");
    bind(lblPRFX, "lblPRFX");
    bind(lblCopy, "lblCopy");
    bind(lblPrefixOnMessage, "lblPrefixOnMessage");
    bind(cmdBypassPrefix, "cmdBypassPrefix");
    bind(lblMetrics, "lblMetrics");
    bind(fraAutoAssign, "fraAutoAssign");
    bind(lblStartAt, "lblStartAt");
    bind(cmdStart, "cmdStart");
    bind(cmdAutoOptions, "cmdAutoOptions");
    bind(lblAAmetrics, "lblAAmetrics");

    bind(pbBottomCommand, "pbBottomCommand");
    bind(cmdDelete, "cmdDelete");
    bind(cmdMoveSelected, "cmdMoveSelected");
    bind(cmdSelectAll, "cmdSelectAll");
    bind(cmdClear, "cmdClear");
    bind(cmdRenameFolder, "cmdRenameFolder");
    bind(cmdRefreshList, "cmdRefreshList");
    bind(cmdEXIF, "cmdEXIF");
    bind(cmdManipulatePhoto, "cmdManipulatePhoto");
    bind(cmdSelectFolder, "cmdSelectFolder");
    bind(cmdUserManual, "cmdUserManual");
    bind(picUserManual, "picUserManual");
    bind(cmdAbout, "cmdAbout");
    bind(cmdExit, "cmdExit");

    // The controls of one layout only.
    if (revised_) {
        bind(lblOptionsMessage, "lblOptionsMessage");
        bind(pbAssignAlbums, "pbAssignAlbums");
        bind(fraViewButtons, "fraViewButtons");
        bind(imageDocy, "imageDocy");
        bind(cmdGetRes, "cmdGetRes");
    } else {
        bind(fraAssignAlbum, "fraAssignAlbum");
        bind(List2, "List2");
        bind(lblCompleted, "lblCompleted");
        bind(fraMessage, "fraMessage");
        bind(lblMessage, "lblMessage");
    }
}

// Every control event reaches its handler here, and only here.
void MainWindow::wireEvents() {
    // The older layout's express-print box is hidden and has no handler.
    if (revised_)
        chkExpressPrint->Click = [this] { chkExpressPrint_Click(); };
    // The check box handlers are attached during construction, before Form_Load runs, because
    // applyOptionDigits relies on setValue reaching them.
    chkKeepOriginal->Click = [this] { chkKeepOriginal_Click(); };
    chkShowDate->Click = [this] { chkShowDate_Click(); };
    chkShowDateTime->Click = [this] { chkShowDateTime_Click(); };
    chkAutoAssign->Click = [this] { chkAutoAssign_Click(); };
    chkSetToolTips->Click = [this] { chkSetToolTips_Click(); };
    chkThumbNailMode->Click = [this] { chkThumbNailMode_Click(); };
    chkCaps1->Click = [this] { chkCaps1_Click(); };
    chkCapsA->Click = [this] { chkCapsA_Click(); };
    chkAppendToExisting->Click = [this] { chkAppendToExisting_Click(); };
    chkShowNewName->Click = [this] { chkShowNewName_Click(); };
    chkUseCommonText->Click = [this] { chkUseCommonText_Click(); };
    chkSpace->Click = [this] { chkSpace_Click(); };
    chkAlwaysSaveNames->Click = [this] { chkAlwaysSaveNames_Click(); };
    chkSaveNames->Click = [this] { chkSaveNames_Click(); };

    cmdAbout->Click = [this] { cmdAbout_Click(); };
    cmdAssignAlbums->Click = [this] { cmdAssignAlbums_Click(); };
    cmdAutoOptions->Click = [this] { cmdAutoOptions_Click(); };
    cmdClear->Click = [this] { cmdClear_Click(); };
    cmdClearDestination->Click = [this] { cmdClearDestination_Click(); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    cmdEXIF->Click = [this] { cmdEXIF_Click(); };
    cmdExit->Click = [this] { cmdExit_Click(); };
    cmdBypassPrefix->Click = [this] { cmdBypassPrefix_Click(); };
    cmdFilmStrip->Click = [this] { cmdFilmStrip_Click(); };
    cmdMoveSelected->Click = [this] { cmdMoveSelected_Click(); };
    cmdSelectPhotos->Click = [this] { cmdSelectPhotos_Click(); };
    cmdLargePicture->Click = [this] { cmdLargePicture_Click(); };
    cmdNext->Click = [this] { cmdNext_Click(); };
    cmdManipulatePhoto->Click = [this] { cmdManipulatePhoto_Click(); };
    cmdPrevious->Click = [this] { cmdPrevious_Click(); };
    cmdPrint->Click = [this] { cmdPrint_Click(); };
    cmdRefreshList->Click = [this] { cmdRefreshList_Click(); };
    cmdSelectAll->Click = [this] { cmdSelectAll_Click(); };
    cmdStart->Click = [this] { cmdStart_Click(); };
    cmdRenameFolder->Click = [this] { cmdRenameFolder_Click(); };
    cmdSelectFolder->Click = [this] { cmdSelectFolder_Click(); };
    cmdSlideShow->Click = [this] { cmdSlideShow_Click(); };
    cmdUserManual->Click = [this] { cmdUserManual_Click(); };
    picUserManual->Click = [this] { picUserManual_Click(); };

    List1->Click = [this] { List1_Click(); };
    optViewAll->Click = [this] { optViewAll_Click(); };
    optViewSelected->Click = [this] { optViewSelected_Click(); };

    // The key code is passed on by reference, so a change the handler makes to it is seen by the
    // code that raised the event.
    txtNewName->KeyPress = [this](int& keyAscii) { txtNewName_KeyPress(keyAscii); };
    txtNewName->GotFocus = [this] { txtNewName_GotFocus(); };
    txtCommon->KeyPress = [this](int& keyAscii) { txtCommon_KeyPress(keyAscii); };

    fraAutoAssign->DblClick = [this] { fraAutoAssign_DblClick(); };
    lblStartAt->DblClick = [this] { lblStartAt_DblClick(); };
    lblAAmetrics->DblClick = [this] { lblAAmetrics_DblClick(); };

    // The index is captured by value: the clicks arrive long after the loop has ended, when a
    // reference to i would dangle. The bound 6 matches the size of the imgAlbum and lblAlbumName
    // arrays.
    for (int i = 0; i < 6; ++i) {
        imgAlbum[i]->Click = [this, i] { imgAlbum_Click(i); };
        lblAlbumName[i]->Click = [this, i] { lblAlbumName_Click(i); };
    }

    imgMain->DblClick = [this] { imgMain_DblClick(); };

    // The controls of one layout only.
    if (revised_) {
        cmdGetRes->Click = [this] { cmdGetRes_Click(); };
        wireOptionsPanel();
    } else {
        // These pointers are null in the newer layout, so wiring them outside this branch would
        // dereference null.
        List2->Click = [this] { List2_Click(); };
        fraMessage->DblClick = [this] { fraMessage_DblClick(); };
        for (int i = 0; i < 2; ++i)
            lblMessage[i]->DblClick = [this, i] { lblMessage_DblClick(i); };
    }
}

// ---- photo list entries ----

int MainWindow::addPhoto(const QString& fileName) {
    // The last dot decides: "a.b.JPG" is listed as "a.b". With no dot (-1) or only a leading one
    // (0), the whole name is shown, so the entry's text is not empty for a name such as ".jpg".
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    List1->addItem(dot > 0 ? fileName.left(dot) : fileName);
    // The position is asked of the list instead of being taken as the last row, so the file name
    // is stored on the right item even if the list places the entry elsewhere.
    const int index = List1->newIndex();
    if (QListWidgetItem* item = List1->listWidget()->item(index))
        item->setData(RealFileNameRole, fileName);
    return index;
}

// Works from the item's stored data, not its visible text, because the text has lost the
// extension. An index outside the list, such as -1 for no highlight, finds no item and gives an
// empty string.
QString MainWindow::photoFileName(int index) const {
    const QListWidgetItem* item = List1->listWidget()->item(index);
    if (!item)
        return QString();
    // An item without this data yields an invalid QVariant, whose toString is empty. The fallback
    // below then joins text and type: "IMG_1" with FileTypeExt "JPG" gives "IMG_1.JPG".
    const QString real = item->data(RealFileNameRole).toString();
    if (!real.isEmpty())
        return real;
    // An entry added without a file name: base name and the chosen type's extension.
    return List1->list(index) + QLatin1Char('.') + state_.FileTypeExt;
}

// No separator is inserted, so SourceFolder must already end with one. An empty name gives an
// empty path, not the bare folder, which a caller could otherwise take for a file.
QString MainWindow::photoPath(int index) const {
    const QString name = photoFileName(index);
    return name.isEmpty() ? QString() : state_.SourceFolder + name;
}

// A linear search in which the first match wins. The comparison is case-sensitive, so "img_1.jpg"
// does not find "IMG_1.JPG".
int MainWindow::findPhoto(const QString& fileName) const {
    for (int i = 0; i < List1->listCount(); ++i)
        if (photoFileName(i) == fileName)
            return i;
    return -1;
}

// ---- the picture ----

bool MainWindow::loadMainPicture(const QString& path) {
    return imgMainBox ? imgMainBox->LoadFromFile(path) : imgMainPicture->loadPicture(path);
}

void MainWindow::clearMainPicture() {
    if (imgMainBox)
        imgMainBox->Clear();
    else
        imgMainPicture->clear();
}

// ---- load ----

void MainWindow::onLoad() {
    Form_Load();
}

void MainWindow::showDesignPictures() {
    const QImage album = albumPicture();
    widget()->setWindowIcon(QIcon(QPixmap::fromImage(album)));
    for (ui::Image* picture : imgAlbum)
        picture->setPicture(album);
    const QImage manual = mainwindow::manualPicture();
    picUserManual->setPicture(manual);
    // Null in the older layout, which shows the manual's picture in picUserManual alone.
    if (imageDocy)
        imageDocy->setPicture(manual);
}

// The order matters: the window is shown and scaled first, positions are then derived from the
// scaled controls, state defaults follow, and the option boxes come last, so that what their
// handlers set is not overwritten by the defaults.
void MainWindow::Form_Load() {
    SharedState& s = state_;

    // The older layout skips the scaling below, so its factor is fixed at 1.
    if (!revised_)
        s.ScreenFactor = 1.0;
    // While this is set, Form_Resize returns at once. Without it, the showing, fitting and
    // centring below could snap the window to a size not yet recorded. Nothing in this function's
    // own lines clears it.
    s.LoadingMainForm = true;
    showDesignPictures();
    showModeless();

    if (revised_) {
        // The designed 11430 x 8160 twips are the client area: the controls fill it down to
        // the command bar along the bottom edge.
        const double factor = fitWindowToScreen(s, *this, FitFrame::Kept);
        ScaleFormControls(*this, factor);
        // The stored size is multiplied in place by the factor the controls were scaled with: a
        // width of 5000 at 0.8 becomes 4000. A second pass over the same values would shrink them
        // again.
        s.DisplayBoxWidth = wholeTwips(s.DisplayBoxWidth * factor);
        s.DisplayBoxHeight = wholeTwips(s.DisplayBoxHeight * factor);
        s.DisplayBoxTop = wholeTwips(imgMain->top());
    }

    centreOnScreen(*this, 250);
    // Gives the picture a 4:3 shape from its scaled width: 4000 wide makes 3000 high. The frames
    // placed below use this height, so it has to be set before them.
    imgMain->setHeight(imgMain->width() * 0.75);
    // Recorded only after fitting, since Form_Resize treats this height and width as the one
    // permitted size.
    s.MainFormHeight = wholeTwips(height());
    s.MainFormWidth = wholeTwips(width());
    // Half is taken from the display box's width, not the control's, and dividing by 2.0 keeps an
    // odd twip's half until the final rounding.
    s.DisplayBoxCentreX = wholeTwips(imgMain->left() + s.DisplayBoxWidth / 2.0);

    if (revised_)
        lblEstSizeMessage->setTop(lblDateTime->top() - 200);

    fraNoImage->move(imgMain->left(), imgMain->top(), imgMain->width() + 75, imgMain->height());
    // Centres the label by halving the space left over: a 4000 by 3000 frame and a 1000 by 400
    // label give 1500 and 1300.
    lblNoImage->move((fraNoImage->width() - lblNoImage->width()) / 2,
                     (fraNoImage->height() - lblNoImage->height()) / 2);

    fraDupes->setBackColor(mainwindow::Red);
    fraDupes->setBorderStyle(0);
    lblDupes->setForeColor(Qt::black);
    FileDupes->setForeColor(mainwindow::Red);
    // Centred over the picture's height, then lowered by 660: heights of 3000 and 1800 give 600 +
    // 660 = 1260.
    fraDupes->setTop((imgMain->height() - fraDupes->height()) / 2 + 660);

    // Has to come before lblSteps[0] is placed, which takes its top from this label.
    lblEnterMessage->setTop(lblWhereAt->top());
    lblSteps[0]->setForeColor(mainwindow::Red);
    lblSteps[1]->setForeColor(mainwindow::Red);
    lblSteps[0]->move(lblEnterMessage->left() - lblSteps[0]->width(), lblEnterMessage->top());

    fraAutoAssign->setWidth(txtNewName->width());
    fraAutoAssign->setLeft(txtNewName->left());
    // Lines up the panel's bottom edge with that of lblMetrics: a top of 7000, a height of 300 and
    // a panel 900 high give 6400.
    if (revised_)
        fraAutoAssign->setTop(lblMetrics->top() + lblMetrics->height() - fraAutoAssign->height());

    // Puts the label's right edge against the name box: a box at 2000 and a label 400 wide give
    // 1600.
    lblPRFX->setLeft(txtNewName->left() - lblPRFX->width());

    s.SlideShowMode = false;
    s.DuplicateRefused = false;
    s.BypassPrefix = false;
    s.SequenceStart = 1;
    // The list commands show an hourglass and put this pointer back when they finish, so it must
    // be read while the ordinary pointer is showing.
    s.SavedMousePointer = mousePointer();
    s.SequenceFormat = QStringLiteral("000");
    SetToolTips(context_, false, QStringLiteral("Main"), *this);
    s.CurrentListIndex = 0;
    s.ListClickGuard = false;
    s.MovingBackwards = false;
    // Slot 0 is a real album, so -1 stands for no album here and in HighlightedAlbumSlot.
    // cmdClearDestination_Click resets the two together as well.
    s.SelectedAlbum = -1;
    HighlightedAlbumSlot = -1;
    ReturningFromChild = false;
    s.AddSpaceAfterPrefix = true;
    s.SlideShowRunning = false;
    s.PhotoListChanged = false;
    // Reads the box before applyOptionDigits has given it the stored digit.
    s.SingleLineFilmStrip = chkThumbNailMode->value() == 1;
    // Read after scaling, because cmdClear_Click moves the picture back to this position.
    s.DisplayBoxLeft = wholeTwips(imgMain->left());
    s.SelectPhotosMode = false;
    s.KeepOriginalOn = false;
    s.AppendToExistingOn = false;
    s.BatchRunning = false;
    s.FilmStripOpen = false;
    if (!revised_)
        s.ToolTipsOn = true;
    s.ViewSelectedOnly = true;

    applyOptionDigits();

    txtCommon->setText(context_.services.settings->get(s.AppId, CommonTextValueName));

    // A stored 0 leaves tool tips off whatever was set before, including the older layout's
    // default of on.
    if (s.OptSetToolTips == 0)
        s.ToolTipsOn = false;

    s.MainFormLoaded = true;
    s.NoticeScreen = 2;
    // Comes last, once the window is laid out and marked as loaded. A nonzero flag in entry 2
    // suppresses the notice.
    if (revised_ && s.NoticeDoNotShow[2] == 0)
        ShowNewFeatureNotice(context_, 2);
}

// Each box is given its digit by value, so that its Click handler sets the live state.
void MainWindow::applyOptionDigits() {
    const SharedState& s = state_;
    chkExpressPrint->setValue(boxValue(s.OptExpressPrint));
    chkKeepOriginal->setValue(boxValue(s.OptKeepOriginal));
    // The box ends up unticked whatever digit is stored, in line with the KeepOriginalOn default
    // set in Form_Load.
    chkKeepOriginal->setValue(0);
    chkShowDate->setValue(boxValue(s.OptShowDate));
    chkShowDateTime->setValue(boxValue(s.OptShowDateTime));
    chkAutoAssign->setValue(boxValue(s.OptAutoAssign));
    chkSetToolTips->setValue(boxValue(s.OptSetToolTips));
    chkThumbNailMode->setValue(boxValue(s.OptThumbNailMode));
    chkCaps1->setValue(boxValue(s.OptCaps1));
    chkCapsA->setValue(boxValue(s.OptCapsA));
    chkAppendToExisting->setValue(boxValue(s.OptAppendToExisting));
    chkShowNewName->setValue(boxValue(s.OptShowNewName));
    chkUseCommonText->setValue(boxValue(s.OptUseCommonText));
    chkSpace->setValue(boxValue(s.OptSpace));

    bool someAlbum = false;
    for (const QString& folder : s.AlbumFolders)
        someAlbum = someAlbum || !folder.isEmpty();
    // With every album folder empty, both name-saving boxes keep the state they already have.
    // Otherwise a ticked chkAlwaysSaveNames also locks chkSaveNames.
    if (someAlbum) {
        chkAlwaysSaveNames->setValue(boxValue(s.OptAlwaysSaveNames));
        if (chkAlwaysSaveNames->value() == 1)
            chkSaveNames->setEnabled(false);
    }
}

// ---- size ----

void MainWindow::onResize() {
    Form_Resize();
}

// The user can minimise and restore the window, but not give it another size.
void MainWindow::Form_Resize() {
    // Three cases must not be corrected: the nested resize caused by the move below, a minimised
    // window, whose size is not the user's choice, and the load, when the permitted size may not
    // be recorded yet.
    if (resizing_ || windowState() == ui::WindowState::Minimized || state_.LoadingMainForm)
        return;
    if (wholeTwips(height()) == state_.MainFormHeight &&
        wholeTwips(width()) == state_.MainFormWidth)
        return;
    // Only the size goes back: the window stays where the user put it.
    resizing_ = true;
    // The move can raise another resize event before it returns; resizing_ makes that nested call
    // leave immediately and is cleared straight afterwards.
    move(left(), top(), state_.MainFormWidth, state_.MainFormHeight);
    resizing_ = false;
}

// ---- closing ----

void MainWindow::onCloseBox() {
    // The close box takes the same path as the Exit button, so both save the settings through
    // cmdExit_Click.
    Form_Unload();
}

void MainWindow::Form_Unload() {
    cmdExit_Click();
}

void MainWindow::cmdExit_Click() {
    // The second argument tells the shared routine that the main window is the one asking.
    SaveSettingsAndEnd(context_, SaveCaller::MainWindow);
}

} // namespace ld
