#include "dsp/Filter.h"

#include "scales/UnitRanges.h"

#include <algorithm>
#include <cmath>

using namespace DataDefine;

namespace {

// The unit's own constants: 2 pi is written as 6.2831852 and the sample rate is 96000 Hz.
constexpr double kTwoPi = 6.2831852;
constexpr double kSampleRate = 96000.0;
constexpr double kPiOverRate = 3.2724925e-05;    // the peaking design runs at twice the rate
constexpr double kTwoPiOverRate = 6.544985e-05;
constexpr double kLn2 = 0.69314718;
constexpr double kZeroA0 = 1e-10; // stands in for an a0 of exactly 0
constexpr double kDbPerNeper = 4.3429448190325182765; // 10 / ln 10

constexpr double kMaxResponseDb = 1000.0;

constexpr int kMaxSections = 4;
constexpr int kSlopes = 4;

/// cos and sin of the full angle f x 2 pi / 96000 and of its half (the peaking band's
/// angle) at every grid frequency, computed once for the whole program.
struct GridAngles {
    std::array<double, kGridPoints> cosFull, sinFull, cosHalf, sinHalf;
};

const GridAngles &gridAngles()
{
    static const GridAngles angles = [] {
        GridAngles a{};
        for (int i = 0; i < kGridPoints; ++i) {
            const double w = kFreqGrid[i] * kTwoPi / kSampleRate;
            a.cosFull[i] = std::cos(w);
            a.sinFull[i] = std::sin(w);
            a.cosHalf[i] = std::cos(w * 0.5);
            a.sinHalf[i] = std::sin(w * 0.5);
        }
        return a;
    }();
    return angles;
}

/// The parameters a design reads, held to the unit's ranges, which the arithmetic takes: a
/// shelf beyond about +-37 dB has no real alpha, a band at 0 Hz no angle. A value set past
/// the editors is computed as the nearest one the unit holds, which is also what is sent.
struct Params {
    int type;
    int freq;
    double gain;
    double bandwidth;
    int family;
    int slope;
};

Params designParams(const CFilter &f)
{
    const CUnitRanges::Range freqRange = CUnitRanges::anyModel(CUnitRanges::BandFreq);
    return {f.type, freqRange.clamp(f.freq), CUnitRanges::clampBandGainDb(f.gain),
            CUnitRanges::clampBandwidthOct(f.bandwidth), f.family, f.slope};
}

/// One second-order section normalised by its a0.
struct Section {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

Section normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    if (a0 == 0.0)
        a0 = kZeroA0;
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

/// The sections of one filter design; unused sections are simply not listed.
struct Design {
    std::array<Section, kMaxSections> sections{};
    int count = 0;
    bool useHalfAngle = false;
    void add(const Section &s) { sections[count++] = s; }
};

// Damping of sections 1..4 (0 = section not used), by family and slope. Section 1 of the
// 18 dB slope is first-order. The "Bessel" row serves the high-pass only.
constexpr double kDamping[3][kSlopes][kMaxSections] = {
    // L_R
    {{1.0, 0, 0, 0},
     {1.0, 0.70422535211, 0, 0},
     {0.70422535211, 0.70422535211, 0, 0},
     {0.92592592593, 0.373134315, 0.92592592593, 0.373134315}},
    // Bessel (high-pass)
    {{0.70422535, 0, 0, 0},
     {0.756, 0.72463768, 0, 0},
     {0.96153846, 0.61728395, 0, 0},
     {0.98039216, 0.89285714, 0.70422535, 0.40650406}},
    // BTWorth
    {{0.70422535, 0, 0, 0},
     {1.0, 0.5, 0, 0},
     {0.92592593, 0.38167939, 0, 0},
     {0.98039216, 0.83333333, 0.55555556, 0.1953125}},
};

// The "Bessel" high-pass is designed at freq divided by these.
constexpr double kBesselHpDivisor[kSlopes] = {1.2683112435, 1.2854981442, 1.5006420029, 1.679120141};

// The "Bessel" low-pass: analogue sections 1 / (q s^2 + p s + 1) at freq / divisor.
struct BesselLowPass {
    double divisor;
    double p[kMaxSections];
    double q[kMaxSections];
};
constexpr BesselLowPass kBesselLp[kSlopes] = {
    {1.3616541287, {1.0, 0, 0, 0}, {0.3333333333, 0, 0, 0}},
    {1.75567236868, {0.5693712514, 0.430628846, 0, 0}, {0.154812441, 0.0, 0, 0}},
    {2.1139176749, {0.369, 0.6278294896, 0, 0}, {0.087858766, 0.109408, 0, 0}},
    {3.17961723751,
     {0.117235677, 0.226516664, 0.3067559, 0.3494916166},
     {0.02064747, 0.0259273886, 0.0294683265, 0.031272257}},
};

bool validFamilyAndSlope(int family, int slope)
{
    return family >= 0 && family < 3 && slope >= 0 && slope < kSlopes;
}

Design peakingDesign(const Params &f)
{
    Design d;
    d.useHalfAngle = true;
    const double w0 = f.freq * kPiOverRate;
    const double sw = std::sin(w0);
    if (!(sw > 0.0))
        return d; // no band at 0 Hz (or beyond the design's range): flat
    const double a = std::pow(10.0, f.gain / 40.0);
    const double alpha = sw * std::sinh(kLn2 * f.bandwidth * w0 / sw);
    const double cw = -2.0 * std::cos(w0);
    d.add(normalised(1.0 + alpha * a, cw, 1.0 - alpha * a, 1.0 + alpha / a, cw, 1.0 - alpha / a));
    return d;
}

Design shelfDesign(const Params &f)
{
    Design d;
    if (f.gain == 0.0 || f.slope < 0 || f.slope > 1 || f.freq <= 0)
        return d; // a unity section
    const bool high = f.type == CFilter::HighShelf;
    // slope S and the w0 multiplier by type and shelf slope (6 dB, 12 dB)
    const double s = f.slope == 0 ? 0.5 : 1.3;
    const double scale = high ? (f.slope == 0 ? 0.4545454546 : 0.76923076923)
                              : (f.slope == 0 ? 2.0 : 1.2727272727);
    const double w0 = f.freq * kTwoPiOverRate * scale;
    const double a = std::pow(10.0, f.gain / 40.0);
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / s - 1.0) + 2.0);
    const double k = 2.0 * std::sqrt(a) * alpha;
    if (high) {
        d.add(normalised(a * ((a + 1) + (a - 1) * c + k), -2.0 * a * ((a - 1) + (a + 1) * c),
                         a * ((a + 1) + (a - 1) * c - k), (a + 1) - (a - 1) * c + k,
                         2.0 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - k));
    } else {
        d.add(normalised(a * ((a + 1) - (a - 1) * c + k), 2.0 * a * ((a - 1) - (a + 1) * c),
                         a * ((a + 1) - (a - 1) * c - k), (a + 1) + (a - 1) * c + k,
                         -2.0 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - k));
    }
    return d;
}

Design highPassDesign(const Params &f)
{
    Design d;
    if (!validFamilyAndSlope(f.family, f.slope))
        return d;
    double freqHz = f.freq;
    if (f.family == CFilter::Bessel)
        freqHz /= kBesselHpDivisor[f.slope];
    const double w0 = freqHz * kTwoPiOverRate;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    const double k = std::tan(w0 / 2.0);
    const double *damping = kDamping[f.family][f.slope];
    for (int i = 0; i < kMaxSections; ++i) {
        const double dm = damping[i];
        if (dm == 0.0)
            continue;
        if (i == 0 && f.slope == 1) {
            d.add(normalised(1.0, -1.0, 0.0, dm * k + 1.0, dm * k - 1.0, 0.0));
            continue;
        }
        const double alpha = s * dm;
        d.add(normalised((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha));
    }
    return d;
}

Design lowPassDesign(const Params &f)
{
    Design d;
    if (!validFamilyAndSlope(f.family, f.slope))
        return d;
    if (f.family == CFilter::Bessel) {
        const BesselLowPass &proto = kBesselLp[f.slope];
        const double w0 = f.freq / proto.divisor * kTwoPiOverRate;
        const double k = std::tan(w0 / 2.0);
        const double k2 = k * k;
        for (int i = 0; i < kMaxSections; ++i) {
            const double p = proto.p[i];
            const double q = proto.q[i];
            if (p == 0.0)
                continue;
            d.add(normalised(k2, 2.0 * k2, k2, p * k + k2 + q, 2.0 * k2 - 2.0 * q, k2 - p * k + q));
        }
        return d;
    }
    const double w0 = f.freq * kTwoPiOverRate;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    const double k = std::tan(w0 / 2.0);
    const double *damping = kDamping[f.family][f.slope];
    for (int i = 0; i < kMaxSections; ++i) {
        const double dm = damping[i];
        if (dm == 0.0)
            continue;
        if (i == 0 && f.slope == 1) {
            d.add(normalised(k, k, 0.0, k + dm, k - dm, 0.0));
            continue;
        }
        const double alpha = s * dm;
        d.add(normalised((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha));
    }
    return d;
}

/// Magnitude in dB of the cascade at every grid point. Each section's squared magnitude is
/// that of z H(z) at z = e^(jw); the squares are multiplied and one logarithm taken per point,
/// which equals the sum of the sections' dB values (10 log10 x taken as ln x x 10 / ln 10, the
/// cheaper logarithm; the two agree to far below 1e-9 dB).
void evaluate(const Design &d, std::array<double, kGridPoints> &out)
{
    if (d.count == 0) {
        out.fill(0.0);
        return;
    }
    const GridAngles &g = gridAngles();
    const double *cosW = d.useHalfAngle ? g.cosHalf.data() : g.cosFull.data();
    const double *sinW = d.useHalfAngle ? g.sinHalf.data() : g.sinFull.data();

    struct Terms {
        double numC, numS, b1, denC, denS, a1;
    };
    std::array<Terms, kMaxSections> t{};
    for (int k = 0; k < d.count; ++k) {
        const Section &s = d.sections[k];
        t[k] = {s.b0 + s.b2, s.b0 - s.b2, s.b1, 1.0 + s.a2, 1.0 - s.a2, s.a1};
    }
    for (int i = 0; i < kGridPoints; ++i) {
        const double c = cosW[i];
        const double s = sinW[i];
        double num = 1.0;
        double den = 1.0;
        for (int k = 0; k < d.count; ++k) {
            const double nr = t[k].numC * c + t[k].b1;
            const double ni = t[k].numS * s;
            const double dr = t[k].denC * c + t[k].a1;
            const double di = t[k].denS * s;
            num *= nr * nr + ni * ni;
            den *= dr * dr + di * di;
        }
        const double db = kDbPerNeper * std::log(num / den);
        // a section with a zero on the grid would give -inf, and -inf + inf in a sum NaN
        out[i] = std::isnan(db) ? 0.0 : std::clamp(db, -kMaxResponseDb, kMaxResponseDb);
    }
}

} // namespace

CFilter::CFilter() = default;

// ---- setters ----------------------------------------------------------------------------

void CFilter::setFrequency(int hz)
{
    freq = hz;
    recompute();
    changed = 1;
}

void CFilter::setGainIndex(int index)
{
    gain = bandGainDb(index);
    bypass = gain == 0.0 ? 1 : 0;
    recompute();
    changed = 1;
}

void CFilter::setBypass(int on)
{
    // a band at 0 dB is off whatever is asked
    bypass = gain == 0.0 ? 1 : (on != 0 ? 1 : 0);
    recompute();
    changed = 1;
}

void CFilter::setBandwidthIndex(int index)
{
    const int last = usesCoarseScale(modelCode) ? 59 : 295;
    bandwidth = bandwidthOct(std::clamp(index, 0, last), modelCode);
    recompute();
    changed = 1;
}

void CFilter::setType(int newType)
{
    type = newType;
    if (type == LowPass)
        freqShadow = 20000;
    recompute();
    changed = 1;
}

void CFilter::setFamily(int newFamily)
{
    family = newFamily;
    recompute();
    changed = 1;
}

void CFilter::setSlope(int newSlope)
{
    slope = newSlope;
    recompute();
    changed = 1;
}

void CFilter::copyFrom(const CFilter &other)
{
    type = other.type;
    freq = other.freq;
    freqShadow = other.freq;
    gain = other.gain;
    bypass = other.bypass;
    bandwidth = other.bandwidth;
    family = other.family;
    slope = other.slope;
    recompute();
}

void CFilter::loadBand(const CBandRecord &band)
{
    // the same rules as setType, setFrequency, setGainIndex, setBandwidthIndex and setSlope,
    // with one recomputation at the end
    type = CUnitRanges::anyModel(CUnitRanges::BandType).clamp(band.type);
    freq = CUnitRanges::anyModel(CUnitRanges::BandFreq).clamp(band.freqHz);
    gain = bandGainDb(CUnitRanges::anyModel(CUnitRanges::BandGainIndex).clamp(band.gainCode));
    bypass = gain == 0.0 ? 1 : 0;
    const int last = usesCoarseScale(modelCode) ? 59 : 295;
    bandwidth = bandwidthOct(std::clamp(static_cast<int>(band.bandwidthCode), 0, last), modelCode);
    slope = CUnitRanges::anyModel(CUnitRanges::BandSlope).clamp(band.slope);
    recompute();
    changed = 1;
}

CBandRecord CFilter::toBandRecord() const
{
    CBandRecord r;
    r.gainCode = static_cast<uint16_t>(std::clamp(gainIndex(), 0, 0xFFFF));
    r.freqHz = static_cast<uint16_t>(std::clamp(freq, 0, 0xFFFF));
    r.bandwidthCode = static_cast<uint16_t>(bandwidthIndex());
    r.slope = static_cast<uint8_t>(slope);
    r.type = static_cast<uint8_t>(type);
    return r;
}

void CFilter::loadCrossover(const CCrossoverRecord &record)
{
    family = CUnitRanges::anyModel(CUnitRanges::CrossoverFamily).clamp(record.family);
    freq = CUnitRanges::anyModel(CUnitRanges::CrossoverFreq).clamp(record.freqHz);
    slope = CUnitRanges::anyModel(CUnitRanges::CrossoverSlope).clamp(record.slope); // the caller recomputes
}

CCrossoverRecord CFilter::toCrossoverRecord() const
{
    CCrossoverRecord r;
    r.freqHz = static_cast<uint16_t>(std::clamp(freq, 0, 0xFFFF));
    r.family = static_cast<uint8_t>(family);
    r.slope = static_cast<uint8_t>(slope);
    return r;
}

// ---- queries ----------------------------------------------------------------------------

int CFilter::gainIndex() const
{
    return bandGainIndex(gain, bypass != 0);
}

int CFilter::bandwidthIndex() const
{
    const int last = usesCoarseScale(modelCode) ? 59 : 295;
    return std::clamp(DataDefine::bandwidthIndex(bandwidth, modelCode), 0, last);
}

bool CFilter::isOn() const
{
    switch (type) {
    case Peaking: return bypass == 0;
    case LowShelf:
    case HighShelf: return bypass == 0 && gain != 0.0;
    case HighPass: return freq > 20;
    case LowPass: return freq < 20000;
    default: return false;
    }
}

std::string CFilter::freqText() const { return DataDefine::freqText(freq); }
std::string CFilter::gainText() const { return bandGainText(gain); }
std::string CFilter::bandwidthText() const { return DataDefine::bandwidthText(bandwidth); }
std::string CFilter::qText() const { return DataDefine::qText(bandwidthIndex(), modelCode); }

std::string CFilter::typeText() const
{
    return bandTypeText(type);
}

std::string CFilter::shelfSlopeText() const { return DataDefine::shelfSlopeText(slope); }
std::string CFilter::familyText() const { return crossoverTypeText(family); }
std::string CFilter::crossoverSlopeText() const { return DataDefine::crossoverSlopeText(slope); }

// ---- response -----------------------------------------------------------------------------

void CFilter::recompute()
{
    Design design;
    const Params params = designParams(*this);
    switch (type) {
    case Peaking:
        if (!bypass)
            design = peakingDesign(params);
        break;
    case LowShelf:
    case HighShelf:
        if (!bypass)
            design = shelfDesign(params);
        break;
    case HighPass:
        if (freq > 20)
            design = highPassDesign(params);
        break;
    case LowPass:
        if (freq < 20000)
            design = lowPassDesign(params);
        break;
    default:
        break;
    }
    evaluate(design, response);
}

std::string CFilter::labelText() const
{
    const std::string gainPart = bypass ? std::string("0.0") : format("%.1f", gain);
    switch (type) {
    case Peaking: return format("%dHz %.2fOct ", freq, bandwidth) + gainPart + "dB";
    case LowShelf:
    case HighShelf: return format("%dHz ", freq) + gainPart + "dB";
    default: return format("%dHz ", freq);
    }
}
