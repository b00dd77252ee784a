// The serial port layer against a pseudo-terminal: line setup, reads and writes in both
// directions, the event mask, purge, exclusive opening and the abandoned write.
#include "PtyPair.h"
#include "link/Serial/Serial.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int kWaitMs = 10000; // generous: CI machines are loaded

// Collects whatever the port already holds by reading up to 300 bytes at a time, passing 180 as
// Read's last argument, and stops at the first call that fails or yields nothing. It can return
// only part of what was sent, so callers add its result up across QTRY retries.
QByteArray readAllFrom(CSerial &port)
{
    QByteArray out;
    uint8_t buffer[300];
    int n = 0;
    // The n > 0 test matters because an Ok read of zero bytes means nothing is waiting; without it
    // the loop would never end on an idle line.
    while (port.Read(buffer, sizeof buffer, &n, 180) == CSerial::Ok && n > 0)
        out.append(reinterpret_cast<const char *>(buffer), n);
    return out;
}

} // namespace

class SerialPortTest : public QObject {
    Q_OBJECT
private slots:
    void devicePathPrefixesBareNames_data();
    void devicePathPrefixesBareNames();
    void closedPortRefusesEveryOperation();
    void openFailureIsReported();
    void openTwiceIsRefused();
    void secondOpenOfAHeldPortFails();
    void bytesTravelBothWays();
    void readsNeverExceedTheCapacity();
    void eventMaskFiltersNotifications();
    void purgeDropsUnreadInput();
    void stalledWriteIsAbandoned();
};

// The expected mapping depends on the platform: on Windows a bare name gains the device prefix,
// two-digit numbers included. Elsewhere a bare name gains /dev/, and anything already holding a
// slash is kept as it is.
void SerialPortTest::devicePathPrefixesBareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
#ifdef Q_OS_WIN
    QTest::newRow("COM3") << "COM3" << "\\\\.\\COM3";
    QTest::newRow("COM12 above COM9") << "COM12" << "\\\\.\\COM12";
    QTest::newRow("already a device path") << "\\\\.\\COM4" << "\\\\.\\COM4";
#else
    QTest::newRow("ttyUSB0") << "ttyUSB0" << "/dev/ttyUSB0";
    QTest::newRow("ttyS1") << "ttyS1" << "/dev/ttyS1";
    QTest::newRow("full path kept") << "/dev/pts/7" << "/dev/pts/7";
    QTest::newRow("relative path kept") << "./ttyV0" << "./ttyV0";
#endif
}

void SerialPortTest::devicePathPrefixesBareNames()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(CSerial::devicePath(name), path);
}

void SerialPortTest::closedPortRefusesEveryOperation()
{
    CSerial port;
    uint8_t byte = 0x5B;
    // Starting at -1 makes the QCOMPARE(n, 0) fail if Write leaves the count untouched instead of
    // zeroing it.
    int n = -1;
    QVERIFY(!port.IsOpen());
    QCOMPARE(port.Setup(57600, 8, CSerial::NoParity, CSerial::OneStopBit), CSerial::ErrorNotOpen);
    QCOMPARE(port.SetupHandshaking(CSerial::HandshakeOff), CSerial::ErrorNotOpen);
    QCOMPARE(port.SetMask(CSerial::EventAll), CSerial::ErrorNotOpen);
    QCOMPARE(port.Write(&byte, 1, &n, 150), CSerial::ErrorNotOpen);
    QCOMPARE(n, 0);
    // Reset so that Read's zeroing of the count is checked on its own, not inherited from Write.
    n = -1;
    QCOMPARE(port.Read(&byte, 1, &n, 180), CSerial::ErrorNotOpen);
    QCOMPARE(n, 0);
    QCOMPARE(port.Purge(), CSerial::ErrorNotOpen);
    QCOMPARE(port.Close(), CSerial::ErrorNotOpen);
    QCOMPARE(port.lastError(), CSerial::ErrorNotOpen);
}

void SerialPortTest::openFailureIsReported()
{
    CSerial port;
    QCOMPARE(port.Open(QStringLiteral("/dev/corvane-no-such-port")), CSerial::ErrorOpen);
    QVERIFY(!port.IsOpen());
    // The trace keeps the failure text, so its prefix identifies Open as the source.
    QVERIFY(port.lastTrace().startsWith(QLatin1String("CSerial::Open - Unable to open port")));
}

void SerialPortTest::openTwiceIsRefused()
{
    CPtyPair pty;
    QVERIFY(pty.isValid());
    CSerial port;
    QCOMPARE(port.Open(pty.slavePath()), CSerial::Ok);
    // A second Open on the same object is refused and leaves the first open in place, as the
    // IsOpen check that follows confirms.
    QCOMPARE(port.Open(pty.slavePath()), CSerial::ErrorAlreadyOpen);
    QVERIFY(port.lastTrace().contains(QLatin1String("Port already opened")));
    QVERIFY(port.IsOpen());
    QCOMPARE(port.Close(), CSerial::Ok);
    QVERIFY(!port.IsOpen());
    QCOMPARE(port.Open(pty.slavePath()), CSerial::Ok); // reopening after a close works
}

void SerialPortTest::secondOpenOfAHeldPortFails()
{
    CPtyPair pty;
    QVERIFY(pty.isValid());
    CSerial first;
    CSerial second;
    QCOMPARE(first.Open(pty.slavePath()), CSerial::Ok);
    // The port is held exclusively: another object gets ErrorOpen until the first one closes.
    QCOMPARE(second.Open(pty.slavePath()), CSerial::ErrorOpen);
    QVERIFY(!second.IsOpen());
    first.Close();
    QCOMPARE(second.Open(pty.slavePath()), CSerial::Ok);
}

void SerialPortTest::bytesTravelBothWays()
{
    CPtyPair pty;
    QVERIFY(pty.isValid());
    CSerial port;
    QCOMPARE(port.Open(pty.slavePath()), CSerial::Ok);
    QCOMPARE(port.Setup(57600, 8, CSerial::NoParity, CSerial::OneStopBit), CSerial::Ok);
    QCOMPARE(port.SetupHandshaking(CSerial::HandshakeOff), CSerial::Ok);
    QCOMPARE(port.SetMask(CSerial::EventAll), CSerial::Ok);
    // The spy is attached after SetMask(EventAll), so it records every notification the exchanges
    // below raise.
    QSignalSpy events(&port, &CSerial::eventsOccurred);

    // Every byte value survives: the line is raw, with no echo, no CR/LF mapping, no XON/XOFF.
    QByteArray all;
    // All 256 values from 0 to 255 are sent, so any translation of control bytes would change the
    // array received at the other end.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    int written = 0;
    QCOMPARE(port.Write(reinterpret_cast<const uint8_t *>(all.constData()), all.size(), &written, 150), CSerial::Ok);
    QCOMPARE(written, all.size());
    QTRY_COMPARE_WITH_TIMEOUT(pty.received(), all, kWaitMs);

    QVERIFY(pty.send(all));
    QByteArray got;
    // `got` persists across retries, and the comparison waits until at least 256 bytes have been
    // gathered.
    QTRY_VERIFY_WITH_TIMEOUT((got += readAllFrom(port)).size() >= all.size(), kWaitMs);
    QCOMPARE(got, all);
    bool sawRecv = false;
    // The signal's first argument is an event bitmask; one notification carrying EventRecv is
    // enough.
    for (const QList<QVariant> &e : events)
        sawRecv = sawRecv || (e.at(0).toInt() & CSerial::EventRecv);
    QVERIFY(sawRecv);

    // A notification that finds nothing reads zero bytes and is not an error.
    int n = -1;
    uint8_t buffer[300];
    QCOMPARE(port.Read(buffer, sizeof buffer, &n, 180), CSerial::Ok);
    QCOMPARE(n, 0);
}

void SerialPortTest::readsNeverExceedTheCapacity()
{
    CPtyPair pty;
    QVERIFY(pty.isValid());
    CSerial port;
    QCOMPARE(port.Open(pty.slavePath()), CSerial::Ok);
    // 400 bytes exceed the 300-byte buffer, so at least two reads are needed, for example 300 and
    // then 100.
    QVERIFY(pty.send(QByteArray(400, '\x5B')));
    uint8_t buffer[300];
    QList<int> sizes;
    int total = 0;
    // The lambda runs on each retry, records every non-empty read size and stops once the total
    // reaches 400.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 int n = 0;
                                 port.Read(buffer, 300, &n, 180);
                                 if (n > 0)
                                     sizes.append(n);
                                 total += n;
                                 return total >= 400;
                             }()),
                             kWaitMs);
    // Exactly 400 shows that no byte was delivered twice.
    QCOMPARE(total, 400);
    for (int n : sizes)
        QVERIFY2(n <= 300, qPrintable(QString::number(n)));
}

void SerialPortTest::eventMaskFiltersNotifications()
{
    CPtyPair pty;
    QVERIFY(pty.isValid());
    CSerial port;
    QCOMPARE(port.Open(pty.slavePath()), CSerial::Ok);
    // Right after Open, the mask holds Break, Error and Recv.
    QCOMPARE(port.mask(), CSerial::EventBreak | CSerial::EventError | CSerial::EventRecv);
    QCOMPARE(port.SetMask(0x200), CSerial::ErrorInvalidArgument);
    // SetMask rejects 0x200 with ErrorInvalidArgument but accepts 0, which turns off every
    // notification.
    QCOMPARE(port.SetMask(0), CSerial::Ok);
    QSignalSpy events(&port, &CSerial::eventsOccurred);
    QVERIFY(pty.send("abc"));
    QByteArray got;
    // The data is still readable with a zero mask: the mask filters signals, not reads.
    QTRY_COMPARE_WITH_TIMEOUT((got += readAllFrom(port)), QByteArray("abc"), kWaitMs);
    QCOMPARE(events.count(), 0); // the data arrived, but no event was in the mask

    QCOMPARE(port.SetMask(CSerial::EventRecv), CSerial::Ok);
    QVERIFY(pty.send("d"));
    QTRY_VERIFY_WITH_TIMEOUT(events.count() > 0, kWaitMs);
    QCOMPARE(events.first().at(0).toInt(), int(CSerial::EventRecv));
}

void SerialPortTest::purgeDropsUnreadInput()
{
    CPtyPair pty;
    QVERIFY(pty.isValid());
    CSerial port;
    QCOMPARE(port.Open(pty.slavePath()), CSerial::Ok);
    QSignalSpy events(&port, &CSerial::eventsOccurred);
    QVERIFY(pty.send("stale answer"));
    // Waiting for the event ensures the stale bytes have reached the port before Purge, so the
    // empty read proves they were dropped rather than simply not yet arrived.
    QTRY_VERIFY_WITH_TIMEOUT(events.count() > 0, kWaitMs);
    QCOMPARE(port.Purge(), CSerial::Ok);
    uint8_t buffer[300];
    int n = -1;
    QCOMPARE(port.Read(buffer, sizeof buffer, &n, 180), CSerial::Ok);
    QCOMPARE(n, 0);
    QVERIFY(pty.send("fresh"));
    QByteArray got;
    QTRY_COMPARE_WITH_TIMEOUT((got += readAllFrom(port)), QByteArray("fresh"), kWaitMs);
}

void SerialPortTest::stalledWriteIsAbandoned()
{
    // Nobody reads the other end, so the line fills up and the write cannot drain.
    CPtyPair pty;
    QVERIFY(pty.isValid());
    CSerial port;
    QCOMPARE(port.Open(pty.slavePath()), CSerial::Ok);
    // 1 << 20 is 1048576 bytes, far more than the pseudo-terminal buffers while nobody reads.
    const QByteArray big(1 << 20, '\x5B');
    int written = 0;
    // Write still returns Ok and counts the whole buffer; the stall shows up later, through
    // lastError.
    QCOMPARE(port.Write(reinterpret_cast<const uint8_t *>(big.constData()), big.size(), &written, 150), CSerial::Ok);
    QCOMPARE(written, big.size());
    QTRY_COMPARE_WITH_TIMEOUT(port.lastError(), CSerial::ErrorTimeout, kWaitMs);
    // Once the timeout is reported, nothing remains queued, so the stalled bytes were discarded
    // rather than kept for later.
    QCOMPARE(port.bytesToWrite(), qint64(0));
    QVERIFY(port.lastTrace().contains(QLatin1String("CSerial::Write")));

    // Once the line is free again, later writes go through in full.
    pty.drain();
    const QByteArray frame("\x5B\x5B\x5B\xB1\xA2", 5);
    QCOMPARE(port.Write(reinterpret_cast<const uint8_t *>(frame.constData()), frame.size(), &written, 150), CSerial::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(pty.received().endsWith(frame), kWaitMs);
    // Fewer than 1048576 + 5 bytes arrived in total, so part of the big buffer never reached the
    // other end.
    QVERIFY(pty.received().size() < big.size() + frame.size()); // the stalled bytes were dropped
    // A successful write clears the earlier ErrorTimeout.
    QCOMPARE(port.lastError(), CSerial::Ok);
}

// The slots run under a non-GUI application; the QTRY waits poll while processing its events.
QTEST_GUILESS_MAIN(SerialPortTest)
#include "SerialPortTest.moc"
