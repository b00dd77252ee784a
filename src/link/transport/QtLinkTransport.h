#pragma once

#include "link/transport/ClientSocket.h"
#include "link/LinkTransport.h"
#include "link/Serial/Serial.h"

#include <QObject>
#include <QString>

class CLinkSession;

/// The link's transport over Qt: a serial port or a TCP connection, one at a time. Writes
/// go out without blocking the caller; received bytes are pushed into the session on the
/// thread that owns this object (300-byte serial reads, 150-byte network chunks).
class CQtLinkTransport : public QObject, public CLinkTransport {
    Q_OBJECT
public:
    static constexpr int kBaud = 57600;
    static constexpr int kReadBytes = 300;
    static constexpr int kReadTimeoutMs = 180;
    static constexpr int kWriteTimeoutMs = 150;
    static constexpr int kSerialMask = CSerial::EventAll;

    explicit CQtLinkTransport(QObject *parent = nullptr);
    ~CQtLinkTransport() override;

    /// Where received bytes go; nullptr drops them.
    void setSession(CLinkSession *session) { m_session = session; }

    /// Opens the port ("ttyUSB0", "COM3" or a full path) at 57600 8N1 without handshaking,
    /// with every port event reported. On failure the port is left closed and the reason
    /// is in errorString().
    bool openSerial(const QString &portName);
    /// Starts connecting; networkConnected() or networkFailed() follows within timeoutMs.
    void connectNetwork(const QString &host, quint16 port = CClientSocket::kUnitPort,
                        int timeoutMs = CClientSocket::kConnectTimeoutMs);
    bool isConnecting() const { return m_network && m_socket.isConnecting(); }
    QString errorString() const { return m_error; }

    // CLinkTransport
    bool isNetwork() const override { return m_network; }
    bool isOpen() const override;
    void write(const uint8_t *data, int size) override;
    void purge() override;
    void close() override;

    CSerial &serial() { return m_serial; }
    CClientSocket &socket() { return m_socket; }
    const CClientSocket &socket() const { return m_socket; }

signals:
    void networkConnected();
    void networkFailed(const QString &reason);
    /// The unit closed the TCP connection or it broke; the session has been told.
    void networkClosed();

private:
    void onSerialEvents(int events, int errors);
    void onSocketChunk(const QByteArray &chunk);
    void onSocketClosed();
    /// The open port or connection failed: close it and end the link with `cause`.
    void fail(const QString &cause);

    CSerial m_serial;
    CClientSocket m_socket;
    CLinkSession *m_session = nullptr;
    bool m_network = false;
    QString m_error;
    QString m_where; // the port's device path, or host:port
};
