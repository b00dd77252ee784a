#pragma once

#include "scales/DataDefine.h"

#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QSize>

#include <array>

/// The response graph's plot inside its widget and the mapping between plot pixels and the
/// values drawn there: frequency <-> x on a logarithmic axis (a third of the width per decade,
/// 20 Hz at the left edge, 20 kHz at the right) and level <-> y (+20 dB at the top edge,
/// -40 dB at the bottom). A small copyable value built from the widget's size; the graph
/// keeps one and hands it to whatever places something on the plot.
class CGraphMap {
public:
    // The plot is the widget less these margins; the left and top ones are the offsets that
    // turn plot coordinates into widget coordinates.
    static constexpr int kMarginLeft = 35;
    static constexpr int kMarginTop = 10;
    static constexpr int kMarginRight = 10;
    static constexpr int kMarginBottom = 20;

    /// A plot of the given size in pixels, placed at the margins.
    CGraphMap(int plotWidth, int plotHeight);
    /// The plot of a widget of this size (at least 3 x 1 pixels).
    static CGraphMap forWidget(QSize widgetSize);

    int width() const { return m_w; }
    int height() const { return m_h; }
    QRect plotRect() const { return QRect(kMarginLeft, kMarginTop, m_w, m_h); }
    bool operator==(const CGraphMap &other) const { return m_w == other.m_w && m_h == other.m_h; }
    bool operator!=(const CGraphMap &other) const { return !(*this == other); }

    // ---- plot coordinates: (0, 0) is the plot's top-left corner ----
    /// log10(f / 20) x (W / 3), W / 3 an integer division; truncated.
    /// Any double maps: a frequency below 1 Hz (or NaN) as 1 Hz, a result beyond an int's
    /// reach stops at the limit, NaN gives 0.
    int freqToX(double hz) const { return DataDefine::saturatingInt(freqToXF(hz)); }
    double freqToXF(double hz) const;
    /// 20 x 10^(x / (W / 3)), clamped to 20..20000 Hz.
    int xToFreq(double x) const;
    /// H / 60 x (20 - dB), plus 0.5 and truncated for the integer form.
    int levelToY(double db) const { return DataDefine::saturatingInt(levelToYF(db) + 0.5); }
    double levelToYF(double db) const { return m_h / 60.0 * (20.0 - db); }
    /// The level exactly under y, 20 - y x 60 / H; 0 dB is reachable.
    double yToLevelF(double y) const;
    /// The same shifted half a dB away from 0, as the unit's screens take it.
    double yToLevel(double y) const;

    // ---- widget coordinates ----
    int x(double hz) const { return freqToX(hz) + kMarginLeft; }
    int y(double db) const { return levelToY(db) + kMarginTop; }

    /// A channel's curve: x of every grid frequency, y of the summed level there, the whole
    /// curve moved by the row of the channel's baseline gain (rounded to a whole row) less
    /// the row of 0 dB.
    std::array<QPointF, DataDefine::kGridPoints> channelCurve(const std::array<double, DataDefine::kGridPoints> &sumDb,
                                                              double baselineDb) const;
    /// A filter's own curve as a closed outline of kGridPoints + 2 points: from the 0 dB line
    /// at the left edge, along the response, back to the 0 dB line at the right edge.
    QPolygon outline(const std::array<double, DataDefine::kGridPoints> &responseDb) const;

private:
    int m_w;
    int m_h;
    std::array<double, DataDefine::kGridPoints> m_gridX{}; // freqToXF of every grid frequency
};
