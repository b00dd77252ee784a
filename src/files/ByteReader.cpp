/*
 * Implements the reading half of the little-endian field format. Every typed read goes through
 * take, which checks the sticky result and the bytes left before it moves the position. Multi-byte
 * values are built up from the lowest byte, and string decodes the one-, three- or seven-byte
 * length prefix that CByteWriter writes. Failures go through fail, which keeps only the first
 * status and offset, so a caller can run a whole field list and look at result() once at the end.
 */
#include "files/ByteReader.h"

#include <cstring>
#include <limits>

// Hands back a pointer into the caller's buffer rather than a copy. On failure the position does
// not move. Testing count against remaining() rather than adding count to m_pos cannot overflow.
// For example, a u32 with 3 bytes left fails with EndsEarly and the text "4 bytes wanted at byte
// N, 3 left".
bool CByteReader::take(std::size_t count, const uint8_t *&bytes)
{
    if (!ok())
        return false;
    if (count > remaining()) {
        fail(CFileResult::EndsEarly, "the file ends early: " + std::to_string(count)
                 + " bytes wanted at byte " + std::to_string(m_pos) + ", "
                 + std::to_string(remaining()) + " left");
        return false;
    }
    bytes = m_data + m_pos;
    m_pos += count;
    return true;
}

bool CByteReader::u8(uint8_t &value)
{
    const uint8_t *b = nullptr;
    if (!take(1, b))
        return false;
    value = b[0];
    return true;
}

bool CByteReader::u16(uint16_t &value)
{
    const uint8_t *b = nullptr;
    if (!take(2, b))
        return false;
    // Bytes 0x34 0x12 give 0x1234.
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool CByteReader::u32(uint32_t &value)
{
    const uint8_t *b = nullptr;
    if (!take(4, b))
        return false;
    value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8)
            | (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool CByteReader::i32(int32_t &value)
{
    uint32_t raw = 0;
    if (!u32(raw))
        return false;
    value = static_cast<int32_t>(raw); // two's complement
    return true;
}

bool CByteReader::f64(double &value)
{
    const uint8_t *b = nullptr;
    if (!take(8, b))
        return false;
    uint64_t raw = 0;
    // Walking from b[7] down to b[0] leaves b[0] as the lowest byte. memcpy then reinterprets the
    // bits, so NaN and infinities come through unchanged.
    for (int i = 7; i >= 0; --i)
        raw = (raw << 8) | b[i];
    std::memcpy(&value, &raw, sizeof value);
    return true;
}

// Prefix forms: one byte below 0xFF; 0xFF and a u16; or 0xFF, 0xFFFF and a u32. For example, FF 2C
// 01 gives a length of 300. start is kept so that a refused string can be reported at its prefix.
bool CByteReader::string(std::string &text, std::size_t keepChars)
{
    const std::size_t start = m_pos;
    uint8_t shortLength = 0;
    if (!u8(shortLength))
        return false;
    std::size_t length = shortLength;
    if (shortLength == 0xFF) {
        uint16_t mediumLength = 0;
        if (!u16(mediumLength))
            return false;
        length = mediumLength;
        if (mediumLength == 0xFFFE) {
            // the archive's marker for a wide-character string, which these files never hold
            m_pos = start;
            fail(CFileResult::Malformed,
                 "a wide-string marker at byte " + std::to_string(start) + " where a string was expected");
            return false;
        }
        if (mediumLength == 0xFFFF) {
            uint32_t longLength = 0;
            if (!u32(longLength))
                return false;
            length = longLength;
        }
    }
    // The length is checked against the bytes left before anything is assigned, so a damaged
    // prefix of up to 4 GiB never sizes a string.
    if (length > remaining()) {
        const std::size_t left = remaining();
        m_pos = start;
        fail(CFileResult::LengthBeyondEnd, "a string of " + std::to_string(length) + " bytes at byte "
                 + std::to_string(start) + " runs past the end of the file (" + std::to_string(left)
                 + " bytes left)");
        return false;
    }
    const char *chars = reinterpret_cast<const char *>(m_data + m_pos);
    // Only keepChars characters are copied, but the position moves past the full length, so the
    // next field still starts at the right byte.
    text.assign(chars, length < keepChars ? length : keepChars);
    m_pos += length;
    return true;
}

// A later failure is dropped, so the reported status and offset are those of the first problem.
void CByteReader::fail(CFileResult::Status status, const std::string &detail)
{
    if (ok())
        m_result = CFileResult::failure(status, m_pos, detail);
}

// A reader that has already failed returns false without replacing its result with TrailingBytes.
bool CByteReader::expectEnd(const std::string &what)
{
    if (!ok())
        return false;
    if (remaining() != 0) {
        fail(CFileResult::TrailingBytes, std::to_string(remaining()) + " bytes follow the end of the "
                 + what + " at byte " + std::to_string(m_pos));
        return false;
    }
    return true;
}
