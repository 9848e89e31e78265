#include "platform/ui/FileList.h"

#include "platform/ui/EventBridge.h"
#include "platform/ui/ListRows.h"
#include "platform/ui/NaturalOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace ld::ui {

class FileListWidget : public QListWidget {
public:
    FileListWidget(FileList* owner, QWidget* parent) : QListWidget(parent), owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = e->button() == Qt::LeftButton && itemAt(e->position().toPoint());
        QListWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QListWidget::mouseReleaseEvent(e);
        if (e->button() != Qt::LeftButton)
            return;
        const bool click = pressed_ && !swallow_;
        pressed_ = false;
        swallow_ = false;
        if (click)
            owner_->raiseClick();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QListWidget::mouseDoubleClickEvent(e);
        if (e->button() != Qt::LeftButton)
            return;
        swallow_ = true;
        pressed_ = false;
        if (itemAt(e->position().toPoint()))
            owner_->raiseDblClick();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int before = highlightedRow(this);
        QListWidget::keyPressEvent(e);
        if (highlightedRow(this) != before)
            owner_->raiseClick();
    }

private:
    FileList* owner_;
    bool pressed_ = false;
    bool swallow_ = false;
};

FileList::FileList(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new FileListWidget(this, parent)) {
    auto* l = static_cast<QListWidget*>(widget_);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bridge_->watch(l->viewport());
    bridge_->dblClicks = false;
}

QStringList FileList::listFolder(const QString& path, const QString& pattern) {
    QDir dir(path);
    QStringList filters;
    for (const QString& p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            filters << p.trimmed();
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    // "*.*" means every file, also one without an extension.
    for (QString& f : filters)
        if (f == QLatin1String("*.*"))
            f = QStringLiteral("*");
    dir.setNameFilters(filters);
    // Name filters match without regard to case unless QDir::CaseSensitive is given.
    QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& n) { return n.startsWith(QLatin1Char('.')); }),
                names.end());
    naturalSort(names);
    return names;
}

bool FileList::setPath(const QString& path) {
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QFileInfo fi(p);
    if (p.isEmpty() || !fi.isDir())
        return false;
    const bool changed = p != path_;
    path_ = p;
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
    const QString keep = fileName();
    names_ = listFolder(path_, pattern_);
    const bool blocked = l->blockSignals(true);
    l->clear();
    l->addItems(names_);
    // A refresh keeps the selected name when it is still there.
    l->blockSignals(blocked);
    setHighlightedRow(l, keep.isEmpty() ? -1 : static_cast<int>(names_.indexOf(keep)));
}

void FileList::applyDesign(const ControlSpec& spec) {
    pattern_ = spec.Pattern.isEmpty() ? QStringLiteral("*.*") : spec.Pattern;
    path_.clear();
    names_.clear();
    static_cast<QListWidget*>(widget_)->clear();
}

} // namespace ld::ui
