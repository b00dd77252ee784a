#pragma once

#include <QColor>

/// The caption colour for a coloured face: black or white, whichever reads better on it,
/// judged by the contrast ratio of the two relative luminances (sRGB, as WCAG measures it:
/// 1:1 for equal colours up to 21:1 for black on white; 4.5:1 reads as body text).
class CCaptionColour {
public:
    static constexpr double kReadable = 4.5;

    /// Relative luminance of an opaque colour, 0 (black) to 1 (white).
    static double luminance(const QColor &colour);
    /// Contrast ratio of two colours, 1 to 21, the same either way round.
    static double contrast(const QColor &a, const QColor &b);
    /// Black or white, whichever has the higher contrast on `face`.
    static QColor on(const QColor &face);
};
