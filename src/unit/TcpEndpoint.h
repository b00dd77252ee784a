#pragma once

#include "UnitEndpoint.h"

#include <QTcpSocket>

/// One PC connected to the virtual unit's TCP port. Closes itself when the PC leaves.
class CTcpEndpoint : public CUnitEndpoint {
    Q_OBJECT
public:
    /// Takes ownership of the accepted socket.
    CTcpEndpoint(CUnitEngine &engine, QTcpSocket *socket, QObject *parent = nullptr);

signals:
    void disconnected();

protected:
    qint64 writeBytes(const uint8_t *bytes, size_t size) override;

private:
    void onReadyRead();
    QTcpSocket *m_socket;
};
