#pragma once

#include "controls/ButtonFaceCache.h"

#include <QColor>
#include <QPushButton>

/// The owner-drawn channel selector button ("CHA".."CH8"): filled with the channel's graph
/// colour while the channel's curve is shown and grey while it is hidden; without the colour
/// mode it draws a plain button with hover and press frames. Each face is drawn once and kept
/// (see CButtonFaceCache) until the button's size, caption, colours, font or state change.
class CXPStyleButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CXPStyleButton(QWidget *parent = nullptr);
    explicit CXPStyleButton(const QString &caption, QWidget *parent = nullptr);

    /// The colour of a selected button; the views use the channel's graph colour.
    void setFillColour(const QColor &colour);
    QColor fillColour() const { return m_fill; }
    /// 1 = the channel's curve is shown.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// True: fill with the colours above; false: plain hover/press look.
    void setColourMode(bool colourMode);
    bool colourMode() const { return m_colourMode; }
    void setTextColour(const QColor &colour);
    QColor textColour() const { return m_textColour; }
    bool isHovered() const { return m_hover; }

    QSize sizeHint() const override;

    CButtonFaceCache &faceCache() { return m_faces; }
    const CButtonFaceCache &faceCache() const { return m_faces; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void init();
    QRectF outlineRect() const;
    void paintOutline(QPainter &painter) const;
    void paintFace(QPainter &painter) const;
    void paintPlainFrame(QPainter &painter) const;
    void paintCaption(QPainter &painter) const;
    void paintButton(QPainter &painter) const;
    CButtonFaceCache::Key faceKey() const;

    QColor m_fill;
    QColor m_textColour;
    bool m_selected = true;
    bool m_colourMode = true;
    bool m_hover = false;
    CButtonFaceCache m_faces;
};
