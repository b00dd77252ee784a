/*
 * Reads the unit's network addresses from QSettings and accepts a stored text only when
 * QHostAddress parses it as IPv4. The last-used address falls back to the factory setting, which
 * in turn falls back to the Connect dialog's built-in default.
 */
#include "app/NetworkSettings.h"

#include "views/ConnectDlg.h"

#include <QHostAddress>
#include <QSettings>

namespace {

bool isIpv4(const QString &text)
{
    QHostAddress address;
    // Text that fails to parse, or that parses as IPv6, is rejected.
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol;
}

} // namespace

QString CNetworkSettings::factoryAddress(QSettings &settings)
{
    const QString key = QString::fromLatin1(kFactoryAddressKey);
    const QString factory = QString::fromLatin1(CConnectDlg::kFactoryIpAddress);
    if (!settings.contains(key)) {
        // The first call writes the built-in default, so later calls find the key present.
        settings.setValue(key, factory);
        return factory;
    }
    // A hand-edited value that is no IPv4 address is not offered to the operator.
    const QString stored = settings.value(key).toString().trimmed();
    return isIpv4(stored) ? stored : factory;
}

QString CNetworkSettings::initialAddress(QSettings &settings)
{
    const QString last = settings.value(QString::fromLatin1(CConnectDlg::kIpAddressKey)).toString().trimmed();
    // The last address is trimmed before the check, as the factory one is.
    return isIpv4(last) ? last : factoryAddress(settings);
}
