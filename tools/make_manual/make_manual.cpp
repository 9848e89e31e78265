// Builds the user manual: reads the Markdown source and writes it as an A4 PDF with page
// numbers, pictures fitted to the page width. Run by the build:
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
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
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

    const QString folder = QFileInfo(source).absolutePath();
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    QString problem;
    if (!fitPictures(document, folder, problem))
        return fail(problem);

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write \"%1\": %2").arg(target, out.errorString()));
    {
        QPdfWriter pdf(&out);
        pdf.setTitle(QStringLiteral("Lumo Dexel User Manual"));
        pdf.setCreator(QStringLiteral("Lumo Dexel"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        document.print(&pdf);
    }
    if (!out.commit())
        return fail(QStringLiteral("cannot write \"%1\": %2").arg(target, out.errorString()));
    return 0;
}
