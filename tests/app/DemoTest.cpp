// The demo mode: a virtual unit in the editor, listed first in the Connect dialog, reached
// in two clicks; with its TCP port taken it serves the pseudo-terminal alone.

#include "ShellTestSupport.h"

#include "app/ChildFrm.h"
#include "app/DemoUnit.h"
#include "app/MainFrm.h"
#include "views/ConnectDlg.h"
#include "link/transport/LinkRunner.h"
#include "views/MdlDView.h"
#include "VirtualUnitServer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <set>

namespace {

/// A port nobody listens on right now.
quint16 freePort()
{
    // Listening on port 0 lets the system pick a port. That port is read, and the probe closes it
    // when it goes out of scope. A return of 0 means none was found, and callers check for it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

CMdlDView *activeView(CCorvaneApp &app)
{
    // Null when the active screen's view is not a `CMdlDView`.
    return qobject_cast<CMdlDView *>(app.mainFrame()->activeScreen()->view());
}

/// Clicks "Connection" and hands the Connect dialog to `act` while it is open.
void withConnectDialog(CMdlDView *view, const std::function<void(CConnectDlg *)> &act)
{
    // The single shot is queued before the click. The dialog's modal loop runs it inside
    // `click()`, where it finds the dialog as the active modal widget. `act` must close the
    // dialog, or `click()` does not return. If no dialog opens, `click()` returns first and `seen`
    // stays false.
    bool seen = false;
    QTimer::singleShot(0, view, [&] {
        auto *dialog = qobject_cast<CConnectDlg *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog)
            act(dialog);
    });
    view->connectionButton()->click();
    QVERIFY2(seen, "the Connect dialog did not open");
}

} // namespace

class DemoTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from empty settings, so values stored by one test do not reach the next.
    void init() { m_settings.clear(); }

    void demoUnitIsReachedFromTheConnectDialogInTwoClicks();
    void takenPortLeavesThePseudoTerminalAlone();
    void demoLeavesTheRememberedAddressAlone();
    void withoutDemoNoUnitRuns();
    void demoMetersSwing();

private:
    CTestSettingsScope m_settings;
};

void DemoTest::demoUnitIsReachedFromTheConnectDialogInTwoClicks()
{
    CShellFixture fixture;
    CAppOptions options;
    options.demo = true;
    options.demoTcpPort = freePort();
    // A zero port means `freePort` could not reserve one.
    QVERIFY(options.demoTcpPort != 0);
    QVERIFY(fixture.start(options));
    CDemoUnit *demo = fixture.app->demoUnit();
    QVERIFY(demo);
    QVERIFY(QFileInfo::exists(demo->ptyPath()));
    QVERIFY(demo->servesTcp());
    QCOMPARE(demo->tcpPort(), options.demoTcpPort);
    // The main frame's note names both ways in: the pseudo-terminal path and the loopback TCP
    // address.
    QVERIFY(fixture.app->mainFrame()->note().contains(demo->ptyPath()));
    QVERIFY(fixture.app->mainFrame()->note().contains(QStringLiteral("127.0.0.1:%1").arg(options.demoTcpPort)));

    // The unit answers on TCP.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, options.demoTcpPort);
    QVERIFY(socket.waitForConnected(10000));
    // Wait until the unit itself counts the connection, not only the socket.
    QTRY_COMPARE_WITH_TIMEOUT(demo->server().tcpClients(), 1, 10000);
    socket.disconnectFromHost();

    // Click one: "Connection". The unit's line is first and chosen, the address is the
    // unit's. Click two: the serial "OK".
    CMdlDView *view = activeView(*fixture.app);
    QString firstPort, chosenPort, address;
    withConnectDialog(view, [&](CConnectDlg *dialog) {
        firstPort = dialog->portList()->itemText(0);
        chosenPort = dialog->portList()->currentText();
        address = dialog->ipEdit()->text();
        dialog->portList()->setCurrentIndex(0); // a machine with a USB adapter preselects that
        dialog->serialOkButton()->click();
    });
    QCOMPARE(firstPort, demo->ptyPath());
    QCOMPARE(address, QStringLiteral("127.0.0.1"));
    // The link opening is not enough: the unit must also receive frames and answer reads.
    QTRY_VERIFY_WITH_TIMEOUT(view->isLinkOpen(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(demo->server().stats().framesReceived > 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(demo->server().stats().readsAnswered > 0, 20000);
    // A different preselection is only logged, not failed.
    if (firstPort != chosenPort)
        qInfo("a discovered USB port was preselected: %s", qPrintable(chosenPort));
}

void DemoTest::takenPortLeavesThePseudoTerminalAlone()
{
    // `occupant` holds its port for the whole test, so the demo unit cannot bind it.
    QTcpServer occupant;
    QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
    CShellFixture fixture;
    CAppOptions options;
    options.demo = true;
    options.demoTcpPort = occupant.serverPort();
    QVERIFY(fixture.start(options));

    CDemoUnit *demo = fixture.app->demoUnit();
    QVERIFY(demo);
    QVERIFY(!demo->servesTcp());
    QVERIFY(QFileInfo::exists(demo->ptyPath()));
    const QString note = fixture.app->mainFrame()->note();
    // The note must say the port was taken, name it, and still give the pseudo-terminal path.
    QVERIFY2(note.contains(QStringLiteral("taken")), qPrintable(note));
    QVERIFY2(note.contains(QString::number(options.demoTcpPort)), qPrintable(note));
    QVERIFY2(note.contains(demo->ptyPath()), qPrintable(note));

    // The pseudo-terminal is still offered first.
    QString firstPort;
    withConnectDialog(activeView(*fixture.app), [&](CConnectDlg *dialog) {
        firstPort = dialog->portList()->itemText(0);
        // Rejecting closes the dialog, so the click returns.
        dialog->reject();
    });
    QCOMPARE(firstPort, demo->ptyPath());
}

void DemoTest::demoLeavesTheRememberedAddressAlone()
{
    {
        // The inner scope destroys this `QSettings`, writing the value out before the application
        // starts.
        QSettings settings(QStringLiteral("Corvane"), QStringLiteral("corvane"));
        settings.setValue(QStringLiteral("connect/ipAddress"), QStringLiteral("10.1.1.1"));
    }
    CShellFixture fixture;
    CAppOptions options;
    options.demo = true;
    options.demoTcpPort = freePort();
    QVERIFY(fixture.start(options));
    CMdlDView *view = activeView(*fixture.app);
    // The demo shows the loopback address, not the stored one.
    QCOMPARE(view->networkAddress(), QStringLiteral("127.0.0.1"));

    // A network connect from the demo (wherever it ends) is not remembered as the
    // operator's address.
    QStringList messages;
    view->setMessageSink([&](const QString &text) { messages << text; });
    withConnectDialog(view, [](CConnectDlg *dialog) { dialog->networkOkButton()->click(); });
    // Wait for any outcome: the link opened, a message arrived, or connecting stopped.
    QTRY_VERIFY_WITH_TIMEOUT(view->isLinkOpen() || !messages.isEmpty() || !view->link().isConnecting(), 10000);
    view->disconnectLink();
    QSettings settings(QStringLiteral("Corvane"), QStringLiteral("corvane"));
    // The stored address is unchanged.
    QCOMPARE(settings.value(QStringLiteral("connect/ipAddress")).toString(), QStringLiteral("10.1.1.1"));
}

void DemoTest::withoutDemoNoUnitRuns()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.app->demoUnit() == nullptr);
    // Without the demo, the note is empty.
    QVERIFY(fixture.app->mainFrame()->note().isEmpty());
    QString firstPort;
    withConnectDialog(activeView(*fixture.app), [&](CConnectDlg *dialog) {
        firstPort = dialog->portList()->itemText(0);
        dialog->reject();
    });
    // Without the demo, no pseudo-terminal is listed first.
    QVERIFY(!firstPort.startsWith(QStringLiteral("/dev/pts/")));
}

void DemoTest::demoMetersSwing()
{
    // The built-in unit's levels moved no more than a steady signal does.
    CShellFixture fixture;
    CAppOptions options;
    options.demo = true;
    options.demoTcpPort = freePort();
    QVERIFY(fixture.start(options));
    CDemoUnit *demo = fixture.app->demoUnit();
    QVERIFY(demo && !demo->ptyPath().isEmpty());
    CMdlDView *view = activeView(*fixture.app);
    // Holds the distinct values seen, so a size of two or more means the level changed at least
    // once.
    std::set<int> inputA;
    connect(&view->link(), &CLinkRunner::levelsReceived, view,
            [&] { inputA.insert(view->link().session().levels()[0]); });
    QVERIFY(view->connectSerial(demo->ptyPath(), 1));
    QTRY_VERIFY_WITH_TIMEOUT(inputA.size() >= 2, 30000);
}

QTEST_MAIN(DemoTest)
#include "DemoTest.moc"
