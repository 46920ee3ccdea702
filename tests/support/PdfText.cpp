/*
 * Runs the command line tools pdftotext and pdftoppm on a PDF and turns their output into words
 * with boxes, or into a page image. A missing tool, a timeout of 60 seconds or a non-zero exit
 * code gives an empty list or a null image.
 */
#include "PdfText.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

QList<QList<PdfWord>> PdfWords(const QString& pdf)
{
    QList<QList<PdfWord>> pages;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return pages;
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each page element opens a new list, so a page without words keeps its place and list
        // indexes match page order.
        if (xml.name() == QLatin1String("page")) {
            pages.append(QList<PdfWord>());
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            // The attributes are taken first, because readElementText moves the reader on to the
            // end tag.
            const QXmlStreamAttributes a = xml.attributes();
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(),
                                      a.value(QLatin1String("yMax")).toDouble());
            pages.last().append(PdfWord{xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

QImage PdfPageImage(const QString& pdf, int page, int dpi)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QTemporaryDir dir;
    if (tool.isEmpty() || !dir.isValid())
        return QImage();
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // The same number as first and last page limits the output to one page; -singlefile keeps the
    // page number out of the file name.
    p.start(tool, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
                   QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                   pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QImage();
    // The image is loaded into memory before the temporary folder is removed on return.
    return QImage(prefix + QStringLiteral(".png"));
}
