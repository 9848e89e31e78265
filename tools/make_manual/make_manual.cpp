// Builds the user manual: reads the Markdown source and writes it as an A4 PDF with page
// numbers, pictures fitted to the page width, and no heading left alone at the foot of a page.
// Run by the build:
//
//     make_manual <manual.md> <output.pdf>
//
// The PDF is written whole or not at all, so a failed run never leaves half a manual behind.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Screenshots are drawn at three quarters of their size on the screen, so windows keep their
// sizes relative to each other, and never wider than about four fifths of the text width (in
// the document's 96-per-inch units).
constexpr double PictureScale = 0.75;
constexpr double MaxPictureWidth = 520;

// The page is laid out at 96 units per inch with 22 mm margins all round; the page number
// stands in the bottom margin, right-aligned with the text.
constexpr int Resolution = 96;
constexpr double Margin = 2.2 / 2.54 * Resolution;

int fail(const QString& text) {
    std::fprintf(stderr, "make_manual: %s\n", qPrintable(text));
    return 1;
}

// Gives every picture its printed size and its own centred paragraph. A picture that cannot be
// read fails the build.
bool fitPictures(QTextDocument& document, const QString& folder, QString& problem) {
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                pictures.push_back({fragment.position(), fragment.length(),
                                    fragment.charFormat().toImageFormat()});
        }
    }
    for (Picture& picture : pictures) {
        const QString file = folder + QLatin1Char('/') + picture.format.name();
        const QImage image(file);
        if (image.isNull()) {
            problem = QStringLiteral("cannot read the picture \"%1\"").arg(file);
            return false;
        }
        // Printing lays out a copy of the document, which does not look pictures up again.
        document.addResource(QTextDocument::ImageResource, QUrl(picture.format.name()), image);
        const QSize size = image.size();
        const double scale = std::min(PictureScale, MaxPictureWidth / size.width());
        picture.format.setWidth(size.width() * scale);
        picture.format.setHeight(size.height() * scale);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
        // A picture stands centred in its own paragraph, with room above and below.
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(Qt::AlignHCenter);
        block.setTopMargin(6);
        block.setBottomMargin(10);
        cursor.setBlockFormat(block);
    }
    return true;
}

// The page on which a line of a laid-out block starts.
int pageOf(const QTextBlock& block, int line, double pageHeight) {
    const QTextLayout* layout = block.layout();
    const double top = layout->position().y() + layout->lineAt(line).y();
    return static_cast<int>(top / pageHeight);
}

bool isHeading(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().headingLevel() > 0;
}

void setBreakBefore(const QTextBlock& block, bool on) {
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    QTextCursor(block).setBlockFormat(format);
}

// A heading whose following text starts on the next page goes to that page too, with the
// headings right above it on its page: a heading never ends a page. A run of headings is moved
// to the top of a page once, and never more passes than there are blocks, so the passes end
// even where what follows would not fit on a page of its own.
void keepHeadingsWithText(QTextDocument& document) {
    const double pageHeight = document.pageSize().height();
    document.setUndoRedoEnabled(false);
    bool moved = true;
    for (int passes = document.blockCount(); moved && passes > 0; --passes) {
        moved = false;
        document.pageCount(); // lays the whole document out
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (!isHeading(block) || block.layout()->lineCount() == 0)
                continue;
            QTextBlock next = block.next();
            while (next.isValid() && next.layout()->lineCount() == 0)
                next = next.next();
            if (!next.isValid())
                break;
            const int page = pageOf(block, block.layout()->lineCount() - 1, pageHeight);
            if (pageOf(next, 0, pageHeight) <= page)
                continue;
            QTextBlock first = block;
            while (isHeading(first.previous()) && first.previous().layout()->lineCount() > 0 &&
                   pageOf(first.previous(), 0, pageHeight) == page)
                first = first.previous();
            // Already at the top of its page: moving it on would only leave a blank page.
            const QTextBlock above = first.previous();
            if (!above.isValid() || above.layout()->lineCount() == 0 ||
                pageOf(above, above.layout()->lineCount() - 1, pageHeight) < page ||
                first.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            setBreakBefore(first, true);
            for (QTextBlock later = first.next(); later.isValid() && later != next;
                 later = later.next())
                setBreakBefore(later, false);
            moved = true;
            break;
        }
    }
}

// Draws each page of the laid-out document with its number.
bool printPages(QTextDocument& document, QPdfWriter& pdf) {
    const QSizeF page = document.pageSize();
    QPainter painter(&pdf);
    if (!painter.isActive())
        return false;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const QFont numberFont = document.defaultFont();
    for (int index = 0; index < document.pageCount(); ++index) {
        if (index > 0)
            pdf.newPage();
        const QRectF view(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        context.clip = view;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(numberFont);
        const QString number = QString::number(index + 1);
        const QFontMetricsF metrics(numberFont, &pdf);
        painter.drawText(QPointF(page.width() - Margin - metrics.horizontalAdvance(number),
                                 page.height() - Margin + metrics.ascent() + 5.0 * Resolution / 72),
                         number);
    }
    return painter.end();
}

} // namespace

int main(int argc, char** argv) {
    // A build machine has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return fail(QStringLiteral("usage: make_manual <manual.md> <output.pdf>"));
    const QString source = QFile::decodeName(argv[1]);
    const QString target = QFile::decodeName(argv[2]);

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read \"%1\": %2").arg(source, in.errorString()));
    const QString markdown = QString::fromUtf8(in.readAll());

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write \"%1\": %2").arg(target, out.errorString()));
    QPdfWriter pdf(&out);
    pdf.setTitle(QStringLiteral("Lumo Dexel User Manual"));
    pdf.setCreator(QStringLiteral("Lumo Dexel"));
    pdf.setResolution(Resolution);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));

    // The document is laid out on the PDF itself, so the pages found here are the pages
    // printed.
    const QString folder = QFileInfo(source).absolutePath();
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&pdf);
    document.setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    QString problem;
    if (!fitPictures(document, folder, problem))
        return fail(problem);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(Margin);
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(pdf.width(), pdf.height()));
    keepHeadingsWithText(document);
    if (!printPages(document, pdf))
        return fail(QStringLiteral("cannot write \"%1\"").arg(target));

    if (!out.commit())
        return fail(QStringLiteral("cannot write \"%1\": %2").arg(target, out.errorString()));
    return 0;
}
