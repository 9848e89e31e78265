/*
 * Trims blanks, strips path characters and changes the case of text. The first three public
 * functions alter the caller's string, while the two case functions return a new one.
 */
#include "common/TextHelpers.h"

#include <QStringList>

namespace ld {

namespace {

constexpr QChar kBlank = u' ';

// One code point at a time, with the simple (one-to-one) case mapping, so a word keeps its
// length: "ß" stays "ß" instead of growing to "SS".
QString mapCase(QStringView text, bool upper) {
    QString out;
    out.reserve(text.size());
    for (char32_t cp : text.toUcs4()) {
        const char32_t mapped = upper ? QChar::toUpper(cp) : QChar::toLower(cp);
        out.append(QString::fromUcs4(&mapped, 1));
    }
    return out;
}

qsizetype firstCharacterLength(QStringView word) {
    // A character outside the basic plane takes two UTF-16 units. Cutting between them would leave
    // halves that have no case mapping.
    if (word.size() >= 2 && word[0].isHighSurrogate() && word[1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

bool IsBlank(QString& text) {
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == kBlank)
        ++lead;
    text.remove(0, lead);
    return text.isEmpty();
}

QString TrimTrailingBlanks(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == kBlank)
        --end;
    text.truncate(end);
    return text;
}

QString RemovePathCharacters(QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : std::as_const(text)) {
        if (c != u'/' && c != u'\\' && c != u'.')
            result.append(c);
    }
    text.clear();
    return result;
}

QString CapitaliseWords(const QString& text, bool lowerRest) {
    // The split keeps empty parts, so "a  b" gives "a", "" and "b", and the join puts both blanks
    // back.
    const QStringList words = text.split(kBlank);
    QStringList out;
    out.reserve(words.size());
    for (const QString& word : words) {
        if (word.isEmpty()) {
            out.append(word);
            continue;
        }
        const qsizetype head = firstCharacterLength(word);
        const QStringView rest = QStringView(word).mid(head);
        out.append(mapCase(QStringView(word).left(head), true) +
                   (lowerRest ? mapCase(rest, false) : rest.toString()));
    }
    return out.join(kBlank);
}

QString applyAutomaticCase(const QString& text, AutomaticCase rule) {
    // Unlike mapCase, QString::toUpper uses the full case mapping, so the text can grow here: "ß"
    // becomes "SS".
    if (rule.allUpperCase)
        return text.toUpper();
    if (rule.firstLetterCaps)
        return CapitaliseWords(text, false);
    return text;
}

} // namespace ld
