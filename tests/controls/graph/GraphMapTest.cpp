#include "controls/graph/GraphMap.h"

#include <QtTest>

#include <limits>

using namespace DataDefine;

/// The graph's mapping between plot pixels and frequency and level, and the plot's place
/// in the widget.
class GraphMapTest : public QObject {
    Q_OBJECT

private slots:
    void levelAndFrequencyMapToThePlot();
    void plotSitsInsideTheWidgetMargins();
    void baselineRowFollowsGainAndModel();
    void mappingTakesAnyValue();
};

void GraphMapTest::levelAndFrequencyMapToThePlot()
{
    const CGraphMap m300(900, 300);
    QCOMPARE(m300.levelToY(20.0), 0);
    QCOMPARE(m300.levelToY(0.0), 100);
    QCOMPARE(m300.levelToY(-40.0), 300);
    QCOMPARE(CGraphMap(900, 301).levelToY(0.0), 100); // 100.33 truncates after the half is added
    QCOMPARE(m300.levelToY(-0.1), 101);                // 100.5 rounds to 101
    QVERIFY(std::abs(CGraphMap(900, 301).levelToYF(0.0) - 100.3333333) < 1e-6);

    QCOMPARE(m300.freqToX(20.0), 0);
    QCOMPARE(m300.freqToX(200.0), 300);
    QCOMPARE(m300.freqToX(20000.0), 900);
    QCOMPARE(CGraphMap(902, 300).freqToX(20000.0), 900); // one third of the width is an integer division
    QVERIFY(std::abs(m300.freqToXF(1000.0) - 509.69100) < 1e-5);
    QCOMPARE(m300.freqToX(1000.0), 509);

    QCOMPARE(m300.xToFreq(0.0), 20);
    QCOMPARE(m300.xToFreq(300.0), 200);
    QCOMPARE(m300.xToFreq(900.0), 20000);
    QCOMPARE(m300.xToFreq(-100.0), 20);   // never below 20 Hz
    QCOMPARE(m300.xToFreq(2000.0), 20000); // never above 20000 Hz
    QCOMPARE(CGraphMap(0, 300).xToFreq(10.0), 20); // no plot yet: no division by zero

    const CGraphMap m600(900, 600);
    QCOMPARE(m600.yToLevel(0.0), 20.5);
    QCOMPARE(m600.yToLevel(100.0), 10.5);
    QCOMPARE(m600.yToLevel(300.0), -10.5);
    QCOMPARE(m600.yToLevel(200.0), -0.5); // 0 dB itself shifts down
    QCOMPARE(m600.yToLevelF(200.0), 0.0);
}

void GraphMapTest::plotSitsInsideTheWidgetMargins()
{
    // 35 left, 10 top, 10 right, 20 bottom; widget coordinates carry the left and top ones
    const CGraphMap map = CGraphMap::forWidget(QSize(990, 234));
    QCOMPARE(map.plotRect(), QRect(35, 10, 945, 204));
    QCOMPARE(map.x(20.0), 35);
    QCOMPARE(map.x(20000.0), 35 + 945);
    QCOMPARE(map.y(20.0), 10);
    QCOMPARE(map.y(-40.0), 10 + 204);
    // a widget too small for margins still gets a plot to map onto
    QCOMPARE(CGraphMap::forWidget(QSize(10, 10)).plotRect().size(), QSize(3, 1));
}

void GraphMapTest::baselineRowFollowsGainAndModel()
{
    // the row a channel's flat curve sits on: its baseline gain mapped, plus the top margin
    const CGraphMap map(600, 300);
    QCOMPARE(map.y(baselineGainDb(400, kModelDefault)), 110);
    QCOMPARE(map.y(baselineGainDb(400, kModel2x4)), 90);
    QCOMPARE(map.y(baselineGainDb(0, kModelDefault)), 310);
}

// A band at 0 Hz mapped to log10(0) = -inf and its handle's left edge then overflowed; a
// NaN level converted to int is undefined. The mapping takes any double.
void GraphMapTest::mappingTakesAnyValue()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CGraphMap map(900, 300);
    struct Case {
        const char *what;
        int got;
        int expected;
    };
    const Case cases[] = {
        {"0 Hz maps as 1 Hz", map.freqToX(0.0), map.freqToX(1.0)},
        {"-20 Hz maps as 1 Hz", map.freqToX(-20.0), map.freqToX(1.0)},
        {"NaN Hz maps as 1 Hz", map.freqToX(nan), map.freqToX(1.0)},
        {"infinite Hz stops at the limit", map.freqToX(inf), 10000000},
        {"NaN dB gives 0", map.levelToY(nan), 0},
        {"-inf dB stops at the limit", map.levelToY(-inf), 10000000},
        {"+1e300 dB stops at the limit", map.levelToY(1e300), -10000000},
        {"x of NaN gives 20 Hz", map.xToFreq(nan), 20},
    };
    for (const Case &c : cases)
        QVERIFY2(c.got == c.expected, c.what);
}

QTEST_MAIN(GraphMapTest)
#include "GraphMapTest.moc"
