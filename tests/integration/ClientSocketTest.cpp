// The TCP transport against a loopback server: connecting, refused and unanswered
// connects, sending, 150-byte receive chunks and the unit closing the connection.
#include "link/transport/ClientSocket.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Upper bound for each QTRY wait. The macros return as soon as their condition holds, so this only
// takes effect when a signal never comes.
constexpr int kWaitMs = 10000;

/// A loopback listener on an ephemeral port that keeps the last accepted connection.
struct Listener {
    QTcpServer server;
    // Stays null until the server accepts a connection; tests poll for it before use, and a later
    // connection replaces it.
    QTcpSocket *peer = nullptr;
    Listener()
    {
        // Port 0 lets the system choose a free port, which serverPort() then reports to the
        // client.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { peer = server.nextPendingConnection(); });
    }
};

} // namespace

// Each private slot is run by QtTest as one test case with its own listener and socket.
class ClientSocketTest : public QObject {
    Q_OBJECT
private slots:
    void connectsAndCarriesBytesBothWays();
    void receivedBytesComeInChunksOfAtMost150();
    void refusedConnectFails();
    void unansweredConnectFailsWithinTheGuard();
    void unitClosingTheConnectionIsReported();
    void closeIsSilentAndStopsSending();
};

void ClientSocketTest::connectsAndCarriesBytesBothWays()
{
    Listener unit;
    QVERIFY(unit.server.isListening());
    CClientSocket socket;
    QSignalSpy connected(&socket, &CClientSocket::connected);
    QSignalSpy failed(&socket, &CClientSocket::connectFailed);
    QVERIFY(!socket.isOpen());
    socket.connectToUnit(QStringLiteral("127.0.0.1"), unit.server.serverPort());
    // The connect is asynchronous: the socket is connecting right after the call, and connected
    // arrives only once QTRY spins the event loop.
    QVERIFY(socket.isConnecting());
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, kWaitMs);
    QVERIFY(socket.isOpen());
    QCOMPARE(failed.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(unit.peer != nullptr, kWaitMs);

    const uint8_t preamble[] = {0x5B, 0x5B, 0x5B};
    const uint8_t poll[] = {0xB1, 0xA2, 0x01, 0x00, 0x03, 0x02, 0x00, 0x00, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
    QVERIFY(socket.send(preamble, sizeof preamble));
    QVERIFY(socket.send(poll, sizeof poll));
    QByteArray atUnit;
    // TCP may deliver the two sends in pieces, so readAll is appended on each retry until 3 + 19 =
    // 22 bytes have come in, in send order.
    QTRY_COMPARE_WITH_TIMEOUT((atUnit += unit.peer->readAll()).size(), 22, kWaitMs);
    QCOMPARE(atUnit, QByteArray("\x5B\x5B\x5B", 3) + QByteArray(reinterpret_cast<const char *>(poll), sizeof poll));

    // The spy is made after the connect, so it counts only the chunk from this write; each
    // chunkReceived carries the bytes as its first argument.
    QSignalSpy chunks(&socket, &CClientSocket::chunkReceived);
    unit.peer->write("\x5B\xB1\x51", 3);
    QTRY_COMPARE_WITH_TIMEOUT(chunks.count(), 1, kWaitMs);
    QCOMPARE(chunks.first().at(0).toByteArray(), QByteArray("\x5B\xB1\x51", 3));
}

void ClientSocketTest::receivedBytesComeInChunksOfAtMost150()
{
    Listener unit;
    CClientSocket socket;
    QSignalSpy connected(&socket, &CClientSocket::connected);
    socket.connectToUnit(QStringLiteral("127.0.0.1"), unit.server.serverPort());
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() == 1 && unit.peer, kWaitMs);

    QByteArray sent;
    for (int i = 0; i < 1000; ++i)
        sent.append(static_cast<char>(i * 7));
    QSignalSpy chunks(&socket, &CClientSocket::chunkReceived);
    unit.peer->write(sent);
    QByteArray got;
    // The lambda rebuilds got from every chunk so far on each retry, because chunks keep arriving
    // while QTRY waits.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 got.clear();
                                 for (const QList<QVariant> &c : chunks)
                                     got += c.at(0).toByteArray();
                                 return got.size() >= sent.size();
                             }()),
                             kWaitMs);
    QCOMPARE(got, sent);
    // 1000 / 150 is 6.67, so at least 7 chunks.
    QVERIFY(chunks.count() >= 7); // 1000 bytes cannot fit in fewer chunks of 150
    for (const QList<QVariant> &c : chunks) {
        const int n = c.at(0).toByteArray().size();
        QVERIFY2(n >= 1 && n <= CClientSocket::kChunkBytes, qPrintable(QString::number(n)));
    }
}

void ClientSocketTest::refusedConnectFails()
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        // The probe server is destroyed at the end of the block, leaving a port that was free a
        // moment ago and now refuses connections.
        closedPort = probe.serverPort();
    } // nothing listens there any more
    CClientSocket socket;
    QSignalSpy connected(&socket, &CClientSocket::connected);
    QSignalSpy failed(&socket, &CClientSocket::connectFailed);
    socket.connectToUnit(QStringLiteral("127.0.0.1"), closedPort);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(connected.count(), 0);
    QVERIFY(!socket.isOpen());
    QVERIFY(!socket.isConnecting());
    // After a failed attempt, send refuses and returns false.
    QVERIFY(!socket.send(reinterpret_cast<const uint8_t *>("x"), 1));
}

void ClientSocketTest::unansweredConnectFailsWithinTheGuard()
{
    // An address of the documentation range: nothing answers there, so either the network
    // reports it unreachable at once or the one-second guard gives up.
    CClientSocket socket;
    QSignalSpy connected(&socket, &CClientSocket::connected);
    QSignalSpy failed(&socket, &CClientSocket::connectFailed);
    socket.connectToUnit(QStringLiteral("192.0.2.1"), CClientSocket::kUnitPort);
    // Whichever way the failure comes, connectFailed must fire exactly once and connected never.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(connected.count(), 0);
    QVERIFY(!socket.isOpen());
}

void ClientSocketTest::unitClosingTheConnectionIsReported()
{
    Listener unit;
    CClientSocket socket;
    QSignalSpy connected(&socket, &CClientSocket::connected);
    QSignalSpy closed(&socket, &CClientSocket::disconnected);
    socket.connectToUnit(QStringLiteral("127.0.0.1"), unit.server.serverPort());
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() == 1 && unit.peer, kWaitMs);
    // Closing the accepted peer ends the connection from the unit's side, which the client must
    // report as one disconnected signal.
    unit.peer->close();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    QVERIFY(!socket.isOpen());
}

void ClientSocketTest::closeIsSilentAndStopsSending()
{
    Listener unit;
    CClientSocket socket;
    QSignalSpy connected(&socket, &CClientSocket::connected);
    QSignalSpy closed(&socket, &CClientSocket::disconnected);
    QSignalSpy failed(&socket, &CClientSocket::connectFailed);
    socket.connectToUnit(QStringLiteral("127.0.0.1"), unit.server.serverPort());
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, kWaitMs);
    socket.close();
    QVERIFY(!socket.isOpen());
    QVERIFY(!socket.send(reinterpret_cast<const uint8_t *>("x"), 1));
    // A close made locally emits neither disconnected nor connectFailed.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(failed.count(), 0);

    // Closing while the attempt runs cancels it without a failure report.
    socket.connectToUnit(QStringLiteral("127.0.0.1"), unit.server.serverPort());
    socket.close();
    // qWait(0) processes pending events once, so a failure signal queued by the cancelled attempt
    // would be counted before the check.
    QTest::qWait(0);
    QVERIFY(!socket.isOpen());
    QCOMPARE(failed.count(), 0);
}

// Runs the slots under a QCoreApplication with no GUI; the moc include supplies the meta code for
// the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(ClientSocketTest)
#include "ClientSocketTest.moc"
