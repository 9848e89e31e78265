/*
 * Lets the user choose or create a folder and assign it to one of six album slots. The folder list
 * fills the name box; a typed name is checked on Enter, created by one command and assigned by
 * another, which writes AlbumNames and AlbumFolders in the shared state. NewAlbumPending marks a
 * name accepted but not yet created, and LastResetText holds the text the window itself last put
 * in the box. IgnoreTextChange keeps the window's own writes from counting as typing, and quiet_
 * keeps the drive and folder lists from answering each other.
 */
#include "folders/AlbumWindow.h"

#include "common/Context.h"
#include "common/DrawnPictures.h"
#include "common/Helpers.h"
#include "common/MainWindowFace.h"
#include "common/PhotoPlace.h"
#include "common/ScreenFit.h"
#include "common/SourceListing.h"
#include "common/ToolTips.h"
#include "folders/AlbumWindowPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"
#include "platform/ui/ScreenInfo.h"

namespace ld {

namespace {

constexpr int EnterKey = 13;

// The step hints that the commands move.
constexpr int HintStep4or5 = 4;
constexpr int HintStep5 = 5;
constexpr int HintStep6 = 6;

// Converts a slot number to an array index without a range check, so callers keep it within range
// first.
size_t at(int slot) {
    return static_cast<size_t>(slot);
}

} // namespace

AlbumWindow::AlbumWindow(Context& context)
    : ui::Form(*context.services.forms, design()), context_(context) {
    // The order matters: binding needs the built controls, and wiring uses the bound pointers.
    buildControls(controlTable());
    bindControls();
    wireEvents();
}

AlbumWindow::~AlbumWindow() = default;

// Ties each member to its control by name. The handlers use these members without a null test, so
// a new control has to be bound here before anything touches it.
void AlbumWindow::bindControls() {
    bind(Label2, "Label2");
    bind(Drives, "Drives");
    bind(Label3, "Label3");
    bind(Folders, "Folders");
    bind(Label5, "Label5");
    bind(cmdUseAlbum, "cmdUseAlbum");
    bind(cmdCreateAlbum, "cmdCreateAlbum");
    bind(cmdCreateUseAlbum, "cmdCreateUseAlbum");
    bind(lblDestinationAlbums, "lblDestinationAlbums");
    bind(shpBox, "shpBox");
    bind(imgAlbum, "imgAlbum");
    bind(lblAlbumName, "lblAlbumName");
    bind(lblAlbumNameSelected, "lblAlbumNameSelected");
    bind(txtAlbumName, "txtAlbumName");
    bind(chkIgnoreCaseChange, "chkIgnoreCaseChange");
    bind(cmdClear, "cmdClear");
    bind(cmdDeleteAlbum, "cmdDeleteAlbum");
    bind(cmdShowHideContent, "cmdShowHideContent");
    bind(cmdRemoveAssignment, "cmdRemoveAssignment");
    bind(cmdRemoveAll, "cmdRemoveAll");
    bind(imgThumbNail, "imgThumbNail");
    bind(cmdExit, "cmdExit");
    bind(fraFileList, "fraFileList");
    bind(imgFolder, "imgFolder");
    bind(lblFolderHeading, "lblFolderHeading");
    bind(lblFolderSelected, "lblFolderSelected");
    bind(Files, "Files");
    bind(lblSteps, "lblSteps");
    bind(lnStep6A, "lnStep6A");
    bind(lnStep6B, "lnStep6B");
}

void AlbumWindow::wireEvents() {
    Folders->Change = [this] { Folders_Change(); };
    Drives->Change = [this] { Drives_Change(); };
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value, so each picture and caption keeps its own slot number
        // after the loop has moved on.
        imgAlbum[at(i)]->Click = [this, i] { imgAlbum_Click(i); };
        lblAlbumName[at(i)]->Click = [this, i] { lblAlbumName_Click(i); };
    }
    txtAlbumName->KeyPress = [this](int& key) { txtAlbumName_KeyPress(key); };
    txtAlbumName->Change = [this] { txtAlbumName_Change(); };
    cmdClear->Click = [this] { cmdClear_Click(); };
    cmdCreateAlbum->Click = [this] { cmdCreateAlbum_Click(); };
    cmdCreateUseAlbum->Click = [this] { cmdCreateUseAlbum_Click(); };
    cmdUseAlbum->Click = [this] { cmdUseAlbum_Click(); };
    cmdRemoveAssignment->Click = [this] { cmdRemoveAssignment_Click(); };
    cmdRemoveAll->Click = [this] { cmdRemoveAll_Click(); };
    cmdShowHideContent->Click = [this] { cmdShowHideContent_Click(); };
    Files->Click = [this] { Files_Click(); };
    cmdDeleteAlbum->Click = [this] { cmdDeleteAlbum_Click(); };
    cmdExit->Click = [this] { cmdExit_Click(); };
    chkIgnoreCaseChange->Click = [this] { chkIgnoreCaseChange_Click(); };
}

void AlbumWindow::showAlbumPictures() {
    const QImage album = albumPicture();
    for (ui::Image* picture : imgAlbum)
        picture->setPicture(album);
}

// ---- Load and activation ----

void AlbumWindow::onLoad() {
    SharedState& s = context_.state;
    // Scaling comes before centring, which needs the final size of the window.
    ScaleFormControls(*this, fitWindowToScreen(s, *this, FitFrame::Grows));
    centreOnScreen(*this);
    showAlbumPictures();

    Files->setPath(Folders->path());
    CreateAndUseRunning = false;
    s.SelectedAlbum = 0;
    lblFolderSelected->setCaption(Folders->path());
    // Left set on purpose: text put in the box from here on is the window's own until a key press
    // or a folder change clears the flag.
    IgnoreTextChange = true;
    s.NoticeScreen = 5;
}

void AlbumWindow::onActivate() {
    SharedState& s = context_.state;
    SetToolTips(context_, s.ToolTipsOn, QStringLiteral("SelectAlbum"), *this);

    fraFileList->setLeft(shpBox[0]->left() - 600);
    fraFileList->setBorderStyle(0);

    resetNameBox(true);
    // Activation drops a name that was accepted but not created; otherwise cmdUseAlbum_Click would
    // go on refusing.
    NewAlbumPending = false;
    // Remembered each time the window fills the box. Enter and the create command compare with it
    // to tell a new name from the untouched text.
    LastResetText = txtAlbumName->text();
    focusNameBox();

    Folders->setPath(s.SourceDirListPath);

    for (int i = 0; i < 6; ++i) {
        shpBox[at(i)]->setBorderStyle(0);
        const QString& name = s.AlbumNames[at(i)];
        lblAlbumName[at(i)]->setCaption(name.isEmpty() ? albums::Available : name);
    }
    // A preselected slot outside 0..5 falls back to slot 0. This runs after the captions are set,
    // because the click handler reads them to decide which remove buttons are enabled.
    imgAlbum_Click(s.PreselectedAlbum < 0 || s.PreselectedAlbum > 5 ? 0 : s.PreselectedAlbum);
}

// ---- Small steps ----

void AlbumWindow::resetNameBox(bool own) {
    // With `own` set, the change handler ignores the new text and the flag then returns to its
    // former value. With `own` false the caller's flag decides, so the reset can count as typing.
    const bool before = IgnoreTextChange;
    if (own)
        IgnoreTextChange = true;
    // The box ends with a separator so that a new folder name can be typed straight after the
    // selected path.
    txtAlbumName->setText(Paths::withTrailingSeparator(Folders->path()));
    if (own)
        IgnoreTextChange = before;
}

void AlbumWindow::focusNameBox() {
    // The box is disabled while the content panel is open; focus and caret are then left alone.
    if (!txtAlbumName->enabled())
        return;
    if (isVisible())
        txtAlbumName->setFocus();
    // The caret goes to the end, so typing extends the path instead of going in front of it.
    txtAlbumName->setSelStart(static_cast<int>(txtAlbumName->text().size()));
}

void AlbumWindow::setMainCaption(int slot, const QString& caption) {
    // Without a main window the caption is simply not passed on.
    if (MainWindowFace* main = context_.state.MainForm)
        main->showAlbumName(slot, caption);
}

bool AlbumWindow::someSlotAssigned() const {
    // Judges by the captions, not by the shared names, so callers must update a caption before
    // they ask.
    for (const ui::Label* caption : lblAlbumName) {
        if (caption->caption() != albums::Available)
            return true;
    }
    return false;
}

void AlbumWindow::refreshFolderLists() {
    // Both lists are reread, so that a new folder turns up in this window and in the shared
    // listing.
    Folders->refresh();
    context_.listing.refreshFolders();
}

void AlbumWindow::showHint(int index, bool shown) {
    // A hint is shown only while tool tips are on; hiding works in either case.
    lblSteps[at(index)]->setVisible(shown && context_.state.ToolTipsOn);
}

void AlbumWindow::showStep6(bool shown) {
    showHint(HintStep6, shown);
    // The two lines belong to the step 6 hint and follow the same condition.
    lnStep6A->setVisible(shown && context_.state.ToolTipsOn);
    lnStep6B->setVisible(shown && context_.state.ToolTipsOn);
}

// ---- Drive and folder lists ----

void AlbumWindow::Folders_Change() {
    // Set while the other handler is moving the lists, so that the change is not handled a second
    // time.
    if (quiet_)
        return;
    IgnoreTextChange = true;
    cmdUseAlbum->setEnabled(true);
    showHint(HintStep4or5, true);
    showHint(HintStep5, false);
    showStep6(false);

    const QString path = Folders->path();
    lblFolderSelected->setCaption(path);
    // The preview belonged to a file in the previous folder.
    if (imgThumbNail->visible())
        imgThumbNail->clear();
    // Kept for SaveRestoreAlbumControls: a folder change resets the name box, so the saved state
    // of the Clear button no longer applies when the panel closes.
    FolderChangedWhileShown = fraFileList->visible();

    // The drive list follows a folder opened on another volume.
    quiet_ = true;
    Drives->setDrive(path);
    quiet_ = false;
    // cmdUseAlbum_Click resolves a relative path against this current folder.
    context_.services.files->setCurrentFolder(path);
    Files->setPath(path);

    resetNameBox(true);
    LastResetText = txtAlbumName->text();
    focusNameBox();
    // From here on, a change of the text counts as typing again.
    IgnoreTextChange = false;
}

void AlbumWindow::Drives_Change() {
    if (quiet_)
        return;
    // Taken before the switch, for the message and for putting the drive list back if the drive
    // cannot be opened.
    const QString before = Folders->path();
    const QString drive = Drives->drive();
    // Rereading the drive list may change its selection, which must not start this handler again.
    quiet_ = true;
    Drives->refresh();
    quiet_ = false;
    if (Folders->setPath(drive))
        return;
    // A drive that cannot be read: the lists stay where they were.
    context_.services.messages->ok(
        QStringLiteral("The drive \"%1\" cannot be read. The folder list stays on \"%2\".")
            .arg(drive, before));
    quiet_ = true;
    Drives->setDrive(before);
    quiet_ = false;
}

// ---- Slots ----

void AlbumWindow::imgAlbum_Click(int index) {
    if (index < 0 || index > 5)
        return;
    // All frames are cleared first, so exactly one slot stays marked.
    for (ui::Shape* box : shpBox)
        box->setBorderStyle(0);
    shpBox[at(index)]->setBorderStyle(1);
    context_.state.SelectedAlbum = index;

    // An enabled Clear button means that typed text is waiting in the box. Selecting a slot must
    // not enable Use for a name that has not been created.
    if (!cmdClear->enabled()) {
        cmdUseAlbum->setEnabled(true);
        showHint(HintStep4or5, true);
        showHint(HintStep5, false);
    }
    showStep6(false);

    // An unassigned slot is recognised by its "available" caption, so there is nothing to remove
    // from it.
    cmdRemoveAssignment->setEnabled(lblAlbumName[at(index)]->caption() != albums::Available);
    cmdRemoveAll->setEnabled(someSlotAssigned());
}

void AlbumWindow::lblAlbumName_Click(int index) {
    imgAlbum_Click(index);
}

// ---- Name box ----

void AlbumWindow::txtAlbumName_KeyPress(int& keyAscii) {
    SharedState& s = context_.state;
    // Done for every key, before the test for Enter, so that the text change this key causes is
    // taken as typing.
    IgnoreTextChange = false;
    if (keyAscii != EnterKey)
        return;
    setMousePointer(ui::Pointer::Hourglass);

    // Automatic upper and lower case applies unless the box is ticked.
    if (chkIgnoreCaseChange->value() != 1) {
        // Both flags hold for this block only, so the rewritten text does not count as typing.
        const auto busy = ui::GuardFlag::setThenClear(s.TextBusy);
        const auto ignore = ui::GuardFlag::setThenClear(IgnoreTextChange);
        const MainWindowFace* main = s.MainForm;
        // Without a main window the default case rule is used.
        const AutomaticCase rule = main ? main->automaticCase() : AutomaticCase{};
        txtAlbumName->setText(albums::withAutomaticCase(txtAlbumName->text(), rule));
    }

    // The window's own text ends with a separator too, so the comparison below is between like
    // forms.
    if (!txtAlbumName->text().endsWith(Paths::separator()))
        txtAlbumName->setText(txtAlbumName->text() + Paths::separator());
    focusNameBox();

    const QString text = txtAlbumName->text();
    // A text that differs from the window's own only in case names no new album, so it gets
    // neither a message nor the create buttons.
    if (text.compare(LastResetText, Qt::CaseInsensitive) != 0) {
        const QString problem = albums::typedAlbumProblem(text);
        if (!problem.isEmpty()) {
            context_.services.messages->ok(problem);
        } else if (FileExists(context_, text)) {
            context_.services.messages->ok(albums::AlreadyExists);
        } else {
            // Enter only accepts the name; the folder is made by the create commands. Until then
            // this flag makes cmdUseAlbum_Click refuse.
            NewAlbumPending = true;
            cmdCreateAlbum->setEnabled(true);
            cmdCreateUseAlbum->setEnabled(true);
            showStep6(true);
        }
    }

    // The pointer is put back only if it is still the hourglass set above.
    if (mousePointer() == ui::Pointer::Hourglass)
        setMousePointer(s.SavedMousePointer);
}

void AlbumWindow::txtAlbumName_Change() {
    if (IgnoreTextChange)
        return;
    // Typed text cannot be assigned directly, so Use goes off and Clear comes on. imgAlbum_Click
    // reads the state of Clear as the sign of typed text.
    cmdUseAlbum->setEnabled(false);
    cmdClear->setEnabled(true);
    showHint(HintStep4or5, false);
    showHint(HintStep5, true);
}

void AlbumWindow::cmdClear_Click() {
    cmdClear->setEnabled(false);
    cmdCreateAlbum->setEnabled(false);
    cmdCreateUseAlbum->setEnabled(false);
    showHint(HintStep4or5, true);
    showHint(HintStep5, false);
    showStep6(false);

    // Stays set until the next key press.
    IgnoreTextChange = true;
    // The typed name is replaced by the folder selected in the list, which is why Use can be
    // enabled again below.
    resetNameBox(true);
    NewAlbumPending = false;
    cmdUseAlbum->setEnabled(true);
    LastResetText = txtAlbumName->text();
    focusNameBox();
}

void AlbumWindow::chkIgnoreCaseChange_Click() {
    focusNameBox();
}

// ---- Create and assign ----

void AlbumWindow::cmdCreateAlbum_Click() {
    // Only a name accepted by Enter can be created.
    if (!NewAlbumPending)
        return;
    cmdClear->setEnabled(false);
    const QString text = txtAlbumName->text();
    // The box holds the window's own text again, so there is no new folder to make.
    if (text.compare(LastResetText, Qt::CaseInsensitive) == 0)
        return;

    // The box may have been changed since Enter accepted the name.
    const QString problem = albums::typedAlbumProblem(text);
    // A name that fails the check never reaches createFolder, and its own problem text is shown
    // below instead of the general failure message.
    const FsResult created = problem.isEmpty() ? context_.services.files->createFolder(text)
                                               : FsResult::failure(FsError::InvalidName, problem);

    if (created.ok()) {
        refreshFolderLists();
        cmdUseAlbum->setEnabled(true);
        cmdCreateAlbum->setEnabled(false);
        cmdCreateUseAlbum->setEnabled(false);
        showHint(HintStep4or5, true);
        showHint(HintStep5, false);
        showStep6(false);
        // In the combined command the text must stay, because cmdCreateUseAlbum_Click tests and
        // assigns that very path afterwards.
        if (!CreateAndUseRunning) {
            resetNameBox(true);
            LastResetText = txtAlbumName->text();
            focusNameBox();
        }
        // Cleared before returning, since cmdUseAlbum_Click refuses while a name is pending.
        NewAlbumPending = false;
        return;
    }

    context_.services.messages->ok(problem.isEmpty() ? albums::CreateFailed : problem);
    if (!CreateAndUseRunning) {
        // Not the window's own: the change handler takes it as typing.
        IgnoreTextChange = false;
        resetNameBox(false);
        LastResetText = txtAlbumName->text();
        focusNameBox();
    }
    // Cleared after a failure as well: the next attempt needs Enter again.
    NewAlbumPending = false;
}

void AlbumWindow::cmdCreateUseAlbum_Click() {
    // Tells both commands called below that they run as one, so the typed path survives until it
    // has been assigned.
    CreateAndUseRunning = true;
    cmdCreateAlbum_Click();
    // Only a folder that exists is assigned: a failed creation leaves the slot as it was.
    const QString text = txtAlbumName->text();
    // Looks at the disk because cmdCreateAlbum_Click gives no result and may return early. A
    // folder that was already there is assigned too.
    if (context_.services.files->isFolder(text)) {
        cmdUseAlbum_Click();
    } else {
        context_.services.messages->ok(albums::notCreatedRefusal(text));
        focusNameBox();
    }
    CreateAndUseRunning = false;
}

void AlbumWindow::cmdUseAlbum_Click() {
    SharedState& s = context_.state;
    cmdRemoveAssignment->setEnabled(true);
    cmdRemoveAll->setEnabled(true);
    cmdClear->setEnabled(false);

    // The name was accepted but its folder is not made yet; the step 6 hint points to the create
    // commands.
    if (NewAlbumPending) {
        context_.services.messages->ok(albums::NotAccepted);
        cmdUseAlbum->setEnabled(false);
        showHint(HintStep4or5, false);
        showHint(HintStep5, false);
        showStep6(true);
        return;
    }

    const QString text = txtAlbumName->text();
    // Refused before either array is written, so the slot keeps its former assignment.
    if (albums::lastSeparatorBeforeEnd(text) < 0) {
        context_.services.messages->ok(albums::InvalidFolderName + Folders->path());
        return;
    }

    // The selected slot comes from the shared state, and at() does not check it: a 7 would be
    // taken as 5.
    const int slot = std::clamp(s.SelectedAlbum, 0, 5);
    const QString name = albums::albumNameOf(text);
    // A relative path is the folder the user sees now, wherever the program is later.
    const QString folder =
        albums::absoluteAlbumPath(text, context_.services.files->currentFolder());
    // The name and the folder of a slot are written together. The folder is stored with a trailing
    // separator, whatever form was typed.
    s.AlbumNames[at(slot)] = name;
    s.AlbumFolders[at(slot)] = Paths::withTrailingSeparator(folder);

    if (!name.isEmpty()) {
        const QString caption = QLatin1Char('"') + name + QLatin1Char('"');
        setMainCaption(slot, caption);
        lblAlbumName[at(slot)]->setCaption(caption);
    } else {
        // No name can be taken from the path, but the folder has been stored above; the main
        // window shows the root caption instead of a name.
        context_.services.messages->ok(albums::NoFolderAtRoot);
        setMainCaption(slot, albums::RootCaption);
    }

    // The box still holds the path of the new folder, kept by cmdCreateAlbum_Click; now it returns
    // to the folder selected in the list.
    if (CreateAndUseRunning)
        resetNameBox(true);
    LastResetText = txtAlbumName->text();
    focusNameBox();
}

void AlbumWindow::cmdRemoveAssignment_Click() {
    SharedState& s = context_.state;
    const int slot = std::clamp(s.SelectedAlbum, 0, 5);
    s.AlbumNames[at(slot)].clear();
    s.AlbumFolders[at(slot)].clear();
    setMainCaption(slot, QString());
    lblAlbumName[at(slot)]->setCaption(albums::Available);
    cmdRemoveAssignment->setEnabled(false);
    // LastAlbumClicked counts from 1, with 0 for none, while slots count from 0: removing slot 2
    // clears a stored 3.
    if (s.LastAlbumClicked == slot + 1)
        s.LastAlbumClicked = 0;
    // Asked after the caption was reset, because someSlotAssigned reads the captions.
    cmdRemoveAll->setEnabled(someSlotAssigned());
}

void AlbumWindow::cmdRemoveAll_Click() {
    SharedState& s = context_.state;
    for (int i = 0; i < 6; ++i) {
        shpBox[at(i)]->setBorderStyle(0);
        s.AlbumNames[at(i)].clear();
        s.AlbumFolders[at(i)].clear();
        setMainCaption(i, QString());
        lblAlbumName[at(i)]->setCaption(albums::Available);
    }
    cmdRemoveAll->setEnabled(false);
    cmdRemoveAssignment->setEnabled(false);
    // Selecting slot 0 comes after the loop, so the handler finds every caption available and
    // leaves both remove buttons disabled.
    imgAlbum_Click(0);
    s.LastAlbumClicked = 0;
}

// ---- Content panel ----

void AlbumWindow::cmdShowHideContent_Click() {
    // The panel's own visibility is the state that this command toggles.
    if (!fraFileList->visible()) {
        // The states are saved once, on opening. Saving again while the panel is open would record
        // the disabled controls.
        SaveRestoreAlbumControls(QStringLiteral("SaveState"));
        fraFileList->setVisible(true);
        imgThumbNail->setVisible(true);
        cmdShowHideContent->setCaption(QStringLiteral("Hide Content"));
    } else {
        SaveRestoreAlbumControls(QStringLiteral("RestoreState"));
        fraFileList->setVisible(false);
        imgThumbNail->setVisible(false);
        cmdShowHideContent->setCaption(QStringLiteral("Show Content"));
    }
}

void AlbumWindow::SaveRestoreAlbumControls(const QString& mode) {
    // Saving and restoring walk the same controls in the same order: these seven first, then the
    // hints, the two lines and Remove All. A control added to one branch must be added to the
    // other at the same position, and SavedControlStates must have room for it.
    ui::Control* enabledOnes[] = {txtAlbumName,      cmdRemoveAssignment, cmdExit,    cmdClear,
                                  cmdCreateUseAlbum, cmdCreateAlbum,      cmdUseAlbum};
    if (mode == QLatin1String("SaveState")) {
        size_t n = 0;
        for (ui::Control* c : enabledOnes)
            SavedControlStates[n++] = c->enabled();
        for (ui::Label* hint : lblSteps)
            SavedControlStates[n++] = hint->visible();
        SavedControlStates[n++] = lnStep6A->visible();
        SavedControlStates[n++] = lnStep6B->visible();
        SavedControlStates[n++] = cmdRemoveAll->enabled();

        // Switching off starts only after all states have been read.
        for (ui::Control* c : enabledOnes)
            c->setEnabled(false);
        cmdRemoveAll->setEnabled(false);
        for (ui::Label* hint : lblSteps)
            hint->setVisible(false);
        lnStep6A->setVisible(false);
        lnStep6B->setVisible(false);
        lblAlbumNameSelected->setVisible(false);
    } else if (mode == QLatin1String("RestoreState")) {
        size_t n = 0;
        for (ui::Control* c : enabledOnes)
            c->setEnabled(SavedControlStates[n++]);
        for (ui::Label* hint : lblSteps)
            hint->setVisible(SavedControlStates[n++]);
        lnStep6A->setVisible(SavedControlStates[n++]);
        lnStep6B->setVisible(SavedControlStates[n++]);
        cmdRemoveAll->setEnabled(SavedControlStates[n++]);
        lblAlbumNameSelected->setVisible(true);
        // Runs after the name box has its enabled state back, since focusNameBox skips a disabled
        // box.
        focusNameBox();
        // Overrides the state restored above: the folder change has reset the box, so there is no
        // typed text to clear.
        if (FolderChangedWhileShown)
            cmdClear->setEnabled(false);
    }
}

void AlbumWindow::Files_Click() {
    SharedState& s = context_.state;
    const QString name = Files->fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name without a dot leaves the present preview as it is, while an extension not in the list
    // clears it.
    if (dot < 0)
        return;
    static const QStringList previewable = {"JPG", "BMP", "GIF", "PNG", "jpg", "bmp", "gif", "png"};
    // The extension must match in one case throughout: "JPG" and "jpg" are previewed, "Jpg" is
    // not.
    if (!previewable.contains(name.mid(dot + 1), Qt::CaseSensitive)) {
        imgThumbNail->clear();
        return;
    }

    const QString path = Paths::join(Files->path(), name);
    // Centred between "Remove All" and the right edge of "Return".
    const PhotoBox box{
        static_cast<double>(s.ThumbMaxWidth), static_cast<double>(s.ThumbMaxHeight),
        [this](double width, double) {
            // With Remove All starting at 1000, Return ending at 5000 and a width of 2000, the
            // left edge is (1000 + 5000 - 2000) / 2 = 2000, which leaves 1000 free on each side.
            // The top stays where it is.
            return QPointF((cmdRemoveAll->left() + cmdExit->left() + cmdExit->width() - width) / 2,
                           imgThumbNail->top());
        }};
    moveToPlace(*imgThumbNail, showPhotoPlace(s, *context_.services.messages, path, box,
                                              manager().screen().twips()));
    // The size is tested first, so loading is not tried for an empty file. Either failure clears
    // the preview, so no earlier picture stays under the new selection.
    if (context_.services.files->fileSize(path) <= 0 || !imgThumbNail->loadPicture(path))
        imgThumbNail->clear();
}

// ---- Return ----

void AlbumWindow::cmdExit_Click() {
    // The folder list goes back to the shared source path before the window closes, undoing the
    // browsing done here.
    Folders->setPath(context_.state.SourceDirListPath);
    unload();
}

} // namespace ld
