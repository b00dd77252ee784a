/*
 * Handles the response graph's mouse: hit-testing handles, choosing the current filter on hover,
 * starting drags on press and turning moves into filter setter calls. What it reads and writes
 * lives in m_state (program, mode, plot rect, current and hover indices, the drag-changed flag)
 * and in the filters' hit and drag flags; it repaints and sets the cursor through m_widget. press
 * must set a drag flag before move changes any value, and release clears it through
 * m_state.clearDrag.
 */
#include "dsp/FStaticMouse.h"

#include "dsp/EQ.h"
#include "dsp/FStatic.h"
#include "dsp/FStaticState.h"
#include "dsp/GraphColours.h"
#include "model/DataDefine.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace GraphColours;
namespace DD = DataDefine;

namespace {

// Right and bottom are taken as one past the last pixel, so the QRect keeps the CRect's width and
// height.
QRect toQRect(const CRect &r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

QPoint centreOf(const CRect &r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

} // namespace

int CFStaticMouse::handleAt(QPoint pos) const
{
    CEQ *eq = m_state.editedEq();
    if (!eq)
        return -1;
    // Crossover mode tests only the last two filters; other modes test only bands, returning the
    // lowest matching index.
    if (m_state.mode == CFStatic::Crossover) {
        // the high-pass first, then the low-pass
        for (int i : {eq->count() - 2, eq->count() - 1})
            if (eq->filter(i).handleRect.contains(pos.x(), pos.y()))
                return i;
        return -1;
    }
    for (int i = 0; i < eq->bandCount(); ++i)
        if (eq->filter(i).handleRect.contains(pos.x(), pos.y()))
            return i;
    return -1;
}

void CFStaticMouse::updateHover(QPoint pos)
{
    const int previous = m_state.current;
    const int hit = handleAt(pos);
    CFilter *cur = m_state.editedFilter(m_state.current);
    const auto onOwnHandles = [&](const CFilter &f) {
        return f.handleRect.contains(pos.x(), pos.y())
               || (m_state.bandwidthHandlesShown(f)
                   && (f.bwHandleRects[0].contains(pos.x(), pos.y()) || f.bwHandleRects[1].contains(pos.x(), pos.y())));
    };
    const auto inReach = [&](const CFilter &f) {
        // the band stays current on the way from its handle to its bandwidth handles
        if (!m_state.bandwidthHandlesShown(f))
            return false;
        QRect reach = toQRect(f.handleRect);
        reach = reach.united(toQRect(f.bwHandleRects[0])).united(toQRect(f.bwHandleRects[1]));
        return reach.contains(pos);
    };

    // The current filter is kept while the mouse is on any of its handles or in the gaps between
    // them; otherwise the handle under the mouse, if any, takes over. Hit flags and the cursor
    // then follow the current filter.
    if (cur && onOwnHandles(*cur)) {
        // keep it
    } else if (hit >= 0) {
        m_state.current = hit;
    } else if (!(cur && inReach(*cur))) {
        m_state.current = -1;
    }

    if (previous != m_state.current)
        if (CFilter *old = m_state.editedFilter(previous))
            old->hitHandle = old->hitLower = old->hitUpper = 0;
    cur = m_state.editedFilter(m_state.current);
    bool overBandwidth = false;
    if (cur) {
        m_state.hoverBand = m_state.current;
        cur->hitHandle = cur->handleRect.contains(pos.x(), pos.y()) ? 1 : 0;
        const bool bw = m_state.bandwidthHandlesShown(*cur);
        cur->hitLower = bw && cur->bwHandleRects[0].contains(pos.x(), pos.y()) ? 1 : 0;
        cur->hitUpper = bw && cur->bwHandleRects[1].contains(pos.x(), pos.y()) ? 1 : 0;
        overBandwidth = !cur->hitHandle && (cur->hitLower || cur->hitUpper);
        m_state.overHandle = cur->hitHandle || overBandwidth;
    } else {
        m_state.overHandle = false;
    }
    if (!m_state.overHandle)
        m_widget.unsetCursor();
    else
        m_widget.setCursor(overBandwidth ? Qt::SizeHorCursor : Qt::SizeAllCursor);
    if (previous != m_state.current)
        m_widget.update();
}

void CFStaticMouse::press(QMouseEvent &event)
{
    event.accept();
    // Only a left press in a mouse mode with a program can start a drag.
    if (!m_state.mouseMode() || !m_state.program || event.button() != Qt::LeftButton)
        return;
    const QPoint pos = event.position().toPoint();
    updateHover(pos);
    CFilter *f = m_state.editedFilter(m_state.current);
    if (!f)
        return;
    // At most one drag flag is set, with the main handle first.
    if (f->hitHandle) {
        const QPoint c = centreOf(f->handleRect);
        f->grabOffset = {pos.x() - c.x(), pos.y() - c.y()};
        f->dragHandle = 1;
    } else if (f->hitLower) {
        f->dragLower = 1;
    } else if (f->hitUpper) {
        f->dragUpper = 1;
    }
    m_widget.update();
}

void CFStaticMouse::move(QMouseEvent &event)
{
    event.accept();
    if (!m_state.mouseMode() || !m_state.program)
        return;
    const QPoint pos = event.position().toPoint();
    CFilter *f = m_state.editedFilter(m_state.current);
    if (!f || !(f->dragHandle || f->dragLower || f->dragUpper)) {
        updateHover(pos);
        return;
    }
    bool changed = false;
    if (f->dragHandle)
        changed = f->isBand ? dragBand(*f, pos) : dragCrossover(*f, pos);
    else
        changed = dragBandwidth(*f, pos, f->dragUpper != 0);
    // An unchanged value leaves the curve, the report flag and the picture alone.
    if (changed) {
        m_state.updateEditedCurve();
        m_state.dragChanged = true;
        m_widget.update();
    }
}

void CFStaticMouse::release(QMouseEvent &event)
{
    event.accept();
    if (event.button() != Qt::LeftButton)
        return;
    // Drag flags are cleared before hover is recomputed, so the new hover sees no drag.
    m_state.clearDrag();
    if (m_state.mouseMode() && m_state.program)
        updateHover(event.position().toPoint());
    m_widget.update();
}

void CFStaticMouse::leave()
{
    // A drag under way keeps its filter, hit flags and cursor.
    if (m_state.isDragging())
        return;
    if (CFilter *f = m_state.editedFilter(m_state.current))
        f->hitHandle = f->hitLower = f->hitUpper = 0;
    if (m_state.current >= 0)
        m_widget.update();
    m_state.current = -1;
    m_state.overHandle = false;
    m_widget.unsetCursor();
}

bool CFStaticMouse::dragBand(CFilter &f, QPoint pos) const
{
    const int w = m_state.plotRect.width();
    const int h = m_state.plotRect.height();
    // the handle's centre follows the mouse as it was grabbed
    const int x = std::clamp(pos.x() - f.grabOffset.x - kMarginLeft, 0, w);
    const int y = std::clamp(pos.y() - f.grabOffset.y - kMarginTop, h / 11, 5 * h / 6);
    const int hz = DD::xToFreq(x, w);
    // the row of the 0 dB line is exactly 0 dB, so a band can be dragged back to bypass
    const double level = y == DD::levelToY(0.0, h) ? 0.0 : DD::yToLevelF(y, h);
    const int gainIndex = DD::bandGainIndex(std::clamp(level, -30.0, 15.0), false);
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
    const int w = m_state.plotRect.width();
    const double hz = DD::xToFreq(std::clamp(pos.x() - kMarginLeft, 0, w), w);
    // Example: centre 500 Hz and the lower handle at 250 Hz give log2(2) = 1 octave.
    const double octaves = upper ? std::log2(hz / f.freq) : std::log2(f.freq / hz);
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
    const int w = m_state.plotRect.width();
    const int x = std::clamp(pos.x() - f.grabOffset.x - kMarginLeft, 0, w);
    int hz = DD::xToFreq(x, w);
    if (f.type == CFilter::HighPass) {
        if (x < 1)
            hz = 20; // the far left switches the high-pass off
        hz = std::min(hz, eq->lowPass().freq);
    } else {
        hz = std::max(hz, eq->highPass().freq); // 20000 Hz and above switch the low-pass off
    }
    // Once the frequency is held against the other crossover, further moves that way return false.
    if (hz == f.freq)
        return false;
    f.setFrequency(hz);
    return true;
}
