#pragma once
// Folder list: the current folder's ancestors from the root down, the current folder, and
// its subfolders (hidden and dot-folders are not shown), sorted as a file dialog sorts.
// Path is the current folder: no trailing separator but at the root ("/").
//
// Indexes as the platform gave them: ListIndex -1 is the current folder, -2 its parent and so
// on up to the root; 0 .. ListCount-1 are the subfolders. List(i) is the full path of entry i.
// A click highlights an entry (Click); a double click or Enter on it opens it (Path changes,
// Change). setPath() raises Change when the path changes.

#include "platform/ui/Control.h"

#include <QStringList>

namespace ld::ui {

class FolderList : public Control {
public:
    FolderList(const ControlSpec& spec, QWidget* parent);

    QString path() const { return path_; }
    // False (and nothing changes) when the path is not a readable folder.
    bool setPath(const QString& path);
    int listCount() const { return static_cast<int>(subfolders_.size()); }
    int listIndex() const;
    void setListIndex(int index);
    QString list(int index) const;
    void refresh();

    std::function<void()> Change;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    void rebuild();
    void openEntry(int index);
    int rowOf(int index) const;
    int indexOfRow(int row) const;
    QString path_;
    QStringList ancestors_;  // root first, current folder last
    QStringList subfolders_; // names
};

} // namespace ld::ui
