/*
 * Checks where CFilterHandles places handles, labels and bandwidth handles on one fixed map, and
 * the outline the map builds from a filter's response. Each case builds a CFilter with the helpers
 * below, places it with CFilterHandles, and compares the rectangles field by field. Expected
 * values are in widget coordinates, which are the plot's x plus 35 and its y plus 10. The
 * data-driven slots read their rows back through QFETCH.
 */
#include "controls/graph/FilterHandles.h"
#include "controls/graph/GraphMap.h"
#include "dsp/Filter.h"

#include <QtTest>

/// Where the graph puts a filter's handles and label, and the outline it shades, on a
/// 900 x 300 plot: 300 pixels per decade, 5 pixels per dB, 0 dB at y = 100.
class FilterHandlesTest : public QObject {
    Q_OBJECT

private slots:
    void bandHandleSitsOnFrequencyAndGain_data();
    void bandHandleSitsOnFrequencyAndGain();
    void bypassedBandHandleSitsOnTheZeroLine();
    void bandLabelHangsBelowAndStaysInside_data();
    void bandLabelHangsBelowAndStaysInside();
    void bandwidthHandlesBracketTheBand();
    void crossoverHandles_data();
    void crossoverHandles();
    void curveOutlineIsClosedOnTheZeroLine();
};

// Lets CRect serve as a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(CRect)

namespace {

// The expected numbers below come from this size: x(20) = 0, x(200) = 300, x(20000) = 900, y(+20
// dB) = 0 and y(0 dB) = 100.
const CGraphMap kMap(900, 300);

// The gain index counts tenths of a dB from 300 at 0 dB, as the rows below show: 360 is +6 dB, 240
// is -6 dB, 500 is +20 dB and -150 is -45 dB.
CFilter band(int hz, int gainIndex, int type = CFilter::Peaking)
{
    CFilter f;
    f.setType(type);
    f.setFrequency(hz);
    f.setGainIndex(gainIndex);
    f.setBandwidthIndex(95); // one octave
    return f;
}

// A crossover gets no gain or bandwidth. setIsBand(0) marks it as not a band, and that changes how
// its handle is placed.
CFilter crossover(int type, int hz)
{
    CFilter f;
    f.setIsBand(0);
    f.setType(type);
    f.setFrequency(hz);
    return f;
}

CRect rect(int left, int top, int right, int bottom) { return CRect{left, top, right, bottom}; }

bool sameRect(const CRect &a, const CRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

QByteArray text(const CRect &r)
{
    return QByteArray::number(r.left) + ", " + QByteArray::number(r.top) + ", " + QByteArray::number(r.right) + ", "
           + QByteArray::number(r.bottom);
}

// On failure, prints both rectangles as left, top, right, bottom.
#define COMPARE_RECT(actual, expected)                                                                        \
    QVERIFY2(sameRect(actual, expected), "got " + text(actual) + ", expected " + text(expected))

} // namespace

void FilterHandlesTest::bandHandleSitsOnFrequencyAndGain_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("gainIndex");
    QTest::addColumn<CRect>("handle");
    // x(1000) = 509, y(0) = 100, y(+6) = 70, then (+35, +10)
    QTest::newRow("0 dB band on the 0 dB line") << 1000 << 300 << rect(536, 102, 552, 118);
    // Each handle spans 8 pixels on either side of the shifted point. A centre x of 544 gives
    // 536..552, and a centre y of 80 gives 72..88.
    QTest::newRow("+6 dB band") << 1000 << 360 << rect(536, 72, 552, 88);
    QTest::newRow("left edge: handle centred on x = 0") << 20 << 360 << rect(27, 72, 43, 88);
    // 10 Hz lies left of the plot, but the centre is held at x = 0, so this row expects the same
    // rectangle as 20 Hz.
    QTest::newRow("below the plot's left edge stays at -8") << 10 << 360 << rect(27, 72, 43, 88);
    QTest::newRow("right edge") << 20000 << 360 << rect(927, 72, 943, 88);
    QTest::newRow("beyond the right edge held at W + 8") << 40000 << 360 << rect(927, 72, 943, 88);
    // +20 dB maps to y 0, so the handle would start at plot y -8. It is held at plot 0 instead,
    // which is widget 10.
    QTest::newRow("+20 dB: top held at 0") << 1000 << 500 << rect(536, 10, 552, 26);
    // -45 dB maps below y 300, and the bottom is held at plot 308, which is widget 318.
    QTest::newRow("-45 dB: bottom held at H + 8") << 1000 << -150 << rect(536, 302, 552, 318);
}

void FilterHandlesTest::bandHandleSitsOnFrequencyAndGain()
{
    QFETCH(int, hz);
    QFETCH(int, gainIndex);
    QFETCH(CRect, handle);
    COMPARE_RECT(CFilterHandles(kMap, band(hz, gainIndex)).handle, handle);
}

void FilterHandlesTest::bypassedBandHandleSitsOnTheZeroLine()
{
    CFilter f = band(1000, 360);
    f.setBypass(1);
    // With bypass set, the handle sits on the 0 dB line even though the gain is still +6 dB, and
    // the label text also reads 0.0dB.
    COMPARE_RECT(CFilterHandles(kMap, f).handle, rect(536, 102, 552, 118));
    QCOMPARE(f.labelText(), std::string("1000Hz 1.00Oct 0.0dB"));
}

void FilterHandlesTest::bandLabelHangsBelowAndStaysInside_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("gainIndex");
    QTest::addColumn<int>("type");
    QTest::addColumn<CRect>("label");
    // The label starts at the handle's left edge (536), and its top is 9 pixels below the handle's
    // bottom: 88 + 9 = 97.
    QTest::newRow("peaking band") << 1000 << 360 << int(CFilter::Peaking) << rect(536, 97, 702, 113);
    QTest::newRow("shelf is shorter") << 1000 << 360 << int(CFilter::LowShelf) << rect(536, 97, 642, 113);
    // At the right edge the label moves left so that it ends at 935, the plot's right edge in
    // widget coordinates.
    QTest::newRow("peaking at the right edge pulled back")
        << 20000 << 360 << int(CFilter::Peaking) << rect(765, 97, 935, 113);
    QTest::newRow("shelf at the right edge pulled back")
        << 20000 << 360 << int(CFilter::HighShelf) << rect(819, 97, 935, 113);
    // Here the handle already reaches 318, so the label starts at 317 instead of 9 pixels below
    // it.
    QTest::newRow("below the plot the top moves up") << 1000 << -150 << int(CFilter::Peaking) << rect(536, 317, 702, 343);
}

void FilterHandlesTest::bandLabelHangsBelowAndStaysInside()
{
    QFETCH(int, hz);
    QFETCH(int, gainIndex);
    QFETCH(int, type);
    QFETCH(CRect, label);
    COMPARE_RECT(CFilterHandles(kMap, band(hz, gainIndex, type)).label, label);
}

void FilterHandlesTest::bandwidthHandlesBracketTheBand()
{
    const CFilterHandles boost(kMap, band(1000, 360));
    // centre of the handle (80) + 10 for a boost; x(500) = 419, x(2000) = 600
    COMPARE_RECT(boost.bandwidth[0], rect(450, 86, 458, 94));
    // Bandwidth handles are 8 pixels square and centred on the band's edges. x(2000) = 600 plus 35
    // gives 635, so the handle runs 631..639.
    COMPARE_RECT(boost.bandwidth[1], rect(631, 86, 639, 94));

    const CFilterHandles cut(kMap, band(1000, 240)); // -6 dB: handle centre 140, bandwidth handles above it
    // For a cut, the bandwidth handles sit 10 above the handle centre instead: 140 - 10 = 130, so
    // they run 126..134.
    QCOMPARE(cut.bandwidth[0].top, 126);
    QCOMPARE(cut.bandwidth[1].bottom, 134);
}

void FilterHandlesTest::crossoverHandles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("hz");
    QTest::addColumn<CRect>("handle");
    QTest::addColumn<CRect>("label");
    // high-pass at +5 dB (y 75), low-pass at -1 dB (y 105)
    QTest::newRow("high-pass off at the left edge")
        << int(CFilter::HighPass) << 20 << rect(27, 85, 43, 101) << rect(27, 110, 93, 126);
    // A crossover handle's top is 10 below the mapped level rather than centred on it, so y 75
    // gives a top of 85. The label again starts 9 below the handle's bottom.
    QTest::newRow("high-pass at 1000 Hz")
        << int(CFilter::HighPass) << 1000 << rect(536, 85, 552, 101) << rect(536, 110, 602, 126);
    QTest::newRow("low-pass off at the right edge")
        << int(CFilter::LowPass) << 20000 << rect(927, 115, 943, 131) << rect(869, 140, 935, 156);
    QTest::newRow("low-pass above 20000 Hz")
        << int(CFilter::LowPass) << 30000 << rect(927, 115, 943, 131) << rect(869, 140, 935, 156);
    // x(19585) = 897: the handle would end at 905, past W, so it runs W - 8 .. W + 8
    QTest::newRow("low-pass just inside the edge")
        << int(CFilter::LowPass) << 19585 << rect(927, 115, 943, 131) << rect(869, 140, 935, 156);
    // x(18000) = 886, plus 35 gives a centre of 921, and the handle keeps 8 pixels on each side of
    // it. The label is still held so that it ends at 935.
    QTest::newRow("low-pass further in keeps its place")
        << int(CFilter::LowPass) << 18000 << rect(913, 115, 929, 131) << rect(869, 140, 935, 156);
}

void FilterHandlesTest::crossoverHandles()
{
    QFETCH(int, type);
    QFETCH(int, hz);
    QFETCH(CRect, handle);
    QFETCH(CRect, label);
    const CFilterHandles placed(kMap, crossover(type, hz));
    COMPARE_RECT(placed.handle, handle);
    COMPARE_RECT(placed.label, label);
}

void FilterHandlesTest::curveOutlineIsClosedOnTheZeroLine()
{
    CFilter f = band(1000, 360);
    QPolygon outline = kMap.outline(f.response);
    // The outline holds one point per grid point plus one closing point at each end.
    QCOMPARE(outline.size(), DataDefine::kGridPoints + 2);
    // Both end points sit on the 0 dB row (100 + 10) at the plot's left and right edges. This
    // closes the shaded shape on the zero line.
    QCOMPARE(outline[0], QPoint(35, 110));
    QCOMPARE(outline[DataDefine::kGridPoints + 1], QPoint(900 + 35, 110));
    QCOMPARE(outline[1 + 136], QPoint(509 + 35, 70 + 10)); // +6 dB at 1000 Hz
    QCOMPARE(outline[1].y(), 110);                           // flat far from the band

    f.setGainIndex(240); // the outline follows every recompute
    outline = kMap.outline(f.response);
    // -6 dB maps to y 130, and the widget offset adds 10.
    QCOMPARE(outline[1 + 136].y(), 130 + 10);
}

QTEST_MAIN(FilterHandlesTest)
#include "FilterHandlesTest.moc"
