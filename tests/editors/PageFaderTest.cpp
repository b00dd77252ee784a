// The page fader: position = top - code, arrow steps paced, page steps ignored, the thumb
// taken at every new position.

#include "editors/PageFader.h"

#include <QSignalSpy>
#include <QtTest>

// Tests a fader whose slider position is the range top minus a code. setCodeRange puts the slider
// between top - maxCode and top, setCode shows a code without a signal, and codeEdited fires only
// for moves the operator makes. The arrow keys are checked for being paced by a step period, for
// stopping at either end and for ignoring page and Home keys. The thumb is checked for sending one
// edit for each distinct position while held.
class PageFaderTest : public QObject {
    Q_OBJECT
private slots:
    void positionsStandForCodes_data();
    void positionsStandForCodes();
    void arrowStepsArePacedAndGathered();
    void arrowsStopAtTheEndsAndPageStepsAreIgnored();
    void thumbTakesEveryNewPosition();
};

void PageFaderTest::positionsStandForCodes_data()
{
    QTest::addColumn<int>("maxCode");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shownCode");
    // 460 - 400 = 60, and reading the code back gives 400.
    QTest::newRow("gain 0 dB") << 460 << 460 << 400 << 60 << 400;
    QTest::newRow("gain loudest at the top") << 460 << 460 << 460 << 0 << 460;
    // The range runs from 32000 - 52800 = -20800 up to 32000, so code 0 sits at the top position
    // and code 52800 at the bottom.
    QTest::newRow("4x8 delay 0 at 32000") << 52800 << 32000 << 0 << 32000 << 0;
    QTest::newRow("4x8 delay 1000 ms at -20800") << 52800 << 32000 << 52800 << -20800 << 52800;
    // Out-of-range codes are clamped: 200 shows as 130 at position 0, and -5 shows as 0 at
    // position 130.
    QTest::newRow("a code above the range shows the top") << 130 << 130 << 200 << 0 << 130;
    QTest::newRow("a negative code shows the bottom") << 130 << 130 << -5 << 130 << 0;
}

void PageFaderTest::positionsStandForCodes()
{
    QFETCH(int, maxCode);
    QFETCH(int, top);
    QFETCH(int, code);
    QFETCH(int, position);
    QFETCH(int, shownCode);
    CPageFader fader;
    fader.show();
    fader.setCodeRange(maxCode, top);
    QCOMPARE(fader.minimum(), top - maxCode);
    QCOMPARE(fader.maximum(), top);
    QSignalSpy edited(&fader, &CPageFader::codeEdited);
    fader.setCode(code);
    QCOMPARE(fader.value(), position);
    QCOMPARE(fader.code(), shownCode);
    QCOMPARE(edited.count(), 0); // showing a value tells nobody
}

void PageFaderTest::arrowStepsArePacedAndGathered()
{
    // A held arrow must not step the unit at the key-repeat rate: one step at once, the
    // rest of the period's presses gathered into one step when it ends.
    CPageFader fader;
    fader.show();
    fader.setCodeRange(460, 460);
    fader.setCode(400);
    fader.setStepPeriodMs(1000); // long enough that five presses land inside one period
    QSignalSpy edited(&fader, &CPageFader::codeEdited);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&fader, Qt::Key_Up);
    // Only the first of the five presses is sent at once; the other four wait as a single pending
    // step.
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 401);
    QCOMPARE(fader.code(), 401);
    QVERIFY(fader.hasPendingStep());

    // When the period ends, the four gathered presses send one step, to 402 rather than 405.
    QTRY_COMPARE_WITH_TIMEOUT(edited.count(), 2, 15000);
    QCOMPARE(edited.at(1).at(0).toInt(), 402);
    QCOMPARE(fader.code(), 402);
    QVERIFY(!fader.hasPendingStep());
}

void PageFaderTest::arrowsStopAtTheEndsAndPageStepsAreIgnored()
{
    CPageFader fader;
    fader.show();
    fader.setCodeRange(130, 130);
    // A zero period lets each arrow step be sent at once, so the final Down can be counted without
    // waiting.
    fader.setStepPeriodMs(0);
    QSignalSpy edited(&fader, &CPageFader::codeEdited);

    fader.setCode(0);
    QTest::keyClick(&fader, Qt::Key_Down);
    QCOMPARE(fader.code(), 0);
    // Code 0 is position 130, the slider's maximum; Down would take the code below 0, so it stays
    // and nothing is sent.
    QCOMPARE(fader.value(), 130);
    fader.setCode(130);
    QTest::keyClick(&fader, Qt::Key_Up);
    QCOMPARE(fader.code(), 130);
    QCOMPARE(edited.count(), 0);

    fader.setCode(60);
    QTest::keyClick(&fader, Qt::Key_PageUp);
    QTest::keyClick(&fader, Qt::Key_PageDown);
    QTest::keyClick(&fader, Qt::Key_Home);
    QCOMPARE(fader.code(), 60);
    QCOMPARE(edited.count(), 0);

    QTest::keyClick(&fader, Qt::Key_Down);
    QCOMPARE(fader.code(), 59);
    QCOMPARE(edited.count(), 1);
}

void PageFaderTest::thumbTakesEveryNewPosition()
{
    CPageFader fader;
    fader.show();
    fader.setCodeRange(52800, 32000);
    fader.setCode(0);
    QSignalSpy edited(&fader, &CPageFader::codeEdited);
    // While the thumb is held, each new position sends top - position: 32000 - 22400 = 9600, then
    // 32000 + 20800 = 52800.
    fader.setSliderDown(true);
    fader.setSliderPosition(22400);
    fader.setSliderPosition(22400); // no move, no edit
    fader.setSliderPosition(-20800);
    fader.setSliderDown(false);
    QCOMPARE(edited.count(), 2);
    QCOMPARE(edited.at(0).at(0).toInt(), 9600);
    QCOMPARE(edited.at(1).at(0).toInt(), 52800);
    QCOMPARE(fader.code(), 52800);
}

QTEST_MAIN(PageFaderTest)
#include "PageFaderTest.moc"
