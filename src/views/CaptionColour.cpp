/*
 * Picks black or white captions from sRGB relative luminance and the ratio between two luminances.
 */
#include "views/CaptionColour.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    // A channel of 128 gives 0.502, hence about 0.216; mid grey then has contrast 5.3 with black
    // and 4.0 with white, so on picks black.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double CCaptionColour::luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double CCaptionColour::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CCaptionColour::on(const QColor &face)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return contrast(black, face) >= contrast(white, face) ? black : white;
}
