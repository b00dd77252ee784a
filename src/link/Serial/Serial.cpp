/*
 * Wraps a QSerialPort so that writes return at once and are held to a deadline instead of blocking
 * the caller. Write records each call's running end position and its deadline in a queue. The
 * port's bytesWritten signal raises the drained total and pops the writes that have fully left,
 * and one single-shot timer is kept aimed at the oldest deadline still pending. When that deadline
 * passes, the output buffer is cleared and a timeout is recorded. Port signals pass through the
 * event mask before eventsOccurred is emitted, and every operation records its outcome through
 * fail or succeed.
 */
#include "link/Serial/Serial.h"

#include <algorithm>

CSerial::CSerial(QObject *parent) : QObject(parent)
{
    // Single-shot because armWriteGuard restarts it for whichever pending write is oldest after
    // each change to the queue.
    m_writeGuard.setSingleShot(true);
    // Deadlines are stored as offsets on this monotonic clock, so it must be running before any
    // Write.
    m_clock.start();
    connect(&m_writeGuard, &QTimer::timeout, this, &CSerial::checkWriteDeadlines);
    connect(&m_port, &QSerialPort::readyRead, this, &CSerial::onPortReadyRead);
    connect(&m_port, &QSerialPort::bytesWritten, this, &CSerial::onPortBytesWritten);
    connect(&m_port, &QSerialPort::errorOccurred, this, &CSerial::onPortErrorOccurred);
}

CSerial::~CSerial()
{
    // On a port that is not open, Close returns ErrorNotOpen and sets lastError; the destructor
    // ignores that result.
    Close();
}

QString CSerial::devicePath(const QString &portName)
{
#ifdef Q_OS_WIN
    // A name already in device-namespace form, in either slash style, is returned unchanged so the
    // prefix is never doubled; "COM12" becomes "\\.\COM12".
    if (portName.startsWith(QLatin1String("\\\\.\\")) || portName.startsWith(QLatin1String("//./")))
        return portName;
    return QLatin1String("\\\\.\\") + portName;
#else
    // Absolute and relative paths are kept; a bare name such as "ttyUSB0" becomes "/dev/ttyUSB0".
    if (portName.startsWith(QLatin1Char('/')) || portName.startsWith(QLatin1String("./"))
        || portName.startsWith(QLatin1String("../")))
        return portName;
    return QLatin1String("/dev/") + portName;
#endif
}

CSerial::Result CSerial::fail(Result result, const char *trace)
{
    m_lastError = result;
    m_lastTrace = QString::fromLatin1(trace);
    // The port's own error text is appended only while the port holds an error, giving for example
    // "CSerial::Open - Unable to open port (Permission denied)".
    if (m_port.error() != QSerialPort::NoError && !m_port.errorString().isEmpty())
        m_lastTrace += QLatin1String(" (") + m_port.errorString() + QLatin1Char(')');
    return result;
}

CSerial::Result CSerial::succeed()
{
    m_lastError = Ok;
    return Ok;
}

CSerial::Result CSerial::Open(const QString &path)
{
    if (m_port.isOpen())
        return fail(ErrorAlreadyOpen, "CSerial::Open - Port already opened");
    // Clears any error left by an earlier attempt, so that fail appends only this open's error
    // text.
    m_port.clearError();
    m_port.setPortName(path);
    // QSerialPort takes the port exclusively (lock file and TIOCEXCL on Unix, share mode
    // 0 on Windows) and puts the line into raw mode.
    if (!m_port.open(QIODevice::ReadWrite))
        return fail(ErrorOpen, "CSerial::Open - Unable to open port");
    // Each open resets the mask, the read mode and the write tracking, so nothing from a previous
    // session carries over.
    m_mask = EventBreak | EventError | EventRecv;
    m_readMode = ReadNonBlocking;
    forgetWrites();
    return succeed();
}

CSerial::Result CSerial::Setup(int baud, int dataBits, Parity parity, StopBits stopBits)
{
    if (!m_port.isOpen())
        return fail(ErrorNotOpen, "CSerial::Setup - Device is not opened");
    if (baud <= 0 || dataBits < 5 || dataBits > 8)
        return fail(ErrorInvalidArgument, "CSerial::Setup - Invalid line settings");
    // These tables are indexed by the enum values, so their order must match Parity and StopBits,
    // and the arguments must be valid enum values.
    static const QSerialPort::Parity kParity[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                  QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                  QSerialPort::SpaceParity};
    static const QSerialPort::StopBits kStop[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    // Short-circuits, so the first setting that fails stops the rest while the earlier ones stay
    // applied.
    const bool ok = m_port.setBaudRate(baud)
                    && m_port.setDataBits(static_cast<QSerialPort::DataBits>(dataBits))
                    && m_port.setParity(kParity[parity]) && m_port.setStopBits(kStop[stopBits]);
    if (!ok)
        return fail(ErrorSetup, "CSerial::Setup - Unable to set DCB information");
    return succeed();
}

CSerial::Result CSerial::SetupHandshaking(Handshake handshake)
{
    if (!m_port.isOpen())
        return fail(ErrorNotOpen, "CSerial::SetupHandshaking - Device is not opened");
    // Indexed by Handshake, so its order must match that enum.
    static const QSerialPort::FlowControl kFlow[] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                                     QSerialPort::SoftwareControl};
    if (!m_port.setFlowControl(kFlow[handshake]))
        return fail(ErrorSetup, "CSerial::SetupHandshaking - Unable to set DCB structure");
    return succeed();
}

CSerial::Result CSerial::SetMask(int mask)
{
    if (!m_port.isOpen())
        return fail(ErrorNotOpen, "CSerial::SetMask - Device is not opened");
    // Bits above EventAll are rejected, and the previous mask is kept.
    if (mask & ~EventAll)
        return fail(ErrorInvalidArgument, "CSerial::SetMask - Unknown event bits");
    m_mask = mask;
    return succeed();
}

CSerial::Result CSerial::SetupReadTimeouts(ReadTimeouts mode)
{
    if (!m_port.isOpen())
        return fail(ErrorNotOpen, "CSerial::SetupReadTimeouts - Device is not opened");
    // The mode is only recorded here; Read consults it on each call.
    m_readMode = mode;
    return succeed();
}

CSerial::Result CSerial::Write(const uint8_t *data, int size, int *written, int timeoutMs)
{
    if (written)
        *written = 0;
    if (!m_port.isOpen())
        return fail(ErrorNotOpen, "CSerial::Write - Device is not opened");
    // A null data pointer is allowed only with a size of zero.
    if (size < 0 || (size > 0 && !data) || timeoutMs < 0)
        return fail(ErrorInvalidArgument, "CSerial::Write - Invalid arguments");
    if (size == 0)
        return succeed();
    // QSerialPort buffers the bytes itself; the driver takes them later, and bytesWritten reports
    // that.
    const qint64 accepted = m_port.write(reinterpret_cast<const char *>(data), size);
    if (accepted < 0)
        return fail(ErrorWrite, "CSerial::Write - Unable to write the data");
    if (written)
        *written = static_cast<int>(accepted);
    // m_queuedTotal is the running end offset: writes of 10 and then 5 bytes record end positions
    // 10 and 15, each with its own deadline.
    m_queuedTotal += accepted;
    m_pendingWrites.push_back({m_queuedTotal, m_clock.elapsed() + timeoutMs});
    // Re-aims the timer at the front deadline, which may belong to an earlier write than this one.
    armWriteGuard();
    return succeed();
}

CSerial::Result CSerial::Read(uint8_t *buffer, int capacity, int *readCount, int timeoutMs)
{
    if (readCount)
        *readCount = 0;
    if (!m_port.isOpen())
        return fail(ErrorNotOpen, "CSerial::Read - Device is not opened");
    if (capacity < 0 || (capacity > 0 && !buffer))
        return fail(ErrorInvalidArgument, "CSerial::Read - Invalid arguments");
    // Waits only in blocking mode, with nothing buffered and a positive timeout; in every other
    // case the read returns at once.
    if (m_readMode == ReadBlocking && m_port.bytesAvailable() == 0 && timeoutMs > 0)
        m_port.waitForReadyRead(timeoutMs);
    // Returns 0 when nothing has arrived, and that counts as success.
    const qint64 n = m_port.read(reinterpret_cast<char *>(buffer), capacity);
    if (n < 0)
        return fail(ErrorRead, "CSerial::Read - Unable to read the data");
    if (readCount)
        *readCount = static_cast<int>(n);
    return succeed();
}

CSerial::Result CSerial::Purge()
{
    if (!m_port.isOpen())
        return fail(ErrorNotOpen, "CSerial::Purge - Device is not opened");
    // Clearing output discards the bytes that the pending writes track, so their tracking is
    // dropped as well.
    m_port.clear(QSerialPort::AllDirections);
    forgetWrites();
    return succeed();
}

CSerial::Result CSerial::Close()
{
    if (!m_port.isOpen())
        return fail(ErrorNotOpen, "CSerial::Close - Device is not opened");
    m_port.close();
    forgetWrites();
    // A zero mask keeps the port handlers from emitting anything after the close.
    m_mask = 0;
    return succeed();
}

bool CSerial::IsOpen() const
{
    return m_port.isOpen();
}

qint64 CSerial::bytesToWrite() const
{
    return m_port.isOpen() ? m_port.bytesToWrite() : 0;
}

void CSerial::onPortReadyRead()
{
    if (m_mask & EventRecv)
        emit eventsOccurred(EventRecv, 0);
}

void CSerial::onPortBytesWritten(qint64 bytes)
{
    // With end positions 10 and 15 pending, a report of 12 bytes pops the first write and leaves
    // 15 waiting with its deadline.
    m_drainedTotal += bytes;
    while (!m_pendingWrites.empty() && m_pendingWrites.front().endPosition <= m_drainedTotal)
        m_pendingWrites.pop_front();
    armWriteGuard();
    // EventSend fires only once QSerialPort's whole buffer has emptied, not after each chunk.
    if (m_port.bytesToWrite() == 0 && (m_mask & EventSend))
        emit eventsOccurred(EventSend, 0);
}

void CSerial::onPortErrorOccurred(QSerialPort::SerialPortError error)
{
    int lineErrors = 0;
    // Only resource, read and write failures become events, and all of them are reported as
    // LineErrorIO.
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        lineErrors = LineErrorIO;
        break;
    default:
        return; // open and argument failures are reported by the call that caused them
    }
    if (m_mask & EventError)
        emit eventsOccurred(EventError, lineErrors);
}

void CSerial::armWriteGuard()
{
    if (m_pendingWrites.empty()) {
        m_writeGuard.stop();
        return;
    }
    const qint64 left = m_pendingWrites.front().deadlineMs - m_clock.elapsed();
    // A deadline that has already passed starts the timer at 0, so checkWriteDeadlines runs on the
    // next event loop pass.
    m_writeGuard.start(static_cast<int>(std::max<qint64>(0, left)));
}

void CSerial::checkWriteDeadlines()
{
    if (m_pendingWrites.empty())
        return;
    // The front deadline has not yet been reached, for example because the queue changed after
    // arming, so the timer is re-armed instead of discarding.
    if (m_pendingWrites.front().deadlineMs > m_clock.elapsed()) {
        armWriteGuard();
        return;
    }
    // The driver has not taken the bytes in time: drop everything still queued, as a
    // cancelled write would, so later frames are not held behind this one.
    m_port.clear(QSerialPort::Output);
    forgetWrites();
    // Only lastError and lastTrace record the timeout; no signal is emitted and no caller is
    // waiting.
    fail(ErrorTimeout, "CSerial::Write - Write timed out, the data was discarded");
}

void CSerial::forgetWrites()
{
    m_pendingWrites.clear();
    // The totals restart at zero together with the queue, so new end positions stay comparable to
    // the bytesWritten counts that follow.
    m_queuedTotal = 0;
    m_drainedTotal = 0;
    m_writeGuard.stop();
}
