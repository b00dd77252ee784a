#pragma once

#include "files/FileResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

/// Moves a file's whole byte image between memory and a stream or a path. Files are read
/// whole before they are decoded, so decoding never meets a half-read stream; a stream
/// longer than maxBytes is refused rather than held.
class CFileIo {
public:
    static CFileResult readStream(std::istream &in, std::vector<uint8_t> &bytes, std::size_t maxBytes);
    static CFileResult readPath(const std::filesystem::path &path, std::vector<uint8_t> &bytes,
                                std::size_t maxBytes);
    static CFileResult writeStream(std::ostream &out, const std::vector<uint8_t> &bytes);
    /// Creates or truncates the file and writes the image.
    static CFileResult writePath(const std::filesystem::path &path, const std::vector<uint8_t> &bytes);
};
