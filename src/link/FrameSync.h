#pragma once

#include <array>
#include <cstdint>
#include <functional>

/// The receive synchroniser: finds the unit's frames in the byte stream. A frame starts at
/// a 0xB1 that follows at least one 0x5B; its size is its length byte (byte 8) + 11. After
/// a frame is handed on, the synchroniser starts afresh and the rest of that chunk is
/// dropped (the unit sends one answer per frame).
class CFrameSync {
public:
    static constexpr int kCapacity = 300; // accumulator size; further bytes are dropped
    static constexpr uint8_t kPreamble = 0x5B;
    static constexpr uint8_t kStart = 0xB1;

    /// Called with each complete frame (start byte to end byte).
    using FrameHandler = std::function<void(const uint8_t *frame, int size)>;

    /// Feeds one received chunk; calls onFrame at most once.
    void feed(const uint8_t *data, int count, const FrameHandler &onFrame);
    /// Forgets any partial frame and both flags.
    void reset();

    bool inFrame() const { return m_inFrame; }
    int held() const { return m_fill; }

private:
    bool m_sawPreamble = false;
    bool m_inFrame = false;
    int m_fill = 0;
    int m_expected = 0;
    std::array<uint8_t, kCapacity> m_acc{};
};
