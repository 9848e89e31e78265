#include "platform/ui/NaturalOrder.h"

#include <algorithm>

namespace ld::ui {

namespace {
int digitRun(const QString& s, qsizetype from) {
    qsizetype i = from;
    while (i < s.size() && s.at(i).isDigit())
        ++i;
    return static_cast<int>(i - from);
}
} // namespace

int naturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar ca = a.at(i);
        const QChar cb = b.at(j);
        if (ca.isDigit() && cb.isDigit()) {
            const int la = digitRun(a, i);
            const int lb = digitRun(b, j);
            // Compare the values: skip leading zeros, then the longer run is the bigger number.
            qsizetype za = i;
            qsizetype zb = j;
            while (za < i + la - 1 && a.at(za) == QLatin1Char('0'))
                ++za;
            while (zb < j + lb - 1 && b.at(zb) == QLatin1Char('0'))
                ++zb;
            const qsizetype na = i + la - za;
            const qsizetype nb = j + lb - zb;
            if (na != nb)
                return na < nb ? -1 : 1;
            const int c = QStringView(a).mid(za, na).compare(QStringView(b).mid(zb, nb));
            if (c != 0)
                return c;
            if (la != lb)
                return la < lb ? -1 : 1; // fewer leading zeros first
            i += la;
            j += lb;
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
    // Names equal but for case: a stable, fixed order.
    return a.compare(b);
}

void naturalSort(QStringList& names) {
    std::sort(names.begin(), names.end(),
              [](const QString& x, const QString& y) { return naturalCompare(x, y) < 0; });
}

} // namespace ld::ui
