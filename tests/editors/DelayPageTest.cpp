// The delay page: time, metres and feet following each other at the air temperature, the
// fader's track, typed values held to the range and the temperature entry.

#include "PagesSupport.h"

#include "controls/NumSpin.h"
#include "editors/DelayPage.h"
#include "editors/PageFader.h"

using Side = CEdit::Side;
using E = CDelayPage::Entry;

class DelayPageTest : public QObject {
    Q_OBJECT
private slots:
    void delayReadsAsTimeAndDistance_data();
    void delayReadsAsTimeAndDistance();
    void anEntryTypedIntoMovesTheOthers_data();
    void anEntryTypedIntoMovesTheOthers();
    void faderTrackAndArrows();
    void temperatureChangesTheDistancesOnly();
    void linkedChannelFollowsADelayEdit();
    void oneChannelFormEditsTheChannelItShows();
};

// Columns are model, stored delay, temperature, the three texts and fader position. On model 3 the
// position is 32000 minus the delay (9600 gives 22400), and 96 steps make 1 ms up to 9600. Past
// that the rows fit 48 steps per ms, so 52800 is 100 + 43200 / 48 = 1000 ms. On model 0 each step
// below 476 is 0.021 ms (475 gives 9.975 ms) and each step after is 1 ms, so 1465 is 10 + 989 =
// 999 ms, at position 0.
void DelayPageTest::delayReadsAsTimeAndDistance_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("tempC");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("metres");
    QTest::addColumn<QString>("feet");
    QTest::addColumn<int>("position");
    // 331 + 0.6 T m/s: 343 m/s at 20 C, 331 at 0 C, 361 at 50 C; a foot is 1/3.28 m
    QTest::newRow("none") << 3 << 0 << 20 << "0.0000" << "0.0000" << "0.0000" << 32000;
    // 343 m/s times 0.1 s gives 34.3 m, and 34.3 x 3.28 gives 112.504 ft.
    QTest::newRow("100 ms at 20 C") << 3 << 9600 << 20 << "100.0000" << "34.3000" << "112.5040" << 22400;
    QTest::newRow("100 ms at 0 C") << 3 << 9600 << 0 << "100.0000" << "33.1000" << "108.5680" << 22400;
    // At 50 C sound travels 331 + 30 = 361 m/s, so 101 ms gives 36.461 m.
    QTest::newRow("101 ms, the coarse step") << 3 << 9648 << 50 << "101.0000" << "36.4610" << "119.5921" << 22352;
    QTest::newRow("1000 ms, the end") << 3 << 52800 << 20 << "1000.0000" << "343.0000" << "1125.0400" << -20800;
    // Below 10 ms the model 0 texts show three decimals; from 10 ms on they show one.
    QTest::newRow("2x4: 9.975 ms") << 0 << 475 << 20 << "9.975" << "3.421" << "11.222" << 990;
    QTest::newRow("2x4: 10 ms, whole ms on") << 0 << 476 << 20 << "10.0" << "3.4" << "11.3" << 989;
    QTest::newRow("2x4: 999 ms, the end") << 0 << 1465 << 20 << "999.0" << "342.7" << "1123.9" << 0;
}

void DelayPageTest::delayReadsAsTimeAndDistance()
{
    QFETCH(int, modelCode);
    QFETCH(int, samples);
    QFETCH(int, tempC);
    QFETCH(QString, ms);
    QFETCH(QString, metres);
    QFETCH(QString, feet);
    QFETCH(int, position);

    PageScreen screen;
    screen.program().modelCode = modelCode;
    screen.program().airTemp = tempC;
    screen.program().output(4).delay = samples;
    // false opens the page on an output channel, here output 4.
    auto page = screen.page<CDelayPage>(CEditorPages::Delay, false, 4);
    QCOMPARE(page->entry(4, E::Time)->text(), ms);
    QCOMPARE(page->entry(4, E::Metres)->text(), metres);
    QCOMPARE(page->entry(4, E::Feet)->text(), feet);
    QCOMPARE(page->fader(4)->value(), position);
    QCOMPARE(page->temperatureEntry()->value(), tempC);
}

// Typed values convert at 20 C. 40 ms is 40 x 96 = 3840 steps, and 34.3 m and 112.504 ft both lead
// back to 9600. Values past either end are held to 0 or 52800.
void DelayPageTest::anEntryTypedIntoMovesTheOthers_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("metres");
    QTest::addColumn<QString>("feet");
    QTest::newRow("ms") << int(E::Time) << "40" << 3840 << "40.0000" << "13.7200" << "45.0016";
    QTest::newRow("metres") << int(E::Metres) << "34.3" << 9600 << "100.0000" << "34.3000" << "112.5040";
    QTest::newRow("feet") << int(E::Feet) << "112.504" << 9600 << "100.0000" << "34.3000" << "112.5040";
    QTest::newRow("ms beyond the end") << int(E::Time) << "1000.5" << 52800 << "1000.0000" << "343.0000" << "1125.0400";
    QTest::newRow("metres beyond the end") << int(E::Metres) << "500" << 52800 << "1000.0000" << "343.0000" << "1125.0400";
    QTest::newRow("negative ms") << int(E::Time) << "-1" << 0 << "0.0000" << "0.0000" << "0.0000";
}

void DelayPageTest::anEntryTypedIntoMovesTheOthers()
{
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(int, samples);
    QFETCH(QString, ms);
    QFETCH(QString, metres);
    QFETCH(QString, feet);

    PageScreen screen;
    screen.program().airTemp = 20;
    // Input 1 starts at 1234 steps, so every row has to change the stored delay, including the row
    // that types -1.
    screen.program().input(1).delay = 1234;
    auto page = screen.page<CDelayPage>(CEditorPages::Delay, true, 1);
    typeInto(page->entry(1, E(entry)), typed);
    QCOMPARE(int(screen.program().input(1).delay), samples);
    QCOMPARE(page->entry(1, E::Time)->text(), ms);
    QCOMPARE(page->entry(1, E::Metres)->text(), metres);
    QCOMPARE(page->entry(1, E::Feet)->text(), feet);
    // The fader code must equal the stored delay after every kind of entry.
    QCOMPARE(page->fader(1)->code(), samples);
}

void DelayPageTest::faderTrackAndArrows()
{
    PageScreen screen;
    auto page = screen.page<CDelayPage>(CEditorPages::Delay, true, 0);
    CPageFader *fader = page->fader(0);
    // The track runs from -20800 to 32000 with zero delay at the top. An Up press lowers the
    // value, so two presses give delay 2, position 31998 and a time of 2 / 96 = 0.0208 ms.
    QCOMPARE(fader->minimum(), -20800);
    QCOMPARE(fader->maximum(), 32000);
    QCOMPARE(fader->value(), 32000);
    fader->setStepPeriodMs(0);

    // Down at delay 0 must change neither the delay nor mainDirty.
    QTest::keyClick(fader, Qt::Key_Down); // no delay: nothing below
    QCOMPARE(int(screen.program().input(0).delay), 0);
    QCOMPARE(screen.program().input(0).mainDirty, 0);
    QTest::keyClick(fader, Qt::Key_Up);
    QTest::keyClick(fader, Qt::Key_Up);
    QCOMPARE(int(screen.program().input(0).delay), 2);
    QCOMPARE(page->entry(0, E::Time)->text(), QStringLiteral("0.0208"));
    QCOMPARE(fader->value(), 31998);
}

void DelayPageTest::temperatureChangesTheDistancesOnly()
{
    PageScreen screen;
    screen.program().airTemp = 20;
    screen.program().output(0).delay = 9600;
    auto page = screen.page<CDelayPage>(CEditorPages::Delay, false, 0);
    QCOMPARE(page->temperatureEntry()->text(), QStringLiteral("20C(68F)"));

    // stepBy(5) takes 20 C to 25 C, which shows as 77 F. 331 + 15 = 346 m/s, so 100 ms now reads
    // 34.6 m, while the time and the stored delay stay the same.
    page->temperatureSpin()->stepBy(5);
    QCOMPARE(screen.program().airTemp, 25);
    QCOMPARE(page->temperatureEntry()->text(), QStringLiteral("25C(77F)"));
    QCOMPARE(page->entry(0, E::Time)->text(), QStringLiteral("100.0000"));
    QCOMPARE(page->entry(0, E::Metres)->text(), QStringLiteral("34.6000"));
    QCOMPARE(screen.program().output(0).delay, 9600);

    // 80 is held to 50 C, giving 361 m/s and 36.1 m.
    typeInto(page->temperatureEntry(), QStringLiteral("80")); // the unit takes 0..50 C
    QCOMPARE(screen.program().airTemp, 50);
    QCOMPARE(page->temperatureEntry()->text(), QStringLiteral("50C(122F)"));
    QCOMPARE(page->entry(0, E::Metres)->text(), QStringLiteral("36.1000"));
}

void DelayPageTest::linkedChannelFollowsADelayEdit()
{
    PageScreen screen;
    // Output 6 joins the link group of output 3 before the page opens. An edit on 3 is therefore
    // written to 6 as well, while output 5, outside the group, stays at 0.
    screen.edits().joinGroup(Side::Output, 6, screen.program().links.outputGroup(3));
    auto page = screen.page<CDelayPage>(CEditorPages::Delay, false, 3);
    // 10 ms is 10 x 96 = 960 steps.
    typeInto(page->entry(3, E::Time), QStringLiteral("10"));
    QCOMPARE(screen.program().output(3).delay, 960);
    QCOMPARE(screen.program().output(6).delay, 960);
    QCOMPARE(page->entry(6, E::Time)->text(), QStringLiteral("10.0000"));
    QCOMPARE(page->fader(6)->code(), 960);
    QCOMPARE(page->entry(5, E::Time)->text(), QStringLiteral("0.0000"));
}

void DelayPageTest::oneChannelFormEditsTheChannelItShows()
{
    PageScreen screen;
    screen.program().airTemp = 20;
    screen.program().output(2).delay = 960;
    // A one-channel form has a single column, and column 0 is whichever channel showChannel last
    // chose.
    CDelayPage page(*screen.view, CChannelsPage::OneChannel);
    page.showChannel(false, 2);
    page.show();
    QCOMPARE(page.columnCount(), 1);
    QCOMPARE(page.entry(0, E::Time)->text(), QStringLiteral("10.0000"));

    page.showChannel(false, 5);
    QCOMPARE(page.entry(0, E::Time)->text(), QStringLiteral("0.0000"));
    // 3.43 m at 343 m/s is 10 ms, or 960 steps. It is written only to output 5, the channel shown.
    typeInto(page.entry(0, E::Metres), QStringLiteral("3.43"));
    QCOMPARE(screen.program().output(5).delay, 960);
    QCOMPARE(page.entry(0, E::Time)->text(), QStringLiteral("10.0000"));
    QCOMPARE(screen.program().output(2).delay, 960);
    QCOMPARE(page.fader(0)->code(), 960);
}

QTEST_MAIN(DelayPageTest)
#include "DelayPageTest.moc"
