/*
 * Shows the matching names of one folder in a list widget. The path, the pattern and the
 * all-entries switch are stored first, then fill() reads the folder through listFolder() into
 * names_ and copies the names to the rows, so row i shows names_[i]. Change events follow the
 * fill, so their handlers see the new list. While path_ is empty, the setters and refresh() read
 * nothing.
 */
#include "platform/ui/FileList.h"

#include "platform/ui/EventBridge.h"
#include "platform/ui/ListRows.h"
#include "platform/ui/PathList.h"

#include <QDir>
#include <QFileInfo>

namespace ld::ui {

FileList::FileList(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new PathListWidget(parent)) {
    auto* l = static_cast<PathListWidget*>(widget_);
    l->onClick = [this] { raiseClick(); };
    l->onDoubleClick = [this](int) { raiseDblClick(); };
    // An item view gets its mouse events on the viewport, not on the outer widget.
    bridge_->watch(l->viewport());
    // onDoubleClick above already raises DblClick; the bridge would raise it a second time.
    bridge_->dblClicks = false;
}

QStringList FileList::listFolder(const QString& path, const QString& pattern, bool allEntries) {
    QDir dir(path);
    QStringList filters;
    // "*.jpg; *.png" gives two filters; a pattern of only blanks and semicolons falls back to "*".
    for (const QString& p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            filters << p.trimmed();
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    // "*.*" means every file, also one without an extension.
    for (QString& f : filters)
        if (f == QLatin1String("*.*"))
            f = QStringLiteral("*");
    // Name filters match without regard to case unless QDir::CaseSensitive is given.
    dir.setNameFilters(filters);
    if (allEntries)
        return shownEntries(dir, QDir::AllEntries | QDir::Hidden | QDir::System, true);
    return shownEntries(dir, QDir::Files);
}

void FileList::setAllEntries(bool on) {
    if (on == allEntries_)
        return;
    allEntries_ = on;
    if (!path_.isEmpty())
        fill();
}

bool FileList::setPath(const QString& path) {
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QFileInfo fi(p);
    if (p.isEmpty() || !fi.isDir())
        return false;
    const bool changed = p != path_;
    path_ = p;
    // Setting the same path again still reads the folder anew, but raises no PathChange.
    fill();
    if (changed)
        raise(PathChange);
    return true;
}

void FileList::setPattern(const QString& pattern) {
    const bool changed = pattern != pattern_;
    pattern_ = pattern;
    if (!path_.isEmpty())
        fill();
    if (changed)
        raise(PatternChange);
}

int FileList::listCount() const {
    return static_cast<int>(names_.size());
}

int FileList::listIndex() const {
    return highlightedRow(static_cast<QListWidget*>(widget_));
}

void FileList::setListIndex(int index) {
    auto* l = static_cast<QListWidget*>(widget_);
    // -1 is allowed and clears the highlight; choosing the current index again raises no Click.
    if (index < -1 || index >= l->count() || index == listIndex())
        return;
    setHighlightedRow(l, index);
    raiseClick();
}

QString FileList::list(int index) const {
    return index >= 0 && index < names_.size() ? names_.at(index) : QString();
}

QString FileList::fileName() const {
    return list(listIndex());
}

void FileList::refresh() {
    if (!path_.isEmpty())
        fill();
}

void FileList::fill() {
    auto* l = static_cast<QListWidget*>(widget_);
    // Taken before names_ is replaced, because fileName() looks the row up there.
    const QString keep = fileName();
    names_ = listFolder(path_, pattern_, allEntries_);
    const bool blocked = l->blockSignals(true);
    l->clear();
    l->addItems(names_);
    // A refresh keeps the selected name when it is still there.
    l->blockSignals(blocked);
    // indexOf() gives -1 for a name that is gone, which leaves no row highlighted.
    setHighlightedRow(l, keep.isEmpty() ? -1 : static_cast<int>(names_.indexOf(keep)));
}

void FileList::applyDesign(const ControlSpec& spec) {
    // Set directly, so a design reset raises neither PatternChange nor PathChange.
    pattern_ = spec.Pattern.isEmpty() ? QStringLiteral("*.*") : spec.Pattern;
    path_.clear();
    names_.clear();
    allEntries_ = false;
    static_cast<QListWidget*>(widget_)->clear();
}

} // namespace ld::ui
