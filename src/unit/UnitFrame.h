#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// One command frame as it crosses the wire, seen from the unit: the header fields and the
/// data bytes. Encodes itself (start byte, XOR checksum from `kind` on, end byte 0xAA) and
/// validates a received byte image.
struct CUnitFrame {
    static constexpr uint8_t kStart = 0xB1;
    static constexpr uint8_t kEnd = 0xAA;
    static constexpr uint8_t kPreamble = 0x5B;
    static constexpr int kHeaderSize = 9; // start .. length
    static constexpr int kOverhead = 11;  // header, checksum, end

    // kinds
    static constexpr uint8_t kWrite = 0xA1;
    static constexpr uint8_t kRead = 0xA2;
    static constexpr uint8_t kAcknowledge = 0x51;
    static constexpr uint8_t kReadAcknowledge = 0x52;
    static constexpr uint8_t kReply = 0x53;

    // blocks
    static constexpr uint8_t kInputBlock = 1;
    static constexpr uint8_t kOutputBlock = 2;
    static constexpr uint8_t kSystemBlock = 3;

    uint8_t kind = 0;
    uint8_t deviceId = 0;
    uint8_t program = 0;
    uint8_t block = 0;
    uint8_t code = 0;
    uint8_t param = 0;
    uint8_t link = 0;
    std::vector<uint8_t> data;

    /// The complete frame, without a preamble.
    std::vector<uint8_t> encode() const;

    /// XOR of bytes 1 .. size - 3 of a complete frame image.
    static uint8_t checksumOf(const uint8_t *frame, int size);
    /// Decodes a complete frame image; false (frame untouched) when the start or end byte,
    /// the length byte or the checksum does not fit.
    static bool decode(const uint8_t *frame, int size, CUnitFrame &out);
};
