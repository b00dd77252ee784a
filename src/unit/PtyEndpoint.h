#pragma once

#include "UnitEndpoint.h"

#include <QSocketNotifier>
#include <QString>

#include <memory>

/// The virtual unit's serial line: a pseudo-terminal in raw mode. The PC opens the slave
/// path like any serial port; the unit reads and writes the master. The unit keeps a
/// handle on the slave itself, so the line survives the PC closing and reopening it.
class CPtyEndpoint : public CUnitEndpoint {
    Q_OBJECT
public:
    CPtyEndpoint(CUnitEngine &engine, int bytesPerSecond, QObject *parent = nullptr);
    ~CPtyEndpoint() override;

    /// Opens the pair; false with a reason in errorString().
    bool open();
    void close();
    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    QString errorString() const { return m_error; }

protected:
    qint64 writeBytes(const uint8_t *bytes, size_t size) override;

private:
    void onMasterReadable();
    bool fail(const QString &what);

    int m_master = -1;
    int m_slaveKeepAlive = -1;
    QString m_slavePath;
    QString m_error;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
