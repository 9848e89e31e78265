#include "RecordingShell.h"

namespace ld::test {

bool RecordingShell::next() {
    if (results_.empty())
        return default_;
    const bool result = results_.front();
    results_.pop_front();
    return result;
}

bool RecordingShell::openDocument(const QString& pathOrAddress) {
    calls_.push_back({Call::Open, pathOrAddress, {}});
    return next();
}

bool RecordingShell::startProgram(const QString& program, const QStringList& arguments) {
    calls_.push_back({Call::Start, program, arguments});
    return next();
}

PrintResult FakePrinterService::printImageFile(const QString& path, const PrintSettings& settings,
                                               QPrinter& printer) {
    jobs_.push_back({path, settings});
    if (forReal_)
        return QtPrinterService().printImageFile(path, settings, printer);
    return result_;
}

} // namespace ld::test
