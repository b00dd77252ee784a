#pragma once

#include <cstdint>

/// The codes the unit can hold for each parameter, by model where the models differ, and
/// what a file reader does with a value outside them. The readers, the frame builders and
/// the filter setters all ask here, so a range is written down once.
///
/// A reader refuses a value outside its field's range, except for the fields the unit
/// hands back unchecked (gate threshold, clip limit, ratio, dynamics type and timing): a
/// program read from a unit may hold anything there, so those are clamped, with a warning.
/// A frame builder clamps every field to the model's range before it encodes it, so an
/// out-of-range code never wraps on the wire.
class CUnitRanges {
public:
    enum Field {
        InputGain,       // channel gain code, dB = code x 0.1 - 40
        OutputGain,
        Delay,           // samples, inputs and outputs
        BandFreq,        // Hz
        BandGainIndex,   // dB = index x 0.1 - 30
        BandwidthIndex,  // on the model's bandwidth scale
        BandType,        // 0 peaking, 1 low shelf, 2 high shelf
        BandSlope,       // shelf slope 0 (6 dB), 1 (12 dB)
        CrossoverFreq,   // Hz; 20 is a high-pass that is off, 20000 a low-pass that is off
        CrossoverFamily, // L_R, Bessel, BTWorth
        CrossoverSlope,  // 12, 18, 24, 48 dB
        GateThreshold,   // dBu = code - 120
        LimThreshold,    // dBu = code x 0.1 - 30
        LimAttack,
        LimRelease,
        ClipLimit,       // dB = code x 0.1 + 2
        CompRatio,
        DynType,         // 0 limiter, 1 compressor
        DynTiming,       // 0 manual, 1 automatic
        FieldCount
    };
    enum Policy { Refuse, Clamp };

    struct Range {
        int32_t min;
        int32_t max;
        bool holds(int64_t value) const { return value >= min && value <= max; }
        int32_t clamp(int64_t value) const
        {
            return static_cast<int32_t>(value < min ? min : value > max ? max : value);
        }
    };

    /// The range on a model: codes 0 and 2 (the small units), 3 (the default); any other
    /// code gets the widest range of the models.
    static Range of(Field field, int modelCode);
    /// The widest range over the models, for files that do not say which model they hold.
    static Range anyModel(Field field);
    static Policy policy(Field field);
    /// The field as a diagnostic names it ("input gain").
    static const char *name(Field field);

    /// A band gain in dB that rounds to a gain index the unit holds (also false for NaN).
    static bool holdsBandGainDb(double db);
    /// A bandwidth in octaves that lies on the fine scale's 0.05..3.00 (also false for NaN).
    static bool holdsBandwidthOct(double octaves);
    /// The band gain clamped to -30..+15 dB (NaN becomes 0 dB).
    static double clampBandGainDb(double db);
    /// The bandwidth clamped to 0.05..3.00 octaves (NaN becomes 0.05).
    static double clampBandwidthOct(double octaves);
};
