#pragma once

#include <QColor>
#include <QPushButton>

/// A push button that behaves as a radio button: checked buttons show lit; within one parent
/// the buttons exclude each other unless told otherwise (the filter characteristic choices).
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void init();
    void paintFace(QPainter &painter) const;
    void paintCaption(QPainter &painter) const;

    QColor m_lit;
};
