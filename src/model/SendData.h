#pragma once

#include <cstdint>
#include <vector>

/// One queued frame: the bytes the program built (without the preamble) and the pacing
/// state the link keeps while the unit answers it. Owned by the send queue.
class CSendData {
public:
    CSendData() = default;
    explicit CSendData(std::vector<uint8_t> frame) : bytes(std::move(frame)) {}

    int size() const { return static_cast<int>(bytes.size()); }

    std::vector<uint8_t> bytes;
    int waitTicks = 0;     // timer ticks spent waiting for the answer
    int pending = 1;       // 1 = to be written on the next send step
    int showsProgress = 0; // belongs to a bulk transfer
    int progressStep = 0;
    int endsRead = 0;
    int endsWrite = 0;
    int pauseAfter = 0;    // linked-channel EQ and crossover frames: two idle ticks after a step
};
