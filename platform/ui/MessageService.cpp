#include "platform/ui/MessageService.h"

#include "platform/AppInfo.h"
#include "platform/Program.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"

#include <QMessageBox>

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
} // namespace

void QtMessageService::ok(const QString& text, const QString& title) {
    if (Program::ended())
        return;
    QMessageBox box(QMessageBox::NoIcon, titleOr(title), shownText(text), QMessageBox::Ok,
                    owner(forms_));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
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
    return box.exec() == QMessageBox::Yes;
}

} // namespace ld
