#include "platform/ui/NaturalOrder.h"

#include <algorithm>

namespace ld::ui {

namespace {

qsizetype digitRunEnd(const QString& s, qsizetype from) {
    while (from < s.size() && s.at(from).isDigit())
        ++from;
    return from;
}

// Skips the leading zeros of the run [from, end), keeping its last digit.
qsizetype significantStart(const QString& s, qsizetype from, qsizetype end) {
    while (from < end - 1 && s.at(from).digitValue() == 0)
        ++from;
    return from;
}

// Compares two digit runs by value: the run with more significant digits is larger, then digit
// by digit. Zero when the values are equal, whatever script or leading zeros they are written in.
int compareValues(const QString& a, qsizetype ia, qsizetype ea, const QString& b, qsizetype ib,
                  qsizetype eb) {
    const qsizetype sa = significantStart(a, ia, ea);
    const qsizetype sb = significantStart(b, ib, eb);
    const qsizetype na = ea - sa;
    const qsizetype nb = eb - sb;
    if (na != nb)
        return na < nb ? -1 : 1;
    for (qsizetype k = 0; k < na; ++k) {
        const int da = a.at(sa + k).digitValue();
        const int db = b.at(sb + k).digitValue();
        if (da != db)
            return da < db ? -1 : 1;
    }
    return 0;
}

} // namespace

int naturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar ca = a.at(i);
        const QChar cb = b.at(j);
        if (ca.isDigit() && cb.isDigit()) {
            const qsizetype ea = digitRunEnd(a, i);
            const qsizetype eb = digitRunEnd(b, j);
            if (const int c = compareValues(a, i, ea, b, j, eb))
                return c;
            if (ea - i != eb - j)
                return ea - i < eb - j ? -1 : 1; // fewer leading zeros first
            i = ea;
            j = eb;
            continue;
        }
        const QChar fa = ca.toCaseFolded();
        const QChar fb = cb.toCaseFolded();
        if (fa != fb)
            return fa < fb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names equal but for case or the script of their digits: a stable, fixed order.
    return a.compare(b);
}

void naturalSort(QStringList& names) {
    std::sort(names.begin(), names.end(), naturalLess);
}

} // namespace ld::ui
