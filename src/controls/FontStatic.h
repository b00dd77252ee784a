#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

#include <optional>

/// A single-line static text with a font of its own: face, height, weight, italic and
/// underline, text and background colours, left, centred or right and vertically centred.
class CFontStatic : public QLabel
{
    Q_OBJECT

public:
    explicit CFontStatic(QWidget *parent = nullptr);
    explicit CFontStatic(const QString &text, QWidget *parent = nullptr);

    void setFaceName(const QString &face);
    QString faceName() const { return m_face; }
    /// Height in points.
    void setFontHeight(int points);
    int fontHeight() const { return m_height; }
    /// Bold draws with weight 900, else 400.
    void setBold(bool bold);
    bool isBold() const { return m_bold; }
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setTextColour(const QColor &colour);
    QColor textColour() const { return m_textColour; }
    /// Fills the background with the colour while the flag is set.
    void setBackgroundFill(bool fill, const QColor &colour = QColor());
    bool fillsBackground() const { return m_fillBackground; }
    /// Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight; the text is always vertically centred.
    void setTextAlignment(Qt::Alignment alignment);

    /// The font the fields describe; nothing when they describe none (no face, no height).
    std::optional<QFont> captionFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void init();
    void fontChanged();
    void paintBackground(QPainter &painter) const;
    void paintCaption(QPainter &painter) const;

    QString m_face;
    int m_height;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_fillBackground = false;
    QColor m_background;
    QColor m_textColour; // invalid: the palette's window text
    Qt::Alignment m_horizontal = Qt::AlignLeft;
};
