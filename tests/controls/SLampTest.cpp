#include "controls/SLamp.h"

#include "ControlsSupport.h"

#include <QtTest>

using namespace ControlsSupport;

// The level meter: which lamps a level code lights, the mute lamp, and what is painted.
class SLampTest : public QObject
{
    Q_OBJECT

private slots:
    void levelCodeLightsItsLamps_data();
    void levelCodeLightsItsLamps();
    void muteLampSurvivesLevelsAndClear();
    void paintsLitLampsInsideTheirCells();
};

void SLampTest::levelCodeLightsItsLamps_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("green");
    QTest::addColumn<bool>("yellow");
    const struct {
        int code, green;
        bool yellow;
    } rows[] = {
        {0, 0, false},  {1, 1, false},  {2, 2, false},  {3, 3, false},  {4, 4, false},  {5, 5, false},
        {6, 6, false},  {7, 7, false},  {8, 7, false},  {9, 7, true},   {10, 7, true},  {11, 7, true},
        {12, 7, true},  {13, 7, true},  {14, 7, true},  {15, 7, true},  {16, 0, true},  {17, 1, true},
        {18, 2, true},  {19, 3, true},  {20, 4, true},  {21, 5, true},  {22, 6, true},  {23, 7, true},
        {24, 7, true},  {25, 7, true},
        // codes the unit never sends light everything
        {26, 7, true},  {-1, 7, true},  {255, 7, true},
    };
    for (const auto &r : rows)
        QTest::addRow("code %d", r.code) << r.code << r.green << r.yellow;
}

void SLampTest::levelCodeLightsItsLamps()
{
    QFETCH(int, code);
    QFETCH(int, green);
    QFETCH(bool, yellow);
    CSLamp meter;
    meter.setLevel(code);
    for (int lamp = 0; lamp < 7; ++lamp)
        QCOMPARE(meter.isLit(lamp), lamp < green);
    QCOMPARE(meter.isLit(7), yellow);
    QVERIFY(!meter.isLit(8)); // a level never lights the mute lamp
    QCOMPARE(meter.litLevelLamps(), green + (yellow ? 1 : 0));
}

void SLampTest::muteLampSurvivesLevelsAndClear()
{
    CSLamp meter;
    meter.setMute(true);
    meter.setLevel(25);
    QVERIFY(meter.isLit(8));
    meter.setLevel(0);
    QVERIFY(meter.isLit(8));
    meter.setLevel(9);
    meter.clear();
    QCOMPARE(meter.litLevelLamps(), 0);
    QVERIFY(meter.isLit(8));
    meter.setMute(false);
    QVERIFY(!meter.isLit(8));
    meter.setLevel(3);
    meter.setMute(true);
    meter.setMute(false);
    QCOMPARE(meter.litLevelLamps(), 3); // the mute lamp leaves the level alone
}

void SLampTest::paintsLitLampsInsideTheirCells()
{
    CSLamp meter;
    meter.setLevel(9); // seven green and the yellow
    meter.setMute(true);
    const QImage image = render(meter, QSize(100, 10));
    QCOMPARE(meter.lampWidth(), 10);

    const QColor background = ControlColours::meterBackground();
    // each lamp is 10 wide, a pixel apart: lamp i covers x = 11 i .. 11 i + 9
    QCOMPARE(pixel(image, 5, 5), ControlColours::meterGreen());
    QCOMPARE(pixel(image, 6 * 11 + 5, 5), ControlColours::meterGreen());
    QCOMPARE(pixel(image, 7 * 11 + 5, 5), ControlColours::meterYellow());
    QCOMPARE(pixel(image, 8 * 11 + 5, 5), ControlColours::meterRed());
    // a lit lamp leaves a pixel of background left, right and on top, none at the bottom
    QCOMPARE(pixel(image, 0, 5), background);
    QCOMPARE(pixel(image, 9, 5), background);
    QCOMPARE(pixel(image, 10, 5), background);
    QCOMPARE(pixel(image, 5, 0), background);
    QCOMPARE(pixel(image, 5, 9), ControlColours::meterGreen());
    QCOMPARE(pixel(image, 99, 5), background); // about a lamp's margin on the right
    QCOMPARE(countColour(image, ControlColours::meterGreen()), 7 * 8 * 9);
    QCOMPARE(countColour(image, ControlColours::meterRed()), 8 * 9);

    meter.clear();
    const QImage cleared = render(meter, QSize(100, 10));
    QCOMPARE(countColour(cleared, ControlColours::meterGreen()), 0);
    QCOMPARE(countColour(cleared, ControlColours::meterYellow()), 0);
    QCOMPARE(countColour(cleared, ControlColours::meterRed()), 8 * 9);
    QCOMPARE(countColour(cleared, background), 100 * 10 - 8 * 9);
}

QTEST_MAIN(SLampTest)
#include "SLampTest.moc"
