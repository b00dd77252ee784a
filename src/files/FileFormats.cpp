#include "files/FileFormats.h"

#include <array>

namespace {

using Entry = CFileFormats::Entry;

// Preset files, per view: 2x4, 2x6, 3x6, 4x8.
constexpr std::array<Entry, 4> kPresets = {{
    {".dia24", "*.dia24", "All files", "All files", "", CFileFormats::kFileReadError24,
     CFileFormats::kMusicFileWriteError},
    {".dia26", "*.dia26", "All files", "All files", "", CFileFormats::kFileReadError,
     CFileFormats::kMusicFileWriteError},
    {".dia36", "*.dia36", "All files", "All files", "", CFileFormats::kFileReadError,
     CFileFormats::kMusicFileWriteError},
    // the 4x8 view opens presets of its own and of the "qx48" kind, and keeps its own start paths
    {".dia1", "", ".dia1;*.qx48", "*.dia1", "*DEM", CFileFormats::kFileReadError48,
     CFileFormats::kMusicFileWriteError48},
}};

// Device data files (the 30 stored programs), per view. The 4x8 view moves them between
// the unit and a file.
constexpr std::array<Entry, 4> kData = {{
    {".dat24", "*.dat24", "All files", "All files", "", CFileFormats::kFileReadError24,
     CFileFormats::kMusicFileWriteError},
    {".dat26", "*.dat26", "All files", "All files", "", CFileFormats::kFileReadError,
     CFileFormats::kMusicFileWriteError},
    {".dat36", "*.dat36", "All files", "All files", "", CFileFormats::kFileReadError,
     CFileFormats::kMusicFileWriteError},
    {".add", "*.add", "All files", "All files", "", CFileFormats::kFileReadError48,
     CFileFormats::kFileWriteError48},
}};

} // namespace

const CFileFormats::Entry &CFileFormats::entry(View view, Kind kind)
{
    const auto &table = kind == Preset ? kPresets : kData;
    return table.at(static_cast<std::size_t>(view));
}

std::string CFileFormats::withExtension(const std::string &path, const std::string &extension)
{
    if (extension.empty() || path.find(extension) != std::string::npos)
        return path;
    return path + extension;
}

std::string CFileFormats::messageFor(View view, Kind kind, const CFileResult &result)
{
    if (result.ok())
        return {};
    const Entry &e = entry(view, kind);
    return result.isWriteError() ? e.writeError : e.readError;
}
