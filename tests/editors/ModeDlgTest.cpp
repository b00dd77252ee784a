// The "Signal Gen" dialog: what it opens with, which mode lets the frequency be typed, the
// frequency clamped with its text corrected, "Go", "OK" and "Cancel", nothing stored or
// sent without a link (and the operator told so), and the frame the unit receives.
#include "app/ScreenTools.h"
#include "app/Skin.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/NumEdit.h"
#include "editors/ModeDlg.h"
#include "model/Audio_Data.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"
#include "views/TransferWnd.h"

#include "VirtualUnitServer.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int kLinkTimeoutMs = 30000; // a connect read takes about 1.5 s on an idle machine

void typeInto(CNumEdit *entry, const QString &text)
{
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, text);
}

/// A 4x8 screen and the dialog over it, with the operator's messages collected.
struct Dialog {
    CCorvaneDoc doc;
    CMdlDView view{&doc};
    std::unique_ptr<CModeDlg> dlg;
    QStringList messages;

    Dialog(int mode = 0, int hz = 1000)
    {
        doc.program().generatorMode = mode;
        doc.program().setGeneratorFreq(hz);
        view.show();
        reopen();
    }
    void reopen()
    {
        dlg = std::make_unique<CModeDlg>(view);
        dlg->setMessageSink([this](const QString &text) { messages << text; });
        dlg->show();
    }
};

/// Counts the generator frames the unit takes.
int generatorFrames(const std::vector<CUnitFrame> &frames)
{
    int n = 0;
    for (const CUnitFrame &f : frames)
        if (f.kind == CUnitFrame::kWrite && f.block == CUnitFrame::kSystemBlock && f.code == 0x01)
            ++n;
    return n;
}

} // namespace

class ModeDlgTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheProgram_data();
    void opensOnTheProgram();
    void frequencyIsTypedForATonesOnly();
    void frequencyIsClampedAndItsTextCorrected_data();
    void frequencyIsClampedAndItsTextCorrected();
    void withoutALinkNothingIsStoredAndTheOperatorIsTold();
    void returnAndEscapeDoNotClose();
    void theUnitReceivesTheSetting();
    void theBarButtonRunsIt();
    void grabsTheDialog();
};

void ModeDlgTest::opensOnTheProgram_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hz");
    QTest::addColumn<bool>("editable");
    QTest::newRow("normal") << 0 << 1000 << false;
    QTest::newRow("pink noise") << 1 << 250 << false;
    QTest::newRow("tone") << 2 << 440 << true;
}

void ModeDlgTest::opensOnTheProgram()
{
    QFETCH(int, mode);
    QFETCH(int, hz);
    QFETCH(bool, editable);
    Dialog d(mode, hz);
    QCOMPARE(d.dlg->windowTitle(), QStringLiteral("Signal Gen"));
    QVERIFY(d.dlg->modeButton(mode)->isChecked());
    QCOMPARE(d.dlg->chosenMode(), mode);
    QCOMPARE(d.dlg->frequencyEntry()->text(), QString::number(hz));
    QCOMPARE(d.dlg->frequencyEntry()->isReadOnly(), !editable);
    QCOMPARE(d.dlg->modeButton(2)->text(), QStringLiteral("Tones") + QChar(0xFF1A));
    // unchanged, "Go" has nothing to do: nothing sent, nothing said
    QVERIFY(!d.dlg->go());
    QVERIFY(d.messages.isEmpty());
}

void ModeDlgTest::frequencyIsTypedForATonesOnly()
{
    Dialog d(0, 1000);
    CNumEdit *entry = d.dlg->frequencyEntry();
    d.dlg->modeButton(1)->click();
    typeInto(entry, QStringLiteral("500"));
    QTest::keyClick(entry, Qt::Key_Up);
    QCOMPARE(entry->text(), QStringLiteral("1000"));
    QCOMPARE(entry->value(), 1000);

    d.dlg->modeButton(2)->click();
    QVERIFY(!entry->isReadOnly());
    typeInto(entry, QStringLiteral("500"));
    QCOMPARE(entry->value(), 500);
    // back to "Normal": read-only again
    d.dlg->modeButton(0)->click();
    QVERIFY(entry->isReadOnly());
}

void ModeDlgTest::frequencyIsClampedAndItsTextCorrected_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above") << QStringLiteral("30000") << QStringLiteral("20000");
    QTest::newRow("below") << QStringLiteral("5") << QStringLiteral("20");
    QTest::newRow("negative") << QStringLiteral("-100") << QStringLiteral("20");
    QTest::newRow("inside") << QStringLiteral("12345") << QStringLiteral("12345");
}

void ModeDlgTest::frequencyIsClampedAndItsTextCorrected()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Dialog d(2, 1000);
    typeInto(d.dlg->frequencyEntry(), typed);
    d.dlg->go(); // no link: told so, but the entry shows what would be sent
    QCOMPARE(d.dlg->frequencyEntry()->text(), shown);
}

void ModeDlgTest::withoutALinkNothingIsStoredAndTheOperatorIsTold()
{
    Dialog d(0, 1000);
    d.dlg->modeButton(2)->click();
    typeInto(d.dlg->frequencyEntry(), QStringLiteral("440"));
    QVERIFY(!d.dlg->go());
    QCOMPARE(d.doc.program().generatorMode, 0);
    QCOMPARE(d.doc.program().generatorFreq, 1000);
    QCOMPARE(d.messages.size(), 1);
    // the unit software's own line first, then what to do
    const QStringList lines = d.messages.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("       Please Link!       "));
    QVERIFY(lines.size() > 1 && lines.at(1).contains(QStringLiteral("Connection")));
    // "OK" tells the same and still closes
    d.dlg->okButton()->click();
    QCOMPARE(d.messages.size(), 2);
    QVERIFY(!d.dlg->isVisible());
    QCOMPARE(d.dlg->result(), int(QDialog::Accepted));
}

void ModeDlgTest::returnAndEscapeDoNotClose()
{
    Dialog d(2, 1000);
    QTest::keyClick(d.dlg.get(), Qt::Key_Escape);
    QTest::keyClick(d.dlg->frequencyEntry(), Qt::Key_Return);
    QVERIFY(d.dlg->isVisible());
    d.dlg->cancelButton()->click();
    QVERIFY(!d.dlg->isVisible());
    QCOMPARE(d.dlg->result(), int(QDialog::Rejected));
    QVERIFY(d.messages.isEmpty());
}

void ModeDlgTest::theUnitReceivesTheSetting()
{
    CVirtualUnitServer server;
    server.setPacing(false);
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    std::vector<CUnitFrame> taken;
    server.engine().setFrameObserver([&](const CUnitFrame &request, const CUnitFrame &) { taken.push_back(request); });

    Dialog d(0, 1000);
    QVERIFY(d.view.connectSerial(server.ptyPath(), 1));
    QTRY_VERIFY_WITH_TIMEOUT(d.view.isEnabled() && !d.view.transferWindow()->isVisible(), kLinkTimeoutMs);

    // a tone of 440 Hz: stored in the program and on the unit
    d.dlg->modeButton(2)->click();
    typeInto(d.dlg->frequencyEntry(), QStringLiteral("440"));
    QVERIFY(d.dlg->go());
    QCOMPARE(d.doc.program().generatorMode, 2);
    QCOMPARE(d.doc.program().generatorFreq, 440);
    QTRY_COMPARE_WITH_TIMEOUT(server.state().generatorMode, 2, kLinkTimeoutMs);
    QCOMPARE(server.state().generatorFreq, 440);
    QCOMPARE(generatorFrames(taken), 1);

    // "Go" again without a change sends nothing
    QVERIFY(!d.dlg->go());
    // pink noise by "OK": the frame carries the stored frequency, the dialog closes
    d.dlg->modeButton(1)->click();
    d.dlg->okButton()->click();
    QVERIFY(!d.dlg->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(server.state().generatorMode, 1, kLinkTimeoutMs);
    QCOMPARE(server.state().generatorFreq, 440);
    QCOMPARE(generatorFrames(taken), 2);
    QVERIFY(d.messages.isEmpty());

    // opened again, it shows what the program holds
    d.reopen();
    QVERIFY(d.dlg->modeButton(1)->isChecked());
    QCOMPARE(d.dlg->frequencyEntry()->text(), QStringLiteral("440"));
}

void ModeDlgTest::theBarButtonRunsIt()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    QPushButton *button = view.commandButton(QStringLiteral("Signal Gen"));
    QVERIFY(button);
    QVERIFY(!button->isEnabled()); // until the screen's dialogs are installed
    CScreenTools::install(view);
    view.show();
    QVERIFY(button->isEnabled());
    // it sits between "Device" and the progress bar, overlapping neither
    QVERIFY(button->geometry().left() > view.commandButton(QStringLiteral("Device"))->geometry().right());
    QVERIFY(!button->geometry().intersects(view.progressBar()->geometry()));

    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, this, [ran] {
        auto *dlg = qobject_cast<CModeDlg *>(QApplication::activeModalWidget());
        *ran = dlg != nullptr;
        if (dlg)
            dlg->cancelButton()->click();
        else if (QWidget *other = QApplication::activeModalWidget())
            other->close();
    });
    button->click();
    QVERIFY(*ran);
}

void ModeDlgTest::grabsTheDialog()
{
    CSkin skin;
    skin.initialise(qobject_cast<QApplication *>(QCoreApplication::instance()));
    skin.skinDialogs();
    Dialog d(2, 1000);
    QVERIFY(QTest::qWaitForWindowExposed(d.dlg.get()));
    const QImage image = d.dlg->grab().toImage();
    QCOMPARE(image.size(), d.dlg->size());
    // every control lies inside the dialog
    for (QWidget *child : d.dlg->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(d.dlg->rect().contains(child->geometry()),
                 qPrintable(QStringLiteral("%1 %2 at %3,%4 %5x%6 in %7x%8").arg(QLatin1String(child->metaObject()->className()), child->property("text").toString()).arg(child->x()).arg(child->y()).arg(child->width()).arg(child->height()).arg(d.dlg->width()).arg(d.dlg->height())));
    const QString png = qEnvironmentVariable("CORVANE_SIGNALGEN_PNG");
    if (!png.isEmpty())
        QVERIFY(image.save(png));
    skin.shutdown();
}

QTEST_MAIN(ModeDlgTest)
#include "ModeDlgTest.moc"
