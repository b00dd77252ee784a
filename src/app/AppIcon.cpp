/*
 * Draws the application icon at any pixel size and gathers several sizes into one QIcon. Every
 * coordinate, corner radius and pen width is a fraction of the size, so each size is the same
 * picture scaled.
 */
#include "app/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QPixmap CAppIcon::pixmap(int size)
{
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Working in qreal keeps the fractions exact; at size 32 the frame pen is 1.33 px wide and the
    // corners round by 5.12 px.
    const qreal s = size;
    painter.setPen(QPen(QColor(76, 85, 118), s / 24.0));
    painter.setBrush(QColor(48, 54, 68));
    painter.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.16, s * 0.16);

    // A high-pass, a peak and a low-pass: the shape every channel draws on the graph.
    QPainterPath curve;
    curve.moveTo(s * 0.14, s * 0.80);
    curve.cubicTo(s * 0.24, s * 0.80, s * 0.26, s * 0.52, s * 0.36, s * 0.52);
    curve.cubicTo(s * 0.46, s * 0.52, s * 0.48, s * 0.24, s * 0.56, s * 0.24);
    curve.cubicTo(s * 0.64, s * 0.24, s * 0.64, s * 0.52, s * 0.72, s * 0.52);
    curve.cubicTo(s * 0.80, s * 0.52, s * 0.80, s * 0.80, s * 0.88, s * 0.80);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 200, 0), s / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);
    return image;
}

QIcon CAppIcon::icon()
{
    QIcon result;
    // The icon holds five hand-drawn sizes, from 16 to 128 pixels.
    for (int size : {16, 32, 48, 64, 128})
        result.addPixmap(pixmap(size));
    return result;
}
