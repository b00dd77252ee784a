#pragma once

#include <QString>

class QSettings;

/// The unit's network address as the settings keep it: the factory default address (a
/// setting of its own, 192.168.1.100 unless changed) and the last address the operator
/// connected to, which the screen writes back after each network connect.
class CNetworkSettings {
public:
    static constexpr const char *kFactoryAddressKey = "connect/factoryIpAddress";

    /// The factory default address; written to the settings the first time, so the
    /// operator finds it there to change.
    static QString factoryAddress(QSettings &settings);
    /// What the Connect dialog's address field starts with: the last address used, else
    /// the factory default.
    static QString initialAddress(QSettings &settings);
};
