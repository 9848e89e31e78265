#include "platform/ui/MessageService.h"

#include "platform/AppInfo.h"
#include "platform/Program.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace ld {

namespace {
QWidget* owner(FormManager* forms) {
    if (forms && forms->activeForm())
        return forms->activeForm()->widget();
    return nullptr;
}

QString titleOr(const QString& title) {
    return title.isEmpty() ? AppInfo::title() : title;
}

// The program's texts break lines with a carriage return (alone or before a line feed).
QString shownText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The window manager shows the title in its title bar, in bold, beside its buttons, and cuts
// what does not fit: a box with a long title and a short text is made wide enough for it. The
// box sizes itself from its layout whenever the layout changes, so the room goes there.
void makeRoomForTitle(QMessageBox& box) {
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // A window icon, three buttons and the margins, each about a line high; the title as
    // given, its trailing blanks included.
    constexpr int TitleBarButtonRoom = 7;
    const int wanted =
        metrics.horizontalAdvance(box.windowTitle()) + TitleBarButtonRoom * metrics.height();
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void QtMessageService::ok(const QString& text, const QString& title) {
    if (Program::ended())
        return;
    QMessageBox box(QMessageBox::NoIcon, titleOr(title), shownText(text), QMessageBox::Ok,
                    owner(forms_));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    makeRoomForTitle(box);
    box.exec();
}

bool QtMessageService::yesNo(const QString& text, const QString& title, bool defaultYes) {
    if (Program::ended())
        return defaultYes;
    QMessageBox box(QMessageBox::Question, titleOr(title), shownText(text),
                    QMessageBox::Yes | QMessageBox::No, owner(forms_));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    makeRoomForTitle(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace ld
