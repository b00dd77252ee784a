#include "controls/graph/GraphMap.h"

#include <algorithm>
#include <cmath>

using DataDefine::kFreqGrid;
using DataDefine::kGridPoints;

CGraphMap::CGraphMap(int plotWidth, int plotHeight) : m_w(plotWidth), m_h(plotHeight)
{
    // every curve is drawn on the grid: its x positions are worked out once per size
    for (int i = 0; i < kGridPoints; ++i)
        m_gridX[i] = freqToXF(kFreqGrid[i]);
}

CGraphMap CGraphMap::forWidget(QSize widgetSize)
{
    return CGraphMap(std::max(3, widgetSize.width() - kMarginLeft - kMarginRight),
                     std::max(1, widgetSize.height() - kMarginTop - kMarginBottom));
}

double CGraphMap::freqToXF(double hz) const
{
    if (!(hz > 1.0))
        hz = 1.0; // no logarithm of 0 Hz, nor of NaN
    return std::log10(hz / 20.0) * (m_w / 3);
}

int CGraphMap::xToFreq(double x) const
{
    const int decade = m_w / 3;
    if (decade <= 0)
        return 20; // no plot to map from
    const double f = 20.0 * std::pow(10.0, x / decade);
    if (std::isnan(f))
        return 20;
    return static_cast<int>(std::clamp(f, 20.0, 20000.0));
}

double CGraphMap::yToLevelF(double y) const
{
    if (m_h <= 0)
        return 0.0;
    return 20.0 - y * 60.0 / m_h;
}

double CGraphMap::yToLevel(double y) const
{
    if (m_h <= 0)
        return 0.0;
    const double level = 20.0 - y * 60.0 / m_h;
    return level > 0.0 ? level + 0.5 : level - 0.5;
}

std::array<QPointF, kGridPoints> CGraphMap::channelCurve(const std::array<double, kGridPoints> &sumDb,
                                                         double baselineDb) const
{
    // The baseline is taken on whole rows, the response without rounding; the sum is
    // formed in this order so the points come out exactly as the screens have drawn them.
    const int baseline = y(baselineDb);
    const double zeroY = levelToYF(0.0);
    std::array<QPointF, kGridPoints> points;
    for (int i = 0; i < kGridPoints; ++i)
        points[i] = QPointF(m_gridX[i] + kMarginLeft,
                            levelToYF(sumDb[i]) + kMarginTop + baseline - zeroY - kMarginTop);
    return points;
}

QPolygon CGraphMap::outline(const std::array<double, kGridPoints> &responseDb) const
{
    QPolygon points(kGridPoints + 2);
    const int zeroY = y(0.0);
    points[0] = QPoint(kMarginLeft, zeroY);
    for (int i = 0; i < kGridPoints; ++i)
        points[i + 1] = QPoint(DataDefine::saturatingInt(m_gridX[i]) + kMarginLeft, y(responseDb[i]));
    points[kGridPoints + 1] = QPoint(m_w + kMarginLeft, zeroY);
    return points;
}
