#pragma once

#include <QPoint>

class CFStaticState;
class CFilter;
class QMouseEvent;
class QWidget;

/// Hovering and dragging of the response graph's handles: finds the handle under the mouse,
/// sets the cursor, and moves a band, its bandwidth or a crossover through the filter setters.
class CFStaticMouse {
public:
    /// The widget only receives the cursor and repaint requests.
    CFStaticMouse(CFStaticState &state, QWidget &widget) : m_state(state), m_widget(widget) {}

    void press(QMouseEvent &event);
    void move(QMouseEvent &event);
    void release(QMouseEvent &event);
    void leave();

private:
    int handleAt(QPoint pos) const;
    void updateHover(QPoint pos);
    bool dragBand(CFilter &f, QPoint pos) const;
    bool dragBandwidth(CFilter &f, QPoint pos, bool upper) const;
    bool dragCrossover(CFilter &f, QPoint pos) const;

    CFStaticState &m_state;
    QWidget &m_widget;
};
