#pragma once

#include "files/FileResult.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Reads a little-endian byte image field by field. The first failure sticks: later reads
/// do nothing and return false, and result() tells where and why reading stopped. A string's
/// length prefix is checked against the bytes left before anything is taken, so a damaged
/// prefix never sizes an allocation.
class CByteReader {
public:
    CByteReader(const uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    explicit CByteReader(const std::vector<uint8_t> &bytes) : CByteReader(bytes.data(), bytes.size()) {}

    bool u8(uint8_t &value);
    bool u16(uint16_t &value);
    bool u32(uint32_t &value);
    bool i32(int32_t &value);
    /// Any 8 bytes; the caller judges the value.
    bool f64(double &value);
    /// Reads the whole string and keeps at most its first keepChars characters.
    bool string(std::string &text, std::size_t keepChars = std::string::npos);

    /// Stops reading with the given status; the first failure is the one kept.
    void fail(CFileResult::Status status, const std::string &detail);
    /// Notes a value that was taken after a correction; the read goes on.
    void warn(const std::string &detail) { m_result.warnings.push_back(detail); }
    /// Fails with TrailingBytes unless every byte has been read.
    bool expectEnd(const std::string &what);

    bool ok() const { return m_result.ok(); }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_size - m_pos; }
    const CFileResult &result() const { return m_result; }

private:
    bool take(std::size_t count, const uint8_t *&bytes);

    const uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    CFileResult m_result;
};
