#pragma once

#include "link/LinkListener.h"
#include "link/LinkScreen.h"
#include "link/LinkSession.h"
#include "link/transport/QtLinkTransport.h"
#include "model/DeviceProgram.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>

class CAudio_Data;

/// Runs one screen's link in a Qt event loop, for the GUI and the command-line tool: opens
/// the serial or network transport, starts the session, drives its timer at the screen's
/// period while the link is open, and turns what the session reports into signals.
class CLinkRunner : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kSerialOpenFailed = "Unable to open COM-port!";
    static constexpr const char *kNetworkOpenFailed = "Unable to Open NetWork!";

    explicit CLinkRunner(CAudio_Data &document, CLinkScreen::Kind screen = CLinkScreen::Mdl4x8,
                         QObject *parent = nullptr);
    ~CLinkRunner() override;

    /// Opens the port and starts the link with unit id deviceId (1..250). False, with
    /// openFailed("Unable to open COM-port!"), when the port cannot be opened.
    bool openSerial(const QString &portName, int deviceId);
    /// Starts connecting to the unit; linkOpened() follows, or openFailed("Unable to Open
    /// NetWork!") when nothing answers within a second. The network link is unit 1.
    void openNetwork(const QString &host, quint16 port = CClientSocket::kUnitPort);
    /// Opens the last port or address again and finishes the transfer that gave up, from
    /// its first unanswered frame (no connect reads: the edited program stays). False when
    /// there is nothing to resume or no link was ever opened; for the network, linkOpened()
    /// or openFailed() follows.
    bool resumeTransfer();
    /// Closes the link (or cancels a connect attempt). False when none was open.
    bool disconnectLink();

    bool isOpen() const { return m_session.isOpen(); }
    bool isConnecting() const { return m_transport.isConnecting(); }
    bool isNetwork() const { return m_transport.isNetwork(); }
    int periodMs() const { return m_session.screen().periodMs; }

    CLinkSession &session() { return m_session; }
    const CLinkSession &session() const { return m_session; }
    CQtLinkTransport &transport() { return m_transport; }

signals:
    void linkOpened();
    void openFailed(const QString &message);
    void programReceived();
    void libraryProgramReceived(int slot, const CDeviceProgram &program);
    void settingsReceived();
    void layoutReported(int layoutCode);
    void unitNotice();
    /// The unit reports a layout code no layout has (0x36 from a 3x6 unit), taken for 0x48.
    void otherLayoutReported(int rawCode);
    void levelsReceived();
    void idScanDone();
    void progressRange(int lastStep);
    void progress(int step);
    void busyChanged(bool busy);
    /// A fast transfer fell back to the timer's pacing; `message` says so.
    void pacingFellBack(const QString &message);
    /// The unit stopped answering; the link is closed. Show `message`.
    void linkLost(const QString &message);

private:
    void onNetworkConnected();
    void onNetworkFailed();
    void startLink(int deviceId);
    QString serialOpenFailure() const;
    QString networkFailure() const;
    /// "unit id 3 on /dev/ttyUSB0" or "the unit at 192.168.1.100:8899", for the messages.
    std::string describeLink(int deviceId) const;

    /// Turns the session's notifications into this object's signals.
    class Relay;


    std::unique_ptr<Relay> m_relay; // before the session, which calls it
    CLinkSession m_session;
    CQtLinkTransport m_transport;
    QTimer m_timer;
    // The last link opened, for resuming a transfer on it.
    bool m_haveTarget = false;
    bool m_lastNetwork = false;
    QString m_lastPort;
    int m_lastDeviceId = 1;
    QString m_lastHost;
    quint16 m_lastTcpPort = CClientSocket::kUnitPort;
    bool m_resuming = false;
};

Q_DECLARE_METATYPE(CDeviceProgram)
