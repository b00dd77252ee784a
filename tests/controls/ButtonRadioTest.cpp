/*
 * Drives three CButtonRadio buttons that share one parent with real mouse clicks to show that only
 * one stays checked. It then renders a lone button unchecked and checked to show that its face
 * takes the lit colour only while it is checked.
 */
#include "controls/ButtonRadio.h"

#include "controls/ControlColours.h"

#include "ControlsSupport.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

using namespace ControlsSupport;

// The radio push buttons of a filter's characteristic: one checked at a time, lit while
// checked.
class ButtonRadioTest : public QObject
{
    Q_OBJECT

private slots:
    void clickingOneReleasesTheOthers();
    void checkedButtonPaintsLit();
};

void ButtonRadioTest::clickingOneReleasesTheOthers()
{
    QWidget group;
    auto *layout = new QHBoxLayout(&group);
    auto *lr = new CButtonRadio(QStringLiteral("L_R"), &group);
    auto *bw = new CButtonRadio(QStringLiteral("BTWorth"), &group);
    auto *bessel = new CButtonRadio(QStringLiteral("Bessel"), &group);
    layout->addWidget(lr);
    layout->addWidget(bw);
    layout->addWidget(bessel);
    group.resize(300, 40);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));

    // The spy watches only the middle button: it turns on once, and the second click on it,
    // already checked, must not toggle it, so the count is 1.
    QSignalSpy toggled(bw, &QAbstractButton::toggled);
    QTest::mouseClick(lr, Qt::LeftButton);
    QVERIFY(lr->isChecked());
    QTest::mouseClick(bw, Qt::LeftButton);
    QVERIFY(bw->isChecked());
    QVERIFY(!lr->isChecked());
    QVERIFY(!bessel->isChecked());
    QTest::mouseClick(bw, Qt::LeftButton); // a checked radio stays checked
    QVERIFY(bw->isChecked());
    QCOMPARE(toggled.count(), 1);
}

void ButtonRadioTest::checkedButtonPaintsLit()
{
    CButtonRadio button(QStringLiteral("Hpf"));
    // Exclusivity is off, so setChecked(true) on this lone button acts as a plain check.
    button.setAutoExclusive(false);
    const QColor lit = ControlColours::radioLit();
    const QImage off = render(button, QSize(60, 24));
    QCOMPARE(countColour(off, lit), 0);
    // (6, 12) is near the left edge at mid height, on the face, which shows the normal brush while
    // unchecked.
    QCOMPARE(pixel(off, 6, 12), ControlColours::plainBrushNormal());
    button.setChecked(true);
    const QImage on = render(button, QSize(60, 24));
    // Checked, more than half of the 60×24 face, so over 720 pixels, must be the lit colour.
    QVERIFY(countColour(on, lit) > 60 * 24 / 2);
    QCOMPARE(button.faceColour(), lit);
}

QTEST_MAIN(ButtonRadioTest)
#include "ButtonRadioTest.moc"
