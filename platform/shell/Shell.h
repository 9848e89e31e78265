#pragma once
// Opening documents and addresses with their registered program, and starting programs.

#include <QStringList>

namespace ld {

class Shell {
public:
    virtual ~Shell() = default;

    // Opens a local file (a path, or a file: URL) or an address (http:, https:, mailto: ...)
    // with its registered program. A local file must exist. True when the request was
    // accepted.
    virtual bool openDocument(const QString& pathOrAddress) = 0;

    // Starts an existing executable file by path, detached, with no shell between. True when
    // it started.
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;
};

// QDesktopServices and QProcess.
class DesktopShell : public Shell {
public:
    bool openDocument(const QString& pathOrAddress) override;
    bool startProgram(const QString& program, const QStringList& arguments = {}) override;
};

} // namespace ld
