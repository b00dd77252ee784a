#pragma once

#include "files/FileResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

class CDeviceStore;

/// A device data file: the 30 stored programs in the unit's compact form, slots 1..30 in
/// order, with no header, count or checksum.
///
/// Loading is all or nothing: the file is decoded into a scratch copy of the store, which
/// replaces the store only when all 30 programs were read and nothing follows them.
/// Fields the file does not hold (a program's spare byte) keep their values. Values outside
/// the unit's range are refused or clamped as in a preset (CUnitRanges).
class CDataFile {
public:
    /// A program with empty names: 1 + 4 x 83 + 8 x 73 bytes; the file is 30 of them.
    static constexpr std::size_t kEmptyProgramSize = 917;
    static constexpr std::size_t kEmptyNamesSize = 30 * kEmptyProgramSize;
    static constexpr std::size_t kMaxFileSize = 16u << 20;

    static std::vector<uint8_t> toBytes(const CDeviceStore &store);
    static CFileResult fromBytes(const std::vector<uint8_t> &bytes, CDeviceStore &store);

    static CFileResult write(std::ostream &out, const CDeviceStore &store);
    static CFileResult read(std::istream &in, CDeviceStore &store);
    static CFileResult save(const std::filesystem::path &path, const CDeviceStore &store);
    static CFileResult load(const std::filesystem::path &path, CDeviceStore &store);
};
