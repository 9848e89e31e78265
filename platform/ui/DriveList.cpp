/*
 * Turns the mount table into a short list of places and shows them in a drop-down. Mount lines
 * become Mount records, volumesOf() filters and orders them, volumes() drops what is not a folder,
 * and refresh() fills the combo box. An item's text may carry a volume label, so the bare path is
 * kept as item data and paths are read from there. drive_ repeats the chosen path, and comparing
 * against it decides whether Change is raised.
 */
#include "platform/ui/DriveList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace ld::ui {

namespace {
// Filesystems of the kernel and the desktop's own helpers: nothing a person keeps photos on.
bool isPseudo(const QString& type) {
    static const QStringList pseudo = {
        "proc",    "sysfs",       "tmpfs",           "devtmpfs",   "devpts",
        "cgroup",  "cgroup2",     "securityfs",      "pstore",     "debugfs",
        "tracefs", "configfs",    "fusectl",         "mqueue",     "hugetlbfs",
        "bpf",     "autofs",      "binfmt_misc",     "nsfs",       "efivarfs",
        "ramfs",   "rpc_pipefs",  "squashfs",        "overlay",    "selinuxfs",
        "nfsd",    "fuse.portal", "fuse.gvfsd-fuse", "fuse.lxcfs", "fuse.snapfuse"};
    return pseudo.contains(type);
}

// The added slash keeps "/mediaX" from counting as under "/media"; the folder itself does not
// count either.
bool isUnder(const QString& path, const QString& folder) {
    return path.startsWith(folder + QLatin1Char('/'));
}

// Where removable media and mounted volumes are put.
bool isVolumesFolder(const QString& point) {
    return isUnder(point, QStringLiteral("/media")) ||
           isUnder(point, QStringLiteral("/run/media")) || isUnder(point, QStringLiteral("/mnt"));
}

// The system's own places: what is mounted there is the system's, not the user's.
bool isSystemPlace(const QString& point) {
    static const QStringList system = {"/boot", "/efi",   "/etc", "/usr",  "/var", "/opt",
                                       "/snap", "/proc",  "/sys", "/dev",  "/run", "/tmp",
                                       "/lib",  "/lib64", "/bin", "/sbin", "/srv"};
    for (const QString& place : system)
        if (point == place || isUnder(point, place))
            return true;
    // A hidden folder anywhere on the way counts too, such as "/home/u/.cache/x".
    return point.contains(QLatin1String("/."));
}

// A disk, a partition or a network share.
bool holdsFiles(const DriveList::Mount& m) {
    static const QStringList network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs"};
    return m.source.startsWith(QLatin1String("/dev/")) || network.contains(m.type);
}

// Paths in the mount table write a blank, a tab, a line break and a backslash in octal.
QString unescaped(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs three characters after the backslash; a shorter tail is copied as it
        // stands.
        if (field.at(i) == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            // Read in base 8: "\040" gives 32, a blank. If the three characters are not octal, the
            // backslash is kept as text.
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                // Together with the loop's own step this passes all four characters of the escape.
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

QString driveText(const QString& root) {
    const QStorageInfo v(root);
    // QStorageInfo describes the volume that contains the path, so a home folder on the root disk
    // would otherwise show the root's label.
    const QString label = v.rootPath() == root ? v.name() : QString();
    return label.isEmpty() ? root : QStringLiteral("%1 [%2]").arg(root, label);
}
} // namespace

// Splits each line at blanks before undoing the escapes, so a mount point with a blank in it stays
// one field. For "36 35 8:1 / /mnt/a\040b rw - ext4 /dev/sdb1 rw" the dash is field 6, and the
// result is "/mnt/a b", "ext4", "/dev/sdb1". Lines without a dash, or with fewer than two fields
// after it, are skipped.
std::vector<DriveList::Mount> DriveList::parseMountInfo(const QString& text) {
    std::vector<Mount> mounts;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // id, parent, device, root, mount point, options, optional fields, "-", type, source
        const qsizetype dash = f.indexOf(QStringLiteral("-"), 6);
        if (f.size() < 5 || dash < 0 || dash + 2 >= f.size())
            continue;
        mounts.push_back({unescaped(f.at(4)), f.at(dash + 1), unescaped(f.at(dash + 2))});
    }
    return mounts;
}

QStringList DriveList::volumesOf(const std::vector<Mount>& mounts, const QString& home) {
    QStringList others;
    for (const Mount& m : mounts) {
        // "/" and the home folder are put in front below, so they are skipped here, as is a point
        // already listed. A pseudo mount does not claim its point: a network share mounted over an
        // autofs entry is still found.
        if (m.point == QLatin1String("/") || m.point == home || others.contains(m.point) ||
            isPseudo(m.type))
            continue;
        // The volumes test comes first because "/run/media/u/CARD" also lies under the system
        // place "/run".
        if (isVolumesFolder(m.point) || (!isSystemPlace(m.point) && holdsFiles(m)))
            others << m.point;
    }
    // Sorted before the fixed entries are added, so "/" and home stay in front.
    std::sort(others.begin(), others.end());
    QStringList list = {QStringLiteral("/")};
    // A home of "/" would list the root twice.
    if (!home.isEmpty() && home != QLatin1String("/"))
        list << home;
    return list + others;
}

QStringList DriveList::volumes() {
    std::vector<Mount> mounts;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Read in one go, because files under /proc report a size of 0 and cannot be measured
        // first.
        mounts = parseMountInfo(QString::fromUtf8(table.readAll()));
    } else {
        // Without the kernel's table, Qt's own list of volumes fills the same records.
        for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
            mounts.push_back({v.rootPath(), QString::fromLatin1(v.fileSystemType()),
                              QString::fromLocal8Bit(v.device())});
    }
    QStringList shown;
    // The home path is cleaned so that it compares equal to a mount point. "/" is kept unchecked,
    // so the result has at least one entry; a file used as a mount point is dropped.
    for (const QString& path : volumesOf(mounts, QDir::cleanPath(QDir::homePath())))
        if (path == QLatin1String("/") || QFileInfo(path).isDir())
            shown << path;
    return shown;
}

DriveList::DriveList(const ControlSpec& spec, QWidget* parent)
    : Control(spec, new QComboBox(parent)) {
    auto* c = static_cast<QComboBox*>(widget_);
    c->setEditable(false);
    // activated comes from the user's choice, not from setCurrentIndex(), and also when the same
    // entry is picked again, hence the comparison. drive_ is set first so that a Change handler
    // reads the new path.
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
        // The root is tested apart, since "/" plus a slash would match no cleaned path.
        const bool holds = root == QLatin1String("/") || clean == root ||
                           clean.startsWith(root + QLatin1Char('/'));
        // For "/media/u/CARD/2020" both "/" (length 1) and "/media/u/CARD" (length 13) hold the
        // path, and the longer one wins.
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    // "/" holds any path, so with that entry in the list this is not reached.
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

// Keeps the chosen drive if it is still listed, else falls back to the first entry, "/". Change is
// not raised here, even when the drive falls back.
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
    // Reset before refresh(), which would otherwise keep the earlier choice.
    drive_ = QStringLiteral("/");
    refresh();
    // The entry holding the process's current folder, as the platform's list started.
    setDrive(QDir::currentPath());
}

} // namespace ld::ui
