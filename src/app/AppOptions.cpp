/*
 * Turns the process arguments into a CAppOptions. A QCommandLineParser is given the six options,
 * the arguments are parsed, and each value is checked before any of them reaches the caller. The
 * result is built in a local copy and assigned to `options` only when every check passes. A failed
 * parse therefore leaves the caller's options as they were and puts exactly one message in
 * `error`.
 */
#include "app/AppOptions.h"

#include <QCommandLineParser>

bool CAppOptions::parse(const QStringList &arguments, CAppOptions &options, QString &error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Corvane: editor and live remote control of the 2x4, 2x6, 3x6 and 4x8 loudspeaker processors."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption demoOption(
        QStringLiteral("demo"),
        QStringLiteral("Start a virtual unit in the editor, on a pseudo-terminal (listed first in the "
                       "Connect dialog) and on 127.0.0.1:8899 (the Connect dialog's address)."));
    const QCommandLineOption demoPortOption(QStringLiteral("demo-port"),
                                            QStringLiteral("TCP port of the demo unit (default 8899)."),
                                            QStringLiteral("PORT"), QStringLiteral("8899"));
    const QCommandLineOption openOption(QStringLiteral("open"),
                                        QStringLiteral("Open the preset FILE (.dia1) in the first screen."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the main window as the PNG FILE once the first screen is painted, then exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption timingOption(
        QStringLiteral("timing"), QStringLiteral("Print the time from start to the first painted screen."));
    const QCommandLineOption modelOption(
        QStringLiteral("model"),
        QStringLiteral("Open the screen of MODEL at start: 2x4, 2x6, 3x6 or 4x8 (default); the demo unit is "
                       "of the same model."),
        QStringLiteral("MODEL"), QStringLiteral("4x8"));
    parser.addOptions({demoOption, demoPortOption, openOption, screenshotOption, timingOption, modelOption});

    // process() prints help or the version and exits; parse() lets the caller decide.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))
        || arguments.contains(QStringLiteral("--version")) || arguments.contains(QStringLiteral("-v")))
        parser.process(arguments);
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // Positional arguments are refused and only the first is named; for `corvane a.dia1 b` the
    // message names 'a.dia1'.
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
        return false;
    }

    CAppOptions parsed;
    parsed.demo = parser.isSet(demoOption);
    // Without --demo-port the value is the default "8899". Text that is not a number fails toUInt,
    // while 0 or 70000 convert but fail the range check; each case gives the same message.
    bool ok = false;
    const uint port = parser.value(demoPortOption).toUInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        error = QStringLiteral("--demo-port takes a port number 1..65535.");
        return false;
    }
    // The range check above keeps this narrowing cast lossless.
    parsed.demoTcpPort = static_cast<quint16>(port);
    parsed.openPath = parser.value(openOption);
    parsed.screenshotPath = parser.value(screenshotOption);
    parsed.timing = parser.isSet(timingOption);
    parsed.model = parser.value(modelOption);
    // The comparison is exact and case-sensitive, so "4X8" is refused.
    static const QStringList kModels = {QStringLiteral("2x4"), QStringLiteral("2x6"), QStringLiteral("3x6"),
                                        QStringLiteral("4x8")};
    if (!kModels.contains(parsed.model)) {
        error = QStringLiteral("--model takes 2x4, 2x6, 3x6 or 4x8, not '%1'.").arg(parsed.model);
        return false;
    }
    options = parsed;
    return true;
}
