#pragma once

#include <QObject>
#include <QString>

#include <memory>

class CVirtualUnitServer;

/// The demo mode's unit: a virtual 4x8 processor run inside the editor, on a pseudo-terminal
/// (the line the Connect dialog lists first) and on TCP at 127.0.0.1, so that a new operator
/// can connect without hardware.
class CDemoUnit : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kAddress = "127.0.0.1";
    /// The meters swing by up to this much on every source, as a separately started
    /// corvane-unit's do unless it is told to keep them steady.
    static constexpr double kSwingDb = 3.0;

    explicit CDemoUnit(QObject *parent = nullptr);
    ~CDemoUnit() override;

    /// Starts both lines. A TCP port already taken leaves the pseudo-terminal alone serving;
    /// false only when neither line could be opened. message() says what is served.
    bool start(quint16 tcpPort);
    void stop();

    QString ptyPath() const;
    bool servesTcp() const;
    quint16 tcpPort() const;
    QString message() const { return m_message; }

    CVirtualUnitServer &server() { return *m_server; }

private:
    std::unique_ptr<CVirtualUnitServer> m_server;
    QString m_message;
};
