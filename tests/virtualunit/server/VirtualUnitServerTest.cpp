/*
 * Drives CVirtualUnitServer through its real transports: a pseudo-terminal opened in raw mode as
 * the PC would open it, and local TCP sockets. Each client collects incoming bytes into received
 * through Qt signals, so a test sends a request and spins the event loop with waitFor until parse
 * finds one whole frame. The tests cover paced line replies, reopening the terminal, framing kept
 * apart per client, injected delays, splits and garbage, and a state file kept from one server
 * instance to the next. main creates the QCoreApplication that the notifiers and sockets need.
 */
#include "UnitStateFile.h"
#include "UnitTestSupport.h"
#include "VirtualUnitServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace UnitTestSupport;

namespace {

constexpr int kTimeoutMs = 10000; // generous: CI machines are loaded

/// Runs the event loop until `done` holds or the time-out passes.
template <typename Done>
bool waitFor(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kTimeoutMs)
            return false;
        // WaitForMoreEvents blocks for up to 20 ms, so the loop sleeps between checks instead of
        // spinning, and the time-out is tested after each wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

/// Collects the bytes of one reply frame (preamble, frame) from a byte source.
bool replyComplete(const std::vector<uint8_t> &bytes)
{
    // Partial data or extra trailing bytes make decode fail, so waitFor keeps waiting until
    // exactly one whole frame has arrived.
    return parse(bytes).valid;
}

/// The PC's end of the pseudo-terminal: the slave in raw mode, read whenever it has data.
class PtyClient {
public:
    explicit PtyClient(const QString &path)
    {
        // O_NONBLOCK lets the drain loop stop when no data is left instead of stalling the event
        // loop; O_NOCTTY keeps the terminal from becoming the process's controlling terminal.
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // On failure there is no notifier and m_fd stays negative, which isOpen reports.
        if (m_fd < 0)
            return;
        termios tio {};
        tcgetattr(m_fd, &tio);
        // Raw mode turns off line editing and byte translation, so frame bytes pass through
        // unchanged.
        cfmakeraw(&tio);
        tcsetattr(m_fd, TCSANOW, &tio);
        // Discards anything queued on the terminal before this client opened it.
        tcflush(m_fd, TCIOFLUSH);
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            uint8_t buffer[256];
            ssize_t n;
            // Drains every byte available on each activation; read returns -1 once it would block,
            // which ends the loop.
            while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
                received.insert(received.end(), buffer, buffer + n);
        });
    }
    ~PtyClient()
    {
        // The notifier is destroyed before the descriptor is closed, so it never watches a closed
        // descriptor.
        m_notifier.reset();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    // ASSERT in a void member ends only this call on a short write, and the test is marked failed.
    void send(const std::vector<uint8_t> &bytes) { ASSERT_EQ(::write(m_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

    std::vector<uint8_t> received;

private:
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

class TcpClient {
public:
    explicit TcpClient(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            const QByteArray bytes = socket.readAll();
            received.insert(received.end(), bytes.begin(), bytes.end());
        });
        // The connection completes asynchronously; connected() runs the event loop until it does
        // or the time-out passes.
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    bool connected() { return waitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }); }
    void send(const std::vector<uint8_t> &bytes) { socket.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size())); }

    QTcpSocket socket;
    std::vector<uint8_t> received;
};

} // namespace

TEST(VirtualUnitServer, AnswersOverThePseudoTerminalAtLineRate)
{
    QTemporaryDir dir;
    // A link path inside a temporary folder lets the test check that the server points a symlink
    // at its /dev/pts device and removes it again on stop.
    const QString link = dir.filePath(QStringLiteral("ttyCorvane"));
    CVirtualUnitServer server;
    ASSERT_TRUE(server.startPty(link)) << server.errorString().toStdString();
    EXPECT_TRUE(server.ptyPath().startsWith(QStringLiteral("/dev/pts/")));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), server.ptyPath());

    PtyClient pc(link);
    ASSERT_TRUE(pc.isOpen());
    pc.send(read(0, 1, 0, 0x77)); // 110 reply bytes, about 19 ms on the line
    ASSERT_TRUE(waitFor([&] { return replyComplete(pc.received); }));
    const Answer a = parse(pc.received);
    EXPECT_EQ(a.frame.data.size(), 96u);

    pc.received.clear();
    pc.send(write(0, 1, 0, 11, {'K', 'i', 'c', 'k', ' ', ' ', ' ', ' '}));
    ASSERT_TRUE(waitFor([&] { return replyComplete(pc.received); }));
    EXPECT_EQ(parse(pc.received).frame.kind, CUnitFrame::kAcknowledge);
    // This write lands in input 0's image at byte 88, and it counts as the single applied frame.
    EXPECT_EQ(server.state().current().inputs[0][88], 'K');
    EXPECT_EQ(server.stats().framesApplied, 1);

    server.stop();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(VirtualUnitServer, PseudoTerminalSurvivesThePcReopeningIt)
{
    CVirtualUnitServer server;
    // With pacing off, the three rounds do not wait on line-rate timing.
    server.setPacing(false);
    ASSERT_TRUE(server.startPty());
    for (int round = 0; round < 3; ++round) {
        // A fresh PtyClient each round closes and reopens the slave, and the server must answer
        // all three reads.
        PtyClient pc(server.ptyPath());
        ASSERT_TRUE(pc.isOpen());
        pc.send(read(0, 3, 0x19, 0));
        ASSERT_TRUE(waitFor([&] { return replyComplete(pc.received); })) << round;
    }
    EXPECT_EQ(server.stats().readsAnswered, 3);
}

TEST(VirtualUnitServer, EachTcpClientGetsItsOwnAnswers)
{
    CVirtualUnitServer server;
    // Port 0 lets the system pick any free port; tcpPort reports the one bound.
    ASSERT_TRUE(server.startTcp(QHostAddress::LocalHost, 0)) << server.errorString().toStdString();
    ASSERT_NE(server.tcpPort(), 0);

    TcpClient first(server.tcpPort());
    TcpClient second(server.tcpPort());
    ASSERT_TRUE(first.connected());
    ASSERT_TRUE(second.connected());
    ASSERT_TRUE(waitFor([&] { return server.tcpClients() == 2; }));

    // Half a frame from one client must not mix with the other's frame.
    const auto request = read(0, 3, 0x16, 0);
    // The first seven bytes of the read go out first, and the second client's whole write is
    // answered before the rest follows, so a receive buffer shared by both clients would garble
    // both frames.
    first.send(std::vector<uint8_t>(request.begin(), request.begin() + 7));
    second.send(write(0, 3, 0x16, 0, {33}));
    ASSERT_TRUE(waitFor([&] { return replyComplete(second.received); }));
    first.send(std::vector<uint8_t>(request.begin() + 7, request.end()));
    ASSERT_TRUE(waitFor([&] { return replyComplete(first.received); }));

    EXPECT_EQ(parse(second.received).frame.kind, CUnitFrame::kAcknowledge);
    // The first client's read returns the 33 the second client wrote: the clients share the unit's
    // state while their framing stays separate.
    EXPECT_EQ(parse(first.received).frame.data, std::vector<uint8_t>{33});

    first.socket.disconnectFromHost();
    EXPECT_TRUE(waitFor([&] { return server.tcpClients() == 1; }));
}

TEST(VirtualUnitServer, DelayedAndSplitRepliesArriveWhole)
{
    CVirtualUnitServer server;
    ASSERT_TRUE(server.startTcp());
    server.faults().delayMs = 30;
    server.faults().splitPieces = 3;
    server.faults().splitGapMs = 20;
    server.faults().garbageBytes = 5;
    TcpClient pc(server.tcpPort());
    ASSERT_TRUE(pc.connected());
    pc.send(read(0, 2, 7, 0x77));
    ASSERT_TRUE(waitFor([&] {
        // Five garbage bytes come before the reply, so parse starts after them; 3 + 91 is the
        // preamble plus a frame carrying 80 data bytes.
        return pc.received.size() >= 5 + 3 + 91 && parse({pc.received.begin() + 5, pc.received.end()}).valid;
    }));
    EXPECT_EQ(parse({pc.received.begin() + 5, pc.received.end()}).frame.data.size(), 80u);
}

TEST(VirtualUnitServer, StateFileKeepsStoredProgramsBetweenRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unit.state"));
    {
        CVirtualUnitServer server;
        ASSERT_TRUE(server.setStateFile(path));
        ASSERT_TRUE(server.startTcp());
        TcpClient pc(server.tcpPort());
        ASSERT_TRUE(pc.connected());
        // Program 5's name goes as fifteen bytes padded with blanks, and nameText returns it
        // trimmed as "Keep me".
        pc.send(write(5, 3, 0x00, 0, std::vector<uint8_t>{'K', 'e', 'e', 'p', ' ', 'm', 'e', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
        ASSERT_TRUE(waitFor([&] { return replyComplete(pc.received); }));
        // Saved shortly after the change, without waiting for the stop.
        EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(path); }));
    }
    // The saved file is loaded by setStateFile itself, before any transport starts.
    CVirtualUnitServer next;
    ASSERT_TRUE(next.setStateFile(path));
    EXPECT_EQ(next.state().program(5).nameText(), "Keep me");

    // A file the unit cannot read is refused and never overwritten.
    QFile(path).resize(10);
    CVirtualUnitServer third;
    EXPECT_FALSE(third.setStateFile(path));
    // The change and the stop give the server two chances to save, yet the file keeps its ten
    // bytes.
    third.state().program(2).setNameText("x");
    third.state().touch();
    third.stop();
    EXPECT_EQ(QFileInfo(path).size(), 10);
}

int main(int argc, char **argv)
{
    // The notifiers and sockets in the tests need this application object, so it is created before
    // any test runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
