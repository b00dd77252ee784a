// The limiter / compressor page: the release text, what is enabled for a limiter and a
// compressor and in automatic timing, the attack that follows the high-pass, typed values
// held to the range and the linked outputs; the smaller screens' limiter-only page.

#include "PagesSupport.h"

#include "controls/NumSpin.h"
#include "editors/LimitPage.h"

#include <QComboBox>

using Side = CEdit::Side;

class LimitPageTest : public QObject {
    Q_OBJECT
private slots:
    void releaseReadsAsMultipleAndTime_data();
    void releaseReadsAsMultipleAndTime();
    void ratioAndClipLimitOnlyForTheCompressor();
    void autoTimingShowsWhatTheUnitUsesAndManualRestores();
    void autoAttackFollowsTheHighPass_data();
    void autoAttackFollowsTheHighPass();
    void typedValuesAreHeldToTheRange_data();
    void typedValuesAreHeldToTheRange();
    void linkedOutputsTakeEveryDynamicsValue();
    void smallerScreensHaveTheLimiterOnly();
};

// Release codes 0 to 5 are 2X, 4X, 6X, 8X, 16X and 32X of the attack time. For example, code 5
// with attack 20 (14 ms) is 32 × 14 = 448 ms. Code 6 has no multiple and gives empty text.
void LimitPageTest::releaseReadsAsMultipleAndTime_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<int>("attack");
    QTest::addColumn<QString>("text");
    QTest::newRow("32X of 14 ms") << 5 << 20 << "32X (448ms)";
    QTest::newRow("4X of 10 ms") << 1 << 16 << "4X (40ms)";
    QTest::newRow("2X of 0.6 ms") << 0 << 3 << "2X (1.2ms)";
    // Attack 6 is 0.9 ms, so 8X keeps its tenth and reads 7.2ms.
    QTest::newRow("8X of 0.9 ms, the last tenth") << 3 << 6 << "8X (7.2ms)";
    QTest::newRow("16X of 1 ms, the first whole ms") << 4 << 7 << "16X (16ms)";
    QTest::newRow("6X of 100 ms") << 2 << 106 << "6X (600ms)";
    QTest::newRow("32X of 100 ms, the longest text") << 5 << 106 << "32X (3200ms)";
    QTest::newRow("a release the unit lacks") << 6 << 20 << "";
}

void LimitPageTest::releaseReadsAsMultipleAndTime()
{
    QFETCH(int, release);
    QFETCH(int, attack);
    QFETCH(QString, text);
    QCOMPARE(CLimitPage::releaseText(release, attack), text);
    // A release with no text is checked only as text, not on a page.
    if (release > 5)
        return;
    // and the page shows it for a stored output, and again as the attack moves
    PageScreen screen;
    screen.program().output(2).limRelease = static_cast<uint8_t>(release);
    screen.program().output(2).limAttack = static_cast<uint8_t>(attack);
    auto page = screen.page<CLimitPage>(CEditorPages::Limit, false, 2);
    QCOMPARE(page->releaseEntry(2)->text(), text);
    // One attack step, down or up depending on the row, must redraw the release text with the new
    // attack time.
    page->attackSpin(2)->stepBy(attack > 6 ? -1 : 1);
    QCOMPARE(page->releaseEntry(2)->text(),
             CLimitPage::releaseText(release, attack > 6 ? attack - 1 : attack + 1));
    QVERIFY(page->releaseEntry(2)->text() != text);
}

void LimitPageTest::ratioAndClipLimitOnlyForTheCompressor()
{
    PageScreen screen;
    // A new output starts as a limiter, with the ratio and clip limit disabled.
    auto page = screen.page<CLimitPage>(CEditorPages::Limit, false, 0);
    QVERIFY(page->hasCompressor());
    QCOMPARE(page->typeList(0)->currentText(), QStringLiteral("limit"));
    QVERIFY(!page->ratioList(0)->isEnabled());
    QVERIFY(!page->clipEntry(0)->isEnabled());
    QVERIFY(!page->clipSpin(0)->isEnabled());
    QCOMPARE(page->ratioList(0)->itemText(7), QStringLiteral("1:maxmum"));

    // Choosing the compressor stores dynType 1, raises the dirty flag and enables the ratio and
    // clip limit on this output only.
    page->typeList(0)->setCurrentIndex(CLimitPage::Compressor);
    emit page->typeList(0)->activated(CLimitPage::Compressor);
    QCOMPARE(screen.program().output(0).dynType, 1);
    QVERIFY(screen.program().output(0).dynDirty != 0);
    QVERIFY(page->ratioList(0)->isEnabled());
    QVERIFY(page->clipEntry(0)->isEnabled());
    QVERIFY(page->clipSpin(0)->isEnabled());
    QVERIFY(!page->ratioList(1)->isEnabled()); // another output stays a limiter

    page->ratioList(0)->setCurrentIndex(3);
    emit page->ratioList(0)->activated(3);
    // The ratio list's index is stored as the ratio code.
    QCOMPARE(screen.program().output(0).compRatio, 3);

    page->typeList(0)->setCurrentIndex(CLimitPage::Limit);
    emit page->typeList(0)->activated(CLimitPage::Limit);
    QVERIFY(!page->ratioList(0)->isEnabled());
    QCOMPARE(screen.program().output(0).compRatio, 3); // kept for the compressor
}

void LimitPageTest::autoTimingShowsWhatTheUnitUsesAndManualRestores()
{
    PageScreen screen;
    CAudio_OutData &out = screen.program().output(1);
    out.limAttack = 20;  // 14 ms
    out.limRelease = 1;  // 4X
    out.eq.highPass().setFrequency(100);
    auto page = screen.page<CLimitPage>(CEditorPages::Limit, false, 1);
    // In manual timing the entry shows the stored attack, and release 4X of 14 ms reads 56ms.
    QCOMPARE(page->attackEntry(1)->text(), QStringLiteral("14"));
    QCOMPARE(page->releaseEntry(1)->text(), QStringLiteral("4X (56ms)"));

    page->modeList(1)->setCurrentIndex(CLimitPage::Auto);
    // Auto timing stores dynTiming 1 and disables both the attack and the release controls.
    emit page->modeList(1)->activated(CLimitPage::Auto);
    QCOMPARE(out.dynTiming, 1);
    QVERIFY(!page->attackEntry(1)->isEnabled());
    QVERIFY(!page->attackSpin(1)->isEnabled());
    QVERIFY(!page->releaseEntry(1)->isEnabled());
    QVERIFY(!page->releaseSpin(1)->isEnabled());
    // what the unit is sent in "auto": the high-pass's attack (8 ms at 100 Hz), release 16X
    QCOMPARE(page->attackSpin(1)->position(), out.effectiveAttack());
    QCOMPARE(page->attackEntry(1)->text(), QStringLiteral("8"));
    QCOMPARE(page->releaseSpin(1)->position(), out.effectiveRelease());
    QCOMPARE(page->releaseEntry(1)->text(), QStringLiteral("16X (128ms)"));
    QCOMPARE(int(out.limAttack), 20); // the stored values are kept
    QCOMPARE(int(out.limRelease), 1);

    // Back in manual, the controls reopen on the stored 14 ms and 4X, since auto did not overwrite
    // them.
    page->modeList(1)->setCurrentIndex(CLimitPage::Manual);
    emit page->modeList(1)->activated(CLimitPage::Manual);
    QCOMPARE(out.dynTiming, 0);
    QVERIFY(page->attackEntry(1)->isEnabled());
    QVERIFY(page->releaseSpin(1)->isEnabled());
    QCOMPARE(page->attackEntry(1)->text(), QStringLiteral("14"));
    QCOMPARE(page->releaseEntry(1)->text(), QStringLiteral("4X (56ms)"));
}

void LimitPageTest::autoAttackFollowsTheHighPass_data()
{
    QTest::addColumn<int>("highPassHz");
    QTest::addColumn<int>("attack");
    QTest::addColumn<QString>("text");
    // At 20 Hz the high-pass is off and auto uses code 51 (45 ms). At 2000 Hz it uses code 0 (0.3
    // ms).
    QTest::newRow("20 Hz, off") << 20 << 51 << "45";
    QTest::newRow("100 Hz") << 100 << 14 << "8";
    QTest::newRow("1999 Hz") << 1999 << 2 << "0.5";
    QTest::newRow("2000 Hz") << 2000 << 0 << "0.3";
}

void LimitPageTest::autoAttackFollowsTheHighPass()
{
    QFETCH(int, highPassHz);
    QFETCH(int, attack);
    QFETCH(QString, text);
    PageScreen screen;
    CAudio_OutData &out = screen.program().output(4);
    out.dynTiming = 1;
    // The high-pass starts away from the row's frequency, so the text differs before the edit and
    // the check after it proves the page followed.
    out.eq.highPass().setFrequency(highPassHz == 20 ? 500 : 20);
    // The page opens on output 0, yet column 4 must still follow output 4's edit.
    auto page = screen.page<CLimitPage>(CEditorPages::Limit, false, 0);
    QVERIFY(page->attackEntry(4)->text() != text);

    // the crossover editor moves the high-pass and says so through the service
    const auto crossover = screen.edits().subscribe([](const CEdit &) {});
    out.eq.highPass().setFrequency(highPassHz);
    // The filter index passed is two from the end of the equaliser. The service reports it as
    // another editor's edit, so the page reworks its auto attack.
    screen.edits().filterEdited(Side::Output, 4, out.eq.count() - 2, crossover);
    QCOMPARE(page->attackSpin(4)->position(), attack);
    QCOMPARE(page->attackEntry(4)->text(), text);
}

void LimitPageTest::typedValuesAreHeldToTheRange_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    const int all = CChannelsPage::AllChannels;
    // Threshold codes run from 0 (-30 dBu) to 500 (+20 dBu) at 0.1 dB per code, so -12.5 dBu is
    // 175 codes up.
    QTest::newRow("threshold above +20 dBu") << all << "threshold" << "25" << 500 << "20.0";
    QTest::newRow("threshold below -30 dBu") << all << "threshold" << "-40" << 0 << "-30.0";
    QTest::newRow("one channel: threshold above +20 dBu") << int(CChannelsPage::OneChannel) << "threshold" << "25"
                                                          << 500 << "20.0";
    QTest::newRow("one channel: threshold -12.5 dBu") << int(CChannelsPage::OneChannel) << "threshold" << "-12.5"
                                                        << 175 << "-12.5";
    // The attack is held to code 106 (100 ms), and 0.5 ms is code 2.
    QTest::newRow("attack above 100 ms") << all << "attack" << "250" << 106 << "100";
    QTest::newRow("attack 0.5 ms") << all << "attack" << "0.5" << 2 << "0.5";
    QTest::newRow("clip limit above 12 dB") << all << "clip" << "30" << 100 << "12.0";
}

void LimitPageTest::typedValuesAreHeldToTheRange()
{
    QFETCH(int, form);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, code);
    QFETCH(QString, shown);
    PageScreen screen;
    CAudio_OutData &out = screen.program().output(3);
    out.dynType = 1; // a compressor: the clip limit can be typed into
    CLimitPage page(*screen.view, CChannelsPage::Form(form));
    page.showChannel(false, 3);
    page.show();
    // The all-channels form uses output 3's own column, and the one-channel form uses its only
    // column.
    const int column = form == CChannelsPage::AllChannels ? 3 : 0;
    CNumEdit *entry = box == "threshold" ? page.thresholdEntry(column)
                      : box == "attack"  ? page.attackEntry(column)
                                         : page.clipEntry(column);
    QVERIFY(entry);
    typeInto(entry, typed);
    // Reads back the field that matches the box typed into.
    const int stored = box == "threshold" ? out.limThreshold : box == "attack" ? int(out.limAttack) : out.clipLimit;
    QCOMPARE(stored, code);
    QCOMPARE(entry->text(), shown);
}

void LimitPageTest::linkedOutputsTakeEveryDynamicsValue()
{
    PageScreen screen;
    // Output 1 joins output 0's group. Output 2 stays apart to show that the edits do not spread
    // to it.
    screen.edits().joinGroup(Side::Output, 1, screen.program().links.outputGroup(0));
    auto page = screen.page<CLimitPage>(CEditorPages::Limit, false, 0);
    page->modeList(0)->setCurrentIndex(CLimitPage::Auto);
    emit page->modeList(0)->activated(CLimitPage::Auto);
    QCOMPARE(screen.program().output(1).dynTiming, 1);
    QVERIFY(!page->attackEntry(1)->isEnabled());
    // The linked output's mode list follows as well, not just its stored value.
    QCOMPARE(page->modeList(1)->currentText(), QStringLiteral("auto"));
    QVERIFY(page->attackEntry(2)->isEnabled());

    typeInto(page->thresholdEntry(0), QStringLiteral("-6"));
    // -6 dBu is 60 codes under 0 dBu at 300, which gives 240.
    QCOMPARE(screen.program().output(1).limThreshold, 240);
    QCOMPARE(page->thresholdEntry(1)->text(), QStringLiteral("-6.0"));
    // Output 2 keeps a new output's threshold, code 500 (+20 dBu).
    QCOMPARE(screen.program().output(2).limThreshold, 500);
}

void LimitPageTest::smallerScreensHaveTheLimiterOnly()
{
    // The 2x4 screen with model code 0 gives a limiter-only page.
    PageScreen screen(CLinkScreen::Mdl2x4);
    screen.program().modelCode = 0;
    auto page = screen.page<CLimitPage>(CEditorPages::Limit, false, 0);
    QVERIFY(!page->hasCompressor());
    // Eight columns are still built, but only the first four are shown, for this model's four
    // outputs.
    QCOMPARE(page->columnCount(), 8);
    QVERIFY(page->columnBox(3)->isVisible());
    QVERIFY(!page->columnBox(4)->isVisible()); // four outputs
    // The compressor controls are not built at all, so their getters return null.
    QVERIFY(page->clipEntry(0) == nullptr);
    QVERIFY(page->typeList(0) == nullptr);
    typeInto(page->thresholdEntry(0), QStringLiteral("0"));
    // 0 dBu is code 300 on the limiter-only page too.
    QCOMPARE(screen.program().output(0).limThreshold, 300);
}

QTEST_MAIN(LimitPageTest)
#include "LimitPageTest.moc"
