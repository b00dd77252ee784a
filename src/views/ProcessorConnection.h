#pragma once

#include "link/LinkScreen.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CAudio_Data;
class CGradientProgressCtrl;
class CLinkRunner;
class CLinkStatus;
class CSLamp;
class CTransferWnd;
class QPushButton;
class QSettings;
class QWidget;

/// A processor screen's link to the unit, of the kind its row names: the Connect dialog, the
/// link runner and what shows its state on the form - the "Connection" button, the progress
/// bar (where the screen has one), the level meters and the transfer window - and the
/// program names the unit reports on connect.
///
/// The program and the form's controls must outlive the connection.
class CProcessorConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kNameSlots = 31;
    /// The button's caption while no link is open.
    static constexpr const char *kConnectCaption = "Connection";

    /// A meter and the level slot it shows (inputs 0..3, outputs 4..11).
    struct Meter {
        int slot;
        CSLamp *lamp;
    };
    /// `progress` may be null.
    CProcessorConnection(CLinkScreen::Kind kind, CAudio_Data &program, QWidget *form, QPushButton *button,
                         CGradientProgressCtrl *progress, std::vector<Meter> meters);
    ~CProcessorConnection() override;

    /// The line that says what the screen is linked to and how the link is doing; may be null.
    void setStatusLine(CLinkStatus *status) { m_status = status; }
    void setExtraPorts(const QStringList &ports) { m_extraPorts = ports; }
    void setSettings(QSettings *settings);
    QString networkAddress() const { return m_ipAddress; }
    void setNetworkAddress(const QString &address) { m_ipAddress = address; }
    QString lastPort() const { return m_portName; }
    void setMessageSink(std::function<void(const QString &)> sink) { m_message = std::move(sink); }
    /// Asks whether to retry a transfer that stopped part-way (the text says what did not
    /// reach the unit); true resumes it from its first unanswered frame.
    void setRetryPrompt(std::function<bool(const QString &)> prompt) { m_retryPrompt = std::move(prompt); }

    void toggleConnection();
    bool connectSerial(const QString &portName, int deviceId);
    void connectNetwork(const QString &address, quint16 port);
    bool disconnectLink();
    bool isLinkOpen() const;
    bool isConnecting() const;
    bool isBusy() const;
    CLinkRunner &link() { return *m_link; }
    const QStringList &programNames() const { return m_programNames; }
    /// A slot's name as the screen now knows it (stored, deleted, downloaded).
    void setProgramName(int slot, const QString &name);
    CTransferWnd *transferWindow() const { return m_transfer; }

signals:
    /// The link opened; sent before the button and linkOpenChanged show it.
    void linkOpened();
    void linkOpenChanged(bool open);
    /// Something the operator should know that needs no answer (the link's pacing fell back).
    void notice(const QString &text);

private:
    void resetConnectionState();
    void onLinkOpened();
    void onLinkFailed(const QString &message, bool lost);
    void onBusyChanged(bool busy);
    void onSettingsReceived();
    void onLevelsReceived();

    std::unique_ptr<CLinkRunner> m_link;
    QWidget *m_form;
    QPushButton *m_button;
    CGradientProgressCtrl *m_progress;
    std::vector<Meter> m_meters;
    CTransferWnd *m_transfer = nullptr;
    CLinkStatus *m_status = nullptr;
    QString m_connectTip; // the button's tip while no link is open

    QString m_portName;
    int m_deviceId = 1;
    int m_networkMode = 0;
    QString m_ipAddress;
    QStringList m_extraPorts;
    QPointer<QSettings> m_settings;
    QStringList m_programNames;
    std::function<void(const QString &)> m_message;
    std::function<bool(const QString &)> m_retryPrompt;
};
