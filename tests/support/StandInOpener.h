#pragma once
// A stand-in for the desktop's opener (xdg-open) for the length of one test: an executable
// script in a temporary folder put first on PATH. It records the argument, working folder and
// process id of each run, then answers as told. PATH is put back and any run still going is ended
// when it goes.
//
//     StandInOpener opener(StandInOpener::FindsNoMethod); // as xdg-open without a PDF viewer
//     ... click "User Manual" with a DesktopShell in the context ...
//     EXPECT_EQ(opener.arguments(), QStringList{manual});

#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QStringList>

namespace ld::test {

class StandInOpener {
public:
    // What a run does once it has recorded its argument (shell script text).
    static inline const QByteArray Succeeds = "exit 0\n";
    static inline const QByteArray FindsNoMethod = "exit 3\n";
    static inline const QByteArray Crashes = "kill -KILL $$\n";
    static inline const QByteArray KeepsRunning = "exec sleep 600\n";

    // The ways an opener answers at once, each with whether it means the desktop took the
    // request: exit 0 yes; exit 3 (no program for the document) and a crash no.
    struct Answer {
        QByteArray then;
        bool taken;
    };
    static inline const Answer Answers[] = {
        {Succeeds, true}, {FindsNoMethod, false}, {Crashes, false}};

    explicit StandInOpener(const QByteArray& then);
    ~StandInOpener();
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // The argument of each run so far, in order (each run's argument whole on one line).
    QStringList arguments() const;
    // The folder each run worked in.
    QStringList folders() const;
    // The process ids of the runs so far.
    QList<qint64> processes() const;
    // Script text that holds a run until a file appears at `path`, for a test that acts
    // while the opener's answer is awaited.
    static QByteArray until(const QString& path);

private:
    QStringList lines(const QString& file) const;
    TempFolder folder_;
    QByteArray oldPath_;
};

} // namespace ld::test
