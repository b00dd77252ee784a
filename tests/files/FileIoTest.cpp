/*
 * Tests CFileIo::writePath, which saves an image to a path through a CFileSystemCalls object whose
 * write, fsync and rename a test can override. FailingCalls makes one of those calls fail. A
 * failed save must then give WriteFailed with a detail naming the step, the path and the system's
 * reason, leave the old file byte for byte, and add no name to the folder. A forked child under a
 * real file-size limit checks the same without overrides. Further tests cover kept permissions,
 * saves through a symbolic link and paths that cannot be created, each in its own ScratchFolder.
 */
#include "files/FileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

/// A folder of its own per test, removed afterwards.
class ScratchFolder {
public:
    // The process id keeps concurrent runs apart, and the name keeps the tests apart.
    explicit ScratchFolder(const std::string &name)
        : m_path(fs::temp_directory_path() / ("corvane_fileio_" + name + "_" + std::to_string(::getpid())))
    {
        // Clears anything left at this path before creating the folder, so names() sees only what
        // the test makes.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchFolder() { fs::remove_all(m_path); }
    const fs::path &path() const { return m_path; }
    /// The names in the folder, to see that no temporary file is left behind.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        // Sorted so the result can be compared with a fixed vector, whatever order the directory
        // lists its entries in.
        for (const auto &entry : fs::directory_iterator(m_path))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    fs::path m_path;
};

Bytes readAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes pattern(std::size_t size, uint8_t seed)
{
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

/// Writes the first half of what it is given, then fails as the named call would on a
/// full disk or a dying device.
class FailingCalls : public CFileSystemCalls {
public:
    enum Step { Write, Fsync, Rename };
    FailingCalls(Step step, int error) : m_step(step), m_error(error) {}
    ssize_t write(int fd, const void *data, std::size_t size) const override
    {
        if (m_step != Write)
            return CFileSystemCalls::write(fd, data, size);
        // The first write call writes half the requested bytes and reports that count, so the
        // caller sees a short write and has to call again. The next call fails with m_error.
        // Passed 27510 bytes, it writes 13755 and then returns -1.
        if (!m_wroteHalf) {
            m_wroteHalf = true;
            return CFileSystemCalls::write(fd, data, size / 2);
        }
        errno = m_error;
        return -1;
    }
    int fsync(int fd) const override
    {
        if (m_step != Fsync)
            return CFileSystemCalls::fsync(fd);
        errno = m_error;
        return -1;
    }
    int rename(const char *from, const char *to) const override
    {
        if (m_step != Rename)
            return CFileSystemCalls::rename(from, to);
        errno = m_error;
        return -1;
    }

private:
    Step m_step;
    int m_error;
    // Mutable because the overrides are const.
    mutable bool m_wroteHalf = false;
};

} // namespace

// A save used to truncate the target first: a write that failed half-way left a cut file
// where a good one had been.
TEST(FileIo, FailedSaveLeavesTheOldFileByteForByteAndSaysWhy)
{
    struct Case {
        const char *what;
        FailingCalls::Step step;
        int error;
        const char *reason;
    };
    const Case cases[] = {
        {"the disk fills half-way", FailingCalls::Write, ENOSPC, "writing"},
        {"the file-size limit is reached", FailingCalls::Write, EFBIG, "writing"},
        {"the flush to the disk fails", FailingCalls::Fsync, EIO, "flushing"},
        {"the rename fails", FailingCalls::Rename, EXDEV, "replacing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder("fail");
        const fs::path target = folder.path() / "show.dia1";
        const Bytes old = pattern(5095, 1);
        writeAll(target, old);

        // The new image (27510 bytes) is larger than the old one (5095), so a partly written file
        // would differ in size as well as content.
        const CFileResult result = CFileIo::writePath(target, pattern(27510, 9), FailingCalls(c.step, c.error));
        EXPECT_EQ(result.status, CFileResult::WriteFailed);
        EXPECT_TRUE(result.isWriteError());
        EXPECT_NE(result.detail.find(c.reason), std::string::npos) << result.detail;
        EXPECT_NE(result.detail.find(target.string()), std::string::npos) << result.detail;
        // The reason is expected as the C library's strerror text with its first letter lowered.
        std::string why = std::strerror(c.error);
        why[0] = static_cast<char>(std::tolower(why[0]));
        EXPECT_NE(result.detail.find(why), std::string::npos) << result.detail;
        EXPECT_NE(result.detail.find("left as it was"), std::string::npos) << result.detail;

        EXPECT_EQ(readAll(target), old);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"show.dia1"}) << "the temporary file stays behind";
    }
}

TEST(FileIo, FailedSaveOfANewFileLeavesNothing)
{
    ScratchFolder folder("new");
    const fs::path target = folder.path() / "new.add";
    // The target does not exist yet, so a failed first save must leave no file at all.
    const CFileResult result =
        CFileIo::writePath(target, pattern(1000, 3), FailingCalls(FailingCalls::Write, ENOSPC));
    EXPECT_EQ(result.status, CFileResult::WriteFailed);
    EXPECT_NE(result.detail.find("nothing was written"), std::string::npos) << result.detail;
    EXPECT_TRUE(folder.names().empty());
}

// The same fault with a real limit: the system refuses to let the file grow past 4 KiB.
// The child ignores SIGXFSZ so that the write fails with EFBIG instead of killing it.
TEST(FileIo, FileSizeLimitMidWriteLeavesTheOldFile)
{
    ScratchFolder folder("rlimit");
    const fs::path target = folder.path() / "unit.add";
    const Bytes old = pattern(3000, 5);
    writeAll(target, old);

    // The file-size limit and the ignored signal are set only in the child, so the test runner
    // keeps its own settings.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits of 4096 bytes; the 27510-byte image crosses them mid-write.
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
        const CFileResult result = CFileIo::writePath(target, pattern(27510, 11));
        const bool explained = result.detail.find("file too large") != std::string::npos;
        ::_exit(result.status == CFileResult::WriteFailed && explained ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with the size limit's reason";
    EXPECT_EQ(readAll(target), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"unit.add"});
}

TEST(FileIo, SaveReplacesTheFileKeepingItsPermissionsAndLinks)
{
    ScratchFolder folder("ok");
    const fs::path target = folder.path() / "show.dia1";
    writeAll(target, pattern(100, 1));
    // A distinct mode, so a save that replaced the file with default permissions would show.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    const Bytes image = pattern(5095, 2);
    ASSERT_TRUE(CFileIo::writePath(target, image).ok());
    EXPECT_EQ(readAll(target), image);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A save through a symbolic link replaces the file it names; the link stays a link.
    const fs::path link = folder.path() / "current.dia1";
    fs::create_symlink(target, link);
    const Bytes second = pattern(200, 3);
    ASSERT_TRUE(CFileIo::writePath(link, second).ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(target), second);
    // Only the link and its target remain, with no temporary file.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"current.dia1", "show.dia1"}));
}

TEST(FileIo, UncreatableTargetsSayWhatToCheck)
{
    ScratchFolder folder("bad");
    const fs::path sub = folder.path() / "sub";
    fs::create_directories(sub);
    struct Case {
        const char *what;
        fs::path path;
        const char *says;
    };
    // One path names an existing folder and one lies inside a folder that does not exist; both
    // must give CannotCreate, with the path and a hint in the detail.
    const Case cases[] = {
        {"a folder of that name", sub, "it is a folder"},
        {"a missing folder", folder.path() / "missing" / "x.dia1", "no such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CFileResult result = CFileIo::writePath(c.path, pattern(10, 1));
        EXPECT_EQ(result.status, CFileResult::CannotCreate);
        EXPECT_NE(result.detail.find(c.says), std::string::npos) << result.detail;
        EXPECT_NE(result.detail.find(c.path.string()), std::string::npos) << result.detail;
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"sub"});
}
