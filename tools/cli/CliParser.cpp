/*
 * Wraps QCommandLineParser for one command, so that every command prints help, usage errors and
 * file errors in the same form and returns the shared exit codes. A command adds its options and
 * positionals, then calls parse. It then reads values through isSet and value, or through the
 * range-checked intOption and doubleOption, which print their own message and return false.
 */
#include "CliParser.h"

#include <cmath>

namespace {
const char *const kProgram = "corvane-cli";
}

CCliParser::CCliParser(CCliStreams io, QString command, QString synopsis, QString description)
    : m_io(io), m_command(std::move(command)), m_synopsis(std::move(synopsis))
{
    m_parser.setApplicationDescription(description);
    // A single dash before a word reads as a long option, so -port works like --port; options may
    // also follow the positional arguments.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // Every command gets -h/--help here, and parse answers it before counting positionals.
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Displays this help.")));
}

void CCliParser::addOption(const QCommandLineOption &option)
{
    m_parser.addOption(option);
}

void CCliParser::addPositional(const QString &name, const QString &description)
{
    m_parser.addPositionalArgument(name, description);
    ++m_positionalCount;
}

QString CCliParser::helpText() const
{
    // Qt's first line names the executable's path; the command's own usage line replaces it.
    QString text = m_parser.helpText();
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    // The cut keeps the newline, so the command's own usage line simply takes the place of Qt's
    // first line.
    if (firstBreak >= 0)
        text.remove(0, firstBreak);
    return QStringLiteral("Usage: %1 %2 %3").arg(QLatin1String(kProgram), m_command, m_synopsis) + text;
}

bool CCliParser::parse(const QStringList &arguments, int &exitCode)
{
    if (!m_parser.parse(arguments)) {
        exitCode = usageError(m_parser.errorText());
        return false;
    }
    // Help stops the command with exit code 0, and it takes effect even when positionals are
    // missing.
    if (m_parser.isSet(QStringLiteral("help"))) {
        m_io.out << helpText().toStdString();
        exitCode = CliExit::kOk;
        return false;
    }
    const qsizetype count = m_parser.positionalArguments().size();
    // The count must match exactly; with one positional declared, 'a b' reports 'b', the first
    // argument beyond those expected.
    if (count != m_positionalCount) {
        exitCode = usageError(count < m_positionalCount
                                  ? QStringLiteral("missing argument")
                                  : QStringLiteral("unexpected argument '%1'")
                                        .arg(m_parser.positionalArguments().at(m_positionalCount)));
        return false;
    }
    exitCode = CliExit::kOk;
    return true;
}

bool CCliParser::intOption(const QString &name, int min, int max, int &value)
{
    // An absent option is not an error, and value keeps the caller's default.
    if (!m_parser.isSet(name))
        return true;
    const QString text = m_parser.value(name).trimmed();
    bool ok = false;
    // Base 0 follows the C conventions, so '0x10' reads as 16 and a leading zero means octal
    // ('010' is 8).
    const qlonglong parsed = text.toLongLong(&ok, 0);
    if (!ok) {
        usageError(QStringLiteral("--%1: '%2' is not a whole number").arg(name, text));
        return false;
    }
    // The range is checked on the 64-bit value before narrowing, so a huge number is refused
    // instead of wrapping into range.
    if (parsed < min || parsed > max) {
        usageError(QStringLiteral("--%1: %2 is out of range (%3..%4)").arg(name, text).arg(min).arg(max));
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool CCliParser::doubleOption(const QString &name, double min, double max, double &value)
{
    if (!m_parser.isSet(name))
        return true;
    const QString text = m_parser.value(name).trimmed();
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    // Infinities and NaN are refused even when the text converts.
    if (!ok || !std::isfinite(parsed)) {
        usageError(QStringLiteral("--%1: '%2' is not a number").arg(name, text));
        return false;
    }
    if (parsed < min || parsed > max) {
        usageError(QStringLiteral("--%1: %2 is out of range (%3..%4)").arg(name, text).arg(min).arg(max));
        return false;
    }
    value = parsed;
    return true;
}

int CCliParser::usageError(const QString &message) const
{
    m_io.err << kProgram << ' ' << m_command.toStdString() << ": " << message.toStdString() << '\n'
             << "Try '" << kProgram << ' ' << m_command.toStdString() << " --help'.\n";
    return CliExit::kUsage;
}

int CCliParser::fileError(const QString &message) const
{
    m_io.err << kProgram << ' ' << m_command.toStdString() << ": " << message.toStdString() << '\n';
    return CliExit::kFileError;
}
