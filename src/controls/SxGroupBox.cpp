/*
 * Paints a titled etched frame. paintEvent runs paintFrame twice, once in the shadow colour and
 * once in the highlight colour shifted by the line width, then draws the title into a gap cut in
 * the top edge. titleRect places that gap and frameRect places the lines. updateMargins keeps
 * laid-out children clear of both, so the setters that change the font or line width call it.
 */
#include "controls/SxGroupBox.h"

#include "controls/ControlColours.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

using namespace ControlColours;

CSxGroupBox::CSxGroupBox(QWidget *parent)
    : QWidget(parent)
{
    init({});
}

CSxGroupBox::CSxGroupBox(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    init(title);
}

void CSxGroupBox::init(const QString &title)
{
    m_title = title;
    m_titleColour = groupTitle();
    m_titleFont = QFont(QString::fromLatin1(kGroupFontFace), kGroupFontPt, QFont::Bold);
    // Margins are set after the font because they depend on its height.
    updateMargins();
}

void CSxGroupBox::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void CSxGroupBox::setTitleColour(const QColor &colour)
{
    m_titleColour = colour;
    update();
}

void CSxGroupBox::setTitleFont(const QFont &font)
{
    m_titleFont = font;
    updateMargins();
    update();
}

void CSxGroupBox::setTitleAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept; titleRect tests AlignHCenter before AlignRight and
    // otherwise keeps the left gap.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void CSxGroupBox::setLineWidth(int width)
{
    // Clamped to at least 1, so 0 or -3 become 1.
    m_lineWidth = std::max(1, width);
    updateMargins();
    update();
}

void CSxGroupBox::setLineColours(const QColor &shadow, const QColor &highlight)
{
    m_shadow = shadow;
    m_highlight = highlight;
    update();
}

void CSxGroupBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update(); // a disabled box shows no title
    QWidget::changeEvent(event);
}

int CSxGroupBox::titleHeight() const
{
    return QFontMetrics(m_titleFont).height();
}

// Children laid out in the box keep clear of the title and the etched line.
void CSxGroupBox::updateMargins()
{
    // Each side reserves both etched passes plus the inner margin, so line width 2 gives 4 +
    // kGroupInnerMargin; the top reserves the full title height instead.
    const int edge = 2 * m_lineWidth + kGroupInnerMargin;
    setContentsMargins(edge, titleHeight() + kGroupInnerMargin, edge, edge);
}

QSize CSxGroupBox::minimumSizeHint() const
{
    const QFontMetrics metrics(m_titleFont);
    // Room for the title text, its padding on both sides and the gap to each edge; the base hint
    // covers the laid-out children.
    const int width = metrics.horizontalAdvance(m_title) + 2 * (kGroupTitleGap + kGroupTitlePad);
    return QWidget::minimumSizeHint().expandedTo(QSize(width, titleHeight() + 2 * kGroupInnerMargin));
}

QRect CSxGroupBox::frameRect() const
{
    // the top edge runs through the middle of the title; both etched lines fit inside
    const int top = titleHeight() / 2;
    // Example: a 200x100 widget with a 16-pixel title and line width 1 gives (0,8,199,91); the
    // highlight pass shifted by 1 then ends at x 199 and y 99, the last pixels.
    return QRect(0, top, width() - m_lineWidth, height() - top - m_lineWidth);
}

QRect CSxGroupBox::titleRect() const
{
    if (m_title.isEmpty())
        return {};
    const QFontMetrics metrics(m_titleFont);
    const int w = metrics.horizontalAdvance(m_title) + 2 * kGroupTitlePad;
    int left = kGroupTitleGap;
    if (m_alignment & Qt::AlignHCenter)
        left = (width() - w) / 2;
    else if (m_alignment & Qt::AlignRight)
        left = width() - kGroupTitleGap - w;
    return QRect(left, 0, w, titleHeight());
}

// One pass of the etched line: the frame with a gap in its top edge for the title.
void CSxGroupBox::paintFrame(QPainter &painter, const QColor &colour, int shift) const
{
    const QRect frame = frameRect().translated(shift, shift);
    // The gap is not shifted, so both passes leave the same columns open under the title.
    const QRect gap = titleRect();
    const int w = m_lineWidth;
    painter.fillRect(QRect(frame.left(), frame.top(), w, frame.height()), colour);
    painter.fillRect(QRect(frame.right() - w + 1, frame.top(), w, frame.height()), colour);
    painter.fillRect(QRect(frame.left(), frame.bottom() - w + 1, frame.width(), w), colour);
    // With no title, titleRect returns a null rect, which counts as empty, so the top edge is
    // drawn whole.
    if (gap.isEmpty()) {
        painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), w), colour);
        return;
    }
    painter.fillRect(QRect(QPoint(frame.left(), frame.top()), QPoint(gap.left() - 1, frame.top() + w - 1)), colour);
    painter.fillRect(QRect(QPoint(gap.right() + 1, frame.top()), QPoint(frame.right(), frame.top() + w - 1)), colour);
}

void CSxGroupBox::paintTitle(QPainter &painter) const
{
    // A disabled box hides the text, but titleRect still cuts the gap, so the top edge stays open.
    if (!isEnabled() || m_title.isEmpty())
        return;
    painter.setPen(m_titleColour);
    painter.setFont(m_titleFont);
    painter.drawText(titleRect(), Qt::AlignCenter | Qt::TextSingleLine, m_title);
}

void CSxGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor shadow = m_shadow.isValid() ? m_shadow : palette().color(QPalette::Dark);
    const QColor highlight = m_highlight.isValid() ? m_highlight : palette().color(QPalette::Light);
    // The shadow goes first, then the highlight one line width down and right over it where they
    // overlap, which gives the etched look.
    paintFrame(painter, shadow, 0);
    paintFrame(painter, highlight, m_lineWidth);
    paintTitle(painter);
}
