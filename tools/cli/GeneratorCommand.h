#pragma once

#include "CliStreams.h"

#include <QStringList>

class CCliCommandTable;

/// "generator": switches the unit's test-signal generator to its inputs ("normal"), pink
/// noise ("pink") or a tone ("tone", --freq HZ), over the editor's own link, and returns
/// once the unit has answered the frame.
class CGeneratorCommand {
public:
    explicit CGeneratorCommand(CCliStreams io, bool progressBar = false) : m_io(io), m_progressBar(progressBar) {}

    void registerInto(CCliCommandTable &table);
    int run(const QStringList &arguments);

private:
    CCliStreams m_io;
    bool m_progressBar;
};
