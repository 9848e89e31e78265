/*
 * Shows the way from the root to the current folder, followed by its subfolders, as one run of
 * rows. Callers count from the first subfolder, so rowOf() and indexOfRow() shift by the number of
 * ancestors. Opening an entry goes through list() for its full path and then setPath(), which
 * rebuilds both name lists and the rows before raising Change.
 */
#include "platform/ui/FolderList.h"

#include "platform/ui/EventBridge.h"
#include "platform/ui/ListRows.h"
#include "platform/ui/PathList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace ld::ui {

namespace {
// Gives an absolute path with forward slashes, taking a relative one from the process's current
// folder; an empty path stays empty.
QString cleanFolder(const QString& path) {
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (p.isEmpty())
        return p;
    if (!QDir::isAbsolutePath(p))
        p = QDir::cleanPath(QDir::current().absoluteFilePath(p));
    return p;
}

} // namespace

FolderList::FolderList(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new PathListWidget(parent)) {
    auto* l = static_cast<PathListWidget*>(widget_);
    l->onClick = [this] { raiseClick(); };
    l->onDoubleClick = [this](int row) {
        // DblClick is raised before the entry opens, while path_ still names the old folder.
        raiseDblClick();
        openEntry(indexOfRow(row));
    };
    l->onEnter = [this](int row) { openEntry(indexOfRow(row)); };
    bridge_->watch(l->viewport());
    bridge_->dblClicks = false;
}

// For "/home/u" there are three ancestors, the folder itself included: index -1 is row 2, -3 is
// row 0, and the first subfolder, 0, is row 3.
int FolderList::rowOf(int index) const {
    return static_cast<int>(ancestors_.size()) + index;
}

int FolderList::indexOfRow(int row) const {
    return row - static_cast<int>(ancestors_.size());
}

int FolderList::listIndex() const {
    const int row = highlightedRow(static_cast<QListWidget*>(widget_));
    // With no row highlighted the result is -1, the same as for the current folder.
    return row < 0 ? -1 : indexOfRow(row);
}

void FolderList::setListIndex(int index) {
    auto* l = static_cast<QListWidget*>(widget_);
    const int row = rowOf(index);
    if (row < 0 || row >= l->count() || index == listIndex())
        return;
    setHighlightedRow(l, row);
    raiseClick();
}

QString FolderList::list(int index) const {
    if (index < 0) {
        const int i = static_cast<int>(ancestors_.size()) + index;
        return i >= 0 && i < ancestors_.size() ? ancestors_.at(i) : QString();
    }
    if (index >= subfolders_.size())
        return QString();
    // The root already ends in a slash, and a second one would give "//name".
    return path_ == QLatin1String("/") ? path_ + subfolders_.at(index)
                                       : path_ + QLatin1Char('/') + subfolders_.at(index);
}

bool FolderList::setPath(const QString& path) {
    const QString p = cleanFolder(path);
    const QFileInfo fi(p);
    // On a folder, the execute permission is the right to enter it; reading alone only lists
    // names.
    if (p.isEmpty() || !fi.isDir() || !fi.isReadable() || !fi.isExecutable())
        return false;
    const bool changed = p != path_;
    path_ = p;
    rebuild();
    if (changed)
        raise(Change);
    return true;
}

void FolderList::openEntry(int index) {
    const QString target = list(index);
    if (!target.isEmpty())
        setPath(target);
}

void FolderList::refresh() {
    rebuild();
}

void FolderList::rebuild() {
    ancestors_.clear();
    subfolders_.clear();
    QString p = path_;
    // "/home/u" is cut to "/home" and then, with the slash at position 0, to "/", where the walk
    // ends. Prepending puts the root first.
    while (true) {
        ancestors_.prepend(p);
        if (p == QLatin1String("/") || p.isEmpty())
            break;
        const qsizetype cut = p.lastIndexOf(QLatin1Char('/'));
        p = cut <= 0 ? QStringLiteral("/") : p.left(cut);
    }
    subfolders_ = shownEntries(QDir(path_), QDir::Dirs);

    auto* l = static_cast<QListWidget*>(widget_);
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    const bool blocked = l->blockSignals(true);
    l->clear();
    for (int i = 0; i < ancestors_.size(); ++i) {
        const QString& a = ancestors_.at(i);
        const QString name =
            a == QLatin1String("/") ? a : a.mid(a.lastIndexOf(QLatin1Char('/')) + 1);
        // Two blanks for each level show the depth; the subfolders sit one level below the current
        // folder.
        auto* it = new QListWidgetItem(open, QString(i * 2, QLatin1Char(' ')) + name);
        l->addItem(it);
    }
    const QString indent(ancestors_.size() * 2, QLatin1Char(' '));
    for (const QString& n : subfolders_)
        l->addItem(new QListWidgetItem(closed, indent + n));
    l->blockSignals(blocked);
    // The highlight returns to the current folder, whichever row had it before.
    setHighlightedRow(l, rowOf(-1));
}

void FolderList::applyDesign(const ControlSpec&) {
    // Set without setPath(), so a design reset raises no Change.
    path_ = cleanFolder(QDir::currentPath());
    rebuild();
}

} // namespace ld::ui
