#pragma once
// The order a file dialog shows names in: without regard to case, runs of digits by their
// value ("IMG_9" before "IMG_10"). Independent of the locale, so every machine lists alike.

#include <QString>
#include <QStringList>

namespace ld::ui {

// Negative, zero or positive as a comes before, with or after b.
int naturalCompare(const QString& a, const QString& b);
void naturalSort(QStringList& names);

} // namespace ld::ui
