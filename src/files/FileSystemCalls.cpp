/*
 * Passes each call straight to the system's write, fsync and rename, so a test can override one to
 * fail.
 */
#include "files/FileSystemCalls.h"

#include <cstdio>
#include <unistd.h>

ssize_t CFileSystemCalls::write(int fd, const void *data, std::size_t size) const
{
    return ::write(fd, data, size);
}

int CFileSystemCalls::fsync(int fd) const
{
    return ::fsync(fd);
}

int CFileSystemCalls::rename(const char *from, const char *to) const
{
    return std::rename(from, to);
}
