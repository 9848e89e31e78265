#pragma once
// Marks a real file or folder immutable or append-only, as chattr +i / +a does (the
// FS_IOC_SETFLAGS ioctl), and clears the mark again when it goes out of scope, so the
// temporary folder can be removed whatever the test did.

#include <QString>

namespace ld::test {

class InodeFlag {
public:
    enum Kind { Immutable, AppendOnly };
    enum Outcome {
        Set,
        Unsupported, // the filesystem keeps no such flags, or this process may not set them
        Failed,      // anything else (see error())
    };

    InodeFlag(const QString& path, Kind kind);
    ~InodeFlag();
    InodeFlag(const InodeFlag&) = delete;
    InodeFlag& operator=(const InodeFlag&) = delete;

    Outcome set();
    QString error() const { return error_; }

private:
    bool change(bool on);

    QString path_;
    Kind kind_;
    bool set_ = false;
    QString error_;
};

} // namespace ld::test
