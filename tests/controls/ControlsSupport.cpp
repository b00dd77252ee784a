/*
 * Renders widgets into RGB images and measures their pixels: an exact colour count and a count
 * within a tolerance, each over the whole image or a rectangle of it. It also reads a single
 * pixel, renders a picture over a chosen background, and finds the largest channel difference
 * between two pictures.
 */
#include "ControlsSupport.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ControlsSupport {

QImage render(QWidget &widget, const QSize &size)
{
    widget.resize(size);
    // Polished before the grab, so the style sheet and palette apply to the first picture too.
    widget.ensurePolished();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int countColour(const QImage &image, const QColor &colour, const QRect &area)
{
    // A null rectangle means the whole image; any other rectangle is clipped to the image, so an
    // area partly outside it counts only the overlap.
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    const QRgb wanted = colour.rgb();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                ++n;
    return n;
}

int countNear(const QImage &image, const QColor &colour, int tolerance, const QRect &area)
{
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each channel is checked on its own; for example, tolerance 80 accepts (250, 60, 40)
            // for the colour (200, 0, 0).
            if (std::abs(qRed(p) - colour.red()) <= tolerance && std::abs(qGreen(p) - colour.green()) <= tolerance
                && std::abs(qBlue(p) - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

QImage pictureOver(QWidget &widget, const QColor &background)
{
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // render paints over the filled image, so any parts the widget leaves transparent show the
    // background; converting to RGB32 then drops the alpha.
    image.fill(background);
    widget.render(&image);
    return image.convertToFormat(QImage::Format_RGB32);
}

int maxDifference(const QImage &a, const QImage &b)
{
    // INT_MAX makes every tolerance comparison fail for pictures of different sizes.
    if (a.size() != b.size())
        return INT_MAX;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace ControlsSupport
