/*
 * A checkable, auto-exclusive push button that paints its own rounded face: the lit colour when
 * checked, otherwise the pressed or normal brush, with a focus rectangle and a centred caption.
 * paintEvent hands CButtonFaceCache a key built by faceKey, and paintButton runs only when no face
 * is held for that key. event clears the held faces on the changes the key cannot see.
 */
#include "controls/ButtonRadio.h"

#include "controls/ControlColours.h"

#include <QEvent>
#include <QPainter>

using namespace ControlColours;

CButtonRadio::CButtonRadio(QWidget *parent)
    : QPushButton(parent)
{
    init();
}

CButtonRadio::CButtonRadio(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    init();
}

void CButtonRadio::init()
{
    // The lit colour is taken once here; setLitColour replaces it later.
    m_lit = radioLit();
    setCheckable(true);
    setAutoExclusive(true);
}

void CButtonRadio::setLitColour(const QColor &colour)
{
    m_lit = colour;
    update();
}

QColor CButtonRadio::faceColour() const
{
    if (isChecked())
        return m_lit;
    // An unchecked button shows the pressed brush only while it is held down.
    return isDown() ? plainBrushPressed() : plainBrushNormal();
}

void CButtonRadio::paintFace(QPainter &painter) const
{
    painter.setPen(QPen(selectorOutline(), 1));
    painter.setBrush(faceColour());
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so the antialiased edge
    // stays inside rect().
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSelectorCornerRadius, kSelectorCornerRadius);
    if (hasFocus()) {
        // The focus mark borrows only the colour of the first press pen and draws it 1 pixel wide,
        // 2.5 pixels inside the edge.
        const FramePen &pen = kPressPens[0];
        painter.setPen(QPen(QColor(pen.r, pen.g, pen.b), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
}

void CButtonRadio::paintCaption(QPainter &painter) const
{
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

bool CButtonRadio::event(QEvent *event)
{
    if (CButtonFaceCache::dropsFaces(event->type()))
        m_faces.clear();
    return QPushButton::event(event);
}

CButtonFaceCache::Key CButtonRadio::faceKey() const
{
    CButtonFaceCache::Key key;
    key.size = size();
    key.pixelRatio = devicePixelRatioF();
    // State bits are checked 1, down 2, focus 4 and enabled 8. For example, a checked, focused,
    // enabled button that is not down gives 13.
    key.state = quint64(isChecked()) | quint64(isDown()) << 1 | quint64(hasFocus()) << 2 | quint64(isEnabled()) << 3;
    key.palette = palette().cacheKey();
    // The fill carries the lit colour, so a call to setLitColour, which only calls update, still
    // misses the cache and draws a new face.
    key.fill = faceColour().rgba();
    key.caption = text();
    return key;
}

void CButtonRadio::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_faces.paint(painter, faceKey(), [this](QPainter &face) {
        // A painter on the face pixmap starts with the default font, so the widget's font is set
        // here before drawing.
        face.setFont(font());
        paintButton(face);
    });
}

void CButtonRadio::paintButton(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintFace(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintCaption(painter);
}
