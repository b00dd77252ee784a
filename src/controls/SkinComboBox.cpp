#include "controls/SkinComboBox.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

CSkinComboBox::CSkinComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

bool CSkinComboBox::event(QEvent *event)
{
    if (CButtonFaceCache::dropsFaces(event->type()))
        m_faces.clear();
    return QComboBox::event(event);
}

void CSkinComboBox::paintFace(QPainter &painter, QStyleOptionComboBox &option) const
{
    // as a plain drop-down paints itself: the box, then the current item or the placeholder
    painter.setPen(palette().color(QPalette::Text));
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}

void CSkinComboBox::paintEvent(QPaintEvent *)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QPainter painter(this);
    // an item's icon and an editable box's text are drawn from elsewhere; the key sees neither
    if (!option.currentIcon.isNull() || isEditable()) {
        painter.setFont(font());
        paintFace(painter, option);
        return;
    }
    CButtonFaceCache::Key key;
    key.size = option.rect.size();
    key.pixelRatio = devicePixelRatioF();
    // the state and the part under the pointer (box or arrow) are what a sheet selects on
    key.state = static_cast<quint32>(option.state) | static_cast<quint64>(static_cast<quint32>(option.activeSubControls)) << 32;
    key.fill = option.frame ? 1 : 0;
    key.palette = option.palette.cacheKey();
    key.caption = currentIndex() < 0 ? placeholderText() : option.currentText;
    key.text = currentIndex() < 0 ? 1 : 0; // a placeholder is drawn in its own colour
    m_faces.paint(painter, key, [this, &option](QPainter &face) {
        face.setFont(font());
        face.setBackground(palette().brush(backgroundRole()));
        face.setLayoutDirection(layoutDirection());
        paintFace(face, option);
    });
}
