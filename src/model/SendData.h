#pragma once

#include <cstdint>
#include <vector>

/// What one frame of a bulk transfer carries, so that a transfer that stops half-way can
/// say which slots and channels did not reach the unit (or were not read from it).
struct CTransferPart {
    enum What { None, ProgramName, Setting, Channel };
    What what = None;
    int slot = 0;    // program slot 0..30
    int block = 0;   // Channel: 1 input, 2 output; Setting: the setting code
    int channel = 0; // Channel: the channel index
};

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
    int writes = 0;        // times the frame has gone out (a re-send makes 2)
    CTransferPart part;    // set on the frames of a bulk transfer
};
