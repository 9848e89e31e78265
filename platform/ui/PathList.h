#pragma once
// What the file and folder lists share: the list widget that turns the mouse and keys into
// their events, and the names of a folder's entries as a file dialog shows them.

#include <QDir>
#include <QListWidget>
#include <QStringList>
#include <functional>

namespace ld::ui {

// A single-selection list of names. onClick: a left press and release on one entry, or a key
// that moves the highlight. onDoubleClick(row): a left double click on an entry, whose
// release then raises no onClick. onEnter(row), when set: Return or Enter on the highlighted
// entry, which Qt then does not see.
class PathListWidget : public QListWidget {
public:
    explicit PathListWidget(QWidget* parent);

    std::function<void()> onClick;
    std::function<void(int row)> onDoubleClick;
    std::function<void(int row)> onEnter;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool pressed_ = false;
    bool swallow_ = false;
};

// The names of a folder's entries of one kind (QDir::Files or QDir::Dirs, after the folder's
// name filters), without hidden and dot entries unless withHidden, in the order a file dialog
// shows them.
QStringList shownEntries(const QDir& folder, QDir::Filters kind, bool withHidden = false);

} // namespace ld::ui
