/*
 * Moves whole files between byte vectors and streams or paths, turning each failure into a
 * CFileResult with a readable reason. Reads come in 4096-byte chunks under a size cap. A path is
 * written through a temporary file in the target's folder: the bytes are written, synced with
 * fsync and closed, then renamed over the target, and finally the folder is synced. A failure
 * before the rename removes the temporary and leaves an existing file as it was. The
 * three-argument writePath sends write, fsync and rename through the given CFileSystemCalls; the
 * two-argument overload passes a default-constructed one.
 */
#include "files/FileIo.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The system's text for an error number, as running text ("no space left on device").
std::string reason(int error)
{
    // The first letter is lowered so the text reads inside a sentence: "No space left on device"
    // becomes "no space left on device".
    std::string text = std::strerror(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

CFileResult CFileIo::readStream(std::istream &in, std::vector<uint8_t> &bytes, std::size_t maxBytes)
{
    // The vector is cleared first, so after a failure it holds at most the bytes received before
    // that failure.
    bytes.clear();
    if (!in)
        return CFileResult::failure(CFileResult::ReadFailed, 0, "the stream cannot be read");
    std::array<char, 4096> chunk{};
    while (true) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // Subtracting from maxBytes instead of adding to size() cannot overflow, since size()
        // never exceeds maxBytes. A file of exactly maxBytes passes, because the read that finds
        // its end returns 0 bytes.
        if (got > maxBytes - bytes.size())
            return CFileResult::failure(CFileResult::TooLarge, maxBytes,
                                        "the file is longer than " + std::to_string(maxBytes) + " bytes");
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        // bad() is tested after the insert, so the reported offset counts every byte received.
        if (in.bad())
            return CFileResult::failure(CFileResult::ReadFailed, bytes.size(), "the stream failed while reading");
        // A short read sets eof, which ends the loop. A read of zero bytes ends it as well.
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
    // The write is skipped on a stream that has already failed, and the flush runs only after a
    // good write. Every failure is reported once, as WriteFailed.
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
    return writePath(path, bytes, CFileSystemCalls());
}

CFileResult CFileIo::writePath(const std::filesystem::path &path, const std::vector<uint8_t> &bytes,
                               const CFileSystemCalls &calls)
{
    namespace fs = std::filesystem;
    const std::string shown = path.string();
    // A path such as "folder/" has no file name and is refused before anything is created.
    if (path.empty() || !path.has_filename())
        return CFileResult::failure(CFileResult::CannotCreate, 0, "cannot create \"" + shown + "\": no file name");

    // Renaming over a symbolic link would replace the link; the file it names is meant.
    std::error_code ec;
    fs::path target = path;
    // If the link cannot be resolved, ec is set and the link's own path stays the target.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec)
            target = resolved;
    }

    struct stat old {};
    // The old file's mode is kept for the fchmod below. A folder at the target is refused rather
    // than replaced.
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return CFileResult::failure(CFileResult::CannotCreate, 0, "cannot create " + shown + ": it is a folder");

    // The temporary file sits in the target's folder so the rename stays on one filesystem.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temporary;
    int fd = -1;
    // O_EXCL refuses any existing name, and EEXIST moves on to the next attempt number. This
    // allows 101 attempts (0 to 100) before giving up.
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-"
                              + std::to_string(attempt));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100))
            return CFileResult::failure(CFileResult::CannotCreate, 0,
                                        "cannot create " + shown + ": " + reason(errno) + " (writing in "
                                            + folder.string() + ")");
    }
    // The new file keeps the old one's permission bits; a new file gets the umask's.
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);

    // errno is saved first because close and unlink may change it.
    auto abandon = [&](const std::string &what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return CFileResult::failure(CFileResult::WriteFailed, 0,
                                    what + " " + shown + " failed: " + reason(error) + "; "
                                        + (exists ? shown + " is left as it was" : "nothing was written"));
    };

    const uint8_t *data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, left);
        // An interrupted write is retried. A write of zero bytes is reported as EIO so that the
        // reason is not a stale errno.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return abandon("writing");
        }
        // A partial write moves the data pointer forward, and the loop writes the rest.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must reach the disk before the name points to it. Otherwise a crash after the
    // rename could leave an empty or partial file under the target's name.
    if (calls.fsync(fd) != 0)
        return abandon("flushing");
    // The descriptor is released even when close fails, so only the temporary file's name is left
    // to remove.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return CFileResult::failure(CFileResult::WriteFailed, 0,
                                    "closing " + shown + " failed: " + reason(error) + "; "
                                        + (exists ? shown + " is left as it was" : "nothing was written"));
    }
    // rename replaces the target in one step. If it fails, the old file remains whole and only the
    // temporary is removed.
    if (calls.rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return CFileResult::failure(CFileResult::WriteFailed, 0,
                                    "replacing " + shown + " failed: " + reason(error) + "; "
                                        + (exists ? shown + " is left as it was" : "nothing was written"));
    }
    // The rename itself reaches the disk with the folder; a failure here loses nothing.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return CFileResult::success();
}
