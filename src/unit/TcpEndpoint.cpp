/*
 * Joins one accepted TCP socket to the shared endpoint logic. Each readyRead drains the socket
 * into bytesReceived, the base class's pump writes answers through writeBytes, and the socket's
 * disconnect is re-emitted as this endpoint's signal.
 */
#include "TcpEndpoint.h"

CTcpEndpoint::CTcpEndpoint(CUnitEngine &engine, QTcpSocket *socket, QObject *parent)
    : CUnitEndpoint(engine, 0, parent), m_socket(socket)
{
    m_socket->setParent(this);
    // Disables Nagle coalescing, so the pacer's timing reaches the wire unchanged.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &CTcpEndpoint::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &CTcpEndpoint::disconnected);
}

void CTcpEndpoint::onReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    bytesReceived(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

qint64 CTcpEndpoint::writeBytes(const uint8_t *bytes, size_t size)
{
    // A -1 makes pump drop its whole backlog instead of retrying.
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return -1;
    return m_socket->write(reinterpret_cast<const char *>(bytes), static_cast<qint64>(size));
}
