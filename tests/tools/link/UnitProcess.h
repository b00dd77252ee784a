#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/// The built corvane-unit running as a process of its own, on a pseudo-terminal and on a
/// free loopback TCP port, as an operator would start it. Stopped (SIGTERM) when destroyed.
class CUnitProcess {
public:
    /// Starts `corvane-unit --pty --tcp 0 <options>` and waits until it has said where it
    /// listens.
    explicit CUnitProcess(const QStringList &options = {});
    ~CUnitProcess();
    CUnitProcess(const CUnitProcess &) = delete;
    CUnitProcess &operator=(const CUnitProcess &) = delete;

    bool isReady() const { return !m_pty.isEmpty() && !m_tcp.isEmpty(); }
    /// The pseudo-terminal to give --port.
    QString ptyPath() const { return m_pty; }
    /// "127.0.0.1:PORT" to give --host.
    QString tcpAddress() const { return m_tcp; }
    /// What it printed while starting, for a failed start.
    QString banner() const { return m_banner; }

private:
    QProcess m_process;
    QString m_pty;
    QString m_tcp;
    QString m_banner;
};
