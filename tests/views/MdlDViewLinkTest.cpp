/*
 * Runs the 4x8 screen against a virtual unit served on a pseudo-terminal or over TCP. The tests
 * check that the connect read fills the screen and that edits and block writes reach the unit's
 * state. They also check the level polls that light the meters, and the connect dialog and a
 * layout switch. Other tests cover refused or unopenable ports, a store the unit stops answering
 * part-way, and the status line's counts and reasons. A message sink and a retry prompt replace
 * the modal boxes. Each check waits with a generous timeout, because the link runs on timers.
 */
#include "views/CorvaneDoc.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/SLamp.h"
#include "controls/graph/FStatic.h"
#include "controls/OutSelLine.h"
#include "link/transport/LinkRunner.h"
#include "views/TransferWnd.h"
#include "views/LinkStatus.h"
#include "views/MdlDView.h"

#include "VirtualUnitServer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cstring>

namespace {

// The limit is far above the normal time, so a loaded machine does not fail the tests.
constexpr int kLinkTimeoutMs = 30000; // a full connect read takes about 1.5 s on an idle machine

// The event always names the left button as its cause. buttons gives the state held during it, so
// NoButton on release ends the drag.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Fills the fixed-size name field with spaces, then overwrites the front with the name and writes
// no terminator. The name must not be longer than the field.
void setUnitName(uint8_t *field, const char *name)
{
    std::memset(field, ' ', CUnitProgram::kChannelNameSize);
    std::memcpy(field, name, std::strlen(name));
}

} // namespace

/// The 4x8 screen live against the virtual unit on a pseudo-terminal: the connect read
/// fills the screen, edits reach the unit through the link timer, level replies light the
/// meters.
class MdlDViewLinkTest : public QObject {
    Q_OBJECT

private slots:
    void editsTheUnitLive();
    void connectionButtonRunsTheConnectDialog();
    void unopenablePortIsReported();
    void networkLinkReadsTheUnit();
    void reportedLayoutChangesOnlyWhatIsShown();
    void aStoreThatStopsOffersRetry();
    void statusLineSaysWhatIsLinkedAndHowItGoes();
    void statusLineSaysWhyTheLinkWasLost();
};

void MdlDViewLinkTest::editsTheUnitLive()
{
    CVirtualUnitServer server;
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    // What the unit runs differs from the editor's defaults.
    CUnitProgram &unit = server.state().current();
    unit.setNameText("Stage");
    server.state().program(7).setNameText("Show7");
    setUnitName(unit.inputs[0].data() + CUnitProgram::kInName, "Kick");
    unit.outputs[2][CUnitProgram::kOutOn] = 0;
    unit.outputs[3][CUnitProgram::kOutPolarity] = 1;
    unit.outputs[5][CUnitProgram::kOutSourceMask] = 0x6;

    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    QStringList messages;
    view.setMessageSink([&messages](const QString &text) { messages << text; });
    QSignalSpy opened(&view, &CMdlDView::linkOpenChanged);
    // an edit made before connecting is not sent: the unit's program is read instead
    view.outputStrip(7).button(CChannelStrip::Pol)->click();

    QVERIFY(view.connectSerial(server.ptyPath(), 1));
    QVERIFY(view.isLinkOpen());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(view.connectionButton()->text(), QStringLiteral("UnConnect"));
    QVERIFY(view.connectionButton()->isChecked());
    QVERIFY(view.transferWindow()->isVisible());
    QVERIFY(!view.isEnabled()); // no input while the transfer runs
    // The bar counts from 0, so its upper bound is one less than the number of transfer steps.
    QCOMPARE(view.progressBar()->upper(), 31 + 12 - 1);

    QTRY_COMPARE_WITH_TIMEOUT(doc.title(), QStringLiteral("Stage"), kLinkTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!view.transferWindow()->isVisible(), kLinkTimeoutMs);
    QVERIFY(view.isEnabled());
    QCOMPARE(view.progressBar()->position(), view.progressBar()->upper());
    QCOMPARE(view.inputStrip(0).nameButton()->text(), QStringLiteral("Kick"));
    QCOMPARE(view.outputStrip(2).button(CChannelStrip::Mute)->text(), QStringLiteral("Mute"));
    // Output 2 was switched off at the unit, so it shows Mute and lamp 8 lit. Output 1 is still on
    // and shows On with that lamp dark.
    QVERIFY(view.outputStrip(2).meter()->isLit(8));
    QCOMPARE(view.outputStrip(1).button(CChannelStrip::Mute)->text(), QStringLiteral("On"));
    QVERIFY(!view.outputStrip(1).meter()->isLit(8));
    QCOMPARE(view.outputStrip(3).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    QCOMPARE(view.outputStrip(7).button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));
    // The source mask 0x6 set on output 5 has bits 1 and 2 set, so inputs 1 and 2 feed it and
    // input 0 does not.
    QVERIFY(!view.routing()->flag(0, 5));
    QVERIFY(view.routing()->flag(1, 5));
    QVERIFY(view.routing()->flag(2, 5));
    QCOMPARE(unit.outputs[7][CUnitProgram::kOutPolarity], 0);
    QCOMPARE(view.programNames().size(), 31);
    QCOMPARE(view.programNames().at(7), QStringLiteral("Show7"));

    // Mute toggled on the screen reaches the unit.
    view.inputStrip(1).button(CChannelStrip::Mute)->click();
    QCOMPARE(view.inputStrip(1).button(CChannelStrip::Mute)->text(), QStringLiteral("Mute"));
    QTRY_COMPARE_WITH_TIMEOUT(int(unit.inputs[1][CUnitProgram::kInOn]), 0, kLinkTimeoutMs);

    // A band dragged on the graph, as the input EQ editor lets it, reaches the unit.
    CFStatic *graph = view.graph();
    graph->setInput(0);
    graph->setMode(CFStatic::InputEq);
    CFilter &band = doc.program().input(0).eq.filter(3);
    const int oldFreq = band.freq;
    const CRect handleRect = graph->handlesOf(band).handle;
    // The press lands in the middle of the band's handle rectangle.
    const QPoint handle((handleRect.left + handleRect.right) / 2, (handleRect.top + handleRect.bottom) / 2);
    // A move before the press lets the graph find the handle under the pointer first.
    sendMouse(graph, QEvent::MouseMove, handle, Qt::NoButton);
    sendMouse(graph, QEvent::MouseButtonPress, handle, Qt::LeftButton);
    // The drag goes 120 pixels right and 30 up, so the band's frequency rises and its gain becomes
    // positive.
    sendMouse(graph, QEvent::MouseMove, handle + QPoint(120, -30), Qt::LeftButton);
    sendMouse(graph, QEvent::MouseButtonRelease, handle + QPoint(120, -30), Qt::NoButton);
    QVERIFY2(band.freq > oldFreq, qPrintable(QString::number(band.freq)));
    QVERIFY(band.gain > 0.0);
    const uint8_t *unitBand = unit.inputs[0].data() + CUnitProgram::kInBands + 3 * CUnitProgram::kBandSize;
    // The first word of the unit's band 3 holds the frequency, and the word after it holds the
    // gain index plus 300.
    QTRY_COMPARE_WITH_TIMEOUT(CUnitProgram::word(unitBand), band.freq, kLinkTimeoutMs);
    QCOMPARE(CUnitProgram::word(unitBand + 2), band.gainIndex() + 300);
    graph->setMode(CFStatic::Plain);

    // Joining a link group copies the group's first member and sends the whole image.
    doc.program().output(1).setGain(250);
    // This waits until output 1's new gain is on the unit, 150 below output 0's, before output 4
    // joins the group.
    QTRY_COMPARE_WITH_TIMEOUT(CUnitProgram::word(unit.outputs[1].data() + CUnitProgram::kOutGain),
                              CUnitProgram::word(unit.outputs[0].data() + CUnitProgram::kOutGain) - 150, kLinkTimeoutMs);
    view.outputStrip(4).linkList()->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to act as
    // the user's pick.
    emit view.outputStrip(4).linkList()->activated(1);
    QCOMPARE(doc.program().output(4).gain, 250);
    QTRY_COMPARE_WITH_TIMEOUT(CUnitProgram::word(unit.outputs[4].data() + CUnitProgram::kOutGain),
                              CUnitProgram::word(unit.outputs[1].data() + CUnitProgram::kOutGain), kLinkTimeoutMs);
    QCOMPARE(int(unit.outputs[4][CUnitProgram::kOutOn]), 1); // the mute switch stays

    // The input-type drop-downs and the program-wide writes go out at once.
    view.inputTypeList(1)->setCurrentIndex(1);
    // Type index 1 on input 1 sets bit 1 of the unit's input types, giving 0x2.
    QTRY_COMPARE_WITH_TIMEOUT(server.state().inputTypes, 0x2, kLinkTimeoutMs);
    doc.program().backlight = 2;
    // The backlight is a program-wide block, so it is sent explicitly rather than by the link
    // timer.
    QVERIFY(view.sendBlock(CMdlDView::BlockBacklight));
    QTRY_COMPARE_WITH_TIMEOUT(server.state().backlight, 2, kLinkTimeoutMs);

    // Idle ticks poll the levels: the unit's default signal lights the meters.
    QTRY_VERIFY_WITH_TIMEOUT(view.inputStrip(0).meter()->litLevelLamps() > 0, kLinkTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(view.outputStrip(0).meter()->litLevelLamps() > 0, kLinkTimeoutMs);
    QVERIFY(messages.isEmpty());
    // If the variable names a file, a picture of the live screen is saved there.
    const QString picture = qEnvironmentVariable("CORVANE_VIEW_LIVE_PNG");
    if (!picture.isEmpty())
        QVERIFY(view.grab().save(picture));

    // Disconnecting clears the meters and the progress bar, the mute lamps stay.
    QVERIFY(view.disconnectLink());
    QVERIFY(!view.isLinkOpen());
    QCOMPARE(view.connectionButton()->text(), QStringLiteral("Connection"));
    QVERIFY(!view.connectionButton()->isChecked());
    QCOMPARE(view.inputStrip(0).meter()->litLevelLamps(), 0);
    // Lamp 8 on output 2 is the mute lamp, which stays lit while the level lamps go dark.
    QVERIFY(view.outputStrip(2).meter()->isLit(8));
    QCOMPARE(view.progressBar()->position(), 0);
    server.stop();
}

void MdlDViewLinkTest::connectionButtonRunsTheConnectDialog()
{
    CVirtualUnitServer server;
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    server.state().current().setNameText("Remote");
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    view.setExtraPorts({server.ptyPath()});
    QStringList messages;
    view.setMessageSink([&messages](const QString &text) { messages << text; });

    // The dialog is modal: answer it once it is up.
    bool answered = false;
    // A zero-delay timer runs inside the dialog's modal event loop, which the click below enters.
    // A failed QVERIFY inside the lambda only leaves the lambda, so answered is checked
    // afterwards.
    QTimer::singleShot(0, this, [&answered, this] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *ports = dialog->findChild<QComboBox *>();
        QVERIFY(ports);
        QCOMPARE(ports->itemText(0).isEmpty(), false);
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("OK")) {
                answered = true;
                // The serial OK button comes before the network one among the children.
                b->click(); // the serial one comes first
                break;
            }
    });
    view.connectionButton()->click();
    QVERIFY(answered);
    QVERIFY(view.isLinkOpen());
    QCOMPARE(view.lastPort(), server.ptyPath());
    QVERIFY(view.connectionButton()->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(doc.title(), QStringLiteral("Remote"), kLinkTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(view.isEnabled(), kLinkTimeoutMs);

    // A layout switch from the device menu closes the link first.
    view.selectLayout(0x24);
    QVERIFY(!view.isLinkOpen());
    QCOMPARE(view.connectionButton()->text(), QStringLiteral("Connection"));
    QCOMPARE(view.title(), QStringLiteral("Arden-A Ver3.6"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.transferWindow()->isVisible(), kLinkTimeoutMs);
    QVERIFY(messages.isEmpty());
    server.stop();
}

void MdlDViewLinkTest::unopenablePortIsReported()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    QStringList messages;
    view.setMessageSink([&messages](const QString &text) { messages << text; });
    QVERIFY(!view.connectSerial(QStringLiteral("/nonexistent/ttyCorvane"), 1));
    QVERIFY(!view.isLinkOpen());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Unable to open COM-port!\n"
                                                        "The port /nonexistent/ttyCorvane could not be opened "
                                                        "(No such file or directory). Check the port's name")),
             qPrintable(messages.first()));
    QCOMPARE(view.connectionButton()->text(), QStringLiteral("Connection"));
    QVERIFY(!view.transferWindow()->isVisible());
    QVERIFY(view.isEnabled());
}

void MdlDViewLinkTest::networkLinkReadsTheUnit()
{
    CVirtualUnitServer server;
    QVERIFY2(server.startTcp(QHostAddress::LocalHost, 0), qPrintable(server.errorString()));
    server.state().current().setNameText("Network");
    server.state().current().outputs[4][CUnitProgram::kOutOn] = 0;
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    QStringList messages;
    view.setMessageSink([&messages](const QString &text) { messages << text; });
    QSignalSpy opened(&view, &CMdlDView::linkOpenChanged);
    view.connectNetwork(QStringLiteral("127.0.0.1"), server.tcpPort());
    QTRY_VERIFY_WITH_TIMEOUT(view.isLinkOpen(), kLinkTimeoutMs);
    QCOMPARE(view.connectionButton()->text(), QStringLiteral("UnConnect"));
    QTRY_COMPARE_WITH_TIMEOUT(doc.title(), QStringLiteral("Network"), kLinkTimeoutMs);
    QCOMPARE(view.outputStrip(4).button(CChannelStrip::Mute)->text(), QStringLiteral("Mute"));
    QTRY_VERIFY_WITH_TIMEOUT(view.isEnabled(), kLinkTimeoutMs);
    view.outputStrip(4).button(CChannelStrip::Mute)->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(server.state().current().outputs[4][CUnitProgram::kOutOn]), 1, kLinkTimeoutMs);
    QVERIFY(messages.isEmpty());
    QVERIFY(view.disconnectLink());

    // nothing listening: the network failure is reported and the view stays closed
    server.stop();
    // The expected message names port 1, so this depends on tcpPort() reading 0 once the server
    // has stopped.
    view.connectNetwork(QStringLiteral("127.0.0.1"), server.tcpPort() ? server.tcpPort() : 1);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, kLinkTimeoutMs);
    QCOMPARE(messages.first(), QStringLiteral("Unable to Open NetWork!\nThe connection to 127.0.0.1:1 was refused. "
                                              "Check the address and the port, and that the unit's network port is on."));
    QVERIFY(!view.isLinkOpen());
    QCOMPARE(view.connectionButton()->text(), QStringLiteral("Connection"));
    QVERIFY(!view.connectionButton()->isChecked());
}

void MdlDViewLinkTest::reportedLayoutChangesOnlyWhatIsShown()
{
    // The server is unit id 1 with layout code 0x26, which differs from the screen's 4x8 default.
    CVirtualUnitServer server(1, 0x26);
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    server.state().current().setNameText("SixOut");
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    QSignalSpy titles(&view, &CMdlDView::titleChanged);
    QVERIFY(view.connectSerial(server.ptyPath(), 1));
    // The reported layout changes the code and the title once while the link stays open.
    QTRY_COMPARE_WITH_TIMEOUT(view.layoutCode(), 0x26, kLinkTimeoutMs);
    QCOMPARE(view.title(), QStringLiteral("Arden-B Ver3.6"));
    QCOMPARE(titles.count(), 1);
    QVERIFY(view.isLinkOpen()); // the link stays
    QTRY_COMPARE_WITH_TIMEOUT(doc.title(), QStringLiteral("SixOut"), kLinkTimeoutMs);
    // Only outputs 0 to 5 and inputs 0 and 1 stay shown under this layout.
    for (int n = 0; n < 8; ++n)
        QCOMPARE(view.outputStrip(n).isShown(), n < 6);
    QVERIFY(!view.inputStrip(2).isShown());
    QVERIFY(view.isLinkOpen());
    QVERIFY(view.disconnectLink());
    server.stop();
}


// Guards a store that stopped part-way with only "Unable to Open COM-Port!" and left the
// unit half-written: the operator is told what did not arrive and may finish it.
void MdlDViewLinkTest::aStoreThatStopsOffersRetry()
{
    // The test runs once with the operator agreeing to retry and once with the operator declining.
    for (const bool retry : {true, false}) {
        CVirtualUnitServer server;
        server.setPacing(false);
        QVERIFY2(server.startPty(), qPrintable(server.errorString()));
        CCorvaneDoc doc;
        CMdlDView view(&doc);
        QStringList asked;
        QStringList messages;
        view.setMessageSink([&messages](const QString &text) { messages << text; });
        // The prompt lets the unit answer again before it returns, so a retry reaches a working
        // unit.
        view.setRetryPrompt([&](const QString &text) {
            asked << text;
            server.faults().silentAfter = 0; // the operator has fixed the cable
            return retry;
        });
        QVERIFY(view.connectSerial(server.ptyPath(), 1));
        // Waits until the connect read is over and at most one request is queued, so the store is
        // the only traffic that matters.
        QTRY_VERIFY_WITH_TIMEOUT(!view.isBusy() && view.link().session().queue().count() <= 1, kLinkTimeoutMs);

        // The observer sets the fault only once slot 4's first input block write is seen, so the
        // store is cut short after it has begun.
        server.engine().setFrameObserver([&](const CUnitFrame &request, const CUnitFrame &) {
            if (request.kind == CUnitFrame::kWrite && request.program == 4 && request.block == CUnitFrame::kInputBlock
                && request.code == 1)
                server.faults().silentAfter = 1;
        });
        doc.program().name = "Gig";
        QVERIFY(view.link().session().queueProgramStore(4));
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, kLinkTimeoutMs);
        // The prompt names the silent unit and port, and what the unit lacks: both input channels
        // of slot 4.
        QCOMPARE(asked.first(), QStringLiteral("Unable to Open COM-Port!\nThe unit stopped answering (unit id 1 on %1).\n"
                                               "Not stored in the unit: slot 4 (inputs C-D).")
                                    .arg(server.ptyPath()));
        QVERIFY(messages.isEmpty());
        server.engine().setFrameObserver(nullptr);
        if (retry) {
            QTRY_VERIFY_WITH_TIMEOUT(view.isLinkOpen() && view.link().session().queue().count() <= 1
                                         && view.link().session().unfinished().empty(),
                                     kLinkTimeoutMs);
            // After the retry, the unit's input 3 must equal the image's bytes from offset 9
            // onward.
            const CSendData sent = doc.program().makeInputImage(4, 3);
            const auto &stored = server.state().program(4).inputs[3];
            QVERIFY(std::equal(stored.begin(), stored.end(), sent.bytes.begin() + 9));
            QCOMPARE(view.connectionButton()->text(), QStringLiteral("UnConnect"));
        } else {
            QVERIFY(!view.isLinkOpen());
            QCOMPARE(view.connectionButton()->text(), QStringLiteral("Connection"));
            // Declining leaves both unsent input channels listed as unfinished.
            QCOMPARE(view.link().session().unfinished().count(), 2);
        }
        server.stop();
    }
}

void MdlDViewLinkTest::statusLineSaysWhatIsLinkedAndHowItGoes()
{
    CVirtualUnitServer server;
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    // Every seventh reply is garbled, so the re-sent and garbled counts grow.
    server.faults().corruptEvery = 7; // some replies arrive garbled and their frames are sent again

    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    QStringList messages;
    view.setMessageSink([&messages](const QString &text) { messages << text; });
    CLinkStatus *status = view.statusLine();
    QVERIFY(status);
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Not linked"));

    QVERIFY(view.connectSerial(server.ptyPath(), 1));
    const QString linked = QStringLiteral("Linked to unit id 1 on %1, 4x8").arg(server.ptyPath());
    // The first line names the unit id, the port and the layout as soon as the link opens.
    QCOMPARE(status->text().section(QLatin1Char('\n'), 0, 0), linked);
    QTRY_VERIFY_WITH_TIMEOUT(!view.isBusy(), kLinkTimeoutMs);
    const CLinkSession &session = view.link().session();
    // Waits until both counts are above zero, so the line below must show real numbers.
    QTRY_VERIFY_WITH_TIMEOUT(session.garbledThisLink() > 0 && session.resentThisLink() > 0, kLinkTimeoutMs);
    // The counts on the line are the link's, as of the last level reply.
    QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                              linked + QStringLiteral("\nRe-sent %1, garbled %2, late %3")
                                           .arg(session.resentThisLink())
                                           .arg(session.garbledThisLink())
                                           .arg(session.strayThisLink()),
                              kLinkTimeoutMs);
    QCOMPARE(status->toolTip(), status->text());
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('|'))));

    // A fast transfer that fell back says so on the line.
    emit view.link().pacingFellBack(QString::fromLatin1(CLinkSession::kFellBack));
    QVERIFY(status->text().endsWith(QStringLiteral(". ") + QString::fromLatin1(CLinkSession::kFellBack)));

    if (qEnvironmentVariableIsSet("CORVANE_STATUS_PNG")) {
        server.faults().corruptEvery = 0;
        QTRY_VERIFY_WITH_TIMEOUT(view.isEnabled() && !view.transferWindow()->isVisible(), kLinkTimeoutMs);
        // showOpened redraws the line from the session's counts, without the fall-back notice.
        status->showOpened(session); // the counts without the notice, as after a fresh link
        const QRect around = status->geometry().adjusted(-6, -30, 180, 30);
        QVERIFY(view.grab(around).save(qEnvironmentVariable("CORVANE_STATUS_PNG"), "PNG"));
    }

    view.disconnectLink();
    QCOMPARE(status->text(), QStringLiteral("Not linked"));
}

void MdlDViewLinkTest::statusLineSaysWhyTheLinkWasLost()
{
    // A working port with a unit id nothing answers to.
    CVirtualUnitServer server;
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    QStringList messages;
    view.setMessageSink([&messages](const QString &text) { messages << text; });

    // The server is id 1 by default, so a link to id 2 on the same port gets no answer.
    QVERIFY(view.connectSerial(server.ptyPath(), 2));
    QTRY_VERIFY_WITH_TIMEOUT(!view.isLinkOpen(), kLinkTimeoutMs);
    QCOMPARE(messages.size(), 1);
    const QStringList lines = messages.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Unable to Open COM-Port!"));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("No answer from unit id 2 on %1").arg(server.ptyPath())),
             qPrintable(lines.value(1)));
    // The status line repeats the message's second line after "Link lost: ".
    QCOMPARE(view.statusLine()->text(), QStringLiteral("Link lost: ") + lines.at(1));

    if (qEnvironmentVariableIsSet("CORVANE_DIAGNOSTIC_PNG")) {
        QMessageBox box(QMessageBox::Warning, view.title(), messages.first(), QMessageBox::Ok);
        box.show();
        QVERIFY(box.grab().save(qEnvironmentVariable("CORVANE_DIAGNOSTIC_PNG"), "PNG"));
    }

    // A port that does not open says so on the line too.
    messages.clear();
    QVERIFY(!view.connectSerial(QStringLiteral("/dev/corvane-no-such-port"), 1));
    QCOMPARE(messages.size(), 1);
    // A port that does not open leaves the line "Not linked: " followed by the message's reason
    // line.
    QCOMPARE(view.statusLine()->text(), QStringLiteral("Not linked: ") + messages.first().section(QLatin1Char('\n'), 1, 1));
}

QTEST_MAIN(MdlDViewLinkTest)
#include "MdlDViewLinkTest.moc"
