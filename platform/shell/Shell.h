#pragma once
// Opening documents and addresses with their registered program, and starting programs.

#include <QStringList>

#include <memory>

namespace ld {

class Clock;

class Shell {
public:
    virtual ~Shell() = default;

    // Opens a local file (a path, or a file: URL) or an address (http:, https:, mailto: ...)
    // with its registered program. A local file must exist. True when the desktop took the
    // request; false when it said it could not.
    virtual bool openDocument(const QString& pathOrAddress) = 0;

    // Starts an existing executable file by path, detached, with no shell between. True when
    // it started.
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;
};

// The desktop's opener and QProcess.
//
// openDocument runs the desktop's opener (xdg-open, found on PATH; no shell between, the
// document one argument) and waits for its answer on the clock, taking events meanwhile:
// starting it proves nothing, as an opener that finds no program for the document only says
// so by its exit status. The request was taken when the opener exits with 0, or still runs
// once `openerLimitSeconds` have passed (without a desktop session of its own it runs the
// viewer in its place until the user closes it); it is refused when there is no opener, or
// it exits with another status or by a signal. An opener still running is left to run, and
// reaped once it ends.
class DesktopShell : public Shell {
public:
    static constexpr double OpenerLimitSeconds = 10.0;

    explicit DesktopShell(const Clock& clock, double openerLimitSeconds = OpenerLimitSeconds);
    ~DesktopShell() override;
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    bool openDocument(const QString& pathOrAddress) override;
    bool startProgram(const QString& program, const QStringList& arguments = {}) override;

private:
    class LateOpeners;
    const Clock& clock_;
    double limit_;
    std::unique_ptr<LateOpeners> late_;
};

} // namespace ld
