/*
 * Finds the lowest free number for names built as stem, number, dot and extension, working from a
 * set of case-folded names instead of the disk. The caller loads the names once, then reports what
 * it takes or releases. A cursor remembers how far the search has got, so lowestFree() resumes
 * there, and release() is what moves it back.
 */
#include "mainwindow/FreeNumbers.h"

#include "platform/fs/FileSystem.h"

#include <algorithm>

namespace ld {

FreeNumbers::FreeNumbers(const QString& stem, const QString& pattern, const QString& extension,
                         int start)
    : stem_(stem), pattern_(pattern), extension_(extension), foldedStem_(stem.toCaseFolded()),
      foldedSuffix_((QLatin1Char('.') + extension).toCaseFolded()),
      start_(std::clamp(start, LowestSequenceNumber, HighestSequenceNumber)), cursor_(start_) {}

void FreeNumbers::takeAll(const QStringList& names) {
    taken_.reserve(taken_.size() + names.size());
    for (const QString& name : names)
        taken_.insert(name.toCaseFolded());
}

void FreeNumbers::take(const QString& fileName) {
    taken_.insert(fileName.toCaseFolded());
}

void FreeNumbers::release(const QString& fileName) {
    if (!taken_.remove(fileName.toCaseFolded()))
        return;
    // With start 1 and cursor 8, freeing number 3 pulls the cursor back to 3; freeing 9 changes
    // nothing, since the search has yet to get there.
    const std::optional<int> number = numberOf(fileName);
    if (number && *number >= start_ && *number < cursor_)
        cursor_ = *number;
}

bool FreeNumbers::isTaken(const QString& fileName) const {
    return taken_.contains(fileName.toCaseFolded());
}

QString FreeNumbers::fileName(int number) const {
    return stem_ + sequenceText(number, pattern_) + QLatin1Char('.') + extension_;
}

std::optional<int> FreeNumbers::numberOf(const QString& fileName) const {
    const QString folded = fileName.toCaseFolded();
    // The <= also refuses a name with nothing between stem and suffix.
    if (folded.size() <= foldedStem_.size() + foldedSuffix_.size() ||
        !folded.startsWith(foldedStem_) || !folded.endsWith(foldedSuffix_))
        return std::nullopt;
    const QString middle =
        folded.mid(foldedStem_.size(), folded.size() - foldedStem_.size() - foldedSuffix_.size());
    // At most a sign and the digits of the widest pattern or number.
    if (middle.size() > 8)
        return std::nullopt;
    for (qsizetype i = 0; i < middle.size(); ++i) {
        const QChar c = middle.at(i);
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(i == 0 && c == QLatin1Char('-')))
            return std::nullopt;
    }
    bool ok = false;
    const int number = middle.toInt(&ok);
    // The number must print back to the same text, so padding that differs from the pattern's is
    // refused.
    if (!ok || number < LowestSequenceNumber || number > HighestSequenceNumber ||
        sequenceText(number, pattern_) != middle)
        return std::nullopt;
    return number;
}

std::optional<int> FreeNumbers::lowestFree(std::optional<int> ownNumber) {
    if (ownNumber && *ownNumber >= start_ && *ownNumber < cursor_)
        return ownNumber;
    for (int n = cursor_; n <= HighestSequenceNumber; ++n) {
        if ((ownNumber && *ownNumber == n) || !isTaken(fileName(n))) {
            // The cursor stays on n, not past it: n is free until take() reports it.
            cursor_ = n;
            return n;
        }
    }
    // Later calls then skip the loop until a release() lowers the cursor.
    cursor_ = HighestSequenceNumber + 1;
    return std::nullopt;
}

} // namespace ld
