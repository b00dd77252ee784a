#pragma once

#include "controls/ButtonFaceCache.h"

#include <QPushButton>

class QStyleOptionButton;

/// A push button drawn by the skin (the style sheet, or the platform style without one)
/// exactly as a plain push button is, but once per face: each state's face is kept as a
/// pixmap and blitted on later repaints, so a screen of buttons repaints without working out
/// rounded borders again. A new sheet, font, palette or size drops the faces.
class CSkinButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CSkinButton(QWidget *parent = nullptr);
    explicit CSkinButton(const QString &caption, QWidget *parent = nullptr);

    CButtonFaceCache &faceCache() { return m_faces; }
    const CButtonFaceCache &faceCache() const { return m_faces; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CButtonFaceCache::Key keyOf(const QStyleOptionButton &option) const;
    void paintFace(QPainter &painter, const QStyleOptionButton &option) const;

    CButtonFaceCache m_faces;
};
