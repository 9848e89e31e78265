#pragma once
// Runs a program the tests use as an independent oracle (exiv2, exiftool, identify): its
// standard output, or a failed test when it is missing or does not finish.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ld::test {

QByteArray runTool(const QString& program, const QStringList& args);

} // namespace ld::test
