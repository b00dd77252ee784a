#pragma once

#include <QString>
#include <QStringList>

class QSettings;

/// The most-recently-used preset files, newest first, kept in the application's settings.
/// Every change is written at once, so a second editor started later sees it.
class CRecentFiles {
public:
    static constexpr int kMaxFiles = 4;
    static constexpr const char *kSettingsKey = "recentFiles";

    /// Reads the list from `settings` (held by reference; it must outlive this object).
    explicit CRecentFiles(QSettings &settings, int maxFiles = kMaxFiles);

    /// Puts the file first (by its absolute path), dropping an older entry of the same file
    /// and whatever falls beyond the limit.
    void add(const QString &path);
    /// Drops a file, e.g. one that could no longer be read.
    void remove(const QString &path);
    void clear();

    QStringList files() const { return m_files; }
    int maxFiles() const { return m_max; }

private:
    void save();

    QSettings &m_settings;
    int m_max;
    QStringList m_files;
};
