#pragma once
// Drive list: the places a person picks a photo folder from, as a drop-down: the filesystem
// root "/", the home folder, and the mounted volumes (removable media, other disks, network
// shares). Drive is the chosen entry's path. Change is raised when the drive changes, by the
// user's choice or by setDrive().

#include "platform/ui/Control.h"

#include <QStringList>
#include <vector>

namespace ld::ui {

class DriveList : public Control {
public:
    DriveList(const ControlSpec& spec, QWidget* parent);

    QString drive() const;
    // Chooses the entry holding the path (the longest that does); false when none holds it.
    bool setDrive(const QString& path);
    int listCount() const;
    int listIndex() const;
    QString list(int index) const;
    void refresh();

    // A mounted filesystem, as the kernel's mount table gives it.
    struct Mount {
        QString point;  // where it is mounted
        QString type;   // "ext4", "vfat", "tmpfs", "fuse.sshfs", ...
        QString source; // "/dev/sdb1", "server:/photos", "proc", ...
    };
    // The mounts of a /proc/self/mountinfo text, in its order.
    static std::vector<Mount> parseMountInfo(const QString& text);
    // What the list shows of those mounts: "/" first, the home folder next, then the volumes
    // a person would pick, sorted. Pseudo-filesystems and the system's own mounts are left out.
    static QStringList volumesOf(const std::vector<Mount>& mounts, const QString& home);
    // The list's entries on this machine (folders that exist).
    static QStringList volumes();

    std::function<void()> Change;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    QString drive_;
};

} // namespace ld::ui
