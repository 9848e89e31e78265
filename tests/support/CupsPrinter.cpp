/*
 * Brings up a real print service with a PDF printer for the tests and finds the files it prints.
 * The first call of instance() takes a shared lock, then runs the set-up script; a failure is kept
 * as a text that ready() and reason() report. A test prints under a title from uniqueTitle() and
 * passes that title to waitForPdf(), which polls the output folder until the file is whole. At
 * exit the destructor gives up the lock and then runs the script's `down` step.
 */
#include "CupsPrinter.h"

#include "PdfPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <cstdlib>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace ld::test {
namespace {

// Built at program start, before a test first asks for the printer, so it is destroyed after the
// printer, whose destructor still needs it.
const QString script =
    QStringLiteral(LD_TEST_DATA_DIR) + QStringLiteral("/../../scripts/cups-printer.sh");

QString stateFolder() {
    const QString given = qEnvironmentVariable("LD_CUPS_STATE");
    return given.isEmpty() ? QStringLiteral("/tmp/lumodexel-cups") : given;
}

// cups-pdf's Out folder for this user: ${HOME} and ${USER} are the user's own, whatever the
// test's environment says.
QString cupsPdfOutFolder() {
    // Stays in force when the configuration cannot be read or has no line starting with Out; a
    // line commented out with # does not match.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        const QRegularExpression line(QStringLiteral("^Out\\s+(\\S.*?)\\s*$"),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(conf.readAll()));
        if (match.hasMatch())
            out = match.captured(1);
    }
    if (const passwd* user = getpwuid(getuid())) {
        out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
        out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name));
    }
    return out;
}

} // namespace

// Unset, empty and "0" mean no; any other value means yes.
bool cupsRequired() {
    const QByteArray value = qgetenv("LD_CUPS_REQUIRED");
    return !value.isEmpty() && value != "0";
}

CupsPdfPrinter& CupsPdfPrinter::instance() {
    static CupsPdfPrinter printer;
    return printer;
}

CupsPdfPrinter::CupsPdfPrinter() : outputFolder_(cupsPdfOutFolder()) {
    // Opening the lock file can create the file but not its folder, so the folder comes first.
    QDir().mkpath(stateFolder());
    // Taken before the service is brought up, and not passed on to what the test starts.
    const QByteArray lock = QFile::encodeName(stateFolder() + QStringLiteral("/users.lock"));
    // A flock lock lasts while any copy of its descriptor is open. Without O_CLOEXEC a service
    // started by the script could inherit it and keep the lock after this program has ended.
    usersLock_ = ::open(lock.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (usersLock_ >= 0)
        ::flock(usersLock_, LOCK_SH);
    QProcess up;
    up.start(QStringLiteral("bash"), {script, QStringLiteral("up")});
    // Waits up to three minutes; false also covers a bash that could not be started.
    if (!up.waitForFinished(180000)) {
        reason_ = QStringLiteral("the set-up of the print service did not finish");
    } else if (up.exitStatus() != QProcess::NormalExit || up.exitCode() != 0) {
        reason_ = QString::fromLocal8Bit(up.readAllStandardError()).trimmed();
        // An empty reason means ready, so a failure that printed nothing still needs a text.
        if (reason_.isEmpty())
            reason_ = QStringLiteral("scripts/cups-printer.sh up failed");
    }
}

CupsPdfPrinter::~CupsPdfPrinter() {
    // This program's own lock goes first, since a held lock stands for a test program that is
    // still printing.
    if (usersLock_ >= 0)
        ::close(usersLock_);
    const QByteArray down = "bash '" + QFile::encodeName(script) + "' down >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(down.constData());
}

QString CupsPdfPrinter::uniqueTitle() {
    static std::atomic<int> count{0};
    // The process id separates programs running side by side, the counter the jobs within one. The
    // closing p keeps job 1 from matching job 12: "n1p" is no beginning of "n12p".
    return QStringLiteral("ldprint%1n%2p").arg(QCoreApplication::applicationPid()).arg(++count);
}

QString CupsPdfPrinter::waitForPdf(const QString& title, int timeoutMs) const {
    const QDir out(outputFolder_);
    // No file has size -1, so a PDF is accepted at the second look at the earliest, 200 ms after
    // the first.
    qint64 lastSize = -1;
    for (int waited = 0; waited < timeoutMs; waited += 200) {
        const QStringList found = out.entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
        if (!found.isEmpty()) {
            const QString pdf = out.filePath(found.front());
            const qint64 size = QFileInfo(pdf).size();
            // Whole once its size holds still and it reads as a PDF.
            if (size > 0 && size == lastSize && pdfPageCount(pdf) > 0)
                return pdf;
            lastSize = size;
        }
        QThread::msleep(200);
    }
    return QString();
}

} // namespace ld::test
