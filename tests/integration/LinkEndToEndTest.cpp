// The whole link - session, pacing, the real serial port and TCP socket - against the
// virtual unit served in-process on a pseudo-terminal (at line rate) and on loopback TCP.
#include "PtyPair.h"
#include "VirtualUnitServer.h"
#include "link/transport/LinkRunner.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int kConnectMs = 30000;   // a connect read takes about 1.5 s on an idle machine
constexpr int kBulkMs = 180000;     // 390 frames at one per 30 ms tick take about 12 s
constexpr int kSerialDeviceId = 7;  // the serial link addresses the unit chosen in the dialog

using Image = std::vector<uint8_t>;

/// The data bytes of a channel image frame.
Image payload(const CSendData &frame)
{
    return Image(frame.bytes.begin() + 9, frame.bytes.end() - 2);
}

/// A program as the twelve wire images of its channels.
std::vector<Image> imagesOf(CAudio_Data &program)
{
    std::vector<Image> images;
    for (int i = 0; i < DataDefine::kInputCount; ++i)
        images.push_back(payload(program.makeInputImage(0, i)));
    for (int o = 0; o < DataDefine::kOutputCount; ++o)
        images.push_back(payload(program.makeOutputImage(0, o)));
    return images;
}

std::vector<Image> imagesOf(const CUnitProgram &program)
{
    std::vector<Image> images;
    for (const auto &in : program.inputs)
        images.emplace_back(in.begin(), in.end());
    for (const auto &out : program.outputs)
        images.emplace_back(out.begin(), out.end());
    return images;
}

std::vector<Image> imagesOf(const CDeviceProgram &program)
{
    auto scratch = std::make_unique<CAudio_Data>();
    scratch->loadFromDevice(program);
    return imagesOf(*scratch);
}

/// Distinct values in every kind of group, varied by `seed`.
void shapeProgram(CAudio_Data &p, int seed)
{
    p.name = "Prog" + std::to_string(seed);
    for (int i = 0; i < DataDefine::kInputCount; ++i) {
        CAudio_InData &in = p.input(i);
        in.setName("In" + std::to_string(seed) + char('A' + i));
        in.setGain(300 + seed + i);
        in.setDelay(static_cast<uint32_t>(96 * (seed + i)));
        in.setPolarity((seed + i) & 1);
        in.eq.filter(i).setFrequency(100 + 37 * seed + i);
        in.eq.filter(i).setGainIndex(150 + seed);
    }
    for (int o = 0; o < DataDefine::kOutputCount; ++o) {
        CAudio_OutData &out = p.output(o);
        out.setName("Out" + std::to_string(seed) + char('1' + o));
        out.setGain(350 + seed + o);
        out.setLimThreshold(300 + seed + o);
        out.setSourceMask(1 + ((seed + o) % 15));
        out.eq.filter(o % DataDefine::kOutputBands).setFrequency(200 + 11 * seed + o);
    }
    p.clearChangeFlags();
}

/// The virtual unit, the edited program and the link that joins them.
struct LinkRig {
    CVirtualUnitServer unit{kSerialDeviceId};
    CAudio_Data document;
    CLinkRunner runner{document};
    QSignalSpy programs{&runner, &CLinkRunner::programReceived};
    QSignalSpy settings{&runner, &CLinkRunner::settingsReceived};
    QSignalSpy lost{&runner, &CLinkRunner::linkLost};
    QSignalSpy failed{&runner, &CLinkRunner::openFailed};

    bool open(bool network)
    {
        if (network) {
            unit.engine().setDeviceId(1); // the network link always addresses unit 1
            if (!unit.startTcp())
                return false;
            runner.openNetwork(QStringLiteral("127.0.0.1"), unit.tcpPort());
            return true;
        }
        return unit.startPty() && runner.openSerial(unit.ptyPath(), kSerialDeviceId);
    }
    /// The connect reads and the current-program read have been answered.
    bool connected() const
    {
        return programs.count() >= 1 && settings.count() >= 1 && !runner.session().isBusy()
               && runner.session().queue().count() <= 1;
    }
};

/// The system's own message is the first line; what follows says why.
QString firstLine(const QString &message)
{
    return message.section(QLatin1Char('\n'), 0, 0);
}

void addTransportRows()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("serial") << false;
    QTest::newRow("network") << true;
}

} // namespace

class LinkEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void connectReadsNamesSettingsAndProgram_data() { addTransportRows(); }
    void connectReadsNamesSettingsAndProgram();
    void editsReachTheUnit_data() { addTransportRows(); }
    void editsReachTheUnit();
    void silentUnitMakesTheLinkGiveUp_data() { addTransportRows(); }
    void silentUnitMakesTheLinkGiveUp();
    void switchedOffUnitGetsTheFirstFrameTwice_data() { addTransportRows(); }
    void switchedOffUnitGetsTheFirstFrameTwice();
    void unopenablePortAndRefusedNetworkFail();
    void lateAnswerDoesNotAcknowledgeALostFrame();
    void fastTransferFallsBackOnAMissedAnswer_data() { addTransportRows(); }
    void fastTransferFallsBackOnAMissedAnswer();
    void closedLineEndsTheLinkAtOnce_data() { addTransportRows(); }
    void closedLineEndsTheLinkAtOnce();
    void faultyUnitStillCompletesATransfer_data();
    void faultyUnitStillCompletesATransfer();
    void allThirtyProgramsRoundTrip_data() { addTransportRows(); }
    void allThirtyProgramsRoundTrip();
};

void LinkEndToEndTest::connectReadsNamesSettingsAndProgram()
{
    QFETCH(bool, network);
    LinkRig rig;
    // What the unit holds: a shaped current program, named slots, texts and settings.
    auto reference = std::make_unique<CAudio_Data>();
    shapeProgram(*reference, 5);
    const std::vector<Image> refImages = imagesOf(*reference);
    CUnitState &state = rig.unit.state();
    for (int i = 0; i < DataDefine::kInputCount; ++i)
        std::copy(refImages[i].begin(), refImages[i].end(), state.current().inputs[i].begin());
    for (int o = 0; o < DataDefine::kOutputCount; ++o)
        std::copy(refImages[4 + o].begin(), refImages[4 + o].end(), state.current().outputs[o].begin());
    state.current().setNameText("LiveShow");
    for (int slot = 1; slot <= 30; ++slot)
        state.program(slot).setNameText("Slot " + std::to_string(slot));
    const char *lines[] = {"Corvane", "Main hall", "", "Line four"};
    for (int line = 0; line < 4; ++line)
        CUnitState::writeCentred(state.interfaceText.data() + 20 * line, 20, lines[line]);
    state.airTemp = 31;
    state.backlight = 3;
    rig.document.output(0).setGain(123); // an offline edit: dropped, the unit's program wins

    QSignalSpy opened(&rig.runner, &CLinkRunner::linkOpened);
    QVERIFY(rig.open(network));
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, kConnectMs);
    QVERIFY(rig.runner.isOpen());
    QCOMPARE(rig.runner.isNetwork(), network);
    QTRY_VERIFY_WITH_TIMEOUT(rig.connected(), kConnectMs);
    QCOMPARE(rig.lost.count(), 0);

    QCOMPARE(rig.document.unitAddress, network ? 1 : kSerialDeviceId);
    QCOMPARE(rig.document.name, std::string("LiveShow"));
    const auto &names = rig.runner.session().programNames();
    QCOMPARE(names[0], std::string("LiveShow"));
    for (int slot = 1; slot <= 30; ++slot)
        QCOMPARE(names[slot], "Slot " + std::to_string(slot));
    for (int line = 0; line < 4; ++line)
        QCOMPARE(rig.document.textSlot[4 + line], std::string(lines[line]));
    QCOMPARE(rig.document.airTemp, 31);
    QCOMPARE(rig.document.backlight, 3);
    QCOMPARE(imagesOf(rig.document), imagesOf(state.current()));
    QCOMPARE(rig.document.output(0).gain, reference->output(0).gain);
}

void LinkEndToEndTest::editsReachTheUnit()
{
    QFETCH(bool, network);
    LinkRig rig;
    QVERIFY(rig.open(network));
    QTRY_VERIFY_WITH_TIMEOUT(rig.connected(), kConnectMs);

    rig.document.output(2).setGain(350);
    rig.document.input(1).eq.filter(3).setFrequency(1234);
    rig.document.output(6).setName("Fill");
    const CUnitProgram &live = rig.unit.state().current();
    QTRY_COMPARE_WITH_TIMEOUT(CUnitProgram::word(&live.outputs[2][CUnitProgram::kOutGain]), 350 + 700, kConnectMs);
    QTRY_COMPARE_WITH_TIMEOUT(CUnitProgram::word(&live.inputs[1][3 * CUnitProgram::kBandSize]), 1234, kConnectMs);
    QTRY_COMPARE_WITH_TIMEOUT(imagesOf(rig.document), imagesOf(live), kConnectMs);
    QVERIFY(rig.runner.isOpen());
}

void LinkEndToEndTest::silentUnitMakesTheLinkGiveUp()
{
    QFETCH(bool, network);
    LinkRig rig;
    QVERIFY(rig.open(network));
    QTRY_VERIFY_WITH_TIMEOUT(rig.connected(), kConnectMs);

    rig.unit.faults().silentAfter = static_cast<int>(rig.unit.stats().framesReceived) + 1;
    QTRY_COMPARE_WITH_TIMEOUT(rig.lost.count(), 1, kConnectMs);
    QCOMPARE(firstLine(rig.lost.first().at(0).toString()),
             network ? QStringLiteral("Unable to Open NetWork!") : QStringLiteral("Unable to Open COM-Port!"));
    QVERIFY(!rig.runner.isOpen());
    QVERIFY(!rig.runner.transport().isOpen());
    QCOMPARE(rig.runner.session().queue().count(), 0);
    QVERIFY(!rig.runner.session().isBusy());
    QVERIFY(rig.unit.stats().silenced > 0);
}

void LinkEndToEndTest::switchedOffUnitGetsTheFirstFrameTwice()
{
    // Nothing answers: a bare line, or a listener that accepts and stays mute.
    QFETCH(bool, network);
    CAudio_Data document;
    CLinkRunner runner(document);
    QSignalSpy lost(&runner, &CLinkRunner::linkLost);
    CPtyPair pty;
    QTcpServer mute;
    QTcpSocket *peer = nullptr;
    QByteArray atUnit;
    if (network) {
        QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
        connect(&mute, &QTcpServer::newConnection, [&] { peer = mute.nextPendingConnection(); });
        runner.openNetwork(QStringLiteral("127.0.0.1"), mute.serverPort());
    } else {
        QVERIFY(pty.isValid());
        QVERIFY(runner.openSerial(pty.slavePath(), 1));
    }
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, kConnectMs);
    QCOMPARE(firstLine(lost.first().at(0).toString()),
             network ? QStringLiteral("Unable to Open NetWork!") : QStringLiteral("Unable to Open COM-Port!"));
    QCOMPARE(runner.session().queue().count(), 0);
    QVERIFY(!runner.isOpen());

    if (network) {
        QVERIFY(peer);
        atUnit = peer->readAll();
    } else {
        atUnit = pty.received();
    }
    auto firstRead = std::make_unique<CAudio_Data>();
    firstRead->unitAddress = 1;
    const CSendData frame = firstRead->makeSystemRead(0x00, 0);
    const QByteArray wire = QByteArray("\x5B\x5B\x5B", 3)
                            + QByteArray(reinterpret_cast<const char *>(frame.bytes.data()), frame.size());
    QCOMPARE(atUnit, wire + wire); // written, written again once, then abandoned
}

// Guards a store that reported success while a channel never reached the unit: the unit
// answers every frame after the re-send mark, so each frame is answered twice, and one
// request is lost on the wire; the second answer to the frame before it must not be taken
// for the lost frame's answer.
void LinkEndToEndTest::lateAnswerDoesNotAcknowledgeALostFrame()
{
    LinkRig rig;
    QVERIFY(rig.open(true));
    QTRY_VERIFY_WITH_TIMEOUT(rig.connected(), kConnectMs);
    rig.unit.faults().delayMs = 700; // the network link re-sends after 20 ticks (600 ms)
    bool lost = false;
    rig.unit.engine().setFrameObserver([&](const CUnitFrame &request, const CUnitFrame &reply) {
        if (reply.kind == 0 && rig.unit.faults().loseRate > 0) { // the one lost request
            rig.unit.faults().loseRate = 0;
            // The answers already on their way stay late (the one to the frame before arrives
            // while the lost frame waits); the lost frame's re-send is answered at once, or it
            // would come after the give-up mark: with every answer later than the re-send
            // mark, the re-send's answer is later than twice that mark.
            rig.unit.faults().delayMs = 0;
            lost = true;
        } else if (!lost && request.kind == CUnitFrame::kWrite && request.program == 5
                   && request.block == CUnitFrame::kOutputBlock && request.code == 2) {
            rig.unit.faults().loseRate = 1.0; // the next request, output 4's image, is lost
        }
    });
    shapeProgram(rig.document, 5);
    QVERIFY(rig.runner.session().queueProgramStore(5));
    QTRY_VERIFY_WITH_TIMEOUT(!rig.runner.session().isBusy() && rig.runner.session().queue().count() <= 1, kBulkMs);
    QVERIFY(lost);
    QCOMPARE(rig.lost.count(), 0);
    // Every image arrived, the lost one by its re-send.
    const CUnitProgram &stored = rig.unit.state().program(5);
    for (int o = 0; o < DataDefine::kOutputCount; ++o)
        QCOMPARE(Image(stored.outputs[o].begin(), stored.outputs[o].end()),
                 payload(rig.document.makeOutputImage(5, o)));
    for (int i = 0; i < DataDefine::kInputCount; ++i)
        QCOMPARE(Image(stored.inputs[i].begin(), stored.inputs[i].end()), payload(rig.document.makeInputImage(5, i)));
    QVERIFY(rig.runner.session().command().strayAnswers() > 0);
}

// A fast transfer whose unit drops an answer still completes, by the re-send, and the rest
// of the link goes back to one frame per tick.
void LinkEndToEndTest::fastTransferFallsBackOnAMissedAnswer()
{
    QFETCH(bool, network);
    LinkRig rig;
    QSignalSpy fellBack(&rig.runner, &CLinkRunner::pacingFellBack);
    rig.runner.session().setFastTransfer(true);
    rig.unit.faults().dropEvery = 20; // one answer in the middle of the connect reads
    QVERIFY(rig.open(network));
    QTRY_VERIFY_WITH_TIMEOUT(rig.connected(), kConnectMs);
    rig.unit.faults().dropEvery = 0;
    QCOMPARE(fellBack.count(), 1);
    QCOMPARE(fellBack.first().at(0).toString(), QString::fromLatin1(CLinkSession::kFellBack));
    QVERIFY(!rig.runner.session().fastTransferActive());
    QVERIFY(rig.runner.session().resentThisLink() >= 1);
    QCOMPARE(rig.lost.count(), 0);
    QCOMPARE(imagesOf(rig.unit.state().current()), imagesOf(rig.document));
}

// Guards a link that spun on a closed port until the give-up time: the transport's own
// failure ends it, with its cause, instead of the unit's silence.
void LinkEndToEndTest::closedLineEndsTheLinkAtOnce()
{
    QFETCH(bool, network);
    LinkRig rig;
    QVERIFY(rig.open(network));
    QTRY_VERIFY_WITH_TIMEOUT(rig.connected(), kConnectMs);
    rig.unit.stop(); // the pseudo-terminal's far end goes away; the TCP connection closes
    QTRY_COMPARE_WITH_TIMEOUT(rig.lost.count(), 1, kConnectMs);
    const QString message = rig.lost.first().at(0).toString();
    QCOMPARE(firstLine(message),
             network ? QStringLiteral("Unable to Open NetWork!") : QStringLiteral("Unable to Open COM-Port!"));
    QVERIFY2(!message.contains(QStringLiteral("stopped answering")), qPrintable(message));
    QVERIFY2(message.contains(network ? QStringLiteral("was closed") : QStringLiteral("failed")), qPrintable(message));
    QVERIFY(!rig.runner.isOpen());
    QVERIFY(!rig.runner.transport().isOpen());
}

void LinkEndToEndTest::unopenablePortAndRefusedNetworkFail()
{
    CAudio_Data document;
    CLinkRunner runner(document);
    QSignalSpy failed(&runner, &CLinkRunner::openFailed);
    QSignalSpy opened(&runner, &CLinkRunner::linkOpened);
    QVERIFY(!runner.openSerial(QStringLiteral("/dev/corvane-no-such-port"), 1));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(firstLine(failed.last().at(0).toString()), QStringLiteral("Unable to open COM-port!"));
    QVERIFY(!runner.isOpen());

    // A port another program holds cannot be opened either.
    CPtyPair pty;
    CSerial holder;
    QCOMPARE(holder.Open(pty.slavePath()), CSerial::Ok);
    QVERIFY(!runner.openSerial(pty.slavePath(), 1));
    QCOMPARE(failed.count(), 2);

    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    runner.openNetwork(QStringLiteral("127.0.0.1"), closedPort);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 3, kConnectMs);
    QCOMPARE(firstLine(failed.last().at(0).toString()), QStringLiteral("Unable to Open NetWork!"));
    QVERIFY(failed.last().at(0).toString().contains(QStringLiteral("was refused")));
    QVERIFY(!runner.isOpen());
    QVERIFY(!runner.isConnecting());
    QCOMPARE(opened.count(), 0);

    // Only the 4x8 screen has a network link.
    QTcpServer dummy;
    QVERIFY(dummy.listen(QHostAddress::LocalHost, 0));
    CAudio_Data small;
    CLinkRunner serialOnly(small, CLinkScreen::Mdl2x4);
    QSignalSpy smallFailed(&serialOnly, &CLinkRunner::openFailed);
    serialOnly.openNetwork(QStringLiteral("127.0.0.1"), dummy.serverPort());
    QCOMPARE(smallFailed.count(), 1);
    QCOMPARE(smallFailed.first().at(0).toString(), QStringLiteral("Unable to Open NetWork!"));
    QVERIFY(!serialOnly.isConnecting());
    QVERIFY(!serialOnly.isOpen());
}

void LinkEndToEndTest::faultyUnitStillCompletesATransfer_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("corruptEvery");
    QTest::addColumn<int>("splitPieces");
    QTest::addColumn<int>("garbageBytes");
    // Corrupt replies are ignored and the frame is re-sent (serial after 40 ticks, network
    // after 20); split replies are assembled; line noise before a reply is skipped.
    QTest::newRow("serial, every third reply corrupt") << false << 3 << 0 << 0;
    QTest::newRow("network, every third reply corrupt") << true << 3 << 0 << 0;
    QTest::newRow("network, replies in three pieces") << true << 0 << 3 << 0;
    QTest::newRow("serial, noise before every other reply") << false << 0 << 0 << 40;
}

void LinkEndToEndTest::faultyUnitStillCompletesATransfer()
{
    QFETCH(bool, network);
    QFETCH(int, corruptEvery);
    QFETCH(int, splitPieces);
    QFETCH(int, garbageBytes);
    LinkRig rig;
    QVERIFY(rig.open(network));
    QTRY_VERIFY_WITH_TIMEOUT(rig.connected(), kConnectMs);

    shapeProgram(rig.document, 9);
    CUnitFaults::Settings &faults = rig.unit.faults();
    faults.corruptEvery = corruptEvery;
    faults.splitPieces = splitPieces;
    faults.splitGapMs = splitPieces ? 10 : 0; // each piece arrives on its own
    faults.garbageBytes = garbageBytes;
    faults.garbageEvery = 2;
    QVERIFY(rig.runner.session().queueProgramStore(4));
    const CUnitProgram &slot4 = rig.unit.state().program(4);
    QTRY_COMPARE_WITH_TIMEOUT(imagesOf(slot4), imagesOf(rig.document), kBulkMs);
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(slot4.nameText()), QStringLiteral("Prog9"), kBulkMs);

    // And back: read slot 4 into a changed editor program through the same faulty line.
    const auto expected = imagesOf(rig.document);
    shapeProgram(rig.document, 1);
    const int before = rig.programs.count();
    QVERIFY(rig.runner.session().queueProgramRead(4));
    QTRY_VERIFY_WITH_TIMEOUT(rig.programs.count() > before, kBulkMs);
    QCOMPARE(imagesOf(rig.document), expected);
    QCOMPARE(rig.unit.engine().faults().corrupted() > 0, corruptEvery > 0);
    QCOMPARE(rig.lost.count(), 0);
    QVERIFY(rig.runner.isOpen());
}

void LinkEndToEndTest::allThirtyProgramsRoundTrip()
{
    QFETCH(bool, network);
    LinkRig rig;
    QVERIFY(rig.open(network));
    QTRY_VERIFY_WITH_TIMEOUT(rig.connected(), kConnectMs);

    auto store = std::make_unique<CDeviceStore>();
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        auto p = std::make_unique<CAudio_Data>();
        shapeProgram(*p, slot);
        store->slot(slot) = p->toDevice();
    }
    QVERIFY(rig.runner.session().queueStoreAllPrograms(*store));
    // 30 x (name + 8 outputs + 4 inputs), behind the level poll that may be outstanding.
    const int queued = rig.runner.session().queue().count();
    QVERIFY2(queued == 390 || queued == 391, qPrintable(QString::number(queued)));
    const CUnitProgram &last = rig.unit.state().program(30);
    QTRY_COMPARE_WITH_TIMEOUT(imagesOf(last), imagesOf(store->slot(30)), kBulkMs);
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        QVERIFY2(imagesOf(rig.unit.state().program(slot)) == imagesOf(store->slot(slot)), qPrintable(QString::number(slot)));
        QCOMPARE(QString::fromStdString(rig.unit.state().program(slot).nameText()),
                 QString::fromStdString(store->slot(slot).name));
    }

    QSignalSpy loaded(&rig.runner, &CLinkRunner::libraryProgramReceived);
    QTRY_VERIFY_WITH_TIMEOUT(rig.runner.session().queue().count() <= 1, kBulkMs);
    QVERIFY(rig.runner.session().queueLoadAllPrograms());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 30, kBulkMs);
    for (int n = 0; n < 30; ++n) {
        const int slot = loaded.at(n).at(0).toInt();
        QCOMPARE(slot, n + 1);
        const CDeviceProgram program = loaded.at(n).at(1).value<CDeviceProgram>();
        QVERIFY2(imagesOf(program) == imagesOf(store->slot(slot)), qPrintable(QString::number(slot)));
    }
    QCOMPARE(rig.lost.count(), 0);
}

QTEST_GUILESS_MAIN(LinkEndToEndTest)
#include "LinkEndToEndTest.moc"
