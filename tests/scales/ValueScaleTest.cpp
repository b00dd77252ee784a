/*
 * Checks CValueScale, which turns an integer code into display text and typed text back into a
 * code. ScaleRow holds what a dialog sets for a scale and builds it through chained with* calls.
 * TextCase and TypedCase pair a row with a code and its expected text, or with typed text and its
 * expected code. Each table is checked in a loop that streams the row's label on failure. A
 * round-trip test walks every code of the kinds whose text names each code, and the last test
 * reads leading numbers while a comma-decimal locale is set.
 */
#include "scales/ScaleSet.h"
#include "scales/ValueScale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using K = CValueScale;

/// A box's scale as a dialog sets it up: kind, range, step, offset, temperature.
struct ScaleRow {
    // Streamed after each failed expectation, so the wrong row can be found in a table of dozens.
    const char *what;
    int kind;
    int minimum;
    int maximum;
    // For Scaled the text is code × step − offset: code 400 at step 0.1 and offset 40 shows 0.0,
    // and the clip limit's 20 × 0.1 − (−2) shows 4.0. For Centred the middle code is zero, so code
    // 25 of 0..40 at step 0.5 shows 2.5.
    double step;
    double offset;
    // Degrees Celsius for the metre and feet kinds: at 20 the table expects 34.3 m for code 9600
    // (100 ms), at 0 it expects 33.1 m; feet are the metre text × 3.28, 34.3 × 3.28 = 112.504.
    int tempC;

    // Chains the setters on a CValueScale of this kind in the order range, step, offset,
    // temperature.
    CValueScale scale() const
    {
        return CValueScale(kind).withRange(minimum, maximum).withStep(step).withOffset(offset).withTemperature(tempC);
    }
};

// One expectation of text(code) for a row.
struct TextCase {
    ScaleRow row;
    int code;
    const char *text;
};

// One expectation of codeOfText(typed) for a row; typed may carry spaces, units or the scale's own
// text.
struct TypedCase {
    ScaleRow row;
    const char *typed;
    int code;
};

} // namespace

// Every display kind: the text of representative codes.
TEST(ValueScale, CodesReadAsTheBoxShowsThem)
{
    // DelayMs counts 96 codes per ms up to 9600 (100 ms), so code 1 is 1/96 = 0.0104; above that
    // each ms is 48 codes, 9648 being 101 and 52800 being 100 + 43200/48 = 1000. SmallDelayMs
    // counts 0.021 ms per code up to 475 (9.975), then whole ms from 476 (10.0) to 1465 (999.0),
    // and its metres text drops to one decimal at the same point.
    const TextCase cases[] = {
        {{"delay 0", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, 0, "0.0000"},
        {{"delay one sample", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, 1, "0.0104"},
        {{"delay 9600 is 100 ms", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, 9600, "100.0000"},
        {{"delay 9648 is 101 ms", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, 9648, "101.0000"},
        {{"delay largest", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, 52800, "1000.0000"},
        {{"metres at 20 C", K::DelayMetres, 0, 52800, 0.0, 0.0, 20}, 9600, "34.3000"},
        {{"metres at 0 C", K::DelayMetres, 0, 52800, 0.0, 0.0, 0}, 9600, "33.1000"},
        {{"feet at 20 C", K::DelayFeet, 0, 52800, 0.0, 0.0, 20}, 9600, "112.5040"},
        {{"centred middle", K::Centred, 0, 40, 0.5, 0.0, 0}, 20, "0.0"},
        {{"centred low", K::Centred, 0, 40, 0.5, 0.0, 0}, 0, "-10.0"},
        {{"centred high", K::Centred, 0, 40, 0.5, 0.0, 0}, 25, "2.5"},
        {{"hertz", K::Hertz, 20, 20000, 0.0, 0.0, 0}, 1000, "1000"},
        {{"attack 0", K::Attack, 0, 106, 0.0, 0.0, 0}, 0, "0.3"},
        {{"attack 6", K::Attack, 0, 106, 0.0, 0.0, 0}, 6, "0.9"},
        {{"attack 7 whole ms", K::Attack, 0, 106, 0.0, 0.0, 0}, 7, "1"},
        {{"attack 106", K::Attack, 0, 106, 0.0, 0.0, 0}, 106, "100"},
        {{"fine bandwidth 0", K::FineBandwidth, 0, 295, 0.0, 0.0, 0}, 0, "0.05"},
        {{"fine bandwidth 52", K::FineBandwidth, 0, 295, 0.0, 0.0, 0}, 52, "0.57"},
        {{"fine bandwidth 295", K::FineBandwidth, 0, 295, 0.0, 0.0, 0}, 295, "3.00"},
        {{"high-pass hertz", K::HighPassHz, 20, 20000, 0.0, 0.0, 0}, 20, "20"},
        {{"low-pass hertz", K::LowPassHz, 20, 20000, 0.0, 0.0, 0}, 20000, "20000"},
        {{"gain 0 dB", K::Scaled, 0, 460, 0.1, 40.0, 0}, 400, "0.0"},
        {{"gain just below 0 dB", K::Scaled, 0, 460, 0.1, 40.0, 0}, 399, "-0.1"},
        {{"gain -40 dB", K::Scaled, 0, 460, 0.1, 40.0, 0}, 0, "-40.0"},
        {{"threshold top", K::Scaled, 0, 500, 0.1, 30.0, 0}, 500, "20.0"},
        {{"clip limit, negative offset", K::Scaled, 0, 100, 0.1, -2.0, 0}, 20, "4.0"},
        {{"fine Q narrowest", K::FineQ, 0, 295, 0.0, 0.0, 0}, 0, "28.852"},
        {{"fine Q widest", K::FineQ, 0, 295, 0.0, 0.0, 0}, 295, "0.404"},
        {{"fine Q one octave", K::FineQ, 0, 295, 0.0, 0.0, 0}, 95, "1.414"},
        {{"small delay 0", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, 0, "0.000"},
        {{"small delay 238", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, 238, "4.998"},
        {{"small delay 475 fine", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, 475, "9.975"},
        {{"small delay 476 coarse", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, 476, "10.0"},
        {{"small delay largest", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, 1465, "999.0"},
        {{"small metres fine", K::SmallDelayMetres, 0, 1465, 0.0, 0.0, 20}, 475, "3.421"},
        {{"small metres coarse", K::SmallDelayMetres, 0, 1465, 0.0, 0.0, 20}, 476, "3.4"},
        {{"small feet coarse", K::SmallDelayFeet, 0, 1465, 0.0, 0.0, 20}, 476, "11.3"},
        {{"coarse Q narrowest", K::CoarseQ, 0, 59, 0.0, 0.0, 0}, 0, "28.852"},
        {{"coarse Q widest", K::CoarseQ, 0, 59, 0.0, 0.0, 0}, 59, "0.404"},
        {{"coarse bandwidth 0", K::CoarseBandwidth, 0, 59, 0.0, 0.0, 0}, 0, "0.05"},
        {{"coarse bandwidth one octave", K::CoarseBandwidth, 0, 59, 0.0, 0.0, 0}, 19, "1.00"},
        {{"slope 12", K::Slope, 0, 3, 0.0, 0.0, 0}, 0, "12"},
        {{"slope 48", K::Slope, 0, 3, 0.0, 0.0, 0}, 3, "48"},
        {{"slope past the table", K::Slope, 0, 3, 0.0, 0.0, 0}, 4, ""},
        {{"ratio 1:1", K::Ratio, 0, 7, 0.0, 0.0, 0}, 0, "1:1"},
        {{"ratio 1:64", K::Ratio, 0, 7, 0.0, 0.0, 0}, 6, "1:64"},
        {{"ratio maximum, the box's spelling", K::Ratio, 0, 7, 0.0, 0.0, 0}, 7, "1:maxmum"},
        {{"ratio past the table", K::Ratio, 0, 7, 0.0, 0.0, 0}, 8, ""},
        {{"temperature 25", K::Temperature, 0, 50, 0.0, 0.0, 0}, 25, "25C(77F)"},
        {{"temperature 0", K::Temperature, 0, 50, 0.0, 0.0, 0}, 0, "0C(32F)"},
        {{"temperature 1 rounds F", K::Temperature, 0, 50, 0.0, 0.0, 0}, 1, "1C(34F)"},
        {{"temperature 50", K::Temperature, 0, 50, 0.0, 0.0, 0}, 50, "50C(122F)"},
        {{"unused kind shows the code", 30, 0, 100, 0.0, 0.0, 0}, 42, "42"},
    };
    // Attack steps 0.1 ms from 0.3 at code 0 to 0.9 at 6, then 1 ms from 7 to 100 at 106. Fine
    // bandwidth is 0.05 + 0.01 × code octaves, so 52 is 0.57; coarse steps 0.05, so 19 is 1.00. Q
    // shows the same code as bandwidth: fine code 95 is one octave, Q 1.414. Fahrenheit is
    // rounded: 1 C is 33.8 F, shown 34. A code past the slope or ratio table gives an empty
    // string.
    for (const TextCase &c : cases)
        EXPECT_EQ(c.row.scale().text(c.code), c.text) << c.row.what;
}

// The code a typed text comes back as: range limits, rounding and truncation included.
TEST(ValueScale, TypedTextBecomesTheBoxCode)
{
    // Delay text becomes ms and then codes with the fraction of a step cut off: 40 × 96 = 3840,
    // 0.0208 × 96 = 1.9968 gives 1, 100.5 gives 9600 + 0.5 × 48 = 9624. Scaled goes back by (value
    // + offset) / step, so −12.3 dB is 27.7 / 0.1 = 277 and 10 dB, which would be 500, is held at
    // 460. Hertz rounds instead (1000.7 to 1001), 1e300 ends at 20000, and "abc" reads as 0 yet
    // still gives code 0.
    const TypedCase cases[] = {
        {{"delay 40 ms", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, "40", 3840},
        {{"delay above 1000 is the maximum", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, "1000.5", 52800},
        {{"delay below 0 is the minimum", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, "-1", 0},
        {{"delay coarse step", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, "100.5", 9624},
        {{"delay fraction of a step cut off", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, "0.0208", 1},
        {{"delay 1000 exactly", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, "1000", 52800},
        {{"delay with trailing letters", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, " 12.5ms", 1200},
        {{"delay, no number", K::DelayMs, 0, 52800, 0.0, 0.0, 0}, "abc", 0},
        {{"metres back to samples", K::DelayMetres, 0, 52800, 0.0, 0.0, 20}, "34.3", 9600},
        {{"metres beyond 1000 ms", K::DelayMetres, 0, 52800, 0.0, 0.0, 20}, "400", 52800},
        {{"feet back to samples", K::DelayFeet, 0, 52800, 0.0, 0.0, 20}, "112.504", 9600},
        {{"centred", K::Centred, 0, 40, 0.5, 0.0, 0}, "2.5", 25},
        {{"centred low end", K::Centred, 0, 40, 0.5, 0.0, 0}, "-10", 0},
        {{"centred beyond the range", K::Centred, 0, 40, 0.5, 0.0, 0}, "99", 40},
        {{"hertz rounds", K::Hertz, 20, 20000, 0.0, 0.0, 0}, "1000.7", 1001},
        {{"hertz below the range", K::Hertz, 20, 20000, 0.0, 0.0, 0}, "5", 20},
        {{"hertz above the range", K::Hertz, 20, 20000, 0.0, 0.0, 0}, "50000", 20000},
        {{"hertz, a huge number", K::Hertz, 20, 20000, 0.0, 0.0, 0}, "1e300", 20000},
        {{"attack 0.3", K::Attack, 0, 106, 0.0, 0.0, 0}, "0.3", 0},
        {{"attack 0.9", K::Attack, 0, 106, 0.0, 0.0, 0}, "0.9", 6},
        {{"attack 1", K::Attack, 0, 106, 0.0, 0.0, 0}, "1", 7},
        {{"attack 50", K::Attack, 0, 106, 0.0, 0.0, 0}, "50", 56},
        {{"attack below 0.3", K::Attack, 0, 106, 0.0, 0.0, 0}, "0.1", 0},
        {{"fine bandwidth", K::FineBandwidth, 0, 295, 0.0, 0.0, 0}, "0.57", 52},
        {{"fine bandwidth 3 octaves", K::FineBandwidth, 0, 295, 0.0, 0.0, 0}, "3", 295},
        {{"gain -12.3 dB", K::Scaled, 0, 460, 0.1, 40.0, 0}, "-12.3", 277},
        {{"gain 0 dB", K::Scaled, 0, 460, 0.1, 40.0, 0}, "0", 400},
        // a typed value past the range must not reach the unit as an out-of-range code
        {{"gain above the range", K::Scaled, 0, 460, 0.1, 40.0, 0}, "10", 460},
        {{"gain below the range", K::Scaled, 0, 460, 0.1, 40.0, 0}, "-50", 0},
        {{"clip limit", K::Scaled, 0, 100, 0.1, -2.0, 0}, "4", 20},
        {{"fine Q narrowest", K::FineQ, 0, 295, 0.0, 0.0, 0}, "28.852", 0},
        {{"fine Q below the table", K::FineQ, 0, 295, 0.0, 0.0, 0}, "0.1", 295},
        {{"fine Q one octave", K::FineQ, 0, 295, 0.0, 0.0, 0}, "1.414", 95},
        {{"small delay 5 ms", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, "5", 238},
        {{"small delay 20 ms", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, "20", 486},
        {{"small delay 10 ms", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, "10", 476},
        {{"small delay fine text", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, "9.975", 475},
        {{"small delay below 0", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, "-1", 0},
        {{"small delay above 999", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0}, "999.5", 1465},
        {{"small metres", K::SmallDelayMetres, 0, 1465, 0.0, 0.0, 20}, "3.43", 476},
        {{"small feet", K::SmallDelayFeet, 0, 1465, 0.0, 0.0, 20}, "11.2504", 476},
        {{"coarse Q widest", K::CoarseQ, 0, 59, 0.0, 0.0, 0}, "0.404", 59},
        {{"coarse bandwidth one octave", K::CoarseBandwidth, 0, 59, 0.0, 0.0, 0}, "1", 19},
        {{"slope exact", K::Slope, 0, 3, 0.0, 0.0, 0}, "24", 2},
        {{"slope nearest", K::Slope, 0, 3, 0.0, 0.0, 0}, "40", 3},
        {{"ratio by denominator", K::Ratio, 0, 7, 0.0, 0.0, 0}, "8", 3},
        {{"ratio written out", K::Ratio, 0, 7, 0.0, 0.0, 0}, "1:16", 4},
        {{"ratio between steps goes down", K::Ratio, 0, 7, 0.0, 0.0, 0}, "3", 1},
        {{"ratio past 1:64", K::Ratio, 0, 7, 0.0, 0.0, 0}, "100", 7},
        {{"ratio maximum text", K::Ratio, 0, 7, 0.0, 0.0, 0}, "1:maxmum", 7},
        {{"temperature", K::Temperature, 0, 50, 0.0, 0.0, 0}, "25", 25},
        {{"temperature with its text", K::Temperature, 0, 50, 0.0, 0.0, 0}, "25C(77F)", 25},
        {{"temperature above 50", K::Temperature, 0, 100, 0.0, 0.0, 0}, "60", 50},
        {{"temperature below 0", K::Temperature, 0, 50, 0.0, 0.0, 0}, "-5", 0},
    };
    // "1:16" comes back as 4 though leadingNumber("1:8") is 1, so the ratio kind reads past the
    // colon. The cases fit denominators doubling per code (1:8 at 3, 1:16 at 4, 1:64 at 6); "3"
    // goes down to code 1 and "100" lands on 7. Temperature holds 60 at 50 although this row's
    // range runs to 100.
    for (const TypedCase &c : cases) {
        const std::optional<int> got = c.row.scale().codeOfText(c.typed);
        // ASSERT ends the test at the first empty result, so *got never reads an empty optional.
        ASSERT_TRUE(got.has_value()) << c.row.what;
        EXPECT_EQ(*got, c.code) << c.row.what;
    }
}

// The kinds whose texts are exact enough to name each code on their own.
TEST(ValueScale, TextOfEveryCodeReadsBackAsThatCode)
{
    // Delay kinds are left out: code 1 shows "0.0104", and 0.0104 × 96 = 0.9984 is cut back to 0.
    // Small gain reaches 560 × 0.1 − 40 = 16.0.
    const ScaleRow rows[] = {
        {"hertz", K::Hertz, 20, 20000, 0.0, 0.0, 0},
        {"attack", K::Attack, 0, 106, 0.0, 0.0, 0},
        {"fine bandwidth", K::FineBandwidth, 0, 295, 0.0, 0.0, 0},
        {"coarse bandwidth", K::CoarseBandwidth, 0, 59, 0.0, 0.0, 0},
        {"gain", K::Scaled, 0, 460, 0.1, 40.0, 0},
        {"small gain", K::Scaled, 0, 560, 0.1, 40.0, 0},
        {"centred", K::Centred, 0, 40, 0.5, 0.0, 0},
        {"small delay", K::SmallDelayMs, 0, 1465, 0.0, 0.0, 0},
        {"coarse Q", K::CoarseQ, 0, 59, 0.0, 0.0, 0},
        {"slope", K::Slope, 0, 3, 0.0, 0.0, 0},
        {"ratio", K::Ratio, 0, 7, 0.0, 0.0, 0},
        {"temperature", K::Temperature, 0, 50, 0.0, 0.0, 0},
    };
    for (const ScaleRow &row : rows) {
        const CValueScale scale = row.scale();
        // Every code from minimum to maximum inclusive, 19981 of them for hertz.
        for (int code = scale.minimum(); code <= scale.maximum(); ++code) {
            const std::string text = scale.text(code);
            const std::optional<int> back = scale.codeOfText(text);
            ASSERT_TRUE(back.has_value()) << row.what << " " << text;
            // ASSERT stops at the first code that reads back wrong instead of reporting every
            // later one; the quotes show stray spaces or an empty text.
            ASSERT_EQ(*back, code) << row.what << " \"" << text << "\"";
        }
    }
}

// Untouched reports that it reads no text, and both codeOfText and codeOf give no value rather
// than a clamped code.
TEST(ValueScale, UntouchedKindNeitherBuildsNorReadsText)
{
    const CValueScale scale = CValueScale(K::Untouched).withRange(0, 100);
    EXPECT_FALSE(scale.readsText());
    EXPECT_FALSE(scale.codeOfText("42").has_value());
    EXPECT_FALSE(scale.codeOf(42.0).has_value());
}

TEST(ValueScale, LeadingNumberReadsLikeAtofInAnyLocale)
{
    // Copied because the string setlocale returns may be overwritten by the next setlocale call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // "," would be the decimal point there; where the locale is missing the C locale stays
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Must be 12.5 even where the decimal point is a comma, so the parse does not follow
    // LC_NUMERIC; if the locale is missing the call fails and this runs in the saved one.
    EXPECT_EQ(CValueScale::leadingNumber("12.5"), 12.5);
    // Restored at once, so the remaining checks run in the saved locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(CValueScale::leadingNumber("  -3.25dB"), -3.25);
    EXPECT_EQ(CValueScale::leadingNumber(".5"), 0.5);
    EXPECT_EQ(CValueScale::leadingNumber("7."), 7.0);
    EXPECT_EQ(CValueScale::leadingNumber("1e3"), 1000.0);
    // A dangling exponent is not part of the number, so "1e" reads as 1.
    EXPECT_EQ(CValueScale::leadingNumber("1e"), 1.0);
    EXPECT_EQ(CValueScale::leadingNumber("+2"), 2.0);
    // A doubled sign, a lone point and an empty string give 0, and "1:8" stops at the colon.
    EXPECT_EQ(CValueScale::leadingNumber("--5"), 0.0);
    EXPECT_EQ(CValueScale::leadingNumber("."), 0.0);
    EXPECT_EQ(CValueScale::leadingNumber(""), 0.0);
    EXPECT_EQ(CValueScale::leadingNumber("1:8"), 1.0);
    EXPECT_EQ(CValueScale::leadingNumber("1e400"), 0.0); // beyond a double: no number to read
}
