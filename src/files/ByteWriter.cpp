/*
 * Appends each field to a growing byte vector in little-endian order, the layout CByteReader reads
 * back. No write can fail, so the writer keeps no error state. String prefixes follow kShortLimit
 * and kMediumLimit, and prefixSize gives the byte count of a prefix for a given length without
 * writing it.
 */
#include "files/ByteWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>

void CByteWriter::u8(uint8_t value)
{
    m_bytes.push_back(value);
}

void CByteWriter::u16(uint16_t value)
{
    m_bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void CByteWriter::u32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

void CByteWriter::i32(int32_t value)
{
    u32(static_cast<uint32_t>(value));
}

void CByteWriter::f64(double value)
{
    static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559,
                  "the files hold IEEE 754 doubles");
    uint64_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    for (int shift = 0; shift < 64; shift += 8)
        m_bytes.push_back(static_cast<uint8_t>((raw >> shift) & 0xFF));
}

void CByteWriter::string(const std::string &text)
{
    string(text, std::numeric_limits<uint32_t>::max());
}

void CByteWriter::string(const std::string &text, std::size_t maxChars)
{
    // The length is the smallest of the text's size, maxChars and 2^32-1, so the 32-bit prefix
    // cannot wrap.
    const std::size_t length = std::min<std::size_t>(
        {text.size(), maxChars, std::numeric_limits<uint32_t>::max()});
    // For example, 300 characters are written as FF 2C 01 and then the 300 bytes. Lengths 0xFFFE
    // and 0xFFFF take the long form, so a reader never sees them as the wide-string marker or the
    // long-form escape.
    if (length < kShortLimit) {
        u8(static_cast<uint8_t>(length));
    } else if (length < kMediumLimit) {
        u8(0xFF);
        u16(static_cast<uint16_t>(length));
    } else {
        u8(0xFF);
        u16(0xFFFF);
        u32(static_cast<uint32_t>(length));
    }
    m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// Mirrors the branches of string: 1 byte, 1 + 2, or 1 + 2 + 4.
std::size_t CByteWriter::prefixSize(std::size_t length)
{
    if (length < kShortLimit)
        return 1;
    if (length < kMediumLimit)
        return 3;
    return 7;
}
