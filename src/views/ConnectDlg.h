#pragma once

#include "link/transport/PortDiscovery.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The "Connect" dialog: a serial port and a unit id for a serial link, or an IP address
/// for a network link. The button that closes it chooses which. The port list also takes a
/// typed device path (a virtual unit's pseudo-terminal, say); the address field takes an
/// IPv4 address or a host name with an optional ":port" and refuses, with the reason shown
/// under it, what it cannot take, rather than rewriting it.
class CConnectDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kNoPort = "NULL";
    static constexpr const char *kNoPortMessage = "Unable to open COM-port!";
    /// The unit's factory network address; the view remembers the last one used.
    static constexpr const char *kFactoryIpAddress = "192.168.1.100";
    /// Where the last network address used is kept between runs.
    static constexpr const char *kIpAddressKey = "connect/ipAddress";
    static constexpr int kMaxDeviceId = 250;
    /// Where the operator's choice of fast transfers is kept between runs.
    static constexpr const char *kFastTransferKey = "connect/fastTransfer";
    /// The last serial port and unit id chosen.
    static constexpr const char *kPortKey = "connect/port";
    static constexpr const char *kDeviceIdKey = "connect/deviceId";

    enum Mode { Serial = 0, Network = 1 };

    /// `ports` as discovery found them; `extraPorts` are listed before them (e.g. a virtual
    /// unit's line). `lastPort` is preselected when listed.
    CConnectDlg(const std::vector<CPortDiscovery::Record> &ports, const QString &lastPort,
                const QString &ipAddress, const QStringList &extraPorts = {}, QWidget *parent = nullptr);

    /// Shows a refusal; a message box unless replaced (tests record the text instead).
    void setMessageSink(std::function<void(const QString &)> sink) { m_message = std::move(sink); }

    QString portName() const { return m_portName; }
    int deviceId() const { return m_deviceId; }
    Mode mode() const { return m_mode; }
    /// The host of the address typed (without the port), and its port (8899 unless typed).
    QString ipAddress() const { return m_ipAddress; }
    quint16 tcpPort() const { return m_tcpPort; }
    /// The address field as typed, to remember.
    QString addressText() const;
    /// Whether the dialog offers a network link; a screen that links over a serial line only
    /// shows the serial part alone.
    void setNetworkOffered(bool offered);
    bool networkOffered() const { return m_networkOffered; }
    /// Preselects a unit id (1..250).
    void setDeviceId(int id);
    /// Why the address typed was refused; empty while none was.
    QString addressError() const;
    /// "Fast transfer": bulk transfers write each frame on the answer to the last one
    /// instead of on the next timer tick (off unless chosen).
    bool fastTransfer() const;
    void setFastTransfer(bool on);

    QComboBox *portList() const { return m_ports; }
    QComboBox *idList() const { return m_ids; }
    QLineEdit *ipEdit() const { return m_ip; }
    QPushButton *serialOkButton() const { return m_serialOk; }
    QPushButton *networkOkButton() const { return m_networkOk; }
    QCheckBox *fastTransferBox() const { return m_fast; }
    QLabel *addressErrorLabel() const { return m_addressError; }

private:
    void fillPorts(const std::vector<CPortDiscovery::Record> &ports, const QString &lastPort,
                   const QStringList &extraPorts);
    void onSerialOk();
    void onNetworkOk();

    QComboBox *m_ports;
    QComboBox *m_ids;
    QLineEdit *m_ip;
    QPushButton *m_serialOk;
    QPushButton *m_networkOk;
    QCheckBox *m_fast;
    QLabel *m_addressError;
    QWidget *m_networkBox = nullptr;
    bool m_networkOffered = true;
    quint16 m_tcpPort = 8899;
    std::function<void(const QString &)> m_message;
    QString m_portName;
    int m_deviceId = 1;
    Mode m_mode = Serial;
    QString m_ipAddress;
};
