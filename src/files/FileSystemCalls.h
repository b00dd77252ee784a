#pragma once

#include <cstddef>
#include <sys/types.h>

/// The system calls a save makes once its temporary file is open: writing, flushing to the
/// disk and renaming over the target. Each returns what the system call returns and leaves
/// errno set on failure. A test derives from it to make one call fail as a full disk would.
class CFileSystemCalls {
public:
    virtual ~CFileSystemCalls() = default;
    virtual ssize_t write(int fd, const void *data, std::size_t size) const;
    virtual int fsync(int fd) const;
    virtual int rename(const char *from, const char *to) const;
};
