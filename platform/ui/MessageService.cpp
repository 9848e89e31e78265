#include "platform/ui/MessageService.h"

#include "platform/AppInfo.h"
#include "platform/Program.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormManager.h"

#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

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
// what does not fit: a box with a long title and a short text is made wide enough for it.
class TitledBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Room for a window icon, three buttons and the margins, each about a line high.
        const int wanted = metrics.horizontalAdvance(windowTitle().trimmed()) +
                           TitleBarButtonRoom * metrics.height();
        const int most = screen() ? screen()->availableGeometry().width() : wanted;
        if (width() < std::min(wanted, most))
            setFixedWidth(std::min(wanted, most));
    }

private:
    static constexpr int TitleBarButtonRoom = 6;
};

} // namespace

void QtMessageService::ok(const QString& text, const QString& title) {
    if (Program::ended())
        return;
    TitledBox box(QMessageBox::NoIcon, titleOr(title), shownText(text), QMessageBox::Ok,
                  owner(forms_));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool QtMessageService::yesNo(const QString& text, const QString& title, bool defaultYes) {
    if (Program::ended())
        return defaultYes;
    TitledBox box(QMessageBox::Question, titleOr(title), shownText(text),
                  QMessageBox::Yes | QMessageBox::No, owner(forms_));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace ld
