/*
 * Shows the connect dialog, which offers either a serial port with a device id or a network
 * address, plus a fast-transfer choice. The constructor builds both group boxes and fills the port
 * and id lists. It then wires the combo boxes so that m_portName and m_deviceId follow the
 * selection. Each OK button records its mode in m_mode and accepts the dialog, and either Cancel
 * button rejects it. The owner reads the result afterwards and sets or reads the checkbox through
 * setFastTransfer and fastTransfer.
 */
#include "link/ConnectDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CConnectDlg::CConnectDlg(const std::vector<CPortDiscovery::Record> &ports, const QString &lastPort,
                         const QString &ipAddress, const QStringList &extraPorts, QWidget *parent)
    : QDialog(parent), m_ports(new QComboBox(this)), m_ids(new QComboBox(this)), m_ip(new QLineEdit(this)),
      m_serialOk(new QPushButton(QStringLiteral("OK"), this)),
      m_networkOk(new QPushButton(QStringLiteral("OK"), this)), m_ipAddress(ipAddress)
{
    setWindowTitle(QStringLiteral("Connect"));
    // Warnings are shown in a modal box that carries the dialog's own title; onSerialOk reports
    // the missing port through this.
    m_message = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };

    auto *serialBox = new QGroupBox(QStringLiteral("Com Connect"), this);
    auto *serialGrid = new QGridLayout(serialBox);
    serialGrid->addWidget(new QLabel(QStringLiteral("Com Select:"), serialBox), 0, 0);
    serialGrid->addWidget(m_ports, 0, 1);
    serialGrid->addWidget(new QLabel(QStringLiteral("Device_id:"), serialBox), 1, 0);
    serialGrid->addWidget(m_ids, 1, 1);
    auto *serialCancel = new QPushButton(QStringLiteral("Cancel"), serialBox);
    auto *serialButtons = new QHBoxLayout;
    serialButtons->addWidget(m_serialOk);
    serialButtons->addWidget(serialCancel);
    serialGrid->addLayout(serialButtons, 2, 0, 1, 2);

    auto *networkBox = new QGroupBox(QStringLiteral("NetWork"), this);
    auto *networkGrid = new QGridLayout(networkBox);
    // Four dotted numbers 0..255, as the unit's address control allows.
    const QString octet = QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])");
    // Each octet accepts 0..255 without leading zeros, so "10" and "255" pass while "256" and "01"
    // fail. The {0,3} repeat also lets an address of one to four parts match, so "192.168" is
    // accepted as well.
    m_ip->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^%1(\\.%1){0,3}$").arg(octet)), m_ip));
    m_ip->setText(ipAddress);
    networkGrid->addWidget(m_ip, 0, 0, 1, 2);
    auto *networkCancel = new QPushButton(QStringLiteral("Cancel"), networkBox);
    networkGrid->addWidget(m_networkOk, 1, 0);
    networkGrid->addWidget(networkCancel, 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(serialBox);
    layout->addWidget(networkBox);
    m_fast = new QCheckBox(QStringLiteral("Fast transfer"), this);
    m_fast->setToolTip(QStringLiteral(
        "Read and store programs as fast as the unit answers, instead of one frame per timer tick. "
        "If the unit misses an answer, the link goes back to the timer's pace and says so."));
    layout->addWidget(m_fast);

    // The ports are filled before the signal connections below exist, so fillPorts must set
    // m_portName itself rather than rely on currentTextChanged.
    fillPorts(ports, lastPort, extraPorts);
    // Combo index i stands for device id i + 1. The handler below keeps that mapping, and
    // m_deviceId is set by hand because no handler is connected yet.
    for (int id = 1; id <= kMaxDeviceId; ++id)
        m_ids->addItem(QString::number(id));
    m_ids->setCurrentIndex(0);
    m_deviceId = 1;

    connect(m_ports, &QComboBox::currentTextChanged, this, [this](const QString &text) { m_portName = text; });
    connect(m_ids, &QComboBox::currentIndexChanged, this, [this](int index) { m_deviceId = index + 1; });
    connect(m_serialOk, &QPushButton::clicked, this, &CConnectDlg::onSerialOk);
    connect(m_networkOk, &QPushButton::clicked, this, &CConnectDlg::onNetworkOk);
    connect(serialCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(networkCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Pressing Enter takes the serial OK path.
    m_serialOk->setDefault(true);
}

// The extra ports come first, followed by every record that has a non-empty display name. firstUsb
// is an index into this combined list: with extras {"X"} and records A (not USB) and B (USB),
// names become X, A, B and firstUsb is 2.
void CConnectDlg::fillPorts(const std::vector<CPortDiscovery::Record> &ports, const QString &lastPort,
                            const QStringList &extraPorts)
{
    QStringList names = extraPorts;
    int firstUsb = -1;
    for (const CPortDiscovery::Record &record : ports) {
        if (record.displayName.isEmpty())
            continue;
        if (record.isUsb && firstUsb < 0)
            firstUsb = names.size();
        names << record.displayName;
    }
    // With nothing to list, a single kNoPort entry is shown and selected, and onSerialOk refuses
    // it.
    if (names.isEmpty()) {
        m_ports->addItem(QString::fromLatin1(kNoPort));
        m_portName = QString::fromLatin1(kNoPort);
        return;
    }
    m_ports->addItems(names);
    int selected = names.indexOf(lastPort);
    // The last-used port is selected when it is still listed. Otherwise the first USB port is
    // chosen, and failing that the first entry.
    if (lastPort.isEmpty() || selected < 0)
        selected = firstUsb >= 0 ? firstUsb : 0;
    m_ports->setCurrentIndex(selected);
    m_portName = names.at(selected);
}

void CConnectDlg::onSerialOk()
{
    // The placeholder entry is not a port, so the dialog stays open and shows kNoPortMessage.
    if (m_portName == QLatin1String(kNoPort)) {
        m_message(QString::fromLatin1(kNoPortMessage));
        return;
    }
    m_mode = Serial;
    accept();
}

void CConnectDlg::onNetworkOk()
{
    // The address is taken as typed apart from trimmed spaces.
    m_ipAddress = m_ip->text().trimmed();
    m_mode = Network;
    accept();
}

bool CConnectDlg::fastTransfer() const
{
    return m_fast->isChecked();
}

void CConnectDlg::setFastTransfer(bool on)
{
    m_fast->setChecked(on);
}
