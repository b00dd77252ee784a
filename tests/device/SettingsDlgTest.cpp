/*
 * Drives the System, Device and Ch Setup dialogs over a fresh DeviceScreen in each test. It checks
 * what a dialog reads from the screen's program when it is built, what its controls write back
 * into doc.program(), and which blocks go out. Tests that watch sending call catchBlocks so blocks
 * collect in s.sent, and set s.linked before the step whose sending they check. Each sent block is
 * compared byte for byte with the block the program itself builds after the change.
 */
#include "DeviceSupport.h"

#include "controls/CharEdit.h"
#include "device/CHSetupDlg.h"
#include "device/DeviceDlg.h"
#include "device/InterfaceDlg.h"
#include "model/WireFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

/// The "System", "Device" and "Ch Setup" dialogs: what they load, what they store in the
/// program, what they send (and only while linked), and their limits.
class SettingsDlgTest : public QObject {
    Q_OBJECT

private slots:
    void systemDialogLoadsAndOffersTheUnitsChoices();
    void systemChoicesAreStoredAndSentAtOnce();
    void updateWithoutALinkKeepsTheDialogOpenAndChangesTheProgram();
    void updateWithALinkSendsTheLinesAndCloses();
    void linesTakeTwentyCharacters();
    void deviceDialogSendsOnlyAnotherLedEntry();
    void channelNamesFollowTheLayout();
    void onlyAChangedNameBoxNamesItsChannel();
};

void SettingsDlgTest::systemDialogLoadsAndOffersTheUnitsChoices()
{
    DeviceScreen s;
    CAudio_Data &p = s.doc.program();
    p.backlight = 1;
    p.airTemp = 31;
    // The four line boxes show textSlot 4 to 7: lineBox(0) reads slot 4 and lineBox(3) reads slot
    // 7.
    p.textSlot[4] = "Main Hall";
    p.textSlot[7] = "Line 4";
    CInterfaceDlg dlg(*s.view);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("System"));
    QCOMPARE(dlg.backlightList()->count(), 2);
    QCOMPARE(dlg.backlightList()->itemText(0), QStringLiteral("Keep On"));
    QCOMPARE(dlg.backlightList()->itemText(1), QStringLiteral("25s"));
    // the temperature range, 0C to 50C
    QCOMPARE(dlg.temperatureList()->count(), 51);
    QCOMPARE(dlg.temperatureList()->itemText(0), QStringLiteral("0C"));
    QCOMPARE(dlg.temperatureList()->itemText(50), QStringLiteral("50C"));
    // The lists select by index. Backlight 1 picks "25s". The temperature list has one entry per
    // degree from 0C, so airTemp 31 picks index 31, the "31C" entry.
    QCOMPARE(dlg.backlightList()->currentIndex(), 1);
    QCOMPARE(dlg.temperatureList()->currentIndex(), 31);
    QCOMPARE(dlg.lineBox(0)->text(), QStringLiteral("Main Hall"));
    QCOMPARE(dlg.lineBox(3)->text(), QStringLiteral("Line 4"));
    // Loading sent nothing and changed nothing.
    QVERIFY(!s.doc.isModified());
}

void SettingsDlgTest::systemChoicesAreStoredAndSentAtOnce()
{
    DeviceScreen s;
    s.catchBlocks();
    CInterfaceDlg dlg(*s.view);
    // unlinked: stored, not sent
    dlg.temperatureList()->setCurrentIndex(0);
    QCOMPARE(s.doc.program().airTemp, 0);
    QVERIFY(s.sent.empty());
    // Linking only now shows that the temperature change above was stored without being sent; from
    // here on each choice sends at once, one block per choice in the order made.
    s.linked = true;
    dlg.temperatureList()->setCurrentIndex(50);
    dlg.backlightList()->setCurrentIndex(1);
    QCOMPARE(s.doc.program().airTemp, 50);
    QCOMPARE(s.doc.program().backlight, 1);
    QCOMPARE(s.sent.size(), std::size_t(2));
    QCOMPARE(s.sent[0].bytes, s.doc.program().makeTemperature().bytes);
    QCOMPARE(s.sent[1].bytes, s.doc.program().makeBacklight().bytes);
    QVERIFY(s.doc.isModified());
}

void SettingsDlgTest::updateWithoutALinkKeepsTheDialogOpenAndChangesTheProgram()
{
    DeviceScreen s;
    CInterfaceDlg dlg(*s.view); // the screen's own block sink: no link is open
    QStringList said;
    dlg.setMessageSink([&said](const QString &text) { said << text; });
    dlg.show();
    dlg.lineBox(1)->setText(QStringLiteral("Stage Left"));
    dlg.updateButton()->click();
    QCOMPARE(said, QStringList{QStringLiteral("       Please Link!       ")});
    QVERIFY(dlg.isVisible());
    // The line is written into the program even though nothing went out and the dialog stayed
    // open: lineBox(1) fills textSlot 5.
    QCOMPARE(QString::fromStdString(s.doc.program().textSlot[5]), QStringLiteral("Stage Left"));
}

void SettingsDlgTest::updateWithALinkSendsTheLinesAndCloses()
{
    DeviceScreen s;
    s.catchBlocks();
    s.linked = true;
    CInterfaceDlg dlg(*s.view);
    QStringList said;
    dlg.setMessageSink([&said](const QString &text) { said << text; });
    dlg.show();
    for (int n = 0; n < 4; ++n)
        dlg.lineBox(n)->setText(QStringLiteral("Line %1").arg(n + 1));
    dlg.updateButton()->click();
    QCOMPARE(said, QStringList{QStringLiteral("   Update Success!    ")});
    QVERIFY(!dlg.isVisible());
    // All four lines go out together as one interface-text block, not one block per line.
    QCOMPARE(s.sent.size(), std::size_t(1));
    QCOMPARE(s.sent[0].bytes, s.doc.program().makeInterfaceText().bytes);
    QCOMPARE(QString::fromStdString(s.doc.program().textSlot[7]), QStringLiteral("Line 4"));
}

void SettingsDlgTest::linesTakeTwentyCharacters()
{
    DeviceScreen s;
    CInterfaceDlg system(*s.view);
    CDeviceDlg device(*s.view);
    // Both dialogs cap typed lines at 20 characters: of the 26 letters only a through t stay.
    for (CCharEdit *box : {system.lineBox(0), system.lineBox(3), device.lineBox(0), device.lineBox(3)}) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(box->text(), QStringLiteral("abcdefghijklmnopqrst"));
    }
    // A longer line already in the program is shown cut to what the unit shows.
    s.doc.program().textSlot[4] = std::string(30, 'x');
    CInterfaceDlg again(*s.view);
    // A 30-character textSlot 4 is shown as its first 20 characters in lineBox(0) when the dialog
    // is built.
    QCOMPARE(again.lineBox(0)->text().size(), 20);
}

void SettingsDlgTest::deviceDialogSendsOnlyAnotherLedEntry()
{
    DeviceScreen s;
    s.catchBlocks();
    s.linked = true;
    CDeviceDlg dlg(*s.view);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Device"));
    QCOMPARE(dlg.ledList()->itemText(0), QStringLiteral("Light On"));
    QCOMPARE(dlg.ledList()->itemText(1), QStringLiteral("20ms"));
    // This LED list and the System backlight list both write the program's backlight field and
    // send makeBacklight.
    QCOMPARE(dlg.ledList()->currentIndex(), 0);
    // the same entry again: nothing is sent or changed
    emit dlg.ledList()->activated(0);
    QVERIFY(s.sent.empty());
    QVERIFY(!s.doc.isModified());
    dlg.ledList()->setCurrentIndex(1);
    // The dialog acts on activated, not on the index change alone; choosing entry 1 stores
    // backlight 1 and sends one block.
    emit dlg.ledList()->activated(1);
    QCOMPARE(s.doc.program().backlight, 1);
    QCOMPARE(s.sent.size(), std::size_t(1));
    QCOMPARE(s.sent[0].bytes, s.doc.program().makeBacklight().bytes);
    // Activating the entry already in use sends nothing more, so the count stays at one.
    emit dlg.ledList()->activated(1);
    QCOMPARE(s.sent.size(), std::size_t(1));

    // "OK" sends the lines and stays open; unlinked it says they stayed in the program.
    dlg.show();
    dlg.lineBox(2)->setText(QStringLiteral("FOH"));
    dlg.okButton()->click();
    QVERIFY(dlg.isVisible());
    QCOMPARE(s.sent.size(), std::size_t(2));
    QCOMPARE(s.sent[1].bytes, s.doc.program().makeInterfaceText().bytes);
    QCOMPARE(dlg.resultLine()->text(), QString::fromLatin1(CDeviceDlg::kSent));
    s.linked = false;
    dlg.lineBox(2)->setText(QStringLiteral("Monitor"));
    dlg.okButton()->click();
    // Unlinked, lineBox(2) still reaches the program as textSlot 6, the same box-plus-four mapping
    // the System dialog uses.
    QCOMPARE(QString::fromStdString(s.doc.program().textSlot[6]), QStringLiteral("Monitor"));
    QCOMPARE(dlg.resultLine()->text(), QString::fromLatin1(CDeviceDlg::kNotLinked));
}

void SettingsDlgTest::channelNamesFollowTheLayout()
{
    struct Case {
        int layout, inputs, outputs;
    };
    // Each layout code sets how many input and output boxes show: 0x24 shows 2 and 4, 0x26 shows 2
    // and 6, 0x48 shows 4 and 8.
    const Case cases[] = {{0x24, 2, 4}, {0x26, 2, 6}, {0x48, 4, 8}};
    for (const Case &c : cases) {
        DeviceScreen s;
        s.view->selectLayout(c.layout);
        s.doc.program().input(1).setName("Bass");
        s.doc.program().output(c.outputs - 1).setName("Fill");
        CCHSetupDlg dlg(*s.view);
        // Shown first, because isVisible stays false for children of a window that was never
        // shown.
        dlg.show();
        for (int n = 0; n < 4; ++n)
            QCOMPARE(dlg.inputBox(n)->isVisible(), n < c.inputs);
        for (int n = 0; n < 8; ++n)
            QCOMPARE(dlg.outputBox(n)->isVisible(), n < c.outputs);
        QCOMPARE(dlg.inputBox(1)->text(), QStringLiteral("Bass"));
        QCOMPARE(dlg.outputBox(c.outputs - 1)->text(), QStringLiteral("Fill"));
    }
}

void SettingsDlgTest::onlyAChangedNameBoxNamesItsChannel()
{
    DeviceScreen s;
    CCHSetupDlg dlg(*s.view);
    dlg.show();
    // Focus moves, and the focus-out that commits a name, only take effect in an active window, so
    // the test waits for activation first.
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // leaving a box untouched marks nothing for sending
    dlg.inputBox(0)->setFocus();
    dlg.inputBox(1)->setFocus();
    QCOMPARE(QApplication::focusWidget(), dlg.inputBox(1));
    QCOMPARE(int(s.doc.program().firstChange().kind), int(CAudio_Data::Change::None));

    // a ninth character cannot be typed; leaving the box names the channel
    dlg.outputBox(4)->setFocus();
    // Ctrl+A selects the box's current text, so the typed letters replace it rather than add to
    // it.
    QTest::keyClick(dlg.outputBox(4), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dlg.outputBox(4), QStringLiteral("Delay Tower"));
    // Output names cap at eight characters: "Delay Tower" keeps "Delay To".
    QCOMPARE(dlg.outputBox(4)->text(), QStringLiteral("Delay To"));
    // Moving focus away commits the name: it reaches the program, the first change is marked
    // OutputName, and the output strip's name button shows it.
    dlg.outputBox(5)->setFocus();
    QCOMPARE(QString::fromStdString(s.doc.program().output(4).name), QStringLiteral("Delay To"));
    QCOMPARE(int(s.doc.program().firstChange().kind), int(CAudio_Data::Change::OutputName));
    QCOMPARE(s.view->outputStrip(4).nameButton()->text(), QStringLiteral("Delay To"));

    // Enter and Escape do not close it
    QTest::keyClick(dlg.outputBox(5), Qt::Key_Return);
    QTest::keyClick(dlg.outputBox(5), Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
}

QTEST_MAIN(SettingsDlgTest)
#include "SettingsDlgTest.moc"
