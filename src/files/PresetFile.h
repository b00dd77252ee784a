#pragma once

#include "files/FileResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

class CAudio_Data;

/// A preset file: one whole program (name, inputs A..D, outputs 1..8 with all their
/// filters) as a flat little-endian stream without header or checksum. Every model writes
/// all 12 channels.
///
/// Loading is all or nothing: the whole file is first decoded without storing a field, and
/// the program is overwritten only when that pass reached the end cleanly. A file that ends
/// early, holds a string longer than what is left, a channel index, band id or group code
/// out of place, a value outside the unit's range for its field (CUnitRanges; band gain
/// -30..+15 dB, bandwidth 0.05..3.00 octaves, not a number), or bytes after the last output,
/// leaves the program as it was and reports why. Fields the unit hands back unchecked are
/// clamped instead, with a warning in the result.
class CPresetFile {
public:
    /// Size of a file holding the factory program with its default names.
    static constexpr std::size_t kFactorySize = 5095;
    static constexpr std::size_t kFilterRecordSize = 44;
    /// No preset comes near this; a longer file is refused before it is decoded.
    static constexpr std::size_t kMaxFileSize = 16u << 20;

    static std::vector<uint8_t> toBytes(const CAudio_Data &program);
    /// Overwrites the program's file fields and recomputes its responses on success only.
    static CFileResult fromBytes(const std::vector<uint8_t> &bytes, CAudio_Data &program);

    static CFileResult write(std::ostream &out, const CAudio_Data &program);
    static CFileResult read(std::istream &in, CAudio_Data &program);
    static CFileResult save(const std::filesystem::path &path, const CAudio_Data &program);
    static CFileResult load(const std::filesystem::path &path, CAudio_Data &program);
};
