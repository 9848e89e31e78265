#pragma once
// A main window as the other windows see it (common/MainWindowFace.h) and nothing more: a photo
// list of real file names with ticks and a highlight, option boxes, a place on the screen, and
// a record of what the windows wrote to it. A window run against it shows that the face is all
// it needs of the main window.

#include "common/MainWindowFace.h"

#include <QStringList>
#include <array>
#include <vector>

namespace ld::test {

class MainWindowDouble : public MainWindowFace {
public:
    struct Photo {
        QString fileName;
        bool ticked = true;
    };

    QString sourceFolder; // ends in "/"
    std::vector<Photo> photos;
    int highlighted = -1;
    std::array<int, 14> boxes{}; // by OptionBox
    QString prefix;
    bool saveAlbums = false;
    QRectF at;
    bool revised = true;
    // What the windows wrote: "name: TEXT", "album 2: TEXT", "album tip 2: PATH",
    // "folder: NAME", "numbering start", "use folder: NAME".
    QStringList written;

    bool isRevised() const override { return revised; }
    int photoCount() const override { return static_cast<int>(photos.size()); }
    QString photoName(int index) const override {
        const QString name = photoFileName(index);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot > 0 ? name.left(dot) : name;
    }
    QString photoFileName(int index) const override {
        return inList(index) ? photos[static_cast<std::size_t>(index)].fileName : QString();
    }
    QString photoPath(int index) const override {
        return inList(index) ? sourceFolder + photoFileName(index) : QString();
    }
    bool photoTicked(int index) const override {
        return inList(index) && photos[static_cast<std::size_t>(index)].ticked;
    }
    void setPhotoTicked(int index, bool ticked) override {
        if (inList(index))
            photos[static_cast<std::size_t>(index)].ticked = ticked;
    }
    void highlightPhoto(int index) override { highlighted = inList(index) ? index : -1; }
    QString highlightedPhotoName() const override { return photoName(highlighted); }
    void proposeNewName(const QString& name) override {
        written << QStringLiteral("name: ") + name;
    }

    int optionBox(OptionBox box) const override { return boxes[static_cast<std::size_t>(box)]; }
    QString commonPrefix() const override { return prefix; }
    bool saveAlbumsOnExit() const override { return saveAlbums; }

    void showAlbumName(int slot, const QString& caption) override {
        written << QStringLiteral("album %1: %2").arg(slot).arg(caption);
    }
    void showAlbumFolder(int slot, const QString& folder) override {
        written << QStringLiteral("album tip %1: %2").arg(slot).arg(folder);
    }
    void showSourceFolder(const QString& folderName) override {
        written << QStringLiteral("folder: ") + folderName;
    }
    void showNumberingStart() override { written << QStringLiteral("numbering start"); }
    void useFolder(const UsedFolder& folder) override {
        written << QStringLiteral("use folder: ") + folder.folderName;
    }
    QRectF place() const override { return at; }

private:
    bool inList(int index) const { return index >= 0 && index < photoCount(); }
};

} // namespace ld::test
