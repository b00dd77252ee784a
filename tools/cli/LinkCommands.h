#pragma once

#include "CliStreams.h"

#include <QStringList>

class CCliCommandTable;

/// The commands that talk to a unit over the editor's own link, pacing and connect flow:
/// "pull" and "push" move one program, "pull-all" and "push-all" the 30 stored programs,
/// "levels" prints the level meters and "ports" lists the serial ports.
class CLinkCommands {
public:
    explicit CLinkCommands(CCliStreams io, bool progressBar = false) : m_io(io), m_progressBar(progressBar) {}

    void registerInto(CCliCommandTable &table);

    int runPull(const QStringList &arguments);
    int runPush(const QStringList &arguments);
    int runPullAll(const QStringList &arguments);
    int runPushAll(const QStringList &arguments);
    int runLevels(const QStringList &arguments);
    int runPorts(const QStringList &arguments);

private:
    CCliStreams m_io;
    bool m_progressBar;
};
