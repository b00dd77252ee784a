#pragma once

#include "files/ByteReader.h"
#include "scales/DataDefine.h"
#include "scales/UnitRanges.h"

#include <cstdint>
#include <string>

/// Reads each field a file's field list hands it (see CFieldSaver). With storing off it
/// only walks the file along the target's shape and changes nothing, so a file can be
/// proved whole before any of it replaces what is loaded.
class CFieldLoader {
public:
    CFieldLoader(CByteReader &reader, bool store) : m_r(reader), m_store(store) {}

    void u8(uint8_t &value) { take(&CByteReader::u8, value); }
    void u16(uint16_t &value) { take(&CByteReader::u16, value); }
    void u32(uint32_t &value) { take(&CByteReader::u32, value); }
    void i32(int32_t &value) { take(&CByteReader::i32, value); }
    /// A field with a range on the unit (the widest of the models: files do not say which
    /// model they hold): outside it the value is refused, or clamped with a warning where
    /// the unit hands such values back (CUnitRanges::policy).
    void ranged(uint8_t &value, CUnitRanges::Field field) { takeRanged(&CByteReader::u8, value, field); }
    void ranged(uint16_t &value, CUnitRanges::Field field) { takeRanged(&CByteReader::u16, value, field); }
    void ranged(uint32_t &value, CUnitRanges::Field field) { takeRanged(&CByteReader::u32, value, field); }
    void ranged(int32_t &value, CUnitRanges::Field field) { takeRanged(&CByteReader::i32, value, field); }
    /// A band gain in dB and a bandwidth in octaves: refused outside the unit's scales
    /// (-30..+15 dB, 0.05..3.00 octaves) and when not a number.
    void bandGain(double &value);
    void bandwidth(double &value);
    /// A field that must hold one value: the parameter-group code or band id a frame is
    /// addressed with.
    void fixed(uint8_t &value, uint8_t expected, const char *what) { takeFixed(&CByteReader::u8, value, expected, what); }
    void fixed(int32_t &value, int32_t expected, const char *what) { takeFixed(&CByteReader::i32, value, expected, what); }
    void text(std::string &value) { takeString(value, std::string::npos); }
    /// A channel name is read whole and kept as its first 8 characters.
    void channelName(std::string &value) { takeString(value, DataDefine::kChannelNameLength); }
    /// A channel index must match the channel's place: frames address channels by it.
    void index(uint8_t &value, int position);

private:
    template <class T>
    void take(bool (CByteReader::*readField)(T &), T &value)
    {
        T read{};
        if ((m_r.*readField)(read) && m_store)
            value = read;
    }
    template <class T>
    void takeRanged(bool (CByteReader::*readField)(T &), T &value, CUnitRanges::Field field)
    {
        T read{};
        if (!(m_r.*readField)(read))
            return;
        const std::size_t at = m_r.position() - sizeof(T);
        const auto kept = checkRange(static_cast<int64_t>(read), field, at);
        if (m_r.ok() && m_store)
            value = static_cast<T>(kept);
    }
    template <class T>
    void takeFixed(bool (CByteReader::*readField)(T &), T &value, T expected, const char *what)
    {
        T read{};
        if (!(m_r.*readField)(read))
            return;
        if (read != expected) {
            refuseFixed(static_cast<int64_t>(read), static_cast<int64_t>(expected), what, m_r.position() - sizeof(T));
            return;
        }
        if (m_store)
            value = read;
    }
    /// The value to keep: itself, or clamped with a warning; a refusal fails the reader.
    int64_t checkRange(int64_t value, CUnitRanges::Field field, std::size_t at);
    void refuseFixed(int64_t value, int64_t expected, const char *what, std::size_t at);
    void takeString(std::string &value, std::size_t keep);

    CByteReader &m_r;
    bool m_store;
};
