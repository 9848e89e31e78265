#pragma once
// Drive list: the filesystem root "/" and the mounted volumes (removable media, other
// disks), as a drop-down. Drive is the chosen volume's root path. Change is raised when the
// drive changes, by the user's choice or by setDrive().

#include "platform/ui/Control.h"

#include <QStringList>

namespace ld::ui {

class DriveList : public Control {
public:
    DriveList(const ControlSpec& spec, QWidget* parent);

    QString drive() const;
    // Chooses the volume holding the path; false when no listed volume holds it.
    bool setDrive(const QString& path);
    int listCount() const;
    int listIndex() const;
    QString list(int index) const;
    void refresh();

    // The volumes the list shows: "/" first, then other mounted volumes, sorted.
    static QStringList volumes();

    std::function<void()> Change;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    QString drive_;
};

} // namespace ld::ui
