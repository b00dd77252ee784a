/*
 * Implements the names, recall and delete commands on the unit's stored programs. Each run method
 * builds its own CCliParser with the shared target synopsis and exit-code text, parses the
 * arguments and reads the link target. It then opens a CCliLinkJob whose connect must succeed
 * before anything is queued on its session. recall and delete then wait on the job for a
 * condition: a newly received program, or the delete frame leaving the send queue. The job's exit
 * code is passed back unchanged.
 */
#include "ProgramCommands.h"

#include "CliCommandTable.h"
#include "CliFiles.h"
#include "CliLinkJob.h"
#include "CliLinkTarget.h"
#include "CliParser.h"

#include "link/LinkSession.h"
#include "link/transport/LinkRunner.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <string>

namespace {

const QString kTargetSynopsis = QStringLiteral("(--port PORT [--id N] | --host ADDR[:PORT])");

// Appended to every command's help, so the exit codes listed here are the ones the run methods
// return through the parser and the link job.
const QString kAbout = QStringLiteral(
    "It connects as the editor does (program names, settings, layout, the current program; about 1.5 s) "
    "and returns once the unit has answered every frame.\n\n"
    "Exit codes: 0 done; 1 the preset could not be written; 2 bad usage; 3 the port or address could not "
    "be opened; 4 the transfer stopped part-way after its retries (what was not read is listed); 5 the "
    "link opened but the unit did not answer, or stopped answering.");

/// The SLOT argument, 1..30; false after printing the usage error.
bool readSlot(const CCliParser &parser, int &slot, int &exitCode)
{
    // A missing positional gives an empty string, which fails toInt and ends in the usage error.
    // The text is trimmed, so " 7 " is accepted.
    const QString text = parser.positional().value(0).trimmed();
    bool ok = false;
    slot = text.toInt(&ok, 10);
    // Slot 0, the running program, is refused here: only 1..kSlots pass, and exitCode takes
    // whatever usageError returns.
    if (ok && slot >= 1 && slot <= CDeviceStore::kSlots)
        return true;
    exitCode = parser.usageError(QStringLiteral("SLOT must be a stored program 1..%1, not '%2' "
                                                "(0, the running program, is read by pull)")
                                     .arg(CDeviceStore::kSlots)
                                     .arg(text));
    return false;
}

} // namespace

void CProgramCommands::registerInto(CCliCommandTable &table)
{
    table.add(QStringLiteral("names"), QStringLiteral("list the unit's 31 program names"),
              [this](const QStringList &a) { return runNames(a); });
    table.add(QStringLiteral("recall"), QStringLiteral("make a stored program the unit's running program"),
              [this](const QStringList &a) { return runRecall(a); });
    table.add(QStringLiteral("delete"), QStringLiteral("delete a stored program from the unit"),
              [this](const QStringList &a) { return runDelete(a); });
}

int CProgramCommands::runNames(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("names"), kTargetSynopsis,
                      QStringLiteral("Prints the unit's 31 program names, one line each: the slot (0 = the running "
                                     "program, 1..30 the stored ones), a tab, the name (empty for an empty slot).\n\n")
                          + kAbout);
    CCliLinkTarget::addOptions(parser);
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    CCliLinkTarget target;
    if (!target.read(parser))
        return CliExit::kUsage;

    CCliLinkJob job(m_io, QStringLiteral("names"), m_progressBar);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    // Names are indexed by slot, with 0 being the running program. The whole text is built first
    // and written with one flush.
    const auto &names = job.session().programNames();
    std::string text;
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        text += std::to_string(slot) + '\t' + names[slot] + '\n';
    m_io.out << text << std::flush;
    return CliExit::kOk;
}

int CProgramCommands::runRecall(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("recall"), QStringLiteral("SLOT ") + kTargetSynopsis + QStringLiteral(" [-o FILE]"),
                      QStringLiteral("Recalls stored program SLOT (1..30): the unit runs it from then on, and its 12 "
                                     "channels are read back as the editor's \"Load\" does.\n\n")
                          + kAbout);
    CCliLinkTarget::addOptions(parser);
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Also write the recalled program as a preset file (.dia1)."), QStringLiteral("FILE")});
    parser.addPositional(QStringLiteral("SLOT"), QStringLiteral("The stored program to recall, 1..30."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    int slot = 0;
    // readSlot has already reported the usage error and set exitCode.
    if (!readSlot(parser, slot, exitCode))
        return exitCode;
    CCliLinkTarget target;
    if (!target.read(parser))
        return CliExit::kUsage;
    const QString path = parser.value(QStringLiteral("output"));

    CCliLinkJob job(m_io, QStringLiteral("recall"), m_progressBar);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    // Snapshot taken before the read is queued. The wait below ends only when the count has risen
    // past it, so a program taken in during connect does not count.
    const int programsBefore = job.programsReceived();
    exitCode = job.runTransfer("recall", [&] { return job.session().queueProgramRead(slot); });
    if (exitCode != CliExit::kOk)
        return exitCode;
    // The last channel's answer completes the program; it is taken in as that answer is.
    exitCode = job.waitUntil([&] { return job.programsReceived() > programsBefore; });
    if (exitCode != CliExit::kOk)
        return exitCode;
    CAudio_Data &program = job.document();
    // The name is looked up by the already range-checked slot. An empty name leaves the document's
    // own name unchanged.
    const std::string &name = job.session().programNames()[static_cast<std::size_t>(slot)];
    if (!name.empty())
        program.name = name;
    QString message;
    // Without -o nothing is written, but the recall in the unit has still happened.
    if (!path.isEmpty() && !CCliFiles::savePreset(path, program, message))
        return parser.fileError(message);
    return CliExit::kOk;
}

int CProgramCommands::runDelete(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("delete"), QStringLiteral("SLOT ") + kTargetSynopsis,
                      QStringLiteral("Deletes stored program SLOT (1..30) from the unit: its name becomes empty.\n\n")
                          + kAbout);
    CCliLinkTarget::addOptions(parser);
    parser.addPositional(QStringLiteral("SLOT"), QStringLiteral("The stored program to delete, 1..30."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    int slot = 0;
    if (!readSlot(parser, slot, exitCode))
        return exitCode;
    CCliLinkTarget target;
    if (!target.read(parser))
        return CliExit::kUsage;

    CCliLinkJob job(m_io, QStringLiteral("delete"), m_progressBar);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    // These bytes are kept only so the answered check below can recognise the delete frame among
    // the queue's entries.
    const std::vector<uint8_t> frame = job.document().makeProgramDelete(slot).bytes;
    // On a false return the command stops with a link error carrying the session's kPleaseLink
    // text, trimmed.
    if (!job.session().queueProgramDelete(slot))
        return job.linkError(QString::fromLatin1(CLinkSession::kPleaseLink).trimmed());
    // The frame leaves the queue once the unit has answered it; a unit that stays silent
    // makes the link give up, which ends the wait with its message.
    const auto answered = [&] {
        if (!job.runner().isOpen())
            return false; // a closed link empties the queue: that is no answer
        const CSendDataQueue &queue = job.session().queue();
        // Any queued entry with identical bytes means the delete is still unanswered, so the wait
        // goes on.
        for (int n = 0; n < queue.count(); ++n)
            if (queue.at(n).bytes == frame)
                return false;
        return true;
    };
    exitCode = job.waitUntil(answered);
    // Whatever stopped the wait, the slot number goes to standard error and the wait's own exit
    // code is returned.
    if (exitCode != CliExit::kOk)
        m_io.err << "Not deleted in the unit: slot " << slot << ".\n";
    return exitCode;
}
