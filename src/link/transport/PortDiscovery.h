#pragma once

#include <QString>

#include <vector>

/// Lists the serial ports present on this machine as the records the Connect dialog
/// offers, optionally keeping only the ports that can be opened right now.
class CPortDiscovery {
public:
    /// One port, fields in the order the Connect dialog uses them.
    struct Record {
        QString devicePath;  // what opening the port uses ("\\.\COM3", "/dev/ttyUSB0")
        QString portName;    // the simple name (COM3, ttyUSB0)
        QString displayName; // the name the dialog lists and opens
        int isUsb = 0;       // the port is provided through a USB connection
        QString description; // the system's name for the port, without a trailing " (...)"
    };

    /// Clears the list and fills it with the ports the system reports. With probe set,
    /// every port is opened once and closed again, and ports that cannot be opened are
    /// dropped. Returns an error text, empty on success; the list is empty on failure.
    static QString enumeratePorts(std::vector<Record> &list, bool probe);

    /// The post-processing every record gets: with probe, records whose devicePath cannot
    /// be opened are dropped; an empty displayName takes the portName; an empty description
    /// takes the displayName; a description "Name (COM7)" becomes "Name".
    static void finishRecords(std::vector<Record> &list, bool probe);

    /// Opens the port read/write and exclusively, and closes it again.
    static bool canOpen(const QString &devicePath);
};
