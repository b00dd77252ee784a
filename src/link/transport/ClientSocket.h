#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <cstdint>

/// The TCP connection to a unit's network port. Connecting never blocks: connected() or
/// connectFailed() follows within the connect time-out. Received bytes are handed on in
/// chunks of at most 150 bytes, on the thread that owns the object.
class CClientSocket : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kUnitPort = 8899;
    static constexpr int kConnectTimeoutMs = 1000;
    static constexpr int kChunkBytes = 150;
    /// The network link always addresses unit 1.
    static constexpr int kDeviceId = 1;

    explicit CClientSocket(QObject *parent = nullptr);

    /// Drops any previous connection and starts connecting to host:port.
    void connectToUnit(const QString &host, quint16 port = kUnitPort, int timeoutMs = kConnectTimeoutMs);
    bool isConnecting() const;
    bool isOpen() const;
    /// Queues the bytes for sending; false when not connected.
    bool send(const uint8_t *data, int size);
    /// Closes the connection (or cancels the attempt) without emitting anything.
    void close();
    quint16 peerPort() const { return m_socket.peerPort(); }
    /// The system's text for the last socket error ("The remote host closed the connection").
    QString errorString() const { return m_lastError; }
    /// What ended the last connect attempt or connection (SocketTimeoutError for the guard).
    QAbstractSocket::SocketError errorCode() const { return m_lastErrorCode; }

signals:
    void connected();
    void connectFailed(const QString &reason);
    /// One receive chunk, 1..150 bytes.
    void chunkReceived(const QByteArray &chunk);
    /// The unit closed an established connection.
    void disconnected();

private:
    void onSocketConnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void onSocketReadyRead();
    void onSocketDisconnected();
    void onConnectTimeout();
    void failConnect(const QString &reason);

    QTcpSocket m_socket;
    QTimer m_connectGuard;
    bool m_connecting = false;
    QString m_lastError;
    QAbstractSocket::SocketError m_lastErrorCode = QAbstractSocket::UnknownSocketError;
};
