#pragma once

#include "files/FileResult.h"
#include "files/FileSystemCalls.h"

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
    /// Replaces the file with the image, or leaves it byte for byte as it was: the image goes
    /// into a temporary file in the same folder, which is flushed to the disk and then
    /// renamed over the target (taking the target's permission bits when there is one). A
    /// symbolic link is followed, so the file it names is replaced and the link stays.
    static CFileResult writePath(const std::filesystem::path &path, const std::vector<uint8_t> &bytes);
    /// The same with the system calls a test can make fail.
    static CFileResult writePath(const std::filesystem::path &path, const std::vector<uint8_t> &bytes,
                                 const CFileSystemCalls &calls);
};
