#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "scales/ScaleSet.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// The spin button and its buddy box: stepping within the range, and how often a held
// button tells the parent.
class NumSpinTest : public QObject
{
    Q_OBJECT

private:
    struct Pair {
        CNumEdit edit;
        CNumSpin spin;
        Pair(int minimum, int maximum)
        {
            edit.setKind(CValueScale::Hertz);
            spin.setBuddy(&edit);
            spin.setRange(minimum, maximum);
            spin.resize(16, 24);
        }
    };
    static QPoint upArrow(const CNumSpin &spin) { return {spin.width() / 2, spin.height() / 4}; }
    static QPoint downArrow(const CNumSpin &spin) { return {spin.width() / 2, spin.height() * 3 / 4}; }

private slots:
    void rangeGoesToTheBuddy();
    void scaleGoesToTheBuddyWithItsUnit();
    void stepsAreClampedAndToldAtOnce();
    void stepStartsFromTypedText();
    void heldButtonTellsOncePerPeriodAndOnRelease();
    void releaseWithoutAChangeTellsNothing();
    void hidingAHeldButtonReleasesIt();
    void holdingForASecondStepsOftenButTellsRarely();
};

void NumSpinTest::rangeGoesToTheBuddy()
{
    Pair p(20, 20000);
    QCOMPARE(p.edit.minimum(), 20);
    QCOMPARE(p.edit.maximum(), 20000);
    QCOMPARE(p.spin.position(), 20);
    QVERIFY(!p.spin.setPosition(19));
    QVERIFY(p.spin.setPosition(1000));
    QCOMPARE(p.edit.value(), 1000);
    QCOMPARE(p.edit.text(), QStringLiteral("1000"));
    QVERIFY(p.edit.setValue(500));
    QCOMPARE(p.spin.position(), 500);
}

void NumSpinTest::scaleGoesToTheBuddyWithItsUnit()
{
    // a scale set before the buddy exists still reaches it: range, rule, temperature and unit
    const CScaleSet &smaller = CScaleSet::forModel(0);
    CNumSpin spin;
    spin.setScale(smaller.delayFeet.withTemperature(20));
    CNumEdit edit;
    spin.setBuddy(&edit);
    QCOMPARE(edit.kind(), int(CValueScale::SmallDelayFeet));
    QCOMPARE(edit.unit(), QStringLiteral("ft"));
    QCOMPARE(spin.maximum(), 1465);
    QCOMPARE(edit.maximum(), 1465);
    QVERIFY(spin.setPosition(476));
    QCOMPARE(edit.text(), QStringLiteral("11.3"));

    // a new scale on a spin with a buddy moves the box to it at once
    spin.setScale(CScaleSet::forModel(3).inputGain);
    QCOMPARE(edit.unit(), QStringLiteral("dB"));
    QCOMPARE(edit.maximum(), 460);
    QVERIFY(spin.setPosition(400));
    QCOMPARE(edit.text(), QStringLiteral("0.0"));
    spin.stepBy(1);
    QCOMPARE(edit.text(), QStringLiteral("0.1"));
}

void NumSpinTest::stepsAreClampedAndToldAtOnce()
{
    Pair p(0, 10);
    QSignalSpy edited(&p.spin, &CNumSpin::valueEdited);
    p.spin.stepBy(1);
    QCOMPARE(p.edit.text(), QStringLiteral("1"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.last().at(0).toInt(), 1);
    p.spin.stepBy(20);
    QCOMPARE(p.spin.position(), 10);
    QCOMPARE(edited.count(), 2);
    QCOMPARE(edited.last().at(0).toInt(), 10);
    p.spin.stepBy(1); // already at the top
    QCOMPARE(p.spin.position(), 10);
    QCOMPARE(edited.count(), 2);
    p.spin.stepBy(-25);
    QCOMPARE(p.spin.position(), 0);
    QCOMPARE(edited.count(), 3);
}

void NumSpinTest::stepStartsFromTypedText()
{
    Pair p(0, 100);
    p.edit.selectAll();
    QTest::keyClicks(&p.edit, QStringLiteral("50"));
    p.spin.stepBy(1);
    QCOMPARE(p.edit.value(), 51);
    QCOMPARE(p.edit.text(), QStringLiteral("51"));
    QVERIFY(!p.edit.isTextChanged());
}

void NumSpinTest::heldButtonTellsOncePerPeriodAndOnRelease()
{
    Pair p(0, 100);
    p.spin.setNotifyPeriodMs(50);
    p.spin.setRepeatTimes(600000, 600000); // only this test's own steps, no repeats
    QSignalSpy edited(&p.spin, &CNumSpin::valueEdited);

    QTest::mousePress(&p.spin, Qt::LeftButton, Qt::NoModifier, upArrow(p.spin));
    QVERIFY(p.spin.isHeld());
    QCOMPARE(p.edit.value(), 1); // the press steps and shows at once
    for (int i = 0; i < 5; ++i)
        p.spin.stepBy(1);
    QCOMPARE(p.edit.text(), QStringLiteral("6"));
    QCOMPARE(edited.count(), 0); // but tells nobody while held

    QTRY_COMPARE_WITH_TIMEOUT(edited.count(), 1, 10000);
    QCOMPARE(edited.at(0).at(0).toInt(), 6);

    for (int i = 0; i < 3; ++i)
        p.spin.stepBy(1);
    QTRY_COMPARE_WITH_TIMEOUT(edited.count(), 2, 10000);
    QCOMPARE(edited.at(1).at(0).toInt(), 9);

    p.spin.stepBy(1);
    QTest::mouseRelease(&p.spin, Qt::LeftButton, Qt::NoModifier, upArrow(p.spin));
    QVERIFY(!p.spin.isHeld());
    QCOMPARE(edited.count(), 3); // the release tells at once
    QCOMPARE(edited.at(2).at(0).toInt(), 10);

    p.spin.stepBy(-1); // released again: every step is told at once
    QCOMPARE(edited.count(), 4);
    QCOMPARE(edited.at(3).at(0).toInt(), 9);
}

void NumSpinTest::releaseWithoutAChangeTellsNothing()
{
    Pair p(0, 10);
    p.spin.setPosition(10);
    QSignalSpy edited(&p.spin, &CNumSpin::valueEdited);
    QTest::mousePress(&p.spin, Qt::LeftButton, Qt::NoModifier, upArrow(p.spin));
    QTest::mouseRelease(&p.spin, Qt::LeftButton, Qt::NoModifier, upArrow(p.spin));
    QCOMPARE(edited.count(), 0);
    QCOMPARE(p.spin.position(), 10);

    QTest::mousePress(&p.spin, Qt::LeftButton, Qt::NoModifier, downArrow(p.spin));
    QTest::mouseRelease(&p.spin, Qt::LeftButton, Qt::NoModifier, downArrow(p.spin));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(p.spin.position(), 9);
}

void NumSpinTest::hidingAHeldButtonReleasesIt()
{
    Pair p(0, 10);
    p.spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.spin));
    p.spin.setRepeatTimes(600000, 600000);
    QSignalSpy edited(&p.spin, &CNumSpin::valueEdited);
    QTest::mousePress(&p.spin, Qt::LeftButton, Qt::NoModifier, upArrow(p.spin));
    QCOMPARE(edited.count(), 0);
    p.spin.hide();
    QVERIFY(!p.spin.isHeld());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 1);
}

void NumSpinTest::holdingForASecondStepsOftenButTellsRarely()
{
    Pair p(0, 100000);
    p.spin.setRepeatTimes(5, 5);
    QCOMPARE(p.spin.notifyPeriodMs(), 400);
    QSignalSpy edited(&p.spin, &CNumSpin::valueEdited);

    QElapsedTimer held;
    held.start();
    QTest::mousePress(&p.spin, Qt::LeftButton, Qt::NoModifier, upArrow(p.spin));
    QTRY_VERIFY_WITH_TIMEOUT(held.elapsed() >= 1000 && p.edit.value() >= 20, 20000);
    const int whileHeld = edited.count();
    const qint64 elapsed = held.elapsed();
    QTest::mouseRelease(&p.spin, Qt::LeftButton, Qt::NoModifier, upArrow(p.spin));

    // many steps, yet at most one notification per period while held (timers may fire a
    // little early, so allow a tenth) and at most one more on release
    QVERIFY2(whileHeld >= 1, "a held button tells its parent once a period");
    QVERIFY2(whileHeld <= elapsed / 360 + 1, qPrintable(QStringLiteral("%1 in %2 ms").arg(whileHeld).arg(elapsed)));
    QVERIFY(edited.count() <= whileHeld + 1);
    QVERIFY(p.edit.value() > edited.count());
    // the parent ends up with the code the box shows
    QCOMPARE(edited.last().at(0).toInt(), p.edit.value());
}

QTEST_MAIN(NumSpinTest)
#include "NumSpinTest.moc"
