#pragma once

#include <QString>
#include <QStringList>

/// What the command line asks of the editor: a demo unit, a screenshot, a preset to open,
/// the start-up time. Parsed once in main() and handed to the application object.
struct CAppOptions {
    bool demo = false;
    /// The demo unit's TCP port on 127.0.0.1 (the unit's own port unless told otherwise).
    quint16 demoTcpPort = 8899;
    /// Grab the main window to this PNG once the first screen is painted, then exit.
    QString screenshotPath;
    /// A preset file opened into the first screen instead of the factory program.
    QString openPath;
    /// Print the time from start to the first painted screen on stderr.
    bool timing = false;
    /// The screen opened at start: "2x4", "2x6", "3x6" or "4x8" (the default).
    QString model = QStringLiteral("4x8");

    /// Parses the arguments (argv[0] first). False with a message in `error` for a bad
    /// option or argument; --help and --version print and end the process.
    static bool parse(const QStringList &arguments, CAppOptions &options, QString &error);
};
