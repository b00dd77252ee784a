#pragma once

#include "CliStreams.h"

#include <QStringList>

class CCliCommandTable;

/// The commands on preset and data files: "new" writes the factory program, "listing"
/// prints a preset's parameter listing, "dump" prints a preset or data file as JSON and
/// "restore" writes such JSON back as a file.
class CFileCommands {
public:
    explicit CFileCommands(CCliStreams io) : m_io(io) {}

    void registerInto(CCliCommandTable &table);

    int runNew(const QStringList &arguments);
    int runListing(const QStringList &arguments);
    int runDump(const QStringList &arguments);
    int runRestore(const QStringList &arguments);

private:
    CCliStreams m_io;
};
