/*
 * A hand-painted progress bar. The position within lower..upper uncovers a length of the bar,
 * drawn as bands stepping from the start colour towards the end colour, with background beyond it
 * and an optional centred percentage. The setters store their value and repaint; setRange also
 * resets the position to lower, and setPosition clamps. paintGradient walks the bands from the
 * start of the bar and maps each interval along it through span, which flips a vertical bar so
 * that it grows upward.
 */
#include "controls/GradientProgressCtrl.h"

#include "controls/ControlColours.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

CGradientProgressCtrl::CGradientProgressCtrl(QWidget *parent)
    : QWidget(parent)
    , m_start(ControlColours::progressStart())
    , m_end(ControlColours::progressEnd())
    , m_text(ControlColours::progressText())
{
    // Qt does not erase the widget before paintEvent, so paintGradient fills the background
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGradientProgressCtrl::setRange(int lower, int upper)
{
    m_lower = lower;
    // An upper bound below the lower is raised to it. For example, setRange(50, 10) gives 50..50.
    m_upper = std::max(lower, upper);
    m_position = m_lower;
    update();
}

void CGradientProgressCtrl::setPosition(int position)
{
    // For example, with range 0..100 and step 10, stepIt at 95 stops at 100.
    m_position = std::clamp(position, m_lower, m_upper);
    update();
}

void CGradientProgressCtrl::stepIt()
{
    setPosition(m_position + m_step);
}

void CGradientProgressCtrl::setStartColour(const QColor &colour)
{
    m_start = colour;
    update();
}

void CGradientProgressCtrl::setEndColour(const QColor &colour)
{
    m_end = colour;
    update();
}

void CGradientProgressCtrl::setBackgroundColour(const QColor &colour)
{
    m_background = colour;
    update();
}

void CGradientProgressCtrl::setTextColour(const QColor &colour)
{
    m_text = colour;
    update();
}

void CGradientProgressCtrl::setShowPercentage(bool show)
{
    m_showPercentage = show;
    update();
}

void CGradientProgressCtrl::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

QColor CGradientProgressCtrl::backgroundColour() const
{
    return m_background.isValid() ? m_background : palette().color(QPalette::Button);
}

QSize CGradientProgressCtrl::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(195, 22) : QSize(22, 195);
}

int CGradientProgressCtrl::barLength() const
{
    return m_orientation == Qt::Horizontal ? width() : height();
}

int CGradientProgressCtrl::filledLength() const
{
    // empty unless the position lies in (lower, upper]
    if (m_position <= m_lower || m_position > m_upper || m_upper == 0)
        return 0;
    // The ratio is taken against upper. For example, with range 0..100, position 40 and a bar 200
    // pixels long, the filled length is 80.
    return static_cast<int>(double(m_position) / m_upper * barLength());
}

QString CGradientProgressCtrl::percentageText() const
{
    // Equal bounds give 0. For example, range 20..120 at position 70 gives 50, padded to width 3
    // as " 50 %".
    const double percent = m_upper == m_lower ? 0.0 : (m_position - m_lower) * 100.0 / (m_upper - m_lower);
    return QStringLiteral("%1 %").arg(QString::number(percent, 'f', 0), 3);
}

// The piece of the bar from..to along its length; a vertical bar fills from the bottom.
QRect CGradientProgressCtrl::span(double from, double to) const
{
    // Both ends are rounded the same way, so neighbouring bands share an edge with no gap and no
    // overlap.
    const int a = static_cast<int>(std::lround(from));
    const int b = static_cast<int>(std::lround(to));
    if (m_orientation == Qt::Horizontal)
        return QRect(QPoint(a, 0), QPoint(b - 1, height() - 1));
    // Vertical: with height 195, the span 0..10 covers rows 185..194 at the bottom.
    return QRect(QPoint(0, height() - b), QPoint(width() - 1, height() - 1 - a));
}

void CGradientProgressCtrl::paintGradient(QPainter &painter) const
{
    const int length = barLength();
    const int filled = filledLength();
    if (filled <= 0) {
        painter.fillRect(rect(), backgroundColour());
        return;
    }
    // as many bands as the colours differ in their most different channel, 255 when equal
    const int dr = m_end.red() - m_start.red();
    const int dg = m_end.green() - m_start.green();
    const int db = m_end.blue() - m_start.blue();
    // For example, red (255,0,0) to blue (0,0,255) differ by 255 in red and blue, which gives 255
    // bands; a 195-pixel bar then has bands about 0.76 pixels long.
    int bands = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    if (bands == 0)
        bands = 255;
    const double bandLength = double(length) / bands;
    for (int i = 0; i < bands; ++i) {
        // Band i takes start + d*i/bands in integer division. For example, red going 255 to 0 over
        // 255 bands ends at 1 in the last band.
        const QColor colour(m_start.red() + dr * i / bands, m_start.green() + dg * i / bands,
                            m_start.blue() + db * i / bands);
        const double from = i * bandLength;
        const double to = from + bandLength;
        painter.fillRect(span(from, to), colour);
        // The loop stops at the first band whose end passes the filled length.
        if (to > filled) {
            // the band that passes the position is painted whole; the rest is background
            if (to < length)
                painter.fillRect(span(to, length), backgroundColour());
            return;
        }
    }
}

void CGradientProgressCtrl::paintPercentage(QPainter &painter) const
{
    if (!m_showPercentage)
        return;
    // The text is drawn over the gradient, centred on the whole widget.
    painter.setPen(m_text);
    painter.drawText(rect(), Qt::AlignCenter, percentageText());
}

void CGradientProgressCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGradient(painter);
    paintPercentage(painter);
}
