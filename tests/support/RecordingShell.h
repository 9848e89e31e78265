#pragma once
// Shell and printer doubles: they record every request and answer as scripted.

#include "platform/print/PrinterService.h"
#include "platform/shell/Shell.h"

#include <QImage>
#include <QSize>

#include <deque>
#include <functional>
#include <vector>

namespace ld::test {

class RecordingShell : public Shell {
public:
    struct Call {
        enum Kind { Open, Start } kind = Open;
        QString target;
        QStringList arguments;
    };

    // Answers for the next requests, in turn; after them, defaultResult.
    void scriptResults(std::initializer_list<bool> results) {
        results_.insert(results_.end(), results);
    }
    void setDefaultResult(bool result) { default_ = result; }

    const std::vector<Call>& calls() const { return calls_; }

    bool openDocument(const QString& pathOrAddress) override;
    bool startProgram(const QString& program, const QStringList& arguments = {}) override;

private:
    bool next();
    std::vector<Call> calls_;
    std::deque<bool> results_;
    bool default_ = true;
};

class FakePrinterService : public PrinterService {
public:
    struct Job {
        QString path;      // empty for a picture held in memory
        QSize pictureSize; // of a picture held in memory
        PrintSettings settings;
        bool useDialog = false;
        QString jobName;
    };

    void setPresent(bool present) { present_ = present; }
    // When on, jobs are also printed for real on the printer given (a PDF printer in tests).
    void setPrintForReal(bool on) { forReal_ = on; }
    void setResult(PrintResult result) { result_ = result; }
    // What the user changes in the print dialog (jobs with the dialog only).
    void setDialogChoice(std::function<void(PrintSettings&)> choice) {
        dialogChoice_ = std::move(choice);
    }

    const std::vector<Job>& jobs() const { return jobs_; }

    bool defaultPrinterPresent() const override { return present_; }
    PrintResult printImage(const QImage& picture, PrintSettings& settings, bool useDialog,
                           const QString& jobName = QString()) override;
    PrintResult printImageOn(const QImage& picture, const PrintSettings& settings,
                             QPrinter& printer) override;
    PrintResult printImageFile(const QString& path, const PrintSettings& settings,
                               QPrinter& printer) override;

private:
    bool present_ = true;
    bool forReal_ = false;
    PrintResult result_{true, QString()};
    std::function<void(PrintSettings&)> dialogChoice_;
    std::vector<Job> jobs_;
};

} // namespace ld::test
