#pragma once

#include "CliStreams.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

/// The tool's commands by name. Each command group registers its commands here; the
/// table picks one by the first argument and hands it the rest.
class CCliCommandTable {
public:
    /// Runs one command. arguments[0] is "corvane-cli <name>", then the command's own
    /// arguments. Returns the process exit code.
    using Handler = std::function<int(const QStringList &arguments)>;

    struct Command {
        QString name;
        QString summary; // one line for the tool's overview
        Handler run;
    };

    explicit CCliCommandTable(CCliStreams streams);

    /// Adds a command; a second command of the same name replaces the first.
    void add(const QString &name, const QString &summary, Handler run);
    const Command *find(const QString &name) const;
    const std::vector<Command> &commands() const { return m_commands; }

    /// Dispatches argv (argv[0] is the program): "--help"/"help" prints the overview,
    /// "help <command>" the command's help.
    int run(const QStringList &argv) const;
    /// The overview: usage and one line per command.
    QString overview() const;

private:
    CCliStreams m_io;
    std::vector<Command> m_commands;
};
