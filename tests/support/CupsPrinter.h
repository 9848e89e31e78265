#pragma once
// The system's print service with the virtual PDF printer as the default printer, for tests
// that print for real (scripts/cups-printer.sh brings it up: cupsd started when it is not
// running, a cups-pdf queue made the default). It is brought up once per test program. While
// the program runs it holds a shared lock, so that no other run stops the service under it; at
// the program's end the service is stopped only if the script started it and no one else
// prints.
//
//     TEST(Printing, Something) {
//         LD_NEED_CUPS_PRINTER(); // skips with the reason, or fails where LD_CUPS_REQUIRED=1
//         ...
//         const QString pdf = test::CupsPdfPrinter::instance().waitForPdf(title);

#include <QString>

namespace ld::test {

class CupsPdfPrinter {
public:
    static CupsPdfPrinter& instance();
    ~CupsPdfPrinter();
    CupsPdfPrinter(const CupsPdfPrinter&) = delete;
    CupsPdfPrinter& operator=(const CupsPdfPrinter&) = delete;

    bool ready() const { return reason_.isEmpty(); }
    // Why the printer is not ready.
    QString reason() const { return reason_; }
    // Where cups-pdf writes this user's jobs (its configuration's Out folder).
    QString outputFolder() const { return outputFolder_; }

    // A job title that no other test or run uses: letters and digits, which cups-pdf keeps in
    // the file name.
    static QString uniqueTitle();
    // The PDF of the job whose title begins with title, once cups-pdf has written it whole;
    // "" when none came within timeoutMs.
    QString waitForPdf(const QString& title, int timeoutMs = 60000) const;

private:
    CupsPdfPrinter();

    QString reason_;
    QString outputFolder_;
    int usersLock_ = -1;
};

// The test command (and CI) sets LD_CUPS_REQUIRED=1: a printer that cannot be brought up fails
// the tests that need it instead of skipping them.
bool cupsRequired();

} // namespace ld::test

#define LD_NEED_CUPS_PRINTER()                                                                     \
    do {                                                                                           \
        const ::ld::test::CupsPdfPrinter& cupsPrinter_ = ::ld::test::CupsPdfPrinter::instance();   \
        if (!cupsPrinter_.ready()) {                                                               \
            if (::ld::test::cupsRequired())                                                        \
                FAIL() << "the PDF printer is required: " << qPrintable(cupsPrinter_.reason());    \
            GTEST_SKIP() << "no PDF printer: " << qPrintable(cupsPrinter_.reason());               \
        }                                                                                          \
    } while (false)
