#pragma once
// The words of a PDF file with their boxes, page by page, as pdftotext -bbox reads them.

#include <QList>
#include <QRectF>
#include <QString>

struct PdfWord {
    QString text;
    QRectF box;  // PDF points from the page's top-left corner
};

// Empty when pdftotext is missing or fails.
QList<QList<PdfWord>> PdfWords(const QString& pdf);

class QImage;
// Page `page` (1-based) of a PDF file drawn at `dpi` by pdftoppm; null on failure.
QImage PdfPageImage(const QString& pdf, int page, int dpi);
