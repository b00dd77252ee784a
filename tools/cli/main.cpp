// corvane-cli: Corvane's core on the command line.
#include "CliCommandTable.h"
#include "FileCommands.h"
#include "LinkCommands.h"
#include "ProgramCommands.h"
#include "ResponseCommands.h"

#include <QCoreApplication>

#include <iostream>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-cli"));

    const CCliStreams io{std::cout, std::cerr};
    CCliCommandTable table(io);
    CFileCommands files(io);
    files.registerInto(table);
    CResponseCommands responses(io);
    responses.registerInto(table);
    // The progress bar of bulk transfers is drawn only for a person watching a terminal.
    CLinkCommands link(io, ::isatty(STDERR_FILENO) != 0);
    link.registerInto(table);
    CProgramCommands programs(io, ::isatty(STDERR_FILENO) != 0);
    programs.registerInto(table);

    return table.run(QCoreApplication::arguments());
}
