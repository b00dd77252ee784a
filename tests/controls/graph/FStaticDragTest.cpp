#include "GraphTestSupport.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

/// Mouse drags on the response graph turned into band, bandwidth and crossover changes.
class FStaticDragTest : public QObject {
    Q_OBJECT

private slots:
    void bandDragSetsFrequencyAndGain();
    void bandDragClampsToPlot_data();
    void bandDragClampsToPlot();
    void bandDraggedToZeroLineIsBypassed_data();
    void bandDraggedToZeroLineIsBypassed();
    void bandwidthDragIsQuantised_data();
    void bandwidthDragIsQuantised();
    void crossoverDragsKeepTheirOrder();
    void highPassAtFarLeftIsSwitchedOff();
    void lowPassAtFarRightIsSwitchedOff();
    void releaseClearsDragFlags();
    void hoverShowsMoveCursorOverHandlesOnly();
    void modesWithoutMouseIgnoreDrags_data();
    void modesWithoutMouseIgnoreDrags();
};

void FStaticDragTest::bandDragSetsFrequencyAndGain()
{
    GraphFixture fx;
    fx.graph.setInput(1);
    fx.graph.setMode(CFStatic::InputEq);
    CFilter &band = fx.inputFilter(1, 2); // 200 Hz, bypassed
    fx.program.clearChangeFlags();
    const auto curveBefore = fx.graph.channelCurve(true, 1);

    drag(&fx.graph, fx.handleCentre(band), fx.at(1000, 6.0));

    // one pixel is about 0.3 % of frequency and 0.3 dB on this plot
    QVERIFY2(std::abs(band.freq - 1000) <= 10, qPrintable(QString::number(band.freq)));
    QVERIFY2(std::abs(band.gain - 6.0) <= 0.35, qPrintable(QString::number(band.gain)));
    QCOMPARE(band.bypass, 0);
    QCOMPARE(band.gainIndex(), static_cast<int>(std::lround((band.gain + 30.0) * 10.0))); // on the 0.1 dB steps
    QCOMPARE(band.changed, 1); // the link will send it
    // the channel's curve follows: it peaks near the band now
    const int i1k = DataDefine::nearestGridIndex(1000);
    QVERIFY(fx.graph.channelCurve(true, 1)[i1k].y() < curveBefore[i1k].y() - 10);
    // other channels and other bands are untouched
    QCOMPARE(fx.inputFilter(1, 3).changed, 0);
    QCOMPARE(fx.inputFilter(0, 2).changed, 0);
    QCOMPARE(fx.inputFilter(0, 2).bypass, 1);
}

void FStaticDragTest::bandDragClampsToPlot_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("freq");      // expected frequency, 0 = not checked
    QTest::addColumn<int>("clampRow");  // plot row the handle stops at: 0 none, 11 H/11, 6 5H/6

    // the top stops at H/11 (about +14.5 dB, never the +15 the scale allows)
    QTest::newRow("above the plot") << 0 << -400 << 0 << 11;
    // the bottom stops at 5H/6, which is -30 dB
    QTest::newRow("below the plot") << 0 << 400 << 0 << 6;
    QTest::newRow("right of the plot") << 2000 << 0 << 20000 << 0;
    QTest::newRow("left of the plot") << -2000 << 0 << 20 << 0;
}

void FStaticDragTest::bandDragClampsToPlot()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, freq);
    QFETCH(int, clampRow);

    GraphFixture fx;
    fx.graph.setMode(CFStatic::InputEq);
    CFilter &band = fx.inputFilter(0, 4); // 928 Hz
    band.setGainIndex(330);              // +3 dB
    const QPoint from = fx.handleCentre(band);

    drag(&fx.graph, from, from + QPoint(dx, dy));

    if (freq != 0)
        QCOMPARE(band.freq, freq);
    const int h = fx.plotH();
    if (clampRow != 0) {
        const int row = clampRow == 11 ? h / 11 : 5 * h / 6;
        const double expected = 20.0 - row * 60.0 / h;
        QVERIFY2(std::abs(band.gain - expected) <= 0.051,
                 qPrintable(QString("%1 dB, expected %2 on a plot %3 high").arg(band.gain).arg(expected).arg(h)));
    }
    QVERIFY(band.gain < 15.0 && band.gain >= -30.0);
    if (clampRow == 11)
        QVERIFY(band.gain > 14.0);
    if (clampRow == 6)
        QVERIFY(band.gain < -29.5);
    // the handle stays on the plot
    QVERIFY(fx.graph.handlesOf(band).handle.top >= fx.graph.plotRect().top() - 1);
    QVERIFY(fx.graph.handlesOf(band).handle.bottom <= fx.graph.plotRect().bottom() + 9);
}

void FStaticDragTest::bandDraggedToZeroLineIsBypassed_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("form size: the 0 dB row is exactly 0 dB") << 234;
    // a plot 220 high puts 0 dB between rows; its row must still mean 0 dB, or a band
    // could never be dragged back to bypass
    QTest::newRow("0 dB between two rows") << 250;
}

void FStaticDragTest::bandDraggedToZeroLineIsBypassed()
{
    QFETCH(int, height);
    GraphFixture fx;
    fx.graph.resize(fx.graph.width(), height);
    QCOMPARE(fx.plotH(), height - 30);
    // the channels follow the plot: a flat input sits on its 0 dB row
    QCOMPARE(qRound(fx.graph.channelCurve(true, 0)[0].y()), fx.graph.map().y(0.0));
    fx.graph.setMode(CFStatic::InputEq);
    CFilter &band = fx.inputFilter(0, 5); // 2000 Hz
    band.setGainIndex(360);              // +6 dB

    drag(&fx.graph, fx.handleCentre(band), fx.at(2000, 0.0));

    QCOMPARE(band.gain, 0.0);
    QCOMPARE(band.bypass, 1);
    QVERIFY(std::all_of(band.response.begin(), band.response.end(), [](double v) { return v == 0.0; }));
    QCOMPARE(QString::fromStdString(band.labelText()).endsWith("0.0dB"), true);
}

void FStaticDragTest::bandwidthDragIsQuantised_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("targetHz");
    QTest::addColumn<double>("octaves"); // expected width, before quantisation
    QTest::addColumn<double>("step");

    QTest::newRow("fine scale, upper handle out to two octaves") << 3 << 1 << 4000.0 << 2.0 << 0.01;
    QTest::newRow("fine scale, lower handle in to half an octave") << 3 << 0 << 707.0 << 0.5 << 0.01;
    QTest::newRow("fine scale, beyond three octaves stops at 3") << 3 << 1 << 20000.0 << 3.0 << 0.01;
    QTest::newRow("fine scale, across the centre stops at 0.05") << 3 << 1 << 500.0 << 0.05 << 0.01;
    QTest::newRow("coarse scale, upper handle out to two octaves") << 0 << 1 << 4000.0 << 2.0 << 0.05;
    QTest::newRow("coarse scale, lower handle in to 1.5 octaves") << 0 << 0 << 354.0 << 1.5 << 0.05;
}

void FStaticDragTest::bandwidthDragIsQuantised()
{
    QFETCH(int, modelCode);
    QFETCH(int, side);
    QFETCH(double, targetHz);
    QFETCH(double, octaves);
    QFETCH(double, step);

    GraphFixture fx;
    fx.program.setModel(modelCode);
    fx.graph.setMode(CFStatic::InputEq);
    CFilter &band = fx.inputFilter(0, 4);
    band.setFrequency(1000);
    band.setGainIndex(360);
    band.setBandwidthIndex(modelCode == 3 ? 95 : 19); // one octave on either scale
    fx.program.clearChangeFlags();

    hover(&fx.graph, fx.handleCentre(band)); // the band's bandwidth handles appear
    const QPoint grab = fx.bandwidthHandleCentre(band, side);
    hover(&fx.graph, grab);
    QCOMPARE(fx.graph.currentFilter(), 4);
    drag(&fx.graph, grab, fx.xAt(targetHz, grab.y()));

    QCOMPARE(band.freq, 1000); // a width drag moves only the width
    QVERIFY2(std::abs(band.bandwidth - octaves) <= step + 0.015, qPrintable(QString::number(band.bandwidth)));
    // on the model's own steps, 0.05 .. 3.00
    const double steps = (band.bandwidth - 0.05) / step;
    QVERIFY2(std::abs(steps - std::round(steps)) < 1e-6, qPrintable(QString::number(band.bandwidth)));
    QVERIFY(band.bandwidth >= 0.05 - 1e-9 && band.bandwidth <= 3.0 + 1e-9);
    QCOMPARE(band.changed, 1);
}

void FStaticDragTest::crossoverDragsKeepTheirOrder()
{
    GraphFixture fx;
    fx.graph.setOutput(2);
    fx.graph.setMode(CFStatic::Crossover);
    CFilter &hp = fx.outputFilter(2, 6);
    CFilter &lp = fx.outputFilter(2, 7);
    lp.setFrequency(1000);

    // a high-pass dragged past the low-pass stops at its frequency
    drag(&fx.graph, fx.handleCentre(hp), fx.xAt(5000, fx.handleCentre(hp).y()));
    QCOMPARE(hp.freq, 1000);

    hp.setFrequency(500);
    // a low-pass dragged below the high-pass stops at its frequency
    drag(&fx.graph, fx.handleCentre(lp), fx.xAt(100, fx.handleCentre(lp).y()));
    QCOMPARE(lp.freq, 500);

    // inside the allowed range the frequency follows the mouse
    lp.setFrequency(8000);
    drag(&fx.graph, fx.handleCentre(hp), fx.xAt(120, fx.handleCentre(hp).y()));
    QVERIFY2(std::abs(hp.freq - 120) <= 2, qPrintable(QString::number(hp.freq)));
    QCOMPARE(hp.changed, 1);
    QVERIFY(hp.isOn());
}

void FStaticDragTest::highPassAtFarLeftIsSwitchedOff()
{
    GraphFixture fx;
    fx.graph.setMode(CFStatic::Crossover);
    CFilter &hp = fx.outputFilter(0, 6);
    hp.setFrequency(300);
    QVERIFY(hp.isOn());

    drag(&fx.graph, fx.handleCentre(hp), QPoint(fx.graph.plotRect().left() - 30, fx.handleCentre(hp).y()));

    QCOMPARE(hp.freq, 20);
    QVERIFY(!hp.isOn());
    QVERIFY(std::all_of(hp.response.begin(), hp.response.end(), [](double v) { return v == 0.0; }));
    // its "H" handle stays at the left edge, half over the plot
    QCOMPARE(fx.graph.handlesOf(hp).handle.left, fx.graph.plotRect().left() - 8);
    // the output's curve is flat again at its gain
    const auto curve = fx.graph.channelCurve(false, 0);
    QVERIFY(std::abs(curve[0].y() - curve[240].y()) < 1e-9);
}

void FStaticDragTest::lowPassAtFarRightIsSwitchedOff()
{
    GraphFixture fx;
    fx.graph.setMode(CFStatic::Crossover);
    CFilter &lp = fx.outputFilter(0, 7);
    lp.setFrequency(2000);

    drag(&fx.graph, fx.handleCentre(lp), QPoint(fx.graph.width() + 50, fx.handleCentre(lp).y()));

    QCOMPARE(lp.freq, 20000);
    QVERIFY(!lp.isOn());
    QVERIFY(std::all_of(lp.response.begin(), lp.response.end(), [](double v) { return v == 0.0; }));
}

void FStaticDragTest::releaseClearsDragFlags()
{
    GraphFixture fx;
    fx.graph.setMode(CFStatic::InputEq);
    CFilter &band = fx.inputFilter(0, 3);
    const QPoint c = fx.handleCentre(band);
    QTest::mousePress(&fx.graph, Qt::LeftButton, Qt::NoModifier, c);
    QCOMPARE(fx.graph.dragGrip(), CFStaticState::Grip::Handle);
    QVERIFY(fx.graph.isDragging());
    QTest::mouseMove(&fx.graph, c + QPoint(40, -20));
    QTest::mouseRelease(&fx.graph, Qt::LeftButton, Qt::NoModifier, c + QPoint(40, -20));
    QCOMPARE(fx.graph.dragGrip(), CFStaticState::Grip::None);
    QVERIFY(!fx.graph.isDragging());

    // after release a move no longer drags
    const int freq = band.freq;
    const double gain = band.gain;
    hover(&fx.graph, c + QPoint(200, 40));
    QCOMPARE(band.freq, freq);
    QCOMPARE(band.gain, gain);
}

void FStaticDragTest::hoverShowsMoveCursorOverHandlesOnly()
{
    GraphFixture fx;
    fx.graph.setMode(CFStatic::OutputEq);
    CFilter &band = fx.outputFilter(0, 3);

    hover(&fx.graph, fx.handleCentre(band));
    QCOMPARE(fx.graph.currentFilter(), 3);
    QCOMPARE(fx.graph.hoverBand(), 3);
    QVERIFY(fx.graph.isOverHandle());
    QCOMPARE(fx.graph.cursor().shape(), Qt::SizeAllCursor);

    hover(&fx.graph, QPoint(fx.graph.plotRect().center().x(), fx.graph.plotRect().bottom() - 5));
    QCOMPARE(fx.graph.currentFilter(), -1);
    QVERIFY(!fx.graph.isOverHandle());
    QCOMPARE(fx.graph.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(fx.graph.hoverBand(), 3); // the last band the mouse was over is remembered

    // a shelf shows no bandwidth handles to grab
    band.setType(CFilter::LowShelf);
    band.setGainIndex(360);
    hover(&fx.graph, fx.handleCentre(band));
    hover(&fx.graph, fx.bandwidthHandleCentre(band, 1));
    QVERIFY(!fx.graph.isOverHandle());
}

void FStaticDragTest::modesWithoutMouseIgnoreDrags_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("main view") << int(CFStatic::Plain);
    QTest::newRow("input gain page") << int(CFStatic::InputLevel);
    QTest::newRow("output gain page") << int(CFStatic::OutputLevel);
}

void FStaticDragTest::modesWithoutMouseIgnoreDrags()
{
    QFETCH(int, mode);
    GraphFixture fx;
    fx.graph.setMode(mode);
    fx.program.clearChangeFlags();
    CFilter &in = fx.inputFilter(0, 2);
    CFilter &out = fx.outputFilter(0, 2);
    drag(&fx.graph, fx.handleCentre(in), fx.handleCentre(in) + QPoint(80, -30));
    drag(&fx.graph, fx.handleCentre(out), fx.handleCentre(out) + QPoint(80, -30));
    QCOMPARE(in.changed + out.changed, 0);
    QCOMPARE(fx.graph.currentFilter(), -1);
}

QTEST_MAIN(FStaticDragTest)
#include "FStaticDragTest.moc"
