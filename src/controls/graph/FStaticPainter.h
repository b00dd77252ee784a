#pragma once

#include <QRect>

class CFStaticState;
class QPainter;

/// Draws the response graph from its state: scale, plot area, the shaded filter, grid,
/// channel curves, handles and the filter label. Reads the state, never changes it.
class CFStaticPainter {
public:
    /// widgetRect is the whole client area; the plot inside it comes from the state.
    CFStaticPainter(const CFStaticState &state, QRect widgetRect) : m_state(state), m_rect(widgetRect) {}

    void paint(QPainter &p) const;

private:
    void paintScale(QPainter &p) const;
    void paintPlotArea(QPainter &p) const;
    void paintSelected(QPainter &p) const;
    void paintGrid(QPainter &p) const;
    void paintCurves(QPainter &p) const;
    void paintChannel(QPainter &p, bool isInput, int index) const;
    void paintBandNumbers(QPainter &p) const;
    void paintCrossoverHandles(QPainter &p) const;
    void paintBandwidthHandles(QPainter &p) const;
    void paintLabel(QPainter &p) const;

    const CFStaticState &m_state;
    QRect m_rect;
};
