#include "CliLinkTarget.h"

#include "CliParser.h"

void CCliLinkTarget::addOptions(CCliParser &parser)
{
    parser.addOption({QStringLiteral("port"),
                      QStringLiteral("Serial port of the unit (ttyUSB0, /dev/ttyUSB0, COM3; see 'corvane-cli ports')."),
                      QStringLiteral("PORT")});
    parser.addOption({QStringLiteral("id"),
                      QStringLiteral("Unit id on the serial line, 1..250 (default 1)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("host"),
                      QStringLiteral("The unit's network address, port 8899 unless given (4x8 units; always unit 1)."),
                      QStringLiteral("ADDR[:PORT]")});
    parser.addOption({QStringLiteral("fast"),
                      QStringLiteral("Fast transfer: write each frame of a bulk transfer as soon as the unit has "
                                     "answered the last, instead of one per 30 ms tick; a missed answer goes back "
                                     "to the tick for the rest of the link.")});
    parser.addOption({QStringLiteral("retries"),
                      QStringLiteral("When the unit stops answering part-way through a transfer, open the link "
                                     "again and resume from the first unanswered frame, up to N times in a row "
                                     "without getting further (default 2)."),
                      QStringLiteral("N")});
}

bool CCliLinkTarget::read(CCliParser &parser)
{
    if (!parser.intOption(QStringLiteral("retries"), 0, 100, retries))
        return false;
    fast = parser.isSet(QStringLiteral("fast"));
    const bool hasPort = parser.isSet(QStringLiteral("port"));
    const bool hasHost = parser.isSet(QStringLiteral("host"));
    if (hasPort == hasHost) {
        parser.usageError(hasPort ? QStringLiteral("give either --port or --host, not both")
                                  : QStringLiteral("give the unit's --port or --host"));
        return false;
    }
    if (hasHost) {
        if (parser.isSet(QStringLiteral("id"))) {
            parser.usageError(QStringLiteral("--id: the network link always addresses unit 1"));
            return false;
        }
        if (!parseHost(parser.value(QStringLiteral("host")), host, tcpPort)) {
            parser.usageError(QStringLiteral("--host: '%1' is not ADDR or ADDR:PORT (port 1..65535)")
                                  .arg(parser.value(QStringLiteral("host"))));
            return false;
        }
        return true;
    }
    port = parser.value(QStringLiteral("port")).trimmed();
    if (port.isEmpty()) {
        parser.usageError(QStringLiteral("--port: empty port name"));
        return false;
    }
    return parser.intOption(QStringLiteral("id"), 1, 250, deviceId);
}

QString CCliLinkTarget::describe() const
{
    if (isNetwork())
        return host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(host).arg(tcpPort)
                                               : QStringLiteral("%1:%2").arg(host).arg(tcpPort);
    return QStringLiteral("%1, unit %2").arg(port).arg(deviceId);
}

bool CCliLinkTarget::parseHost(const QString &text, QString &address, quint16 &port)
{
    const QString trimmed = text.trimmed();
    QString addressPart = trimmed;
    QString portPart;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        addressPart = trimmed.mid(1, close - 1);
        const QString rest = trimmed.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            portPart = rest.mid(1);
        }
    } else if (trimmed.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
        addressPart = trimmed.left(colon);
        portPart = trimmed.mid(colon + 1);
    }
    if (addressPart.isEmpty())
        return false;
    quint16 value = kDefaultTcpPort;
    if (!portPart.isNull()) {
        bool ok = false;
        const int parsed = portPart.toInt(&ok, 10);
        if (!ok || parsed < 1 || parsed > 65535)
            return false;
        value = static_cast<quint16>(parsed);
    }
    address = addressPart;
    port = value;
    return true;
}
