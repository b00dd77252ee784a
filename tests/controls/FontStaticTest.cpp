/*
 * Renders CFontStatic labels at 200×24 and reads their pixels to check several things: the font
 * built from the face, height and style fields, the optional background fill, horizontal
 * alignment, vertical centring, and the fallback message when no font can be made. inkColumns
 * finds the horizontal extent of the text, so alignment and text width can be compared.
 */
#include "controls/FontStatic.h"

#include "ControlsSupport.h"

#include <QtTest>

using namespace ControlsSupport;

// The static text with its own font: the font the fields build, the background fill, the
// alignment, and the message when no font can be made.
class FontStaticTest : public QObject
{
    Q_OBJECT

private:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 24;
    // first and last columns holding text-coloured pixels
    static QPair<int, int> inkColumns(const QImage &image, const QColor &ink)
    {
        // Scans one-pixel columns; a pixel within 80 of the ink in each channel marks its column,
        // so blended edges count as well; the result is (-1, -1) when there is no ink at all.
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (countNear(image, ink, 80, QRect(x, 0, 1, image.height())) > 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }

private slots:
    void fieldsBuildTheFont();
    void fillsTheBackgroundOnlyWhenAsked();
    void alignsTheText_data();
    void alignsTheText();
    void saysSoWhenNoFontCanBeMade();
};

void FontStaticTest::fieldsBuildTheFont()
{
    CFontStatic label(QStringLiteral("Temp"));
    QCOMPARE(label.faceName(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(label.fontHeight(), 8);
    // The default weight is Normal; after setBold the checks expect Black rather than Bold.
    QCOMPARE(label.captionFont()->weight(), QFont::Normal);
    label.setBold(true);
    label.setItalic(true);
    label.setUnderline(true);
    label.setFontHeight(12);
    const QFont font = *label.captionFont();
    QCOMPARE(font.weight(), QFont::Black);
    QVERIFY(font.italic());
    QVERIFY(font.underline());
    QCOMPARE(font.pointSize(), 12);
    QCOMPARE(label.font().pointSize(), 12); // the label measures itself with it
}

void FontStaticTest::fillsTheBackgroundOnlyWhenAsked()
{
    CFontStatic label(QStringLiteral("0dBu = 0.774v"));
    const QColor fill(10, 20, 30);
    // The colour is given while the fill is off; the later setBackgroundFill(true) without a
    // colour must reuse it.
    label.setBackgroundFill(false, fill);
    QCOMPARE(countColour(render(label, QSize(kWidth, kHeight)), fill), 0);
    label.setBackgroundFill(true);
    const QImage image = render(label, QSize(kWidth, kHeight));
    QVERIFY(countColour(image, fill) > kWidth * kHeight / 2);
    // The corner pixel (0, 0) is filled as well, so the fill covers the whole widget.
    QCOMPARE(pixel(image, 0, 0), fill);
}

void FontStaticTest::alignsTheText_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("region");
    // region picks a third of the width; for example, right alignment (2) needs all ink between
    // columns 133 and 199, since 2 × 200 / 3 = 133 and 3 × 200 / 3 = 200.
    QTest::newRow("left") << int(Qt::AlignLeft) << 0;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << 1;
    QTest::newRow("right") << int(Qt::AlignRight) << 2;
}

void FontStaticTest::alignsTheText()
{
    QFETCH(int, alignment);
    QFETCH(int, region);
    CFontStatic label(QStringLiteral("dB"));
    const QColor ink(200, 0, 0);
    label.setTextColour(ink);
    label.setBackgroundFill(true, Qt::white);
    label.setTextAlignment(Qt::Alignment(alignment));
    const QImage image = render(label, QSize(kWidth, kHeight));
    const auto [first, last] = inkColumns(image, ink);
    QVERIFY(first >= 0);
    QVERIFY(first >= region * kWidth / 3);
    QVERIFY(last < (region + 1) * kWidth / 3);
    // vertically centred: ink in the middle row band, none on the top and bottom rows
    QCOMPARE(countNear(image, ink, 80, QRect(0, 0, kWidth, 2)), 0);
    QCOMPARE(countNear(image, ink, 80, QRect(0, kHeight - 2, kWidth, 2)), 0);
}

void FontStaticTest::saysSoWhenNoFontCanBeMade()
{
    CFontStatic label(QStringLiteral("A"));
    const QColor ink(0, 0, 200);
    label.setTextColour(ink);
    label.setBackgroundFill(true, Qt::white);
    const auto [first, last] = inkColumns(render(label, QSize(kWidth, kHeight)), ink);
    // The width of "A" is measured while a font exists and serves as the yardstick.
    const int plainWidth = last - first;
    // With an empty face name there is no font, and captionFont() returns an empty optional.
    label.setFaceName(QString());
    QVERIFY(!label.captionFont().has_value());
    const auto [first2, last2] = inkColumns(render(label, QSize(kWidth, kHeight)), ink);
    // "Font could not be created!" is far wider than "A"
    QVERIFY(last2 - first2 > 5 * plainWidth);
}

QTEST_MAIN(FontStaticTest)
#include "FontStaticTest.moc"
