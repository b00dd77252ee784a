#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

/// What one run of corvane-cli gave back.
struct CCliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    /// Output lines without their line breaks.
    std::vector<std::string> lines() const;
};

/// Runs the built corvane-cli in a temporary working folder of its own.
class CCliRunner {
public:
    CCliRunner();
    CCliRun run(const QStringList &arguments, const QByteArray &input = {}) const;
    /// A path inside the working folder.
    QString path(const QString &name) const;
    QByteArray readFile(const QString &name) const;
    void writeFile(const QString &name, const QByteArray &bytes) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
};
