/*
 * Turns mouse events on the response graph into edits of the edited EQ's filters. Each press, each
 * move with no drag in progress and each release in a mouse mode passes through updateHover. That
 * method picks the current filter and the grip under the pointer in the shared state, and it sets
 * the cursor. Press stores that grip as the drag. Later moves hand it to dragBand, dragCrossover
 * or dragBandwidth, which convert the pointer through the state's plot map and call a filter
 * setter only when a stepped value changes. Release clears the drag.
 */
#include "controls/graph/FStaticMouse.h"

#include "controls/graph/FStatic.h"
#include "controls/graph/FStaticState.h"
#include "dsp/EQ.h"
#include "scales/DataDefine.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace DD = DataDefine;

namespace {

// CRect's right and bottom are exclusive, while this QRect constructor takes inclusive corners,
// hence the minus one: a CRect running from 10 to 26 becomes a QRect with right 25, still 16 wide.
QRect toQRect(const CRect &r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

QPoint centreOf(const CRect &r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

} // namespace

int CFStaticMouse::handleAt(QPoint pos) const
{
    CEQ *eq = m_state.editedEq();
    if (!eq)
        return -1;
    // In crossover mode only the last two filters are hit-tested and the bands never are.
    if (m_state.mode == CFStatic::Crossover) {
        // the high-pass first, then the low-pass
        for (int i : {eq->count() - 2, eq->count() - 1})
            if (m_state.handlesOf(eq->filter(i)).handle.contains(pos.x(), pos.y()))
                return i;
        return -1;
    }
    // The lowest-numbered band wins where handles overlap, which matches the painter drawing the
    // first band on top.
    for (int i = 0; i < eq->bandCount(); ++i)
        if (m_state.handlesOf(eq->filter(i)).handle.contains(pos.x(), pos.y()))
            return i;
    return -1;
}

void CFStaticMouse::updateHover(QPoint pos)
{
    const int previous = m_state.current;
    const int hit = handleAt(pos);
    CFilter *cur = m_state.editedFilter(m_state.current);
    const auto onOwnHandles = [&](const CFilter &f) {
        const CFilterHandles h = m_state.handlesOf(f);
        return h.handle.contains(pos.x(), pos.y())
               || (m_state.bandwidthHandlesShown(f)
                   && (h.bandwidth[0].contains(pos.x(), pos.y()) || h.bandwidth[1].contains(pos.x(), pos.y())));
    };
    const auto inReach = [&](const CFilter &f) {
        // the band stays current on the way from its handle to its bandwidth handles
        if (!m_state.bandwidthHandlesShown(f))
            return false;
        const CFilterHandles h = m_state.handlesOf(f);
        // Uniting the three rectangles gives their bounding box, so the gap between a handle and
        // its bandwidth handles also counts as in reach.
        QRect reach = toQRect(h.handle);
        reach = reach.united(toQRect(h.bandwidth[0])).united(toQRect(h.bandwidth[1]));
        return reach.contains(pos);
    };

    // The current filter keeps priority while the pointer is on any of its own handles, even where
    // another handle overlaps. Failing that, a hit handle takes over. Otherwise the current filter
    // is dropped unless the pointer is still in its reach.
    if (cur && onOwnHandles(*cur)) {
        // keep it
    } else if (hit >= 0) {
        m_state.current = hit;
    } else if (!(cur && inReach(*cur))) {
        m_state.current = -1;
    }

    using Grip = CFStaticState::Grip;
    cur = m_state.editedFilter(m_state.current);
    m_state.hit = Grip::None;
    if (cur) {
        // hoverBand keeps the last filter hovered; leave resets current but not this.
        m_state.hoverBand = m_state.current;
        // the handle before the bandwidth handles, the lower before the upper
        const CFilterHandles h = m_state.handlesOf(*cur);
        const bool bw = m_state.bandwidthHandlesShown(*cur);
        if (h.handle.contains(pos.x(), pos.y()))
            m_state.hit = Grip::Handle;
        else if (bw && h.bandwidth[0].contains(pos.x(), pos.y()))
            m_state.hit = Grip::Lower;
        else if (bw && h.bandwidth[1].contains(pos.x(), pos.y()))
            m_state.hit = Grip::Upper;
    }
    const bool overBandwidth = m_state.hit == Grip::Lower || m_state.hit == Grip::Upper;
    m_state.overHandle = m_state.hit != Grip::None;
    if (!m_state.overHandle)
        m_widget.unsetCursor();
    else
        m_widget.setCursor(overBandwidth ? Qt::SizeHorCursor : Qt::SizeAllCursor);
    // The repaint is needed only when the current filter changes, because that moves the shading,
    // label and bandwidth handles.
    if (previous != m_state.current)
        m_widget.update();
}

void CFStaticMouse::press(QMouseEvent &event)
{
    // The event is accepted even when it is ignored, so it is not passed on to the parent widget.
    event.accept();
    if (!m_state.mouseMode() || !m_state.program || event.button() != Qt::LeftButton)
        return;
    const QPoint pos = event.position().toPoint();
    // Hover is recomputed at the press point, so current and hit describe the click rather than
    // the last move.
    updateHover(pos);
    CFilter *f = m_state.editedFilter(m_state.current);
    if (!f)
        return;
    // Only a main-handle drag stores the offset from the handle's centre, so the handle does not
    // jump under the pointer.
    if (m_state.hit == CFStaticState::Grip::Handle)
        m_state.grabOffset = pos - centreOf(m_state.handlesOf(*f).handle);
    // A press over empty plot stores Grip::None, so the following moves only hover.
    m_state.drag = m_state.hit;
    m_widget.update();
}

void CFStaticMouse::move(QMouseEvent &event)
{
    event.accept();
    if (!m_state.mouseMode() || !m_state.program)
        return;
    const QPoint pos = event.position().toPoint();
    CFilter *f = m_state.editedFilter(m_state.current);
    if (!f || m_state.drag == CFStaticState::Grip::None) {
        updateHover(pos);
        return;
    }
    bool changed = false;
    if (m_state.drag == CFStaticState::Grip::Handle)
        changed = f->isBand ? dragBand(*f, pos) : dragCrossover(*f, pos);
    else
        changed = dragBandwidth(*f, pos, m_state.drag == CFStaticState::Grip::Upper);
    if (changed) {
        m_state.dragChanged = true;
        m_widget.update();
    }
}

void CFStaticMouse::release(QMouseEvent &event)
{
    event.accept();
    if (event.button() != Qt::LeftButton)
        return;
    // The drag ends even outside the mouse modes, so it cannot stay set.
    m_state.clearDrag();
    if (m_state.mouseMode() && m_state.program)
        updateHover(event.position().toPoint());
    m_widget.update();
}

void CFStaticMouse::leave()
{
    // A drag in progress keeps current and hit, so it goes on when the pointer comes back.
    if (m_state.isDragging())
        return;
    m_state.hit = CFStaticState::Grip::None;
    if (m_state.current >= 0)
        m_widget.update();
    m_state.current = -1;
    m_state.overHandle = false;
    m_widget.unsetCursor();
}

bool CFStaticMouse::dragBand(CFilter &f, QPoint pos) const
{
    const CGraphMap &map = m_state.map;
    const int w = map.width();
    const int h = map.height();
    // the handle's centre follows the mouse as it was grabbed
    const int x = std::clamp(pos.x() - m_state.grabOffset.x() - CGraphMap::kMarginLeft, 0, w);
    // With a 204-pixel plot, y is held to rows 18 to 170, which yToLevelF maps to about +14.7 and
    // -30 dB.
    const int y = std::clamp(pos.y() - m_state.grabOffset.y() - CGraphMap::kMarginTop, h / 11, 5 * h / 6);
    const int hz = map.xToFreq(x);
    // the row of the 0 dB line is exactly 0 dB, so a band can be dragged back to bypass
    const double level = y == map.levelToY(0.0) ? 0.0 : map.yToLevelF(y);
    const int gainIndex = DD::bandGainIndex(std::clamp(level, -30.0, 15.0), false);
    // When neither the frequency nor the gain step moves, the result is false, so motion within a
    // step neither sets dragChanged nor repaints.
    if (hz == f.freq && gainIndex == f.gainIndex())
        return false;
    if (hz != f.freq)
        f.setFrequency(hz);
    if (gainIndex != f.gainIndex())
        f.setGainIndex(gainIndex);
    return true;
}

bool CFStaticMouse::dragBandwidth(CFilter &f, QPoint pos, bool upper) const
{
    const int w = m_state.map.width();
    const double hz = m_state.map.xToFreq(std::clamp(pos.x() - CGraphMap::kMarginLeft, 0, w));
    // The width is the octave distance from the band's centre to the pointer, upward for the upper
    // handle and downward for the lower. A 1000 Hz band dragged at 2000 Hz gives 1 octave. A
    // pointer on the wrong side gives a negative value, which the clamp raises to 0.05.
    const double octaves = upper ? std::log2(hz / f.freq) : std::log2(f.freq / hz);
    // The index is capped at 59 on the coarse scale and at 295 otherwise.
    const int last = DD::usesCoarseScale(f.modelCode) ? 59 : 295;
    const int index = std::clamp(DD::bandwidthIndex(std::clamp(octaves, 0.05, 3.0), f.modelCode), 0, last);
    if (index == f.bandwidthIndex())
        return false;
    f.setBandwidthIndex(index);
    return true;
}

bool CFStaticMouse::dragCrossover(CFilter &f, QPoint pos) const
{
    CEQ *eq = m_state.editedEq();
    const int w = m_state.map.width();
    const int x = std::clamp(pos.x() - m_state.grabOffset.x() - CGraphMap::kMarginLeft, 0, w);
    int hz = m_state.map.xToFreq(x);
    if (f.type == CFilter::HighPass) {
        if (x < 1)
            hz = 20; // the far left switches the high-pass off
        // The two crossovers may meet but never cross: the high-pass is held at or below the
        // low-pass, and the low-pass at or above the high-pass.
        hz = std::min(hz, eq->lowPass().freq);
    } else {
        hz = std::max(hz, eq->highPass().freq); // 20000 Hz and above switch the low-pass off
    }
    if (hz == f.freq)
        return false;
    f.setFrequency(hz);
    return true;
}
