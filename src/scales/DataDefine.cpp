/*
 * Turns the unit's raw parameter codes into values and display texts, and values back into codes,
 * for the 0x24, 0x26 and 0x48 layouts. Model codes 0 and 2 use a bandwidth scale with 0.05-octave
 * steps and codes 3 and others a 0.01-octave scale. Each scale has a Q table built once on first
 * use. Display texts go through format, which always writes a decimal point by switching the
 * thread to the C numeric locale. Conversions to int and narrow fields saturate instead of
 * overflowing.
 */
#include "scales/DataDefine.h"

#include "scales/ScaleSet.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace DataDefine {

namespace {

// Q = sqrt(2^N) / (2^N - 1) for a width of N octaves, rounded to three decimals as the
// unit's screens show it.
double qOfOctaves(double n)
{
    // Example: n = 1 gives p = 2, so sqrt(2) / 1 = 1.414. Q falls as the band widens, so both
    // tables decrease with the index.
    const double p = std::pow(2.0, n);
    return std::round(std::sqrt(p) / (p - 1.0) * 1000.0) / 1000.0;
}

const std::array<double, 60> &coarseTable()
{
    // Built once on the first call. Index i is (i + 1) x 0.05 octaves, so 0 is 0.05 and 59 is 3.0.
    static const std::array<double, 60> table = [] {
        std::array<double, 60> t{};
        for (int i = 0; i < 60; ++i)
            t[i] = qOfOctaves(0.05 * (i + 1));
        return t;
    }();
    return table;
}

const std::array<double, 296> &fineTable()
{
    static const std::array<double, 296> table = [] {
        std::array<double, 296> t{};
        // Index i is 0.05 + 0.01 i octaves, so 95 is 1.0 and 295 is 3.0.
        for (int i = 0; i < 296; ++i)
            t[i] = qOfOctaves(0.05 + 0.01 * i);
        return t;
    }();
    return table;
}

// Octave values land a hair below the step (0.05 + 0.01 x 4 = 0.08999...), so the integer
// part of oct x 100 would fall one index short; the guard is far below any step.
constexpr double kIndexGuard = 1e-9;

} // namespace

// Ascending order is required, because nearestGridIndex stops at the first entry not below the
// frequency.
const std::array<double, kGridPoints> kFreqGrid = {
    19.7,  20.3,  20.9,  21.5,  22.1,  22.7,  23.4,  24.1,  24.8,  25.5,  26.3,  27,    27.8,  28.7,  29.5,  30.4,
    31.3,  32.2,  33.1,  34.1,  35.1,  36.1,  37.2,  38.3,  39.4,  40.5,  41.7,  42.9,  44.2,  45.5,  46.8,  48.2,
    49.6,  51.1,  52.6,  54.1,  55.7,  57.3,  59,    60.7,  62.5,  64.3,  66.2,  68.2,  70.2,  72.2,  74.3,  76.5,
    78.7,  81.1,  83.4,  85.9,  88.4,  91,    93.6,  96.4,  99.2,  102,   105,   108,   111,   115,   118,   121,
    125,   129,   132,   136,   140,   144,   149,   153,   158,   162,   167,   172,   179,   182,   187,   193,
    198,   204,   210,   216,   223,   229,   236,   243,   250,   257,   265,   273,   281,   289,   297,   306,
    315,   324,   334,   344,   354,   364,   375,   386,   397,   409,   420,   433,   445,   459,   472,   486,
    500,   515,   530,   545,   561,   578,   595,   612,   630,   648,   667,   687,   707,   728,   749,   771,
    794,   817,   841,   866,   891,   917,   944,   972,   1000,  1030,  1060,  1090,  1123,  1155,  1190,  1224,
    1260,  1297,  1335,  1374,  1414,  1456,  1498,  1542,  1587,  1634,  1682,  1731,  1782,  1834,  1888,  1943,
    2000,  2059,  2119,  2181,  2245,  2311,  2378,  2448,  2520,  2594,  2670,  2748,  2828,  2911,  2997,  3084,
    3175,  3268,  3364,  3462,  3564,  3668,  3776,  3886,  4000,  4117,  4238,  4362,  4490,  4621,  4757,  4896,
    5040,  5187,  5339,  5496,  5657,  5823,  5993,  6169,  6350,  6536,  6727,  6924,  7127,  7336,  7551,  7772,
    8000,  8234,  8476,  8724,  8980,  9243,  9514,  9792,  10079, 10374, 10679, 10992, 11314, 11645, 11987, 12338,
    12699, 13071, 13454, 13849, 14254, 14672, 15102, 15545, 16000, 16469, 16951, 17448, 17959, 18486, 19027, 19585,
    20000};

// The functions build the tables on first use, so these copies do not depend on the order in which
// namespace-scope constants are initialised.
const std::array<double, 60> kQTableCoarse = coarseTable();
const std::array<double, 296> kQTableFine = fineTable();

// ---- models and layouts -------------------------------------------------------------

bool isLayoutCode(int layoutCode)
{
    return layoutCode == kLayout24 || layoutCode == kLayout26 || layoutCode == kLayout48;
}

std::string windowTitle(int layoutCode)
{
    switch (layoutCode) {
    case kLayout24: return "Arden-A Ver3.6";
    case kLayout26: return "Arden-B Ver3.6";
    case kLayout48: return "Arden-D Ver3.6";
    default: return {};
    }
}

int layoutInputs(int layoutCode)
{
    // Any code other than 0x24 and 0x26, including one that is not a layout code, gets 4 inputs;
    // layoutOutputs likewise falls back to 8.
    return (layoutCode == kLayout24 || layoutCode == kLayout26) ? 2 : 4;
}

int layoutOutputs(int layoutCode)
{
    if (layoutCode == kLayout24)
        return 4;
    if (layoutCode == kLayout26)
        return 6;
    return 8;
}

std::string inputLetter(int index)
{
    if (index < 0 || index >= kInputCount)
        return {};
    // Index 0 gives "A" and 3 gives "D". Out-of-range indexes give an empty string, which
    // defaultInputName passes on unchanged.
    return std::string(1, static_cast<char>('A' + index));
}

std::string outputDigit(int index)
{
    if (index < 0 || index >= kOutputCount)
        return {};
    return std::string(1, static_cast<char>('1' + index));
}

std::string defaultInputName(int index)
{
    const std::string letter = inputLetter(index);
    return letter.empty() ? std::string() : "Box_" + letter;
}

std::string defaultOutputName(int index)
{
    const std::string digit = outputDigit(index);
    return digit.empty() ? std::string() : "Box_" + digit;
}

// ---- Q tables -----------------------------------------------------------------------

int qToFineIndex(double q)
{
    const auto &t = fineTable();
    // Finds the first entry whose Q is not above q. Example: q = 1.414 skips index 94 (0.99
    // octave, a larger Q) and returns 95 (1.0 octave). Index 295 is never tested, so it is the
    // fallback.
    for (int i = 0; i < 295; ++i)
        if (t[i] <= q)
            return i;
    return 295;
}

int qToCoarseIndex(double q)
{
    const auto &t = coarseTable();
    for (int i = 0; i < 60; ++i)
        if (t[i] <= q)
            return i;
    // a Q below the widest entry means the widest band, as on the fine scale
    return 59;
}

double qOfIndex(int bandwidthIndex, int modelCode)
{
    if (usesCoarseScale(modelCode))
        return coarseTable()[std::clamp(bandwidthIndex, 0, 59)];
    return fineTable()[std::clamp(bandwidthIndex, 0, 295)];
}

// ---- scales -------------------------------------------------------------------------

bool usesCoarseScale(int modelCode)
{
    return modelCode == kModel2x4 || modelCode == kModel3x6;
}

double gainDb(int code) { return code * 0.1 - 40.0; }
double gateDbu(int code) { return code - 120.0; }
double limThresholdDbu(int code) { return code * 0.1 - 30.0; }

double attackMs(int code)
{
    // Codes 0..6 give 0.3..0.9 ms in 0.1 steps. Code 7 jumps to 1 ms and then whole ms, so 106
    // gives 100 ms.
    if (code <= 6)
        return (code + 3) * 0.1;
    return code - 6.0;
}

double clipDb(int code) { return code * 0.1 + 2.0; }

double inputDelayMs(uint32_t samples)
{
    // At 9600 samples both branches give 100 ms. Beyond that the step becomes 1/48 ms, so 9648
    // gives 101 ms.
    if (samples <= 9600)
        return samples / 96.0;
    return (samples - 9600) / 48.0 + 100.0;
}

double outputDelayMs(int32_t samples)
{
    // 9616 x 0.0104 = 100.0064, so the second branch starts where the first ends.
    if (samples <= 9616)
        return samples * 0.0104;
    return (samples - 9616) * 0.021 + 100.0064;
}

double smallUnitDelayMs(int code)
{
    // 476 x 0.021 = 9.996 ms. Code 477 then jumps to 11 ms and counts whole ms, so 1465 gives 999
    // ms.
    if (code <= 476)
        return code * 0.021;
    return code - 466.0;
}

double bandGainDb(int gainIndex) { return gainIndex * 0.1 - 30.0; }

double bandwidthOct(int index, int modelCode)
{
    if (usesCoarseScale(modelCode))
        return 0.05 + 0.05 * index;
    return 0.05 + 0.01 * index;
}

int bandGainIndex(double gainDb, bool bypass)
{
    // The bypass index 300 is the same index that 0 dB gives.
    if (bypass)
        return 300;
    // floor(x + 0.5) rounds halves up. Example: -30 dB gives 0, 0 dB gives 300 and +15 dB gives
    // 450.
    return saturatingInt(std::floor((gainDb + 30.0) * 10.0 + 0.5));
}

int bandwidthIndex(double oct, int modelCode)
{
    // The conversion in saturatingInt truncates toward zero. Example: 1.0 octave gives 20 - 1 = 19
    // on the coarse scale and 100 - 5 = 95 on the fine scale, and bandwidthOct maps both back to
    // 1.0.
    if (usesCoarseScale(modelCode))
        return saturatingInt(oct * 20.0 + kIndexGuard) - 1;
    return saturatingInt(oct * 100.0 + kIndexGuard) - 5;
}

int unitGainOffset(int modelCode)
{
    // Only code 3 gets 700. Codes 0 and 2 get 740, and every other code gets 0.
    if (modelCode == kModelDefault)
        return 700;
    if (usesCoarseScale(modelCode))
        return 740;
    return 0;
}

// Example: at 20 C the speed is 343 m/s, so a 10 ms delay is 3.43 m, or about 11.25 ft.
double soundSpeed(double tempC) { return 331.0 + 0.6 * tempC; }
double delayMetres(double ms, double tempC) { return soundSpeed(tempC) * ms / 1000.0; }
double metresToFeet(double metres) { return metres * 3.28; }

// ---- display texts ------------------------------------------------------------------

namespace {

// The texts are the unit's: a decimal point whatever the operator's locale. The C numeric
// locale is made once and selected for this thread only while formatting.
class CNumericCLocale {
public:
    // The C numeric locale is created once for the whole process and freed at exit. If newlocale
    // fails, get() returns null and formatting keeps the current locale.
    CNumericCLocale() : m_c(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {}
    ~CNumericCLocale() { if (m_c) freelocale(m_c); }
    locale_t get() const { return m_c; }
private:
    locale_t m_c;
};

class CUseCLocale {
public:
    CUseCLocale()
    {
        static const CNumericCLocale c;
        // Saves the thread's previous locale so the destructor can restore it when format returns.
        // If there is no C locale, nothing is switched and nothing is restored.
        m_previous = c.get() ? uselocale(c.get()) : static_cast<locale_t>(nullptr);
    }
    ~CUseCLocale() { if (m_previous) uselocale(m_previous); }
private:
    locale_t m_previous;
};

} // namespace

std::string format(const char *fmt, ...)
{
    const CUseCLocale cLocale;
    // Most texts fit in this buffer. The copy of the argument list is needed because the first
    // vsnprintf consumes args and a longer text needs a second pass.
    char buffer[128];
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    std::string result;
    // A formatting error gives an empty string.
    if (n < 0) {
        va_end(copy);
        return result;
    }
    if (static_cast<size_t>(n) < sizeof buffer) {
        result.assign(buffer, static_cast<size_t>(n));
    } else {
        // One extra byte holds the terminating NUL that vsnprintf writes. The second resize then
        // drops it from the string.
        result.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&result[0], result.size(), fmt, copy);
        result.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    return result;
}

std::string gainText(int code) { return format("%0.1fdB", gainDb(code)); }

std::string gateText(int threshold, int gateOff)
{
    // Any nonzero gateOff shows "Disable" whatever the threshold.
    if (gateOff != 0)
        return "Disable";
    return format("%0.1fdBu", gateDbu(threshold));
}

std::string limThresholdText(int code) { return format("%0.1fdBu", limThresholdDbu(code)); }

std::string attackText(int code)
{
    if (code <= 6)
        return format("%0.1fms", attackMs(code));
    return format("%dms", code - 6);
}

std::string releaseText(int code)
{
    static const char *const kTexts[] = {"2X", "4X", "6X", "8X", "16X", "32X"};
    if (code < 0 || code > 5)
        return {};
    return kTexts[code];
}

std::string clipText(int code) { return format("%0.1fdB", clipDb(code)); }

std::string ratioText(int code)
{
    static const char *const kTexts[] = {"1:1", "1:2", "1:4", "1:8", "1:16", "1:32", "1:64", "1:maximum"};
    if (code < 0 || code > 7)
        return {};
    return kTexts[code];
}

std::string dynTypeText(int code) { return code == 0 ? "Limit" : "Compressor"; }
std::string dynTimingText(int code) { return code == 0 ? "Manual" : "Auto"; }

std::string inputDelayText(uint32_t samples) { return format("%0.4f", inputDelayMs(samples)) + "ms"; }

std::string outputDelayText(int32_t samples)
{
    const double ms = outputDelayMs(samples);
    // From 1000 ms on, the decimals are dropped: values below give, for example, "100.0064ms",
    // values from 1000 ms give "1007ms".
    if (ms >= 1000.0)
        return format("%0.0fms", ms);
    return format("%0.4fms", ms);
}

std::string smallUnitDelayText(int code)
{
    const double ms = smallUnitDelayMs(code);
    // Every code up to 476 is below 10 ms. Example: 476 gives "9.996ms" and 477 gives "11.0ms".
    if (code <= 476 && ms < 10.0)
        return format("%0.3fms", ms);
    return format("%0.1fms", ms);
}

std::string muteText(int onFlag) { return onFlag != 0 ? "On" : "Mute"; }
std::string polarityText(int polarity) { return polarity == 0 ? "Pol+" : "Pol-"; }
std::string sourceText(bool set) { return set ? "On" : "Off"; }
std::string inputTypeText(int digitalFlag) { return digitalFlag != 0 ? "Digital" : "Analog"; }
std::string freqText(int hz) { return format("%dHz", hz); }
std::string bandGainText(double db) { return format("%0.1fdB", db); }
std::string bandwidthText(double oct) { return format("%0.2fOct", oct); }
std::string qText(int bandwidthIndex, int modelCode) { return format("%0.3fQ", qOfIndex(bandwidthIndex, modelCode)); }

std::string bandTypeText(int type)
{
    static const char *const kTexts[] = {"PEQ", "Lo_Shf", "Hi_Shf"};
    if (type < 0 || type > 2)
        return {};
    return kTexts[type];
}

std::string shelfSlopeText(int slope)
{
    static const char *const kTexts[] = {"6dB", "12dB"};
    if (slope < 0 || slope > 1)
        return {};
    return kTexts[slope];
}

std::string crossoverTypeText(int family)
{
    static const char *const kTexts[] = {"L_R", "Bessel", "BTWorth"};
    if (family < 0 || family > 2)
        return {};
    return kTexts[family];
}

std::string crossoverSlopeText(int slope)
{
    static const char *const kTexts[] = {"12dB", "18dB", "24dB", "48dB"};
    if (slope < 0 || slope > 3)
        return {};
    return kTexts[slope];
}

// ---- frequency grid and channel curves ---------------------------------------------

int nearestGridIndex(double hz)
{
    int i = 0;
    // Stops at the first entry not below hz, or at the last index. Frequencies below 19.7 Hz give
    // 0, those above 20000 Hz give 240, and NaN gives 0.
    while (i < kGridPoints - 1 && kFreqGrid[i] < hz)
        ++i;
    // The comparison is strict, so a tie goes up. Example: 1010 Hz gives 1000, while 1015 Hz,
    // exactly between 1000 and 1030, gives 1030.
    if (i > 0 && hz - kFreqGrid[i - 1] < kFreqGrid[i] - hz)
        return i - 1;
    return i;
}

double baselineGainDb(int gainCode, int modelCode)
{
    // Example: code 400 on a coarse model gives 40 - 36 = 4 dB, and on a fine model 0 dB.
    return gainCode * 0.1 - CScaleSet::forModel(modelCode).baselineOffsetDb;
}

std::string clipChannelName(const std::string &text)
{
    std::string clipped = text.substr(0, kChannelNameLength);
    // If there is no NUL, find returns npos and the whole clipped text is kept.
    return clipped.substr(0, clipped.find('\0'));
}

int saturatingInt(double value)
{
    constexpr double kLimit = 1e7;
    if (std::isnan(value))
        return 0;
    // Infinities are clamped to the limits as well. The cast then truncates toward zero.
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

uint16_t clampU16(int64_t value)
{
    // Negative values become 0 and values too large for the field become its maximum, instead of
    // wrapping around.
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 0xFFFF));
}

uint8_t clampU8(int64_t value)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 0xFF));
}

} // namespace DataDefine
