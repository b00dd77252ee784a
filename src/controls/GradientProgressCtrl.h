#pragma once

#include <QColor>
#include <QWidget>

/// The transfer progress bar: a gradient from the start to the end colour laid over the whole
/// bar and uncovered up to the position, with an optional percentage.
class CGradientProgressCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CGradientProgressCtrl(QWidget *parent = nullptr);

    /// Also moves the position to the lower bound.
    void setRange(int lower, int upper);
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }
    /// Held within lower..upper.
    void setPosition(int position);
    int position() const { return m_position; }
    void setStep(int step) { m_step = step; }
    int stepSize() const { return m_step; }
    /// Advances the position by the step.
    void stepIt();

    void setStartColour(const QColor &colour);
    void setEndColour(const QColor &colour);
    /// An invalid colour means the palette's button face.
    void setBackgroundColour(const QColor &colour);
    void setTextColour(const QColor &colour);
    void setShowPercentage(bool show);
    void setOrientation(Qt::Orientation orientation);

    QColor startColour() const { return m_start; }
    QColor endColour() const { return m_end; }
    QColor backgroundColour() const;
    bool showsPercentage() const { return m_showPercentage; }

    /// The length along the bar that the position uncovers.
    int filledLength() const;
    /// "%3.0f %" of the position within the range.
    QString percentageText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int barLength() const;
    QRect span(double from, double to) const;
    void paintGradient(QPainter &painter) const;
    void paintPercentage(QPainter &painter) const;

    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    int m_step = 10;
    QColor m_start;
    QColor m_end;
    QColor m_background; // invalid: the palette's button face
    QColor m_text;
    bool m_showPercentage = false;
    Qt::Orientation m_orientation = Qt::Horizontal;
};
