#include "platform/ui/DriveList.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace ld::ui {

namespace {
bool isPseudo(const QStorageInfo& v) {
    static const QStringList pseudo = {
        "proc",       "sysfs",    "tmpfs",   "devtmpfs",    "devpts",         "cgroup",   "cgroup2",
        "securityfs", "pstore",   "debugfs", "tracefs",     "configfs",       "fusectl",  "mqueue",
        "hugetlbfs",  "bpf",      "autofs",  "binfmt_misc", "nsfs",           "efivarfs", "ramfs",
        "rpc_pipefs", "squashfs", "overlay", "fuse.portal", "fuse.gvfsd-fuse"};
    if (pseudo.contains(QString::fromLatin1(v.fileSystemType())))
        return true;
    const QString root = v.rootPath();
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run/user", "/snap", "/boot"})
        if (root == QLatin1String(prefix) || root.startsWith(QLatin1String(prefix) + '/'))
            return true;
    if (root.startsWith(QLatin1String("/run/")) && !root.startsWith(QLatin1String("/run/media/")))
        return true;
    return !QFileInfo(root).isDir();
}

QString driveText(const QString& root) {
    const QStorageInfo v(root);
    const QString label = v.name();
    return label.isEmpty() ? root : QStringLiteral("%1 [%2]").arg(root, label);
}
} // namespace

QStringList DriveList::volumes() {
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || v.isRoot() || isPseudo(v))
            continue;
        if (!roots.contains(v.rootPath()))
            roots << v.rootPath();
    }
    std::sort(roots.begin(), roots.end());
    roots.prepend(QStringLiteral("/"));
    return roots;
}

DriveList::DriveList(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new QComboBox(parent)) {
    auto* c = static_cast<QComboBox*>(widget_);
    c->setEditable(false);
    QObject::connect(c, &QComboBox::activated, c, [this, c](int index) {
        const QString root = c->itemData(index).toString();
        if (root != drive_) {
            drive_ = root;
            raise(Change);
        }
    });
}

QString DriveList::drive() const {
    return drive_;
}

bool DriveList::setDrive(const QString& path) {
    auto* c = static_cast<QComboBox*>(widget_);
    const QString clean = QDir::cleanPath(path);
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < c->count(); ++i) {
        const QString root = c->itemData(i).toString();
        const bool holds = root == QLatin1String("/") || clean == root ||
                           clean.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best < 0)
        return false;
    const bool blocked = c->blockSignals(true);
    c->setCurrentIndex(best);
    c->blockSignals(blocked);
    const QString root = c->itemData(best).toString();
    if (root != drive_) {
        drive_ = root;
        raise(Change);
    }
    return true;
}

int DriveList::listCount() const {
    return static_cast<QComboBox*>(widget_)->count();
}

int DriveList::listIndex() const {
    return static_cast<QComboBox*>(widget_)->currentIndex();
}

QString DriveList::list(int index) const {
    return static_cast<QComboBox*>(widget_)->itemData(index).toString();
}

void DriveList::refresh() {
    auto* c = static_cast<QComboBox*>(widget_);
    const bool blocked = c->blockSignals(true);
    c->clear();
    for (const QString& root : volumes())
        c->addItem(driveText(root), root);
    int i = c->findData(drive_);
    if (i < 0) {
        i = 0;
        drive_ = c->itemData(0).toString();
    }
    c->setCurrentIndex(i);
    c->blockSignals(blocked);
}

void DriveList::applyDesign(const ControlSpec&) {
    drive_ = QStringLiteral("/");
    refresh();
    // The drive of the process's current folder, as the platform's list started.
    const bool was = drive_.isEmpty();
    Q_UNUSED(was);
    auto* c = static_cast<QComboBox*>(widget_);
    const QString cwd = QDir::currentPath();
    for (int i = 0; i < c->count(); ++i) {
        const QString root = c->itemData(i).toString();
        if (root != QLatin1String("/") &&
            (cwd == root || cwd.startsWith(root + QLatin1Char('/')))) {
            const bool blocked = c->blockSignals(true);
            c->setCurrentIndex(i);
            c->blockSignals(blocked);
            drive_ = root;
        }
    }
}

} // namespace ld::ui
