/*
 * Draws a program's channel response curves on a log-frequency, dB grid and lets the mouse drag
 * the edited channel's band, bandwidth and crossover handles. The mode set with setMode decides
 * which channel is edited (an input for Plain, InputEq and InputLevel, otherwise an output), which
 * handles can be hit and what is painted. A press marks a drag flag on the current filter, which
 * updateHover picks. Moves then change that filter through its setters, re-add the edited curve
 * and set m_dragChanged. A timer, running only while an owner is set, turns that flag into at most
 * one bandDragged per period. Each paint refreshes the shown curves first, then draws in layers.
 */
#include "dsp/FStatic.h"

#include "dsp/EQ.h"
#include "dsp/GraphColours.h"
#include "model/Audio_Data.h"
#include "model/DataDefine.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

using namespace GraphColours;
namespace DD = DataDefine;

namespace {

// Treats CRect's right and bottom as one past the last pixel: a CRect from left 10 to right 20
// becomes a QRect whose right() is 19, still 10 pixels wide.
QRect toQRect(const CRect &r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// Integer centre, rounding down for odd sums: left 10 and right 21 give x 15.
QPoint centreOf(const CRect &r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Sized in pixels rather than points, so text height is fixed against the pixel margins of the
// plot.
QFont pixelFont(int px, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

} // namespace

CFStatic::CFStatic(QWidget *parent) : QWidget(parent)
{
    // Tracking delivers moves with no button held, which updateHover needs to pick the current
    // filter and cursor.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted; no background erase
    // The timer is only configured here; it starts only when setOwner receives an owner.
    m_reportTimer.setInterval(kReportPeriodMs);
    connect(&m_reportTimer, &QTimer::timeout, this, &CFStatic::onReportTimerTimeout);
    // No program is set yet, so this only sets the plot rect and the grid columns.
    layoutGraph();
}

QSize CFStatic::sizeHint() const { return formSize(); }

QSize CFStatic::minimumSizeHint() const { return QSize(kMarginLeft + kMarginRight + 90, kMarginTop + kMarginBottom + 60); }

// ---- configuration ------------------------------------------------------------------------

void CFStatic::setProgram(CAudio_Data *program)
{
    m_program = program; // the previous one may be gone: nothing of it is touched
    // Filter indices of the previous program mean nothing for the new one.
    m_current = -1;
    m_hoverBand = -1;
    // Pushes this widget's plot size to the new program when its stored size differs.
    layoutGraph();
    update();
}

void CFStatic::setInput(int index)
{
    clearDrag(); // on the channel being left
    // An out-of-range index is pinned to the nearest channel, for example -1 becomes 0.
    m_input = std::clamp(index, 0, DD::kInputCount - 1);
    if (m_program)
        m_program->input(m_input).setPlotSize(m_plotRect.height(), m_plotRect.width());
    m_current = -1;
    update();
}

void CFStatic::setOutput(int index)
{
    clearDrag(); // on the channel being left
    // Pinned like setInput's index, to 0 .. kOutputCount - 1.
    m_output = std::clamp(index, 0, DD::kOutputCount - 1);
    if (m_program)
        m_program->output(m_output).setPlotSize(m_plotRect.height(), m_plotRect.width());
    m_current = -1;
    update();
}

void CFStatic::setMode(int mode)
{
    // Only a real change drops drag, hover and selection; setting the same mode again just
    // repaints. clearDrag runs before m_mode changes so it clears the channel of the old mode.
    if (mode != m_mode) {
        clearDrag();
        m_current = -1;
        m_hoverBand = -1;
        m_selectedBand = -1;
        m_overHandle = false;
        unsetCursor();
    }
    m_mode = mode;
    update();
}

void CFStatic::setOwner(QObject *owner)
{
    m_owner = owner;
    m_dragChanged = false; // a new owner loads every row itself; older changes are not its own
    // The QPointer becomes null if the owner is destroyed; onReportTimerTimeout then stops the
    // timer itself.
    if (owner)
        m_reportTimer.start();
    else
        m_reportTimer.stop();
}

void CFStatic::repaint(int selectedBand)
{
    // Only stores the index; shadedFilter ignores it while a filter is hovered, and editedFilter
    // rejects it when it is out of the edited channel's range.
    m_selectedBand = selectedBand;
    update();
}

void CFStatic::setInputCurvesHidden(bool hidden)
{
    m_inputCurvesHidden = hidden;
    update();
}

// ---- state --------------------------------------------------------------------------------

bool CFStatic::editsInput() const { return m_mode == Plain || m_mode == InputEq || m_mode == InputLevel; }

// Plain and the two level modes ignore presses and moves; only these three accept mouse edits.
bool CFStatic::mouseMode() const { return m_mode == InputEq || m_mode == OutputEq || m_mode == Crossover; }

CEQ *CFStatic::editedEq() const
{
    // Returns nullptr only without a program. In Plain mode it is the current input's EQ, since
    // editsInput counts Plain as input.
    if (!m_program)
        return nullptr;
    return editsInput() ? &m_program->input(m_input).eq : &m_program->output(m_output).eq;
}

CFilter *CFStatic::editedFilter(int index) const
{
    // Bounds-checked, so -1 or an index beyond this channel's filters gives nullptr; callers use
    // it to test m_current and m_selectedBand.
    CEQ *eq = editedEq();
    if (!eq || index < 0 || index >= eq->count())
        return nullptr;
    return &eq->filter(index);
}

bool CFStatic::bandwidthHandlesShown(const CFilter &f) const
{
    // only a peaking band's width reaches its response; a shelf's handles would move nothing
    return (m_mode == InputEq || m_mode == OutputEq) && f.isBand && f.type == CFilter::Peaking;
}

bool CFStatic::isDragging() const
{
    // True while any of the current filter's drag flags is set; clearDrag lowers them on release,
    // on a channel switch and on a mode change.
    const CFilter *f = editedFilter(m_current);
    return f && (f->dragHandle || f->dragLower || f->dragUpper);
}

bool CFStatic::channelShown(bool isInput, int index) const
{
    // Requires m_program. The rules apply in order: a disabled channel is hidden, inputs are
    // hidden in Plain and Crossover while hiding is on, the edited channel outside Plain is shown,
    // and otherwise the overlay arrays decide. Example: in OutputEq with output 2 edited, input 0
    // shows only if output 2's overlayIn[0] is nonzero.
    const bool enabled = isInput ? m_program->input(index).enabled : m_program->output(index).enabled;
    if (!enabled)
        return false;
    if (isInput && m_inputCurvesHidden && (m_mode == Plain || m_mode == Crossover))
        return false;
    if (m_mode != Plain && isInput == editsInput() && index == (isInput ? m_input : m_output))
        return true; // the edited channel is always drawn
    // the overlay flags of the edited (or, in mode 0, the current input's) record choose
    if (editsInput()) {
        const CAudio_InData &ref = m_program->input(m_input);
        return isInput ? ref.overlayIn[index] != 0 : ref.overlayOut[index] != 0;
    }
    const CAudio_OutData &ref = m_program->output(m_output);
    return isInput ? ref.overlayIn[index] != 0 : ref.overlayOut[index] != 0;
}

void CFStatic::layoutGraph()
{
    const QRect outer = rect();
    // The plot keeps at least 3 by 1 pixels even in a tiny widget, so the frequency and level
    // mappings never get a zero size.
    m_plotRect = QRect(kMarginLeft, kMarginTop, std::max(3, outer.width() - kMarginLeft - kMarginRight),
                       std::max(1, outer.height() - kMarginTop - kMarginBottom));
    const int w = m_plotRect.width();
    for (int i = 0; i < kGridLines; ++i)
        m_gridX[i] = DD::freqToX(gridFrequency(i), w) + kMarginLeft;
    // The program is told of the size only when its stored plotWidth or plotHeight differs.
    if (m_program && (m_program->plotWidth != w || m_program->plotHeight != m_plotRect.height()))
        m_program->setPlotSize(m_plotRect.height(), w);
}

void CFStatic::refreshCurves()
{
    // Editors change filters through their setters; the channel sum is re-added here from
    // the stored responses, which costs far less than a single response.
    for (int n = 0; n < DD::kInputCount; ++n)
        if (channelShown(true, n))
            m_program->input(n).updateCurve();
    for (int n = 0; n < DD::kOutputCount; ++n)
        if (channelShown(false, n))
            m_program->output(n).updateCurve();
}

void CFStatic::updateEditedCurve()
{
    // Only the edited channel is re-added after a drag step; the other shown curves wait for the
    // next paint's refreshCurves.
    if (editsInput())
        m_program->input(m_input).updateCurve();
    else
        m_program->output(m_output).updateCurve();
}

void CFStatic::clearDrag()
{
    // Lowers drag and hit flags on every filter of the edited channel, so it must run before
    // m_input, m_output or m_mode change, or the flags stay on the channel being left.
    CEQ *eq = editedEq();
    if (!eq)
        return;
    for (int i = 0; i < eq->count(); ++i) {
        CFilter &f = eq->filter(i);
        f.dragHandle = f.dragLower = f.dragUpper = 0;
        f.hitHandle = f.hitLower = f.hitUpper = 0;
    }
}

// ---- mouse --------------------------------------------------------------------------------

int CFStatic::handleAt(QPoint pos) const
{
    // In Crossover mode only the last two filters are hit-tested; otherwise only bands are, lowest
    // index first. Where handles overlap, band 1 therefore wins, matching paintBandNumbers drawing
    // it on top.
    CEQ *eq = editedEq();
    if (!eq)
        return -1;
    if (m_mode == Crossover) {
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

void CFStatic::updateHover(QPoint pos)
{
    // The current filter is chosen in priority order: keep it while the mouse is on its handle or
    // a shown bandwidth handle; else take the handle handleAt finds; else keep it inside its reach
    // rect; else -1.
    const int previous = m_current;
    const int hit = handleAt(pos);
    CFilter *cur = editedFilter(m_current);
    const auto onOwnHandles = [&](const CFilter &f) {
        return f.handleRect.contains(pos.x(), pos.y())
               || (bandwidthHandlesShown(f)
                   && (f.bwHandleRects[0].contains(pos.x(), pos.y()) || f.bwHandleRects[1].contains(pos.x(), pos.y())));
    };
    const auto inReach = [&](const CFilter &f) {
        // the band stays current on the way from its handle to its bandwidth handles
        if (!bandwidthHandlesShown(f))
            return false;
        QRect reach = toQRect(f.handleRect);
        // The united rect also covers the gaps between the three handles, so crossing a gap does
        // not drop the band.
        reach = reach.united(toQRect(f.bwHandleRects[0])).united(toQRect(f.bwHandleRects[1]));
        return reach.contains(pos);
    };

    if (cur && onOwnHandles(*cur)) {
        // keep it
    } else if (hit >= 0) {
        m_current = hit;
    } else if (!(cur && inReach(*cur))) {
        m_current = -1;
    }

    // Only the current filter carries hit flags; a filter left behind is reset.
    if (previous != m_current)
        if (CFilter *old = editedFilter(previous))
            old->hitHandle = old->hitLower = old->hitUpper = 0;
    cur = editedFilter(m_current);
    bool overBandwidth = false;
    if (cur) {
        // hoverBand keeps the last hovered filter after m_current returns to -1, so the report can
        // still name it.
        m_hoverBand = m_current;
        cur->hitHandle = cur->handleRect.contains(pos.x(), pos.y()) ? 1 : 0;
        const bool bw = bandwidthHandlesShown(*cur);
        cur->hitLower = bw && cur->bwHandleRects[0].contains(pos.x(), pos.y()) ? 1 : 0;
        cur->hitUpper = bw && cur->bwHandleRects[1].contains(pos.x(), pos.y()) ? 1 : 0;
        // The main handle wins where it overlaps a bandwidth handle; the horizontal-resize cursor
        // is shown only over a bandwidth handle alone.
        overBandwidth = !cur->hitHandle && (cur->hitLower || cur->hitUpper);
        m_overHandle = cur->hitHandle || overBandwidth;
    } else {
        m_overHandle = false;
    }
    if (!m_overHandle)
        unsetCursor();
    else
        setCursor(overBandwidth ? Qt::SizeHorCursor : Qt::SizeAllCursor);
    // Repaints only when the current filter changed; hit flags alone do not alter the picture.
    if (previous != m_current)
        update();
}

void CFStatic::mousePressEvent(QMouseEvent *event)
{
    // Accepted in every mode, so a press never reaches the parent widget.
    event->accept();
    if (!mouseMode() || !m_program || event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // Hover is recomputed at the press point, since no move may have arrived since the last one.
    updateHover(pos);
    CFilter *f = editedFilter(m_current);
    if (!f)
        return;
    // Only one drag flag is set, with the main handle first. The grab offset is the press point's
    // distance from the handle centre, so the drag keeps that distance instead of snapping the
    // centre to the mouse. For example, a press 3 px right of centre keeps the centre 3 px left of
    // the mouse.
    if (f->hitHandle) {
        const QPoint c = centreOf(f->handleRect);
        f->grabOffset = {pos.x() - c.x(), pos.y() - c.y()};
        f->dragHandle = 1;
    } else if (f->hitLower) {
        f->dragLower = 1;
    } else if (f->hitUpper) {
        f->dragUpper = 1;
    }
    update();
}

void CFStatic::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!mouseMode() || !m_program)
        return;
    const QPoint pos = event->position().toPoint();
    CFilter *f = editedFilter(m_current);
    // Without a drag under way, a move only updates hover.
    if (!f || !(f->dragHandle || f->dragLower || f->dragUpper)) {
        updateHover(pos);
        return;
    }
    bool changed = false;
    if (f->dragHandle)
        changed = f->isBand ? dragBand(*f, pos) : dragCrossover(*f, pos);
    else
        changed = dragBandwidth(*f, pos, f->dragUpper != 0);
    // Only a real change re-adds the curve, repaints and marks a report as due.
    if (changed) {
        updateEditedCurve();
        m_dragChanged = true;
        update();
    }
}

void CFStatic::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Drag flags clear on any left release, even outside mouse modes. Hover is then recomputed
    // where the mouse stopped, so the cursor matches.
    clearDrag();
    if (mouseMode() && m_program)
        updateHover(event->position().toPoint());
    update();
}

void CFStatic::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // During a drag the current filter and cursor stay, because Qt keeps sending moves to a widget
    // while a button is held, even outside it.
    if (isDragging())
        return;
    if (CFilter *f = editedFilter(m_current))
        f->hitHandle = f->hitLower = f->hitUpper = 0;
    if (m_current >= 0)
        update();
    m_current = -1;
    m_overHandle = false;
    unsetCursor();
}

bool CFStatic::dragBand(CFilter &f, QPoint pos)
{
    // x is held to the plot width, and y to rows h/11 through 5h/6 of the plot, so for h 220 that
    // is rows 20 to 183. The level is then held to -30..+15 dB before bandGainIndex. Setters run
    // only for the value that changed. The method returns false when neither value changed, so no
    // curve update or report follows.
    const int w = m_plotRect.width();
    const int h = m_plotRect.height();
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

bool CFStatic::dragBandwidth(CFilter &f, QPoint pos, bool upper)
{
    // The width is the span in octaves from the band's centre to the mouse frequency: upward for
    // the upper handle, downward for the lower. Example: centre 1000 Hz and upper handle at 2000
    // Hz give log2(2) = 1 octave. Past the centre the value turns negative and is held at 0.05. No
    // grab offset applies here.
    const int w = m_plotRect.width();
    const double hz = DD::xToFreq(std::clamp(pos.x() - kMarginLeft, 0, w), w);
    const double octaves = upper ? std::log2(hz / f.freq) : std::log2(f.freq / hz);
    const int last = DD::usesCoarseScale(f.modelCode) ? 59 : 295;
    // The index is held to 0..59 or 0..295, depending on usesCoarseScale for the filter's model
    // code.
    const int index = std::clamp(DD::bandwidthIndex(std::clamp(octaves, 0.05, 3.0), f.modelCode), 0, last);
    if (index == f.bandwidthIndex())
        return false;
    f.setBandwidthIndex(index);
    return true;
}

bool CFStatic::dragCrossover(CFilter &f, QPoint pos)
{
    // Keeps the high-pass at or below the low-pass and the low-pass at or above the high-pass, so
    // the two never cross. Example: with the low-pass at 5000 Hz, a high-pass dragged to 8000 Hz
    // stops at 5000 Hz.
    CEQ *eq = editedEq();
    const int w = m_plotRect.width();
    const int x = std::clamp(pos.x() - f.grabOffset.x - kMarginLeft, 0, w);
    int hz = DD::xToFreq(x, w);
    if (f.type == CFilter::HighPass) {
        if (x < 1)
            hz = 20; // the far left switches the high-pass off
        hz = std::min(hz, eq->lowPass().freq);
    } else {
        hz = std::max(hz, eq->highPass().freq); // 20000 Hz and above switch the low-pass off
    }
    if (hz == f.freq)
        return false;
    f.setFrequency(hz);
    return true;
}

void CFStatic::onReportTimerTimeout()
{
    // Polls the flag instead of emitting on every move, so many drag steps within one 100 ms
    // period give one bandDragged.
    if (!m_owner) {
        m_reportTimer.stop();
        return;
    }
    if (!m_dragChanged)
        return;
    m_dragChanged = false;
    emit bandDragged(m_hoverBand);
}

// ---- painting -----------------------------------------------------------------------------

void CFStatic::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGraph();
}

void CFStatic::paintEvent(QPaintEvent *)
{
    // Lays out again if the widget size no longer matches the plot rect, using the same sums as
    // layoutGraph.
    if (m_plotRect.width() != std::max(3, width() - kMarginLeft - kMarginRight)
        || m_plotRect.height() != std::max(1, height() - kMarginTop - kMarginBottom))
        layoutGraph();
    if (m_program)
        refreshCurves();

    // Layers run bottom to top: widget fill and labels, plot fill, shading of the chosen filter,
    // grid, curves, then handles and label. Without a program, only the empty grid is drawn.
    QPainter p(this);
    paintScale(p);
    paintPlotArea(p);
    if (!m_program) {
        paintGrid(p);
        return;
    }
    paintSelected(p);
    paintGrid(p);
    paintCurves(p);
    if (m_mode == InputEq || m_mode == OutputEq)
        paintBandNumbers(p);
    if (m_mode == Crossover)
        paintCrossoverHandles(p);
    paintBandwidthHandles(p);
    paintLabel(p);
}

void CFStatic::paintScale(QPainter &p) const
{
    // Fills the whole widget, which the WA_OpaquePaintEvent attribute set in the constructor
    // relies on.
    p.fillRect(rect(), background());
    p.setPen(scale());
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(pixelFont(kScaleFontPx, false));
    const int h = m_plotRect.height();
    const int w = m_plotRect.width();
    const int textH = p.fontMetrics().height();

    // level labels beside the 10 dB lines
    static const char *const kLevels[] = {"+20", "+10", "0dB", "-10", "-20", "-30", "-40"};
    // Labels step from +20 dB down in 10 dB steps. Each is centred vertically on its line and
    // clamped to stay inside the widget.
    for (int k = 0; k < 7; ++k) {
        const int lineY = DD::levelToY(20.0 - 10.0 * k, h) + kMarginTop;
        const int top = std::clamp(lineY - textH / 2, 0, height() - textH);
        p.drawText(QRect(kLevelLabelX, top, kMarginLeft - kLevelLabelX, textH), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromLatin1(kLevels[k]));
    }

    // frequency labels under the plot, centred on their frequencies
    struct FreqLabel {
        int hz;
        const char *text;
    };
    static const FreqLabel kFreqs[] = {{20, "20"},   {50, "50"},   {100, "100"},  {200, "200"},  {500, "500"},
                                       {1000, "1K"}, {2000, "2K"}, {5000, "5K"}, {10000, "10K"}, {20000, "20K"}};
    const int top = m_plotRect.bottom() + 1 + kFreqLabelGap;
    for (const FreqLabel &l : kFreqs) {
        const QString text = QString::fromLatin1(l.text);
        const int textW = p.fontMetrics().horizontalAdvance(text);
        // Centred on its frequency, then clamped so the 20 and 20K labels stay within the widget.
        const int x = DD::freqToX(l.hz, w) + kMarginLeft - textW / 2;
        p.drawText(QRect(std::clamp(x, 0, width() - textW), top, textW, textH), Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void CFStatic::paintPlotArea(QPainter &p) const
{
    p.fillRect(m_plotRect, plotFill());
    p.setPen(plotBorder());
    p.setBrush(Qt::NoBrush);
    p.drawRect(m_plotRect.adjusted(0, 0, -1, -1));
}

int CFStatic::shadedFilter() const
{
    // The hovered filter comes first, then the band last selected in an editor if it is in range;
    // outside mouse modes nothing is shaded.
    if (!mouseMode())
        return -1;
    if (m_current >= 0)
        return m_current;
    return editedFilter(m_selectedBand) ? m_selectedBand : -1;
}

void CFStatic::paintSelected(QPainter &p) const
{
    const CFilter *f = editedFilter(shadedFilter());
    if (!f)
        return;
    // Fills the filter's own response outline, curvePoints, clipped one pixel inside the plot
    // frame.
    QPolygon outline;
    outline.reserve(static_cast<int>(f->curvePoints.size()));
    for (const CPoint &pt : f->curvePoints)
        outline << QPoint(pt.x, pt.y);
    p.save();
    p.setClipRect(m_plotRect.adjusted(1, 1, -1, -1));
    p.setPen(selectedFill());
    p.setBrush(selectedFill());
    p.drawPolygon(outline);
    p.restore();
}

void CFStatic::paintGrid(QPainter &p) const
{
    p.setPen(QPen(grid(), 1));
    const int top = m_plotRect.top();
    const int bottom = m_plotRect.bottom();
    // Starts at index 1, leaving the first grid frequency to the plot border.
    for (int i = 1; i < kGridLines; ++i)
        p.drawLine(m_gridX[i], top, m_gridX[i], bottom);
    // every 5 dB, on the same rows the curves use
    for (int k = 1; k <= 12; ++k) {
        const int y = std::min(DD::levelToY(20.0 - 5.0 * k, m_plotRect.height()) + kMarginTop, bottom);
        p.drawLine(m_plotRect.left(), y, m_plotRect.right(), y);
    }
}

void CFStatic::paintCurves(QPainter &p) const
{
    p.save();
    p.setClipRect(m_plotRect.adjusted(1, 1, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    // Every other channel is drawn first, inputs then outputs, and the edited channel last so it
    // lies on top. Plain mode has no edited channel to lift.
    const bool hasCurrent = m_mode != Plain;
    const bool currentIsInput = editsInput();
    for (int n = 0; n < DD::kInputCount; ++n)
        if (!(hasCurrent && currentIsInput && n == m_input) && channelShown(true, n))
            paintChannel(p, true, n);
    for (int n = 0; n < DD::kOutputCount; ++n)
        if (!(hasCurrent && !currentIsInput && n == m_output) && channelShown(false, n))
            paintChannel(p, false, n);
    if (hasCurrent && channelShown(currentIsInput, currentIsInput ? m_input : m_output))
        paintChannel(p, currentIsInput, currentIsInput ? m_input : m_output); // on top
    p.restore();
}

void CFStatic::paintChannel(QPainter &p, bool isInput, int index) const
{
    const auto &points = isInput ? m_program->input(index).curveF : m_program->output(index).curveF;
    const uint32_t colour = isInput ? m_program->input(index).curveColour : m_program->output(index).curveColour;
    // Separate segments take the raster engine's wide-line path, several times faster than
    // stroking one joined polyline; at 2 pixels the joins are not missed. Points that lie
    // within a sixth of a pixel of a longer chord are left out: flat and gently sloping
    // stretches become one segment each.
    constexpr double kTolerancePx = 1.0 / 6.0;
    std::array<QLineF, DD::kGridPoints - 1> segments;
    int count = 0;
    int from = 0;
    // Greedy: from each start, the chord is extended one point at a time while every skipped point
    // stays within tolerance. The last good end becomes the next start. Five points on a straight
    // line become one segment, and at most kGridPoints - 1 segments fill the array.
    while (from < DD::kGridPoints - 1) {
        int to = from + 1;
        while (to + 1 < DD::kGridPoints) {
            // would the chord from..to+1 still pass every point in between?
            const double x0 = points[from].x, y0 = points[from].y;
            const double dx = points[to + 1].x - x0, dy = points[to + 1].y - y0;
            // x must increase; a zero or negative dx ends the chord before any division by it.
            bool fits = dx > 0.0;
            for (int k = from + 1; fits && k <= to; ++k) {
                const double yOnChord = y0 + dy * (points[k].x - x0) / dx;
                fits = std::abs(points[k].y - yOnChord) <= kTolerancePx;
            }
            if (!fits)
                break;
            ++to;
        }
        segments[count++] = QLineF(points[from].x, points[from].y, points[to].x, points[to].y);
        from = to;
    }
    p.setPen(QPen(fromColourRef(colour), kCurvePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLines(segments.data(), count);
}

void CFStatic::paintBandNumbers(QPainter &p) const
{
    const CEQ *eq = editedEq();
    p.setPen(handleText());
    p.setFont(pixelFont(kHandleFontPx, true));
    // the last band first, so the first band lies on top where handles overlap
    for (int i = eq->bandCount() - 1; i >= 0; --i) {
        const CFilter &f = eq->filter(i);
        Qt::Alignment align = Qt::AlignVCenter;
        if (f.handleRect.right >= m_plotRect.right() + 1)
            align |= Qt::AlignLeft; // at the right edge the number stays inside the plot
        else if (f.freq > 20)
            align |= Qt::AlignHCenter;
        else
            align |= Qt::AlignRight;
        // Band numbers are 1-based: filter 0 is shown as "1".
        p.drawText(toQRect(f.handleRect), align, QString::number(i + 1));
    }
}

void CFStatic::paintCrossoverHandles(QPainter &p) const
{
    // Called only in Crossover mode with a program, the only case in which paintEvent reaches it.
    const CEQ *eq = editedEq();
    p.setPen(handleText());
    p.setFont(pixelFont(kHandleFontPx, true));
    p.drawText(toQRect(eq->highPass().handleRect), Qt::AlignCenter, QStringLiteral("H"));
    p.drawText(toQRect(eq->lowPass().handleRect), Qt::AlignCenter, QStringLiteral("L"));
}

void CFStatic::paintBandwidthHandles(QPainter &p) const
{
    const CFilter *f = editedFilter(m_current);
    if (!f || !bandwidthHandlesShown(*f))
        return;
    // Only the hovered filter's bandwidth handles are drawn, filled with the edited channel's
    // curve colour.
    const uint32_t colour =
        editsInput() ? m_program->input(m_input).curveColour : m_program->output(m_output).curveColour;
    for (const CRect &r : f->bwHandleRects)
        p.fillRect(toQRect(r), fromColourRef(colour));
}

void CFStatic::paintLabel(QPainter &p) const
{
    // Names the same filter that paintSelected shades.
    const CFilter *f = editedFilter(shadedFilter());
    if (!f)
        return;
    p.setPen(labelText());
    p.setFont(pixelFont(kLabelFontPx, false));
    p.drawText(toQRect(f->labelRect), Qt::AlignCenter, QString::fromStdString(f->labelText));
}
