#pragma once
// Every message box of the program goes through one MessageService. Texts are plain text.
// ok(): a box with an OK button. yesNo(): a question with the question icon, Yes and No, and
// the chosen default button; true means Yes. An empty title shows the program's name.
// Message boxes are not forms: they never count as a change of the active form.

#include <QString>

namespace ld {

class FormManager;

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void ok(const QString& text, const QString& title = QString()) = 0;
    virtual bool yesNo(const QString& text, const QString& title, bool defaultYes) = 0;
};

// The real boxes (QMessageBox), over the active form, each at least as wide as its title
// needs. A carriage return, alone or as "\r\n", shows as a line break. After the program ended
// nothing is shown: ok() returns at once and yesNo() gives its default.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(FormManager* forms = nullptr) : forms_(forms) {}
    void ok(const QString& text, const QString& title = QString()) override;
    bool yesNo(const QString& text, const QString& title, bool defaultYes) override;

private:
    FormManager* forms_;
};

} // namespace ld
