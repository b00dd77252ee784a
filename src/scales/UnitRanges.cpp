#include "scales/UnitRanges.h"

#include "scales/DataDefine.h"

#include <cmath>

namespace {

struct Row {
    const char *name;
    CUnitRanges::Range smallUnits; // model codes 0 and 2
    CUnitRanges::Range standard;   // model code 3
    CUnitRanges::Policy policy;
};

using R = CUnitRanges::Range;
constexpr CUnitRanges::Policy kRefuse = CUnitRanges::Refuse;
constexpr CUnitRanges::Policy kClamp = CUnitRanges::Clamp;

// In Field order. The gain and delay limits are those the unit's read-back clamps to; the
// limiter's are its editor's; the ratio, type and timing have a text for each code.
constexpr Row kRows[CUnitRanges::FieldCount] = {
    {"input gain", R{0, 560}, R{0, 460}, kRefuse},
    {"output gain", R{0, 560}, R{0, 550}, kRefuse},
    {"delay", R{0, 1465}, R{0, 52800}, kRefuse},
    {"band frequency", R{20, 20000}, R{20, 20000}, kRefuse},
    {"band gain index", R{0, 450}, R{0, 450}, kRefuse},
    {"bandwidth index", R{0, 59}, R{0, 295}, kRefuse},
    {"band type", R{0, 2}, R{0, 2}, kRefuse},
    {"band slope", R{0, 1}, R{0, 1}, kRefuse},
    {"crossover frequency", R{20, 20000}, R{20, 20000}, kRefuse},
    {"crossover type", R{0, 2}, R{0, 2}, kRefuse},
    {"crossover slope", R{0, 3}, R{0, 3}, kRefuse},
    {"gate threshold", R{0, 130}, R{0, 130}, kClamp},
    {"limiter threshold", R{0, 500}, R{0, 500}, kRefuse},
    {"limiter attack", R{0, 106}, R{0, 106}, kRefuse},
    {"limiter release", R{0, 5}, R{0, 5}, kRefuse},
    {"clip limit", R{0, 100}, R{0, 100}, kClamp},
    {"compressor ratio", R{0, 7}, R{0, 7}, kClamp},
    {"dynamics type", R{0, 1}, R{0, 1}, kClamp},
    {"dynamics timing", R{0, 1}, R{0, 1}, kClamp},
};

const Row &row(CUnitRanges::Field field)
{
    return kRows[field >= 0 && field < CUnitRanges::FieldCount ? field : 0];
}

constexpr double kMinBandGainDb = -30.0;
constexpr double kMaxBandGainDb = 15.0;
constexpr double kMinBandwidthOct = 0.05;
constexpr double kMaxBandwidthOct = 3.0;

} // namespace

CUnitRanges::Range CUnitRanges::of(Field field, int modelCode)
{
    if (modelCode == DataDefine::kModelDefault)
        return row(field).standard;
    if (DataDefine::usesCoarseScale(modelCode))
        return row(field).smallUnits;
    return anyModel(field);
}

CUnitRanges::Range CUnitRanges::anyModel(Field field)
{
    const Row &r = row(field);
    return {r.smallUnits.min < r.standard.min ? r.smallUnits.min : r.standard.min,
            r.smallUnits.max > r.standard.max ? r.smallUnits.max : r.standard.max};
}

CUnitRanges::Policy CUnitRanges::policy(Field field)
{
    return row(field).policy;
}

const char *CUnitRanges::name(Field field)
{
    return row(field).name;
}

bool CUnitRanges::holdsBandGainDb(double db)
{
    // the index the band is sent with: (dB + 30) x 10 rounded half up, 0..450
    return db >= kMinBandGainDb - 0.05 && db < kMaxBandGainDb + 0.05;
}

bool CUnitRanges::holdsBandwidthOct(double octaves)
{
    // the fine scale's index trunc(oct x 100) - 5 lies in 0..295; the coarse scale's
    // 0.05..3.00 lies inside it
    return octaves >= kMinBandwidthOct - 1e-9 && octaves < kMaxBandwidthOct + 0.01;
}

double CUnitRanges::clampBandGainDb(double db)
{
    if (std::isnan(db))
        return 0.0;
    return db < kMinBandGainDb ? kMinBandGainDb : db > kMaxBandGainDb ? kMaxBandGainDb : db;
}

double CUnitRanges::clampBandwidthOct(double octaves)
{
    if (std::isnan(octaves))
        return kMinBandwidthOct;
    return octaves < kMinBandwidthOct ? kMinBandwidthOct : octaves > kMaxBandwidthOct ? kMaxBandwidthOct : octaves;
}
