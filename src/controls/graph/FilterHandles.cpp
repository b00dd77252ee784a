#include "controls/graph/FilterHandles.h"

#include "controls/graph/GraphMap.h"
#include "dsp/Filter.h"

#include <cmath>

namespace {

constexpr int kHandle = 16;
constexpr int kBandwidthHandle = 8;

} // namespace

CFilterHandles::CFilterHandles(const CGraphMap &map, const CFilter &filter)
{
    if (filter.isBand)
        placeBand(map, filter);
    else
        placeCrossover(map, filter);
}

void CFilterHandles::placeBand(const CGraphMap &map, const CFilter &f)
{
    const int w = map.width();
    const int h = map.height();
    const int offX = CGraphMap::kMarginLeft;
    const int offY = CGraphMap::kMarginTop;

    // centred on the band's frequency and gain (0 dB when bypassed), kept within reach of
    // the plot's edges
    int left = map.freqToX(f.freq) - 8;
    int top = map.levelToY(f.bypass ? 0.0 : f.gain) - 8;
    if (left < -8)
        left = -8;
    if (top < 1)
        top = 0;
    int right = left + kHandle;
    int bottom = top + kHandle;
    if (right > w + 8) {
        right = w + 8;
        left = right - kHandle;
    }
    if (bottom > h + 8) {
        bottom = h + 8;
        top = bottom - kHandle;
    }
    handle = {left + offX, top + offY, right + offX, bottom + offY};

    // the label hangs below the handle, pulled back from the right edge
    const bool shelf = f.type == CFilter::LowShelf || f.type == CFilter::HighShelf;
    const int reach = shelf ? 90 : 150;
    const int span = shelf ? 116 : 170;
    label.top = handle.top + 25;
    label.bottom = handle.bottom + 25;
    label.left = handle.left;
    label.right = handle.right + reach;
    if (label.right > w + offX) {
        label.right = w + offX;
        label.left = label.right - span;
    }
    if (label.bottom > h + offY)
        label.top = handle.top + 15;

    // the bandwidth handles sit below a boost and above a cut, at freq / 2^bw and freq x 2^bw
    const int centreY = (handle.top + handle.bottom) / 2 + (f.gain >= 0.0 ? 10 : -10);
    const double factor = std::pow(2.0, f.bandwidth);
    const int lowerX = map.x(f.freq / factor);
    const int upperX = map.x(f.freq * factor);
    const int half = kBandwidthHandle / 2;
    bandwidth[0] = {lowerX - half, centreY - half, lowerX + half, centreY + half};
    bandwidth[1] = {upperX - half, centreY - half, upperX + half, centreY + half};
}

void CFilterHandles::placeCrossover(const CGraphMap &map, const CFilter &f)
{
    const int w = map.width();
    const int offX = CGraphMap::kMarginLeft;
    const int offY = CGraphMap::kMarginTop;

    // the high-pass "H" at +5 dB, the low-pass "L" at -1 dB; at the right edge the handle
    // runs from W - 8 to W + 8
    int left = map.freqToX(f.freq > 20000 ? 20000 : f.freq) - 8;
    if (left < -7)
        left = -8;
    const int top = map.levelToY(f.type == CFilter::HighPass ? 5.0 : -1.0);
    int right = left + kHandle;
    if (right > w) {
        left = w - 8;
        right = w + 8;
    }
    handle = {left + offX, top + offY, right + offX, top + kHandle + offY};

    label.top = handle.top + 25;
    label.bottom = handle.bottom + 25;
    label.left = handle.left;
    label.right = handle.right + 50;
    if (label.right > w + offX) {
        label.left = w + offX - 66;
        label.right = w + offX;
    }
}
