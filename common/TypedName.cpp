/*
 * Reports the first problem found in a typed name and words it for the user. The two functions
 * share only the enum, so a new kind of problem needs both a test and a case here.
 */
#include "common/TypedName.h"

namespace ld {

NameProblem typedNameProblem(const QString& name) {
    if (name.isEmpty())
        return NameProblem::Empty;
    // Must precede the leading-dot test, which would report both names as Hidden.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return NameProblem::DotName;
    if (name.contains(QLatin1Char('/')))
        return NameProblem::Separator;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return NameProblem::ControlChar;
    }
    // Tested last, so "../x" is reported as Separator and not as Hidden.
    if (name.startsWith(QLatin1Char('.')))
        return NameProblem::Hidden;
    return NameProblem::None;
}

QString typedNameReason(NameProblem problem) {
    switch (problem) {
    case NameProblem::Empty:
        return QStringLiteral("it is empty");
    case NameProblem::Separator:
        return QStringLiteral("it holds a \"/\", which would put it into another folder");
    case NameProblem::DotName:
        return QStringLiteral("\".\" and \"..\" stand for folders that are already there");
    case NameProblem::ControlChar:
        return QStringLiteral("it holds a control character");
    case NameProblem::Hidden:
        return QStringLiteral("a name that starts with \".\" is hidden, and neither this program "
                              "nor most folder views show it");
    case NameProblem::None:
        break;
    }
    return QString();
}

} // namespace ld
