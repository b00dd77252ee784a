/*
 * Drives the copy dialog over a DeviceScreen and checks the program data it changes. Most tests
 * edit some channels of the document's program, then clear its change flags so that later checks
 * see only the dialog's work. Each test then picks from/to indices in the dialog's combo boxes and
 * clicks its OK buttons. Messages reach the test through the sink set on the dialog. Where
 * catchBlocks is called and linked is set, the blocks the screen would send are collected in the
 * screen's sent list and compared with the program's own images.
 */
#include "DeviceSupport.h"

#include "device/CopyDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

/// The "Copy" dialog: its lists follow the layout shown, each side copies onto its own
/// side keeping the target's name, mute and sources, and it stays open.
class CopyDlgTest : public QObject {
    Q_OBJECT

private slots:
    void listsFollowTheLayout();
    void copiesAnInputKeepingNameAndMute();
    void copiesAnOutputKeepingItsSourcesAndSendsItsImage();
    void copyOntoItselfOnlySendsTheImage();
    void enterAndEscapeDoNotClose();
};

// Collects every entry of a combo box in order, so a whole list can be checked with one QCOMPARE;
// an empty box gives an empty list.
static QStringList items(QComboBox *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    return names;
}

void CopyDlgTest::listsFollowTheLayout()
{
    struct Case {
        int layout;
        QStringList inputs, outputs;
    };
    // Each case pairs a layout code with the names expected for it, for example 0x24 with two
    // inputs and four outputs, and the same list is checked in both the from box and the to box.
    const Case cases[] = {
        {0x24, {"CHA", "CHB"}, {"CH1", "CH2", "CH3", "CH4"}},
        {0x26, {"CHA", "CHB"}, {"CH1", "CH2", "CH3", "CH4", "CH5", "CH6"}},
        {0x48, {"CHA", "CHB", "CHC", "CHD"}, {"CH1", "CH2", "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"}},
    };
    for (const Case &c : cases) {
        // A fresh screen for each case, so the dialog is built on the layout just selected and not
        // on the previous case's.
        DeviceScreen s;
        s.view->selectLayout(c.layout);
        CCopyDlg dlg(*s.view);
        QCOMPARE(items(dlg.inputFrom()), c.inputs);
        QCOMPARE(items(dlg.inputTo()), c.inputs);
        QCOMPARE(items(dlg.outputFrom()), c.outputs);
        QCOMPARE(items(dlg.outputTo()), c.outputs);
        // "from" starts at the first channel, "to" at the second
        QCOMPARE(dlg.inputFrom()->currentIndex(), 0);
        QCOMPARE(dlg.inputTo()->currentIndex(), 1);
        QCOMPARE(dlg.outputFrom()->currentIndex(), 0);
        QCOMPARE(dlg.outputTo()->currentIndex(), 1);
    }
    // The 3x6 lists.
    QCOMPARE(CCopyDlg::inputNames(3), QStringList({"CHA", "CHB", "CHC"}));
    QCOMPARE(CCopyDlg::outputNames(6).last(), QStringLiteral("CH6"));
}

void CopyDlgTest::copiesAnInputKeepingNameAndMute()
{
    DeviceScreen s;
    // A reference, so the checks below read the same program the dialog writes into.
    CAudio_Data &p = s.doc.program();
    // Input 1 gets a gain, a polarity and a filter frequency to copy, while input 3 gets a name
    // and a mute that the copy must leave alone.
    p.input(0).setGain(200);
    p.input(0).setPolarity(1);
    p.input(0).eq.filter(2).setFrequency(3150);
    p.input(2).setName("Vocal");
    p.input(2).setOnFlag(0); // muted
    p.clearChangeFlags();

    CCopyDlg dlg(*s.view);
    dlg.setMessageSink([&s](const QString &text) { s.messages << text; });
    dlg.show();
    // From stays at its first entry, so input 1 is copied onto input 3.
    dlg.inputTo()->setCurrentIndex(2);
    dlg.inputOk()->click();

    QCOMPARE(p.input(2).gain, 200);
    QCOMPARE(p.input(2).polarity, 1);
    QCOMPARE(p.input(2).eq.filter(2).freq, 3150);
    QCOMPARE(QString::fromStdString(p.input(2).name), QStringLiteral("Vocal"));
    QCOMPARE(p.input(2).onFlag, 0);
    // The polarity button shows "POL-" after the copied polarity 1, so the strip was refreshed
    // from the data and not only the data changed.
    QCOMPARE(s.view->inputStrip(2).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    QCOMPARE(s.view->inputStrip(2).button(CChannelStrip::Mute)->text(), QStringLiteral("Mute"));
    QCOMPARE(s.messages, QStringList{QStringLiteral("Copy data successfully!")});
    QVERIFY(dlg.isVisible()); // open for the next copy
    // the outputs were not touched
    QCOMPARE(p.output(1).gain, s.doc.program().output(0).gain);
}

void CopyDlgTest::copiesAnOutputKeepingItsSourcesAndSendsItsImage()
{
    DeviceScreen s;
    // Blocks are caught only while linked is true, so both lines are needed for the sent list to
    // fill.
    s.catchBlocks();
    s.linked = true;
    CAudio_Data &p = s.doc.program();
    p.output(3).setGain(120);
    p.output(3).setLimThreshold(7);
    // The source mask 0x1 differs from the target's 0xC, so a copied mask would show up at the
    // check below.
    p.output(3).setSourceMask(0x1);
    p.output(6).setSourceMask(0xC);
    p.clearChangeFlags();

    CCopyDlg dlg(*s.view);
    dlg.setMessageSink([](const QString &) {});
    // Index 3 is output 4 and index 6 is output 7.
    dlg.outputFrom()->setCurrentIndex(3);
    dlg.outputTo()->setCurrentIndex(6);
    dlg.outputOk()->click();

    QCOMPARE(p.output(6).gain, 120);
    QCOMPARE(p.output(6).limThreshold, 7);
    QCOMPARE(p.output(6).sourceMask, 0xC);
    // the image of output 7 for the running program, and no change flag to send it twice
    QCOMPARE(s.sent.size(), std::size_t(1));
    QCOMPARE(s.sent[0].bytes, p.makeOutputImage(0, 6).bytes);
    QCOMPARE(int(p.firstChange().kind), int(CAudio_Data::Change::None));
    QVERIFY(s.doc.isModified());
}

// From and to are both index 1: the data stays as it is (gain 77), yet one block, the image of
// input 2, is still sent.
void CopyDlgTest::copyOntoItselfOnlySendsTheImage()
{
    DeviceScreen s;
    s.catchBlocks();
    s.linked = true;
    CAudio_Data &p = s.doc.program();
    p.input(1).setGain(77);
    p.clearChangeFlags();
    CCopyDlg dlg(*s.view);
    dlg.setMessageSink([](const QString &) {});
    dlg.inputFrom()->setCurrentIndex(1);
    dlg.inputTo()->setCurrentIndex(1);
    dlg.inputOk()->click();
    QCOMPARE(p.input(1).gain, 77);
    QCOMPARE(s.sent.size(), std::size_t(1));
    QCOMPARE(s.sent[0].bytes, p.makeInputImage(0, 1).bytes);
}

void CopyDlgTest::enterAndEscapeDoNotClose()
{
    DeviceScreen s;
    CCopyDlg dlg(*s.view);
    QStringList said;
    dlg.setMessageSink([&said](const QString &text) { said << text; });
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Input 1's gain is read and input 2's gain is raised by 10, so a copy with the default
    // indices (input 1 onto input 2) would change input 2's gain, and the comparison at the end
    // would catch it.
    const int gainBefore = s.doc.program().input(1).gain;
    s.doc.program().input(0).setGain(gainBefore + 10);
    // Enter on the focused "OK" and Escape reach the dialog, which only takes the focus.
    dlg.inputOk()->setFocus();
    QTest::keyClick(dlg.inputOk(), Qt::Key_Return);
    QTest::keyClick(dlg.inputTo(), Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    QVERIFY(said.isEmpty()); // Enter copied nothing
    QCOMPARE(s.doc.program().input(1).gain, gainBefore);
}

QTEST_MAIN(CopyDlgTest)
#include "CopyDlgTest.moc"
