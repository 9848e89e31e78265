#include "platform/AppInfo.h"

namespace ld {

int AppInfo::versionMajor() {
    return LD_VERSION_MAJOR;
}

int AppInfo::versionMinor() {
    return LD_VERSION_MINOR;
}

int AppInfo::versionRevision() {
    return LD_VERSION_PATCH;
}

QString AppInfo::title() {
    return QStringLiteral("Lumo Dexel");
}

} // namespace ld
