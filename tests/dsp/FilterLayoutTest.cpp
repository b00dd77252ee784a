/*
 * Checks the pixel geometry that CFilter::layoutFilter computes for a kW by kH plot: the handle
 * and label rectangles, the two bandwidth handles and the closed curve outline. Each helper builds
 * one filter and calls layoutFilter last, so every rectangle reflects the final settings. The x()
 * and y() in the test comments are plot coordinates before the (+35, +10) offset into widget
 * pixels.
 */
#include "dsp/Filter.h"

#include <gtest/gtest.h>

using namespace DataDefine;

namespace {

// A 900 x 300 plot: 300 pixels per decade, 5 pixels per dB, 0 dB at y = 100.
constexpr int kW = 900;
constexpr int kH = 300;

// Bandwidth index 95 is one octave, so the band's edges sit at half and double its frequency.
CFilter band(int hz, int gainIndex, int type = CFilter::Peaking)
{
    CFilter f;
    f.setType(type);
    f.setFrequency(hz);
    f.setGainIndex(gainIndex);
    f.setBandwidthIndex(95); // one octave
    f.layoutFilter(kH, kW);
    return f;
}

CFilter crossover(int type, int hz)
{
    CFilter f;
    // setIsBand(0) makes layoutFilter place this filter as a crossover.
    f.setIsBand(0);
    f.setType(type);
    f.setFrequency(hz);
    f.layoutFilter(kH, kW);
    return f;
}

struct Rect {
    int left, top, right, bottom;
};

void expectRect(const CRect &r, Rect e, const char *what)
{
    EXPECT_EQ(r.left, e.left) << what;
    EXPECT_EQ(r.top, e.top) << what;
    EXPECT_EQ(r.right, e.right) << what;
    EXPECT_EQ(r.bottom, e.bottom) << what;
}

} // namespace

TEST(FilterLayout, BandHandleSitsOnFrequencyAndGain)
{
    struct Case {
        const char *what;
        int hz;
        int gainIndex;
        Rect handle;
    } cases[] = {
        // x(1000) = 509, y(0) = 100, y(+6) = 70, then (+35, +10)
        {"0 dB band on the 0 dB line", 1000, 300, {536, 102, 552, 118}},
        {"+6 dB band", 1000, 360, {536, 72, 552, 88}},
        {"left edge: handle centred on x = 0", 20, 360, {27, 72, 43, 88}},
        {"below the plot's left edge stays at -8", 10, 360, {27, 72, 43, 88}},
        {"right edge", 20000, 360, {927, 72, 943, 88}},
        {"beyond the right edge held at W + 8", 40000, 360, {927, 72, 943, 88}},
        {"+20 dB: top held at 0", 1000, 500, {536, 10, 552, 26}},
        {"-45 dB: bottom held at H + 8", 1000, -150, {536, 302, 552, 318}},
    };
    // Worked example: x(1000) = 300 * log10(1000 / 20) = 509 and y(+6) = 100 - 5 * 6 = 70. The
    // 16-pixel square centred there is shifted by (+35, +10), giving 536..552 across and 72..88
    // down. Frequencies beyond either edge land like the edge itself. The handle's top is held at
    // 0 and its bottom at H + 8 before the offset.
    for (const auto &c : cases)
        expectRect(band(c.hz, c.gainIndex).handleRect, c.handle, c.what);
}

TEST(FilterLayout, BypassedBandHandleSitsOnTheZeroLine)
{
    CFilter f = band(1000, 360);
    f.setBypass(1);
    // Bypass moves the handle to the 0 dB line and makes the label report 0.0dB, whatever gain
    // index was set.
    expectRect(f.handleRect, {536, 102, 552, 118}, "bypassed +6 dB band");
    EXPECT_EQ(f.labelText, "1000Hz 1.00Oct 0.0dB");
}

TEST(FilterLayout, BandLabelHangsBelowAndStaysInside)
{
    struct Case {
        const char *what;
        int hz;
        int gainIndex;
        int type;
        Rect label;
    } cases[] = {
        {"peaking band", 1000, 360, CFilter::Peaking, {536, 97, 702, 113}},
        {"shelf is shorter", 1000, 360, CFilter::LowShelf, {536, 97, 642, 113}},
        {"peaking at the right edge pulled back", 20000, 360, CFilter::Peaking, {765, 97, 935, 113}},
        {"shelf at the right edge pulled back", 20000, 360, CFilter::HighShelf, {819, 97, 935, 113}},
        {"below the plot the top moves up", 1000, -150, CFilter::Peaking, {536, 317, 702, 343}},
    };
    // Labels share the handle's left edge; a label reaching past the right side is pulled back so
    // it ends at W + 35 = 935.
    for (const auto &c : cases)
        expectRect(band(c.hz, c.gainIndex, c.type).labelRect, c.label, c.what);
}

TEST(FilterLayout, BandwidthHandlesBracketTheBand)
{
    const CFilter boost = band(1000, 360);
    // centre of the handle (80) + 10 for a boost; x(500) = 419, x(2000) = 600
    expectRect(boost.bwHandleRects[0], {450, 86, 458, 94}, "lower, boost");
    expectRect(boost.bwHandleRects[1], {631, 86, 639, 94}, "upper, boost");

    const CFilter cut = band(1000, 240); // -6 dB: handle centre 140, bandwidth handles above it
    EXPECT_EQ(cut.bwHandleRects[0].top, 126);
    // A cut puts the bandwidth handles 10 pixels above the handle centre instead of below it:
    // centre 130, rect 126..134.
    EXPECT_EQ(cut.bwHandleRects[1].bottom, 134);
}

TEST(FilterLayout, CrossoverHandles)
{
    struct Case {
        const char *what;
        int type;
        int hz;
        Rect handle;
        Rect label;
    } cases[] = {
        // high-pass at +5 dB (y 75), low-pass at -1 dB (y 105)
        {"high-pass off at the left edge", CFilter::HighPass, 20, {27, 85, 43, 101}, {27, 110, 93, 126}},
        {"high-pass at 1000 Hz", CFilter::HighPass, 1000, {536, 85, 552, 101}, {536, 110, 602, 126}},
        {"low-pass off at the right edge", CFilter::LowPass, 20000, {927, 115, 943, 131}, {869, 140, 935, 156}},
        {"low-pass above 20000 Hz", CFilter::LowPass, 30000, {927, 115, 943, 131}, {869, 140, 935, 156}},
        // x(19585) = 897: the handle would end at 905, past W, so it runs W - 8 .. W + 8
        {"low-pass just inside the edge", CFilter::LowPass, 19585, {927, 115, 943, 131}, {869, 140, 935, 156}},
        {"low-pass further in keeps its place", CFilter::LowPass, 18000, {913, 115, 929, 131}, {869, 140, 935, 156}},
    };
    // A low-pass handle whose right side would pass W is placed at W - 8..W + 8 instead. So 19585
    // Hz lands where 20000 Hz does, while 18000 Hz (x 886) keeps 913.
    for (const auto &c : cases) {
        const CFilter f = crossover(c.type, c.hz);
        expectRect(f.handleRect, c.handle, c.what);
        expectRect(f.labelRect, c.label, c.what);
    }
}

TEST(FilterLayout, CurveOutlineIsClosedOnTheZeroLine)
{
    CFilter f = band(1000, 360);
    EXPECT_EQ(f.curvePoints[0].x, 35);
    EXPECT_EQ(f.curvePoints[0].y, 110);
    // Points 0 and kGridPoints + 1 close the outline on the 0 dB line at both plot edges. The
    // points in between follow the response grid, with 1 + 136 being 1000 Hz.
    EXPECT_EQ(f.curvePoints[kGridPoints + 1].x, kW + 35);
    EXPECT_EQ(f.curvePoints[kGridPoints + 1].y, 110);
    EXPECT_EQ(f.curvePoints[1 + 136].x, 509 + 35);
    EXPECT_EQ(f.curvePoints[1 + 136].y, 70 + 10) << "+6 dB at 1000 Hz";
    EXPECT_EQ(f.curvePoints[1].y, 110) << "flat far from the band";

    f.setGainIndex(240); // the curve follows every recompute
    // At -6 dB, y = 100 + 30 = 130, plus the 10-pixel offset.
    EXPECT_EQ(f.curvePoints[1 + 136].y, 130 + 10);
}
