/*
 * Implements the four file commands that registerInto binds to the command table by name. Each run
 * method builds a CCliParser with its usage text, parses the arguments and checks the options,
 * then loads or saves through CCliFiles. "new" saves a default CAudio_Data. "listing" loads a
 * preset and renders a CListingTable either as tab-separated text or as a PDF. "dump" picks preset
 * or data loading by extension and prints JSON, and "restore" reverses it: it decodes JSON from a
 * file or standard input, encodes bytes, reloads those bytes as a check and only then writes.
 * Failures come back as CliExit codes through the parser's usageError and fileError, while loader
 * warnings go to the error stream without stopping the command.
 */
#include "FileCommands.h"

#include "CliCommandTable.h"
#include "CliFiles.h"
#include "CliParser.h"
#include "JsonCodec.h"
#include "ListingPdf.h"

#include "files/DataFile.h"
#include "files/PresetFile.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"
#include "report/ListingTable.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>
#include <memory>
#include <string>

namespace {

/// Reports at most this many problems of one restore; the rest are counted.
constexpr int kMaxReportedProblems = 20;

/// Refuses a data file where a preset is meant; a name without a known extension is taken
/// as a preset.
bool checkPresetPath(const CCliParser &parser, const QString &path, int &exitCode)
{
    // Only the Data kind is refused; Preset and Unknown both pass, so a name such as "out.txt" is
    // handled as a preset.
    if (CCliFiles::kindOf(path) != CCliFiles::Kind::Data)
        return true;
    // The caller returns exitCode when this function returns false, so the usage error's code
    // becomes the command's exit code.
    exitCode = parser.usageError(QStringLiteral("%1 is a %2, not a preset")
                                     .arg(path, CCliFiles::kindDescription(CCliFiles::Kind::Data)));
    return false;
}

// The option range check admits 0..3; this keeps only the DataDefine model constants, which the
// messages give as 0, 2 or 3, so a value of 1 is refused here.
bool isModelCode(int code)
{
    return code == DataDefine::kModel2x4 || code == DataDefine::kModel3x6 || code == DataDefine::kModelDefault;
}

/// The table's header joins its lines with "\r\n"; a terminal wants "\n".
std::string headerLines(const std::string &header)
{
    // For example, "A\r\nB" becomes "A\nB\n": every piece, the last included, ends with '\n', and
    // an empty header gives "\n".
    std::string text;
    for (std::size_t start = 0;;) {
        const std::size_t end = header.find("\r\n", start);
        text += header.substr(start, end == std::string::npos ? std::string::npos : end - start);
        text += '\n';
        if (end == std::string::npos)
            break;
        // Skips both characters of the "\r\n" separator.
        start = end + 2;
    }
    return text;
}

// Cells are joined with a tab between them and none at the end; an empty vector gives an empty
// line.
std::string joinCells(const std::vector<std::string> &cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += cells[i];
    }
    return line;
}

bool readAll(const QString &path, QByteArray &bytes, QString &error)
{
    QFile file(path);
    // "-" opens the process's standard input through the FILE* overload instead of a file of that
    // name.
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : file.open(QIODevice::ReadOnly);
    if (!opened) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    bytes = file.readAll();
    // readAll reports no failure itself, so the device's error state is checked afterwards to
    // catch a read that stopped partway.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

void CFileCommands::registerInto(CCliCommandTable &table)
{
    // Each lambda captures this, so the CFileCommands object must outlive the table that calls it.
    table.add(QStringLiteral("new"), QStringLiteral("write the factory program as a preset file"),
              [this](const QStringList &a) { return runNew(a); });
    table.add(QStringLiteral("listing"), QStringLiteral("print the parameter listing of a preset file"),
              [this](const QStringList &a) { return runListing(a); });
    table.add(QStringLiteral("dump"), QStringLiteral("print a preset or data file as JSON"),
              [this](const QStringList &a) { return runDump(a); });
    table.add(QStringLiteral("restore"), QStringLiteral("write a preset or data file from JSON"),
              [this](const QStringList &a) { return runRestore(a); });
}

int CFileCommands::runNew(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("new"), QStringLiteral("[--model 0|2|3] FILE"),
                      QStringLiteral("Writes the factory program (\"NewProgram\", every channel at its "
                                     "defaults) as a preset file."));
    parser.addOption({QStringLiteral("model"),
                      QStringLiteral("Model code applied to the program: 0 (2x4), 2 (3x6) or 3 "
                                     "(2x6, 3x6 and 4x8 screens; the default)."),
                      QStringLiteral("code")});
    parser.addPositional(QStringLiteral("FILE"), QStringLiteral("The preset to write (.dia24, .dia26, .dia36, .dia1)."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;

    // Used only to validate: when --model is not given it stays at this value, and the program's
    // own model is left unchanged.
    int model = DataDefine::kModelDefault;
    if (!parser.intOption(QStringLiteral("model"), 0, 3, model))
        return CliExit::kUsage;
    if (!isModelCode(model))
        return parser.usageError(QStringLiteral("--model: %1 is not a model code (0, 2 or 3)").arg(model));
    const QString path = parser.positional().at(0);
    if (!checkPresetPath(parser, path, exitCode))
        return exitCode;

    auto program = std::make_unique<CAudio_Data>();
    // Without --model the factory program keeps the model its constructor gave it.
    if (parser.isSet(QStringLiteral("model")))
        program->setModel(model);
    QString message;
    if (!CCliFiles::savePreset(path, *program, message))
        return parser.fileError(message);
    return CliExit::kOk;
}

int CFileCommands::runListing(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("listing"),
                      QStringLiteral("FILE [--variant 0..3] [--layout 0x24|0x26|0x48] [--pdf OUT.pdf]"),
                      QStringLiteral("Prints the parameter listing of a preset: the header, an empty line, the "
                                     "column titles and one line per parameter, cells separated by tabs. With "
                                     "--pdf it writes the printed pages to a PDF file instead."));
    parser.addOption({QStringLiteral("variant"),
                      QStringLiteral("Listing of the 2x4 (0), 2x6 (1), 3x6 (2) or 4x8 (3, the default) screen."),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("layout"),
                      QStringLiteral("Channels of the 4x8 listing: 0x24, 0x26 or 0x48 (the default)."),
                      QStringLiteral("code")});
    parser.addOption({QStringLiteral("pdf"),
                      QStringLiteral("Write the listing as the editor prints it (A4, with header, page numbers "
                                     "and footer) to this PDF file."),
                      QStringLiteral("file")});
    parser.addPositional(QStringLiteral("FILE"), QStringLiteral("The preset to list."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;

    // Defaults when --variant or --layout is absent: the 4x8 listing with the 48-channel layout.
    int variant = CListingTable::Report4x8;
    int layout = DataDefine::kLayout48;
    // --layout is first read as any byte 0..0xFF and then narrowed by isLayoutCode; the error
    // message echoes the raw option text so the user sees what they typed.
    if (!parser.intOption(QStringLiteral("variant"), 0, 3, variant)
        || !parser.intOption(QStringLiteral("layout"), 0, 0xFF, layout))
        return CliExit::kUsage;
    if (!DataDefine::isLayoutCode(layout))
        return parser.usageError(QStringLiteral("--layout: %1 is not a layout code (0x24, 0x26 or 0x48)")
                                     .arg(parser.value(QStringLiteral("layout"))));
    const QString path = parser.positional().at(0);
    if (!checkPresetPath(parser, path, exitCode))
        return exitCode;

    auto program = std::make_unique<CAudio_Data>();
    QString message;
    QStringList warnings;
    if (!CCliFiles::loadPreset(path, *program, message, &warnings))
        return parser.fileError(message);
    // Warnings are printed to the error stream before any output and do not change the exit code.
    CCliFiles::reportWarnings(m_io.err, "listing", warnings);

    const CListingTable table(*program, variant, layout);
    // With --pdf the text listing is not printed at all; the PDF receives only the preset's file
    // name, without its directory.
    if (parser.isSet(QStringLiteral("pdf"))) {
        const QString out = parser.value(QStringLiteral("pdf"));
        if (out.isEmpty())
            return parser.usageError(QStringLiteral("--pdf: the output file name is empty"));
        QString failure;
        if (!CListingPdf::write(table, out, QFileInfo(path).fileName(), failure))
            return parser.fileError(failure);
        return CliExit::kOk;
    }
    // The whole listing is built in one string and written once: the header lines, an empty line,
    // the tab-joined column titles, then one tab-joined line per row.
    std::string text = headerLines(table.header());
    text += '\n';
    std::vector<std::string> titles;
    for (const CListingTable::Column &column : table.columns())
        titles.push_back(column.title);
    text += joinCells(titles) + '\n';
    for (const auto &row : table.rows())
        text += joinCells(row) + '\n';
    m_io.out << text;
    return CliExit::kOk;
}

int CFileCommands::runDump(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("dump"), QStringLiteral("FILE"),
                      QStringLiteral("Prints every field of a preset or device data file as JSON; the kind of "
                                     "file follows from its extension. Names are byte strings: each byte is "
                                     "the character of the same number."));
    parser.addPositional(QStringLiteral("FILE"),
                         QStringLiteral("A preset (.dia24, .dia26, .dia36, .dia1) or data file (.dat24, .dat26, .dat36, .add)."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;

    const QString path = parser.positional().at(0);
    // The kind comes from the extension alone, so a preset saved under a data extension is read as
    // data.
    const CCliFiles::Kind kind = CCliFiles::kindOf(path);
    QJsonObject json;
    QString message;
    QStringList warnings;
    if (kind == CCliFiles::Kind::Preset) {
        auto program = std::make_unique<CAudio_Data>();
        if (!CCliFiles::loadPreset(path, *program, message, &warnings))
            return parser.fileError(message);
        json = CJsonCodec::presetToJson(*program);
    } else if (kind == CCliFiles::Kind::Data) {
        auto store = std::make_unique<CDeviceStore>();
        if (!CCliFiles::loadData(path, *store, message, &warnings))
            return parser.fileError(message);
        json = CJsonCodec::dataToJson(*store);
    } else {
        // An extension that names neither kind is a usage error, and nothing is read.
        return parser.usageError(QStringLiteral("%1: the extension names neither a %2 nor a %3")
                                     .arg(path, CCliFiles::kindDescription(CCliFiles::Kind::Preset),
                                          CCliFiles::kindDescription(CCliFiles::Kind::Data)));
    }
    CCliFiles::reportWarnings(m_io.err, "dump", warnings);
    // Indented output is what restore reads back; the "format" field it carries decides which kind
    // restore accepts.
    m_io.out << QJsonDocument(json).toJson(QJsonDocument::Indented).toStdString();
    return CliExit::kOk;
}

int CFileCommands::runRestore(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("restore"), QStringLiteral("JSON OUT"),
                      QStringLiteral("Writes a preset or device data file from JSON made by 'dump'. Every field "
                                     "must be present and fit its width in the file; nothing is written when "
                                     "one does not."));
    parser.addPositional(QStringLiteral("JSON"), QStringLiteral("The JSON to read; '-' reads standard input."));
    parser.addPositional(QStringLiteral("OUT"),
                         QStringLiteral("The file to write; its extension says whether it is a preset or a data file."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;

    const QString jsonPath = parser.positional().at(0);
    const QString outPath = parser.positional().at(1);
    // The output kind is checked before the JSON is read, so a bad OUT name fails without
    // consuming standard input.
    const CCliFiles::Kind kind = CCliFiles::kindOf(outPath);
    if (kind == CCliFiles::Kind::Unknown)
        return parser.usageError(QStringLiteral("%1: the extension names neither a %2 nor a %3")
                                     .arg(outPath, CCliFiles::kindDescription(CCliFiles::Kind::Preset),
                                          CCliFiles::kindDescription(CCliFiles::Kind::Data)));

    QByteArray text;
    QString error;
    if (!readAll(jsonPath, text, error))
        return parser.fileError(error);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    // The offset is a byte position in the raw input text.
    if (parseError.error != QJsonParseError::NoError)
        return parser.usageError(QStringLiteral("%1: not valid JSON: %2 at offset %3")
                                     .arg(jsonPath, parseError.errorString())
                                     .arg(parseError.offset));
    if (!document.isObject())
        return parser.usageError(QStringLiteral("%1: expected a JSON object").arg(jsonPath));
    const QJsonObject json = document.object();

    // The JSON's format must match the kind named by OUT's extension; for example, a dump of a
    // data file restored to a .dia24 name is refused. A missing format reads as an empty string
    // and also fails.
    const QString expected = QLatin1String(kind == CCliFiles::Kind::Preset ? CJsonCodec::kPresetFormat
                                                                           : CJsonCodec::kDataFormat);
    const QString format = CJsonCodec::formatOf(json);
    if (format != expected)
        return parser.usageError(QStringLiteral("format: \"%1\" does not fit %2, a %3")
                                     .arg(format, outPath, CCliFiles::kindDescription(kind)));

    QStringList problems;
    QStringList warnings;
    std::vector<uint8_t> bytes;
    if (kind == CCliFiles::Kind::Preset) {
        auto program = std::make_unique<CAudio_Data>();
        // The decoder collects every problem it finds instead of stopping at the first one, so one
        // run reports them all.
        problems = CJsonCodec::presetFromJson(json, *program, &warnings);
        if (problems.isEmpty()) {
            // The encoded bytes are reloaded into a scratch program; a rejection there is added as
            // one more problem, so bytes the reader would refuse are never written.
            bytes = CPresetFile::toBytes(*program);
            // What is written must load again; the reader's own checks have the last word.
            auto check = std::make_unique<CAudio_Data>();
            const CFileResult reread = CPresetFile::fromBytes(bytes, *check);
            if (!reread.ok())
                problems << QString::fromStdString(reread.detail);
        }
    } else {
        auto store = std::make_unique<CDeviceStore>();
        problems = CJsonCodec::dataFromJson(json, *store, &warnings);
        if (problems.isEmpty()) {
            // Same round trip for data files: encode, reload into a fresh store, and treat a
            // failed reload as a problem.
            bytes = CDataFile::toBytes(*store);
            auto check = std::make_unique<CDeviceStore>();
            const CFileResult reread = CDataFile::fromBytes(bytes, *check);
            if (!reread.ok())
                problems << QString::fromStdString(reread.detail);
        }
    }
    // Warnings are printed even when the restore then fails.
    CCliFiles::reportWarnings(m_io.err, "restore", warnings);
    if (!problems.isEmpty()) {
        // For example, 45 problems print the first 20 and then "... and 25 more".
        const int shown = std::min<int>(problems.size(), kMaxReportedProblems);
        for (int i = 0; i < shown; ++i)
            m_io.err << "corvane-cli restore: " << problems.at(i).toStdString() << '\n';
        if (problems.size() > shown)
            m_io.err << "corvane-cli restore: ... and " << (problems.size() - shown) << " more\n";
        m_io.err << "corvane-cli restore: nothing written\n";
        // Bad content is counted as a usage error, not a file error, and the output file is never
        // touched.
        return CliExit::kUsage;
    }

    QString message;
    // writeBytes receives the kind as well as the path and bytes.
    if (!CCliFiles::writeBytes(outPath, kind, bytes, message))
        return parser.fileError(message);
    return CliExit::kOk;
}
