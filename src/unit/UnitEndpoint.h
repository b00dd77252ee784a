#pragma once

#include "UnitEngine.h"
#include "UnitPacer.h"
#include "UnitReceiver.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

/// One line into the virtual unit (the pseudo-terminal, or one TCP client): its own
/// synchroniser in front of the shared engine, and the paced, delayed output behind it.
/// Subclasses move the bytes.
class CUnitEndpoint : public QObject {
    Q_OBJECT
public:
    CUnitEndpoint(CUnitEngine &engine, int bytesPerSecond, QObject *parent = nullptr);

    void setBytesPerSecond(int bytesPerSecond) { m_pacer.setBytesPerSecond(bytesPerSecond); }
    /// Drops what is still waiting to be sent.
    void discardOutput();

signals:
    /// Received bytes completed `count` frames (for this unit or not).
    void framesHandled(int count);

protected:
    /// Hands received bytes to the engine and schedules its answers.
    void bytesReceived(const uint8_t *bytes, size_t size);
    /// Writes what it can; returns the count written (0 when the line is full), -1 on error.
    virtual qint64 writeBytes(const uint8_t *bytes, size_t size) = 0;

private:
    void pump();

    CUnitEngine &m_engine;
    CUnitReceiver m_receiver;
    CUnitPacer m_pacer;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::vector<uint8_t> m_unwritten;
};
