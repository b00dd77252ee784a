// The "AllProgram" dialog of the smaller screens: built for each of them, refusing without
// a link, and moving all 30 programs with that screen's channels and file kind.
#include "device/AllProgramDlg.h"
#include "device/ProgramOps.h"
#include "link/transport/LinkRunner.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include "UnitSamplePrograms.h"
#include "VirtualUnitServer.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Covers opening the link and moving all 30 programs over the pseudo-terminal.
constexpr int kLinkTimeoutMs = 120000;

} // namespace

class AllProgramDlgTest : public QObject {
    Q_OBJECT

private slots:
    void withoutALinkBothButtonsSayPleaseLink_data();
    void withoutALinkBothButtonsSayPleaseLink();
    void uploadAndDownloadUseTheScreensChannelsAndFiles();
};

void AllProgramDlgTest::withoutALinkBothButtonsSayPleaseLink_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("2x4") << int(CLinkScreen::Mdl2x4);
    QTest::newRow("2x6") << int(CLinkScreen::Mdl2x6);
    QTest::newRow("3x6") << int(CLinkScreen::Mdl3x6);
}

void AllProgramDlgTest::withoutALinkBothButtonsSayPleaseLink()
{
    QFETCH(int, kind);
    CCorvaneDoc doc;
    CProcessorView view(CScreenRow::of(static_cast<CLinkScreen::Kind>(kind)), &doc);
    QStringList messages;
    int choices = 0;
    // Both hooks record what the dialog does. The chooser counts its calls and returns a path that
    // does not exist.
    CProgramOps::of(view).setMessageSink([&messages](const QString &text) { messages << text; });
    CProgramOps::of(view).setFileChooser([&choices](CProgramOps::FileKind, bool) {
        ++choices;
        return QStringLiteral("/nonexistent/all");
    });
    CAllProgramDlg dialog(view);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("AllProgram"));
    QStringList groups;
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>())
        groups << box->title();
    groups.sort();
    // The titles are sorted first, so the order findChildren returns does not matter. The trailing
    // spaces are part of the expected titles.
    QCOMPARE(groups, (QStringList{QStringLiteral("Down PC program files to Device "),
                                  QStringLiteral("Upload Device program to PC ")}));
    for (QPushButton *button : {dialog.downloadButton(), dialog.uploadButton()}) {
        messages.clear();
        button->click();
        // Without a link, each button must report only the padded "Please Link!" message and
        // reject the dialog.
        QCOMPARE(messages, QStringList{QStringLiteral("       Please Link!       ")});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // No file was asked for, so the refusal happens before any file choice.
    QCOMPARE(choices, 0);
}

void AllProgramDlgTest::uploadAndDownloadUseTheScreensChannelsAndFiles()
{
    CVirtualUnitServer server(1, 0x24);
    CUnitSamplePrograms::fill(server.state(), 5);
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    server.setPacing(false);
    CCorvaneDoc doc;
    CProcessorView view(CScreenRow::of(CLinkScreen::Mdl2x4), &doc);
    QStringList messages;
    view.setMessageSink([&messages](const QString &text) { messages << text; });
    CProgramOps &ops = CProgramOps::of(view);
    // The view and the operations both report into one list, so the final isEmpty check covers
    // messages from either.
    ops.setMessageSink([&messages](const QString &text) { messages << text; });
    QTemporaryDir dir;
    QString chosen = dir.filePath(QStringLiteral("rack"));
    // The lambda captures chosen by reference, so assigning to it later changes the path returned
    // for the download. Any file kind other than DataFile gets an empty string.
    ops.setFileChooser([&chosen](CProgramOps::FileKind kind, bool) { return kind == CProgramOps::DataFile ? chosen : QString(); });
    view.link().session().setFastTransfer(true);
    QVERIFY(view.connectSerial(server.ptyPath(), 1));
    QTRY_VERIFY_WITH_TIMEOUT(view.isLinkOpen() && !view.isBusy(), kLinkTimeoutMs);

    // Upload: 30 programs of 2 inputs and 4 outputs into a ".dat24" file
    QSignalSpy finished(&ops, &CProgramOps::uploadFinished);
    {
        // The dialog is scoped so that it is destroyed before the wait. The transfer continues
        // after it has closed as accepted.
        CAllProgramDlg dialog(view);
        dialog.uploadButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kLinkTimeoutMs);
    QVERIFY(finished.at(0).at(0).toBool());
    // The chooser returned "rack" with no extension, and the saved file has ".dat24" added to it.
    const QString file = dir.filePath(QStringLiteral("rack.dat24"));
    QCOMPARE(finished.at(0).at(1).toString(), file);
    QVERIFY(QFile::exists(file));
    // The name stored in the document must match the 8 bytes at kInName in the unit's program,
    // with surrounding spaces trimmed.
    QCOMPARE(QString::fromStdString(doc.store().slot(17).inputs[1].name),
             QString::fromLatin1(reinterpret_cast<const char *>(server.state().program(17).inputs[1].data()
                                                                 + CUnitProgram::kInName), 8).trimmed());

    // Download into a unit that forgot them: the channels of the 2x4 come back, the rest stay
    server.state().resetToFactory();
    // A copy of a factory-reset program, used to check that channels outside the 2x4's are left
    // untouched.
    const CUnitProgram empty = server.state().program(17);
    chosen = file;
    {
        CAllProgramDlg dialog(view);
        dialog.downloadButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Waits until the view is idle and at most one item remains in the session queue.
    QTRY_VERIFY_WITH_TIMEOUT(!view.isBusy() && view.link().session().queue().count() <= 1, kLinkTimeoutMs);
    // Checks the first, a middle and the last of the 30 programs.
    for (int slot : {1, 17, 30}) {
        const CUnitProgram &p = server.state().program(slot);
        QCOMPARE(p.nameText(), doc.store().slot(slot).name);
        QCOMPARE(QString::fromLatin1(reinterpret_cast<const char *>(p.outputs[3].data() + CUnitProgram::kOutName), 8).trimmed(),
                 QString::fromStdString(doc.store().slot(slot).outputs[3].name));
        // Output 4 and input 2 lie beyond the 2x4's four outputs and two inputs, so they must
        // still hold their factory values.
        QVERIFY(p.outputs[4] == empty.outputs[4]);
        QVERIFY(p.inputs[2] == empty.inputs[2]);
    }
    QVERIFY(messages.isEmpty());
}

QTEST_MAIN(AllProgramDlgTest)
#include "AllProgramDlgTest.moc"
