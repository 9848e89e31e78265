/*
 * Hands out the version numbers and web address that the build sets through macros, and the fixed
 * program title.
 */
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

QString AppInfo::makerWebAddress() {
    // The loop takes off every closing slash, so "x//" becomes "x".
    QString address = QStringLiteral(LD_MAKER_WEB_ADDRESS);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString AppInfo::title() {
    return QStringLiteral("Lumo Dexel");
}

} // namespace ld
