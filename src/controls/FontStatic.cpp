/*
 * A label that builds its caption font from its own fields (face, point height, weight, italic and
 * underline) through captionFont, and paints the text itself over an optional fill. Each font
 * setter stores its field and calls fontChanged, which copies the built font onto the widget when
 * there is one, then asks for a new layout and a repaint. The colour and alignment setters only
 * repaint. When the fields describe no font, the widget keeps its previous font and the paint
 * shows kNoFontText in place of the caption.
 */
#include "controls/FontStatic.h"

#include "controls/ControlColours.h"

#include <QPainter>

using namespace ControlColours;

namespace {
const char *const kNoFontText = "Font could not be created!";
}

CFontStatic::CFontStatic(QWidget *parent)
    : QLabel(parent)
{
    init();
}

CFontStatic::CFontStatic(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    init();
}

void CFontStatic::init()
{
    // These defaults come from ControlColours, so a new label starts with an 8-point face before
    // the first fontChanged.
    m_face = QString::fromLatin1(kStaticFontFace);
    m_height = kStaticFontPt;
    fontChanged();
}

std::optional<QFont> CFontStatic::captionFont() const
{
    // A blank or whitespace-only face, or a height of zero or less, yields no font.
    if (m_face.trimmed().isEmpty() || m_height <= 0)
        return std::nullopt;
    QFont font(m_face);
    font.setPointSize(m_height);
    // The weight is given as the raw value, 900 or 400, cast to QFont::Weight.
    font.setWeight(m_bold ? QFont::Weight(kBoldWeight) : QFont::Weight(kNormalWeight));
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    return font;
}

// The label measures itself with its widget font, so that font follows the fields.
void CFontStatic::fontChanged()
{
    if (const std::optional<QFont> font = captionFont())
        setFont(*font);
    updateGeometry();
    update();
}

void CFontStatic::setFaceName(const QString &face)
{
    m_face = face;
    fontChanged();
}

void CFontStatic::setFontHeight(int points)
{
    m_height = points;
    fontChanged();
}

void CFontStatic::setBold(bool bold)
{
    m_bold = bold;
    fontChanged();
}

void CFontStatic::setItalic(bool italic)
{
    m_italic = italic;
    fontChanged();
}

void CFontStatic::setUnderline(bool underline)
{
    m_underline = underline;
    fontChanged();
}

void CFontStatic::setTextColour(const QColor &colour)
{
    m_textColour = colour;
    update();
}

void CFontStatic::setBackgroundFill(bool fill, const QColor &colour)
{
    m_fillBackground = fill;
    // An invalid colour keeps the previous background. A fill switched on before any colour was
    // ever given therefore paints nothing (see paintBackground).
    if (colour.isValid())
        m_background = colour;
    update();
}

void CFontStatic::setTextAlignment(Qt::Alignment alignment)
{
    // Vertical bits are dropped; paintCaption always adds AlignVCenter.
    m_horizontal = alignment & Qt::AlignHorizontal_Mask;
    update();
}

QSize CFontStatic::sizeHint() const
{
    // The hint is 4 pixels wider and 2 taller than the text. For example, a caption 50 pixels wide
    // with a line height of 13 gives 54x15. When the fields describe no font, the widget's font
    // measures instead.
    const QFontMetrics metrics(captionFont().value_or(font()));
    return {metrics.horizontalAdvance(text()) + 4, metrics.height() + 2};
}

QSize CFontStatic::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout gives the label no less than its whole caption.
    return sizeHint();
}

void CFontStatic::paintBackground(QPainter &painter) const
{
    if (m_fillBackground && m_background.isValid())
        painter.fillRect(rect(), m_background);
}

void CFontStatic::paintCaption(QPainter &painter) const
{
    const std::optional<QFont> font = captionFont();
    const QColor colour = m_textColour.isValid() ? m_textColour : palette().color(QPalette::WindowText);
    // A disabled label uses the palette's disabled window text and ignores the set text colour.
    painter.setPen(isEnabled() ? colour : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font.value_or(QLabel::font()));
    // Without a font, the warning is drawn in the widget's own font.
    const QString caption = font ? text() : QString::fromLatin1(kNoFontText);
    painter.drawText(rect(), int(m_horizontal | Qt::AlignVCenter | Qt::TextSingleLine), caption);
}

void CFontStatic::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    paintCaption(painter);
}
