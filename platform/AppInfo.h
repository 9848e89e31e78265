#pragma once
// The program's version numbers (the platform's App.Major, App.Minor, App.Revision), from the
// build (CMake's project version).

#include <QString>

namespace ld {

struct AppInfo {
    static int versionMajor();
    static int versionMinor();
    static int versionRevision();
    static QString title(); // "Lumo Dexel"
    // The maker's web page, a setting of the build, without a closing "/".
    static QString makerWebAddress();
};

} // namespace ld
