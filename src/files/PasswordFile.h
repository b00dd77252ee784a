#pragma once

#include "files/FileResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

/// The password file "sn.dia" in the program's current directory: one length-prefixed
/// string, the lock password of at most 8 characters. A longer stored string is kept as
/// its first 8; a file with anything after the string is refused and the password is left
/// as it was. Hiding the file is the platform layer's job.
class CPasswordFile {
public:
    static constexpr const char *kFileName = "sn.dia";
    static constexpr std::size_t kMaxLength = 8;
    /// A password file is a few bytes; anything longer is not one.
    static constexpr std::size_t kMaxFileSize = 1u << 16;

    /// The file's full path in a directory.
    static std::filesystem::path pathIn(const std::filesystem::path &directory);

    static std::vector<uint8_t> toBytes(const std::string &password);
    static CFileResult fromBytes(const std::vector<uint8_t> &bytes, std::string &password);

    static CFileResult write(std::ostream &out, const std::string &password);
    static CFileResult read(std::istream &in, std::string &password);
    static CFileResult save(const std::filesystem::path &path, const std::string &password);
    static CFileResult load(const std::filesystem::path &path, std::string &password);
};
