/*
 * Ties one processor screen's form controls to a link runner it owns. The constructor wires the
 * runner's signals to handlers that update the button, progress bar, status line, meters and
 * program-name list. toggleConnection either closes an open or pending link, or runs the Connect
 * dialog, saves the choices and opens a serial or network link. Opening reports back later through
 * onLinkOpened or onLinkFailed, and failure and disconnect both pass through resetConnectionState.
 * The destructor cuts the runner's connections and destroys it first, since it holds the program
 * and calls back into this object.
 */
#include "views/ProcessorConnection.h"

#include "controls/GradientProgressCtrl.h"
#include "controls/SLamp.h"
#include "views/ConnectDlg.h"
#include "link/transport/LinkRunner.h"
#include "link/transport/PortDiscovery.h"
#include "views/TransferWnd.h"
#include "views/LinkStatus.h"

#include <QPushButton>
#include <QSettings>

namespace {

// Caption while a link is open: onLinkOpened sets it, and resetConnectionState puts
// kConnectCaption back.
const char *kUnConnectCaption = "UnConnect";

} // namespace

CProcessorConnection::CProcessorConnection(CLinkScreen::Kind kind, CAudio_Data &program, QWidget *form,
                                           QPushButton *button, CGradientProgressCtrl *progress,
                                           std::vector<Meter> meters)
    : m_link(std::make_unique<CLinkRunner>(program, kind)), m_form(form), m_button(button),
      m_progress(progress), m_meters(std::move(meters)),
      m_ipAddress(QString::fromLatin1(CConnectDlg::kFactoryIpAddress))
{
    // The tip as built is kept so resetConnectionState can restore it after onLinkOpened replaced
    // it with the "Close the link" text.
    m_connectTip = m_button->toolTip();
    // Fills exactly kNameSlots empty entries so setProgramName and onSettingsReceived can index
    // slots 0..30 without growing the list.
    for (int i = 0; i < kNameSlots; ++i)
        m_programNames << QString();

    connect(m_button, &QPushButton::clicked, this, [this] {
        toggleConnection();
        // The checked state follows the link, not the click's own toggle: a cancelled dialog opens
        // nothing, so the button ends unchecked.
        m_button->setChecked(isLinkOpen() || isConnecting());
    });

    // The link's reports arrive as signals on this thread.
    CLinkRunner *link = m_link.get();
    connect(link, &CLinkRunner::linkOpened, this, &CProcessorConnection::onLinkOpened);
    // A failed open and a lost link share one handler; the flag lets the status line tell them
    // apart.
    connect(link, &CLinkRunner::openFailed, this, [this](const QString &message) { onLinkFailed(message, false); });
    connect(link, &CLinkRunner::linkLost, this, [this](const QString &message) { onLinkFailed(message, true); });
    connect(link, &CLinkRunner::busyChanged, this, &CProcessorConnection::onBusyChanged);
    // Range and position are wired only where the screen has a progress bar.
    if (m_progress) {
        connect(link, &CLinkRunner::progressRange, this, [this](int last) { m_progress->setRange(0, last); });
        connect(link, &CLinkRunner::progress, this, [this](int step) {
            m_progress->setPosition(step);
            if (m_status)
                m_status->refresh();
        });
    }
    connect(link, &CLinkRunner::settingsReceived, this, &CProcessorConnection::onSettingsReceived);
    connect(link, &CLinkRunner::levelsReceived, this, &CProcessorConnection::onLevelsReceived);
    // A pacing fallback is shown on the progress bar's tip and the status line, and sent on as a
    // notice.
    connect(link, &CLinkRunner::pacingFellBack, this, [this](const QString &text) {
        if (m_progress)
            m_progress->setToolTip(text); // beside the transfer it concerns
        if (m_status)
            m_status->showNotice(text);
        emit notice(text);
    });

    // The transfer window gets two callbacks: one asks whether the session is busy, the other
    // clears its busy flag. It is made with the form as its first argument and is not deleted
    // here.
    m_transfer = new CTransferWnd(m_form, [this] { return isBusy(); }, [this] { m_link->session().clearBusy(); });
}

CProcessorConnection::~CProcessorConnection()
{
    // The link goes first: it holds the program and calls back into this object.
    disconnect(m_link.get(), nullptr, this, nullptr);
    // Resetting explicitly destroys the runner before the other members. Declared first, it would
    // otherwise be destroyed last, after the callbacks and controls it could still reach.
    m_link.reset();
}

void CProcessorConnection::setSettings(QSettings *settings)
{
    m_settings = settings;
    // The fast-transfer flag defaults to false when the key is absent.
    if (settings)
        m_link->session().setFastTransfer(
            settings->value(QString::fromLatin1(CConnectDlg::kFastTransferKey), false).toBool());
    if (settings) {
        // The address falls back to the factory address, while port name and device id keep their
        // current values (the device id starts at 1).
        m_ipAddress = settings->value(QString::fromLatin1(CConnectDlg::kIpAddressKey),
                                      QString::fromLatin1(CConnectDlg::kFactoryIpAddress)).toString();
        m_portName = settings->value(QString::fromLatin1(CConnectDlg::kPortKey), m_portName).toString();
        m_deviceId = settings->value(QString::fromLatin1(CConnectDlg::kDeviceIdKey), m_deviceId).toInt();
    }
}

bool CProcessorConnection::isLinkOpen() const { return m_link->isOpen(); }

bool CProcessorConnection::isConnecting() const { return m_link->isConnecting(); }

bool CProcessorConnection::isBusy() const { return m_link->session().isBusy(); }

void CProcessorConnection::toggleConnection()
{
    // A click while a connect is pending cancels it, just like a click on an open link.
    if (isLinkOpen() || isConnecting()) {
        disconnectLink();
        return;
    }
    std::vector<CPortDiscovery::Record> ports;
    // A non-empty result means the listing failed. The dialog then offers no enumerated ports,
    // though m_extraPorts are still passed.
    if (!CPortDiscovery::enumeratePorts(ports, false).isEmpty())
        ports.clear(); // a failed listing offers no ports
    CConnectDlg dialog(ports, m_portName, m_ipAddress, m_extraPorts, m_form);
    dialog.setDeviceId(m_deviceId);
    dialog.setNetworkOffered(m_link->session().screen().hasNetwork);
    const QString fastKey = QString::fromLatin1(CConnectDlg::kFastTransferKey);
    // The dialog's fast-transfer box starts from the saved setting when settings exist, otherwise
    // from the session's current wish.
    dialog.setFastTransfer(m_settings ? m_settings->value(fastKey, false).toBool()
                                      : m_link->session().fastTransferWanted());
    // Cancelling leaves the link closed and nothing saved.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_link->session().setFastTransfer(dialog.fastTransfer());
    if (m_settings)
        m_settings->setValue(fastKey, dialog.fastTransfer());
    // The port and device id are saved before the open is tried, so they persist even if it fails.
    if (dialog.mode() == CConnectDlg::Serial) {
        m_portName = dialog.portName();
        if (m_settings) {
            m_settings->setValue(QString::fromLatin1(CConnectDlg::kPortKey), m_portName);
            m_settings->setValue(QString::fromLatin1(CConnectDlg::kDeviceIdKey), dialog.deviceId());
        }
        connectSerial(m_portName, dialog.deviceId());
    } else {
        // The typed text is kept, for example "host:5000", while connectNetwork receives the
        // parsed address and port.
        m_ipAddress = dialog.addressText(); // offered again as typed, port and all
        if (m_settings)
            m_settings->setValue(QString::fromLatin1(CConnectDlg::kIpAddressKey), m_ipAddress);
        connectNetwork(dialog.ipAddress(), dialog.tcpPort());
    }
}

bool CProcessorConnection::connectSerial(const QString &portName, int deviceId)
{
    m_networkMode = 0;
    m_portName = portName;
    m_deviceId = deviceId;
    // Returns the runner's result; whether the link is really open arrives later through
    // onLinkOpened or onLinkFailed.
    return m_link->openSerial(portName, deviceId);
}

void CProcessorConnection::connectNetwork(const QString &address, quint16 port)
{
    const CLinkScreen &screen = m_link->session().screen();
    // A screen without a network port reports through the message sink, if one is set.
    // m_networkMode and m_ipAddress stay untouched.
    if (!screen.hasNetwork) {
        // The smaller units have no network port: nothing is opened.
        if (m_message)
            m_message(QStringLiteral("Unable to Open NetWork!\nThe %1 screen links over a serial port only: "
                                     "connect the unit's serial port and choose it under \"Com Select:\".")
                          .arg(QString::fromLatin1(screen.label)));
        return;
    }
    m_networkMode = 1;
    // Offered again as it was given; the serial unit id stays for the next serial link.
    m_ipAddress = port == CClientSocket::kUnitPort ? address : QStringLiteral("%1:%2").arg(address).arg(port);
    // Checked before the open, since the outcome arrives later by signal.
    m_button->setChecked(true);
    m_link->openNetwork(address, port);
}

bool CProcessorConnection::disconnectLink()
{
    // Returns whether a link was open; the controls are reset either way.
    const bool wasOpen = m_link->disconnectLink();
    resetConnectionState();
    return wasOpen;
}

void CProcessorConnection::resetConnectionState()
{
    m_button->setText(QString::fromLatin1(kConnectCaption));
    m_button->setChecked(false);
    m_button->setToolTip(m_connectTip);
    if (m_status)
        m_status->showClosed();
    if (m_progress)
        m_progress->setPosition(0);
    for (const Meter &meter : m_meters)
        meter.lamp->clear();
    // Emitted even when nothing was open, for example after a failed open.
    emit linkOpenChanged(false);
}

void CProcessorConnection::onLinkOpened()
{
    // Sent first so listeners (the view hides its editors) act before the button and
    // linkOpenChanged show the link.
    emit linkOpened();
    m_button->setText(QString::fromLatin1(kUnConnectCaption));
    m_button->setChecked(true);
    // An empty description becomes "the unit".
    const std::string &who = m_link->session().linkDescription();
    m_button->setToolTip(QStringLiteral("Close the link to %1")
                             .arg(who.empty() ? QStringLiteral("the unit") : QString::fromStdString(who)));
    if (m_status)
        m_status->showOpened(m_link->session());
    emit linkOpenChanged(true);
}

void CProcessorConnection::onLinkFailed(const QString &message, bool lost)
{
    // A port that would not open, a network connect that failed, or a link lost.
    resetConnectionState();
    if (m_status)
        m_status->showFailed(message, lost);
    // A store that stopped part-way left the unit half-written: the operator may finish it
    // on the same port from where it stopped.
    const CTransferReport &unfinished = m_link->session().unfinished();
    // A retry is offered only for an unfinished transfer that wrote to the unit, and only if a
    // prompt is set. Accepting resumes it; either way the plain message is skipped.
    if (!unfinished.empty() && unfinished.writes() && m_retryPrompt) {
        if (m_retryPrompt(message))
            m_link->resumeTransfer();
        return;
    }
    if (m_message)
        m_message(message);
}

void CProcessorConnection::onBusyChanged(bool busy)
{
    // The window hides itself within a blink of the transfer's end.
    if (busy)
        m_transfer->showTransfer(CTransferWnd::kShow);
}

void CProcessorConnection::setProgramName(int slot, const QString &name)
{
    // Out-of-range slots are ignored.
    if (slot >= 0 && slot < m_programNames.size())
        m_programNames[slot] = name;
}

void CProcessorConnection::onSettingsReceived()
{
    const auto &names = m_link->session().programNames();
    // Reads names[0..30] by index, so the session's list must hold at least kNameSlots entries.
    for (int i = 0; i < kNameSlots; ++i)
        m_programNames[i] = QString::fromStdString(names[i]);
}

void CProcessorConnection::onLevelsReceived()
{
    // Hidden strips' meters follow too; slots of channels the screen lacks are passed by.
    const auto &levels = m_link->session().levels();
    // A meter whose slot lies past the reported levels, for example slot 11 with 8 levels, is
    // skipped and keeps its last reading.
    for (const Meter &meter : m_meters)
        if (meter.slot >= 0 && meter.slot < int(levels.size()))
            meter.lamp->setLevel(levels[meter.slot]);
    if (m_status)
        m_status->refresh();
}
