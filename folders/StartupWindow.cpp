/*
 * Runs the start-up window: it keeps a drive list, a folder list, the shared source listing and a
 * file list in step, and hands the chosen folder's photos to the main window. A folder change
 * flows from Folders_Change into the listing, then through fillFiles into `Files`, and a selected
 * file goes on to the thumbnail. Two flags hold back handlers while code sets controls: quiet_ for
 * the drive and folder lists, the shared SuppressEvents for option, check box and file clicks.
 * Choices go straight into the shared state, where MainFormLoaded separates the first visit from
 * later ones.
 */
#include "folders/StartupWindow.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/NewFeatureNotice.h"
#include "common/PhotoPlace.h"
#include "common/ScreenFit.h"
#include "common/SourceListing.h"
#include "common/ToolTips.h"
#include "folders/Settings.h"
#include "platform/fs/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormManager.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Runs.h"
#include "platform/ui/ScreenInfo.h"

#include <QDir>
#include <cmath>

namespace ld {

namespace {

// Indexed by the optFileType button number and by FileTypeIndex, so the order must match the
// buttons: index 1 lists "*.bmp". A new type also needs the bounds of 4 and 3 in wireEvents and
// onLoad raised, and an entry in the previewable list of Files_Click.
const char* const TypeExtensions[] = {"jpg", "bmp", "gif", "png"};

// The most photos a photo list can hold: its counts and indexes are 16-bit.
constexpr int MaxPhotos = 32767;

// The window stands this far above the middle of the screen.
constexpr double AboveMiddle = 300;

const QString LayoutMessage = QStringLiteral(
    "Your selection for the Main Processing Screen is being changed per your request. You can "
    "only do this during the initial display of the Select Folders screen. Once you select the "
    "USE FOLDER command button, you cannot change the option until you first EXIT and then "
    "RESTART Lumo Dexel. You are not, however, limited in how often you change from one option "
    "to another as long as you remember to restart before making the selection.");

const QString ScreenFitMessage = QStringLiteral(
    "With this Main Processing screen option, you also have the option of selecting whether or "
    "not you want the Lumo Dexel screens to automatically resize to accomodate high resolution "
    "monitors. Your selection is retained for future executions of Lumo Dexel. However, like "
    "the selection for the Main Processing screen above, you can only make this change during "
    "the initial display of the Select Folder screen.");

const QString MaintenanceQuestion = QStringLiteral(
    "You have selected a special maintenance command that allows you the opportunity to restore "
    "all the  \"New Release Notes Messages\". This has been provided to accomodate those "
    "situations when you chose not display these messages, but did so un-intentionally. "
    "Therefore, you now have the option of keeping things as they are, or choose to have these "
    "messages restored so they all display. Select  \"YES\"  if you want them re-displayed. "
    "Select  \"NO\"  if you want to continue to have them hidden from view.");

// The mounted volume that holds path ("/" when no other does).
QString volumeOf(const QString& path) {
    // "/" is the starting answer, so a path on no other listed volume still gets one.
    QString best = QStringLiteral("/");
    for (const QString& volume : ui::DriveList::volumes()) {
        // The separator is added before comparing so that "/media/card2/x" does not count as lying
        // on "/media/card".
        const bool holds = path == volume || path.startsWith(Paths::withTrailingSeparator(volume));
        // Volumes can nest, so the longest match wins: "/media/card/DCIM" lies on both "/" and
        // "/media/card", and the second is returned.
        if (holds && volume.size() > best.size())
            best = volume;
    }
    return best;
}

// A name's extension as the photo list takes it: the text after the last ".", or none.
bool extensionOf(const QString& name, QString& extension) {
    // Only the last dot counts: "trip.old.jpg" gives "jpg". A name ending in a dot gives an empty
    // extension and still returns true; without a dot the result is false and extension is left
    // untouched.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    extension = name.mid(dot + 1);
    return true;
}

// A listed file the photo list takes: an extension of exactly three characters, and not empty.
bool isPhoto(const ListedFile& file) {
    QString extension;
    // The size is the one read with the folder, so an empty file (0) and an entry of unknown size
    // (-1) are both left out, although `Files` still shows them.
    return extensionOf(file.name, extension) && extension.size() == 3 && file.size > 0;
}

} // namespace

StartupWindow::StartupWindow(Context& context)
    : ui::Form(*context.services.forms, design()), context_(context) {
    // The order matters: the controls must exist before bindControls can look them up by name, and
    // wireEvents dereferences the pointers that binding fills.
    buildControls(controlTable());
    bindControls();
    wireEvents();
    // The callback captures this window, while the listing lives on after it; the destructor
    // therefore has to take it back.
    context_.listing.setFolderView(this, [this] { Folders->refresh(); });
}

StartupWindow::~StartupWindow() {
    context_.listing.clearFolderView(this);
}

void StartupWindow::bindControls() {
    bind(Label1, "Label1");
    bind(picType, "picType");
    bind(optFileType, "optFileType");
    bind(Label2, "Label2");
    bind(Drives, "Drives");
    bind(Label5, "Label5");
    bind(Label3, "Label3");
    bind(Folders, "Folders");
    bind(cmdSetDefault, "cmdSetDefault");
    bind(lblDefaultFolderMessage, "lblDefaultFolderMessage");
    bind(Label4, "Label4");
    bind(picButtons, "picButtons");
    bind(cmdUseFolder, "cmdUseFolder");
    bind(cmdExit, "cmdExit");
    bind(imgFolder, "imgFolder");
    bind(lblFolderHeading, "lblFolderHeading");
    bind(Files, "Files");
    bind(imgThumbNail, "imgThumbNail");
    bind(optOriginal, "optOriginal");
    bind(optRevised, "optRevised");
    bind(chkAutoFit, "chkAutoFit");
    bind(optTest, "optTest");
    bind(lblFolderSelected, "lblFolderSelected");
    bind(chkSetToolTips, "chkSetToolTips");
    bind(Label6, "Label6");
    bind(Label7, "Label7");
    bind(lblSteps, "lblSteps");
}

// Handlers also run when code changes a control, which is why the setters in this class are
// wrapped in quiet_ or SuppressEvents wherever the handler's work is not wanted.
void StartupWindow::wireEvents() {
    Drives->Change = [this] { Drives_Change(); };
    Folders->Change = [this] { Folders_Change(); };
    Files->Click = [this] { Files_Click(); };
    for (int i = 0; i < 4; ++i)
        optFileType[static_cast<size_t>(i)]->Click = [this, i] { optFileType_Click(i); };
    optOriginal->Click = [this] { optOriginal_Click(); };
    optRevised->Click = [this] { optRevised_Click(); };
    optTest->Click = [this] { optTest_Click(); };
    chkAutoFit->Click = [this] { chkAutoFit_Click(); };
    chkSetToolTips->Click = [this] { chkSetToolTips_Click(); };
    imgThumbNail->DblClick = [this] { imgThumbNail_DblClick(); };
    cmdSetDefault->Click = [this] { cmdSetDefault_Click(); };
    cmdUseFolder->Click = [this] { cmdUseFolder_Click(); };
    cmdExit->Click = [this] { cmdExit_Click(); };
}

// ---- Load and activation ----

// The program's start (folders/ProgramStart.h) has run before the first load: this load shows
// what it set.
void StartupWindow::onLoad() {
    SharedState& s = context_.state;
    const bool firstVisit = !s.MainFormLoaded;

    // The lists start at the process's current folder on the first visit and at the source
    // folder afterwards; a folder that has gone since gives way to the next that can be shown.
    FileSystem& files = *context_.services.files;
    // SourceDirListPath is written by cmdUseFolder_Click, so a later visit opens on the folder
    // used last.
    const QString wanted = firstVisit ? files.currentFolder() : s.SourceDirListPath;
    quiet_ = true;
    // Tried in order until one can be shown: the wanted folder, the process's current folder, the
    // home folder, the root. An empty candidate is skipped.
    for (const QString& candidate :
         {wanted, files.currentFolder(), QDir::homePath(), Paths::separator()}) {
        if (!candidate.isEmpty() && Folders->setPath(candidate))
            break;
    }
    Drives->setDrive(Folders->path());
    quiet_ = false;
    files.setCurrentFolder(Folders->path());
    // Folders_Change returned early because of quiet_, so its work is done here by hand: drive,
    // current folder and listing all follow the path really shown, which may not be the wanted
    // one.
    context_.listing.setFolderPath(Folders->path());
    if (!wanted.isEmpty() && Folders->path() != wanted)
        context_.services.messages->ok(
            QStringLiteral("The folder \"%1\" cannot be found or read. The folder list shows "
                           "\"%2\" instead.")
                .arg(wanted, Folders->path()));

    chkSetToolTips->setValue(s.ToolTipsOn ? 1 : 0);

    {
        // Without the guard, setting the tick would run chkAutoFit_Click, which changes
        // ScreenFactor and resizes the window as if the user had clicked.
        const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
        chkAutoFit->setValue(s.AutoScreenFit == 1 ? 1 : 0);
    }
    if (s.FolderUsed)
        chkAutoFit->setEnabled(false);

    // Whole twips, an exact half to the even number.
    s.ThumbMaxHeight = static_cast<int>(std::nearbyint(1000 * s.ScreenFactor));
    // With a ScreenFactor of 1.5 the width is 1912.5, stored as 1912. PreviewSelectedFile uses
    // both limits as the box the thumbnail must fit.
    s.ThumbMaxWidth = static_cast<int>(std::nearbyint(1275 * s.ScreenFactor));

    // The window is resized first, since its controls are then scaled by the factor this call
    // returns.
    const double factor = fitWindowToScreen(s, *this, FitFrame::Grows);
    centreOnScreen(*this, AboveMiddle);
    ScaleFormControls(*this, factor);

    // Clamped because the value indexes a four-entry array: -1 selects "jpg" and 7 selects "png".
    const int type = std::clamp(s.FileTypeIndex, 0, 3);
    ui::OptionButton* typeButton = optFileType[static_cast<size_t>(type)];
    // A button that is already set would report no change, so its handler is called directly.
    // Either way optFileType_Click runs, and that is what first fills `Files` for this load.
    if (typeButton->value())
        optFileType_Click(type);
    else
        typeButton->setValue(true);

    cmdSetDefault->setEnabled(true);
    lblDefaultFolderMessage->setCaption(s.DefaultFolderMessage);
    lblDefaultFolderMessage->setVisible(true);

    {
        // Under the guard layoutChoice still stores the choice and shows or hides chkAutoFit, but
        // leaves out its message. A stored choice other than "2" or "3" becomes the original
        // layout.
        const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
        if (s.MainWindowChoice == QLatin1String("3"))
            optTest->setValue(true);
        else if (s.MainWindowChoice == QLatin1String("2"))
            optRevised->setValue(true);
        else
            optOriginal->setValue(true);
        // The layout is fixed once a main window has been loaded; cmdUseFolder_Click binds one on
        // the first visit only.
        if (s.MainFormLoaded) {
            optOriginal->setEnabled(false);
            optRevised->setEnabled(false);
            optTest->setEnabled(false);
        }
    }

    // Comes after the picture type is set, so that the default folder is listed with the right
    // extension. The message caption is set again because RestoreDefaultFolder rewrites
    // DefaultFolderMessage.
    if (firstVisit) {
        RestoreDefaultFolder(context_,
                             [this](const QString& folder) { return moveListsTo(folder); });
        lblDefaultFolderMessage->setCaption(s.DefaultFolderMessage);
    }

    for (ui::Label* step : lblSteps)
        step->setForeColor(QColor(255, 0, 0));

    // Read again here because the default folder may have moved the list. The call also sets
    // SourceParentPath and SourceFolderName, which the quiet start above did not.
    const QString path = Folders->path();
    lblFolderSelected->setCaption(path);
    showChosenFolder(path);
}

// Activation can follow a change made elsewhere to the shared state, so the message, the tool-tip
// tick and the screen-fit lock are shown afresh from it. The notice for screen 0 appears while its
// do-not-show flag is 0.
void StartupWindow::onActivate() {
    SharedState& s = context_.state;
    s.NoticeScreen = 0;
    if (s.NoticeDoNotShow[0] == 0)
        ShowNewFeatureNotice(context_, s.NoticeScreen);
    cmdSetDefault->setEnabled(true);
    lblDefaultFolderMessage->setCaption(s.DefaultFolderMessage);
    lblDefaultFolderMessage->setVisible(true);
    if (s.FolderUsed)
        chkAutoFit->setEnabled(false);
    chkSetToolTips->setValue(s.ToolTipsOn ? 1 : 0);
}

// ---- Drive, folder and file lists ----

void StartupWindow::Drives_Change() {
    if (quiet_)
        return;
    const QString current = Folders->path();
    const QString drive = Drives->drive();
    // A volume has no folder of its own to return to: stay when the folder is on it.
    if (volumeOf(current) == drive)
        return;
    // On success nothing more is needed: the folder list's own change runs Folders_Change, which
    // does the rest. On failure the drive list is put back quietly, so the two lists agree again.
    if (!Folders->setPath(drive)) {
        context_.services.messages->ok(
            QStringLiteral("The drive \"%1\" cannot be read. The folder list stays on \"%2\".")
                .arg(drive, current));
        quiet_ = true;
        Drives->setDrive(current);
        quiet_ = false;
    }
}

// Brings everything that depends on the folder into line: drive list, process folder, listing,
// file list, captions and thumbnail.
void StartupWindow::Folders_Change() {
    if (quiet_)
        return;
    const QString path = Folders->path();
    quiet_ = true;
    Drives->setDrive(path);
    quiet_ = false;
    context_.services.files->setCurrentFolder(path);
    // Must come before fillFiles, which copies the listing's entries. A failed read leaves them
    // empty, so `Files` is emptied too rather than keeping the previous folder's names.
    const FsResult listed = context_.listing.setFolderPath(path);
    fillFiles();
    lblFolderSelected->setCaption(path);
    imgThumbNail->Clear();
    if (!listed.ok())
        context_.services.messages->ok(
            QStringLiteral("The folder \"%1\" cannot be read (%2). No pictures are listed.")
                .arg(path, listed.text));
    showChosenFolder(path);
}

// Has to follow every read of the listing made here, since `Files` holds its own copy of the names
// and does not follow the listing by itself.
void StartupWindow::fillFiles() {
    Files->clear();
    for (const ListedFile& file : context_.listing.entries())
        Files->addItem(file.name);
}

void StartupWindow::showChosenFolder(const QString& path) {
    if (!path.contains(QLatin1Char('/'))) {
        context_.services.messages->ok(QStringLiteral("Invalid Folder Name: ") + path);
        return;
    }
    showFolderCaptions(path);
    if (Files->listIndex() >= 0)
        PreviewSelectedFile();
}

void StartupWindow::showFolderCaptions(const QString& path) {
    SharedState& s = context_.state;
    // A root has no parent and no name, so it stands as its own parent with an empty folder name.
    // For "/photos/Beach" the name is "Beach", which cmdUseFolder_Click passes to the main window.
    if (Paths::isRoot(path)) {
        s.SourceParentPath = path;
        s.SourceFolderName.clear();
        return;
    }
    s.SourceParentPath = Paths::parentFolder(path);
    s.SourceFolderName = Paths::lastComponent(path);
}

bool StartupWindow::moveListsTo(const QString& folder) {
    const QString before = Folders->path();
    // Quiet only around the drive: Drives_Change would otherwise send the folder list to the top
    // of the volume. The setPath below is deliberately not quiet, so Folders_Change reads and
    // shows the new folder.
    quiet_ = true;
    const bool driveSet = Drives->setDrive(folder);
    quiet_ = false;
    if (driveSet && Folders->setPath(folder))
        return true;
    // Reached when either list refuses the folder; the drive list returns to the volume of the
    // folder still shown.
    quiet_ = true;
    Drives->setDrive(before);
    quiet_ = false;
    return false;
}

void StartupWindow::Files_Click() {
    if (context_.state.SuppressEvents)
        return;
    QString extension;
    // With nothing selected the text has no dot, so the call from optFileType_Click ends here.
    if (!extensionOf(Files->text(), extension))
        return;
    static const QStringList previewable = {"JPG", "BMP", "GIF", "PNG", "jpg", "bmp", "gif", "png"};
    // Compared with regard to case: "JPG" and "jpg" are previewed, while a mixed "Jpg", though
    // listed, clears the thumbnail.
    if (!previewable.contains(extension, Qt::CaseSensitive)) {
        imgThumbNail->Clear();
        return;
    }
    PreviewSelectedFile();
}

void StartupWindow::PreviewSelectedFile() {
    SharedState& s = context_.state;
    const QString name = Files->text();
    if (name.isEmpty())
        return;
    const QString path = Paths::join(context_.listing.folderPath(), name);
    // A negative size means the file cannot be read, while 0 is an existing but empty file,
    // handled further down.
    if (context_.services.files->fileSize(path) < 0) {
        // Gone since the folder was listed (or no longer a readable file): say so plainly and
        // list the folder again, rather than report it as an internal fault.
        imgThumbNail->Clear();
        context_.listing.refresh();
        fillFiles();
        context_.services.messages->ok(
            QStringLiteral("The picture \"%1\" is no longer in the folder \"%2\". The list of "
                           "available pictures has been read again.")
                .arg(name, context_.listing.folderPath()));
        return;
    }
    // The picture keeps its top left corner.
    const PhotoBox box{
        static_cast<double>(s.ThumbMaxWidth), static_cast<double>(s.ThumbMaxHeight),
        [this](double, double) { return QPointF(imgThumbNail->left(), imgThumbNail->top()); }};
    // The place is worked out and applied before loading, so the picture is drawn straight into a
    // box of its final size.
    moveToPlace(*imgThumbNail, showPhotoPlace(s, *context_.services.messages, path, box,
                                              manager().screen().twips()));
    // An empty file has no picture to load; a file that vanished since the first check is caught
    // here as well.
    if (context_.services.files->fileSize(path) < 1) {
        imgThumbNail->Clear();
        return;
    }
    if (!imgThumbNail->LoadFromFile(path))
        imgThumbNail->Clear();
}

void StartupWindow::optFileType_Click(int index) {
    SharedState& s = context_.state;
    const QString extension = QString::fromLatin1(TypeExtensions[index]);
    // Reads the folder again under the new pattern, so fillFiles must come after it.
    context_.listing.setExtension(extension);
    fillFiles();
    s.FileTypeExt = extension;
    s.FileTypeIndex = index;
    imgThumbNail->Clear();
    Files_Click();
}

// ---- Layout, screen fit and tips ----

void StartupWindow::layoutChoice(const QString& choice) {
    SharedState& s = context_.state;
    s.MainWindowChoice = choice;
    // The original layout has no screen fit: the box is hidden and unticked. Unless events are
    // suppressed, a tick removed here also goes through chkAutoFit_Click, which undoes the
    // scaling.
    if (choice == QLatin1String("1")) {
        chkAutoFit->setVisible(false);
        chkAutoFit->setValue(0);
    } else {
        chkAutoFit->setVisible(true);
    }
    if (s.SuppressEvents)
        return;
    // Only the revised layout's message goes on to explain the screen fit.
    if (choice == QLatin1String("2"))
        context_.services.messages->ok(LayoutMessage + QStringLiteral("\r\r") + ScreenFitMessage);
    else
        context_.services.messages->ok(LayoutMessage);
}

void StartupWindow::optOriginal_Click() {
    layoutChoice(QStringLiteral("1"));
}

void StartupWindow::optRevised_Click() {
    layoutChoice(QStringLiteral("2"));
}

void StartupWindow::optTest_Click() {
    layoutChoice(QStringLiteral("3"));
}

void StartupWindow::chkAutoFit_Click() {
    SharedState& s = context_.state;
    if (s.SuppressEvents)
        return;
    if (chkAutoFit->value() == 1) {
        s.ScreenFactor =
            screenFitFactor(manager().screen().widthPixels(), s.ReferenceScreenWidth, true);
        s.AutoScreenFit = 1;
    } else {
        s.AutoScreenFit = 0;
        // The reciprocal undoes the earlier enlargement: a window grown by 1.25 is scaled by 0.8.
        s.ScreenFactor = 1.0 / s.ScreenFactor;
    }
    const double factor = fitWindowToScreen(*this, s.ScreenFactor, FitFrame::Grows);
    centreOnScreen(*this, AboveMiddle);
    ScaleFormControls(*this, factor);
    // Done only after the fit has used the reciprocal. The 0.8 served for shrinking this window
    // once; what stays in the shared state is 1.0, meaning no enlargement.
    if (s.ScreenFactor < 1.0)
        s.ScreenFactor = 1.0;
}

void StartupWindow::chkSetToolTips_Click() {
    SharedState& s = context_.state;
    if (s.SuppressEvents)
        return;
    const bool on = chkSetToolTips->value() == 1;
    SetToolTips(context_, on, QStringLiteral("SelectFolder"), *this);
    // Both fields record the same choice and must change together; onLoad and onActivate set the
    // tick from ToolTipsOn.
    s.ToolTipsOn = on;
    s.OptSetToolTips = on ? 1 : 0;
}

void StartupWindow::imgThumbNail_DblClick() {
    SharedState& s = context_.state;
    // Offered only until a main window has been loaded. Yes sets every do-not-show flag to 0, the
    // value for which onActivate shows its notice.
    if (s.MainFormLoaded)
        return;
    if (context_.services.messages->yesNo(MaintenanceQuestion, QString(), false))
        s.NoticeDoNotShow.fill(0);
}

// ---- Commands ----

void StartupWindow::cmdSetDefault_Click() {
    // On failure SaveDefaultFolder has already told the user, and the old caption stays.
    if (SaveDefaultFolder(context_, Folders->path()))
        lblDefaultFolderMessage->setCaption(QString());
}

QStringList StartupWindow::photoFileNames() const {
    QStringList names;
    for (const ListedFile& file : context_.listing.entries()) {
        if (isPhoto(file))
            names << file.name;
    }
    return names;
}

// Sets the display box for the chosen layout and makes sure a main window of that layout exists.
// False means there is none to use, and cmdUseFolder_Click then stops with this window still open.
bool StartupWindow::bindMainWindow() {
    SharedState& s = context_.state;
    QString layout;
    if (optOriginal->value()) {
        layout = QStringLiteral("1");
        s.DisplayBoxHeight = 3000;
        s.DisplayBoxWidth = 4000;
        s.UseImageBox = false;
    } else if (optRevised->value()) {
        layout = QStringLiteral("2");
        s.DisplayBoxHeight = 4500;
        s.DisplayBoxWidth = 6000;
        s.UseImageBox = true;
    } else {
        return false; // the hidden test layout: refused before the binding
    }
    // A main window already made is kept if its layout matches the choice and replaced if not.
    if (!s.MainForm || s.MainForm->isRevised() != (layout == QLatin1String("2"))) {
        if (!context_.makeMainWindow)
            return false;
        s.MainForm = context_.makeMainWindow(layout);
    }
    return s.MainForm != nullptr;
}

void StartupWindow::cmdUseFolder_Click() {
    SharedState& s = context_.state;
    const bool firstVisit = !s.MainFormLoaded;
    // Checked only on the first visit, as later visits keep the main window already bound.
    if (firstVisit && !optOriginal->value() && !optRevised->value()) {
        context_.services.messages->ok(QStringLiteral("Test Application Not Available"));
        return;
    }

    // Read the folder before anything changes, so that a folder that has gone or holds too
    // many photos leaves the window as it was.
    const QString path = Folders->path();
    const FsResult listed = context_.listing.setFolderPath(path);
    fillFiles();
    if (!listed.ok()) {
        context_.services.messages->ok(
            QStringLiteral("The folder \"%1\" cannot be read (%2). Please choose another folder.")
                .arg(path, listed.text));
        return;
    }
    const QStringList photos = photoFileNames();
    // Counts only what photoFileNames accepts, so empty files do not use up the limit: 32767
    // photos pass, 32768 are refused.
    if (photos.size() > MaxPhotos) {
        context_.services.messages->ok(
            QStringLiteral("The folder \"%1\" holds %2 pictures of this type. Lumo Dexel can "
                           "work on at most %3 pictures at a time: please choose a folder with "
                           "fewer pictures. Nothing has been changed.")
                .arg(path)
                .arg(photos.size())
                .arg(MaxPhotos));
        return;
    }

    // The last step that can refuse; from here on the shared state is changed to the new folder.
    if (firstVisit && !bindMainWindow())
        return;
    s.FolderUsed = true;
    s.SourceIsDriveRoot = Paths::isRoot(path);
    // SourceFolder ends in "/" in both cases: "/photos/Beach" becomes "/photos/Beach/", while the
    // root "/" already has it and must not become "//".
    s.SourceFolder = s.SourceIsDriveRoot ? path : path + QLatin1Char('/');

    s.SourceDirListPath = path;

    UsedFolder used;
    used.photoFileNames = photos;
    used.jpeg = s.FileTypeExt == QLatin1String("jpg") || s.FileTypeExt == QLatin1String("JPG");
    used.folderName = s.SourceFolderName;
    used.toolTipsOn = chkSetToolTips->value() == 1;
    // Runs before unload, with SourceFolder and the other source fields already set for the main
    // window to read.
    s.MainForm->useFolder(used);

    unload();
}

void StartupWindow::cmdExit_Click() {
    // Does not return, so nothing placed after it would run. The caller value selects which
    // message codes a failed save shows.
    SaveSettingsAndEnd(context_, SaveCaller::StartupWindow);
}

} // namespace ld
