#pragma once
// What a printed PDF holds, read with poppler-utils: its pictures as `pdfimages -list` reports
// them, and a page drawn as an image to see where the picture landed.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace ld::test {

// One picture of a PDF: its page, its own pixel size and its resolution on the page.
struct PdfImage {
    int page = 0;
    int width = 0;
    int height = 0;
    int xPpi = 0;
    int yPpi = 0;
};

std::vector<PdfImage> pdfImages(const QString& pdf);

// The number of pages (pdfinfo), 0 when the file is no PDF.
int pdfPageCount(const QString& pdf);

// The first page drawn at 72 dots per inch (one dot a point), grey; the PNG is written into
// folder.
QImage renderedPage(const QString& pdf, const QString& folder);

// Where the dark pixels of a page lie.
QRect darkArea(const QImage& page);

// Checks a PDF printed on the default printer: one page holding the picture whole at its own
// pixel size, fitted into the room that offsets of `leftPt` and `topPt` points leave on the
// printable area, its top left corner at those offsets.
void expectOnePageFittedAtOffsets(const QString& pdf, QSize picture, double leftPt, double topPt);

// A dark picture (dark enough for darkArea) of the given size.
QImage darkPicture(int width, int height);

} // namespace ld::test
