#pragma once

#include "files/FileFormats.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <iosfwd>
#include <vector>


class CAudio_Data;
class CDeviceStore;

/// The tool's access to preset and data files: the kind of a file from its extension, and
/// loading and saving with the failure text the processor screen for that extension shows,
/// followed by the reason.
class CCliFiles {
public:
    enum class Kind { Unknown, Preset, Data };

    /// ".dia24", ".dia26", ".dia36", ".dia1" are presets; ".dat24", ".dat26", ".dat36",
    /// ".add" data files (case ignored); anything else is Unknown.
    static Kind kindOf(const QString &path);
    /// The screen whose messages a file gets: by its extension, the 4x8 screen otherwise.
    static CFileFormats::View viewOf(const QString &path);
    /// "preset (.dia24, .dia26, .dia36, .dia1)" or "data file (.dat24, .dat26, .dat36, .add)".
    static QString kindDescription(Kind kind);

    /// Each returns true on success; otherwise message holds the screen's text and the reason
    /// ("File read Error! (cannot open x.dia1)").
    /// warnings, when given, receives the values that were clamped into the unit's range.
    static bool loadPreset(const QString &path, CAudio_Data &program, QString &message,
                           QStringList *warnings = nullptr);
    static bool savePreset(const QString &path, const CAudio_Data &program, QString &message);
    static bool loadData(const QString &path, CDeviceStore &store, QString &message,
                         QStringList *warnings = nullptr);
    static bool saveData(const QString &path, const CDeviceStore &store, QString &message);
    /// Prints "corvane-cli COMMAND: warning: ..." for each warning, at most 20, then a count.
    static void reportWarnings(std::ostream &err, const char *command, const QStringList &warnings);
    /// Writes a file image that has already been encoded.
    static bool writeBytes(const QString &path, Kind kind, const std::vector<uint8_t> &bytes, QString &message);
};
