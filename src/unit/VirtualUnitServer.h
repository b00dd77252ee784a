#pragma once

#include "UnitEngine.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class CPtyEndpoint;
class CTcpEndpoint;
class QTcpServer;

/// The virtual unit served on a pseudo-terminal and/or a TCP port, in the caller's event
/// loop. Tests and the editor's demo mode start it in-process and look at its engine.
class CVirtualUnitServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultTcpPort = 8899;

    explicit CVirtualUnitServer(int deviceId = 1, int layoutCode = 0x48, QObject *parent = nullptr);
    ~CVirtualUnitServer() override;

    /// Opens a pseudo-terminal; its slave path is what the PC opens as a serial port. With a
    /// `linkPath`, a symbolic link of that name points at it (replacing an older link) and
    /// is removed again by stop(). False with a reason in errorString().
    bool startPty(const QString &linkPath = QString());
    QString ptyPath() const;
    QString linkPath() const { return m_linkPath; }

    /// Listens for the PC; port 0 picks a free port, tcpPort() tells which.
    bool startTcp(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 tcpPort() const;

    /// Closes every line, saves the state file when it has changes.
    void stop();
    QString errorString() const { return m_error; }

    /// Paces what the pseudo-terminal sends at 57600 baud (on by default). TCP is never paced.
    void setPacing(bool on);
    bool pacing() const { return m_pacing; }

    /// Keeps the unit's memory in `path`: loads it now when it exists (false, with the
    /// reason, when it exists but cannot be read) and saves it shortly after every change.
    bool setStateFile(const QString &path);
    bool saveState();

    CUnitEngine &engine() { return m_engine; }
    const CUnitEngine &engine() const { return m_engine; }
    CUnitState &state() { return m_engine.state(); }
    CUnitFaults::Settings &faults() { return m_engine.faults().settings; }
    const CUnitStats &stats() const { return m_engine.stats(); }
    int tcpClients() const { return static_cast<int>(m_clients.size()); }

signals:
    /// Received bytes completed frames; the engine's counters have moved.
    void framesHandled(int count);
    void clientConnected();
    void clientDisconnected();

private:
    void onNewConnection();
    void onFramesHandled(int count);
    void onClientGone(CTcpEndpoint *client);

    CUnitEngine m_engine;
    std::unique_ptr<CPtyEndpoint> m_pty;
    QTcpServer *m_tcp = nullptr;
    std::vector<CTcpEndpoint *> m_clients;
    QString m_linkPath;
    QString m_error;
    bool m_pacing = true;

    QString m_statePath;
    unsigned long long m_savedRevision = 0;
    QTimer m_saveTimer;
};
