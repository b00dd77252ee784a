#pragma once

#include <QColor>
#include <QImage>

class QWidget;

/// Small helpers the control tests share: render a widget offscreen and look at its pixels.
namespace ControlsSupport {

/// Lays the widget out at the size and renders it into an RGB image.
QImage render(QWidget &widget, const QSize &size);
/// How many pixels of the image (or of the rectangle of it) have exactly this colour.
int countColour(const QImage &image, const QColor &colour, const QRect &area = QRect());
/// How many pixels lie within tolerance of the colour in each channel (anti-aliased text).
int countNear(const QImage &image, const QColor &colour, int tolerance, const QRect &area = QRect());
QColor pixel(const QImage &image, int x, int y);
/// The widget as it shows at its own size over `background` (anti-aliased corners blend
/// into it as on the screen), in RGB.
QImage pictureOver(QWidget &widget, const QColor &background);
/// The largest difference of one colour channel between the two pictures; INT_MAX when
/// their sizes differ.
int maxDifference(const QImage &a, const QImage &b);

} // namespace ControlsSupport
