#include "GraphTestSupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

/// The graph's change report to the editor that owns it: coalesced per period, sent
/// only while an owner is registered.
class FStaticReportTest : public QObject {
    Q_OBJECT

private slots:
    void dragStepsAreReportedOncePerPeriod();
    void bandwidthDragIsReportedWithItsBand();
    void noOwnerNoReportButFiltersChange_data();
    void noOwnerNoReportButFiltersChange();
    void hoverWithoutChangeIsNotReported();
};

namespace {
constexpr int kTimeoutMs = 5000; // loaded CI machines
constexpr int kQuietMs = 4 * CFStatic::kReportPeriodMs;
} // namespace

void FStaticReportTest::dragStepsAreReportedOncePerPeriod()
{
    GraphFixture fx;
    QObject editor;
    fx.graph.setMode(CFStatic::InputEq);
    fx.graph.setOwner(&editor);
    QSignalSpy spy(&fx.graph, &CFStatic::bandDragged);

    // forty changing steps with no event loop in between: one report
    CFilter &band2 = fx.inputFilter(0, 2);
    drag(&fx.graph, fx.handleCentre(band2), fx.handleCentre(band2) + QPoint(120, -60), 40);
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, kTimeoutMs);

    // a second burst on another band; a late duplicate of the first would show up as
    // band 2 in the second place
    CFilter &band5 = fx.inputFilter(0, 5);
    drag(&fx.graph, fx.handleCentre(band5), fx.handleCentre(band5) + QPoint(-50, 40), 40);
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 2, kTimeoutMs);

    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 5);
}

void FStaticReportTest::bandwidthDragIsReportedWithItsBand()
{
    GraphFixture fx;
    QObject editor;
    fx.graph.setOutput(3);
    fx.graph.setMode(CFStatic::OutputEq);
    fx.graph.setOwner(&editor);
    QSignalSpy spy(&fx.graph, &CFStatic::bandDragged);

    CFilter &band = fx.outputFilter(3, 1);
    band.setGainIndex(250);
    band.setBandwidthIndex(95);
    hover(&fx.graph, fx.handleCentre(band));
    const QPoint grab = fx.bandwidthHandleCentre(band, 1);
    hover(&fx.graph, grab);
    drag(&fx.graph, grab, grab + QPoint(60, 0));

    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, kTimeoutMs);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
}

void FStaticReportTest::noOwnerNoReportButFiltersChange_data()
{
    QTest::addColumn<int>("ownerCase");
    QTest::newRow("never registered") << 0;
    QTest::newRow("cleared") << 1;
    QTest::newRow("owner destroyed") << 2;
}

void FStaticReportTest::noOwnerNoReportButFiltersChange()
{
    QFETCH(int, ownerCase);
    GraphFixture fx;
    auto editor = std::make_unique<QObject>();
    if (ownerCase >= 1)
        fx.graph.setOwner(editor.get());
    if (ownerCase == 1)
        fx.graph.setOwner(nullptr);
    if (ownerCase == 2)
        editor.reset();
    fx.graph.setMode(CFStatic::InputEq);
    QSignalSpy spy(&fx.graph, &CFStatic::bandDragged);

    CFilter &band = fx.inputFilter(0, 3);
    const int freq = band.freq;
    fx.program.clearChangeFlags();
    drag(&fx.graph, fx.handleCentre(band), fx.handleCentre(band) + QPoint(90, -40));
    QVERIFY(band.freq != freq);
    QCOMPARE(band.changed, 1);

    QTest::qWait(kQuietMs); // several report periods pass without a report
    QCOMPARE(spy.count(), 0);
    QCOMPARE(fx.graph.owner(), nullptr);
}

void FStaticReportTest::hoverWithoutChangeIsNotReported()
{
    GraphFixture fx;
    QObject editor;
    fx.graph.setMode(CFStatic::InputEq);
    fx.graph.setOwner(&editor);
    QSignalSpy spy(&fx.graph, &CFStatic::bandDragged);

    CFilter &band = fx.inputFilter(0, 1);
    hover(&fx.graph, fx.handleCentre(band));
    // press and release without moving changes nothing
    QTest::mouseClick(&fx.graph, Qt::LeftButton, Qt::NoModifier, fx.handleCentre(band));
    QTest::qWait(kQuietMs);
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(FStaticReportTest)
#include "FStaticReportTest.moc"
