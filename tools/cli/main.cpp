// corvane-cli: Corvane's core on the command line.
#include "CliCommandTable.h"
#include "DeviceCommands.h"
#include "FileCommands.h"
#include "GeneratorCommand.h"
#include "LinkCommands.h"
#include "ListingPdf.h"
#include "ProgramCommands.h"
#include "ResponseCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // Only the listing's PDF draws text; every other command runs without graphics.
    std::unique_ptr<QCoreApplication> app;
    if (CListingPdf::wanted(argc, argv)) {
        CListingPdf::preparePlatform();
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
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
    CGeneratorCommand generator(io, ::isatty(STDERR_FILENO) != 0);
    generator.registerInto(table);
    CDeviceCommands device(io, ::isatty(STDERR_FILENO) != 0);
    device.registerInto(table);
    CProgramCommands programs(io, ::isatty(STDERR_FILENO) != 0);
    programs.registerInto(table);

    return table.run(QCoreApplication::arguments());
}
