/*
 * Registers the link commands and implements each one. Every command parses its options, reads the
 * link target, and checks the files it will use. Only then does it connect through a CCliLinkJob
 * and run one transfer or poll. Files are checked before the link opens, so a bad path or a bad
 * preset never costs a connection or a transfer of several seconds. Data sent back by the unit
 * arrives through CLinkRunner signals. Lambdas tied to the runner collect it, and it is checked
 * once the transfer returns. Each command's help text joins its own paragraph with the shared
 * connect-flow and exit-code paragraphs.
 */
#include "LinkCommands.h"

#include "CliCommandTable.h"
#include "CliFiles.h"
#include "CliLinkJob.h"
#include "CliLinkTarget.h"
#include "CliParser.h"

#include "files/FileFormats.h"
#include "files/PresetFile.h"
#include "link/transport/LinkRunner.h"
#include "link/transport/PortDiscovery.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <array>
#include <memory>
#include <string>

namespace {

// This target part of the synopsis is shared by all five link commands; CCliLinkTarget::addOptions
// adds the matching options.
const QString kTargetSynopsis = QStringLiteral("(--port PORT [--id N] | --host ADDR[:PORT]) [--model 2x4|2x6|3x6|4x8]");

/// What every link command does first, for its help text.
const QString kConnectFlow = QStringLiteral(
    "It connects as the editor's screen of the --model does: the 31 program names, the unit's "
    "settings (and, on the 4x8, its layout), then the unit's current program (4x8: 48 frames, one "
    "per 30 ms tick, about 1.5 s; 2x4: 41, 2x6: 44, 3x6: 43 frames, one per 200 ms tick, 8 to 9 s).");

const QString kExitCodes = QStringLiteral(
    "Exit codes: 0 done; 1 a file could not be read or written; 2 bad usage; 3 the port or address "
    "could not be opened (\"Unable to open COM-port!\", \"Unable to Open NetWork!\", with the "
    "system's reason); 4 a transfer stopped part-way after its retries (what did not reach the unit, "
    "or was not read from it, is listed); 5 the link opened but the unit did not answer, or stopped "
    "answering (\"Unable to Open COM-Port!\", \"Unable to Open NetWork!\": check the unit id, the "
    "cable, the baud rate).");

/// Breaks a paragraph into lines of at most `width` characters for the help text.
QString wrapped(const QString &paragraph, int width = 88)
{
    // Greedy wrapping. A word joins the current line when the line, one blank and the word fit in
    // width; otherwise a newline starts a new line. A word longer than width stands alone and is
    // not broken. Runs of blanks collapse, because empty parts are skipped. Example with width 10:
    // "aaa bbbb cc" gives "aaa bbbb" (8 characters); then 8+1+2 = 11 > 10, so "cc" starts a new
    // line.
    QString text;
    int lineLength = 0;
    for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            text += QLatin1Char('\n');
            lineLength = 0;
        } else if (lineLength > 0) {
            text += QLatin1Char(' ');
            ++lineLength;
        }
        text += word;
        lineLength += static_cast<int>(word.size());
    }
    return text;
}

QString describeCommand(const QString &what)
{
    // Three paragraphs, each wrapped on its own and separated by a blank line.
    return wrapped(what) + QStringLiteral("\n\n") + wrapped(kConnectFlow) + QStringLiteral("\n\n") + wrapped(kExitCodes);
}

/// Refuses a file of the other kind (a data file where a preset is meant and back); a name
/// without a known extension is taken as meant.
bool checkKind(const CCliParser &parser, const QString &path, CCliFiles::Kind wanted, int &exitCode)
{
    // A name with an extension that kindOf does not know passes. Only a known extension of the
    // other kind is refused, through usageError, which also supplies the exit code.
    const CCliFiles::Kind kind = CCliFiles::kindOf(path);
    if (kind == CCliFiles::Kind::Unknown || kind == wanted)
        return true;
    exitCode = parser.usageError(QStringLiteral("%1 is a %2, not a %3")
                                     .arg(path, CCliFiles::kindDescription(kind), CCliFiles::kindDescription(wanted)));
    return false;
}

/// A file that cannot be written at all fails before the link is opened, not after a
/// transfer of several seconds: the save writes a temporary file beside the target and
/// renames it over, so the folder must take a new file. The message is the one the save
/// would give, with the reason.
bool checkWritable(const CCliParser &parser, const QString &path, CCliFiles::Kind kind, int &exitCode)
{
    const QFileInfo info(path);
    QString reason;
    if (info.isDir())
        reason = QStringLiteral("%1 is a folder").arg(path);
    else if (!info.absoluteDir().exists())
        reason = QStringLiteral("the folder %1 does not exist").arg(info.absolutePath());
    else {
        // The probe is created in the target's own folder; Qt replaces XXXXXX with a unique
        // suffix. Because QTemporaryFile removes its file by default, the probe file is deleted
        // when this goes out of scope.
        QTemporaryFile probe(info.absoluteDir().filePath(QStringLiteral(".corvane-probe-XXXXXX")));
        if (!probe.open())
            reason = QStringLiteral("the folder %1 cannot be written (%2)").arg(info.absolutePath(), probe.errorString());
    }
    if (reason.isEmpty())
        return true;
    // The write-error text always comes from the 4x8 view's entry for the file kind, whatever
    // screen the target chose.
    const CFileFormats::Entry &entry = CFileFormats::entry(CFileFormats::View4x8,
                                                           kind == CCliFiles::Kind::Data ? CFileFormats::Data
                                                                                         : CFileFormats::Preset);
    // The wording "nothing was read from the unit" is true because this check runs before
    // job.connect() in every caller.
    exitCode = parser.fileError(QString::fromLatin1(entry.writeError) + QStringLiteral("\n") + path + QStringLiteral(": ")
                                + reason + QStringLiteral("; nothing was read from the unit"));
    return false;
}

} // namespace

void CLinkCommands::registerInto(CCliCommandTable &table)
{
    // Each handler captures this, so this object must outlive any use of the table.
    table.add(QStringLiteral("pull"), QStringLiteral("read the unit's current program into a preset file"),
              [this](const QStringList &a) { return runPull(a); });
    table.add(QStringLiteral("push"), QStringLiteral("store a preset file into the unit (running program or a slot)"),
              [this](const QStringList &a) { return runPush(a); });
    table.add(QStringLiteral("pull-all"), QStringLiteral("read the unit's 30 stored programs into a data file"),
              [this](const QStringList &a) { return runPullAll(a); });
    table.add(QStringLiteral("push-all"), QStringLiteral("store a data file's 30 programs into the unit"),
              [this](const QStringList &a) { return runPushAll(a); });
    table.add(QStringLiteral("levels"), QStringLiteral("print the unit's twelve level codes"),
              [this](const QStringList &a) { return runLevels(a); });
    table.add(QStringLiteral("ports"), QStringLiteral("list the serial ports of this machine"),
              [this](const QStringList &a) { return runPorts(a); });
}

int CLinkCommands::runPull(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("pull"), kTargetSynopsis + QStringLiteral(" [-o FILE] [--names]"),
                      describeCommand(QStringLiteral(
                          "Reads the program the unit is running and writes it as a preset file, and/or "
                          "prints the unit's program names.")));
    CCliLinkTarget::addOptions(parser);
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("The preset to write (.dia1 for the 4x8 screen)."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("names"),
                      QStringLiteral("Print the 31 program names, one line each: the slot (0 = the running "
                                     "program), a tab, the name.")});
    int exitCode = CliExit::kOk;
    // parse() returns false when it has already settled the outcome, with exitCode set; that code
    // is passed on unchanged.
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    CCliLinkTarget target;
    if (!target.read(parser))
        return CliExit::kUsage;
    const bool names = parser.isSet(QStringLiteral("names"));
    const QString path = parser.value(QStringLiteral("output"));
    // At least one output is required. Both -o and --names can be given in a single run.
    if (path.isEmpty() && !names)
        return parser.usageError(QStringLiteral("give -o FILE, --names or both"));
    // The file checks run only when a path was given. Because of short-circuiting, checkWritable
    // is skipped once checkKind has refused.
    if (!path.isEmpty() && (!checkKind(parser, path, CCliFiles::Kind::Preset, exitCode)
                            || !checkWritable(parser, path, CCliFiles::Kind::Preset, exitCode)))
        return exitCode;

    CCliLinkJob job(m_io, QStringLiteral("pull"), m_progressBar, target.screen);
    // connect() runs the whole connect read described in kConnectFlow. Any exit code other than
    // kOk is returned as it is.
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    if (names) {
        // The names are built into one string and written with a single flush. Slot 0 is the
        // running program, as the help text for --names states.
        const auto &list = job.session().programNames();
        std::string text;
        for (std::size_t slot = 0; slot < list.size(); ++slot)
            text += std::to_string(slot) + '\t' + list[slot] + '\n';
        m_io.out << text << std::flush;
    }
    QString message;
    // job.document() holds the program the connect read brought in, so that is what the preset
    // file receives.
    if (!path.isEmpty() && !CCliFiles::savePreset(path, job.document(), message))
        return parser.fileError(message);
    return CliExit::kOk;
}

int CLinkCommands::runPush(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("push"), QStringLiteral("FILE ") + kTargetSynopsis + QStringLiteral(" [--slot K]"),
                      describeCommand(QStringLiteral(
                          "Stores a preset file into the unit: its name, the 8 output images and the 4 input "
                          "images, and returns once the unit has answered the last of them. The connect read "
                          "comes first, as in the editor, where the operator opens a preset while linked.")));
    CCliLinkTarget::addOptions(parser);
    parser.addOption({QStringLiteral("slot"),
                      QStringLiteral("0 = the program the unit is running (the default), 1..30 = a stored program."),
                      QStringLiteral("K")});
    parser.addPositional(QStringLiteral("FILE"), QStringLiteral("The preset to store (.dia24, .dia26, .dia36, .dia1)."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    CCliLinkTarget target;
    int slot = 0;
    // --slot defaults to 0 and must lie in 0..kSlots. A bad target or a bad slot both return
    // kUsage.
    if (!target.read(parser) || !parser.intOption(QStringLiteral("slot"), 0, CDeviceStore::kSlots, slot))
        return CliExit::kUsage;
    const QString path = parser.positional().at(0);
    if (!checkKind(parser, path, CCliFiles::Kind::Preset, exitCode))
        return exitCode;
    // The file is read before the link is opened: a bad file costs no connection.
    auto preset = std::make_unique<CAudio_Data>();
    QString message;
    // A load failure reports its message as a file error before any link is opened.
    if (!CCliFiles::loadPreset(path, *preset, message))
        return parser.fileError(message);

    CCliLinkJob job(m_io, QStringLiteral("push"), m_progressBar, target.screen);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    // As opening the preset in the linked editor: the file's fields replace the program the
    // connect read brought in; the rest (model, unit address) stays. Nothing is sent as an
    // edit: the store carries the whole program, and only to the chosen slot.
    CAudio_Data &document = job.document();
    // Serialising the loaded preset and parsing those bytes into the job's document replaces only
    // the fields a preset file holds. A parse failure is reported with its detail as a file error.
    const CFileResult loaded = CPresetFile::fromBytes(CPresetFile::toBytes(*preset), document);
    if (!loaded.ok())
        return parser.fileError(QString::fromStdString(loaded.detail));
    // With the change flags cleared, the replaced fields do not count as pending edits. Only the
    // store queued below goes out.
    document.clearChangeFlags();
    // The lambda queues the store for the chosen slot; runTransfer's exit code is the command's
    // result.
    return job.runTransfer("store", [&] { return job.session().queueProgramStore(slot); });
}

int CLinkCommands::runPullAll(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("pull-all"), kTargetSynopsis + QStringLiteral(" -o FILE"),
                      describeCommand(QStringLiteral(
                          "Reads the unit's 30 stored programs (360 channel reads, about 11 s) and writes them, "
                          "named as the unit lists them, as a device data file once the 30th has arrived.")));
    CCliLinkTarget::addOptions(parser);
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("The data file to write (.add for the 4x8 screen)."), QStringLiteral("FILE")});
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    CCliLinkTarget target;
    if (!target.read(parser))
        return CliExit::kUsage;
    const QString path = parser.value(QStringLiteral("output"));
    if (path.isEmpty())
        return parser.usageError(QStringLiteral("give the data file to write with -o FILE"));
    if (!checkKind(parser, path, CCliFiles::Kind::Data, exitCode)
        || !checkWritable(parser, path, CCliFiles::Kind::Data, exitCode))
        return exitCode;

    CCliLinkJob job(m_io, QStringLiteral("pull-all"), m_progressBar, target.screen);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    auto store = std::make_unique<CDeviceStore>();
    // Indexed by slot number 1..kSlots, with index 0 unused. The {} starts every entry as false.
    std::array<bool, CDeviceStore::kSlots + 1> arrived{};
    // The runner is the context object, so the connection ends with the runner. The lambda writes
    // into store and arrived by reference as each program arrives.
    QObject::connect(&job.runner(), &CLinkRunner::libraryProgramReceived, &job.runner(),
                     [&](int slot, const CDeviceProgram &program) {
                         // Slots outside 1..kSlots are ignored. A slot that arrives twice keeps
                         // its later copy.
                         if (slot < 1 || slot > CDeviceStore::kSlots)
                             return;
                         store->slot(slot) = program; // named from the unit's list of names
                         arrived[slot] = true;
                     });
    exitCode = job.runTransfer("read all", [&] { return job.session().queueLoadAllPrograms(); });
    // A failed transfer returns its code at once, and no data file is written.
    if (exitCode != CliExit::kOk)
        return exitCode;
    // Every slot must have arrived before anything is saved. The first missing slot is reported
    // through linkError, so a partial store never reaches the file.
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        if (!arrived[slot])
            return job.linkError(QStringLiteral("the unit did not send stored program %1").arg(slot));
    }
    QString message;
    if (!CCliFiles::saveData(path, *store, message))
        return parser.fileError(message);
    return CliExit::kOk;
}

int CLinkCommands::runPushAll(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("push-all"), QStringLiteral("FILE ") + kTargetSynopsis,
                      describeCommand(QStringLiteral(
                          "Stores the 30 programs of a device data file into the unit's slots 1..30 (390 "
                          "frames, about 12 s) and returns once the unit has answered the last of them.")));
    CCliLinkTarget::addOptions(parser);
    parser.addPositional(QStringLiteral("FILE"), QStringLiteral("The data file to store (.dat24, .dat26, .dat36, .add)."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    CCliLinkTarget target;
    if (!target.read(parser))
        return CliExit::kUsage;
    const QString path = parser.positional().at(0);
    if (!checkKind(parser, path, CCliFiles::Kind::Data, exitCode))
        return exitCode;
    auto store = std::make_unique<CDeviceStore>();
    QString message;
    // As in push, the data file is loaded before the link opens, so a bad file costs no
    // connection.
    if (!CCliFiles::loadData(path, *store, message))
        return parser.fileError(message);

    CCliLinkJob job(m_io, QStringLiteral("push-all"), m_progressBar, target.screen);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    // store is captured by reference. It lives until this function returns, which is after
    // runTransfer has finished.
    return job.runTransfer("store all", [&] { return job.session().queueStoreAllPrograms(*store); });
}

int CLinkCommands::runLevels(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("levels"), kTargetSynopsis + QStringLiteral(" [--count N]"),
                      describeCommand(QStringLiteral(
                          "Prints the unit's level codes as the idle link polls them, one line per reply: "
                          "twelve numbers separated by blanks, inputs A..D then outputs 1..8 (0 = no signal, "
                          "1..7 green lamps, 9 from +10 dBu; 16 added while an output limits).")));
    CCliLinkTarget::addOptions(parser);
    parser.addOption({QStringLiteral("count"),
                      QStringLiteral("Number of lines (default 1); 0 polls until interrupted."), QStringLiteral("N")});
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    CCliLinkTarget target;
    int count = 1;
    // --count takes 0..1000000, and its default is 1. A value of 0 means no limit.
    if (!target.read(parser) || !parser.intOption(QStringLiteral("count"), 0, 1000000, count))
        return CliExit::kUsage;

    CCliLinkJob job(m_io, QStringLiteral("levels"), m_progressBar, target.screen);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    int printed = 0;
    // Each levelsReceived reply prints one line: the session's current level codes, separated by
    // blanks. Once count lines are out, further replies print nothing.
    QObject::connect(&job.runner(), &CLinkRunner::levelsReceived, &job.runner(), [&] {
        if (count > 0 && printed >= count)
            return;
        std::string line;
        for (int code : job.session().levels()) {
            if (!line.empty())
                line += ' ';
            line += std::to_string(code);
        }
        m_io.out << line << '\n' << std::flush;
        ++printed;
    });
    // With count 0 the predicate never becomes true, so lines keep printing as long as waitUntil
    // goes on waiting.
    return job.waitUntil([&] { return count > 0 && printed >= count; });
}

int CLinkCommands::runPorts(const QStringList &arguments)
{
    // This command opens no link and takes no target options.
    CCliParser parser(m_io, QStringLiteral("ports"), QStringLiteral("[--probe]"),
                      QStringLiteral("Lists the serial ports the Connect dialog offers, one line each: the name to "
                                     "give --port, the device path, 'usb' or 'serial', and the system's "
                                     "description, separated by tabs."));
    parser.addOption({QStringLiteral("probe"),
                      QStringLiteral("Open every port once and list only those that can be opened now.")});
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    std::vector<CPortDiscovery::Record> ports;
    // An empty error string means the listing succeeded. With --probe, only ports that open now
    // are kept.
    const QString error = CPortDiscovery::enumeratePorts(ports, parser.isSet(QStringLiteral("probe")));
    if (!error.isEmpty()) {
        m_io.err << "corvane-cli ports: " << error.toStdString() << '\n';
        // An error while listing ports exits with kLink, not with the file error code.
        return CliExit::kLink;
    }
    std::string text;
    // The whole listing is built first and written in a single call, one tab-separated line per
    // port.
    for (const CPortDiscovery::Record &port : ports)
        text += (port.displayName + QLatin1Char('\t') + port.devicePath + QLatin1Char('\t')
                 + (port.isUsb ? QStringLiteral("usb") : QStringLiteral("serial")) + QLatin1Char('\t')
                 + port.description + QLatin1Char('\n'))
                    .toStdString();
    m_io.out << text;
    // An empty list still exits with kOk. The note goes to the error stream, so standard output
    // stays empty.
    if (ports.empty())
        m_io.err << "corvane-cli ports: no serial ports found\n";
    return CliExit::kOk;
}
