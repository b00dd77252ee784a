/*
 * Keeps the registered commands in the order they were first added, finds them by exact name, and
 * sends a command line to one of them. run treats a missing command name as a usage error and
 * prints the overview on standard output for --help, -h or help. "help <command>" becomes a call
 * of that command with --help. Any other known name gets the remaining arguments, behind a first
 * entry that names the tool and the command for use in its own messages.
 */
#include "CliCommandTable.h"

#include <algorithm>

namespace {
const char *const kProgram = "corvane-cli";
}

CCliCommandTable::CCliCommandTable(CCliStreams streams) : m_io(streams) {}

void CCliCommandTable::add(const QString &name, const QString &summary, Handler run)
{
    // Replacing in place keeps a re-added command at its old position in the overview.
    auto it = std::find_if(m_commands.begin(), m_commands.end(),
                           [&](const Command &c) { return c.name == name; });
    if (it != m_commands.end())
        *it = Command{name, summary, std::move(run)};
    else
        m_commands.push_back(Command{name, summary, std::move(run)});
}

const CCliCommandTable::Command *CCliCommandTable::find(const QString &name) const
{
    for (const Command &c : m_commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

QString CCliCommandTable::overview() const
{
    QString text = QStringLiteral("Usage: %1 <command> [options] [arguments]\n\n"
                                  "Edits, inspects and converts Corvane preset and data files, and moves programs to and from a unit.\n\n"
                                  "Commands:\n")
                       .arg(QLatin1String(kProgram));
    // Names are padded to the longest so summaries line up; with "get" and "convert", "get" is
    // padded to seven characters.
    int width = 0;
    for (const Command &c : m_commands)
        width = std::max(width, static_cast<int>(c.name.size()));
    for (const Command &c : m_commands)
        text += QStringLiteral("  %1  %2\n").arg(c.name.leftJustified(width), c.summary);
    text += QStringLiteral("\nRun '%1 <command> --help' for a command's options.\n")
                .arg(QLatin1String(kProgram));
    return text;
}

int CCliCommandTable::run(const QStringList &argv) const
{
    // argv[0] is the program, so fewer than two entries means no command was named.
    if (argv.size() < 2) {
        m_io.err << overview().toStdString();
        return CliExit::kUsage;
    }
    const QString name = argv.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        // "help" with an unknown name is a usage error, while a bare "help" prints the overview
        // and succeeds.
        if (name == QLatin1String("help") && argv.size() > 2) {
            if (const Command *c = find(argv.at(2)))
                return c->run({QStringLiteral("%1 %2").arg(QLatin1String(kProgram), c->name),
                               QStringLiteral("--help")});
            m_io.err << kProgram << ": unknown command '" << argv.at(2).toStdString() << "'\n";
            return CliExit::kUsage;
        }
        m_io.out << overview().toStdString();
        return CliExit::kOk;
    }
    const Command *command = find(name);
    if (!command) {
        m_io.err << kProgram << ": unknown command '" << name.toStdString() << "'\n\n"
                 << overview().toStdString();
        return CliExit::kUsage;
    }
    QStringList arguments = argv.mid(2);
    arguments.prepend(QStringLiteral("%1 %2").arg(QLatin1String(kProgram), name));
    return command->run(arguments);
}
