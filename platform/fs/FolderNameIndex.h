#pragma once
// The names of a few recently used folders, folded for case-insensitive lookup, so a run of
// renames into one folder does not read the whole folder for each name-clash test. An entry
// is trusted only while the folder's identity and modification time are those recorded; the
// file system's own operations keep it current. (A change by another program within the same
// clock tick as one of ours can go unseen; the naming step itself still never replaces.)

#include <QHash>
#include <QString>
#include <QStringList>

#include <ctime>
#include <list>
#include <mutex>
#include <sys/types.h>

namespace ld {

class FolderNameIndex {
public:
    // The real names in folder that equal name without regard to case (hidden ones too).
    // False when the folder cannot be read.
    bool find(const QString& folder, const QString& name, QStringList& realNames);

    // After this program added or removed a name in folder.
    void added(const QString& folder, const QString& name);
    void removed(const QString& folder, const QString& name);
    // After a change that is easier to read again than to follow.
    void forget(const QString& folder);

private:
    struct Entry {
        QString folder;
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        QHash<QString, QStringList> byFolded;
    };
    Entry* current(const QString& folder, bool rebuild);
    void touch(const QString& folder, const QString& name, bool add);

    static constexpr size_t kFolders = 4;
    std::mutex mutex_;
    std::list<Entry> entries_; // most recently used first
};

} // namespace ld
