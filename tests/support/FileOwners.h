#pragma once
// Owners, groups and modes for tests of writes that must keep them. Giving a file another
// user's owner needs root; the tests that use these skip otherwise.

#include <QFile>
#include <QString>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ld::test {

struct Ownership {
    uint owner = 0;
    uint group = 0;
    uint mode = 0;
};

// Another user's photo (nobody, its group, 640), one only that user may read or write, and
// root's with another group that may write.
inline std::vector<Ownership> ownershipsToKeep() {
    const passwd* nobody = ::getpwnam("nobody");
    const uint other = nobody ? nobody->pw_uid : 65534;
    const uint otherGroup = nobody ? nobody->pw_gid : 65534;
    return {{other, otherGroup, 0640}, {other, 0, 0600}, {0, otherGroup, 0664}};
}

// Gives path the owner, group and mode; false when the system refused.
inline bool giveOwnership(const QString& path, const Ownership& to) {
    const QByteArray native = QFile::encodeName(path);
    return ::chown(native.constData(), to.owner, to.group) == 0 &&
           ::chmod(native.constData(), to.mode) == 0;
}

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

} // namespace ld::test
