/*
 * Drives CGradientProgressCtrl through its setters, then paints it into an image with the render
 * helper and samples or counts pixels to check the result. Position rules are checked through
 * position() and filledLength(). Painting is checked against a grey background from face(), so any
 * pixel of that colour is one the bar left unpainted. Each test builds its own bar, so no state
 * passes from one test to the next.
 */
#include "controls/GradientProgressCtrl.h"

#include "ControlsSupport.h"

#include <QtTest>

using namespace ControlsSupport;

// The transfer progress bar: range and position rules, the gradient and where it stops.
class GradientProgressCtrlTest : public QObject
{
    Q_OBJECT

private:
    static const QColor &face()
    {
        // Function-local static: it is built on the first call and returned by reference, so every
        // test compares against the same colour object.
        static const QColor colour(200, 200, 200);
        return colour;
    }

private slots:
    void rangeResetsThePositionAndStepsStayInside();
    void positionAtTheLowerBoundPaintsEmpty();
    void fullBarRunsFromStartToEndColour();
    void partBarStopsAfterTheBandThatPassesThePosition();
    void equalColoursStillPaint();
    void verticalBarFillsFromTheBottom();
    void percentageIsDrawnInTheTextColour();
};

void GradientProgressCtrlTest::rangeResetsThePositionAndStepsStayInside()
{
    CGradientProgressCtrl bar;
    QCOMPARE(bar.upper(), 100);
    QCOMPARE(bar.stepSize(), 10);
    bar.setPosition(50);
    // Setting the range puts the earlier position of 50 back to 0 rather than holding it at the
    // new top of 9.
    bar.setRange(0, 9);
    QCOMPARE(bar.position(), 0);
    bar.setStep(1);
    for (int i = 0; i < 12; ++i)
        bar.stepIt();
    // Twelve steps of 1 from 0 would reach 12, but stepping stops at the upper bound 9.
    QCOMPARE(bar.position(), 9);
    bar.setPosition(-4);
    // A position below the lower bound is held at 0 as well.
    QCOMPARE(bar.position(), 0);
}

void GradientProgressCtrlTest::positionAtTheLowerBoundPaintsEmpty()
{
    CGradientProgressCtrl bar;
    bar.setBackgroundColour(face());
    bar.setRange(0, 10);
    QCOMPARE(bar.filledLength(), 0);
    const QImage image = render(bar, QSize(255, 12));
    // All 255 × 12 pixels must be background, because nothing is filled at the lower bound.
    QCOMPARE(countColour(image, face()), 255 * 12);
}

void GradientProgressCtrlTest::fullBarRunsFromStartToEndColour()
{
    CGradientProgressCtrl bar;
    bar.setBackgroundColour(face());
    bar.setRange(0, 10);
    bar.setPosition(10);
    const QImage image = render(bar, QSize(255, 12));
    // With the default colours the left edge is pure red, and each one-pixel band moves one step
    // towards blue, so column 127 is (255 − 127, 0, 127) = (128, 0, 127).
    QCOMPARE(pixel(image, 0, 6), QColor(255, 0, 0));
    // 255 bands, one pixel each: the last one is one increment short of the end colour
    QCOMPARE(pixel(image, 254, 6), QColor(1, 0, 254));
    QCOMPARE(pixel(image, 127, 6), QColor(128, 0, 127));
    // A full bar leaves no background column anywhere.
    QCOMPARE(countColour(image, face()), 0);
}

void GradientProgressCtrlTest::partBarStopsAfterTheBandThatPassesThePosition()
{
    CGradientProgressCtrl bar;
    bar.setBackgroundColour(face());
    bar.setStartColour(QColor(0, 0, 0));
    bar.setEndColour(QColor(0, 10, 0)); // ten bands of 20 pixels on a 200-pixel bar
    bar.setRange(0, 10);
    bar.setPosition(3); // 60 pixels uncovered
    const QImage image = render(bar, QSize(200, 8));
    // Position 3 of 10 on 200 pixels: 3 / 10 × 200 = 60.
    QCOMPARE(bar.filledLength(), 60);
    QCOMPARE(pixel(image, 10, 4), QColor(0, 0, 0));
    // Pixel 50 lies in the third band, 40..59, whose green value is 2.
    QCOMPARE(pixel(image, 50, 4), QColor(0, 2, 0));
    // the band whose far edge passes 60 (60..79) is painted whole, the rest is background
    QCOMPARE(pixel(image, 79, 4), QColor(0, 3, 0));
    QCOMPARE(pixel(image, 80, 4), face());
    // Columns 80..199 stay background, which is 120 columns of 8 rows.
    QCOMPARE(countColour(image, face()), 120 * 8);
}

void GradientProgressCtrlTest::equalColoursStillPaint()
{
    CGradientProgressCtrl bar;
    bar.setBackgroundColour(face());
    bar.setStartColour(QColor(0, 128, 0));
    bar.setEndColour(QColor(0, 128, 0));
    bar.setRange(0, 4);
    bar.setPosition(4);
    const QImage image = render(bar, QSize(100, 8));
    // With no difference between the two colours every band is the same green, and the full bar
    // still covers all 800 pixels.
    QCOMPARE(countColour(image, QColor(0, 128, 0)), 100 * 8);
}

void GradientProgressCtrlTest::verticalBarFillsFromTheBottom()
{
    CGradientProgressCtrl bar;
    bar.setBackgroundColour(face());
    bar.setOrientation(Qt::Vertical);
    bar.setRange(0, 10);
    bar.setPosition(5);
    const QImage image = render(bar, QSize(10, 255));
    // The bar is half full and 255 pixels high, so the bottom row carries the start colour and the
    // top row is still background.
    QCOMPARE(pixel(image, 5, 254), QColor(255, 0, 0));
    QCOMPARE(pixel(image, 5, 0), face());
}

void GradientProgressCtrlTest::percentageIsDrawnInTheTextColour()
{
    CGradientProgressCtrl bar;
    bar.setBackgroundColour(face());
    bar.setTextColour(QColor(0, 255, 0)); // a colour the gradient never paints
    bar.setRange(0, 10);
    bar.setPosition(5);
    // The percentage is padded to three characters before " %".
    QCOMPARE(bar.percentageText(), QStringLiteral(" 50 %"));
    // The tolerance of 60 also catches anti-aliased text edges; with the percentage off, no pixel
    // comes near the text colour.
    QCOMPARE(countNear(render(bar, QSize(200, 20)), QColor(0, 255, 0), 60), 0);
    bar.setShowPercentage(true);
    const QImage shown = render(bar, QSize(200, 20));
    QVERIFY(countNear(shown, QColor(0, 255, 0), 60) > 10);
    bar.setPosition(10);
    QCOMPARE(bar.percentageText(), QStringLiteral("100 %"));
    bar.setRange(0, 9);
    // A new range puts the position back to 0, so the text falls to "  0 %".
    QCOMPARE(bar.percentageText(), QStringLiteral("  0 %"));
}

QTEST_MAIN(GradientProgressCtrlTest)
#include "GradientProgressCtrlTest.moc"
