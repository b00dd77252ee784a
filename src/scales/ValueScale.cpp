#include "scales/ValueScale.h"

#include "scales/DataDefine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

/// One way of reading a code: its value, the code of a value (before the range clamp), its
/// box text and unit. Rules are stateless; the figures they need come with the scale.
struct CValueScale::Rule {
    virtual ~Rule() = default;
    virtual double value(int code, const CValueScale &s) const = 0;
    virtual std::optional<long long> code(double value, const CValueScale &s) const = 0;
    virtual std::string text(int code, const CValueScale &s) const = 0;
    virtual const char *unit() const { return ""; }
    /// The value a typed text stands for; most boxes read its leading number.
    virtual double valueOfText(const std::string &typed) const { return leadingNumber(typed); }
    virtual bool readsText() const { return true; }
};

namespace {

// Fixed-point text in the C locale, without a "-0.0".
std::string fixed(double value, int decimals)
{
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    return DataDefine::format("%.*f", decimals, value);
}

// Typed numbers may be anything atof accepts; keep them inside what a code can hold.
constexpr double kCodeLimit = 2.0e9;
long long rounded(double value) { return std::llround(std::clamp(value, -kCodeLimit, kCodeLimit)); }
long long truncated(double value) { return static_cast<long long>(std::clamp(value, -kCodeLimit, kCodeLimit)); }

// Distances come back to ms through a division; a hair over the step keeps a value that is
// exactly on a step from falling to the step below.
constexpr double kStepNudge = 1e-7;

/// The bare code: frequencies in Hz, and the kinds without a rule of their own.
struct CodeRule : CValueScale::Rule {
    explicit CodeRule(const char *unit) : m_unit(unit) {}
    double value(int code, const CValueScale &) const override { return code; }
    std::optional<long long> code(double value, const CValueScale &s) const override
    {
        if (std::fabs(value) > kCodeLimit)
            return value < 0 ? s.minimum() : s.maximum();
        return rounded(value);
    }
    std::string text(int code, const CValueScale &) const override { return std::to_string(code); }
    const char *unit() const override { return m_unit; }
    const char *m_unit;
};

/// code x step - offset, one decimal (gains and thresholds).
struct ScaledRule : CValueScale::Rule {
    double value(int code, const CValueScale &s) const override { return code * s.step() - s.offset(); }
    std::optional<long long> code(double value, const CValueScale &s) const override
    {
        if (s.step() == 0.0)
            return std::nullopt;
        return rounded((value + s.offset()) / s.step());
    }
    std::string text(int code, const CValueScale &s) const override { return fixed(value(code, s), 1); }
    const char *unit() const override { return "dB"; }
};

/// (code - maximum / 2) x step, one decimal: a range centred on its middle code.
struct CentredRule : CValueScale::Rule {
    double value(int code, const CValueScale &s) const override { return (code - s.maximum() / 2) * s.step(); }
    std::optional<long long> code(double value, const CValueScale &s) const override
    {
        if (s.step() == 0.0)
            return std::nullopt;
        return rounded(value / s.step()) + s.maximum() / 2;
    }
    std::string text(int code, const CValueScale &s) const override { return fixed(value(code, s), 1); }
    const char *unit() const override { return "dB"; }
};

/// Limiter attack: 0.3 .. 0.9 ms in tenths for codes up to 6, then whole ms (code - 6).
struct AttackRule : CValueScale::Rule {
    double value(int code, const CValueScale &) const override { return DataDefine::attackMs(code); }
    std::optional<long long> code(double value, const CValueScale &) const override
    {
        if (value < 1.0)
            return rounded(value * 10.0) - 3;
        return rounded(value) + 6;
    }
    std::string text(int code, const CValueScale &) const override
    {
        return code <= 6 ? fixed(DataDefine::attackMs(code), 1) : std::to_string(code - 6);
    }
    const char *unit() const override { return "ms"; }
};

/// A delay in ms; the distance rules below read it as metres or feet of air.
struct DelayRule : CValueScale::Rule {
    virtual double ms(int code) const = 0;
    /// The code of a delay in ms, as typed: the outer cases give the range ends.
    virtual long long codeOfMs(double ms, const CValueScale &s) const = 0;
    /// Decimals of the texts at this code, in ms and in distance alike.
    virtual int decimals(double ms) const = 0;

    double value(int code, const CValueScale &) const override { return ms(code); }
    std::optional<long long> code(double value, const CValueScale &s) const override { return codeOfMs(value, s); }
    std::string text(int code, const CValueScale &) const override
    {
        const double t = ms(code);
        return fixed(t, decimals(t));
    }
    const char *unit() const override { return "ms"; }
};

/// The 4x8 delay: 1/96 ms up to 9600 samples (100 ms), then 1/48 ms. A typed delay below 0
/// is the minimum and above 1000 ms the maximum; fractions of a step are cut off.
struct FineDelayRule : DelayRule {
    double ms(int code) const override { return DataDefine::inputDelayMs(code < 0 ? 0u : static_cast<uint32_t>(code)); }
    long long codeOfMs(double ms, const CValueScale &s) const override
    {
        if (ms < 0.0)
            return s.minimum();
        if (ms > 1000.0)
            return s.maximum();
        if (ms > 100.0)
            return static_cast<long long>((ms - 100.0) * 48.0 + 9600.0 + kStepNudge);
        return static_cast<long long>(ms * 96.0 + kStepNudge);
    }
    int decimals(double) const override { return 4; }
};

/// The delay of the 2x4, 2x6 and 3x6 boxes: codes up to 475 in 0.021 ms steps, from 476 on
/// whole ms, 476 being 10 ms. A typed delay is whole ms from 9.996 ms on (cut off), else
/// the nearest 0.021 ms step.
struct SmallDelayRule : DelayRule {
    static constexpr int kFineLast = 475;
    double ms(int code) const override
    {
        if (code <= kFineLast)
            return DataDefine::smallUnitDelayMs(code);
        return code - 466.0;
    }
    long long codeOfMs(double ms, const CValueScale &s) const override
    {
        if (ms < 0.0)
            return s.minimum();
        if (ms > 999.0)
            return s.maximum();
        if (ms > 9.996)
            return static_cast<long long>((ms - 9.996) + 476.0 + kStepNudge);
        return std::llround(ms / 0.021);
    }
    int decimals(double ms) const override { return ms < 10.0 ? 3 : 1; }
};

/// A delay shown as the distance sound travels in it at the scale's air temperature, in
/// metres or in feet; typed distances go back to ms at that temperature.
struct DistanceRule : CValueScale::Rule {
    DistanceRule(const DelayRule &delay, bool feet) : m_delay(delay), m_feet(feet) {}
    double value(int code, const CValueScale &s) const override { return ofMs(m_delay.ms(code), s); }
    std::optional<long long> code(double value, const CValueScale &s) const override
    {
        const double metres = m_feet ? value / 3.28 : value;
        return m_delay.codeOfMs(metres * 1000.0 / DataDefine::soundSpeed(s.temperature()), s);
    }
    std::string text(int code, const CValueScale &s) const override
    {
        const double ms = m_delay.ms(code);
        return fixed(ofMs(ms, s), m_delay.decimals(ms));
    }
    const char *unit() const override { return m_feet ? "ft" : "m"; }

    double ofMs(double ms, const CValueScale &s) const
    {
        const double metres = DataDefine::delayMetres(ms, s.temperature());
        return m_feet ? DataDefine::metresToFeet(metres) : metres;
    }
    const DelayRule &m_delay;
    bool m_feet;
};

/// An EQ bandwidth in octaves: 0.05 + step x code, two decimals.
struct BandwidthRule : CValueScale::Rule {
    explicit BandwidthRule(double stepOct) : m_stepOct(stepOct) {}
    double value(int code, const CValueScale &) const override { return 0.05 + m_stepOct * code; }
    std::optional<long long> code(double value, const CValueScale &) const override
    {
        return rounded((value - 0.05) / m_stepOct);
    }
    std::string text(int code, const CValueScale &s) const override { return fixed(value(code, s), 2); }
    const char *unit() const override { return "Oct"; }
    double m_stepOct; // 0.05 on the coarse scale, 0.01 on the fine
};

/// The Q of a bandwidth index from the table of its scale, three decimals; a typed Q is the
/// first index whose Q is not above it.
struct QRule : CValueScale::Rule {
    explicit QRule(int modelCode) : m_modelCode(modelCode) {}
    double value(int code, const CValueScale &) const override { return DataDefine::qOfIndex(code, m_modelCode); }
    std::optional<long long> code(double value, const CValueScale &) const override
    {
        if (DataDefine::usesCoarseScale(m_modelCode))
            return DataDefine::qToCoarseIndex(value);
        return DataDefine::qToFineIndex(value);
    }
    std::string text(int code, const CValueScale &s) const override { return fixed(value(code, s), 3); }
    const char *unit() const override { return "Q"; }
    int m_modelCode;
};

/// Crossover slope: "12", "18", "24", "48" (dB per octave); a typed slope is the nearest.
struct SlopeRule : CValueScale::Rule {
    static constexpr std::array<int, 4> kSlopeDb = {12, 18, 24, 48};
    double value(int code, const CValueScale &) const override
    {
        return code >= 0 && code < int(kSlopeDb.size()) ? kSlopeDb[code] : 0.0;
    }
    std::optional<long long> code(double value, const CValueScale &) const override
    {
        int best = 0;
        for (int i = 1; i < int(kSlopeDb.size()); ++i)
            if (std::fabs(value - kSlopeDb[i]) < std::fabs(value - kSlopeDb[best]))
                best = i;
        return best;
    }
    std::string text(int code, const CValueScale &) const override
    {
        return code >= 0 && code < int(kSlopeDb.size()) ? std::to_string(kSlopeDb[code]) : std::string();
    }
    const char *unit() const override { return "dB"; }
};

/// Compressor ratio 1:1 .. 1:64 and the unit's limiter, shown with the box's own spelling.
/// The value is the ratio's denominator, infinite for the limiter; a typed "1:8" and "8"
/// both mean 1:8, a ratio between two steps the lower one.
struct RatioRule : CValueScale::Rule {
    static constexpr std::array<int, 7> kDenominators = {1, 2, 4, 8, 16, 32, 64};
    static constexpr int kLimiter = int(kDenominators.size());
    double value(int code, const CValueScale &) const override
    {
        if (code == kLimiter)
            return std::numeric_limits<double>::infinity();
        return code >= 0 && code < kLimiter ? kDenominators[code] : 0.0;
    }
    std::optional<long long> code(double value, const CValueScale &) const override
    {
        if (value > kDenominators.back())
            return kLimiter;
        int best = 0;
        for (int i = 0; i < kLimiter; ++i)
            if (kDenominators[i] <= value)
                best = i;
        return best;
    }
    std::string text(int code, const CValueScale &) const override
    {
        if (code == kLimiter)
            return "1:maxmum";
        return code >= 0 && code < kLimiter ? "1:" + std::to_string(kDenominators[code]) : std::string();
    }
    // "1:" with no number after it is the limiter
    double valueOfText(const std::string &typed) const override
    {
        std::string rest = typed;
        rest.erase(0, rest.find_first_not_of(" \t\n\r\f\v"));
        if (rest.compare(0, 2, "1:") == 0) {
            rest.erase(0, 2);
            if (CValueScale::leadingNumber(rest) == 0.0)
                return std::numeric_limits<double>::infinity();
        }
        return CValueScale::leadingNumber(rest);
    }
};

/// Air temperature in C with its Fahrenheit figure, "25C(77F)"; the unit takes 0..50 C.
struct TemperatureRule : CValueScale::Rule {
    double value(int code, const CValueScale &) const override { return code; }
    std::optional<long long> code(double value, const CValueScale &) const override
    {
        return truncated(std::clamp(value, 0.0, 50.0));
    }
    std::string text(int code, const CValueScale &) const override
    {
        const long fahrenheit = std::lround(code * 1.8 + 32.0);
        return std::to_string(code) + "C(" + std::to_string(fahrenheit) + "F)";
    }
};

/// The box whose text belongs to whoever set it: nothing is built or read.
struct UntouchedRule : CValueScale::Rule {
    double value(int code, const CValueScale &) const override { return code; }
    std::optional<long long> code(double, const CValueScale &) const override { return std::nullopt; }
    std::string text(int, const CValueScale &) const override { return {}; }
    bool readsText() const override { return false; }
};

const CValueScale::Rule &ruleOf(int kind)
{
    static const CodeRule plainCode("");
    static const CodeRule hertz("Hz");
    static const ScaledRule scaled;
    static const CentredRule centred;
    static const AttackRule attack;
    static const FineDelayRule fineDelay;
    static const DistanceRule fineMetres(fineDelay, false);
    static const DistanceRule fineFeet(fineDelay, true);
    static const SmallDelayRule smallDelay;
    static const DistanceRule smallMetres(smallDelay, false);
    static const DistanceRule smallFeet(smallDelay, true);
    static const BandwidthRule fineBandwidth(0.01);
    static const BandwidthRule coarseBandwidth(0.05);
    static const QRule fineQ(DataDefine::kModelDefault);
    static const QRule coarseQ(DataDefine::kModel2x4);
    static const SlopeRule slope;
    static const RatioRule ratio;
    static const TemperatureRule temperature;
    static const UntouchedRule untouched;

    using K = CValueScale;
    switch (kind) {
    case K::DelayMs: return fineDelay;
    case K::DelayMetres: return fineMetres;
    case K::DelayFeet: return fineFeet;
    case K::Centred: return centred;
    case K::Hertz:
    case K::HighPassHz:
    case K::LowPassHz: return hertz;
    case K::Attack: return attack;
    case K::Untouched: return untouched;
    case K::FineBandwidth: return fineBandwidth;
    case K::Scaled: return scaled;
    case K::FineQ: return fineQ;
    case K::SmallDelayMs: return smallDelay;
    case K::SmallDelayMetres: return smallMetres;
    case K::SmallDelayFeet: return smallFeet;
    case K::CoarseQ: return coarseQ;
    case K::CoarseBandwidth: return coarseBandwidth;
    case K::Slope: return slope;
    case K::Ratio: return ratio;
    case K::Temperature: return temperature;
    default: return plainCode; // the unused kinds show the bare code
    }
}

} // namespace

CValueScale::CValueScale(int kind)
    : m_rule(&ruleOf(kind)), m_kind(kind)
{
}

CValueScale CValueScale::withRange(int minimum, int maximum) const
{
    CValueScale s = *this;
    s.m_minimum = minimum;
    s.m_maximum = maximum;
    return s;
}

CValueScale CValueScale::withStep(double step) const
{
    CValueScale s = *this;
    s.m_step = step;
    return s;
}

CValueScale CValueScale::withOffset(double offset) const
{
    CValueScale s = *this;
    s.m_offset = offset;
    return s;
}

CValueScale CValueScale::withTemperature(int tempC) const
{
    CValueScale s = *this;
    s.m_tempC = tempC;
    return s;
}

CValueScale CValueScale::withUnit(const char *unit) const
{
    CValueScale s = *this;
    s.m_unit = unit;
    return s;
}

std::string CValueScale::unit() const { return m_unit ? m_unit : m_rule->unit(); }

double CValueScale::value(int code) const { return m_rule->value(code, *this); }

std::optional<int> CValueScale::codeOf(double value) const
{
    const std::optional<long long> raw = m_rule->code(value, *this);
    if (!raw)
        return std::nullopt;
    return clampToRange(*raw);
}

std::string CValueScale::text(int code) const { return m_rule->text(code, *this); }

std::optional<int> CValueScale::codeOfText(const std::string &typed) const
{
    if (!m_rule->readsText())
        return std::nullopt;
    return codeOf(m_rule->valueOfText(typed));
}

bool CValueScale::readsText() const { return m_rule->readsText(); }

int CValueScale::clampToRange(long long code) const
{
    if (code < m_minimum)
        return m_minimum;
    if (code > m_maximum)
        return m_maximum > m_minimum ? m_maximum : m_minimum;
    return static_cast<int>(code);
}

double CValueScale::leadingNumber(const std::string &text)
{
    // [blanks] [sign] (digits [. [digits]] | . digits) [e [sign] digits]
    const auto isDigit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    size_t i = text.find_first_not_of(" \t\n\r\f\v");
    if (i == std::string::npos)
        return 0.0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    const size_t mantissa = i;
    size_t digits = 0;
    while (isDigit(i))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (isDigit(i))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (isDigit(j)) {
            while (isDigit(j))
                ++j;
            end = j;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + mantissa, text.data() + end, value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}
