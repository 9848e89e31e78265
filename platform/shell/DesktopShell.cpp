#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace ld {

namespace {

// A local path, or a URL with a scheme of two letters or more (so "C:" style text and plain
// names count as local paths).
QUrl toUrl(const QString& pathOrAddress) {
    const QUrl url(pathOrAddress, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1 && !pathOrAddress.startsWith(QLatin1Char('/')))
        return url;
    return QUrl::fromLocalFile(QFileInfo(pathOrAddress).absoluteFilePath());
}

} // namespace

bool DesktopShell::openDocument(const QString& pathOrAddress) {
    if (pathOrAddress.trimmed().isEmpty())
        return false;
    const QUrl url = toUrl(pathOrAddress);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), arguments);
}

} // namespace ld
