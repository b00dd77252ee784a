#include "GraphTestSupport.h"

#include "controls/graph/GraphColours.h"

#include <QtTest>

/// What the graph draws: channel curves in their colours where the model puts them, the
/// shaded band, grid, handles and the channels it leaves out.
class FStaticPaintTest : public QObject {
    Q_OBJECT

private slots:
    void channelCurveFollowsItsResponseAndGain();
    void editorChangeShowsAfterRepaint();
    void selectedBandIsShaded();
    void gridAndScaleAreDrawn();
    void frequencyLabelsStayInsideTheFrame();
    void channelVisibility_data();
    void channelVisibility();
    void handlesOfTheMode_data();
    void handlesOfTheMode();
    void hoveredPeakingBandShowsBandwidthHandles();
    void pictureOfAnEqualiserEdit();
};

namespace {

QColor colourOf(uint32_t bgr) { return GraphColours::fromColourRef(bgr); }

/// Pixels of the curve colour in a small box around a point.
int colourNear(const QImage &image, QPoint p, const QColor &colour, int radius = 3)
{
    return countColour(image, QRect(p - QPoint(radius, radius), p + QPoint(radius, radius)), colour, 40);
}

} // namespace

void FStaticPaintTest::channelCurveFollowsItsResponseAndGain()
{
    GraphFixture fx;
    CAudio_InData &a = fx.program.input(0);
    a.eq.filter(4).setFrequency(1414); // between grid lines
    a.eq.filter(4).setBandwidthIndex(95);
    a.eq.filter(4).setGainIndex(420); // +12 dB
    a.setGain(350);                   // -5 dB: the whole curve moves down
    const QColor red = colourOf(a.curveColour);
    QCOMPARE(red, QColor(255, 0, 0)); // 0x0000FF is red

    const QImage image = fx.render();
    // peak at +7 dB, shoulders far away at the gain's -5 dB
    QVERIFY(colourNear(image, fx.at(1414, 7.0), red) > 3);
    QVERIFY(colourNear(image, fx.at(60, -5.0), red) > 3);
    QCOMPARE(colourNear(image, fx.at(1414, -5.0), red), 0);
    QCOMPARE(colourNear(image, fx.at(60, 0.0), red), 0);
    // clipped to the plot: nothing of it in the margins
    QCOMPARE(countColour(image, QRect(0, 0, fx.graph.plotRect().left(), image.height()), red, 40), 0);
}

void FStaticPaintTest::editorChangeShowsAfterRepaint()
{
    GraphFixture fx;
    fx.graph.setOutput(5);
    fx.graph.setMode(CFStatic::OutputLevel); // no band numbers over the curve
    const QColor colour = colourOf(fx.program.output(5).curveColour);
    QVERIFY(colourNear(fx.render(), fx.at(3000, 0.0), colour) > 3);

    // an editor calls the band's setter only; the channel's stored curve is not re-summed
    CFilter &band = fx.outputFilter(5, 4);
    band.setFrequency(3000);
    band.setBandwidthIndex(95);
    band.setGainIndex(180); // -12 dB
    fx.graph.repaint(-1);
    const QImage image = fx.render();
    QVERIFY(colourNear(image, fx.at(3000, -12.0), colour) > 3);
    QCOMPARE(colourNear(image, fx.at(3000, 0.0), colour), 0);
}

void FStaticPaintTest::selectedBandIsShaded()
{
    GraphFixture fx;
    fx.graph.setMode(CFStatic::InputEq);
    CFilter &band = fx.inputFilter(0, 4);
    band.setFrequency(1414);
    band.setBandwidthIndex(95);
    band.setGainIndex(420);
    const QColor shade = GraphColours::selectedFill();
    const QPoint inside = fx.at(1414, 6.0) + QPoint(3, 2); // between the 0 dB line and the peak

    fx.graph.repaint(-1);
    QImage image = fx.render();
    QCOMPARE(countColour(image, fx.graph.plotRect(), shade), 0);

    fx.graph.repaint(4);
    image = fx.render();
    QCOMPARE(image.pixelColor(inside), shade);
    QVERIFY(countColour(image, fx.graph.plotRect(), shade) > 500);
    QCOMPARE(image.pixelColor(fx.at(1414, -6.0)), QColor(0, 0, 0)); // below the 0 dB line: not shaded
    // and its label under the handle, in white
    QVERIFY(countColour(image, fx.labelRect(band), Qt::white, 60) > 10);

    // the band under the mouse is shaded as well, without an editor row
    fx.graph.repaint(-1);
    hover(&fx.graph, fx.handleCentre(band));
    image = fx.render();
    QCOMPARE(image.pixelColor(inside), shade);
}

void FStaticPaintTest::gridAndScaleAreDrawn()
{
    GraphFixture fx;
    const QImage image = fx.render();
    const QRect plot = fx.graph.plotRect();
    const QColor grid = GraphColours::grid();
    // a vertical line at 100 Hz and a horizontal one at -25 dB
    QCOMPARE(image.pixelColor(fx.at(100, -15.0).x(), plot.top() + plot.height() * 3 / 4), grid);
    QCOMPARE(image.pixelColor(fx.at(750, -25.0)), grid);
    // white border, black plot, black margins with grey labels
    QCOMPARE(image.pixelColor(plot.topLeft()), QColor(Qt::white));
    QCOMPARE(image.pixelColor(fx.at(750, -32.0)), QColor(Qt::black));
    QVERIFY(countColour(image, QRect(0, 0, plot.left(), image.height()), GraphColours::scale(), 40) > 20);
    QVERIFY(countColour(image, QRect(0, plot.bottom() + 2, image.width(), 18), GraphColours::scale(), 40) > 40);
}

void FStaticPaintTest::frequencyLabelsStayInsideTheFrame()
{
    // "20K" was drawn up to the frame's right line and lost its last stroke to it.
    GraphFixture fx;
    const QImage image = fx.render();
    const QRect plot = fx.graph.plotRect();
    const QRect labels(0, plot.bottom() + 2, image.width(), image.height() - plot.bottom() - 3);
    const int right = image.width() - 1;
    QCOMPARE(image.pixelColor(right, labels.center().y()), GraphColours::scale()); // the frame's line
    QCOMPARE(countColour(image, QRect(right - 2, labels.top(), 2, labels.height()), GraphColours::scale(), 40), 0);
    // the label is there, just inside
    QVERIFY(countColour(image, QRect(right - 30, labels.top(), 28, labels.height()), GraphColours::scale(), 40) > 10);
}

void FStaticPaintTest::channelVisibility_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<bool>("overlayC");
    QTest::addColumn<bool>("inputsHidden");
    QTest::addColumn<bool>("shown");

    QTest::newRow("present and overlaid") << 0 << 3 << true << false << true;
    QTest::newRow("overlay flag cleared") << 0 << 3 << false << false << false;
    QTest::newRow("switched off by the 2x4 model") << 0 << 0 << true << false << false;
    QTest::newRow("inputs hidden in mode 0") << 0 << 3 << true << true << false;
    QTest::newRow("inputs hidden in mode 3") << 3 << 3 << true << true << false;
    QTest::newRow("inputs hidden only in modes 0 and 3") << 2 << 3 << true << true << true;
}

void FStaticPaintTest::channelVisibility()
{
    QFETCH(int, mode);
    QFETCH(int, modelCode);
    QFETCH(bool, overlayC);
    QFETCH(bool, inputsHidden);
    QFETCH(bool, shown);

    GraphFixture fx;
    fx.program.setModel(modelCode);
    // input C (green) gets a band of its own so it leaves the 0 dB line
    CAudio_InData &c = fx.program.input(2);
    c.eq.filter(3).setFrequency(300);
    c.eq.filter(3).setBandwidthIndex(95);
    c.eq.filter(3).setGainIndex(150); // -15 dB
    // the overlay flags of the record the mode reads: input A for mode 0, output 1 otherwise
    fx.program.input(0).overlayIn[2] = overlayC ? 1 : 0;
    fx.program.output(0).overlayIn[2] = overlayC ? 1 : 0;
    fx.graph.setInputCurvesHidden(inputsHidden);
    fx.graph.setMode(mode);

    const QImage image = fx.render();
    const int green = colourNear(image, fx.at(300, -15.0), colourOf(c.curveColour));
    QCOMPARE(green > 3, shown);
}

void FStaticPaintTest::handlesOfTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("bandNumbers");
    QTest::addColumn<bool>("crossoverLetters");

    QTest::newRow("main view: none") << 0 << false << false;
    QTest::newRow("input EQ: band numbers") << 1 << true << false;
    QTest::newRow("output EQ: band numbers") << 2 << true << false;
    QTest::newRow("crossover: H and L") << 3 << false << true;
    QTest::newRow("output gain page: none") << 6 << false << false;
}

void FStaticPaintTest::handlesOfTheMode()
{
    QFETCH(int, mode);
    QFETCH(bool, bandNumbers);
    QFETCH(bool, crossoverLetters);

    GraphFixture fx;
    fx.graph.setMode(mode);
    const bool input = mode == 1;
    CEQ &eq = input ? fx.program.input(0).eq : fx.program.output(0).eq;
    eq.highPass().setFrequency(200);
    eq.lowPass().setFrequency(5000);
    eq.filter(2).setGainIndex(380); // a band off the 0 dB line
    const QImage image = fx.render();
    const auto whiteIn = [&](const CFilter &f) { return countColour(image, fx.handleRect(f), Qt::white, 60); };
    QCOMPARE(whiteIn(eq.filter(2)) > 4, bandNumbers);
    QCOMPARE(whiteIn(eq.filter(4)) > 4, bandNumbers);
    QCOMPARE(whiteIn(eq.highPass()) > 4, crossoverLetters);
    QCOMPARE(whiteIn(eq.lowPass()) > 4, crossoverLetters);
}

void FStaticPaintTest::hoveredPeakingBandShowsBandwidthHandles()
{
    GraphFixture fx;
    fx.graph.setOutput(1);
    fx.graph.setMode(CFStatic::OutputEq);
    CFilter &band = fx.outputFilter(1, 3);
    band.setGainIndex(360);
    band.setBandwidthIndex(95);
    const QColor magenta = colourOf(fx.program.output(1).curveColour);
    const QRect upper = fx.bandwidthRect(band, 1);

    // the channel's own curve crosses the spot; the handle covers it whole
    QVERIFY(countColour(fx.render(), upper, magenta) < 40);
    hover(&fx.graph, fx.handleCentre(band));
    QCOMPARE(countColour(fx.render(), upper, magenta), 64);
}

// The picture of docs/graph.png: input A's equaliser open with band 4 under the mouse, its
// bandwidth handles and label, over a three-way program's curves. Set CORVANE_GRAPH_PNG to a
// file name to keep it.
void FStaticPaintTest::pictureOfAnEqualiserEdit()
{
    GraphFixture fx;
    CAudio_InData &a = fx.program.input(0);
    a.setGain(420); // +2 dB
    a.eq.filter(0).setType(CFilter::LowShelf);
    a.eq.filter(0).setFrequency(80);
    a.eq.filter(0).setGainIndex(360);
    a.eq.filter(3).setBandwidthIndex(95);
    a.eq.filter(3).setGainIndex(220); // -8 dB at 430 Hz, one octave
    a.eq.filter(5).setFrequency(2800);
    a.eq.filter(5).setBandwidthIndex(95);
    a.eq.filter(5).setGainIndex(390);
    CAudio_InData &b = fx.program.input(1);
    b.setGain(380);
    b.eq.filter(2).setFrequency(262);
    b.eq.filter(2).setBandwidthIndex(25);
    b.eq.filter(2).setGainIndex(150);
    CAudio_OutData &tweeter = fx.program.output(0);
    tweeter.eq.highPass().setSlope(2);
    tweeter.eq.highPass().setFrequency(1800);
    tweeter.eq.filter(4).setFrequency(4000);
    tweeter.eq.filter(4).setBandwidthIndex(195);
    tweeter.eq.filter(4).setGainIndex(340);
    CAudio_OutData &mid = fx.program.output(1);
    mid.eq.highPass().setFrequency(60);
    mid.eq.lowPass().setSlope(2);
    mid.eq.lowPass().setFrequency(1800);
    CAudio_OutData &sub = fx.program.output(2);
    sub.eq.filter(0).setFrequency(60);
    sub.eq.filter(0).setBandwidthIndex(195);
    sub.eq.filter(0).setGainIndex(350);
    sub.eq.highPass().setSlope(2);
    sub.eq.highPass().setFrequency(25);
    sub.eq.lowPass().setSlope(3);
    sub.eq.lowPass().setFrequency(110);

    fx.graph.setInput(0);
    fx.graph.setMode(CFStatic::InputEq);
    hover(&fx.graph, fx.handleCentre(a.eq.filter(3)));
    QCOMPARE(fx.graph.currentFilter(), 3);
    const QImage image = fx.render();
    // the hovered band's shaded dip and its bandwidth handles in input A's red
    QCOMPARE(image.pixelColor(fx.at(430, -3.0)), GraphColours::selectedFill());
    QVERIFY(countColour(image, fx.graph.plotRect(), QColor(255, 0, 0)) > 500);

    const QString path = qEnvironmentVariable("CORVANE_GRAPH_PNG");
    if (!path.isEmpty())
        QVERIFY2(image.save(path), qPrintable(QStringLiteral("cannot write %1").arg(path)));
}

QTEST_MAIN(FStaticPaintTest)
#include "FStaticPaintTest.moc"
