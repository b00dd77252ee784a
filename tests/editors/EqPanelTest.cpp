// The equaliser's band panel: each column's rules, the model's ranges, the copy to linked
// channels and typed values outside a range.

#include "EqTestSupport.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QtTest>

#include <functional>

using RowEdit = std::function<void(CEqBandRow &)>;
using BandField = std::function<int(const CFilter &)>;
// Registering both std::function aliases as metatypes lets the QTest data columns below carry a
// row edit and a field reader; without it addColumn and QFETCH of these types do not compile.
Q_DECLARE_METATYPE(RowEdit)
Q_DECLARE_METATYPE(BandField)

class EqPanelTest : public QObject {
    Q_OBJECT
private slots:
    void rangesAndDisplayKindsFollowTheModel_data();
    void rangesAndDisplayKindsFollowTheModel();
    void aGainOfZeroChecksBypassAndKeepsIt();
    void bypassKeepsTheGainUnderneath();
    void aLowShelfPullsTheFrequencyDown_data();
    void aLowShelfPullsTheFrequencyDown();
    void bandwidthAndQAreOneIndex();
    void editsReachTheLinkedChannelsOnly_data();
    void editsReachTheLinkedChannelsOnly();
    void typedValuesOutsideTheRangeAreClamped_data();
    void typedValuesOutsideTheRangeAreClamped();
};

// Each row names a screen kind, the highest bandwidth index, the display kinds of the bandwidth
// and Q entries, and one Q index with the text it must show. The fine model runs 0..295 and the
// coarse one 0..59, and both show 0.404 at their widest index.
void EqPanelTest::rangesAndDisplayKindsFollowTheModel_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("widthMax");
    QTest::addColumn<int>("widthKind");
    QTest::addColumn<int>("qKind");
    QTest::addColumn<int>("qIndex");
    QTest::addColumn<QString>("qText");
    QTest::addColumn<QString>("firstTab");

    const int fine = CLinkScreen::Mdl4x8, coarse = CLinkScreen::Mdl2x4;
    QTest::newRow("4x8, narrowest") << fine << 295 << 7 << 11 << 0 << "28.852" << "CHA";
    QTest::newRow("4x8, widest") << fine << 295 << 7 << 11 << 295 << "0.404" << "CHA";
    QTest::newRow("2x4, second step") << coarse << 59 << 16 << 15 << 1 << "14.424" << "CH_A";
    QTest::newRow("2x4, widest") << coarse << 59 << 16 << 15 << 59 << "0.404" << "CH_A";
}

void EqPanelTest::rangesAndDisplayKindsFollowTheModel()
{
    QFETCH(int, screen);
    QFETCH(int, widthMax);
    QFETCH(int, widthKind);
    QFETCH(int, qKind);
    QFETCH(int, qIndex);
    QFETCH(QString, qText);
    QFETCH(QString, firstTab);

    EqScreen s(static_cast<CLinkScreen::Kind>(screen));
    CEqEditor &editor = s.open(true, 0);
    QCOMPARE(editor.tabs()->tabText(0), firstTab);
    // Every band column of the panel is checked, so a column built with other limits fails here.
    for (int b = 0; b < s.panel(true).bandCount(); ++b) {
        CEqBandRow &r = s.row(true, b);
        QCOMPARE(r.bandwidthSpin->minimum(), 0);
        QCOMPARE(r.bandwidthSpin->maximum(), widthMax);
        QCOMPARE(r.qSpin->maximum(), widthMax);
        QCOMPARE(r.bandwidth->kind(), widthKind);
        QCOMPARE(r.q->kind(), qKind);
        QCOMPARE(r.freqSpin->minimum(), 20);
        QCOMPARE(r.freqSpin->maximum(), 20000);
        QCOMPARE(r.freq->kind(), int(CValueScale::Hertz));
        QCOMPARE(r.gainSpin->minimum(), 0);
        QCOMPARE(r.gainSpin->maximum(), 450);
    }
    // the Q shows the entry of the model's own table
    CEqBandRow &r = s.row(true, 3);
    // Stepping by the distance from the current position lands exactly on qIndex; from position 0,
    // the 4x8 widest row steps by 295.
    r.qSpin->stepBy(qIndex - r.qSpin->position());
    QCOMPARE(r.q->text(), qText);
    // The Q spin writes the band's bandwidth index, since Q and bandwidth share one index.
    QCOMPARE(s.band(true, 0, 3).bandwidthIndex(), qIndex);
}

void EqPanelTest::aGainOfZeroChecksBypassAndKeepsIt()
{
    EqScreen s;
    s.open(true, 0);
    CEqBandRow &r = s.row(true, 1);
    CFilter &band = s.band(true, 0, 1);
    QVERIFY(r.bypass->isChecked()); // a new band is off at 0 dB

    // From the ranges checked below, the gain index is (dB + 30) * 10, so 6 dB gives (6 + 30) * 10
    // = 360 and 0 dB is index 300.
    typeInto(r.gain, "6");
    QCOMPARE(band.gainIndex(), 360);
    QCOMPARE(band.bypass, 0);
    QVERIFY(!r.bypass->isChecked());

    typeInto(r.gain, "0.0");
    QCOMPARE(band.bypass, 1);
    QVERIFY(r.bypass->isChecked());

    // asking a 0 dB band to play leaves it bypassed, and the check says so
    r.bypass->click();
    QCOMPARE(band.bypass, 1);
    QVERIFY(r.bypass->isChecked());
    QCOMPARE(r.gain->text(), QStringLiteral("0.0"));

    // the spin reaching 0 dB from below does the same
    r.gainSpin->stepBy(-1);
    QVERIFY(!r.bypass->isChecked());
    r.gainSpin->stepBy(1);
    QVERIFY(r.bypass->isChecked());
    QCOMPARE(band.bypass, 1);
}

void EqPanelTest::bypassKeepsTheGainUnderneath()
{
    EqScreen s;
    s.open(false, 2);
    CEqBandRow &r = s.row(false, 4);
    CFilter &band = s.band(false, 2, 4);
    typeInto(r.gain, "-4.5");
    // -4.5 dB traced through the same rule: (-4.5 + 30) * 10 = 255.
    QCOMPARE(band.gainIndex(), 255);

    r.bypass->click();
    QCOMPARE(band.bypass, 1);
    // While bypassed, the row shows 0.0 and the band's response is all zeros, but the stored gain
    // keeps its value.
    QCOMPARE(r.gain->text(), QStringLiteral("0.0"));
    QCOMPARE(band.gain, -4.5); // kept for when it plays again
    QVERIFY(std::all_of(band.response.begin(), band.response.end(), [](double v) { return v == 0.0; }));

    r.bypass->click();
    QCOMPARE(band.bypass, 0);
    QVERIFY(!r.bypass->isChecked());
    // Releasing bypass brings the kept -4.5 dB back into the row.
    QCOMPARE(r.gain->text(), QStringLiteral("-4.5"));
}

void EqPanelTest::aLowShelfPullsTheFrequencyDown_data()
{
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expected");

    // Only a low shelf clamps a frequency above 20 kHz to 20000; a high shelf keeps 21000, and 15
    // kHz is already in range.
    QTest::newRow("peaking above 20 kHz to low shelf") << 21000 << int(CFilter::LowShelf) << 20000;
    QTest::newRow("peaking above 20 kHz to high shelf") << 21000 << int(CFilter::HighShelf) << 21000;
    QTest::newRow("peaking at 15 kHz to low shelf") << 15000 << int(CFilter::LowShelf) << 15000;
}

void EqPanelTest::aLowShelfPullsTheFrequencyDown()
{
    QFETCH(int, freq);
    QFETCH(int, type);
    QFETCH(int, expected);

    EqScreen s;
    s.link(true, 1, 0); // B follows A
    CFilter &band = s.band(true, 0, 7);
    // The frequency is written straight into the model so it can lie outside the entry's range
    // before the type changes.
    band.setFrequency(freq); // as a band read from elsewhere may hold
    s.band(true, 1, 7).setFrequency(freq);
    s.open(true, 0);
    CEqBandRow &r = s.row(true, 7);

    choose(r.type, type);
    QCOMPARE(band.type, type);
    QCOMPARE(band.freq, expected);
    // The linked channel B receives both the new type and the clamped frequency.
    QCOMPARE(s.band(true, 1, 7).freq, expected);
    QCOMPARE(s.band(true, 1, 7).type, type);
    // The entry never shows more than 20000, even when the high-shelf row keeps 21000 in the
    // model.
    QCOMPARE(r.freq->text(), QString::number(std::min(expected, 20000)));
    // a shelf shows its slope in the bandwidth's place, its Q greyed
    QVERIFY(!r.slope->isHidden());
    QVERIFY(r.bandwidth->isHidden());
    QVERIFY(!r.q->isEnabled());
    QCOMPARE(r.unit->text(), QStringLiteral("dB"));

    // Going back to peaking swaps slope for bandwidth again, enables Q and turns the unit into
    // octaves.
    choose(r.type, CFilter::Peaking);
    QVERIFY(r.slope->isHidden());
    QVERIFY(!r.bandwidth->isHidden());
    QVERIFY(r.q->isEnabled());
    QCOMPARE(r.unit->text(), QStringLiteral("Oct"));
}

void EqPanelTest::bandwidthAndQAreOneIndex()
{
    EqScreen s;
    s.open(true, 0);
    CEqBandRow &r = s.row(true, 0);
    CFilter &band = s.band(true, 0, 0);

    typeInto(r.bandwidth, "1.00");
    // The bandwidth index is (octaves - 0.05) * 100, so 1.00 octave gives 95; the same rule gives
    // 145 for 1.5 and 295 for 3.00.
    QCOMPARE(band.bandwidthIndex(), 95);
    QCOMPARE(r.q->text(), QStringLiteral("1.414"));

    typeInto(r.q, "4.3");
    QCOMPARE(band.bandwidthIndex(), r.q->value());
    QCOMPARE(r.bandwidth->value(), band.bandwidthIndex());
    // The bandwidth entry's text matches the model's own bandwidth text once its unit is stripped.
    QCOMPARE(r.bandwidth->text(), QString::fromStdString(band.bandwidthText()).remove(QStringLiteral("Oct")));

    // A step of the bandwidth spin moves the shared index, and the Q entry follows it.
    r.bandwidthSpin->stepBy(3);
    QCOMPARE(r.q->value(), r.bandwidth->value());
    QCOMPARE(band.bandwidthIndex(), r.bandwidth->value());
}

void EqPanelTest::editsReachTheLinkedChannelsOnly_data()
{
    using Edit = RowEdit;
    using Field = BandField;
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("value");

    // Each row pairs an edit made through band row 2 with a reader of the band field it should
    // change and the value expected there.
    QTest::newRow("frequency") << Edit([](CEqBandRow &r) { typeInto(r.freq, "1500"); })
                               << Field([](const CFilter &f) { return f.freq; }) << 1500;
    // 4.5 dB gives (4.5 + 30) * 10 = 345.
    QTest::newRow("gain") << Edit([](CEqBandRow &r) { typeInto(r.gain, "4.5"); })
                          << Field([](const CFilter &f) { return f.gainIndex(); }) << 345;
    QTest::newRow("bandwidth") << Edit([](CEqBandRow &r) { typeInto(r.bandwidth, "1.5"); })
                               << Field([](const CFilter &f) { return f.bandwidthIndex(); }) << 145;
    // The expected 10 holds only while the band's bandwidth index starts at 0.
    QTest::newRow("Q spin") << Edit([](CEqBandRow &r) { r.qSpin->stepBy(10); })
                            << Field([](const CFilter &f) { return f.bandwidthIndex(); }) << 10;
    QTest::newRow("type") << Edit([](CEqBandRow &r) { choose(r.type, CFilter::HighShelf); })
                          << Field([](const CFilter &f) { return f.type; }) << int(CFilter::HighShelf);
    QTest::newRow("shelf slope") << Edit([](CEqBandRow &r) {
        choose(r.type, CFilter::LowShelf);
        choose(r.slope, 1);
    }) << Field([](const CFilter &f) { return f.slope; }) << 1;
    // Typing 3 dB lifts bypass, and the two clicks turn it on and off again. The field packs
    // bypass into the thousands, so 330 means not bypassed at gain index 330, while a band left
    // bypassed would read 1330.
    QTest::newRow("bypass off") << Edit([](CEqBandRow &r) {
        typeInto(r.gain, "3");
        r.bypass->click();
        r.bypass->click();
    }) << Field([](const CFilter &f) { return f.bypass * 1000 + f.gainIndex(); }) << 330;
}

void EqPanelTest::editsReachTheLinkedChannelsOnly()
{
    using Edit = RowEdit;
    using Field = BandField;
    QFETCH(Edit, edit);
    QFETCH(Field, field);
    QFETCH(int, value);

    EqScreen s;
    // Change flags are cleared after the link is made, so the flags checked below come only from
    // this edit.
    s.link(true, 2, 0); // inputs A and C share a group; B and D are alone
    s.doc.program().clearChangeFlags();
    // B's value is read before the edit, so B can be shown to be untouched whatever its starting
    // value.
    const int before = field(s.band(true, 1, 2));
    s.open(true, 0);

    edit(s.row(true, 2)); // band 3 of input A
    QCOMPARE(field(s.band(true, 0, 2)), value);
    QCOMPARE(field(s.band(true, 2, 2)), value);
    // A's edit reaches C's band 2 and marks it changed. B and D stay unchanged, and so does C's
    // band 1.
    QCOMPARE(s.band(true, 2, 2).changed, 1); // the link sends the copy as well
    QCOMPARE(field(s.band(true, 1, 2)), before);
    QCOMPARE(s.band(true, 1, 2).changed, 0);
    QCOMPARE(s.band(true, 3, 2).changed, 0);
    QCOMPARE(s.band(true, 2, 1).changed, 0); // only the same band

    // input C's page shows what it received
    s.editor(true)->tabs()->setCurrentIndex(2);
    CEqBandRow &r = s.row(true, 2);
    QCOMPARE(r.freq->value(), s.band(true, 2, 2).freq);
    QCOMPARE(r.type->currentIndex(), s.band(true, 2, 2).type);
}

void EqPanelTest::typedValuesOutsideTheRangeAreClamped_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    // Each row gives the entry, the text typed into it, the index that must be stored and the text
    // shown after clamping.
    QTest::newRow("frequency above 20 kHz") << "freq" << "30000" << 20000 << "20000";
    QTest::newRow("frequency below 20 Hz") << "freq" << "5" << 20 << "20";
    QTest::newRow("gain above +15 dB") << "gain" << "40" << 450 << "15.0";
    QTest::newRow("gain below -30 dB") << "gain" << "-55" << 0 << "-30.0";
    QTest::newRow("bandwidth beyond 3 octaves") << "bandwidth" << "9" << 295 << "3.00";
    QTest::newRow("bandwidth below 0.05 octave") << "bandwidth" << "0.01" << 0 << "0.05";
    // Q grows as the index falls, so a Q above the narrowest clamps to index 0 and a Q below the
    // widest clamps to 295.
    QTest::newRow("Q above the narrowest") << "q" << "100" << 0 << "28.852";
    QTest::newRow("Q below the widest") << "q" << "0.1" << 295 << "0.404";
}

void EqPanelTest::typedValuesOutsideTheRangeAreClamped()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(int, code);
    QFETCH(QString, shown);

    EqScreen s;
    s.open(false, 0);
    CEqBandRow &r = s.row(false, 2);
    // The band is set straight in the model after the editor opened and then reported through
    // programReplaced. Its values start away from both ends, so a clamp to either end is a real
    // change.
    s.band(false, 0, 2).setBandwidthIndex(100); // away from both ends
    s.band(false, 0, 2).setGainIndex(320);
    s.doc.edits().programReplaced();
    // Any entry name other than freq, gain or bandwidth selects the Q entry.
    CNumEdit *edit = entry == "freq" ? r.freq : entry == "gain" ? r.gain : entry == "bandwidth" ? r.bandwidth : r.q;

    typeInto(edit, typed);
    QCOMPARE(edit->value(), code);
    QCOMPARE(edit->text(), shown);
    const CFilter &band = s.band(false, 0, 2);
    // The Q and bandwidth rows both read bandwidthIndex, because they share one index.
    const int stored = entry == "freq" ? band.freq : entry == "gain" ? band.gainIndex() : band.bandwidthIndex();
    QCOMPARE(stored, code);
}

QTEST_MAIN(EqPanelTest)
#include "EqPanelTest.moc"
