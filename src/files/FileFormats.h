#pragma once

#include "files/FileResult.h"

#include <string>

/// What each processor view uses for its files: extensions, the start names and filter
/// texts of its file dialogs, and the fixed messages it shows when a file fails.
/// The views differ only in this data; the file formats are the same for all four.
class CFileFormats {
public:
    enum View { View2x4, View2x6, View3x6, View4x8 };
    enum Kind { Preset, Data };

    struct Entry {
        const char *extension;    // appended to a chosen path that does not contain it
        const char *initialName;  // the file name a save or open dialog starts with
        const char *openFilter;   // filter text of the open dialog
        const char *saveFilter;   // filter text of the save dialog
        const char *defaultExt;   // default extension of the open dialog ("" = none)
        const char *readError;    // the file cannot be opened or read
        const char *writeError;   // the file cannot be created or written
    };

    /// The entry of a view's preset (".dia24" ...) or data (".dat24" ... ".add") files.
    static const Entry &entry(View view, Kind kind);

    /// The path unchanged when it contains the extension anywhere (also before a further
    /// suffix, and compared case by case as typed), else the path with the extension appended.
    static std::string withExtension(const std::string &path, const std::string &extension);

    /// The fixed message the operator sees for a failed result: the entry's write error for
    /// a failed save, its read error for anything else. Empty for a success.
    static std::string messageFor(View view, Kind kind, const CFileResult &result);

    /// The system's own failure texts, blanks included.
    static constexpr const char *kMusicFileWriteError = "MusicFile Write Error";
    static constexpr const char *kMusicFileWriteError48 = "MusicFile Write Error!";
    static constexpr const char *kFileReadError24 = "  File read Error!  ";
    static constexpr const char *kFileReadError = "File read Error";
    static constexpr const char *kFileReadError48 = "File read Error!";
    static constexpr const char *kFileWriteError48 = "File Write Error!";
};
