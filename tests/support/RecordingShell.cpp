/*
 * Stands in for the shell and the printer service: each request is recorded, then answered with a
 * result the test has set. The shell takes its answers from a queue, while the printer fake gives
 * one fixed result or, when forReal_ is set, hands the printing to QtPrinterService.
 */
#include "RecordingShell.h"

namespace ld::test {

// Queued results are used up in order, then default_ applies: with false queued and a default of
// true, the first call fails and later ones succeed.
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

PrintResult FakePrinterService::printImage(const QImage& picture, PrintSettings& settings,
                                           bool useDialog, const QString& jobName) {
    jobs_.push_back({QString(), picture.size(), settings, useDialog, jobName});
    // Plays the user's part in the dialog: settings is the caller's own object, so what
    // dialogChoice_ changes is visible to the caller afterwards.
    if (useDialog && dialogChoice_)
        dialogChoice_(settings);
    return result_;
}

PrintResult FakePrinterService::printImageOn(const QImage& picture, const PrintSettings& settings,
                                             QPrinter& printer) {
    // Recorded before printing, so the job is listed whatever the real service returns.
    jobs_.push_back({QString(), picture.size(), settings, false});
    if (forReal_)
        return QtPrinterService().printImageOn(picture, settings, printer);
    return result_;
}

PrintResult FakePrinterService::printImageFile(const QString& path, const PrintSettings& settings,
                                               QPrinter& printer) {
    // The size stays empty because the picture file is not read here; the path identifies the job
    // instead.
    jobs_.push_back({path, QSize(), settings, false});
    if (forReal_)
        return QtPrinterService().printImageFile(path, settings, printer);
    return result_;
}

} // namespace ld::test
