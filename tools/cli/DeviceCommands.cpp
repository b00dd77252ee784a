/*
 * Provides two commands. system checks its options and connects through a link job, which reads
 * the unit's current program and display lines into the job's document. It then changes only the
 * given settings there, queues one frame per changed group and waits until the last frame is
 * answered. copy works without a link: it checks the channel names against the preset's model,
 * loads the preset, applies the editor's channel copy for each target and saves the result to the
 * output file. Both commands report problems through the parser's messages and exit codes.
 */
#include "DeviceCommands.h"

#include "CliCommandTable.h"
#include "CliFiles.h"
#include "CliLinkJob.h"
#include "CliLinkTarget.h"
#include "CliParser.h"

#include "link/LinkSession.h"
#include "link/ScreenRow.h"
#include "link/transport/LinkRunner.h"
#include "model/Audio_Data.h"
#include "model/EditService.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

/// The unit's display shows 20 characters a line; its text slots 4..7 are the four lines.
constexpr int kLineChars = 20;
constexpr int kFirstLineSlot = 4;
constexpr int kMaxTemperature = 50;

/// One channel named on the command line: A..D an input, 1..8 an output.
struct Channel {
    bool isInput = true;
    int index = 0;
    // The index is zero-based: input index 1 reads 'input B', and output index 1 reads 'output 2'.
    QString text() const
    {
        return isInput ? QStringLiteral("input %1").arg(QChar('A' + index)) : QStringLiteral("output %1").arg(index + 1);
    }
};

std::optional<Channel> parseChannel(const QString &text)
{
    // Case and surrounding spaces are ignored, but exactly one character must remain: 'a' gives
    // input 0, '8' gives output 7, and '10' or 'E' give nothing.
    const QString t = text.trimmed().toUpper();
    if (t.size() != 1)
        return std::nullopt;
    const QChar c = t.at(0);
    if (c >= QLatin1Char('A') && c <= QLatin1Char('D'))
        return Channel{true, c.unicode() - 'A'};
    if (c >= QLatin1Char('1') && c <= QLatin1Char('8'))
        return Channel{false, c.unicode() - '1'};
    return std::nullopt;
}

} // namespace

void CDeviceCommands::registerInto(CCliCommandTable &table)
{
    // The lambdas capture this, so the table's entries call into this object and must not outlive
    // it.
    table.add(QStringLiteral("system"),
              QStringLiteral("set the unit's backlight, air temperature and display lines"),
              [this](const QStringList &a) { return runSystem(a); });
    table.add(QStringLiteral("copy"), QStringLiteral("copy one channel's settings onto others in a preset file"),
              [this](const QStringList &a) { return runCopy(a); });
}

int CDeviceCommands::runSystem(const QStringList &arguments)
{
    CCliParser parser(
        m_io, QStringLiteral("system"),
        QStringLiteral("(--port PORT [--id N] | --host ADDR[:PORT]) [--backlight 0|1] [--temperature C] "
                       "[--line1 TEXT] .. [--line4 TEXT]"),
        QStringLiteral(
            "Sets the unit-wide settings and sends only what is given: the display backlight (0 keeps it on,\n"
            "1 lights it for 25 s), the air temperature in degrees C (0..50) and the four lines of the\n"
            "display, 20 characters each, sent together as one block: the lines not given keep what the unit\n"
            "shows (it is read when connecting, as the editor does). Returns once the unit has answered\n"
            "every frame.\n\n"
            "Exit codes: 0 every frame answered; 2 bad usage; 3 the port or address could not be opened;\n"
            "5 the unit did not answer, or stopped answering."));
    CCliLinkTarget::addOptions(parser);
    parser.addOption({QStringLiteral("backlight"), QStringLiteral("0 = \"Keep On\", 1 = \"25s\"."), QStringLiteral("0|1")});
    parser.addOption({QStringLiteral("temperature"), QStringLiteral("Air temperature, 0..50 degrees C."),
                      QStringLiteral("C")});
    for (int n = 1; n <= 4; ++n)
        parser.addOption({QStringLiteral("line%1").arg(n),
                          QStringLiteral("Display line %1, at most 20 characters of one byte each.").arg(n),
                          QStringLiteral("TEXT")});
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    CCliLinkTarget target;
    if (!target.read(parser))
        return CliExit::kUsage;
    // -1 marks an option that was not given; intOption leaves it there when the option is absent.
    int backlight = -1, temperature = -1;
    if (!parser.intOption(QStringLiteral("backlight"), 0, 1, backlight)
        || !parser.intOption(QStringLiteral("temperature"), 0, kMaxTemperature, temperature))
        return CliExit::kUsage;
    std::array<std::optional<std::string>, 4> lines;
    for (int n = 0; n < 4; ++n) {
        const QString name = QStringLiteral("line%1").arg(n + 1);
        if (!parser.isSet(name))
            continue;
        const QString text = parser.value(name);
        // The length counts the UTF-16 code units of the text as given.
        if (text.size() > kLineChars)
            return parser.usageError(QStringLiteral("--%1 has %2 characters; the unit's display shows %3 a line")
                                         .arg(name)
                                         .arg(text.size())
                                         .arg(kLineChars));
        // Only 0x20..0xFF pass, so the Latin-1 conversion below loses nothing and control
        // characters are refused.
        for (QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() > 0xFF)
                return parser.usageError(
                    QStringLiteral("--%1 holds '%2', which the unit's display cannot show (one-byte characters only)")
                        .arg(name, QString(c)));
        lines[n] = text.toLatin1().toStdString();
    }
    const bool anyLine = std::any_of(lines.begin(), lines.end(), [](const auto &l) { return l.has_value(); });
    // Because this requires at least one option, frames below always has an entry for
    // frames.back() to mark.
    if (backlight < 0 && temperature < 0 && !anyLine)
        return parser.usageError(QStringLiteral("give at least one of --backlight, --temperature, --line1 .. --line4"));

    // The job is created only after every argument has passed, so bad usage never opens the link.
    CCliLinkJob job(m_io, QStringLiteral("system"), m_progressBar);
    exitCode = job.connect(target);
    if (exitCode != CliExit::kOk)
        return exitCode;
    // Connect filled this document from the unit; each setting below is written into it before its
    // frame is made, so the frame carries the new value.
    CAudio_Data &program = job.document();
    std::vector<CSendData> frames;
    if (backlight >= 0) {
        program.backlight = backlight;
        frames.push_back(program.makeBacklight());
    }
    if (temperature >= 0) {
        program.airTemp = temperature;
        frames.push_back(program.makeTemperature());
    }
    if (anyLine) {
        // The lines not given are sent as the unit reported them when the link opened.
        for (int n = 0; n < 4; ++n)
            if (lines[n])
                program.textSlot[kFirstLineSlot + n] = *lines[n];
        frames.push_back(program.makeInterfaceText());
    }
    frames.back().endsWrite = 1; // the wait ends once the unit has answered this one
    // A frame that cannot be queued ends the command with kLink at once; frames already queued are
    // not waited for.
    for (CSendData &frame : frames)
        if (!job.session().enqueue(std::move(frame)))
            return job.linkError(QStringLiteral("the frames could not be queued on the link"));
    // The job is destroyed on return, which closes the link; the exit code is waitUntil's, either
    // kOk or the failure code the link reported.
    return job.waitUntil([&job] { return job.runner().isOpen() && job.transferAnswered(); });
}

int CDeviceCommands::runCopy(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("copy"), QStringLiteral("FILE --from CH --to CH[,CH...] -o OUT"),
                      QStringLiteral(
                          "Copies one channel's settings onto other channels of the same side in a preset, as the\n"
                          "editor's copy dialog does: gain, polarity, delay, every filter and the gate (inputs) or\n"
                          "the limiter and compressor (outputs). Each target keeps its name, its mute switch and,\n"
                          "for an output, its sources. CH is A..D for an input or 1..8 for an output, within the\n"
                          "preset's model. Nothing is sent to a unit."));
    parser.addPositional(QStringLiteral("FILE"), QStringLiteral("The preset to read (.dia24, .dia26, .dia36, .dia1)."));
    parser.addOption({QStringLiteral("from"), QStringLiteral("The channel copied."), QStringLiteral("CH")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("The channels it is copied onto, separated by commas."),
                      QStringLiteral("CH[,CH...]")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("The preset to write."),
                      QStringLiteral("OUT")});
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;
    const QString path = parser.positional().at(0);
    const QString out = parser.value(QStringLiteral("output"));
    // There is no default output; without -o the command stops before reading anything.
    if (out.isEmpty())
        return parser.usageError(QStringLiteral("give the preset to write with -o OUT"));
    // Both paths are checked by kind, so a data file is refused as either the input or the output.
    for (const QString &file : {path, out})
        if (CCliFiles::kindOf(file) == CCliFiles::Kind::Data)
            return parser.usageError(QStringLiteral("%1 is a data file; copy works on a preset").arg(file));
    if (!parser.isSet(QStringLiteral("from")) || !parser.isSet(QStringLiteral("to")))
        return parser.usageError(QStringLiteral("give the channel to copy with --from and the targets with --to"));

    // The channels the preset's model has.
    const CFileFormats::View view = CCliFiles::viewOf(path);
    // The start layout's input and output counts bound the valid channels; they are taken from the
    // view reported for the path, before the preset is loaded.
    const CScreenLayout &layout = CScreenRow::of(static_cast<CLinkScreen::Kind>(view)).startLayout();
    // Returns 0 (kOk) on success or the usage error's code, so each caller tests the result with a
    // plain if.
    const auto checked = [&](const QString &text, std::optional<Channel> &channel) {
        channel = parseChannel(text);
        if (!channel)
            return parser.usageError(QStringLiteral("'%1' is no channel: give A..D for an input or 1..8 for an output")
                                         .arg(text));
        const int count = channel->isInput ? layout.inputs : layout.outputs;
        if (channel->index >= count)
            return parser.usageError(QStringLiteral("%1 is not on the %2x%3 model of %4")
                                         .arg(channel->text())
                                         .arg(layout.inputs)
                                         .arg(layout.outputs)
                                         .arg(path));
        // Cast so that both returns of the lambda have type int.
        return static_cast<int>(CliExit::kOk);
    };
    std::optional<Channel> from;
    if (const int code = checked(parser.value(QStringLiteral("from")), from))
        return code;
    std::vector<Channel> targets;
    // Empty pieces are dropped, so '1,,2,' names outputs 1 and 2, and a --to of commas alone ends
    // in the error below.
    for (const QString &text : parser.value(QStringLiteral("to")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        std::optional<Channel> to;
        if (const int code = checked(text, to))
            return code;
        // Every target must be on the source's side, because copyChannel is called with a single
        // side for the whole copy.
        if (to->isInput != from->isInput)
            return parser.usageError(QStringLiteral("%1 cannot be copied onto %2: inputs copy onto inputs, outputs "
                                                    "onto outputs")
                                         .arg(from->text(), to->text()));
        targets.push_back(*to);
    }
    if (targets.empty())
        return parser.usageError(QStringLiteral("give at least one channel with --to"));

    auto program = std::make_unique<CAudio_Data>();
    QString message;
    QStringList warnings;
    if (!CCliFiles::loadPreset(path, *program, message, &warnings))
        return parser.fileError(message);
    // Load warnings are printed, but they do not stop the copy.
    CCliFiles::reportWarnings(m_io.err, "copy", warnings);
    // The editor's own copy: no link, so nothing is sent; only the records change.
    CEditService edits(*program);
    const CEdit::Side side = from->isInput ? CEdit::Side::Input : CEdit::Side::Output;
    // Targets are copied in the order given; a channel listed twice is copied twice.
    for (const Channel &to : targets)
        edits.copyChannel(side, from->index, to.index);
    // A failed save returns kFileError with the file layer's message, and no summary is printed.
    if (!CCliFiles::savePreset(out, *program, message))
        return parser.fileError(message);
    QStringList names;
    for (const Channel &to : targets)
        names << to.text();
    m_io.out << "copied " << from->text().toStdString() << " onto " << names.join(QStringLiteral(", ")).toStdString()
             << " in " << out.toStdString() << '\n';
    return CliExit::kOk;
}
