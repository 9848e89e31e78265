#include "platform/ui/FolderList.h"

#include "platform/ui/EventBridge.h"
#include "platform/ui/ListRows.h"
#include "platform/ui/NaturalOrder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>

namespace ld::ui {

namespace {
QString cleanFolder(const QString& path) {
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (p.isEmpty())
        return p;
    if (!QDir::isAbsolutePath(p))
        p = QDir::cleanPath(QDir::current().absoluteFilePath(p));
    return p;
}

} // namespace

class FolderListWidget : public QListWidget {
public:
    FolderListWidget(FolderList* owner, QWidget* parent) : QListWidget(parent), owner_(owner) {}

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
        if (QListWidgetItem* it = itemAt(e->position().toPoint())) {
            owner_->raiseDblClick();
            owner_->openEntry(owner_->indexOfRow(row(it)));
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            highlightedRow(this) >= 0) {
            owner_->openEntry(owner_->indexOfRow(highlightedRow(this)));
            return;
        }
        const int before = highlightedRow(this);
        QListWidget::keyPressEvent(e);
        if (highlightedRow(this) != before)
            owner_->raiseClick();
    }

private:
    FolderList* owner_;
    bool pressed_ = false;
    bool swallow_ = false;
};

FolderList::FolderList(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new FolderListWidget(this, parent)) {
    auto* l = static_cast<QListWidget*>(widget_);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bridge_->watch(l->viewport());
    bridge_->dblClicks = false;
}

int FolderList::rowOf(int index) const {
    return static_cast<int>(ancestors_.size()) + index;
}

int FolderList::indexOfRow(int row) const {
    return row - static_cast<int>(ancestors_.size());
}

int FolderList::listIndex() const {
    const int row = highlightedRow(static_cast<QListWidget*>(widget_));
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
    return path_ == QLatin1String("/") ? path_ + subfolders_.at(index)
                                       : path_ + QLatin1Char('/') + subfolders_.at(index);
}

bool FolderList::setPath(const QString& path) {
    const QString p = cleanFolder(path);
    const QFileInfo fi(p);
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
    while (true) {
        ancestors_.prepend(p);
        if (p == QLatin1String("/") || p.isEmpty())
            break;
        const qsizetype cut = p.lastIndexOf(QLatin1Char('/'));
        p = cut <= 0 ? QStringLiteral("/") : p.left(cut);
    }
    QDir dir(path_);
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& n) { return n.startsWith(QLatin1Char('.')); }),
                names.end());
    naturalSort(names);
    subfolders_ = names;

    auto* l = static_cast<QListWidget*>(widget_);
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    const bool blocked = l->blockSignals(true);
    l->clear();
    for (int i = 0; i < ancestors_.size(); ++i) {
        const QString& a = ancestors_.at(i);
        const QString name =
            a == QLatin1String("/") ? a : a.mid(a.lastIndexOf(QLatin1Char('/')) + 1);
        auto* it = new QListWidgetItem(open, QString(i * 2, QLatin1Char(' ')) + name);
        l->addItem(it);
    }
    const QString indent(ancestors_.size() * 2, QLatin1Char(' '));
    for (const QString& n : subfolders_)
        l->addItem(new QListWidgetItem(closed, indent + n));
    l->blockSignals(blocked);
    setHighlightedRow(l, rowOf(-1));
}

void FolderList::applyDesign(const ControlSpec&) {
    path_ = cleanFolder(QDir::currentPath());
    rebuild();
}

} // namespace ld::ui
