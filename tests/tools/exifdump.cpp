// exifdump FILE
//     The EXIF reader's view of a photo: the result (True or False), one line per list line
//     (0xTTTT, a tab, the line), "slot N", a tab and the text of each camera-settings slot the
//     photo fills, then "date" and "datetime", a tab and the capture-date texts.
// exifdump --fit HEIGHT WIDTH TYPE FILE
//     The picture-size probe: the result, then "height" and "width", a tab and the fitted size
//     in twips (TYPE as the chosen picture type: 0 JPEG, 1 BMP, 2 GIF, 3 PNG).
// Message boxes the reading asks for go to standard error as "message: TEXT".

#include "common/SharedState.h"
#include "common/exif/ReadExif.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace {

void out(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void showMessage(const QString& text) {
    std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
}

int usage() {
    std::fprintf(stderr, "usage: exifdump FILE\n"
                         "       exifdump --fit HEIGHT WIDTH TYPE FILE\n");
    return 2;
}

bool toInt(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    ld::SharedState state;

    if (!args.isEmpty() && args.first() == QLatin1String("--fit")) {
        int boxHeight = 0;
        int boxWidth = 0;
        if (args.size() != 5 || !toInt(args[1], boxHeight) || !toInt(args[2], boxWidth) ||
            !toInt(args[3], state.FileTypeIndex))
            return usage();
        int fitHeight = 0;
        int fitWidth = 0;
        const bool ok = ld::GetPictureFitSize(state, args[4], boxHeight, boxWidth, fitHeight,
                                              fitWidth, showMessage);
        out(ok ? QStringLiteral("True") : QStringLiteral("False"));
        if (ok) {
            out(QStringLiteral("height\t%1").arg(fitHeight));
            out(QStringLiteral("width\t%1").arg(fitWidth));
        }
        return 0;
    }
    if (args.size() != 1)
        return usage();

    QStringList lines;
    QStringList slotTexts;
    const bool ok = ld::ReadExif(
        state, args[0],
        [&lines](const QString& line, int tag) {
            lines << QStringLiteral("0x%1\t").arg(tag, 4, 16, QLatin1Char('0')) + line;
        },
        [&slotTexts](int slot, const QString& text) {
            slotTexts << QStringLiteral("slot %1\t").arg(slot) + text;
        },
        showMessage);
    out(ok ? QStringLiteral("True") : QStringLiteral("False"));
    for (const QString& line : lines)
        out(line);
    for (const QString& slot : slotTexts)
        out(slot);
    out(QStringLiteral("date\t") + state.CapturedDateText);
    out(QStringLiteral("datetime\t") + state.CapturedDateTimeText);
    return 0;
}
