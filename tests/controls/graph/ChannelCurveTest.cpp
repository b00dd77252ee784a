#include "controls/graph/FStatic.h"
#include "controls/graph/GraphMap.h"
#include "model/Audio_Data.h"

#include <QtTest>

using namespace DataDefine;

/// The channel curves the graph draws: x on the frequency grid, y at the summed response
/// raised by the channel's gain; inputs draw their bands, outputs their crossovers as well.
class ChannelCurveTest : public QObject {
    Q_OBJECT

private slots:
    void inputCurveSitsAtTheGainAndDrawsBandsOnly();
    void smallUnitsShiftTheCurveByFourDecibels();
    void outputCurveIncludesTheCrossovers();
    void linkedOutputsCurveMovesWithTheGain();
    void everyChannelIsDrawnOnThePlot();
    void curveAtZeroGainIsTheSummedLevel();
};

namespace {

constexpr int kAt1000 = 136;

/// A graph whose plot is w x h pixels.
struct Plot {
    Plot(int w, int h)
    {
        graph.resize(w + CGraphMap::kMarginLeft + CGraphMap::kMarginRight,
                     h + CGraphMap::kMarginTop + CGraphMap::kMarginBottom);
        graph.setProgram(&program);
    }
    CAudio_Data program;
    CFStatic graph;
};

bool near(double a, double b) { return std::abs(a - b) < 1e-9; }

} // namespace

void ChannelCurveTest::inputCurveSitsAtTheGainAndDrawsBandsOnly()
{
    const int h = 300, w = 600;
    Plot p(w, h);
    const CGraphMap map(w, h);
    CAudio_InData &a = p.program.input(0);
    auto curve = p.graph.channelCurve(true, 0);
    for (int i : {0, 120, 240})
        QVERIFY(near(curve[i].x(), map.freqToXF(kFreqGrid[i]) + CGraphMap::kMarginLeft));
    QCOMPARE(int(curve[120].x()), map.x(kFreqGrid[120]));

    // all bands bypassed: a flat line at the channel gain, inside the plot's top margin
    const int flatY = map.y(0.0);
    QVERIFY(near(curve[0].y(), flatY));
    QVERIFY(near(curve[240].y(), flatY));

    a.setGain(500); // +10 dB lifts the whole curve
    const int liftedY = map.y(10.0);
    curve = p.graph.channelCurve(true, 0);
    QVERIFY(near(curve[0].y(), liftedY));
    QVERIFY(near(curve[240].y(), liftedY));

    // an input's curve leaves its crossover filters out
    a.eq.highPass().setFrequency(1000);
    QVERIFY(near(p.graph.channelCurve(true, 0)[0].y(), liftedY));

    // a band shows up in the curve
    a.eq.filter(4).setGainIndex(450); // +15 dB at 928 Hz
    QVERIFY(p.graph.channelCurve(true, 0)[nearestGridIndex(928)].y() < liftedY);
}

void ChannelCurveTest::smallUnitsShiftTheCurveByFourDecibels()
{
    // the 2x4 and 3x6 units draw the gain code as code x 0.1 - 36
    const int h = 300;
    Plot p(600, h);
    p.program.input(0).setModelCode(kModel2x4);
    QVERIFY(near(p.graph.channelCurve(true, 0)[0].y(), CGraphMap(600, h).y(4.0)));
}

void ChannelCurveTest::outputCurveIncludesTheCrossovers()
{
    const int h = 300, w = 600;
    Plot p(w, h);
    const CGraphMap map(w, h);
    CAudio_OutData &o = p.program.output(0);
    const int flatY = map.y(0.0);
    QVERIFY(near(p.graph.channelCurve(false, 0)[0].y(), flatY));
    QVERIFY(near(p.graph.channelCurve(false, 0)[0].x(), map.freqToXF(kFreqGrid[0]) + CGraphMap::kMarginLeft));

    o.eq.highPass().setFrequency(1000);
    QVERIFY(p.graph.channelCurve(false, 0)[0].y() > flatY); // far below the high-pass: drawn lower
    QCOMPARE(qRound(p.graph.channelCurve(false, 0)[240].y()), flatY); // a hair below 0 dB there

    o.setGain(300); // -10 dB moves everything down
    QCOMPARE(qRound(p.graph.channelCurve(false, 0)[240].y()), map.y(-10.0));
}

void ChannelCurveTest::linkedOutputsCurveMovesWithTheGain()
{
    const int h = 300;
    Plot p(600, h);
    p.program.links.setOutputGroup(3, 2); // outputs 3 and 4 linked
    p.program.output(2).setGain(300);
    QVERIFY(near(p.graph.channelCurve(false, 3)[240].y(), CGraphMap(600, h).y(-10.0)));
    QCOMPARE(p.graph.channelCurve(false, 3), p.graph.channelCurve(false, 2));
}

void ChannelCurveTest::everyChannelIsDrawnOnThePlot()
{
    Plot p(900, 240);
    const CGraphMap map(900, 240);
    QCOMPARE(p.graph.plotRect(), map.plotRect());
    QCOMPARE(int(p.graph.channelCurve(false, 7)[240].x()), map.x(20000));
    QVERIFY(near(p.graph.channelCurve(false, 7)[240].y(), map.y(0.0)));
    QVERIFY(near(p.graph.channelCurve(true, 3)[240].y(), map.y(0.0)));
}

void ChannelCurveTest::curveAtZeroGainIsTheSummedLevel()
{
    const int h = 300, w = 900;
    Plot p(w, h);
    const CGraphMap map(w, h);
    CEQ &eq = p.program.output(0).eq;
    eq.filter(2).setFrequency(1000);
    eq.filter(2).setBandwidthIndex(95);
    eq.filter(2).setGainIndex(360); // +6 dB
    eq.highPass().setSlope(2);
    eq.highPass().setFrequency(1000); // L_R 24 dB, -5.95 dB at its corner
    const auto all = eq.sumAll();
    const auto curve = p.graph.channelCurve(false, 0);
    QVERIFY(std::abs(curve[kAt1000].y() - (map.levelToYF(all[kAt1000]) + 10)) < 1e-9);
    QVERIFY(std::abs(curve[0].y() - (map.levelToYF(all[0]) + 10)) < 1e-9); // stored as computed; the graph clips
    QCOMPARE(curve[kAt1000].x(), map.freqToXF(1000) + 35);
}

QTEST_MAIN(ChannelCurveTest)
#include "ChannelCurveTest.moc"
