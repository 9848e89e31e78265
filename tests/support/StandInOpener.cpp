/*
 * Writes a shell script that logs each run to three files in the temporary folder, and reads those
 * files back for the accessors. The files are the only link between the runs and the test, so
 * results appear as the runs progress. The destructor relies on the same log to find the processes
 * it must end.
 */
#include "StandInOpener.h"

#include <QFile>
#include <QFileDevice>

#include <csignal>

namespace ld::test {

StandInOpener::StandInOpener(const QByteArray& then) : oldPath_(qgetenv("PATH")) {
    const QByteArray here = QFile::encodeName(folder_.path());
    // The argument is logged last, so once arguments() shows a run, its process id and folder are
    // already on file.
    const QByteArray record = "echo $$ >> '" + here + "/pids'\n" + "pwd -P >> '" + here +
                              "/folders'\n" + "printf '%s\\n' \"$1\" >> '" + here + "/arguments'\n";
    const QString script =
        folder_.writeFile(QStringLiteral("xdg-open"), "#!/bin/sh\n" + record + then);
    QFile::setPermissions(script,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", here + ':' + oldPath_);
}

StandInOpener::~StandInOpener() {
    qputenv("PATH", oldPath_);
    // The id logged is the shell's own; a script that ends in exec keeps it, so the signal reaches
    // the program that replaced the shell.
    for (const qint64 pid : processes())
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

QByteArray StandInOpener::until(const QString& path) {
    return "while [ ! -e '" + QFile::encodeName(path) + "' ]; do sleep 0.02; done\n";
}

QStringList StandInOpener::lines(const QString& file) const {
    QFile f(folder_.filePath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
    // Each record ends in a newline, so the last piece is empty or a line still being written:
    // "a\nb\n" splits into "a", "b" and "", and two lines remain.
    out.removeLast();
    return out;
}

QStringList StandInOpener::arguments() const {
    return lines(QStringLiteral("arguments"));
}

QStringList StandInOpener::folders() const {
    return lines(QStringLiteral("folders"));
}

QList<qint64> StandInOpener::processes() const {
    QList<qint64> pids;
    for (const QString& line : lines(QStringLiteral("pids")))
        pids << line.toLongLong();
    return pids;
}

} // namespace ld::test
