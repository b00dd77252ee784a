/*
 * Wraps the preset and data readers and writers for the command-line tool. Paths become native
 * filesystem paths, and each failure becomes the text the matching screen shows plus, where one
 * can be found, a concrete reason. The kind and screen of a file come from its extension, checked
 * against the views in kViews order. The load functions pass clamping warnings to an optional
 * list, and reportWarnings prints them with a cap.
 */
#include "CliFiles.h"

#include "files/DataFile.h"
#include "files/FileIo.h"
#include "files/PresetFile.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <ostream>

namespace {

// kindOf and viewOf test the views in this order and return at the first extension that matches.
constexpr std::array<CFileFormats::View, 4> kViews = {CFileFormats::View2x4, CFileFormats::View2x6,
                                                      CFileFormats::View3x6, CFileFormats::View4x8};

bool hasExtension(const QString &path, const char *extension)
{
    return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

std::filesystem::path nativePath(const QString &path)
{
    // encodeName converts to the local 8-bit file-name encoding before the std::filesystem path is
    // built.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString describe(const QString &path, CFileFormats::Kind kind, const CFileResult &result)
{
    // The screens' texts carry blanks for centring in a message box; a line does not need them.
    const QString text = QString::fromStdString(CFileFormats::messageFor(CCliFiles::viewOf(path), kind, result))
                             .trimmed();
    // The reader's own detail is the reason unless a more specific one is found below.
    QString reason = QString::fromStdString(result.detail);
    if (result.status == CFileResult::CannotOpen) {
        // The stream does not say why; opening the file once more for reading does.
        QFile probe(path);
        // If this probe opens without trouble, the reader's detail stays as the reason.
        if (!probe.open(QIODevice::ReadOnly))
            reason = QStringLiteral("%1: %2").arg(path, probe.errorString());
    } else if (result.status == CFileResult::CannotCreate) {
        // A failed create gets its own reason only when the path is a folder or its parent folder
        // is missing; otherwise the detail stays.
        const QFileInfo info(path);
        if (info.isDir())
            reason = QStringLiteral("%1: is a folder").arg(path);
        else if (!info.absoluteDir().exists())
            reason = QStringLiteral("%1: the folder does not exist").arg(path);
    }
    // An empty reason leaves the screen text as it is; otherwise the reason follows it in
    // parentheses.
    return reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, reason);
}

void collect(const CFileResult &result, QStringList *warnings)
{
    // A null list means the caller wants no warnings, and they are dropped.
    if (!warnings)
        return;
    for (const std::string &w : result.warnings)
        *warnings << QString::fromStdString(w);
}

/// Prints at most this many warnings of one file; the rest are counted.
constexpr int kMaxWarnings = 20;

} // namespace

CCliFiles::Kind CCliFiles::kindOf(const QString &path)
{
    for (CFileFormats::View view : kViews) {
        if (hasExtension(path, CFileFormats::entry(view, CFileFormats::Preset).extension))
            return Kind::Preset;
        if (hasExtension(path, CFileFormats::entry(view, CFileFormats::Data).extension))
            return Kind::Data;
    }
    return Kind::Unknown;
}

CFileFormats::View CCliFiles::viewOf(const QString &path)
{
    for (CFileFormats::View view : kViews)
        if (hasExtension(path, CFileFormats::entry(view, CFileFormats::Preset).extension)
            || hasExtension(path, CFileFormats::entry(view, CFileFormats::Data).extension))
            return view;
    return CFileFormats::View4x8;
}

QString CCliFiles::kindDescription(Kind kind)
{
    switch (kind) {
    case Kind::Preset:
        return QStringLiteral("preset (.dia24, .dia26, .dia36, .dia1)");
    case Kind::Data:
        return QStringLiteral("data file (.dat24, .dat26, .dat36, .add)");
    case Kind::Unknown:
        break;
    }
    // Unknown, and any value outside the enum, reach this fallback.
    return QStringLiteral("file of unknown kind");
}

bool CCliFiles::loadPreset(const QString &path, CAudio_Data &program, QString &message, QStringList *warnings)
{
    const CFileResult result = CPresetFile::load(nativePath(path), program);
    // Warnings are collected even when the load fails, so a caller can print them along with the
    // message.
    collect(result, warnings);
    if (!result.ok())
        message = describe(path, CFileFormats::Preset, result);
    return result.ok();
}

bool CCliFiles::savePreset(const QString &path, const CAudio_Data &program, QString &message)
{
    const CFileResult result = CPresetFile::save(nativePath(path), program);
    if (!result.ok())
        message = describe(path, CFileFormats::Preset, result);
    return result.ok();
}

bool CCliFiles::loadData(const QString &path, CDeviceStore &store, QString &message, QStringList *warnings)
{
    const CFileResult result = CDataFile::load(nativePath(path), store);
    collect(result, warnings);
    if (!result.ok())
        message = describe(path, CFileFormats::Data, result);
    return result.ok();
}

bool CCliFiles::saveData(const QString &path, const CDeviceStore &store, QString &message)
{
    const CFileResult result = CDataFile::save(nativePath(path), store);
    if (!result.ok())
        message = describe(path, CFileFormats::Data, result);
    return result.ok();
}

void CCliFiles::reportWarnings(std::ostream &err, const char *command, const QStringList &warnings)
{
    // With 25 warnings, 20 lines are printed and then "... and 5 more".
    const int shown = std::min<int>(warnings.size(), kMaxWarnings);
    for (int i = 0; i < shown; ++i)
        err << "corvane-cli " << command << ": warning: " << warnings.at(i).toStdString() << '\n';
    if (warnings.size() > shown)
        err << "corvane-cli " << command << ": warning: ... and " << (warnings.size() - shown) << " more\n";
}

bool CCliFiles::writeBytes(const QString &path, Kind kind, const std::vector<uint8_t> &bytes, QString &message)
{
    const CFileResult result = CFileIo::writePath(nativePath(path), bytes);
    if (!result.ok())
        message = describe(path, kind == Kind::Data ? CFileFormats::Data : CFileFormats::Preset, result);
    return result.ok();
}
