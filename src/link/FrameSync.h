#pragma once

#include "model/WireFormat.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <vector>

/// The receive synchroniser: finds the unit's frames in the byte stream. A frame starts at
/// a 0xB1 that follows at least one 0x5B; its size is its length byte (byte 8) + 11. After
/// a frame is handed on, the synchroniser starts afresh and the rest of that chunk is
/// dropped (the unit sends one answer per frame).
///
/// Line noise can hold a false start (0x5B 0xB1). Such a start is given up as soon as it
/// cannot be a frame - its kind byte is not one the unit sends, or its end byte or
/// checksum is wrong once its length has arrived - and the search goes on from the byte
/// after it. A real frame that arrives while a false start still waits for its claimed
/// length is found inside the accumulator and taken. So noise costs at most the frame it
/// corrupted.
class CFrameSync {
public:
    static constexpr int kCapacity = 300; // accumulator size; further bytes are dropped
    static constexpr uint8_t kPreamble = Wire::kPreamble;
    static constexpr uint8_t kStart = Wire::kStart;
    static constexpr uint8_t kEnd = Wire::kEnd;
    static constexpr int kHeaderBytes = Wire::kHeaderBytes;
    static constexpr int kOverhead = Wire::kOverhead;

    /// Called with each complete frame (start byte to end byte).
    using FrameHandler = std::function<void(const uint8_t *frame, int size)>;

    /// Feeds one received chunk; calls onFrame at most once.
    void feed(const uint8_t *data, int count, const FrameHandler &onFrame);
    /// Forgets any partial frame and both flags.
    void reset();

    bool inFrame() const { return m_inFrame; }
    int held() const { return m_fill; }
    /// False starts given up since construction (line noise that looked like a frame).
    long long falseStarts() const { return m_falseStarts; }

    /// The size agrees with the length byte, the end byte is 0xAA and the XOR of bytes
    /// 1 .. size - 3 is the checksum.
    static bool isWellFormed(const uint8_t *frame, int size);
    /// Kinds the unit sends: 0x51 and 0x52 acknowledge, 0x53 replies.
    static bool isUnitKind(uint8_t kind) { return kind >= Wire::kAck1 && kind <= Wire::kReply; }

private:
    /// Takes one byte; returns the size of a complete frame now at the accumulator's start
    /// (0 while none). May resynchronise.
    int push(uint8_t byte);
    /// Drops the false start; what followed it is scanned again before the rest of the chunk.
    void falseStart();
    /// A well-formed frame that ends at the last byte held and starts after a preamble
    /// byte inside the accumulator; moves it to the start. Its size, or 0.
    int findEmbeddedFrame();

    bool m_sawPreamble = false;
    bool m_inFrame = false;
    int m_fill = 0;
    int m_expected = 0;
    long long m_falseStarts = 0;
    std::array<uint8_t, kCapacity> m_acc{};
    std::vector<uint8_t> m_replay; // bytes after a false start, scanned again
    std::size_t m_replayAt = 0;
};
