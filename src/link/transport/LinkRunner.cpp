/*
 * Owns the session, the transport and the pacing timer, and turns session notifications into Qt
 * signals through Relay. openSerial starts the link at once. openNetwork only begins connecting;
 * onNetworkConnected then starts it, or resumes it when m_resuming is set. Each open records its
 * target (m_haveTarget, m_lastNetwork, port or host), so resumeTransfer can reopen the same link
 * and call session.resume instead of start, which keeps the edited program. The timer runs only
 * while a link is open. It is stopped on disconnect, on link loss and before any reopen.
 */
#include "link/transport/LinkRunner.h"

#include "model/Audio_Data.h"

// Each override emits the matching signal of the runner it holds; linkLost also stops the runner's
// timer.
class CLinkRunner::Relay : public CLinkListener {
public:
    explicit Relay(CLinkRunner &runner) : r(runner) {}
    void programReceived() override { emit r.programReceived(); }
    void libraryProgramReceived(int slot, const CDeviceProgram &program) override
    {
        emit r.libraryProgramReceived(slot, program);
    }
    void settingsReceived() override { emit r.settingsReceived(); }
    void layoutReported(int layoutCode) override { emit r.layoutReported(layoutCode); }
    void unitNotice() override { emit r.unitNotice(); }
    void otherLayoutReported(int rawCode) override { emit r.otherLayoutReported(rawCode); }
    void levelsReceived() override { emit r.levelsReceived(); }
    void idScanDone() override { emit r.idScanDone(); }
    void progressRange(int lastStep) override { emit r.progressRange(lastStep); }
    void progress(int step) override { emit r.progress(step); }
    void busyChanged(bool busy) override { emit r.busyChanged(busy); }
    void pacingFellBack(const std::string &message) override { emit r.pacingFellBack(QString::fromStdString(message)); }
    void linkLost(const std::string &message) override
    {
        // The session has already closed the transport and emptied the queue.
        r.m_timer.stop();
        emit r.linkLost(QString::fromStdString(message));
    }

private:
    CLinkRunner &r;
};

CLinkRunner::CLinkRunner(CAudio_Data &document, CLinkScreen::Kind screen, QObject *parent)
    : QObject(parent), m_relay(std::make_unique<Relay>(*this)), m_session(document, screen)
{
    // The listener is set before any link can start, so nothing the session reports is lost.
    m_session.setListener(m_relay.get());
    m_transport.setSession(&m_session);
    // 30 ms ticks pace the unit; a coarse timer may stretch them by several percent.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(m_session.screen().periodMs);
    // Each tick drives the session once; the interval is the screen's period.
    connect(&m_timer, &QTimer::timeout, this, [this] { m_session.onLinkTimer(); });
    connect(&m_transport, &CQtLinkTransport::networkConnected, this, &CLinkRunner::onNetworkConnected);
    connect(&m_transport, &CQtLinkTransport::networkFailed, this, &CLinkRunner::onNetworkFailed);
}

CLinkRunner::~CLinkRunner()
{
    // The listener is cleared first, so nothing the session reports while closing is turned into a
    // signal of an object being destroyed.
    m_session.setListener(nullptr);
    m_timer.stop();
    m_session.disconnect();
    m_transport.close();
}

std::string CLinkRunner::describeLink(int deviceId) const
{
    // A network target is described by host and port; a serial one by unit id and device path.
    if (m_lastNetwork)
        return QStringLiteral("the unit at %1:%2").arg(m_lastHost).arg(m_lastTcpPort).toStdString();
    return QStringLiteral("unit id %1 on %2").arg(deviceId).arg(CSerial::devicePath(m_lastPort)).toStdString();
}

QString CLinkRunner::serialOpenFailure() const
{
    // The fixed first line is followed, on a second line, by the transport's reason when it has
    // one.
    QString message = QString::fromLatin1(kSerialOpenFailed);
    if (!m_transport.errorString().isEmpty())
        message += QLatin1Char('\n') + m_transport.errorString();
    return message;
}

bool CLinkRunner::openSerial(const QString &portName, int deviceId)
{
    disconnectLink();
    m_haveTarget = true;
    m_lastNetwork = false;
    m_lastPort = portName;
    m_lastDeviceId = deviceId;
    // A fresh open cancels any pending network resume, so this connect is not taken for one.
    m_resuming = false;
    if (!m_transport.openSerial(portName)) {
        emit openFailed(serialOpenFailure());
        return false;
    }
    startLink(deviceId);
    return true;
}

bool CLinkRunner::resumeTransfer()
{
    // Nothing to resume without a remembered target or with no unfinished frames.
    if (!m_haveTarget || m_session.unfinished().empty())
        return false;
    // The old link is torn down with the timer stopped first, so that no tick reaches a session
    // that is closing.
    m_timer.stop();
    m_session.disconnect();
    m_transport.close();
    // A network resume is asynchronous: true is returned before the connection exists, and
    // m_resuming makes onNetworkConnected call resume rather than start.
    if (m_lastNetwork) {
        m_resuming = true;
        m_transport.connectNetwork(m_lastHost, m_lastTcpPort);
        return true;
    }
    if (!m_transport.openSerial(m_lastPort)) {
        emit openFailed(serialOpenFailure());
        return false;
    }
    // A serial resume completes here, with the unit id the link was opened with.
    m_session.setLinkDescription(describeLink(m_lastDeviceId));
    m_session.resume(m_transport, m_lastDeviceId);
    m_timer.start();
    emit linkOpened();
    return true;
}

void CLinkRunner::openNetwork(const QString &host, quint16 port)
{
    disconnectLink();
    m_haveTarget = true;
    m_lastNetwork = true;
    m_lastHost = host;
    m_lastTcpPort = port;
    m_resuming = false;
    // The target is recorded before this check; a screen without a network port fails at once.
    if (!m_session.screen().hasNetwork) {
        emit openFailed(QString::fromLatin1(kNetworkOpenFailed));
        return;
    }
    m_transport.connectNetwork(host, port);
}

void CLinkRunner::onNetworkConnected()
{
    // A resume over the network always addresses CClientSocket::kDeviceId.
    if (m_resuming) {
        m_resuming = false;
        m_session.setLinkDescription(describeLink(CClientSocket::kDeviceId));
        m_session.resume(m_transport, CClientSocket::kDeviceId);
        m_timer.start();
        emit linkOpened();
        return;
    }
    startLink(CClientSocket::kDeviceId);
}

QString CLinkRunner::networkFailure() const
{
    const QString where = QStringLiteral("%1:%2").arg(m_lastHost).arg(m_lastTcpPort);
    QString why;
    // The guard sets SocketTimeoutError, so a silent unit gets the time-out text: 1000 ms / 1000.0
    // prints as "1 s".
    switch (m_transport.socket().errorCode()) {
    case QAbstractSocket::ConnectionRefusedError:
        why = QStringLiteral("The connection to %1 was refused. Check the address and the port, and that the "
                             "unit's network port is on.").arg(where);
        break;
    case QAbstractSocket::HostNotFoundError:
        why = QStringLiteral("The host %1 was not found. Check the address.").arg(m_lastHost);
        break;
    case QAbstractSocket::SocketTimeoutError:
        why = QStringLiteral("No connection to %1 within %2 s. Check the address, the network cable and that the "
                             "unit is switched on.").arg(where).arg(CClientSocket::kConnectTimeoutMs / 1000.0);
        break;
    default:
        why = QStringLiteral("The connection to %1 failed (%2).").arg(where, m_transport.socket().errorString());
        break;
    }
    return QString::fromLatin1(kNetworkOpenFailed) + QLatin1Char('\n') + why;
}

void CLinkRunner::onNetworkFailed()
{
    // Cleared so that a later successful connect is not treated as a resume.
    m_resuming = false;
    const QString message = networkFailure();
    m_transport.close();
    emit openFailed(message);
}

void CLinkRunner::startLink(int deviceId)
{
    // The description is set before start, so that messages raised during the start name the link.
    m_session.setLinkDescription(describeLink(deviceId));
    m_session.start(m_transport, deviceId);
    m_timer.start();
    emit linkOpened();
}

bool CLinkRunner::disconnectLink()
{
    m_timer.stop();
    // Read before close(), which clears the connecting state; canceling an attempt therefore still
    // returns true.
    const bool wasConnecting = m_transport.isConnecting();
    const bool wasOpen = m_session.disconnect();
    m_transport.close();
    return wasOpen || wasConnecting;
}
