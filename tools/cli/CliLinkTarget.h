#pragma once

#include "link/LinkScreen.h"

#include <QString>

#include <string>

class CCliParser;

/// Where a link command reaches the unit: a serial port and the unit's id on it
/// (--port PORT [--id N]), or the unit's TCP address (--host ADDR[:PORT]), and which
/// model's screen the command links as (--model 2x4|2x6|3x6|4x8): its connect reads,
/// pacing and channel counts.
class CCliLinkTarget {
public:
    static constexpr quint16 kDefaultTcpPort = 8899;

    /// Adds --port, --id, --host and --model to a command's options.
    static void addOptions(CCliParser &parser);
    /// Reads them after parsing. Exactly one of --port and --host; --id 1..250 only with
    /// --port (the network link always addresses unit 1); --host only for the 4x8 model,
    /// the others link over a serial port only. False after printing the usage error.
    bool read(CCliParser &parser);

    bool isNetwork() const { return !host.isEmpty(); }
    /// "/dev/ttyUSB0, unit 3" or "192.168.1.20:8899".
    QString describe() const;

    /// Splits "ADDR", "ADDR:PORT" or "[IPv6]:PORT"; a bare IPv6 address keeps the default
    /// port. False when the address is empty or the port is not 1..65535.
    static bool parseHost(const QString &text, QString &address, quint16 &port);
    /// The same, with the reason a text is refused.
    static bool parseHost(const QString &text, QString &address, quint16 &port, std::string &error);

    /// The screen of a model name ("2x4" ...); false for anything else.
    static bool parseModel(const QString &text, CLinkScreen::Kind &screen);

    QString port;
    int deviceId = 1;
    /// The screen whose link the command runs (--model, default 4x8).
    CLinkScreen::Kind screen = CLinkScreen::Mdl4x8;
    QString host;
    quint16 tcpPort = kDefaultTcpPort;
    /// Resumes of a transfer that stopped part-way (--retries, default 2).
    int retries = 2;
    /// Bulk transfers paced by the unit's answers (--fast).
    bool fast = false;
};
