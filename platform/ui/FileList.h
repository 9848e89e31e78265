#pragma once
// File list: the names of the regular files of Path that match Pattern (patterns separated
// by ";", matched without regard to case, "*.jpg" lists IMG_1.JPG), without hidden and
// dot-files (unless AllEntries), sorted as a file dialog sorts. Nothing is read until a path is
// set. Click on a user's click and on a code change of ListIndex; DblClick on a double click.
// PathChange / PatternChange when they change. refresh() reads the folder again.

#include "platform/ui/Control.h"

#include <QStringList>

namespace ld::ui {

class FileList : public Control {
public:
    FileList(const ControlSpec& spec, QWidget* parent);

    QString path() const { return path_; }
    // False (and nothing changes) when the path is not a folder.
    bool setPath(const QString& path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    int listCount() const;
    int listIndex() const;
    void setListIndex(int index);
    QString list(int index) const;
    QString fileName() const; // entry at ListIndex, or ""
    void refresh();

    // Every entry whose name matches, not only visible files: folders, hidden files, links
    // and special files too, so the list shows every name the folder has taken. Off at design.
    bool allEntries() const { return allEntries_; }
    void setAllEntries(bool on);

    // The listing rule on its own: matching names of a folder, sorted.
    static QStringList listFolder(const QString& path, const QString& pattern,
                                  bool allEntries = false);

    std::function<void()> PathChange;
    std::function<void()> PatternChange;

protected:
    void applyDesign(const ControlSpec& spec) override;

private:
    void fill();
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    QStringList names_;
    bool allEntries_ = false;
};

} // namespace ld::ui
