#pragma once
// Permission bits a test gives a file or folder for its own length: put back on every way out,
// so the temporary folders can be removed whatever the test found.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ld::test {

class ModeFor {
public:
    ModeFor(const QString& path, mode_t mode) : path_(QFile::encodeName(path)) {
        struct stat st;
        had_ = ::stat(path_.constData(), &st) == 0;
        EXPECT_TRUE(had_) << path_.constData();
        if (!had_)
            return;
        old_ = st.st_mode & 07777;
        EXPECT_EQ(::chmod(path_.constData(), mode), 0) << path_.constData();
    }
    ~ModeFor() {
        if (had_)
            ::chmod(path_.constData(), old_);
    }
    ModeFor(const ModeFor&) = delete;
    ModeFor& operator=(const ModeFor&) = delete;

private:
    QByteArray path_;
    bool had_ = false;
    mode_t old_ = 0;
};

} // namespace ld::test
