/*
 * Offers two ways to reach the unit, a serial port with a device id and a network address, each
 * with its own OK and Cancel, plus a fast-transfer choice. The OK handlers check their input and
 * either warn and keep the dialog open, or record the mode and values in members and accept, after
 * which the caller reads them. Warnings go through m_message, which the constructor sets to a
 * warning box.
 */
#include "views/ConnectDlg.h"

#include "link/NetworkAddress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

CConnectDlg::CConnectDlg(const std::vector<CPortDiscovery::Record> &ports, const QString &lastPort,
                         const QString &ipAddress, const QStringList &extraPorts, QWidget *parent)
    : QDialog(parent), m_ports(new QComboBox(this)), m_ids(new QComboBox(this)), m_ip(new QLineEdit(this)),
      m_serialOk(new QPushButton(QStringLiteral("OK"), this)),
      m_networkOk(new QPushButton(QStringLiteral("OK"), this)), m_ipAddress(ipAddress)
{
    setWindowTitle(QStringLiteral("Connect"));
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
    // Kept so setNetworkOffered can hide the whole network group.
    m_networkBox = networkBox;
    auto *networkGrid = new QGridLayout(networkBox);
    m_ip->setText(ipAddress);
    m_ip->setPlaceholderText(QStringLiteral("192.168.1.100 or unit.local, optionally :port"));
    m_ip->setToolTip(QStringLiteral("The unit's IPv4 address or host name; add :port when it is not 8899."));
    networkGrid->addWidget(m_ip, 0, 0, 1, 2);
    m_addressError = new QLabel(networkBox);
    m_addressError->setObjectName(QStringLiteral("AddressError"));
    m_addressError->setStyleSheet(QStringLiteral("color: rgb(255, 120, 110);"));
    m_addressError->setWordWrap(true);
    m_addressError->hide();
    networkGrid->addWidget(m_addressError, 1, 0, 1, 2);
    auto *networkCancel = new QPushButton(QStringLiteral("Cancel"), networkBox);
    networkGrid->addWidget(m_networkOk, 2, 0);
    networkGrid->addWidget(networkCancel, 2, 1);
    // Editing the address hides a shown parse error, so addressError then reports nothing until
    // the next failed submit.
    connect(m_ip, &QLineEdit::textEdited, this, [this] { m_addressError->hide(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(serialBox);
    layout->addWidget(networkBox);
    m_fast = new QCheckBox(QStringLiteral("Fast transfer"), this);
    m_fast->setToolTip(QStringLiteral(
        "Read and store programs as fast as the unit answers, instead of one frame per timer tick. "
        "If the unit misses an answer, the link goes back to the timer's pace and says so."));
    layout->addWidget(m_fast);

    m_ports->setEditable(true); // a device path may be typed
    // NoInsert keeps a typed path out of the list; onSerialOk still reads it through currentText.
    m_ports->setInsertPolicy(QComboBox::NoInsert);
    m_ports->setToolTip(QStringLiteral("The serial port of the unit; a device path such as /dev/ttyUSB0 may be typed."));
    m_ids->setToolTip(QStringLiteral("The unit id set on the unit's front panel (1..250)."));
    fillPorts(ports, lastPort, extraPorts);
    // Item index is the id minus one, which setDeviceId and the index handler rely on.
    for (int id = 1; id <= kMaxDeviceId; ++id)
        m_ids->addItem(QString::number(id));
    m_ids->setCurrentIndex(0);
    // Set directly because the index handler is connected only below and misses this initial
    // selection.
    m_deviceId = 1;

    // fillPorts has already set m_portName before this connection exists.
    connect(m_ports, &QComboBox::currentTextChanged, this, [this](const QString &text) { m_portName = text; });
    connect(m_ids, &QComboBox::currentIndexChanged, this, [this](int index) { m_deviceId = index + 1; });
    connect(m_serialOk, &QPushButton::clicked, this, &CConnectDlg::onSerialOk);
    connect(m_networkOk, &QPushButton::clicked, this, &CConnectDlg::onNetworkOk);
    connect(serialCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(networkCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter triggers the serial OK.
    m_serialOk->setDefault(true);
}

void CConnectDlg::fillPorts(const std::vector<CPortDiscovery::Record> &ports, const QString &lastPort,
                            const QStringList &extraPorts)
{
    // The resulting order is: last typed path, the caller's extra ports, then discovered ports.
    QStringList names = extraPorts;
    // A device path typed last time (a virtual unit's pseudo-terminal, say) is offered
    // again first when it still exists.
    if (lastPort.startsWith(QLatin1Char('/')) && !names.contains(lastPort) && QFileInfo::exists(lastPort))
        names.prepend(lastPort);
    // Index in names of the first USB port, counted after the earlier entries; -1 when there is
    // none.
    int firstUsb = -1;
    for (const CPortDiscovery::Record &record : ports) {
        if (record.displayName.isEmpty())
            continue;
        if (record.isUsb && firstUsb < 0)
            firstUsb = names.size();
        names << record.displayName;
    }
    // With nothing to offer, the placeholder item becomes the port name, which onSerialOk refuses.
    if (names.isEmpty()) {
        m_ports->addItem(QString::fromLatin1(kNoPort));
        m_portName = QString::fromLatin1(kNoPort);
        return;
    }
    m_ports->addItems(names);
    // Selection falls back from the last port to the first USB port to the first entry: with names
    // ["/dev/pts/3", "ttyS0", "ttyUSB0"] and a last port not among them, ttyUSB0 is chosen.
    int selected = names.indexOf(lastPort);
    if (lastPort.isEmpty() || selected < 0)
        selected = firstUsb >= 0 ? firstUsb : 0;
    m_ports->setCurrentIndex(selected);
    m_portName = names.at(selected);
}

void CConnectDlg::onSerialOk()
{
    // The trimmed text comes from the field itself, so a typed path counts even if no item matches
    // it.
    m_portName = m_ports->currentText().trimmed();
    // The dialog stays open after the warning.
    if (m_portName.isEmpty() || m_portName == QLatin1String(kNoPort)) {
        m_message(QString::fromLatin1(kNoPortMessage));
        return;
    }
    m_mode = Serial;
    accept();
}

void CConnectDlg::setNetworkOffered(bool offered)
{
    m_networkOffered = offered;
    m_networkBox->setVisible(offered);
    // Disables OK as well as hiding the group; onNetworkOk also returns early when the network is
    // not offered.
    m_networkOk->setEnabled(offered);
    adjustSize();
}

void CConnectDlg::onNetworkOk()
{
    if (!m_networkOffered)
        return;
    CNetworkAddress address;
    std::string error;
    // On failure m_ipAddress and m_tcpPort keep their earlier values.
    if (!CNetworkAddress::parse(m_ip->text().toStdString(), address, error)) {
        m_addressError->setText(QStringLiteral("Not an address: %1.").arg(QString::fromStdString(error)));
        m_addressError->show();
        m_ip->setFocus();
        return; // the dialog stays, with what was typed
    }
    m_addressError->hide();
    // Host and port are kept apart, so m_ipAddress holds no :port suffix.
    m_ipAddress = QString::fromStdString(address.host);
    m_tcpPort = address.port;
    m_mode = Network;
    accept();
}

QString CConnectDlg::addressText() const
{
    return m_ip->text().trimmed();
}

QString CConnectDlg::addressError() const
{
    // Empty while the error label is hidden, even if it still holds text from an earlier attempt.
    return m_addressError->isHidden() ? QString() : m_addressError->text();
}

void CConnectDlg::setDeviceId(int id)
{
    // Ids outside 1..kMaxDeviceId are ignored and the current choice stays.
    if (id >= 1 && id <= kMaxDeviceId) {
        m_ids->setCurrentIndex(id - 1);
        m_deviceId = id;
    }
}

bool CConnectDlg::fastTransfer() const
{
    return m_fast->isChecked();
}

void CConnectDlg::setFastTransfer(bool on)
{
    m_fast->setChecked(on);
}
