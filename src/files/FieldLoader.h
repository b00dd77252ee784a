#pragma once

#include "files/ByteReader.h"
#include "model/DataDefine.h"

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
    /// Values outside min..max are refused: no writer produces them, and the response and
    /// pixel arithmetic downstream cannot take them.
    void i32(int32_t &value, int32_t min, int32_t max, const char *what);
    void f64(double &value, double min, double max, const char *what);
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
    void takeString(std::string &value, std::size_t keep);

    CByteReader &m_r;
    bool m_store;
};
