/*
 * Mounts a tmpfs or an exFAT image on a folder for the lifetime of an object, and records why when
 * it cannot. The base class chooses the mount point and unmounts; the derived constructors do the
 * mounting and set mounted_ or unavailable_. The exFAT volume goes through a chain in which each
 * step needs the one before: image file, mkfs.exfat, loop device, mount. Its destructor undoes the
 * chain in reverse, unmounting before it detaches the device.
 */
#include "MountedVolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ld::test {

namespace {

QString systemText(int e) {
    return QString::fromLocal8Bit(std::strerror(e));
}

// The system's tools live in sbin, which a test run's PATH may leave out.
QString findTool(const QString& name) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

// Runs a tool to its end; what it wrote (both streams) goes to output. A tool that mounts a
// FUSE file system leaves a daemon behind, so its output goes through a file, not a pipe the
// daemon would hold open.
bool runTool(const QString& name, const QStringList& args, const QString& logFile,
             QString& output) {
    // Callers pass the same log file for each tool: every run starts it afresh, so output holds
    // only the latest tool's text.
    const QString program = findTool(name);
    if (program.isEmpty()) {
        output = name + QStringLiteral(" is not installed (scripts/setup.sh installs it)");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(logFile);
    // A tool that asks a question reads end of file instead of waiting for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, args);
    // Waits at most 60 seconds. A program that cannot be started also returns false here and is
    // reported as not finished.
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    QFile log(logFile);
    output =
        log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
    if (!finished)
        output = name + QStringLiteral(" did not finish: ") + output;
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool kernelHasFileSystem(const QByteArray& type) {
    QFile list(QStringLiteral("/proc/filesystems"));
    if (!list.open(QIODevice::ReadOnly))
        return false;
    // A line is either "nodev", a tab and the name, or just a tab and the name. After trimming,
    // the last tab-separated field is the name in both: "nodev\ttmpfs" gives "tmpfs" and "\texfat"
    // gives "exfat".
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (line.trimmed().split('\t').last() == type)
            return true;
    }
    return false;
}

// A folder on which something is mounted has a different device number from its parent folder. If
// either stat fails, the answer is no. The path must not end in "/", or its parent would come out
// as the folder itself.
bool isMountPoint(const QString& path) {
    struct stat here;
    struct stat up;
    return ::stat(QFile::encodeName(path).constData(), &here) == 0 &&
           ::stat(QFile::encodeName(QFileInfo(path).path()).constData(), &up) == 0 &&
           here.st_dev != up.st_dev;
}

} // namespace

// With an empty mountPoint the volume gets a temporary folder in own_. folder() dereferences own_,
// so it may be called only in that case.
MountedVolume::MountedVolume(const QString& mountPoint) {
    if (mountPoint.isEmpty())
        root_ = own_.emplace().path();
    else
        root_ = QDir::cleanPath(mountPoint);
}

// Runs before own_ is destroyed, so the temporary folder is no longer a mount point when it is
// removed. After a derived destructor has already unmounted, this call does nothing.
MountedVolume::~MountedVolume() {
    unmount();
}

void MountedVolume::unmount() {
    if (!mounted_)
        return;
    // Cleared before the attempt, so a failed unmount is reported once and not tried again by the
    // base destructor.
    mounted_ = false;
    const QString& root = root_;
    const QString here = QDir::currentPath();
    // The added "/" keeps a sibling out: for the root /tmp/card, /tmp/card/DCIM is inside but
    // /tmp/card2 is not.
    if (here == root || here.startsWith(root + QLatin1Char('/')))
        QDir::setCurrent(QFileInfo(root).path());
    const QByteArray path = QFile::encodeName(root);
    // When the plain unmount is refused, for instance because a file is still open, MNT_DETACH
    // takes the volume out of the folder tree at once and the kernel finishes when the last user
    // lets go.
    if (::umount2(path.constData(), 0) != 0 && ::umount2(path.constData(), MNT_DETACH) != 0)
        ADD_FAILURE() << "cannot unmount " << root.toStdString() << ": "
                      << systemText(errno).toStdString();
}

// A refused mount is not a test failure here: the errno is kept for error() and the reason goes to
// unavailable_, so the test can skip.
SmallTmpfs::SmallTmpfs(const char* size) : MountedVolume(QString()) {
    const QByteArray options = QByteArray("size=") + size;
    mounted_ = ::mount("tmpfs", QFile::encodeName(root_).constData(), "tmpfs", 0,
                       options.constData()) == 0;
    error_ = mounted_ ? 0 : errno;
    if (!mounted_)
        unavailable_ = QStringLiteral("cannot mount a tmpfs here (%1)").arg(systemText(error_));
}

ExfatVolume::ExfatVolume(const QString& mountPoint, int megabytes, ExfatDriver driver)
    : MountedVolume(mountPoint) {
    // The checks up to the loop devices look at what the machine allows and only set unavailable_.
    // Failures of the image, mkfs.exfat or the mount also fail the test.
    if (::geteuid() != 0) {
        unavailable_ = QStringLiteral("not root: mounting an exFAT volume needs root");
        return;
    }
    // The kernel's list holds only file systems registered at the moment; without exfat there, Any
    // falls back to FUSE. Asking for Fuse bypasses the kernel driver even where it exists.
    const bool kernel = driver == ExfatDriver::Any && kernelHasFileSystem("exfat");
    if (!kernel && ::access("/dev/fuse", R_OK | W_OK) != 0) {
        unavailable_ = driver == ExfatDriver::Fuse
                           ? QStringLiteral("no /dev/fuse here for exfat-fuse")
                           : QStringLiteral("neither the kernel's exfat driver nor /dev/fuse is "
                                            "here");
        return;
    }
    if (::access("/dev/loop-control", R_OK | W_OK) != 0) {
        unavailable_ = QStringLiteral("no loop devices here (/dev/loop-control)");
        return;
    }

    const QString image = image_.filePath(QStringLiteral("card.img"));
    const QString log = image_.filePath(QStringLiteral("tool.log"));
    QString output;
    QFile file(image);
    // Shifting by 20 turns megabytes into bytes: 16 becomes 16777216. The widening to qint64 comes
    // first, so 2048 and more do not overflow an int.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(megabytes) << 20)) {
        ADD_FAILURE() << "cannot make the volume's image: " << file.errorString().toStdString();
        unavailable_ = QStringLiteral("no image");
        return;
    }
    file.close();
    if (!runTool(QStringLiteral("mkfs.exfat"),
                 {QStringLiteral("-L"), QStringLiteral("CARD"), image}, log, output)) {
        ADD_FAILURE() << "mkfs.exfat: " << output.toStdString();
        unavailable_ = QStringLiteral("mkfs.exfat failed");
        return;
    }
    // With --show, losetup prints the device it picked, and that text becomes device_. The "/dev/"
    // test rejects other output. A failure here leaves the volume unavailable without failing the
    // test.
    if (!runTool(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image},
                 log, output) ||
        !output.startsWith(QStringLiteral("/dev/"))) {
        unavailable_ = QStringLiteral("no loop device could be attached: ") + output;
        return;
    }
    // From here on the destructor detaches the device, even when the mount below fails.
    device_ = output;

    const QString& root = root_;
    if (kernel) {
        driver_ = QStringLiteral("exfat");
        if (::mount(QFile::encodeName(device_).constData(), QFile::encodeName(root).constData(),
                    "exfat", 0, nullptr) != 0)
            output = systemText(errno);
    } else {
        driver_ = QStringLiteral("exfat-fuse");
        // The tool's result is not used; for both drivers the mount point itself decides below,
        // and output serves only the failure message.
        runTool(QStringLiteral("mount.exfat-fuse"), {device_, root}, log, output);
    }
    mounted_ = isMountPoint(root);
    if (!mounted_) {
        ADD_FAILURE() << driver_.toStdString() << " could not mount " << device_.toStdString()
                      << ": " << output.toStdString();
        unavailable_ = driver_ + QStringLiteral(" could not mount the volume");
        // Cleared after the messages have used it, because driver() is empty for a volume that is
        // not mounted.
        driver_.clear();
        return;
    }
    ::testing::Test::RecordProperty("exfat", (driver_ + QLatin1Char(' ') + device_).toStdString());
}

ExfatVolume::~ExfatVolume() {
    // Must happen here and not be left to the base destructor, which runs only after device_ and
    // the image's folder are gone.
    unmount();
    if (device_.isEmpty())
        return;
    // A FUSE daemon may still hold the device for a moment after the unmount; the loop driver
    // then detaches it as soon as the daemon lets go.
    QString output;
    if (!runTool(QStringLiteral("losetup"), {QStringLiteral("-d"), device_},
                 image_.filePath(QStringLiteral("tool.log")), output))
        ADD_FAILURE() << "cannot detach " << device_.toStdString() << ": " << output.toStdString();
}

} // namespace ld::test
