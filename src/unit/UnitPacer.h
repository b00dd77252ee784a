#pragma once

#include "UnitFaults.h"

#include <cstdint>
#include <deque>
#include <vector>

/// Schedules what the unit sends: each piece waits for its delay, then its bytes leave at
/// the line rate (one byte every 10 bit times; 57600 baud carries 5760 bytes a second), or
/// all at once when the rate is 0. Times are microseconds on the caller's clock, so the
/// schedule is exact and testable without a clock.
class CUnitPacer {
public:
    static constexpr int kLineBytesPerSecond = 57600 / 10;

    explicit CUnitPacer(int bytesPerSecond = 0) { setBytesPerSecond(bytesPerSecond); }
    void setBytesPerSecond(int bytesPerSecond);
    int bytesPerSecond() const { return m_bytesPerSecond; }

    /// Queues the pieces of one reply; the first piece's delay counts from `nowUs`, each
    /// further piece's delay from the moment the piece before it has left the line.
    void push(const std::vector<CUnitOutput> &pieces, int64_t nowUs);
    /// Every byte due at `nowUs`, in order, removed from the schedule.
    std::vector<uint8_t> take(int64_t nowUs);
    /// When the next byte is due; -1 when nothing is queued.
    int64_t nextDueUs() const;
    bool empty() const { return m_bytes.empty(); }
    void clear();

private:
    struct Timed {
        int64_t dueUs;
        uint8_t byte;
    };
    std::deque<Timed> m_bytes;
    int64_t m_lineFreeUs = 0; // when the last queued byte will have left the line
    int m_bytesPerSecond = 0;
};
