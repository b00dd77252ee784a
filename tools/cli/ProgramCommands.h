#pragma once

#include "CliStreams.h"

#include <QStringList>

class CCliCommandTable;

/// The commands on the unit's stored programs: "names" lists the 31 program names,
/// "recall" makes a stored program the running one (and can keep it as a preset file),
/// "delete" empties a slot. They connect as the editor does and return once the unit has
/// answered every frame.
class CProgramCommands {
public:
    explicit CProgramCommands(CCliStreams io, bool progressBar = false) : m_io(io), m_progressBar(progressBar) {}

    void registerInto(CCliCommandTable &table);

    int runNames(const QStringList &arguments);
    int runRecall(const QStringList &arguments);
    int runDelete(const QStringList &arguments);

private:
    CCliStreams m_io;
    bool m_progressBar;
};
