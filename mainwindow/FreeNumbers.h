#pragma once
// The search for the lowest free sequence number of one destination folder. The search works
// from one listing of the folder, kept up to date with the names the run itself takes and
// frees, so a run never tests the disk once per number tried. The numbers' range and text are
// common/SequenceNumbers.h.

#include "common/SequenceNumbers.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace ld {

class FreeNumbers {
public:
    // The names tried are stem + the number in pattern + "." + extension; stem is what the
    // rename puts before the typed name (the common prefix and its blank, or nothing).
    FreeNumbers(const QString& stem, const QString& pattern, const QString& extension, int start);

    // Names compare without regard to case, as the rename's clash test does.
    void takeAll(const QStringList& names);
    void take(const QString& fileName);
    // A name that is free again (a photo moved out of the folder under it).
    void release(const QString& fileName);
    bool isTaken(const QString& fileName) const;

    // The file name that number n gives.
    QString fileName(int number) const;
    // The number a file name stands for, when it is one of the names this search gives.
    std::optional<int> numberOf(const QString& fileName) const;

    // The lowest number from the start value up whose name is free; ownNumber, the number the
    // photo's own name already stands for in this folder, counts as free. Nothing when every
    // number up to HighestSequenceNumber is taken.
    std::optional<int> lowestFree(std::optional<int> ownNumber = std::nullopt);

private:
    QString stem_;
    QString pattern_;
    QString extension_;
    QString foldedStem_;
    QString foldedSuffix_;
    int start_;
    // Every number from start_ up to (not including) cursor_ is known to be taken.
    int cursor_;
    QSet<QString> taken_; // folded names
};

} // namespace ld
