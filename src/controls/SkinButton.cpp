#include "controls/SkinButton.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

CSkinButton::CSkinButton(QWidget *parent)
    : QPushButton(parent)
{
}

CSkinButton::CSkinButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
}

bool CSkinButton::event(QEvent *event)
{
    if (CButtonFaceCache::dropsFaces(event->type()))
        m_faces.clear();
    return QPushButton::event(event);
}

CButtonFaceCache::Key CSkinButton::keyOf(const QStyleOptionButton &option) const
{
    CButtonFaceCache::Key key;
    key.size = option.rect.size();
    key.pixelRatio = devicePixelRatioF();
    // the option's state (pressed, hovered, checked, enabled, focus, active window) and its
    // features (flat, default) are all a style sheet's pseudo-states can select on
    key.state = static_cast<quint32>(option.state) | static_cast<quint64>(option.features) << 32;
    key.palette = option.palette.cacheKey();
    key.caption = option.text;
    return key;
}

void CSkinButton::paintFace(QPainter &painter, const QStyleOptionButton &option) const
{
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void CSkinButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    // an icon is drawn by the style from the button's own pixmap cache; the key does not see it
    if (!icon().isNull()) {
        paintFace(painter, option);
        return;
    }
    m_faces.paint(painter, keyOf(option), [this, &option](QPainter &face) {
        // the pen, background and font a widget's own painter starts with
        face.setFont(font());
        face.setPen(palette().color(foregroundRole()));
        face.setBackground(palette().brush(backgroundRole()));
        face.setLayoutDirection(layoutDirection());
        paintFace(face, option);
    });
}
