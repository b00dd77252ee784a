#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>

#include "UnitState.h"

class CVirtualUnitServer;

/// The demo mode's unit: a virtual processor of the open screen's model run inside the
/// editor, on a pseudo-terminal (the line the Connect dialog lists first) and on TCP at
/// 127.0.0.1, so that a new operator can connect without hardware.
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
    /// Makes it a unit of `model` ("2x4", "2x6", "3x6", "4x8"): the memory that model's unit
    /// had when it was last served, else factory programs. The memory of the model served
    /// until now is kept for its return. False for another text.
    bool setModel(const QString &model);
    QString model() const;

    QString ptyPath() const;
    bool servesTcp() const;
    quint16 tcpPort() const;
    QString message() const { return m_message; }

    CVirtualUnitServer &server() { return *m_server; }

private:
    std::unique_ptr<CVirtualUnitServer> m_server;
    std::map<int, CUnitState> m_parked; // by layout code: the memory of the models not served
    QString m_message;
};
