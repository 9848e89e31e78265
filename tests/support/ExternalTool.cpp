/*
 * Starts a program, allows it 10 seconds to start and 60 to finish, and hands back its standard
 * output. Each failure marks the running test as failed and gives empty bytes.
 */
#include "ExternalTool.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace ld::test {

QByteArray runTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << program.toStdString() << " is not installed (see scripts/setup.sh)";
        return {};
    }
    if (!process.waitForFinished(60000)) {
        process.kill();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace ld::test
