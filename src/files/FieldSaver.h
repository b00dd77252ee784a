#pragma once

#include "files/ByteWriter.h"
#include "scales/DataDefine.h"
#include "scales/UnitRanges.h"

#include <cstdint>
#include <string>

/// Writes each field a file's field list hands it. The same field list, run with a
/// CFieldLoader, reads the file back, so the two directions cannot drift apart.
class CFieldSaver {
public:
    explicit CFieldSaver(CByteWriter &writer) : m_w(writer) {}
    void u8(uint8_t value) { m_w.u8(value); }
    void u16(uint16_t value) { m_w.u16(value); }
    void u32(uint32_t value) { m_w.u32(value); }
    void i32(int32_t value) { m_w.i32(value); }
    /// Ranged and fixed fields are written as they are; the checks are the loader's.
    void ranged(uint8_t value, CUnitRanges::Field) { m_w.u8(value); }
    void ranged(uint16_t value, CUnitRanges::Field) { m_w.u16(value); }
    void ranged(uint32_t value, CUnitRanges::Field) { m_w.u32(value); }
    void ranged(int32_t value, CUnitRanges::Field) { m_w.i32(value); }
    void bandGain(double value) { m_w.f64(value); }
    void bandwidth(double value) { m_w.f64(value); }
    void fixed(uint8_t value, uint8_t /*expected*/, const char * /*what*/) { m_w.u8(value); }
    void fixed(int32_t value, int32_t /*expected*/, const char * /*what*/) { m_w.i32(value); }
    /// A program name or password: the whole string.
    void text(const std::string &value) { m_w.string(value); }
    /// A channel name: at most its first 8 characters.
    void channelName(const std::string &value) { m_w.string(value, DataDefine::kChannelNameLength); }
    void index(uint8_t value, int /*position*/) { m_w.u8(value); }

private:
    CByteWriter &m_w;
};
