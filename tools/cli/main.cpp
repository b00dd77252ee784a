// corvane-cli: Corvane's core on the command line.
#include "CliCommandTable.h"
#include "FileCommands.h"
#include "ResponseCommands.h"

#include <QCoreApplication>

#include <iostream>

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
    // The link commands (pull, push, levels, ports) register here as their own group.

    return table.run(QCoreApplication::arguments());
}
