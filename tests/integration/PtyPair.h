#pragma once

#include <QByteArray>
#include <QString>

/// A pseudo-terminal pair for driving a serial port from a test: the port under test opens
/// slavePath(); the test reads and writes the master side. The line starts in raw mode.
class CPtyPair {
public:
    CPtyPair();
    ~CPtyPair();
    CPtyPair(const CPtyPair &) = delete;
    CPtyPair &operator=(const CPtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    /// Everything the port has sent so far, appended to what earlier calls returned.
    QByteArray received();
    /// Reads and forgets what is waiting, without keeping it.
    void drain();
    bool send(const QByteArray &bytes);
    /// Holds the slave open so the pair survives the port under test closing.
    void holdSlave();

private:
    QByteArray readWaiting();

    int m_master = -1;
    int m_heldSlave = -1;
    QString m_slavePath;
    QByteArray m_received;
};
