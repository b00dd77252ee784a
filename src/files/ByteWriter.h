#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Builds a little-endian byte image field by field: integers of 1, 2 and 4 bytes,
/// IEEE 754 doubles and length-prefixed strings.
class CByteWriter {
public:
    /// A string's prefix: one byte below 255; 0xFF and a 16-bit length below 0xFFFE;
    /// otherwise 0xFF, the 16-bit 0xFFFF and a 32-bit length.
    static constexpr std::size_t kShortLimit = 0xFF;
    static constexpr std::size_t kMediumLimit = 0xFFFE;

    void reserve(std::size_t bytes) { m_bytes.reserve(bytes); }

    void u8(uint8_t value);
    void u16(uint16_t value);
    void u32(uint32_t value);
    void i32(int32_t value);
    void f64(double value);
    /// Writes the whole string (a string of 4 GiB or more cannot be stored and is cut there).
    void string(const std::string &text);
    /// Writes at most the first maxChars characters of text.
    void string(const std::string &text, std::size_t maxChars);

    static std::size_t prefixSize(std::size_t length);

    std::size_t size() const { return m_bytes.size(); }
    const std::vector<uint8_t> &bytes() const { return m_bytes; }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};
