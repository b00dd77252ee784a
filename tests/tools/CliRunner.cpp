/*
 * Runs the built corvane-cli as a child process whose working folder is a temporary directory
 * owned by each CCliRunner, and gives path, read, write and exists helpers inside that same folder
 * so tests and the program share files. run blocks until the process ends; failing to start,
 * timing out or crashing leaves exitCode at -1 and both streams empty, which a test's exit-code
 * assertion then catches.
 */
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>

std::vector<std::string> CCliRun::lines() const
{
    std::vector<std::string> result;
    std::size_t start = 0;
    // Empty output gives no lines, a trailing "\n" adds no empty last line, and a final line
    // without "\n" is still kept.
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        if (end == std::string::npos) {
            result.push_back(out.substr(start));
            break;
        }
        result.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

CCliRunner::CCliRunner() = default;

CCliRun CCliRunner::run(const QStringList &arguments, const QByteArray &input) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(CORVANE_CLI_PATH), arguments);
    CCliRun result;
    if (!process.waitForStarted(60000))
        return result;
    if (!input.isEmpty())
        process.write(input);
    // Closing stdin even when there is no input lets a command that reads it see end of input
    // instead of waiting until the timeout.
    process.closeWriteChannel();
    // generous: a loaded CI machine may be slow to start a process
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

QString CCliRunner::path(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QByteArray CCliRunner::readFile(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void CCliRunner::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

bool CCliRunner::exists(const QString &name) const
{
    return QFile::exists(path(name));
}
