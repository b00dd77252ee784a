// The noise-gate page: threshold entry, spin and fader moving together, the fader's ends,
// the gate switch and the linked inputs.

#include "PagesSupport.h"

#include "controls/NumSpin.h"
#include "editors/GatePage.h"
#include "editors/PageFader.h"

#include <QComboBox>
#include <QPushButton>

using Side = CEdit::Side;

class GatePageTest : public QObject {
    Q_OBJECT
private slots:
    void thresholdShowsOnEntryAndFader_data();
    void thresholdShowsOnEntryAndFader();
    void faderMovesTheGateAndStopsAtItsEnds();
    void spinAndTypedThresholdsReachTheLinkedInputs();
    void stateListSwitchesTheGate();
    void isAnInputPageWhicheverSideItIsShownFor();
};

// A threshold code c reads c - 120 dBu at 1 dB per code, from 0 (-120) to 130 (+10). The fader
// runs from the top down, at position 130 - c.
void GatePageTest::thresholdShowsOnEntryAndFader_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("bottom, -120 dBu") << 0 << "-120.0" << 130;
    QTest::newRow("0 dBu") << 120 << "0.0" << 10;
    QTest::newRow("top, +10 dBu") << 130 << "10.0" << 0;
}

void GatePageTest::thresholdShowsOnEntryAndFader()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, position);
    PageScreen screen;
    // The value is stored before the page opens, so the page must show it on opening.
    screen.program().input(2).gateThreshold = static_cast<uint8_t>(code);
    auto page = screen.page<CGatePage>(CEditorPages::Gate, true, 2);
    QVERIFY(page);
    QCOMPARE(page->entry(2)->text(), text);
    QCOMPARE(page->fader(2)->value(), position);
    // The spin's position is the raw code, not the fader's inverted one.
    QCOMPARE(page->spin(2)->position(), code);
}

void GatePageTest::faderMovesTheGateAndStopsAtItsEnds()
{
    PageScreen screen;
    // The input starts one code above the bottom, so a single Down step reaches it.
    screen.program().input(0).gateThreshold = 1;
    auto page = screen.page<CGatePage>(CEditorPages::Gate, true, 0);
    CPageFader *fader = page->fader(0);
    fader->setStepPeriodMs(0);

    QTest::keyClick(fader, Qt::Key_Down);
    QCOMPARE(int(screen.program().input(0).gateThreshold), 0);
    QCOMPARE(page->entry(0)->text(), QStringLiteral("-120.0"));
    // The dirty flag is cleared so the next step can show that nothing was sent.
    screen.program().input(0).gateDirty = 0;
    QTest::keyClick(fader, Qt::Key_Down); // the bottom end: nothing moves, nothing is sent
    QCOMPARE(int(screen.program().input(0).gateThreshold), 0);
    QCOMPARE(screen.program().input(0).gateDirty, 0);
    QCOMPARE(fader->value(), 130);

    fader->setSliderDown(true);
    // Position 5 is code 130 - 5 = 125, which reads +5.0.
    fader->setSliderPosition(5);
    fader->setSliderDown(false);
    QCOMPARE(int(screen.program().input(0).gateThreshold), 125);
    QCOMPARE(page->entry(0)->text(), QStringLiteral("5.0"));
}

void GatePageTest::spinAndTypedThresholdsReachTheLinkedInputs()
{
    PageScreen screen;
    screen.edits().joinGroup(Side::Input, 3, screen.program().links.inputGroup(1)); // D joins B
    auto page = screen.page<CGatePage>(CEditorPages::Gate, true, 1);

    // Ten steps down from the default 120 gives 110 (-10 dBu) on input 1 and on linked input 3.
    // Both faders then sit at 130 - 110 = 20.
    page->spin(1)->stepBy(-10);
    QCOMPARE(int(screen.program().input(1).gateThreshold), 110);
    QCOMPARE(int(screen.program().input(3).gateThreshold), 110);
    QCOMPARE(page->fader(1)->value(), 20);
    QCOMPARE(page->fader(3)->value(), 20);
    QCOMPARE(page->entry(3)->text(), QStringLiteral("-10.0"));
    // Input 0 is not in the group, so it keeps the default 120.
    QCOMPARE(int(screen.program().input(0).gateThreshold), 120);

    typeInto(page->entry(1), QStringLiteral("50")); // above +10 dBu
    // 50 dBu is held to the top code 130, and the linked input's entry shows the same.
    QCOMPARE(int(screen.program().input(1).gateThreshold), 130);
    QCOMPARE(page->entry(1)->text(), QStringLiteral("10.0"));
    QCOMPARE(page->entry(3)->text(), QStringLiteral("10.0"));
}

void GatePageTest::stateListSwitchesTheGate()
{
    PageScreen screen;
    auto page = screen.page<CGatePage>(CEditorPages::Gate, true, 0);
    QComboBox *state = page->stateList(0);
    QCOMPARE(state->currentText(), QStringLiteral("disable")); // a new input's gate is off

    // Index 0 turns the gate on, and the emit stands in for the user's pick as choose() does.
    state->setCurrentIndex(0);
    emit state->activated(0);
    QCOMPARE(int(screen.program().input(0).gateOff), 0);
    // With the gate on, the text reports the threshold, here the default code 120.
    QCOMPARE(screen.program().input(0).gateText(), std::string("0.0dBu"));
    QVERIFY(screen.program().input(0).gateDirty != 0);

    state->setCurrentIndex(1);
    emit state->activated(1);
    // Index 1 turns the gate off and the text becomes the word only.
    QVERIFY(screen.program().input(0).gateOff != 0);
    QCOMPARE(screen.program().input(0).gateText(), std::string("Disable"));
    QCOMPARE(int(screen.program().input(0).gateThreshold), 120); // the threshold stays
}

void GatePageTest::isAnInputPageWhicheverSideItIsShownFor()
{
    PageScreen screen;
    // Asked for output 6, the page still lays out the four inputs, lettered from A, and lands on
    // input 3.
    auto page = screen.page<CGatePage>(CEditorPages::Gate, false, 6);
    QCOMPARE(page->columnCount(), 4);
    QCOMPARE(page->channelButton(0)->text(), QStringLiteral("CHA"));
    QCOMPARE(page->currentChannel(), 3);
}

QTEST_MAIN(GatePageTest)
#include "GatePageTest.moc"
