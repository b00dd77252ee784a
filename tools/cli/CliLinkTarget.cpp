/*
 * Turns a link command's options into a target. addOptions declares them on the command's parser,
 * and read runs after parsing: it checks the values against one another and fills the public
 * fields that the link job uses to open a serial port or a TCP address. The model is read before
 * the port or host, because whether --host is allowed depends on the chosen model's screen.
 * describe formats the target for messages, and the static parsers are helpers for host text and
 * model names.
 */
#include "CliLinkTarget.h"

#include "CliParser.h"

#include "link/NetworkAddress.h"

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
    parser.addOption({QStringLiteral("model"),
                      QStringLiteral("The unit's model: 2x4, 2x6, 3x6 or 4x8 (default). The command links as that "
                                     "model's screen does: its connect reads, its timer (200 ms on the smaller "
                                     "models, 30 ms on the 4x8) and its channels."),
                      QStringLiteral("MODEL")});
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
    // Read first, so a bad --retries fails before the port checks; the range is 0..100, and an
    // absent option leaves retries at its default of 2.
    if (!parser.intOption(QStringLiteral("retries"), 0, 100, retries))
        return false;
    fast = parser.isSet(QStringLiteral("fast"));
    // Only a given --model is parsed; otherwise screen stays at the 4x8 default, which the --host
    // check below then uses.
    if (parser.isSet(QStringLiteral("model")) && !parseModel(parser.value(QStringLiteral("model")), screen)) {
        parser.usageError(QStringLiteral("--model: '%1' is not a model; give 2x4, 2x6, 3x6 or 4x8")
                              .arg(parser.value(QStringLiteral("model"))));
        return false;
    }
    const bool hasPort = parser.isSet(QStringLiteral("port"));
    const bool hasHost = parser.isSet(QStringLiteral("host"));
    // Equal flags mean both or neither were given; the message picks between those two cases.
    if (hasPort == hasHost) {
        parser.usageError(hasPort ? QStringLiteral("give either --port or --host, not both")
                                  : QStringLiteral("give the unit's --port or --host"));
        return false;
    }
    if (hasHost) {
        // The chosen model's screen decides whether a network link exists at all, so --model 2x4
        // with any --host is refused here.
        if (!CLinkScreen::of(screen).hasNetwork) {
            parser.usageError(QStringLiteral("--host: the %1 units link over a serial port only; give its --port")
                                  .arg(QString::fromLatin1(CLinkScreen::of(screen).label)));
            return false;
        }
        // On the network path --id is refused rather than ignored, and deviceId keeps its 1.
        if (parser.isSet(QStringLiteral("id"))) {
            parser.usageError(QStringLiteral("--id: the network link always addresses unit 1"));
            return false;
        }
        std::string why;
        if (!parseHost(parser.value(QStringLiteral("host")), host, tcpPort, why)) {
            parser.usageError(QStringLiteral("--host: '%1' is not ADDR or ADDR:PORT: %2")
                                  .arg(parser.value(QStringLiteral("host")), QString::fromStdString(why)));
            return false;
        }
        return true;
    }
    // Trimmed, so a port given only as spaces is caught as empty.
    port = parser.value(QStringLiteral("port")).trimmed();
    if (port.isEmpty()) {
        parser.usageError(QStringLiteral("--port: empty port name"));
        return false;
    }
    // The serial branch ends with --id in 1..250; when it is absent, deviceId stays 1.
    return parser.intOption(QStringLiteral("id"), 1, 250, deviceId);
}

QString CCliLinkTarget::describe() const
{
    // A host holding a colon is an IPv6 address, so it is bracketed to keep the host and the port
    // separable in the text.
    if (isNetwork())
        return host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(host).arg(tcpPort)
                                               : QStringLiteral("%1:%2").arg(host).arg(tcpPort);
    return QStringLiteral("%1, unit %2").arg(port).arg(deviceId);
}

// Drops the reason for callers that only need the yes or no.
bool CCliLinkTarget::parseHost(const QString &text, QString &address, quint16 &port)
{
    std::string error;
    return parseHost(text, address, port, error);
}

bool CCliLinkTarget::parseHost(const QString &text, QString &address, quint16 &port, std::string &error)
{
    CNetworkAddress parsed;
    // The splitting and the port checks belong to CNetworkAddress; on failure, address and port
    // are left as they were and error holds the reason.
    if (!CNetworkAddress::parse(text.toStdString(), parsed, error))
        return false;
    address = QString::fromStdString(parsed.host);
    port = parsed.port;
    return true;
}

bool CCliLinkTarget::parseModel(const QString &text, CLinkScreen::Kind &screen)
{
    // Tries the four model screens in turn and takes the first whose label equals the text
    // exactly; screen is written only on a match.
    for (CLinkScreen::Kind kind : {CLinkScreen::Mdl2x4, CLinkScreen::Mdl2x6, CLinkScreen::Mdl3x6, CLinkScreen::Mdl4x8}) {
        if (text == QLatin1String(CLinkScreen::of(kind).label)) {
            screen = kind;
            return true;
        }
    }
    return false;
}
