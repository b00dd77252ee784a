/*
 * Adapts CLinkSession to either a CSerial port or a CClientSocket, chosen by m_network at open
 * time. Serial receive events and socket chunks both end in session->receiveChunk. A failure of an
 * open link goes through fail(), which records the cause, closes everything and calls
 * transportFailed. The socket's connect results are forwarded unchanged as networkConnected and
 * networkFailed. m_where holds the device path or host:port, which every message names.
 */
#include "link/transport/QtLinkTransport.h"

#include "link/LinkSession.h"

CQtLinkTransport::CQtLinkTransport(QObject *parent) : QObject(parent)
{
    connect(&m_serial, &CSerial::eventsOccurred, this, &CQtLinkTransport::onSerialEvents);
    connect(&m_socket, &CClientSocket::chunkReceived, this, &CQtLinkTransport::onSocketChunk);
    // Signals are connected to signals, so the runner sees the socket's connect results directly.
    connect(&m_socket, &CClientSocket::connected, this, &CQtLinkTransport::networkConnected);
    connect(&m_socket, &CClientSocket::connectFailed, this, &CQtLinkTransport::networkFailed);
    connect(&m_socket, &CClientSocket::disconnected, this, &CQtLinkTransport::onSocketClosed);
}

CQtLinkTransport::~CQtLinkTransport()
{
    close();
}

bool CQtLinkTransport::openSerial(const QString &portName)
{
    // Closing first keeps only one of the serial port and the socket open at a time.
    close();
    m_network = false;
    m_error.clear();
    // Puts the port's reason in parentheses unless it is empty or "Unknown error", and adds a hint
    // for permission and not-found errors.
    const auto failed = [this] {
        const QString reason = m_serial.portErrorString();
        m_error = QStringLiteral("The port %1 could not be opened%2.")
                      .arg(m_where, reason.isEmpty() || reason == QLatin1String("Unknown error")
                                        ? QString()
                                        : QStringLiteral(" (") + reason + QLatin1Char(')'));
        if (m_serial.portError() == QSerialPort::PermissionError)
            m_error += QStringLiteral(" It may be in use by another program; otherwise your user may not have "
                                      "access to serial ports: add it to the group that owns the port (usually "
                                      "'dialout': sudo usermod -aG dialout $USER) and log in again.");
        else if (m_serial.portError() == QSerialPort::DeviceNotFoundError)
            m_error += QStringLiteral(" Check the port's name ('corvane-cli ports' lists them) and that the "
                                      "adapter is plugged in.");
        m_serial.Close(); // a half-set-up port is not left open for the next attempt
        return false;
    };
    // Set before Open, because every failure message built by failed() names this path.
    m_where = CSerial::devicePath(portName);
    if (m_serial.Open(m_where) != CSerial::Ok)
        return failed();
    m_serial.Purge();
    // Each setup step must return Ok; the first one that does not closes the port through
    // failed().
    if (m_serial.Setup(kBaud, 8, CSerial::NoParity, CSerial::OneStopBit) != CSerial::Ok)
        return failed();
    if (m_serial.SetupHandshaking(CSerial::HandshakeOff) != CSerial::Ok)
        return failed();
    if (m_serial.SetMask(kSerialMask) != CSerial::Ok)
        return failed();
    return true;
}

void CQtLinkTransport::connectNetwork(const QString &host, quint16 port, int timeoutMs)
{
    close();
    m_network = true;
    m_error.clear();
    m_where = host + QLatin1Char(':') + QString::number(port);
    m_socket.connectToUnit(host, port, timeoutMs);
}

bool CQtLinkTransport::isOpen() const
{
    return m_network ? m_socket.isOpen() : m_serial.IsOpen();
}

void CQtLinkTransport::write(const uint8_t *data, int size)
{
    // Results are not examined: a frame that does not leave goes unanswered, and the
    // link re-sends it or gives up.
    if (m_network) {
        m_socket.send(data, size);
    } else {
        int written = 0;
        // The written count is not examined.
        m_serial.Write(data, size, &written, kWriteTimeoutMs);
    }
}

void CQtLinkTransport::purge()
{
    // Only a serial port is purged; for the network this does nothing.
    if (!m_network && m_serial.IsOpen())
        m_serial.Purge();
}

void CQtLinkTransport::close()
{
    // Both sides are closed whatever m_network says.
    if (m_serial.IsOpen())
        m_serial.Close();
    m_socket.close();
}

void CQtLinkTransport::fail(const QString &cause)
{
    m_error = cause;
    close(); // a failed port keeps signalling until it is closed
    // The session is told only after the close; with no session the failure just closes the link.
    if (m_session)
        m_session->transportFailed(cause.toStdString());
}

void CQtLinkTransport::onSocketClosed()
{
    // The reason is the socket's last recorded error, if any.
    const QString reason = m_socket.errorString();
    fail(QStringLiteral("The connection to %1 was closed%2. Check that the unit is switched on and on the network.")
             .arg(m_where, reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')')));
    emit networkClosed();
}

void CQtLinkTransport::onSerialEvents(int events, int errors)
{
    // Only a line I/O error ends the link; other error bits are ignored.
    if ((events & CSerial::EventError) && (errors & CSerial::LineErrorIO)) {
        fail(QStringLiteral("The serial port %1 failed (%2). Check that the cable or adapter is still plugged in.")
                 .arg(m_where, m_serial.portErrorString()));
        return;
    }
    if (!(events & CSerial::EventRecv))
        return;
    // One notification may stand for more than one read's worth; read until the port is
    // empty. An answer purges the port, which ends the loop early.
    uint8_t buffer[kReadBytes];
    for (;;) {
        int n = 0;
        // Stops at a read error or when a read returns no bytes within kReadTimeoutMs.
        if (m_serial.Read(buffer, kReadBytes, &n, kReadTimeoutMs) != CSerial::Ok || n <= 0)
            break;
        // Bytes read from a port that has since been closed are dropped rather than passed on.
        if (!m_serial.IsOpen())
            break;
        if (m_session)
            m_session->receiveChunk(buffer, n);
    }
}

void CQtLinkTransport::onSocketChunk(const QByteArray &chunk)
{
    // The session takes network bytes only while a frame is outstanding.
    if (m_network && m_session)
        m_session->receiveChunk(reinterpret_cast<const uint8_t *>(chunk.constData()), chunk.size());
}
