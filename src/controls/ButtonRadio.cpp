#include "controls/ButtonRadio.h"

#include "controls/ControlColours.h"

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
    return isDown() ? plainBrushPressed() : plainBrushNormal();
}

void CButtonRadio::paintFace(QPainter &painter) const
{
    painter.setPen(QPen(selectorOutline(), 1));
    painter.setBrush(faceColour());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSelectorCornerRadius, kSelectorCornerRadius);
    if (hasFocus()) {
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

void CButtonRadio::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintFace(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintCaption(painter);
}
