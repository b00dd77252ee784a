// Whole programs between a screen and the virtual unit, end to end: store, recall and delete
// a slot, all 30 programs out to a program collection file and back, and a preset opened
// while linked. Each checks what the unit keeps in its memory.
#include "device/ProgramOps.h"
#include "files/PresetFile.h"
#include "link/LinkSession.h"
#include "link/transport/LinkRunner.h"
#include "model/EditService.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include "UnitSamplePrograms.h"
#include "VirtualUnitServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

constexpr int kLinkTimeoutMs = 60000;

/// A channel name as the unit's image holds it, blanks and zeros at the end removed.
QString imageName(const uint8_t *field)
{
    QString text = QString::fromLatin1(reinterpret_cast<const char *>(field), 8);
    while (!text.isEmpty() && (text.endsWith(QLatin1Char(' ')) || text.endsWith(QChar(0))))
        text.chop(1);
    return text;
}

/// A 4x8 screen linked to an in-process unit over loopback TCP, answers taken as fast as
/// they come; its messages recorded.
struct LinkedScreen {
    explicit LinkedScreen(int layoutCode = 0x48, CLinkScreen::Kind kind = CLinkScreen::Mdl4x8)
        : server(1, layoutCode), view(CScreenRow::of(kind), &doc)
    {
        CProgramOps::of(view).setMessageSink([this](const QString &text) { messages << text; });
        view.setMessageSink([this](const QString &text) { messages << text; });
    }

    bool connectTcp()
    {
        if (!server.startTcp())
            return false;
        view.link().session().setFastTransfer(true);
        view.connectNetwork(QStringLiteral("127.0.0.1"), server.tcpPort());
        return true;
    }
    /// Opened over a pseudo-terminal: the screens without a network link.
    bool connectPty()
    {
        if (!server.startPty())
            return false;
        server.setPacing(false);
        return view.connectSerial(server.ptyPath(), 1);
    }
    CProgramOps &ops() { return CProgramOps::of(view); }

    CVirtualUnitServer server;
    CCorvaneDoc doc;
    CProcessorView view;
    QStringList messages;
};

#define WAIT_IDLE(screen) \
    QTRY_VERIFY_WITH_TIMEOUT((screen).view.isLinkOpen() && !(screen).view.isBusy() \
                                 && (screen).view.link().session().queue().count() <= 1, kLinkTimeoutMs)

} // namespace

class ProgramTransfersTest : public QObject {
    Q_OBJECT

private slots:
    void storeRecallAndDeleteASlot();
    void allProgramsGoOutToAFileAndBackByteForByte();
    void aPresetOpenedWhileLinkedReachesTheRunningProgram();
    void aSmallerScreenStoresAndRecallsWithItsChannels();
};

void ProgramTransfersTest::storeRecallAndDeleteASlot()
{
    LinkedScreen s;
    CUnitSamplePrograms::fill(s.server.state(), 3);
    QVERIFY(s.connectTcp());
    WAIT_IDLE(s);
    const QString slot7Name = QString::fromStdString(s.server.state().program(7).nameText());
    QCOMPARE(s.view.programNames().at(7), slot7Name.left(8));

    // store: the edited program goes into slot 3 under its new name
    s.doc.edits().setGain(CEdit::Side::Output, 2, 123);
    s.doc.edits().setName(CEdit::Side::Input, 1, "Vox");
    WAIT_IDLE(s);
    QVERIFY(s.ops().store(3, QStringLiteral("Live")));
    WAIT_IDLE(s);
    const CUnitProgram &stored = s.server.state().program(3);
    QCOMPARE(QString::fromStdString(stored.nameText()), QStringLiteral("Live"));
    QCOMPARE(imageName(stored.inputs[1].data() + CUnitProgram::kInName), QStringLiteral("Vox"));
    // the edited gain, the word the running program also gets when the edit goes out as a
    // single frame
    const int storedGain = CUnitProgram::word(stored.outputs[2].data() + CUnitProgram::kOutGain);
    QTRY_COMPARE_WITH_TIMEOUT(CUnitProgram::word(s.server.state().current().outputs[2].data() + CUnitProgram::kOutGain),
                              storedGain, kLinkTimeoutMs);
    QCOMPARE(s.doc.currentProgram(), 3);

    // recall: the unit runs slot 7, and the screen shows it
    const CUnitProgram slot7 = s.server.state().program(7);
    QVERIFY(s.ops().recall(7));
    QCOMPARE(s.doc.currentProgram(), 7);
    WAIT_IDLE(s);
    QCOMPARE(s.doc.title(), slot7Name.left(8));
    QCOMPARE(QString::fromStdString(s.doc.program().input(0).name), imageName(slot7.inputs[0].data() + CUnitProgram::kInName));
    QCOMPARE(QString::fromStdString(s.doc.program().output(5).name), imageName(slot7.outputs[5].data() + CUnitProgram::kOutName));
    QVERIFY(s.server.state().current().inputs == slot7.inputs);
    QVERIFY(s.server.state().current().outputs == slot7.outputs);
    QVERIFY(!s.doc.isModified());

    // delete: the slot is empty in the unit and in the screen's list
    QVERIFY(!s.server.state().slotIsEmpty(3));
    QVERIFY(s.ops().remove(3));
    QCOMPARE(s.view.programNames().at(3), QString());
    QTRY_VERIFY_WITH_TIMEOUT(s.server.state().slotIsEmpty(3), kLinkTimeoutMs);
    QCOMPARE(s.doc.currentProgram(), 7); // another slot: the current program stays
    QVERIFY(s.messages.isEmpty());
}

void ProgramTransfersTest::allProgramsGoOutToAFileAndBackByteForByte()
{
    LinkedScreen s;
    CUnitSamplePrograms::fill(s.server.state(), 21);
    QVERIFY(s.connectTcp());
    WAIT_IDLE(s);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // the file is written when the 30th program has arrived, not before
    const QString first = dir.filePath(QStringLiteral("first.add"));
    bool writtenEarly = false;
    connect(&s.view, &CProcessorView::libraryProgramReceived, this, [&](int slot) {
        if (slot < 30 && QFile::exists(first))
            writtenEarly = true;
    });
    QSignalSpy finished(&s.ops(), &CProgramOps::uploadFinished);
    QVERIFY(s.ops().uploadAll(dir.filePath(QStringLiteral("first")))); // ".add" appended
    QCOMPARE(s.ops().pendingUpload(), first);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kLinkTimeoutMs);
    QVERIFY(finished.at(0).at(0).toBool());
    QVERIFY(!writtenEarly);
    QVERIFY(s.ops().pendingUpload().isEmpty());
    QFile firstFile(first);
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = firstFile.readAll();
    QVERIFY(firstBytes.size() > 27510);

    // the unit forgets its programs; the file brings them back
    std::array<std::string, 31> names;
    for (int slot = 1; slot <= 30; ++slot)
        names[slot] = s.server.state().program(slot).nameText();
    s.server.state().resetToFactory();
    QVERIFY(s.server.state().slotIsEmpty(12));
    QVERIFY(s.ops().downloadAll(first));
    QVERIFY(s.view.isBusy());
    QCOMPARE(s.view.programNames().at(12).toStdString(), names[12].substr(0, 8));
    WAIT_IDLE(s);
    for (int slot = 1; slot <= 30; ++slot)
        QCOMPARE(s.server.state().program(slot).nameText(), names[slot].substr(0, 8));

    // and out again: the same bytes
    const QString second = dir.filePath(QStringLiteral("second.add"));
    QVERIFY(s.ops().uploadAll(second));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kLinkTimeoutMs);
    QVERIFY(finished.at(1).at(0).toBool());
    QFile secondFile(second);
    QVERIFY(secondFile.open(QIODevice::ReadOnly));
    QCOMPARE(secondFile.readAll(), firstBytes);

    // a corrupt collection changes nothing and sends nothing
    const QString broken = dir.filePath(QStringLiteral("broken.add"));
    QFile out(broken);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(firstBytes.left(5000));
    out.close();
    s.server.state().program(4).setNameText("Kept");
    s.messages.clear();
    QVERIFY(!s.ops().downloadAll(broken));
    QCOMPARE(s.messages.size(), 1);
    QCOMPARE(s.messages.at(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("File read Error!"));
    QVERIFY2(s.messages.at(0).contains(QStringLiteral("broken.add")) && s.messages.at(0).contains(QStringLiteral("at byte ")),
             qPrintable(s.messages.at(0)));
    QVERIFY(!s.view.isBusy());
    QCOMPARE(s.server.state().program(4).nameText(), std::string("Kept"));
    QCOMPARE(s.view.programNames().at(4).toStdString(), names[4].substr(0, 8));

    // a file that cannot be written is refused before anything is read
    s.messages.clear();
    const QString nowhere = dir.filePath(QStringLiteral("missing/folder/all.add"));
    QVERIFY(!s.ops().uploadAll(nowhere));
    QCOMPARE(s.messages.size(), 1);
    QCOMPARE(s.messages.at(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("File Write Error!"));
    QVERIFY2(s.messages.at(0).contains(QStringLiteral("does not exist")), qPrintable(s.messages.at(0)));
    QVERIFY(!s.view.isBusy());
    QVERIFY(s.ops().pendingUpload().isEmpty());

    // a fetch cut short by a lost link writes no file
    const QString third = dir.filePath(QStringLiteral("third.add"));
    QVERIFY(s.ops().uploadAll(third));
    s.view.disconnectLink();
    QTRY_COMPARE(finished.count(), 3);
    QVERIFY(!finished.at(2).at(0).toBool());
    QVERIFY(!QFile::exists(third));
}

void ProgramTransfersTest::aPresetOpenedWhileLinkedReachesTheRunningProgram()
{
    LinkedScreen s;
    QVERIFY(s.connectTcp());
    WAIT_IDLE(s);
    QTemporaryDir dir;
    auto preset = std::make_unique<CAudio_Data>();
    preset->name = "Arena";
    preset->output(4).name = "Sub";
    preset->input(2).name = "Choir";
    const QString path = dir.filePath(QStringLiteral("arena.dia1"));
    QVERIFY(CPresetFile::save(path.toStdString(), *preset).ok());

    QVERIFY(s.ops().openPreset(path));
    QCOMPARE(s.doc.title(), path);
    QCOMPARE(s.doc.currentProgram(), 0);
    WAIT_IDLE(s);
    const CUnitProgram &running = s.server.state().current();
    QCOMPARE(imageName(running.outputs[4].data() + CUnitProgram::kOutName), QStringLiteral("Sub"));
    QCOMPARE(imageName(running.inputs[2].data() + CUnitProgram::kInName), QStringLiteral("Choir"));
    QCOMPARE(QString::fromStdString(running.nameText()), QStringLiteral("Arena"));

    // a preset that cannot be read changes neither the screen nor the unit
    const QString broken = dir.filePath(QStringLiteral("broken.dia1"));
    QFile out(broken);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const std::vector<uint8_t> bytes = CPresetFile::toBytes(*preset);
    out.write(reinterpret_cast<const char *>(bytes.data()), 1200);
    out.close();
    const std::vector<uint8_t> screenBefore = CPresetFile::toBytes(s.doc.program());
    const CUnitProgram unitBefore = running;
    QVERIFY(!s.ops().openPreset(broken));
    QCOMPARE(s.messages.size(), 1);
    QCOMPARE(s.messages.at(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("File read Error!"));
    QVERIFY2(s.messages.at(0).contains(QStringLiteral("broken.dia1")), qPrintable(s.messages.at(0)));
    QVERIFY(CPresetFile::toBytes(s.doc.program()) == screenBefore);
    QCOMPARE(s.doc.title(), path);
    QVERIFY(!s.view.isBusy());
    QVERIFY(s.view.link().session().queue().count() <= 1); // at most a level poll
    QVERIFY(s.server.state().current() == unitBefore);
}

void ProgramTransfersTest::aSmallerScreenStoresAndRecallsWithItsChannels()
{
    // The 2x4 screen stores and recalls with its own 2 inputs and 4 outputs.
    LinkedScreen s(0x24, CLinkScreen::Mdl2x4);
    CUnitSamplePrograms::fill(s.server.state(), 8);
    QVERIFY(s.connectPty());
    WAIT_IDLE(s);
    const CUnitProgram before = s.server.state().program(2);
    s.doc.edits().setName(CEdit::Side::Output, 3, "Fill");
    QVERIFY(s.ops().store(2, QStringLiteral("Small")));
    WAIT_IDLE(s);
    const CUnitProgram &stored = s.server.state().program(2);
    QCOMPARE(QString::fromStdString(stored.nameText()), QStringLiteral("Small"));
    QCOMPARE(imageName(stored.outputs[3].data() + CUnitProgram::kOutName), QStringLiteral("Fill"));
    // the channels the model lacks are not written
    QVERIFY(stored.outputs[4] == before.outputs[4]);
    QVERIFY(stored.inputs[2] == before.inputs[2]);

    const CUnitProgram slot9 = s.server.state().program(9);
    QVERIFY(s.ops().recall(9));
    WAIT_IDLE(s);
    QCOMPARE(QString::fromStdString(s.doc.program().output(1).name), imageName(slot9.outputs[1].data() + CUnitProgram::kOutName));
    QVERIFY(s.server.state().current().inputs[1] == slot9.inputs[1]);
    QVERIFY(s.messages.isEmpty());
}

QTEST_MAIN(ProgramTransfersTest)
#include "ProgramTransfersTest.moc"
