#include "files/FileIo.h"

#include <array>
#include <fstream>
#include <istream>
#include <ostream>

CFileResult CFileIo::readStream(std::istream &in, std::vector<uint8_t> &bytes, std::size_t maxBytes)
{
    bytes.clear();
    if (!in)
        return CFileResult::failure(CFileResult::ReadFailed, 0, "the stream cannot be read");
    std::array<char, 4096> chunk{};
    while (true) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > maxBytes - bytes.size())
            return CFileResult::failure(CFileResult::TooLarge, maxBytes,
                                        "the file is longer than " + std::to_string(maxBytes) + " bytes");
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        if (in.bad())
            return CFileResult::failure(CFileResult::ReadFailed, bytes.size(), "the stream failed while reading");
        if (in.eof() || got == 0)
            break;
    }
    return CFileResult::success();
}

CFileResult CFileIo::readPath(const std::filesystem::path &path, std::vector<uint8_t> &bytes,
                              std::size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return CFileResult::failure(CFileResult::CannotOpen, 0, "cannot open " + path.string());
    return readStream(in, bytes, maxBytes);
}

CFileResult CFileIo::writeStream(std::ostream &out, const std::vector<uint8_t> &bytes)
{
    if (out)
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out)
        out.flush();
    if (!out)
        return CFileResult::failure(CFileResult::WriteFailed, 0, "the stream failed while writing");
    return CFileResult::success();
}

CFileResult CFileIo::writePath(const std::filesystem::path &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
        return CFileResult::failure(CFileResult::CannotCreate, 0, "cannot create " + path.string());
    CFileResult result = writeStream(out, bytes);
    out.close();
    if (result.ok() && out.fail())
        return CFileResult::failure(CFileResult::WriteFailed, 0, "closing " + path.string() + " failed");
    return result;
}
