#pragma once

#include "UnitFaults.h"
#include "UnitFrame.h"
#include "UnitLevels.h"
#include "UnitReceiver.h"
#include "UnitState.h"

#include <cstdint>
#include <functional>
#include <vector>

/// What the unit has done since it started, for tests and the console.
struct CUnitStats {
    long long framesReceived = 0;  // valid frames addressed to this unit
    long long framesApplied = 0;   // writes that changed (or confirmed) the unit's state
    long long framesRejected = 0;  // writes acknowledged but not applied (bad slot, index, length)
    long long readsAnswered = 0;   // reads answered with data
    long long readsRefused = 0;    // reads the unit cannot answer (acknowledged without data)
    long long recalls = 0;         // channels recalled from a stored slot into the running program
    long long otherUnits = 0;      // frames for another device id, ignored
    long long otherKinds = 0;      // frames of a kind the unit does not take (e.g. replies)
    long long silenced = 0;        // frames swallowed after the unit went silent
    long long lost = 0;            // requests lost on the way in (a fault): never seen
};

/// The virtual processor: bytes in, bytes out. Synchronises on the PC's frames, applies
/// writes to its state and acknowledges them with kind 0x51, answers reads with kind 0x53
/// replies in the layouts the PC decodes, and passes every reply through its fault
/// settings. Every reply is preceded by three 0x5B bytes, like the PC's frames.
class CUnitEngine {
public:
    static constexpr int kPreambleBytes = 3;
    static constexpr int kProgramNameReplySize = 14;
    static constexpr int kLevelReplySize = 12;

    explicit CUnitEngine(int deviceId = 1, int layoutCode = 0x48);

    /// Feeds received bytes through the engine's own synchroniser.
    std::vector<CUnitOutput> receive(const uint8_t *bytes, size_t size);
    std::vector<CUnitOutput> receive(const std::vector<uint8_t> &bytes) { return receive(bytes.data(), bytes.size()); }
    /// The same through a caller's synchroniser (one per TCP client).
    std::vector<CUnitOutput> receive(const uint8_t *bytes, size_t size, CUnitReceiver &receiver);
    /// One frame already synchronised and checked.
    std::vector<CUnitOutput> handleFrame(const CUnitFrame &frame);

    /// Concatenates pieces into the byte stream the line would carry.
    static std::vector<uint8_t> joined(const std::vector<CUnitOutput> &pieces);

    int deviceId() const { return m_deviceId; }
    void setDeviceId(int id) { m_deviceId = id; }

    CUnitState &state() { return m_state; }
    const CUnitState &state() const { return m_state; }
    CUnitLevels &levels() { return m_levels; }
    CUnitFaults &faults() { return m_faults; }
    const CUnitFaults &faults() const { return m_faults; }
    const CUnitStats &stats() const { return m_stats; }
    const CUnitReceiver &receiver() const { return m_receiver; }

    /// Told of every frame for this unit and the reply made to it (kind 0 for none), after
    /// the faults have acted on the reply (faults().lastFaults() says how); a request lost
    /// on the way in is told too, with no reply. For a console trace.
    using FrameObserver = std::function<void(const CUnitFrame &request, const CUnitFrame &reply)>;
    void setFrameObserver(FrameObserver observer) { m_observer = std::move(observer); }

private:
    /// The reply frame to a write or read, or an empty frame (kind 0) for no reply.
    CUnitFrame answer(const CUnitFrame &frame);
    bool applyWrite(const CUnitFrame &frame);
    bool applyChannelWrite(const CUnitFrame &frame);
    bool applySystemWrite(const CUnitFrame &frame);
    bool answerRead(const CUnitFrame &frame, CUnitFrame &reply);
    bool answerChannelRead(const CUnitFrame &frame, CUnitFrame &reply);
    bool answerSystemRead(const CUnitFrame &frame, CUnitFrame &reply);

    int m_deviceId;
    CUnitState m_state;
    CUnitLevels m_levels;
    CUnitFaults m_faults;
    CUnitReceiver m_receiver;
    CUnitStats m_stats;
    FrameObserver m_observer;
};
