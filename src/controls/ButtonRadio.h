#pragma once

#include "controls/ButtonFaceCache.h"

#include <QColor>
#include <QPushButton>

/// A push button that behaves as a radio button: checked buttons show lit; within one parent
/// the buttons exclude each other unless told otherwise (the filter characteristic choices).
/// Each face is drawn once and kept (see CButtonFaceCache).
class CButtonRadio : public QPushButton
{
    Q_OBJECT

public:
    explicit CButtonRadio(QWidget *parent = nullptr);
    explicit CButtonRadio(const QString &caption, QWidget *parent = nullptr);

    void setLitColour(const QColor &colour);
    QColor litColour() const { return m_lit; }
    /// The face colour the button paints in its current state.
    QColor faceColour() const;

    CButtonFaceCache &faceCache() { return m_faces; }
    const CButtonFaceCache &faceCache() const { return m_faces; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init();
    void paintFace(QPainter &painter) const;
    void paintCaption(QPainter &painter) const;
    void paintButton(QPainter &painter) const;
    CButtonFaceCache::Key faceKey() const;

    QColor m_lit;
    CButtonFaceCache m_faces;
};
