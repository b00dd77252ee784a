/*
 * Checks the DataDefine conversions between the unit's integer codes and their values and display
 * texts, the inverse index conversions, the frequency and Q tables, the model and layout lookups,
 * and that texts do not depend on the locale. Most tests hold labelled rows in a local array and
 * loop over them, so every row runs and a failure names its row. The round-trip sweeps use ASSERT
 * instead, so they stop at the first bad code.
 */
#include "scales/DataDefine.h"

#include <gtest/gtest.h>

#include <limits>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace DataDefine;

namespace {

// One row of the text table: a label, a deferred call that produces the text, and the text the
// unit shows; std::function lets calls to differently typed functions share one array.
struct TextCase {
    const char *what;
    std::function<std::string()> text;
    const char *expected;
};

} // namespace

TEST(DataDefine, CodesPrintAsTheUnitShowsThem)
{
    // Each scale is traced through its step changes. For example, input delay is 1/96 ms per code
    // up to 9600 (100 ms) and 48 codes per ms after that, so 9648 is 101 ms and 52800 is 100 +
    // 43200 / 48 = 1000 ms. Small-unit delay is 0.021 ms per code (476 is 9.996 ms) and whole
    // milliseconds from 477 (11 ms). Codes outside a text table give an empty string.
    const TextCase cases[] = {
        {"gain default", [] { return gainText(400); }, "0.0dB"},
        {"gain bottom", [] { return gainText(0); }, "-40.0dB"},
        {"gain top", [] { return gainText(460); }, "6.0dB"},
        {"gate open", [] { return gateText(120, 0); }, "0.0dBu"},
        {"gate low", [] { return gateText(30, 0); }, "-90.0dBu"},
        {"gate off byte wins", [] { return gateText(120, 1); }, "Disable"},
        {"limiter threshold default", [] { return limThresholdText(500); }, "20.0dBu"},
        {"attack code 0", [] { return attackText(0); }, "0.3ms"},
        {"attack last fine step", [] { return attackText(6); }, "0.9ms"},
        {"attack first whole ms", [] { return attackText(7); }, "1ms"},
        {"attack default", [] { return attackText(56); }, "50ms"},
        {"release first", [] { return releaseText(0); }, "2X"},
        {"release default", [] { return releaseText(4); }, "16X"},
        {"release last", [] { return releaseText(5); }, "32X"},
        {"release past the table", [] { return releaseText(6); }, ""},
        {"release negative", [] { return releaseText(-1); }, ""},
        {"clip default", [] { return clipText(20); }, "4.0dB"},
        {"ratio first", [] { return ratioText(0); }, "1:1"},
        {"ratio last", [] { return ratioText(7); }, "1:maximum"},
        {"ratio past the table", [] { return ratioText(8); }, ""},
        {"dynamics limit", [] { return dynTypeText(0); }, "Limit"},
        {"dynamics compressor", [] { return dynTypeText(5); }, "Compressor"},
        {"timing manual", [] { return dynTimingText(0); }, "Manual"},
        {"timing auto", [] { return dynTimingText(1); }, "Auto"},
        {"input delay zero", [] { return inputDelayText(0); }, "0.0000ms"},
        {"input delay switch point", [] { return inputDelayText(9600); }, "100.0000ms"},
        {"input delay coarse step", [] { return inputDelayText(9648); }, "101.0000ms"},
        {"input delay longest", [] { return inputDelayText(52800); }, "1000.0000ms"},
        {"output delay switch point", [] { return outputDelayText(9616); }, "100.0064ms"},
        {"output delay coarse step", [] { return outputDelayText(9617); }, "100.0274ms"},
        {"output delay just below 1000 ms", [] { return outputDelayText(52472); }, "999.9824ms"},
        {"output delay from 1000 ms", [] { return outputDelayText(52473); }, "1000ms"},
        {"small unit delay zero", [] { return smallUnitDelayText(0); }, "0.000ms"},
        {"small unit delay last fine", [] { return smallUnitDelayText(476); }, "9.996ms"},
        {"small unit delay first whole", [] { return smallUnitDelayText(477); }, "11.0ms"},
        {"small unit delay largest", [] { return smallUnitDelayText(1465); }, "999.0ms"},
        {"mute open", [] { return muteText(1); }, "On"},
        {"mute closed", [] { return muteText(0); }, "Mute"},
        {"polarity normal", [] { return polarityText(0); }, "Pol+"},
        {"polarity inverted", [] { return polarityText(1); }, "Pol-"},
        {"source set", [] { return sourceText(true); }, "On"},
        {"source clear", [] { return sourceText(false); }, "Off"},
        {"input digital", [] { return inputTypeText(1); }, "Digital"},
        {"input analog", [] { return inputTypeText(0); }, "Analog"},
        {"frequency", [] { return freqText(1000); }, "1000Hz"},
        {"band gain", [] { return bandGainText(-12.5 + 0.1); }, "-12.4dB"},
        {"bandwidth", [] { return bandwidthText(1.0); }, "1.00Oct"},
        {"Q fine narrowest", [] { return qText(0, kModelDefault); }, "28.852Q"},
        {"Q fine one octave", [] { return qText(95, kModelDefault); }, "1.414Q"},
        {"Q coarse one octave", [] { return qText(19, kModel2x4); }, "1.414Q"},
        {"Q coarse widest", [] { return qText(59, kModel3x6); }, "0.404Q"},
        {"Q index past the coarse table is clamped", [] { return qText(95, kModel2x4); }, "0.404Q"},
        {"band type peaking", [] { return bandTypeText(0); }, "PEQ"},
        {"band type low shelf", [] { return bandTypeText(1); }, "Lo_Shf"},
        {"band type high shelf", [] { return bandTypeText(2); }, "Hi_Shf"},
        {"band type unknown", [] { return bandTypeText(3); }, ""},
        {"shelf slope 6", [] { return shelfSlopeText(0); }, "6dB"},
        {"shelf slope 12", [] { return shelfSlopeText(1); }, "12dB"},
        {"shelf slope unknown", [] { return shelfSlopeText(2); }, ""},
        {"crossover L_R", [] { return crossoverTypeText(0); }, "L_R"},
        {"crossover Bessel", [] { return crossoverTypeText(1); }, "Bessel"},
        {"crossover Butterworth", [] { return crossoverTypeText(2); }, "BTWorth"},
        {"crossover unknown", [] { return crossoverTypeText(3); }, ""},
        {"crossover slope 12", [] { return crossoverSlopeText(0); }, "12dB"},
        {"crossover slope 48", [] { return crossoverSlopeText(3); }, "48dB"},
        {"crossover slope unknown", [] { return crossoverSlopeText(4); }, ""},
        {"title 2x4", [] { return windowTitle(0x24); }, "Arden-A Ver3.6"},
        {"title 2x6", [] { return windowTitle(0x26); }, "Arden-B Ver3.6"},
        {"title 4x8", [] { return windowTitle(0x48); }, "Arden-D Ver3.6"},
        {"title unknown layout", [] { return windowTitle(0x36); }, ""},
        {"input letter", [] { return inputLetter(3); }, "D"},
        {"output digit", [] { return outputDigit(7); }, "8"},
        {"default input name", [] { return defaultInputName(0); }, "Box_A"},
        {"default output name", [] { return defaultOutputName(7); }, "Box_8"},
        {"no name past the inputs", [] { return defaultInputName(4); }, ""},
    };
    // EXPECT rather than ASSERT keeps the loop going, so one run reports every mismatching row,
    // each tagged by its label.
    for (const auto &c : cases)
        EXPECT_EQ(c.text(), c.expected) << c.what;
}

TEST(DataDefine, FormatGrowsPastItsBuffer)
{
    // 300 characters make a long input, so the call must return the whole string with the
    // formatted number appended, not a cut-off prefix.
    const std::string longText(300, 'x');
    EXPECT_EQ(format("%s|%d", longText.c_str(), 7), longText + "|7");
}

TEST(DataDefine, ScalesConvertCodesToValues)
{
    struct Case {
        const char *what;
        double value;
        double expected;
    } cases[] = {
        {"gain", gainDb(400), 0.0},
        {"limiter threshold", limThresholdDbu(0), -30.0},
        {"attack fine", attackMs(6), 0.9},
        {"attack coarse", attackMs(56), 50.0},
        {"clip", clipDb(0), 2.0},
        {"input delay fine", inputDelayMs(96), 1.0},
        {"input delay coarse", inputDelayMs(9648), 101.0},
        {"output delay fine", outputDelayMs(9616), 100.0064},
        {"output delay coarse", outputDelayMs(9617), 100.0274},
        {"small unit delay fine", smallUnitDelayMs(100), 2.1},
        {"small unit delay coarse", smallUnitDelayMs(1465), 999.0},
        {"band gain 0 dB", bandGainDb(300), 0.0},
        {"band gain bottom", bandGainDb(0), -30.0},
        {"band gain top", bandGainDb(450), 15.0},
        {"bandwidth index 0 coarse", bandwidthOct(0, kModel2x4), 0.05},
        {"bandwidth index 0 fine", bandwidthOct(0, kModelDefault), 0.05},
        {"widest coarse", bandwidthOct(59, kModel3x6), 3.0},
        {"widest fine", bandwidthOct(295, kModelDefault), 3.0},
        {"speed of sound at 20 C", soundSpeed(20.0), 343.0},
        {"10 ms of air at 20 C", delayMetres(10.0, 20.0), 3.43},
        {"metres to feet", metresToFeet(1.0), 3.28},
    };
    // A 1e-9 tolerance absorbs floating error in scaled codes such as 0.9 ms or 3.43 m, while a
    // wrong step or offset still fails.
    for (const auto &c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-9) << c.what;

    // the 0 dB band gain is exactly zero: the bypass rule compares with 0.0
    EXPECT_EQ(bandGainDb(300), 0.0);
}

TEST(DataDefine, BandCodesFromValues)
{
    // Band gain codes are 0.1 dB steps with 300 at 0 dB, so 3.0 dB maps to 330. A bypassed band
    // ignores its gain and gives 300.
    EXPECT_EQ(bandGainIndex(6.0, true), 300) << "a bypassed band is sent at 0 dB";
    EXPECT_EQ(bandGainIndex(3.0, false), 330);
    EXPECT_EQ(bandGainIndex(-30.0, false), 0);
    EXPECT_EQ(bandGainIndex(15.0, false), 450);
    // 2.25 dB is 322.5 steps and -2.25 dB is 277.5; both expect the larger neighbour, so halves
    // round toward positive infinity on both sides of zero.
    EXPECT_EQ(bandGainIndex(2.25, false), 323) << "half rounds up";
    EXPECT_EQ(bandGainIndex(-2.25, false), 278) << "half rounds up below 0 dB too";
    // Every gain code 0..450 must survive code to dB and back; ASSERT stops at the first failing
    // code instead of flooding the log.
    for (int i = 0; i <= 450; ++i)
        ASSERT_EQ(bandGainIndex(bandGainDb(i), false), i) << "gain index " << i;

    EXPECT_EQ(bandwidthIndex(1.0, kModelDefault), 95);
    EXPECT_EQ(bandwidthIndex(1.0, kModel2x4), 19);
    // Coarse steps are 0.05 octave from 0.05, so 0.149 is (0.149 - 0.05) / 0.05 = 1.98 steps,
    // which truncates to 1, not 2.
    EXPECT_EQ(bandwidthIndex(0.149, kModel2x4), 1) << "the coarse scale truncates";
}

// Guards the truncation of octaves x 100: 0.05 + 0.01 x i lands a hair below the step for a
// third of the fine indices, which would send the band one step narrower than shown.
TEST(DataDefine, EveryBandwidthIndexSurvivesTheRoundTrip)
{
    // Fine codes 0..295 and coarse codes 0..59 both span 0.05 to 3.00 octaves, at 0.01 and 0.05
    // per step.
    for (int i = 0; i < 296; ++i)
        ASSERT_EQ(bandwidthIndex(bandwidthOct(i, kModelDefault), kModelDefault), i) << "fine " << i;
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(bandwidthIndex(bandwidthOct(i, kModel2x4), kModel2x4), i) << "coarse " << i;
}

TEST(DataDefine, ModelCodesPickScaleAndGainOffset)
{
    EXPECT_TRUE(usesCoarseScale(0));
    EXPECT_TRUE(usesCoarseScale(2));
    EXPECT_FALSE(usesCoarseScale(3));
    // Model codes 0 and 2 share offset 740 and model 3 uses 700; model code 1 gets no offset.
    EXPECT_EQ(unitGainOffset(0), 740);
    EXPECT_EQ(unitGainOffset(2), 740);
    EXPECT_EQ(unitGainOffset(3), 700);
    EXPECT_EQ(unitGainOffset(1), 0);
    // Layout codes read as two hex digits, inputs then outputs: 0x24 is 2 in and 4 out, and 0x48
    // is 4 in and 8 out. 0x36 is rejected.
    EXPECT_TRUE(isLayoutCode(0x26));
    EXPECT_FALSE(isLayoutCode(0x36));
    EXPECT_EQ(layoutInputs(0x24), 2);
    EXPECT_EQ(layoutOutputs(0x24), 4);
    EXPECT_EQ(layoutOutputs(0x26), 6);
    EXPECT_EQ(layoutInputs(0x48), 4);
    EXPECT_EQ(layoutOutputs(0x48), 8);
}

TEST(DataDefine, FrequencyGridIsTheUnitsList)
{
    // The size is compared as unsigned to match size(); index 136 is exactly 1000 Hz, and the
    // sampled entries include irregular listed values.
    EXPECT_EQ(kFreqGrid.size(), 241u);
    EXPECT_DOUBLE_EQ(kFreqGrid[0], 19.7);
    EXPECT_DOUBLE_EQ(kFreqGrid[23], 38.3);
    EXPECT_DOUBLE_EQ(kFreqGrid[76], 179.0) << "the listed value, not a smooth 177";
    EXPECT_DOUBLE_EQ(kFreqGrid[136], 1000.0);
    EXPECT_DOUBLE_EQ(kFreqGrid[216], 10079.0);
    EXPECT_DOUBLE_EQ(kFreqGrid[239], 19585.0);
    EXPECT_DOUBLE_EQ(kFreqGrid[240], 20000.0);
    // Every neighbouring pair must rise strictly, not just the sampled entries above.
    for (int i = 1; i < kGridPoints; ++i)
        EXPECT_LT(kFreqGrid[i - 1], kFreqGrid[i]) << "index " << i;
}

TEST(DataDefine, NearestGridIndex)
{
    // Ties go to the upper entry: 103.5 Hz is midway between 102 and 105 and expects 58, while
    // 103.4 stays at 57. Inputs outside the grid clamp to index 0 or 240.
    struct Case {
        double hz;
        int expected;
        const char *what;
    } cases[] = {
        {1000.0, 136, "exact grid value"},
        {1010.0, 136, "nearer the lower entry"},
        {1020.0, 137, "nearer the upper entry"},
        {1015.0, 137, "tie keeps the upper index"},
        {103.5, 58, "tie between 102 and 105"},
        {103.4, 57, "just below the tie"},
        {10.0, 0, "below the grid"},
        {19.7, 0, "first entry"},
        {19.9, 0, "nearer the first entry"},
        {20.0, 1, "20 Hz sits midway between 19.7 and 20.3: the upper"},
        {20000.0, 240, "last entry"},
        {25000.0, 240, "above the grid"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nearestGridIndex(c.hz), c.expected) << c.what;
}

TEST(DataDefine, QTables)
{
    EXPECT_DOUBLE_EQ(kQTableCoarse[0], 28.852);
    EXPECT_DOUBLE_EQ(kQTableCoarse[59], 0.404);
    EXPECT_DOUBLE_EQ(kQTableFine[0], 28.852);
    EXPECT_DOUBLE_EQ(kQTableFine[295], 0.404);
    EXPECT_DOUBLE_EQ(kQTableCoarse[1], 14.424);
    EXPECT_DOUBLE_EQ(kQTableCoarse[19], 1.414);
    EXPECT_DOUBLE_EQ(kQTableFine[95], 1.414);
    EXPECT_DOUBLE_EQ(kQTableFine[294], 0.406);
    // Each coarse width i equals fine width 5i, which is why coarse 19 and fine 95 both give
    // 1.414.
    for (int i = 0; i < 60; ++i)
        EXPECT_DOUBLE_EQ(kQTableFine[5 * i], kQTableCoarse[i]) << "the scales share every fifth width, " << i;
    // Q falls strictly as the index rises, so a search over the table can rely on a single
    // ordering.
    for (int i = 1; i < 296; ++i)
        EXPECT_LT(kQTableFine[i], kQTableFine[i - 1]) << i;
    EXPECT_DOUBLE_EQ(qOfIndex(95, kModelDefault), 1.414);
    EXPECT_DOUBLE_EQ(qOfIndex(19, kModel2x4), 1.414);
}

TEST(DataDefine, QToBandwidthIndex)
{
    // Each Q maps to the first entry not above it, in both tables. 28.0 lies between 28.852 and
    // the next entry, so it takes index 1, and any Q below 0.404 takes the last index.
    struct Case {
        double q;
        int fine;
        int coarse;
        const char *what;
    } cases[] = {
        {100.0, 0, 0, "above every entry: the narrowest"},
        {28.852, 0, 0, "the first entry"},
        {28.0, 1, 1, "between entries: the next wider one"},
        {1.414, 95, 19, "one octave"},
        {1.0, 134, 27, "first entry not above 1"},
        {0.5, 250, 50, "first entry not above 0.5"},
        {0.404, 295, 59, "the widest entry"},
        // the widest band, not the narrowest, when the Q is below every entry
        {0.1, 295, 59, "below every entry: the widest"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qToFineIndex(c.q), c.fine) << c.what;
        EXPECT_EQ(qToCoarseIndex(c.q), c.coarse) << c.what;
    }
}

// A NaN level or gain converted to int is undefined; the index conversions take any double.
TEST(DataDefine, IndexConversionsTakeAnyValue)
{
    // The rows pin exact results for extreme doubles: a 1e300 dB gain is capped at 10000000, NaN
    // lands on 0, and minus infinity gives five below the negated cap.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *what;
        int got;
        int expected;
    };
    const Case cases[] = {
        {"gain index of 1e300 dB", bandGainIndex(1e300, false), 10000000},
        {"gain index of NaN", bandGainIndex(nan, false), 0},
        {"bandwidth index of -inf", bandwidthIndex(-inf, kModelDefault), -10000000 - 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(DataDefine, BaselineFollowsTheModelsGainScale)
{
    // Code 400 reads 0 dB on the default model but 4.0 dB on a coarse one, which reaches 0 dB at
    // 360. The coarse scale sits 40 codes, or 4 dB, apart.
    EXPECT_DOUBLE_EQ(baselineGainDb(400, kModelDefault), 0.0);
    EXPECT_DOUBLE_EQ(baselineGainDb(400, kModel2x4), 4.0);
    EXPECT_DOUBLE_EQ(baselineGainDb(360, kModel3x6), 0.0);
}

namespace {

// Selects a locale whose decimal separator is a comma, building one in a temporary folder
// when the machine has none installed. Empty when neither works.
std::string selectCommaLocale()
{
    // Installed locales are tried first; setlocale returns null for an unavailable name and leaves
    // the current locale in place.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name))
            return name;
    }
    // As a fallback, localedef compiles de_DE UTF-8 into a folder under the test temp directory.
    const std::string dir = testing::TempDir() + "corvane-locales";
    const std::string command = "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir +
                                "/de_DE.UTF-8' >/dev/null 2>&1";
    // A non-zero status means mkdir or localedef failed, for example when localedef is absent. The
    // empty result then makes the test skip.
    if (std::system(command.c_str()) != 0)
        return {};
    // LOCPATH points the C library at the compiled folder; the flag 1 replaces any existing value.
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") ? "de_DE.UTF-8" : "";
}

} // namespace

// Qt applications take the operator's locale at start-up; the unit's texts must keep their
// decimal point all the same.
TEST(DataDefine, TextsKeepTheDecimalPointInACommaLocale)
{
    // This switches the locale of the whole process, so it must be set back to C before the test
    // can fail or end.
    const std::string locale = selectCommaLocale();
    if (locale.empty())
        GTEST_SKIP() << "no locale with a decimal comma can be selected here";
    // The probe records whether snprintf now prints a decimal comma. Both unit texts are also
    // produced while the comma locale is active.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string printed = probe;
    const std::string gain = gainText(405);
    const std::string delay = inputDelayText(9648);
    // C is restored before any ASSERT, because a failing ASSERT returns at once and would
    // otherwise leave the comma locale in place for later tests.
    std::setlocale(LC_ALL, "C");
    // If snprintf still printed a point, the comma locale was not really active, and passing text
    // checks would prove nothing.
    ASSERT_EQ(printed, "1,5") << "the locale must really use a comma for this test to mean anything";
    EXPECT_EQ(gain, "0.5dB");
    EXPECT_EQ(delay, "101.0000ms");
}
