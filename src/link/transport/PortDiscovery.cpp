/*
 * Builds the Connect dialog's port records from QSerialPortInfo, guessing from names and ids
 * whether each port comes through USB. finishRecords then optionally drops ports that cannot be
 * opened and fills empty names and descriptions. enumeratePorts returns an error text only when
 * the Linux tty directory is missing; otherwise it returns an empty string.
 */
#include "link/transport/PortDiscovery.h"

#include <QDir>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

// Case-insensitive match anywhere in the text: "usb serial" and "USB-SERIAL" both count.
bool mentionsUsb(const QString &text)
{
    return text.contains(QLatin1String("USB"), Qt::CaseInsensitive);
}

} // namespace

QString CPortDiscovery::enumeratePorts(std::vector<Record> &list, bool probe)
{
    // Cleared first, so that the early error return leaves an empty list.
    list.clear();
#ifdef Q_OS_LINUX
    // Every serial device of the machine has an entry here; without it nothing can be listed.
    if (!QDir(QStringLiteral("/sys/class/tty")).exists())
        return QStringLiteral("Could not read from /sys/class/tty");
#endif
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        Record record;
        record.devicePath = info.systemLocation();
        record.portName = info.portName();
        record.description = info.description();
        const QString location = info.systemLocation();
        // Counts as USB by device name (ttyUSB, ttyACM, cu.usb) or by "USB" in the description or
        // manufacturer.
        record.isUsb = location.contains(QLatin1String("ttyUSB")) || location.contains(QLatin1String("ttyACM"))
                       || location.contains(QLatin1String("cu.usb")) || mentionsUsb(info.description())
                       || mentionsUsb(info.manufacturer());
#ifdef Q_OS_WIN
        // On Windows only USB hardware ids carry a vendor id ("USB\VID_0403&PID_6001").
        record.isUsb = record.isUsb || info.hasVendorIdentifier();
#endif
        list.push_back(record);
    }
    finishRecords(list, probe);
    return QString();
}

void CPortDiscovery::finishRecords(std::vector<Record> &list, bool probe)
{
    if (probe) {
        // With probe, every port is opened once; busy or inaccessible ports are erased.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const Record &r) { return !canOpen(r.devicePath); }),
                   list.end());
    }
    for (Record &r : list) {
        // displayName is filled first, so an empty description can fall back to it in turn.
        if (r.displayName.isEmpty())
            r.displayName = r.portName;
        if (r.description.isEmpty())
            r.description = r.displayName;
        const int cut = r.description.indexOf(QLatin1String(" ("));
        // Example: "USB Serial Port (COM7)" becomes "USB Serial Port"; cut > 0 keeps a description
        // that starts with " (" from being emptied.
        if (cut > 0 && r.description.endsWith(QLatin1Char(')')))
            r.description.truncate(cut);
    }
}

bool CPortDiscovery::canOpen(const QString &devicePath)
{
    QSerialPort port;
    port.setPortName(devicePath);
    // Any open failure, such as the port being busy or access being denied, counts as not
    // openable.
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.close();
    return true;
}
