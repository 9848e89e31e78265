// The main window's face (common/MainWindowFace.h): what the other windows use of it, in the
// program's words, on the controls they name.

#include "common/Context.h"
#include "common/SequenceNumbers.h"
#include "mainwindow/MainWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Runs.h"

namespace ld {

namespace {

std::size_t slotAt(int slot) {
    return static_cast<std::size_t>(slot);
}

} // namespace

// ---- The photo list ----

int MainWindow::photoCount() const {
    return List1->listCount();
}

QString MainWindow::photoName(int index) const {
    return List1->list(index);
}

bool MainWindow::photoTicked(int index) const {
    return List1->selected(index);
}

void MainWindow::setPhotoTicked(int index, bool ticked) {
    List1->setSelected(index, ticked);
}

void MainWindow::highlightPhoto(int index) {
    List1->setListIndex(index);
}

QString MainWindow::highlightedPhotoName() const {
    return List1->text();
}

void MainWindow::proposeNewName(const QString& name) {
    txtNewName->setText(name);
}

// ---- Options ----

ui::CheckBox* MainWindow::optionCheckBox(OptionBox box) const {
    switch (box) {
    case OptionBox::ExpressPrint:
        return chkExpressPrint;
    case OptionBox::KeepOriginal:
        return chkKeepOriginal;
    case OptionBox::ShowDate:
        return chkShowDate;
    case OptionBox::ShowDateTime:
        return chkShowDateTime;
    case OptionBox::AutoAssign:
        return chkAutoAssign;
    case OptionBox::SetToolTips:
        return chkSetToolTips;
    case OptionBox::ThumbNailMode:
        return chkThumbNailMode;
    case OptionBox::Caps1:
        return chkCaps1;
    case OptionBox::CapsA:
        return chkCapsA;
    case OptionBox::AppendToExisting:
        return chkAppendToExisting;
    case OptionBox::ShowNewName:
        return chkShowNewName;
    case OptionBox::UseCommonText:
        return chkUseCommonText;
    case OptionBox::Space:
        return chkSpace;
    case OptionBox::AlwaysSaveNames:
        return chkAlwaysSaveNames;
    }
    return nullptr;
}

int MainWindow::optionBox(OptionBox box) const {
    const ui::CheckBox* check = optionCheckBox(box);
    return check && check->value() == 1 ? 1 : 0;
}

QString MainWindow::commonPrefix() const {
    return txtCommon->text();
}

bool MainWindow::saveAlbumsOnExit() const {
    return chkAlwaysSaveNames->value() == 1 || chkSaveNames->value() == 1;
}

// ---- Captions ----

void MainWindow::showAlbumName(int slot, const QString& caption) {
    lblAlbumName[slotAt(slot)]->setCaption(caption);
}

void MainWindow::showAlbumFolder(int slot, const QString& folder) {
    imgAlbum[slotAt(slot)]->setToolTipText(folder);
    lblAlbumName[slotAt(slot)]->setToolTipText(folder);
}

void MainWindow::showSourceFolder(const QString& folderName) {
    if (folderName.isEmpty())
        lblFolder->setCaption(QStringLiteral("SOURCE FOLDER:  \"No Folder,  At Root of Drive\""));
    else
        lblFolder->setCaption(QStringLiteral("SOURCE FOLDER:  \"") + folderName + QLatin1Char('"'));
}

void MainWindow::showNumberingStart() {
    lblStartAt->setCaption(QStringLiteral("Auto Sequence Start:  ") +
                           sequenceText(state_.SequenceStart, state_.SequenceFormat));
}

// ---- "Use Folder" ----

void MainWindow::useFolder(const UsedFolder& folder) {
    load();
    fillPhotoList(folder.photoFileNames);
    offerPictureType(folder.jpeg);
    showSourceFolder(folder.folderName);
    const auto quiet = ui::GuardFlag::setThenClear(state_.SuppressEvents);
    chkSetToolTips->setValue(folder.toolTipsOn ? 1 : 0);
}

void MainWindow::fillPhotoList(const QStringList& fileNames) {
    SharedState& s = state_;
    List1->clear();
    if (s.MainWindowChoice == QLatin1String("1") && List2)
        List2->clear();
    const auto quiet = ui::GuardFlag::setThenClear(s.SuppressEvents);
    for (const QString& fileName : fileNames)
        addPhoto(fileName);
    // Every entry is ticked. Each tick would move the highlight, and the list's click would
    // put it back, at the cost of laying the list out again per entry; only the first and the
    // last tick take that way, which leaves the list as the whole run of ticks would.
    List1->setAllTicked(true);
    List1->setTopIndex(0);
    if (!s.AutoAssignOn)
        lblMetrics->setVisible(true);
    lblAAmetrics->setVisible(true);
}

// The camera data and its dates exist for JPEG only; the date boxes stay off while automatic
// naming is on.
void MainWindow::offerPictureType(bool jpeg) {
    if (!jpeg) {
        cmdEXIF->setVisible(false);
        chkShowDate->setEnabled(false);
        chkShowDateTime->setEnabled(false);
        return;
    }
    cmdEXIF->setVisible(true);
    if (chkAutoAssign->value() != 1) {
        chkShowDate->setEnabled(true);
        chkShowDateTime->setEnabled(true);
    }
}

// ---- Place ----

QRectF MainWindow::place() const {
    return {left(), top(), width(), height()};
}

// ---- The maker ----

MainWindowMaker mainWindowMaker(Context& context, std::unique_ptr<MainWindow>& home) {
    return [&context, &home](const QString& layout) -> MainWindowFace* {
        home = std::make_unique<MainWindow>(context, layout);
        return home.get();
    };
}

} // namespace ld
