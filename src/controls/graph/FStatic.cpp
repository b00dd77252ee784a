/*
 * Hosts the response graph. The setters change the shared CFStaticState and schedule a repaint,
 * mouse events go to CFStaticMouse, and each paint hands the state to a fresh CFStaticPainter.
 * Changing the program, channel or mode first drops any drag and the current filter. A timer that
 * runs only while an owner is set turns the state's dragChanged flag into at most one bandDragged
 * signal per period.
 */
#include "controls/graph/FStatic.h"

#include "controls/graph/FStaticPainter.h"
#include "controls/graph/GraphColours.h"
#include "model/Audio_Data.h"
#include "scales/DataDefine.h"

#include <QPainter>

#include <algorithm>

using namespace GraphColours;
namespace DD = DataDefine;

CFStatic::CFStatic(QWidget *parent) : QWidget(parent)
{
    // Moves with no button pressed also reach CFStaticMouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted; no background erase
    // Only setOwner starts the timer.
    m_reportTimer.setInterval(kReportPeriodMs);
    connect(&m_reportTimer, &QTimer::timeout, this, &CFStatic::onReportTimerTimeout);
    m_state.layout(size());
}

QSize CFStatic::sizeHint() const { return formSize(); }

QSize CFStatic::minimumSizeHint() const
{
    // The margins plus a 90x60 plot.
    return QSize(CGraphMap::kMarginLeft + CGraphMap::kMarginRight + 90, CGraphMap::kMarginTop + CGraphMap::kMarginBottom + 60);
}

// ---- configuration ------------------------------------------------------------------------

void CFStatic::setProgram(CAudio_Data *program)
{
    m_state.program = program; // the previous one may be gone: nothing of it is touched
    m_state.clearDrag();
    m_state.current = -1;
    m_state.hoverBand = -1;
    // The state is laid out at once, so the map and the handles match the new program before the
    // first paint.
    m_state.layout(size());
    update();
}

void CFStatic::setInput(int index)
{
    m_state.clearDrag(); // on the channel being left
    // Out-of-range indices are clamped: -5 gives 0, and a too-large index gives kInputCount - 1.
    m_state.input = std::clamp(index, 0, DD::kInputCount - 1);
    m_state.current = -1;
    update();
}

void CFStatic::setOutput(int index)
{
    m_state.clearDrag(); // on the channel being left
    m_state.output = std::clamp(index, 0, DD::kOutputCount - 1);
    m_state.current = -1;
    update();
}

void CFStatic::setMode(int mode)
{
    // Only a real mode change resets the drag, hover, selection and cursor; setting the same mode
    // just repaints.
    if (mode != m_state.mode) {
        m_state.clearDrag();
        m_state.current = -1;
        m_state.hoverBand = -1;
        m_state.selectedBand = -1;
        m_state.overHandle = false;
        unsetCursor();
    }
    m_state.mode = mode;
    update();
}

void CFStatic::setOwner(QObject *owner)
{
    m_owner = owner;
    m_state.dragChanged = false; // a new owner loads every row itself; older changes are not its own
    // m_owner is a QPointer, so a destroyed owner reads as null and the next tick stops the timer.
    if (owner)
        m_reportTimer.start();
    else
        m_reportTimer.stop();
}

void CFStatic::repaint(int selectedBand)
{
    m_state.selectedBand = selectedBand;
    update();
}

void CFStatic::setInputCurvesHidden(bool hidden)
{
    m_state.inputCurvesHidden = hidden;
    update();
}

bool CFStatic::isDragging() const { return m_state.isDragging(); }

// ---- change report ------------------------------------------------------------------------

void CFStatic::onReportTimerTimeout()
{
    if (!m_owner) {
        m_reportTimer.stop();
        return;
    }
    // Drags between ticks are merged: the flag is cleared and one signal carries the last hovered
    // band.
    if (!m_state.dragChanged)
        return;
    m_state.dragChanged = false;
    emit bandDragged(m_state.hoverBand);
}

// ---- events -------------------------------------------------------------------------------

void CFStatic::mousePressEvent(QMouseEvent *event) { m_mouse.press(*event); }

void CFStatic::mouseMoveEvent(QMouseEvent *event) { m_mouse.move(*event); }

void CFStatic::mouseReleaseEvent(QMouseEvent *event) { m_mouse.release(*event); }

void CFStatic::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_mouse.leave();
}

void CFStatic::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_state.layout(size());
}

void CFStatic::paintEvent(QPaintEvent *)
{
    // The state may not yet be laid out for this size, e.g. before any resize event, so it is laid
    // out before drawing.
    if (!m_state.laidOutFor(size()))
        m_state.layout(size());

    QPainter p(this);
    CFStaticPainter(m_state, rect()).paint(p);
}
