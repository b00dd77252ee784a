/*
 * Implements the "generator" command. It maps the mode name through the kModes table, checks
 * --freq and the link target before any connection is made, then opens a CCliLinkJob. It sets the
 * generator fields on the job's document, builds the generator frame from that document and queues
 * it on the session. It then waits until the frame has left the queue while the link is still
 * open.
 */
#include "GeneratorCommand.h"

#include "CliCommandTable.h"
#include "CliLinkJob.h"
#include "CliLinkTarget.h"
#include "CliParser.h"

#include "link/LinkSession.h"
#include "link/transport/LinkRunner.h"
#include "model/Audio_Data.h"

#include <algorithm>

namespace {

// Bounds handed to intOption for --freq, in hertz.
constexpr int kMinHz = 20, kMaxHz = 20000;

struct ModeName {
    const char *name;
    int mode; // as the unit takes it: 0 its inputs, 1 pink noise, 2 a tone
};
// Linear lookup table from the positional MODE name to the unit's mode code; names are matched
// exactly, case included.
constexpr ModeName kModes[] = {{"normal", 0}, {"pink", 1}, {"tone", 2}};

} // namespace

void CGeneratorCommand::registerInto(CCliCommandTable &table)
{
    table.add(QStringLiteral("generator"), QStringLiteral("switch the unit's test signal: normal, pink noise or a tone"),
              [this](const QStringList &a) { return run(a); });
}

int CGeneratorCommand::run(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("generator"),
                      QStringLiteral("normal|pink|tone [--freq HZ] (--port PORT [--id N] | --host ADDR[:PORT])"),
                      QStringLiteral(
                          "Switches the unit's test-signal generator as the editor's \"Signal Gen\" dialog does:\n"
                          "'normal' plays the unit's inputs, 'pink' pink noise, 'tone' a sine tone of --freq HZ\n"
                          "(20..20000, default 1000). It connects as the other link commands do (about 1.5 s),\n"
                          "sends the generator frame and returns once the unit has answered it.\n\n"
                          "Exit codes: 0 the unit answered; 2 bad usage; 3 the port or address could not be opened;\n"
                          "5 the unit did not answer."));
    CCliLinkTarget::addOptions(parser);
    parser.addOption({QStringLiteral("freq"), QStringLiteral("The tone's frequency in Hz, 20..20000 (tone only)."),
                      QStringLiteral("HZ")});
    parser.addPositional(QStringLiteral("MODE"), QStringLiteral("normal, pink or tone."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    const QString name = parser.positional().at(0);
    const auto found = std::find_if(std::begin(kModes), std::end(kModes),
                                    [&](const ModeName &m) { return name == QLatin1String(m.name); });
    if (found == std::end(kModes))
        return parser.usageError(QStringLiteral("unknown mode '%1': give normal, pink or tone").arg(name));
    const int mode = found->mode;
    // Default tone of 1000 Hz, kept when --freq is absent; it is still set on the program for
    // normal and pink.
    int hz = 1000;
    // --freq with normal or pink is refused before any port is opened.
    if (parser.isSet(QStringLiteral("freq")) && mode != 2)
        return parser.usageError(QStringLiteral("--freq goes with tone only"));
    CCliLinkTarget target;
    // All option checks finish before connect, so a usage error never opens the port or address.
    if (!parser.intOption(QStringLiteral("freq"), kMinHz, kMaxHz, hz) || !target.read(parser))
        return CliExit::kUsage;

    CCliLinkJob job(m_io, QStringLiteral("generator"), m_progressBar);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    CAudio_Data &program = job.document();
    // The frame is built from the job's document, so these fields must be set before
    // makeSignalGenerator is called.
    program.generatorMode = mode;
    program.setGeneratorFreq(hz);
    const CSendData frame = program.makeSignalGenerator();
    // A refused enqueue is reported as a link error using the session's kPleaseLink text, trimmed.
    if (!job.session().enqueue(frame))
        return job.linkError(QString::fromLatin1(CLinkSession::kPleaseLink).trimmed());
    // A frame leaves the queue once the unit has answered it; a unit that never answers
    // ends the link, and the wait, with its cause.
    return job.waitUntil([&] {
        // The frame is found by comparing its bytes with those of each queued entry.
        const CSendDataQueue &queue = job.session().queue();
        for (int n = 0; n < queue.count(); ++n)
            if (queue.at(n).bytes == frame.bytes)
                return false;
        // Done only when the frame has left the queue and the runner is still open; if the link
        // has closed, the missing frame is not taken as an answer.
        return job.runner().isOpen();
    });
}
