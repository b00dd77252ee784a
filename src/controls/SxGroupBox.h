#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

/// The titled group box of the dialogs: an etched frame with the title, in its own colour and
/// font, set into the top edge at the left, the centre or the right.
class CSxGroupBox : public QWidget
{
    Q_OBJECT

public:
    explicit CSxGroupBox(QWidget *parent = nullptr);
    explicit CSxGroupBox(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setTitleColour(const QColor &colour);
    QColor titleColour() const { return m_titleColour; }
    void setTitleFont(const QFont &font);
    QFont titleFont() const { return m_titleFont; }
    /// Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    void setTitleAlignment(Qt::Alignment alignment);
    Qt::Alignment titleAlignment() const { return m_alignment; }
    void setLineWidth(int width);
    int lineWidth() const { return m_lineWidth; }
    /// The etched line's two colours; invalid colours mean the palette's shadow and light.
    void setLineColours(const QColor &shadow, const QColor &highlight);

    /// Where the title sits (empty without a title).
    QRect titleRect() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void init(const QString &title);
    void updateMargins();
    int titleHeight() const;
    QRect frameRect() const;
    void paintFrame(QPainter &painter, const QColor &colour, int shift) const;
    void paintTitle(QPainter &painter) const;

    QString m_title;
    QColor m_titleColour;
    QFont m_titleFont;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_lineWidth = 1;
    QColor m_shadow;    // invalid: palette
    QColor m_highlight; // invalid: palette
};
