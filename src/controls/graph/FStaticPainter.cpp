/*
 * Draws the response graph from the shared state in a fixed back-to-front order. It paints the
 * scale frame and its labels, then the plot area. When a program is loaded it then adds one
 * filter's shaded response beneath the grid, the channel curves, the handle captions, the
 * bandwidth handles and the filter label; without a program it draws only the empty grid. Handle
 * rectangles are rebuilt through handlesOf and curves through channelCurve on every paint, so
 * nothing carries over between paints.
 */
#include "controls/graph/FStaticPainter.h"

#include "controls/graph/FStatic.h"
#include "controls/graph/FStaticState.h"
#include "controls/graph/GraphColours.h"
#include "dsp/EQ.h"
#include "model/Audio_Data.h"
#include "scales/DataDefine.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>

using namespace GraphColours;
namespace DD = DataDefine;

namespace {

QRect toQRect(const CRect &r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// Fonts are sized in pixels to match the plot's pixel layout.
QFont pixelFont(int px, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

} // namespace

void CFStaticPainter::paint(QPainter &p) const
{
    paintScale(p);
    paintPlotArea(p);
    if (!m_state.program) {
        paintGrid(p);
        return;
    }
    // The shading comes before the grid and curves, so they stay visible over it.
    paintSelected(p);
    paintGrid(p);
    paintCurves(p);
    // Band numbers appear only in the two EQ modes, and H and L only in crossover mode. The
    // bandwidth handles and the label check the mode themselves, through bandwidthHandlesShown and
    // shadedFilter.
    if (m_state.mode == CFStatic::InputEq || m_state.mode == CFStatic::OutputEq)
        paintBandNumbers(p);
    if (m_state.mode == CFStatic::Crossover)
        paintCrossoverHandles(p);
    paintBandwidthHandles(p);
    paintLabel(p);
}

void CFStaticPainter::paintScale(QPainter &p) const
{
    p.fillRect(m_rect, background());
    p.setPen(scale());
    p.setBrush(Qt::NoBrush);
    p.drawRect(m_rect.adjusted(0, 0, -1, -1));
    p.setFont(pixelFont(kScaleFontPx, false));
    const CGraphMap &map = m_state.map;
    const int textH = p.fontMetrics().height();

    // level labels beside the 10 dB lines
    static const char *const kLevels[] = {"+20", "+10", "0dB", "-10", "-20", "-30", "-40"};
    for (int k = 0; k < 7; ++k) {
        const int lineY = map.y(20.0 - 10.0 * k);
        // Each label is centred on its line, then clamped so its text stays within the widget's
        // height.
        const int top = std::clamp(lineY - textH / 2, 0, m_rect.height() - textH);
        p.drawText(QRect(kLevelLabelX, top, CGraphMap::kMarginLeft - kLevelLabelX, textH), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromLatin1(kLevels[k]));
    }

    // frequency labels under the plot, centred on their frequencies
    struct FreqLabel {
        int hz;
        const char *text;
    };
    static const FreqLabel kFreqs[] = {{20, "20"},   {50, "50"},   {100, "100"},  {200, "200"},  {500, "500"},
                                       {1000, "1K"}, {2000, "2K"}, {5000, "5K"}, {10000, "10K"}, {20000, "20K"}};
    // A label that would run into the frame is pushed inside it, clear of its line
    // ("20K" sits at the plot's right edge).
    const int top = m_state.plotRect().bottom() + 1 + kFreqLabelGap;
    for (const FreqLabel &l : kFreqs) {
        const QString text = QString::fromLatin1(l.text);
        const int textW = p.fontMetrics().boundingRect(text).width() + 1;
        // The label is centred on its frequency, then clamped between the left inset and a limit
        // that keeps its whole width inside the frame.
        const int x = map.x(l.hz) - textW / 2;
        const int lastX = m_rect.width() - 1 - kFreqLabelInset - textW;
        p.drawText(QRect(std::clamp(x, kFreqLabelInset, lastX), top, textW, textH), Qt::AlignLeft | Qt::AlignTop,
                   text);
    }
}

void CFStaticPainter::paintPlotArea(QPainter &p) const
{
    const QRect plot = m_state.plotRect();
    p.fillRect(plot, plotFill());
    p.setPen(plotBorder());
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect covers one extra pixel on the right and bottom, hence the
    // adjustment.
    p.drawRect(plot.adjusted(0, 0, -1, -1));
}

void CFStaticPainter::paintSelected(QPainter &p) const
{
    // The shaded filter comes from shadedFilter, so outside the mouse modes nothing is shaded.
    const CFilter *f = m_state.editedFilter(m_state.shadedFilter());
    if (!f)
        return;
    const QPolygon outline = m_state.map.outline(f->response);
    p.save();
    // The clip keeps a response that runs past the plot's top or bottom from covering the border.
    p.setClipRect(m_state.plotRect().adjusted(1, 1, -1, -1));
    p.setPen(selectedFill());
    p.setBrush(selectedFill());
    p.drawPolygon(outline);
    p.restore();
}

void CFStaticPainter::paintGrid(QPainter &p) const
{
    p.setPen(QPen(grid(), 1));
    const QRect plot = m_state.plotRect();
    const int top = plot.top();
    const int bottom = plot.bottom();
    for (int i = 1; i < kGridLines; ++i)
        p.drawLine(m_state.gridX[i], top, m_state.gridX[i], bottom);
    // every 5 dB, on the same rows the curves use
    for (int k = 1; k <= 12; ++k) {
        // This draws twelve lines from +15 down to -40 dB; the min stops the lowest from falling
        // below the plot's bottom row.
        const int y = std::min(m_state.map.y(20.0 - 5.0 * k), bottom);
        p.drawLine(plot.left(), y, plot.right(), y);
    }
}

void CFStaticPainter::paintCurves(QPainter &p) const
{
    p.save();
    p.setClipRect(m_state.plotRect().adjusted(1, 1, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    // Plain mode has no edited channel, so every shown curve is drawn in index order. In other
    // modes the edited channel is skipped in the loops and drawn last.
    const bool hasCurrent = m_state.mode != CFStatic::Plain;
    const bool currentIsInput = m_state.editsInput();
    for (int n = 0; n < DD::kInputCount; ++n)
        if (!(hasCurrent && currentIsInput && n == m_state.input) && m_state.channelShown(true, n))
            paintChannel(p, true, n);
    for (int n = 0; n < DD::kOutputCount; ++n)
        if (!(hasCurrent && !currentIsInput && n == m_state.output) && m_state.channelShown(false, n))
            paintChannel(p, false, n);
    if (hasCurrent && m_state.channelShown(currentIsInput, currentIsInput ? m_state.input : m_state.output))
        paintChannel(p, currentIsInput, currentIsInput ? m_state.input : m_state.output); // on top
    p.restore();
}

void CFStaticPainter::paintChannel(QPainter &p, bool isInput, int index) const
{
    const CAudio_Data &program = *m_state.program;
    const auto points = m_state.channelCurve(isInput, index);
    const uint32_t colour = isInput ? program.input(index).curveColour : program.output(index).curveColour;
    // Separate segments take the raster engine's wide-line path, several times faster than
    // stroking one joined polyline; at 2 pixels the joins are not missed. Points that lie
    // within a sixth of a pixel of a longer chord are left out: flat and gently sloping
    // stretches become one segment each.
    constexpr double kTolerancePx = 1.0 / 6.0;
    // There can be at most one segment per pair of neighbouring grid points, so the fixed array
    // cannot overflow.
    std::array<QLineF, DD::kGridPoints - 1> segments;
    int count = 0;
    int from = 0;
    // This is a greedy simplification. From each start point the chord is extended one grid point
    // at a time while every point it skips stays within the tolerance. For example, take points 0,
    // 1 and 2 in a line and point 3 one pixel off it. Against the chord 0 to 3, point 1 is 1/3 px
    // off, so the segment ends at 2 and the next starts there.
    while (from < DD::kGridPoints - 1) {
        int to = from + 1;
        while (to + 1 < DD::kGridPoints) {
            // would the chord from..to+1 still pass every point in between?
            const double x0 = points[from].x(), y0 = points[from].y();
            const double dx = points[to + 1].x() - x0, dy = points[to + 1].y() - y0;
            // A chord with no horizontal extent cannot be tested, so it never fits and ends the
            // segment.
            bool fits = dx > 0.0;
            for (int k = from + 1; fits && k <= to; ++k) {
                const double yOnChord = y0 + dy * (points[k].x() - x0) / dx;
                fits = std::abs(points[k].y() - yOnChord) <= kTolerancePx;
            }
            if (!fits)
                break;
            ++to;
        }
        segments[count++] = QLineF(points[from], points[to]);
        from = to;
    }
    p.setPen(QPen(fromColourRef(colour), kCurvePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLines(segments.data(), count);
}

void CFStaticPainter::paintBandNumbers(QPainter &p) const
{
    const CEQ *eq = m_state.editedEq();
    p.setPen(handleText());
    p.setFont(pixelFont(kHandleFontPx, true));
    // the last band first, so the first band lies on top where handles overlap
    for (int i = eq->bandCount() - 1; i >= 0; --i) {
        const CFilter &f = eq->filter(i);
        const CRect handle = m_state.handlesOf(f).handle;
        Qt::Alignment align = Qt::AlignVCenter;
        // A handle reaching the plot's right edge places its number at its left. A handle at 20 Hz
        // or below, hanging past the left edge, places it at its right. Either way the number
        // stays inside the plot.
        if (handle.right >= m_state.plotRect().right() + 1)
            align |= Qt::AlignLeft; // at the right edge the number stays inside the plot
        else if (f.freq > 20)
            align |= Qt::AlignHCenter;
        else
            align |= Qt::AlignRight;
        p.drawText(toQRect(handle), align, QString::number(i + 1));
    }
}

void CFStaticPainter::paintCrossoverHandles(QPainter &p) const
{
    const CEQ *eq = m_state.editedEq();
    p.setPen(handleText());
    p.setFont(pixelFont(kHandleFontPx, true));
    p.drawText(toQRect(m_state.handlesOf(eq->highPass()).handle), Qt::AlignCenter, QStringLiteral("H"));
    p.drawText(toQRect(m_state.handlesOf(eq->lowPass()).handle), Qt::AlignCenter, QStringLiteral("L"));
}

void CFStaticPainter::paintBandwidthHandles(QPainter &p) const
{
    // Bandwidth handles belong only to the current filter and are filled in the edited channel's
    // curve colour.
    const CFilter *f = m_state.editedFilter(m_state.current);
    if (!f || !m_state.bandwidthHandlesShown(*f))
        return;
    const uint32_t colour = m_state.editsInput() ? m_state.program->input(m_state.input).curveColour
                                                 : m_state.program->output(m_state.output).curveColour;
    for (const CRect &r : m_state.handlesOf(*f).bandwidth)
        p.fillRect(toQRect(r), fromColourRef(colour));
}

void CFStaticPainter::paintLabel(QPainter &p) const
{
    const CFilter *f = m_state.editedFilter(m_state.shadedFilter());
    if (!f)
        return;
    p.setPen(labelText());
    p.setFont(pixelFont(kLabelFontPx, false));
    // The label rectangle comes from handlesOf, which moves it inward near the right and bottom
    // edges.
    p.drawText(toQRect(m_state.handlesOf(*f).label), Qt::AlignCenter, QString::fromStdString(f->labelText()));
}
