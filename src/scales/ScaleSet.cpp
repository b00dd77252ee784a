/*
 * Builds, for a processor model code, the CValueScale of every editable parameter, plus the gain
 * offset, curve baseline and bandwidth wire factor that go with it. Only the coarse/fine choice
 * and the unit gain offset depend on the code, so forModel keeps three shared sets: coarse for
 * codes 0 and 2, fine for code 3, and fine with no offset for all other codes. all() lists the
 * scales by name for code that walks every one.
 */
#include "scales/ScaleSet.h"

#include "scales/DataDefine.h"

namespace {

CValueScale scaled(double step, double offset, int minimum, int maximum, const char *unit)
{
    // Per the formulas in the header, a code's value is code x step - offset. Example: the gain's
    // 0.1 / 40 pair gives code 560 = +16 dB, and the clip limit's -2 gives code x 0.1 + 2.
    return CValueScale(CValueScale::Scaled).withStep(step).withOffset(offset).withRange(minimum, maximum).withUnit(unit);
}

} // namespace

CScaleSet::CScaleSet(int modelCode)
{
    using K = CValueScale;
    const bool coarse = DataDefine::usesCoarseScale(modelCode);
    unitGainOffset = DataDefine::unitGainOffset(modelCode);
    // This value feeds DataDefine::baselineGainDb through forModel.
    baselineOffsetDb = coarse ? 36.0 : 40.0;
    // Coarse index i and fine index 5i name the same width, 0.05 (i + 1) octaves. Example: coarse
    // 19 x 5 = fine 95, both 1.0 octave.
    bandwidthWireFactor = coarse ? 5 : 1;

    // the smaller units take gains up to +16 dB on every channel; the 4x8 inputs +6 dB and
    // its outputs +15 dB
    inputGain = scaled(0.1, 40.0, 0, coarse ? 560 : 460, "dB");
    outputGain = scaled(0.1, 40.0, 0, coarse ? 560 : 550, "dB");

    // 52800 samples are 1000 ms on the fine scale; 1465 is 999 ms on the coarse one
    const int delayLast = coarse ? 1465 : 52800;
    delayMs = K(coarse ? K::SmallDelayMs : K::DelayMs).withRange(0, delayLast);
    delayMetres = K(coarse ? K::SmallDelayMetres : K::DelayMetres).withRange(0, delayLast);
    delayFeet = K(coarse ? K::SmallDelayFeet : K::DelayFeet).withRange(0, delayLast);

    const int bandwidthLast = coarse ? 59 : 295; // both end at 3 octaves
    bandwidth = K(coarse ? K::CoarseBandwidth : K::FineBandwidth).withRange(0, bandwidthLast);
    q = K(coarse ? K::CoarseQ : K::FineQ).withRange(0, bandwidthLast);

    bandGain = scaled(0.1, 30.0, 0, 450, "dB");
    frequency = K(K::Hertz).withRange(20, 20000);
    gateThreshold = scaled(1.0, 120.0, 0, 130, "dBu");
    limThreshold = scaled(0.1, 30.0, 0, 500, "dBu");
    clipLimit = scaled(0.1, -2.0, 0, 100, "dB");
    attack = K(K::Attack).withRange(0, 106);
    ratio = K(K::Ratio).withRange(0, 7);
    slope = K(K::Slope).withRange(0, 3);
    temperature = K(K::Temperature).withRange(0, 50);
}

const CScaleSet &CScaleSet::forModel(int modelCode)
{
    // Code 2 shares the set built for code 0, since both give the same coarse choice and the same
    // offset, 740. Each static is built once, on the first call.
    static const CScaleSet coarse(DataDefine::kModel2x4);
    static const CScaleSet fine(DataDefine::kModelDefault);
    static const CScaleSet fineWithoutOffset(-1); // codes no unit reports: no gain offset
    if (DataDefine::usesCoarseScale(modelCode))
        return coarse;
    // Code 3 is the only fine code with a nonzero offset. Every other code, such as 1 or -1, gets
    // the fine set with offset 0.
    return DataDefine::unitGainOffset(modelCode) != 0 ? fine : fineWithoutOffset;
}

std::vector<std::pair<std::string, const CValueScale *>> CScaleSet::all() const
{
    // The pointers point into this object. For sets from forModel that object is a static, so the
    // pointers stay valid for the rest of the program.
    return {
        {"input gain", &inputGain},       {"output gain", &outputGain},
        {"delay ms", &delayMs},           {"delay metres", &delayMetres},
        {"delay feet", &delayFeet},       {"bandwidth", &bandwidth},
        {"Q", &q},                        {"band gain", &bandGain},
        {"frequency", &frequency},        {"gate threshold", &gateThreshold},
        {"limiter threshold", &limThreshold}, {"clip limit", &clipLimit},
        {"attack", &attack},              {"ratio", &ratio},
        {"slope", &slope},                {"temperature", &temperature},
    };
}
