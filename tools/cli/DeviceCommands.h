#pragma once

#include "CliStreams.h"

#include <QStringList>

class CCliCommandTable;

/// The commands for the unit as a whole and for channels of a preset: "system" sets the
/// unit's backlight, air temperature and display lines over a link; "copy" copies one
/// channel's settings onto others in a preset file, as the editor's copy dialog does.
class CDeviceCommands {
public:
    explicit CDeviceCommands(CCliStreams io, bool progressBar = false) : m_io(io), m_progressBar(progressBar) {}

    void registerInto(CCliCommandTable &table);

    int runSystem(const QStringList &arguments);
    int runCopy(const QStringList &arguments);

private:
    CCliStreams m_io;
    bool m_progressBar;
};
