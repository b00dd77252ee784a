/*
 * Draws a rounded selector button whose whole look is cached per face. paintEvent hands faceKey's
 * key and paintButton to m_faces. paintButton layers the outline, the face fill, in plain mode the
 * hover or press frame, and then the caption. Every setter and both hover events change a value
 * that faceKey folds in, so a new look gets a new key. event() empties the cache on the event
 * types that CButtonFaceCache::dropsFaces names.
 */
#include "controls/XPStyleButton.h"

#include "controls/ControlColours.h"

#include <QEvent>
#include <QPainter>

#include <iterator>

using namespace ControlColours;

CXPStyleButton::CXPStyleButton(QWidget *parent)
    : QPushButton(parent)
{
    init();
}

CXPStyleButton::CXPStyleButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    init();
}

void CXPStyleButton::init()
{
    // The start colours come from ControlColours; setFillColour and setTextColour replace them.
    m_fill = selectorFill();
    m_textColour = selectorText();
    QFont font;
    // The second family is used when the first is not available.
    font.setFamilies({QString::fromLatin1(kSelectorFontFace), QString::fromLatin1(kSelectorFontFallback)});
    font.setPixelSize(kSelectorFontPx);
    font.setWeight(QFont::Black); // weight 900
    setFont(font);
}

void CXPStyleButton::setFillColour(const QColor &colour)
{
    m_fill = colour;
    update();
}

void CXPStyleButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void CXPStyleButton::setColourMode(bool colourMode)
{
    m_colourMode = colourMode;
    update();
}

void CXPStyleButton::setTextColour(const QColor &colour)
{
    m_textColour = colour;
    update();
}

QSize CXPStyleButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // At least 40x18; otherwise the text width plus 12 and the line height plus 4.
    return {std::max(40, metrics.horizontalAdvance(text()) + 12), std::max(18, metrics.height() + 4)};
}

void CXPStyleButton::enterEvent(QEnterEvent *event)
{
    // paintButton and faceKey read m_hover rather than asking the widget, so it must be kept here
    // on enter and leave.
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void CXPStyleButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

QRectF CXPStyleButton::outlineRect() const
{
    // The half-pixel inset puts the 1-pixel antialiased pen on pixel centres, which keeps the
    // outline inside the widget.
    return QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
}

void CXPStyleButton::paintOutline(QPainter &painter) const
{
    painter.setPen(QPen(selectorOutline(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outlineRect(), kSelectorCornerRadius, kSelectorCornerRadius);
}

void CXPStyleButton::paintFace(QPainter &painter) const
{
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    QColor face;
    if (m_colourMode) {
        // In colour mode a selected button shows the fill colour and a deselected one the grey; a
        // press darkens either with darker(130).
        face = m_selected ? m_fill : selectorGrey();
        if (isDown())
            face = face.darker(130); // the press shows for as long as it lasts
    }
    else
        face = isDown() ? plainBrushPressed() : plainBrushNormal();
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    // Drawn inside the 1-pixel outline with a radius one smaller, so it follows the outline's
    // curve; paintButton has already turned antialiasing off.
    painter.drawRoundedRect(QRectF(inner), kSelectorCornerRadius - 1, kSelectorCornerRadius - 1);
}

// Nested frames inside the outline, the first pen outermost; a small button draws each pen
// one pixel wide so that the caption keeps its room.
void CXPStyleButton::paintPlainFrame(QPainter &painter) const
{
    // Hovering picks kHoverPens; a press or focus without hover picks kPressPens.
    const FramePen *pens = m_hover ? std::begin(kHoverPens) : std::begin(kPressPens);
    const int count = m_hover ? int(std::size(kHoverPens)) : int(std::size(kPressPens));
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += pens[i].width;
    // Example: pen widths 1 and 2 total 3, so a button under 12 pixels high draws each frame one
    // pixel wide.
    const bool thin = height() < 4 * total;
    QRect frame = rect().adjusted(1, 1, -1, -1);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const int w = thin ? 1 : pens[i].width;
        const QColor colour(pens[i].r, pens[i].g, pens[i].b);
        // an inside frame: the band of width w along the edges of frame
        painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), w), colour);
        painter.fillRect(QRect(frame.left(), frame.bottom() - w + 1, frame.width(), w), colour);
        painter.fillRect(QRect(frame.left(), frame.top(), w, frame.height()), colour);
        painter.fillRect(QRect(frame.right() - w + 1, frame.top(), w, frame.height()), colour);
        // Each frame shrinks the rectangle by its own width, so the next frame sits inside it; the
        // loop stops once two pixels or fewer remain in either direction.
        frame.adjust(w, w, -w, -w);
        if (frame.width() <= 2 || frame.height() <= 2)
            break;
    }
}

void CXPStyleButton::paintCaption(QPainter &painter) const
{
    // A disabled button ignores m_textColour; faceKey includes isEnabled, so this face gets its
    // own key.
    const QColor colour = isEnabled() ? m_textColour : selectorDisabledText();
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

bool CXPStyleButton::event(QEvent *event)
{
    if (CButtonFaceCache::dropsFaces(event->type()))
        m_faces.clear();
    return QPushButton::event(event);
}

CButtonFaceCache::Key CXPStyleButton::faceKey() const
{
    CButtonFaceCache::Key key;
    key.size = size();
    key.pixelRatio = devicePixelRatioF();
    // Six state bits: 0 down, 1 focus, 2 hover, 3 enabled, 4 selected, 5 colour mode. A hovered,
    // enabled, selected button in colour mode gives 0b111100 = 60.
    key.state = quint64(isDown()) | quint64(hasFocus()) << 1 | quint64(m_hover) << 2 | quint64(isEnabled()) << 3
                | quint64(m_selected) << 4 | quint64(m_colourMode) << 5;
    // The colours enter as ARGB values, so a changed fill or text colour gives a different key.
    key.fill = m_fill.rgba();
    key.text = m_textColour.rgba();
    key.caption = text();
    return key;
}

void CXPStyleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_faces.paint(painter, faceKey(), [this](QPainter &face) { paintButton(face); });
}

void CXPStyleButton::paintButton(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintOutline(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintFace(painter);
    const bool pressedOrFocused = isDown() || hasFocus();
    // Colour mode never draws the frame; plain mode draws it when hovered, pressed or focused.
    if (!m_colourMode && (m_hover || pressedOrFocused))
        paintPlainFrame(painter);
    // The caption is drawn last so that no fill or frame covers it.
    paintCaption(painter);
}
