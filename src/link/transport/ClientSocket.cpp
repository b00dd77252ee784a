/*
 * Wraps a QTcpSocket with a single-shot guard timer, so that every connect attempt ends in
 * connected() or connectFailed(). The shared flag m_connecting is set by connectToUnit and cleared
 * by success, failure, the guard or close(). While it is set, socket errors end the attempt and
 * disconnects are not reported. Once connected, incoming bytes are read in chunks of up to
 * kChunkBytes and emitted one chunk at a time. Both close() and failConnect() abort the socket
 * while this object's signals are blocked.
 */
#include "link/transport/ClientSocket.h"

CClientSocket::CClientSocket(QObject *parent) : QObject(parent)
{
    m_connectGuard.setSingleShot(true);
    connect(&m_connectGuard, &QTimer::timeout, this, &CClientSocket::onConnectTimeout);
    connect(&m_socket, &QTcpSocket::connected, this, &CClientSocket::onSocketConnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &CClientSocket::onSocketError);
    connect(&m_socket, &QTcpSocket::readyRead, this, &CClientSocket::onSocketReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, &CClientSocket::onSocketDisconnected);
}

void CClientSocket::connectToUnit(const QString &host, quint16 port, int timeoutMs)
{
    // Drops any earlier connection or attempt without signalling, so that nothing left over from
    // it can reach the new attempt's listeners.
    close();
    m_lastError.clear();
    m_lastErrorCode = QAbstractSocket::UnknownSocketError;
    m_connecting = true;
    // The guard bounds the attempt: if neither connected nor an error has cleared m_connecting
    // within timeoutMs, onConnectTimeout fails it.
    m_connectGuard.start(timeoutMs);
    m_socket.connectToHost(host, port);
}

bool CClientSocket::isConnecting() const
{
    return m_connecting;
}

bool CClientSocket::isOpen() const
{
    // Stays false while m_connecting is set, even if the socket already reports ConnectedState,
    // until onSocketConnected has run.
    return !m_connecting && m_socket.state() == QAbstractSocket::ConnectedState;
}

bool CClientSocket::send(const uint8_t *data, int size)
{
    // Negative sizes and null data with a nonzero size are refused; size 0 goes on to write, which
    // returns 0, so it reports true.
    if (!isOpen() || size < 0 || (size > 0 && !data))
        return false;
    return m_socket.write(reinterpret_cast<const char *>(data), size) == size;
}

void CClientSocket::close()
{
    m_connectGuard.stop();
    m_connecting = false;
    // The abort can raise the socket's disconnected synchronously; blocking this object's signals
    // keeps onSocketDisconnected from emitting disconnected() for a close that was asked for.
    const QSignalBlocker quiet(this);
    m_socket.abort();
}

void CClientSocket::onSocketConnected()
{
    // A connected signal that arrives after close() or a failed attempt is ignored.
    if (!m_connecting)
        return;
    m_connectGuard.stop();
    m_connecting = false;
    // Frames are small and paced one at a time; do not let Nagle hold them back.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit connected();
}

void CClientSocket::onSocketError(QAbstractSocket::SocketError error)
{
    // Recorded on an open connection too, so errorString() can say later why the unit went away.
    m_lastError = m_socket.errorString();
    m_lastErrorCode = error;
    if (m_connecting)
        failConnect(m_socket.errorString());
}

void CClientSocket::onConnectTimeout()
{
    if (m_connecting) {
        // Lets callers tell the guard's time-out apart from the socket's own errors.
        m_lastErrorCode = QAbstractSocket::SocketTimeoutError;
        failConnect(QStringLiteral("Connection timed out"));
    }
}

void CClientSocket::failConnect(const QString &reason)
{
    m_connectGuard.stop();
    m_connecting = false;
    {
        const QSignalBlocker quiet(this);
        m_socket.abort();
    }
    emit connectFailed(reason);
}

void CClientSocket::onSocketReadyRead()
{
    char buffer[kChunkBytes];
    for (;;) {
        const qint64 n = m_socket.read(buffer, kChunkBytes);
        if (n <= 0)
            break;
        emit chunkReceived(QByteArray(buffer, static_cast<int>(n)));
        // A receiver may close the link while it handles a chunk; reading stops instead of passing
        // on more bytes.
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            break; // a receiver closed the link
    }
}

void CClientSocket::onSocketDisconnected()
{
    // A disconnect during an attempt is left to the error or guard path, which reports
    // connectFailed instead.
    if (!m_connecting)
        emit disconnected();
}
