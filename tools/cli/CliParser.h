#pragma once

#include "CliStreams.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

/// One command's argument parser: options, positional arguments, "--help", and numbers
/// checked against their ranges, with the messages and exit codes every command shares.
class CCliParser {
public:
    /// command: the name after "corvane-cli"; synopsis: what follows it in the usage line
    /// ("[--model 0|2|3] FILE"); description: a few lines on what the command does.
    CCliParser(CCliStreams io, QString command, QString synopsis, QString description);

    void addOption(const QCommandLineOption &option);
    /// A positional argument, for the help text and the argument count check.
    void addPositional(const QString &name, const QString &description);

    /// Parses the command's arguments (arguments[0] names the command). Returns true when
    /// the command should run; otherwise exitCode holds 0 after printing the help, or 2
    /// after printing the parse error.
    bool parse(const QStringList &arguments, int &exitCode);

    bool isSet(const QString &name) const { return m_parser.isSet(name); }
    QString value(const QString &name) const { return m_parser.value(name); }
    QStringList positional() const { return m_parser.positionalArguments(); }
    QString helpText() const;

    /// Reads an integer option (decimal, or hexadecimal with 0x) into value when it is set.
    /// An unparsable or out-of-range value prints a message and returns false.
    bool intOption(const QString &name, int min, int max, int &value);
    /// The same for a number with decimals.
    bool doubleOption(const QString &name, double min, double max, double &value);

    /// Prints "corvane-cli <command>: message" and a pointer to --help; returns 2.
    int usageError(const QString &message) const;
    /// Prints "corvane-cli <command>: message"; returns 1.
    int fileError(const QString &message) const;

private:
    CCliStreams m_io;
    QString m_command;
    QString m_synopsis;
    QCommandLineParser m_parser;
    int m_positionalCount = 0;
};
