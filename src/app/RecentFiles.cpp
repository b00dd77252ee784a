/*
 * Keeps a bounded list of recent file paths in memory, mirrored to a single settings key; each
 * change rewrites that key and syncs it.
 */
#include "app/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QString normalised(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

CRecentFiles::CRecentFiles(QSettings &settings, int maxFiles) : m_settings(settings), m_max(maxFiles)
{
    // A list edited by hand may hold blanks, repeats or more entries than the menu shows.
    const QStringList stored = m_settings.value(QString::fromLatin1(kSettingsKey)).toStringList();
    for (const QString &path : stored) {
        // Stored entries are kept as written, not normalised: the first `m_max` distinct non-empty
        // ones.
        if (!path.isEmpty() && !m_files.contains(path) && m_files.size() < m_max)
            m_files << path;
    }
}

void CRecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString file = normalised(path);
    // Example: [B, A] plus A gives [A, B]. With four entries and a limit of 4, adding E drops the
    // oldest.
    m_files.removeAll(file);
    m_files.prepend(file);
    while (m_files.size() > m_max)
        m_files.removeLast();
    save();
}

void CRecentFiles::remove(const QString &path)
{
    // The normalised path is tried first, then the raw text, so an entry read unnormalised from
    // the settings can still be removed. The raw text is not tried once the normalised path has
    // matched.
    if (m_files.removeAll(normalised(path)) > 0 || m_files.removeAll(path) > 0)
        save();
}

void CRecentFiles::clear()
{
    m_files.clear();
    save();
}

void CRecentFiles::save()
{
    m_settings.setValue(QString::fromLatin1(kSettingsKey), m_files);
    // Synced at once so that another running editor reads the new list.
    m_settings.sync();
}
