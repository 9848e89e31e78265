/*
 * Runs the poppler command-line tools on a PDF and turns their text or picture output into values
 * a test can compare. One helper runs the tools that print text and gives an empty string on
 * failure, which the readers turn into an empty list or a page count of 0. The final check
 * combines them: it counts pages and pictures, draws the page, and compares the dark area with a
 * placement worked out from the default printer's layout.
 */
#include "PdfPages.h"

#include "TempFolder.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace ld::test {
namespace {

QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A missing program, a run longer than 30 seconds and a non-zero exit code all give the same
    // empty string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

std::vector<PdfImage> pdfImages(const QString& pdf) {
    std::vector<PdfImage> images;
    const QStringList lines = output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'));
    // Skips the heading and the dashed rule below it. Empty output splits into a single empty
    // line, so the loop has nothing to do.
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
        if (f.size() < 14 || f[2] != QLatin1String("image"))
            continue;
        images.push_back({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toInt(), f[13].toInt()});
    }
    return images;
}

int pdfPageCount(const QString& pdf) {
    // pdfinfo prints other lines before this one, so "^" has to match at every line start.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(output(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QImage renderedPage(const QString& pdf, const QString& folder) {
    // With -singlefile the tool draws one page and adds no page number, so the name is exactly
    // page.png. If it fails in a folder without that file, the image returned is null.
    output(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
            QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
            folder + QStringLiteral("/page")});
    return QImage(folder + QStringLiteral("/page.png"));
}

QRect darkArea(const QImage& page) {
    // Starts null and grows to the box around all dark pixels; it stays null when there are none.
    QRect area;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                area |= QRect(x, y, 1, 1);
    return area;
}

QImage darkPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    // No channel exceeds 60, so every pixel's grey stays below darkArea's limit of 128.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(40 + x % 20, 30 + y % 20, 60));
    return picture;
}

void expectOnePageFittedAtOffsets(const QString& pdf, QSize picture, double leftPt, double topPt) {
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const std::vector<PdfImage> images = pdfImages(pdf);
    // Stops the check here on a mismatch, since images[0] is read next.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, picture.width()) << "the picture at full resolution";
    EXPECT_EQ(images[0].height, picture.height());

    // The page is drawn one dot a point, so the printable area in points is where it lies.
    QPrinter printer(QPrinter::HighResolution);
    const QRect paint = printer.pageLayout().paintRectPoints();
    const double aspect = double(picture.width()) / picture.height();
    // The tighter side decides. With 500 by 700 points printable and offsets of 100, a 400 by 200
    // picture gets min(400, 600 * 2) = 400 wide and 200 high; a 200 by 400 one gets min(400, 600 *
    // 0.5) = 300 wide and 600 high.
    const double width = std::min(paint.width() - leftPt, (paint.height() - topPt) * aspect);
    const TempFolder pages;
    const QRect area = darkArea(renderedPage(pdf, pages.path()));
    EXPECT_NEAR(area.left(), paint.left() + leftPt, 2);
    EXPECT_NEAR(area.top(), paint.top() + topPt, 2);
    EXPECT_NEAR(area.width(), width, 2);
    EXPECT_NEAR(area.height(), width / aspect, 2);
}

} // namespace ld::test
