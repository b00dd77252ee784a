/*
 * Implements the checks behind CFieldLoader's non-template fields: ranges taken from the widest
 * model, refused fixed values, the band gain and bandwidth scales, channel-index positions, and
 * strings. A failure sticks in the shared CByteReader. Each method assigns to its target only when
 * the read and its check succeeded and storing is on. Offsets in messages are the start of the
 * field, found as the position minus the field's width.
 */
#include "files/FieldLoader.h"

#include <utility>

namespace {

std::string rangeText(const CUnitRanges::Range &range)
{
    return std::to_string(range.min) + ".." + std::to_string(range.max);
}

} // namespace

// Suppose a range of 0..100 with a policy other than Refuse: a value of 120 adds the warning "…
// 120 at byte N is outside the unit's range 0..100; 100 is used" and returns 100.
int64_t CFieldLoader::checkRange(int64_t value, CUnitRanges::Field field, std::size_t at)
{
    const CUnitRanges::Range range = CUnitRanges::anyModel(field);
    if (range.holds(value))
        return value;
    const std::string what = std::string(CUnitRanges::name(field)) + " " + std::to_string(value) + " at byte "
                             + std::to_string(at) + " is outside the unit's range " + rangeText(range);
    if (CUnitRanges::policy(field) == CUnitRanges::Refuse) {
        m_r.fail(CFileResult::Malformed, what);
        // The value returned here is never stored, because takeRanged stores only while m_r.ok().
        return value;
    }
    const int32_t clamped = range.clamp(value);
    m_r.warn(what + "; " + std::to_string(clamped) + " is used");
    return clamped;
}

void CFieldLoader::refuseFixed(int64_t value, int64_t expected, const char *what, std::size_t at)
{
    m_r.fail(CFileResult::Malformed, std::string(what) + " " + std::to_string(value) + " at byte "
                 + std::to_string(at) + " where " + std::to_string(expected) + " belongs");
}

void CFieldLoader::bandGain(double &value)
{
    double read = 0.0;
    if (!m_r.f64(read))
        return;
    if (!CUnitRanges::holdsBandGainDb(read)) { // also refuses NaN
        m_r.fail(CFileResult::Malformed, "band gain " + std::to_string(read) + " dB at byte "
                     + std::to_string(m_r.position() - 8) + " is outside the unit's range -30..+15 dB");
        return;
    }
    if (m_store)
        value = read;
}

void CFieldLoader::bandwidth(double &value)
{
    double read = 0.0;
    if (!m_r.f64(read))
        return;
    if (!CUnitRanges::holdsBandwidthOct(read)) {
        m_r.fail(CFileResult::Malformed, "bandwidth " + std::to_string(read) + " octaves at byte "
                     + std::to_string(m_r.position() - 8) + " is outside the unit's range 0.05..3.00 octaves");
        return;
    }
    if (m_store)
        value = read;
}

void CFieldLoader::index(uint8_t &value, int position)
{
    uint8_t read = 0;
    if (!m_r.u8(read))
        return;
    // A position above 255 or below 0 can never match a byte, so such a call always fails.
    if (read != position) {
        m_r.fail(CFileResult::Malformed, "channel index " + std::to_string(read) + " at byte "
                     + std::to_string(m_r.position() - 1) + " where " + std::to_string(position) + " belongs");
        return;
    }
    if (m_store)
        value = read;
}

void CFieldLoader::takeString(std::string &value, std::size_t keep)
{
    std::string read;
    // The whole string is consumed even when keep is shorter, so the reader stays aligned with the
    // following fields.
    if (m_r.string(read, keep) && m_store)
        value = std::move(read);
}
