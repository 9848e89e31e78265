#pragma once
// The order a file dialog shows names in: without regard to case, runs of digits by their
// value ("IMG_9" before "IMG_10"). Every list of names in the program sorts by it, so the photo
// list and the file lists agree. Digits of any script count by their value (a phone may name a
// photo with Arabic-Indic or full-width digits). Independent of the locale, so every machine
// lists alike.

#include <QString>
#include <QStringList>

namespace ld::ui {

// Negative, zero or positive as a comes before, with or after b. Zero only for equal names:
// of two numbers of one value the one with fewer leading zeros comes first, and names equal
// but for case or the script of their digits come in the order of their characters' codes.
int naturalCompare(const QString& a, const QString& b);
inline bool naturalLess(const QString& a, const QString& b) {
    return naturalCompare(a, b) < 0;
}
void naturalSort(QStringList& names);

} // namespace ld::ui
