#pragma once

#include "controls/graph/Geometry.h"

#include <array>

class CFilter;
class CGraphMap;

/// Where the response graph puts one filter's handles on its plot: the 16 x 16 drag handle
/// at a band's frequency and gain (a crossover's at a fixed level), a band's two 8 x 8
/// bandwidth handles, lower side first, and the rectangle of the filter's label. Computed
/// from the filter's parameters whenever they are needed; nothing of it is kept in the filter.
class CFilterHandles {
public:
    CFilterHandles(const CGraphMap &map, const CFilter &filter);

    CRect handle;
    std::array<CRect, 2> bandwidth{}; // bands only
    CRect label;

private:
    void placeBand(const CGraphMap &map, const CFilter &filter);
    void placeCrossover(const CGraphMap &map, const CFilter &filter);
};
