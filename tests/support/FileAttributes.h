#pragma once
// Extended attributes and access lists for tests of writes that must keep them, set and read
// with the system's own tools (setfattr, setfacl, getfattr, getfacl: the attr and acl
// packages) as independent oracles.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ld::test {

// Runs a tool; its standard output, and in error what went wrong (empty when it succeeded).
inline QByteArray runAttributeTool(const QString& program, const QStringList& args,
                                   QString* error = nullptr) {
    QProcess process;
    process.start(program, args);
    const bool finished = process.waitForStarted(10000) && process.waitForFinished(60000);
    const bool ok =
        finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (error)
        *error = ok ? QString()
                    : program + QStringLiteral(": ") +
                          (finished ? QString::fromLocal8Bit(process.readAllStandardError())
                                    : QStringLiteral("not installed (scripts/setup.sh)"));
    return process.readAllStandardOutput();
}

// Sets each attribute (name, value as setfattr takes it: text, 0x... or 0s...) and then the
// access list entries (setfacl -m syntax, none when empty); the first failure, or empty.
inline QString giveAttributes(const QString& path,
                              const std::vector<std::pair<QString, QString>>& attributes,
                              const QString& accessList = QString()) {
    QString error;
    for (const auto& [name, value] : attributes) {
        runAttributeTool(QStringLiteral("setfattr"), {"-n", name, "-v", value, path}, &error);
        if (!error.isEmpty())
            return error;
    }
    if (!accessList.isEmpty())
        runAttributeTool(QStringLiteral("setfacl"), {"-m", accessList, path}, &error);
    return error;
}

// Desktop tags, a comment in UTF-8 and a value that is no text, and an access list that lets
// nobody (uid and gid 65534) read.
inline const std::vector<std::pair<QString, QString>>& desktopAttributes() {
    static const std::vector<std::pair<QString, QString>> attributes = {
        {"user.xdg.tags", "holiday,beach"},
        {"user.xdg.comment", QString::fromUtf8("Gro\xC3\x9Fmutter at 80")},
        {"user.checksum", "0x00ff10"},
    };
    return attributes;
}

// Every extended attribute (getfattr, values in hex) and the access list with owner and
// group (getfacl), without the lines that name the file: what a file carries besides its
// bytes, to compare before and after.
inline QByteArray attributeDump(const QString& path) {
    QString error;
    QByteArray dump =
        runAttributeTool(QStringLiteral("getfattr"),
                         {"--absolute-names", "-d", "-m", "-", "-e", "hex", path}, &error) +
        runAttributeTool(QStringLiteral("getfacl"), {"--absolute-names", "-n", path});
    QByteArrayList lines = dump.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("# file:"); });
    return error.toUtf8() + lines.join('\n');
}

} // namespace ld::test
