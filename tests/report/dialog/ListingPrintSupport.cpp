/*
 * Test helpers that inspect printed output: pdfPageCount counts page objects in a PDF's raw bytes
 * with a regex, and the pixel helpers scan a rectangle of a rendered image, counting pixels close
 * to a colour or not pure white.
 */
#include "ListingPrintSupport.h"

#include <QColor>
#include <QRegularExpression>

#include <cstdlib>

int pdfPageCount(const QByteArray &bytes)
{
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return -1;
    // "/Type /Page" but not "/Type /Pages"
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    // fromLatin1 maps each byte to one character, so binary streams in the PDF cannot break the
    // scan.
    auto it = page.globalMatch(QString::fromLatin1(bytes));
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

int pixelsNear(const QImage &image, const QRect &rect, QColor colour)
{
    int count = 0;
    // Clipping to the image keeps pixelColor in bounds; when the rectangle misses the image, the
    // loops never run and the count is zero.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 40 && std::abs(c.green() - colour.green()) <= 40
                && std::abs(c.blue() - colour.blue()) <= 40)
                ++count;
        }
    return count;
}

int inkedPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ++count;
    return count;
}
