#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

/// What became of reading or writing one file: a status, the byte offset where a read
/// stopped, and a diagnostic text. The operator sees the view's fixed message instead
/// (CFileFormats); the detail is for logs and tests.
struct CFileResult {
    enum Status {
        Ok,
        CannotOpen,      // the file could not be opened for reading
        ReadFailed,      // the stream failed while reading
        TooLarge,        // larger than any file of this kind can be
        EndsEarly,       // the file stops inside a field
        LengthBeyondEnd, // a string's length prefix runs past the end of the file
        Malformed,       // a value no writer produces (a bad marker, index or number)
        TrailingBytes,   // bytes follow the last field
        CannotCreate,    // the file could not be created for writing
        WriteFailed      // the stream failed while writing
    };

    Status status = Ok;
    std::size_t offset = 0; // where reading stopped, in bytes from the start of the file
    std::string detail;
    /// Values outside the unit's range that were clamped rather than refused, one line each
    /// with the field and its byte offset; a successful read may carry them.
    std::vector<std::string> warnings;

    bool ok() const { return status == Ok; }
    explicit operator bool() const { return ok(); }
    /// True for the two statuses of a save (CannotCreate, WriteFailed).
    bool isWriteError() const { return status == CannotCreate || status == WriteFailed; }

    static CFileResult success() { return {}; }
    static CFileResult failure(Status status, std::size_t offset, std::string detail)
    {
        CFileResult result;
        result.status = status;
        result.offset = offset;
        result.detail = std::move(detail);
        return result;
    }
};
