/*
 * Checks CFilter against worked values and against its own rules. CFilter turns band or crossover
 * settings into a dB response over kGridPoints frequency points. Filters are built in three ways:
 * through setters, by writing fields and then calling recompute, or from band and crossover
 * records. Each way must leave the same response the setters give, or a flat one when the filter
 * is off. Grid indices step 24 to an octave: 136 is 1000 Hz, 112 is 500 Hz, 160 is 2 kHz, 184 is 4
 * kHz and 208 is 8 kHz.
 */
#include "dsp/Filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>

using namespace DataDefine;

namespace {

constexpr int kAt1000 = 136; // grid index of 1000 Hz

// isFlat demands exactly 0.0 at every point, so even a tiny residue left by a computed unity
// response fails it.
bool isFlat(const CFilter &f)
{
    for (double v : f.response)
        if (v != 0.0)
            return false;
    return true;
}

// Builds a crossover at hz with the given type, family and slope, clearing isBand before the other
// settings.
CFilter crossover(int type, int family, int slope, int hz)
{
    CFilter f;
    f.setType(type);
    f.setIsBand(0);
    f.setFamily(family);
    f.setSlope(slope);
    f.setFrequency(hz);
    return f;
}

// A new CFilter starts bypassed, and setGainIndex, called last here, clears bypass for any index
// but 300. Gain indices step 0.1 dB from 300, so 360 is +6 dB and 240 is -6 dB. On the default
// model, bandwidth indices step 0.01 octave from 0.05, so 95 is 0.05 + 0.95 = 1.00 octave.
CFilter peaking(int hz, int gainIndex, int bandwidthIndex)
{
    CFilter f;
    f.setFrequency(hz);
    f.setBandwidthIndex(bandwidthIndex);
    f.setGainIndex(gainIndex);
    return f;
}

} // namespace

TEST(Filter, StartsAsABypassedPeakingBand)
{
    const CFilter f;
    EXPECT_EQ(f.type, CFilter::Peaking);
    EXPECT_EQ(f.freq, 20);
    EXPECT_EQ(f.gain, 0.0);
    EXPECT_EQ(f.bypass, 1);
    EXPECT_DOUBLE_EQ(f.bandwidth, 0.05);
    EXPECT_EQ(f.isBand, 1);
    EXPECT_EQ(f.modelCode, kModelDefault);
    EXPECT_EQ(f.changed, 0);
    EXPECT_TRUE(isFlat(f));
}

TEST(Filter, PeakingBandPeaksAtItsGainOnItsCentre)
{
    // +6 dB, 1 octave (fine index 95), 1000 Hz
    const CFilter f = peaking(1000, 360, 95);
    EXPECT_NEAR(f.response[kAt1000], 6.0, 1e-3);
    // No grid point may rise above the value at the centre, with 1e-12 allowed for rounding.
    for (int i = 0; i < kGridPoints; ++i)
        EXPECT_LE(f.response[i], f.response[kAt1000] + 1e-12) << "grid index " << i;
    // Far from the centre the boost falls back to 0 dB: within 0.01 dB at index 0 and within 0.1
    // dB at index 240, the top of the grid.
    EXPECT_NEAR(f.response[0], 0.0, 0.01);
    EXPECT_NEAR(f.response[240], 0.0, 0.1);
    // one octave wide: about half the gain in dB an octave each side
    EXPECT_GT(f.response[kAt1000 - 24], 1.5);
    EXPECT_LT(f.response[kAt1000 - 24], 4.5);

    // Index 240 is (240 - 300) / 10 = -6 dB, the mirror of the boost at the centre.
    const CFilter cut = peaking(1000, 240, 95); // -6 dB
    EXPECT_NEAR(cut.response[kAt1000], -6.0, 1e-3);
}

// The response is the product of z H(z) magnitudes; check it against the plain transfer
// function of the same peaking design evaluated with complex numbers.
TEST(Filter, PeakingResponseMatchesTheTransferFunction)
{
    // Index 390 is +9 dB and bandwidth index 150 is 0.05 + 1.50 = 1.55 octaves, the values the
    // closed form below is built from.
    const CFilter f = peaking(2500, 390, 150); // +9 dB, 1.55 octaves
    // a is 10^(gain / 40), about 1.679 for 9 dB.
    const double a = std::pow(10.0, 9.0 / 40.0);
    // The per-hertz factor equals 6.2831852 / 96000 * 0.5, the scale the loop applies to each grid
    // frequency.
    const double w0 = 2500 * 3.2724925e-05;
    // 0.69314718 is ln 2; it turns the width in octaves into the sinh argument.
    const double alpha = std::sin(w0) * std::sinh(0.69314718 * 1.55 * w0 / std::sin(w0));
    // Every tenth point is checked, 25 of the 241, to 1e-9 dB, so the filter must match this
    // closed form almost to rounding.
    for (int i = 0; i < kGridPoints; i += 10) {
        const double w = kFreqGrid[i] * 6.2831852 / 96000 * 0.5;
        // zi is z^-1 on the unit circle, e^(-jw).
        const std::complex<double> zi = std::polar(1.0, -w);
        // a multiplies alpha in the numerator and divides it in the denominator. At w = w0 the
        // magnitude is a^2, so 20 log10(a^2) = 40 log10(a) = 9 dB.
        const auto num = (1 + alpha * a) - 2 * std::cos(w0) * zi + (1 - alpha * a) * zi * zi;
        const auto den = (1 + alpha / a) - 2 * std::cos(w0) * zi + (1 - alpha / a) * zi * zi;
        EXPECT_NEAR(f.response[i], 20 * std::log10(std::abs(num / den)), 1e-9) << "grid index " << i;
    }
}

TEST(Filter, LinkwitzRiley24HighPassIsSixDbDownAtItsCorner)
{
    // Slope 2 is the 24 dB per octave step; the slopes 0 to 3 are 12, 18, 24 and 48 dB. The corner
    // is expected at -5.95 dB within 0.01, not at exactly -6.
    const CFilter f = crossover(CFilter::HighPass, CFilter::LinkwitzRiley, 2, 1000);
    EXPECT_NEAR(f.response[kAt1000], -5.95, 0.01);
}

TEST(Filter, OffFiltersAreFlat)
{
    struct Case {
        const char *what;
        std::function<CFilter()> make;
    } cases[] = {
        {"high-pass at 20 Hz", [] { return crossover(CFilter::HighPass, CFilter::LinkwitzRiley, 3, 20); }},
        {"high-pass below 20 Hz", [] { return crossover(CFilter::HighPass, CFilter::Bessel, 3, 10); }},
        {"low-pass at 20000 Hz", [] { return crossover(CFilter::LowPass, CFilter::Bessel, 3, 20000); }},
        {"low-pass above 20000 Hz", [] { return crossover(CFilter::LowPass, CFilter::Butterworth, 0, 21000); }},
        {"bypassed band",
         [] {
             CFilter f = peaking(1000, 360, 95);
             f.setBypass(1);
             return f;
         }},
        {"band set to 0 dB", [] { return peaking(1000, 300, 95); }},
        {"shelf with 0 dB gain but bypass clear (as a file may load it)",
         [] {
             // The fields are written directly, so no setter forces bypass on. recompute alone has
             // to see the 0 dB gain and stay flat.
             CFilter f;
             f.type = CFilter::LowShelf;
             f.freq = 200;
             f.gain = 0.0;
             f.bypass = 0;
             f.recompute();
             return f;
         }},
        {"unknown type",
         [] {
             CFilter f = peaking(1000, 360, 95);
             // Type 7 is not one of the named types, so recompute must leave the response flat.
             f.setType(7);
             return f;
         }},
        {"family changed on an off high-pass",
         [] {
             // A 20 Hz high-pass is off. Changing its family and slope recomputes it, and it must
             // stay off under the new design.
             CFilter f = crossover(CFilter::HighPass, CFilter::LinkwitzRiley, 2, 20);
             f.setFamily(CFilter::Bessel);
             f.setSlope(3);
             return f;
         }},
    };
    // Each case must be both flat and reported off by isOn, so isOn and the response agree.
    for (const auto &c : cases) {
        const CFilter f = c.make();
        EXPECT_TRUE(isFlat(f)) << c.what;
        EXPECT_FALSE(f.isOn()) << c.what;
    }
}

TEST(Filter, GainAndBypassRules)
{
    // Index 330 is +3 dB. Setting it on a new, bypassed band clears bypass.
    CFilter f = peaking(1000, 330, 95);
    EXPECT_EQ(f.bypass, 0) << "a nonzero gain switches the band on";
    EXPECT_DOUBLE_EQ(f.gain, 3.0);
    EXPECT_EQ(f.gainIndex(), 330);

    f.setBypass(1);
    EXPECT_EQ(f.bypass, 1);
    EXPECT_DOUBLE_EQ(f.gain, 3.0) << "bypass keeps the gain";
    EXPECT_EQ(f.gainIndex(), 300) << "a bypassed band reports 0 dB";
    EXPECT_TRUE(isFlat(f));

    // Clearing bypass brings back the 3 dB response from the gain that was kept.
    f.setBypass(0);
    EXPECT_EQ(f.bypass, 0);
    EXPECT_NEAR(f.response[kAt1000], 3.0, 1e-3);

    f.setGainIndex(300);
    EXPECT_EQ(f.bypass, 1) << "0 dB bypasses the band";
    f.setBypass(0);
    EXPECT_EQ(f.bypass, 1) << "a 0 dB band cannot be switched on";
    EXPECT_TRUE(isFlat(f));

    // Index 0 is the floor, (0 - 300) / 10 = -30 dB, and 450 is the top at +15 dB. Neither is
    // zero, so bypass stays clear.
    f.setGainIndex(0);
    EXPECT_DOUBLE_EQ(f.gain, -30.0);
    EXPECT_EQ(f.bypass, 0);
    f.setGainIndex(450);
    EXPECT_DOUBLE_EQ(f.gain, 15.0);
}

// Each setter runs on a fresh filter, so a setter whose value does not change must still raise
// changed. One case is setBypass(1) on a band that already starts bypassed.
TEST(Filter, EverySetterRaisesChangedButCopyDoesNot)
{
    struct Case {
        const char *what;
        std::function<void(CFilter &)> apply;
    } cases[] = {
        {"frequency", [](CFilter &f) { f.setFrequency(500); }},
        {"gain", [](CFilter &f) { f.setGainIndex(320); }},
        {"bypass", [](CFilter &f) { f.setBypass(1); }},
        {"bandwidth", [](CFilter &f) { f.setBandwidthIndex(10); }},
        {"type", [](CFilter &f) { f.setType(CFilter::HighShelf); }},
        {"family", [](CFilter &f) { f.setFamily(CFilter::Bessel); }},
        {"slope", [](CFilter &f) { f.setSlope(1); }},
    };
    for (const auto &c : cases) {
        CFilter f;
        c.apply(f);
        EXPECT_EQ(f.changed, 1) << c.what;
    }

    // Index 380 is +8 dB and bandwidth index 120 is 1.25 octaves. copyFrom carries the settings,
    // freqShadow and response across, but changed stays 0.
    const CFilter source = peaking(1234, 380, 120);
    CFilter copy;
    copy.copyFrom(source);
    EXPECT_EQ(copy.changed, 0);
    EXPECT_EQ(copy.freq, 1234);
    EXPECT_EQ(copy.freqShadow, 1234);
    EXPECT_DOUBLE_EQ(copy.gain, 8.0);
    EXPECT_EQ(copy.bypass, 0);
    EXPECT_DOUBLE_EQ(copy.bandwidth, source.bandwidth);
    EXPECT_EQ(copy.response, source.response);
}

TEST(Filter, LowPassTypeMovesTheShadowFrequency)
{
    // A new filter sits at 20 Hz. HighPass keeps freqShadow at 20, while LowPass moves it to
    // 20000; these are the frequencies at which the flat cases find each type off.
    CFilter f;
    f.setType(CFilter::HighPass);
    EXPECT_EQ(f.freqShadow, 20);
    f.setType(CFilter::LowPass);
    EXPECT_EQ(f.freqShadow, 20000);
}

// The model is set before the index because the index is read on that model's scale. The default
// model steps 0.01 octave from 0.05, so 295 gives 3.0. kModel2x4 steps 0.05, so 19 gives 1.0 and
// 59 gives 3.0. Indices outside the scale are held to its ends.
TEST(Filter, BandwidthIndexFollowsTheModelsScale)
{
    struct Case {
        int model;
        int index;
        double octaves;
        int indexBack;
        const char *q;
    } cases[] = {
        {kModelDefault, 0, 0.05, 0, "28.852Q"},
        {kModel2x4, 0, 0.05, 0, "28.852Q"},
        {kModel3x6, 59, 3.0, 59, "0.404Q"},
        {kModelDefault, 295, 3.0, 295, "0.404Q"},
        {kModelDefault, 95, 1.0, 95, "1.414Q"},
        {kModel2x4, 19, 1.0, 19, "1.414Q"},
        {kModelDefault, 400, 3.0, 295, "0.404Q"},  // past the scale: clamped
        {kModel2x4, 100, 3.0, 59, "0.404Q"},
        {kModelDefault, -4, 0.05, 0, "28.852Q"},
    };
    for (const auto &c : cases) {
        CFilter f;
        f.setModelCode(c.model);
        f.setBandwidthIndex(c.index);
        EXPECT_NEAR(f.bandwidth, c.octaves, 1e-12) << "model " << c.model << " index " << c.index;
        EXPECT_EQ(f.bandwidthIndex(), c.indexBack) << "model " << c.model << " index " << c.index;
        EXPECT_EQ(f.qText(), c.q) << "model " << c.model << " index " << c.index;
    }
    // Every default-scale index from 0 to 295 must read back unchanged after being stored as
    // octaves.
    for (int i = 0; i < 296; ++i) {
        CFilter f;
        f.setBandwidthIndex(i);
        ASSERT_EQ(f.bandwidthIndex(), i);
    }
}

TEST(Filter, BandRecordRoundTrip)
{
    // gainCode uses the gain index scale, so 250 is -5 dB. The setter-built twin below checks that
    // each record field is read the same way its setter reads it.
    CBandRecord record;
    record.type = CFilter::HighShelf;
    record.freqHz = 4000;
    record.gainCode = 250; // -5 dB
    record.bandwidthCode = 40;
    record.slope = 1;
    CFilter loaded;
    // Loading raises changed and, for a nonzero gain, clears bypass, just as setGainIndex does.
    loaded.loadBand(record);
    EXPECT_EQ(loaded.changed, 1);
    EXPECT_EQ(loaded.bypass, 0);

    CFilter bySetters;
    bySetters.setType(CFilter::HighShelf);
    bySetters.setFrequency(4000);
    bySetters.setGainIndex(250);
    bySetters.setBandwidthIndex(40);
    bySetters.setSlope(1);
    // The responses must match exactly at every point, so loadBand reaches the same state the
    // setters do.
    EXPECT_EQ(loaded.response, bySetters.response);

    const CBandRecord back = loaded.toBandRecord();
    EXPECT_EQ(back.type, record.type);
    EXPECT_EQ(back.freqHz, record.freqHz);
    EXPECT_EQ(back.gainCode, record.gainCode);
    EXPECT_EQ(back.bandwidthCode, record.bandwidthCode);
    EXPECT_EQ(back.slope, record.slope);

    // Code 300 is 0 dB, so the band loads bypassed and its response is flat.
    record.gainCode = 300;
    loaded.loadBand(record);
    EXPECT_EQ(loaded.bypass, 1) << "a 0 dB band loads bypassed";
    EXPECT_TRUE(isFlat(loaded));
}

TEST(Filter, CrossoverRecordLoadsWithoutRecomputing)
{
    // The starting high-pass is at 20 Hz, so it is off and flat. That lets the check after loading
    // tell whether loadCrossover recomputed.
    CFilter f = crossover(CFilter::HighPass, CFilter::LinkwitzRiley, 0, 20);
    CCrossoverRecord record;
    record.freqHz = 800;
    record.family = CFilter::Butterworth;
    record.slope = 3;
    f.loadCrossover(record);
    EXPECT_EQ(f.freq, 800);
    EXPECT_EQ(f.family, CFilter::Butterworth);
    EXPECT_EQ(f.slope, 3);
    EXPECT_TRUE(isFlat(f)) << "the caller recomputes";
    // After recompute, an 800 Hz Butterworth at slope 3 (48 dB per octave) lies below -100 dB at
    // index 0.
    f.recompute();
    EXPECT_LT(f.response[0], -100.0);
    const CCrossoverRecord back = f.toCrossoverRecord();
    EXPECT_EQ(back.freqHz, 800);
    EXPECT_EQ(back.family, CFilter::Butterworth);
    EXPECT_EQ(back.slope, 3);
}

TEST(Filter, ShelvesLiftTheirOwnEnd)
{
    struct Case {
        int type;
        int slope;
        int lifted;   // grid index far inside the shelf
        int untouched;
    } cases[] = {
        {CFilter::LowShelf, 0, 0, 240},
        {CFilter::LowShelf, 1, 0, 240},
        {CFilter::HighShelf, 0, 240, 0},
        {CFilter::HighShelf, 1, 240, 0},
    };
    for (const auto &c : cases) {
        CFilter f;
        f.setType(c.type);
        f.setSlope(c.slope);
        f.setFrequency(1000);
        // At +6 dB and then -6 dB, the far end of the shelf must reach the full gain within 0.02
        // dB, and the other end must stay within 0.1 dB of flat.
        f.setGainIndex(360); // +6 dB
        EXPECT_NEAR(f.response[c.lifted], 6.0, 0.02) << "type " << c.type << " slope " << c.slope;
        EXPECT_NEAR(f.response[c.untouched], 0.0, 0.1) << "type " << c.type << " slope " << c.slope;
        f.setGainIndex(240); // -6 dB
        EXPECT_NEAR(f.response[c.lifted], -6.0, 0.02) << "type " << c.type << " slope " << c.slope;
    }
    // the 12 dB shelf is steeper: nearer the full lift one octave below the corner
    CFilter gentle;
    gentle.setType(CFilter::LowShelf);
    gentle.setSlope(0);
    gentle.setFrequency(1000);
    gentle.setGainIndex(360);
    // The copy differs only in slope, so any difference at 500 Hz comes from the slope alone.
    CFilter steep = gentle;
    steep.setSlope(1);
    EXPECT_NE(gentle.response[kAt1000 - 24], steep.response[kAt1000 - 24]);
}

TEST(Filter, EveryCrossoverAttenuatesOnItsStopSide)
{
    // Families 0 to 2 are tried with both types and all four slopes. stop is the grid end the
    // filter removes, and pass is the end it keeps.
    for (int family = 0; family < 3; ++family) {
        for (int type : {CFilter::HighPass, CFilter::LowPass}) {
            const int stop = type == CFilter::HighPass ? 0 : 240;
            const int pass = type == CFilter::HighPass ? 240 : 0;
            // Starting from 0 dB, each slope must cut deeper at the stop end than the slope before
            // it.
            double previousStop = 0.0;
            for (int slope = 0; slope < 4; ++slope) {
                const CFilter f = crossover(type, family, slope, 1000);
                const std::string what = "family " + std::to_string(family) + " type " + std::to_string(type) +
                                         " slope " + std::to_string(slope);
                for (double v : f.response)
                    ASSERT_TRUE(std::isfinite(v)) << what;
                EXPECT_LT(f.response[stop], -40.0) << what;
                EXPECT_LT(f.response[stop], previousStop) << what << ": steeper slopes cut deeper";
                EXPECT_NEAR(f.response[pass], 0.0, 0.1) << what;
                // At the 1000 Hz corner every design must lie between -7 and -1 dB.
                EXPECT_LT(f.response[kAt1000], -1.0) << what << ": already down at the corner";
                EXPECT_GT(f.response[kAt1000], -7.0) << what;
                // Moving towards the pass band, the response may drop by no more than 0.05 dB
                // between neighbouring points.
                for (int i = 1; i < kGridPoints; ++i) {
                    // monotonic towards the pass band, allowing the Butterworth ripple-free tails
                    const double towardsPass = type == CFilter::HighPass ? f.response[i] - f.response[i - 1]
                                                                         : f.response[i - 1] - f.response[i];
                    ASSERT_GT(towardsPass, -0.05) << what << " at index " << i;
                }
                previousStop = f.response[stop];
            }
        }
    }
}

TEST(Filter, CrossoverSlopesMatchTheirNominalSteepness)
{
    // two octaves into the stop band of a 2 kHz low-pass (8 kHz, index 208) against one octave (4 kHz)
    const double nominal[] = {12, 18, 24, 48};
    // Bessel is left out here. Linkwitz-Riley and Butterworth must each come within 20% of 12, 18,
    // 24 and 48 dB per octave; for example, 24 dB must fall between 19.2 and 28.8.
    for (int family : {CFilter::LinkwitzRiley, CFilter::Butterworth}) {
        for (int slope = 0; slope < 4; ++slope) {
            const CFilter f = crossover(CFilter::LowPass, family, slope, 2000);
            // 184 to 208 is 4 kHz to 8 kHz, the octave between one and two octaves above the 2 kHz
            // corner.
            const double perOctave = f.response[184] - f.response[208];
            EXPECT_NEAR(perOctave, nominal[slope], nominal[slope] * 0.2) << "family " << family << " slope " << slope;
        }
    }
}

TEST(Filter, BesselHighAndLowPassAreNotMirrorImages)
{
    // Largest gap between the high-pass an octave-step below the corner and the low-pass the
    // same step above it, out to two octaves. A mirrored pair differs only by the bilinear
    // warping, as the Butterworth pair shows.
    auto mirrorGap = [](int family, int slope) {
        // k runs to 48 grid steps, two octaves each side of 1000 Hz.
        const CFilter hp = crossover(CFilter::HighPass, family, slope, 1000);
        const CFilter lp = crossover(CFilter::LowPass, family, slope, 1000);
        double gap = 0.0;
        for (int k = 0; k <= 48; ++k)
            gap = std::max(gap, std::abs(hp.response[kAt1000 - k] - lp.response[kAt1000 + k]));
        return gap;
    };
    for (int slope = 0; slope < 4; ++slope) {
        const double bessel = mirrorGap(CFilter::Bessel, slope);
        const double butterworth = mirrorGap(CFilter::Butterworth, slope);
        // Butterworth must stay within 0.4 dB of a mirrored pair, and Bessel must differ by more
        // than 1.4 times the Butterworth gap.
        EXPECT_LT(butterworth, 0.4) << "slope " << slope;
        EXPECT_GT(bessel, 1.4 * butterworth) << "slope " << slope;
    }
    EXPECT_GT(mirrorGap(CFilter::Bessel, 0), 1.0);
    EXPECT_GT(mirrorGap(CFilter::Bessel, 3), 5.0);
    // the 12 dB designs part at the corner itself: the high-pass runs at 1.268 x below it
    const CFilter hp = crossover(CFilter::HighPass, CFilter::Bessel, 0, 1000);
    const CFilter lp = crossover(CFilter::LowPass, CFilter::Bessel, 0, 1000);
    // At 1000 Hz the 12 dB Bessel high-pass reads -1.39 dB and the low-pass -3.01 dB, so the two
    // do not meet at one level.
    EXPECT_NEAR(hp.response[kAt1000], -1.39, 0.01);
    EXPECT_NEAR(lp.response[kAt1000], -3.01, 0.01);
}

TEST(Filter, Butterworth18LowPassHasAFirstOrderSection)
{
    // 18 dB per octave far into the stop band: one first-order and one second-order section
    const CFilter f = crossover(CFilter::LowPass, CFilter::Butterworth, 1, 500);
    // The 500 Hz corner is index 112, 24 steps below 1000 Hz. 160 to 184 is 2 kHz to 4 kHz, two
    // and three octaves above the corner.
    EXPECT_NEAR(f.response[kAt1000 - 24], -3.01, 0.02) << "-3 dB at the corner";
    EXPECT_NEAR(f.response[160] - f.response[184], 18.0, 1.0) << "2 kHz to 4 kHz";
}

TEST(Filter, LabelTexts)
{
    struct Case {
        const char *what;
        std::function<CFilter()> make;
        const char *label;
    } cases[] = {
        {"peaking band", [] { return peaking(1000, 330, 95); }, "1000Hz 1.00Oct 3.0dB"},
        {"cut", [] { return peaking(250, 175, 30); }, "250Hz 0.35Oct -12.5dB"},
        {"bypassed band keeps its width",
         [] {
             CFilter f = peaking(1000, 330, 95);
             f.setBypass(1);
             return f;
         },
         "1000Hz 1.00Oct 0.0dB"},
        {"shelf",
         [] {
             // Index 420 is +12 dB. The shelf label leaves out the octave width even though a
             // bandwidth index was set.
             CFilter f = peaking(120, 420, 95);
             f.setType(CFilter::LowShelf);
             return f;
         },
         "120Hz 12.0dB"},
        {"crossover", [] { return crossover(CFilter::HighPass, 0, 0, 80); }, "80Hz "},
    };
    // The crossover label is only the frequency followed by a space.
    for (const auto &c : cases)
        EXPECT_EQ(c.make().labelText(), c.label) << c.what;
}

TEST(Filter, ParameterTexts)
{
    // One band drives every text: 1000 Hz, index 330 for 3.0 dB, and 1.00 octave, which also reads
    // as 1.414 Q.
    CFilter f = peaking(1000, 330, 95);
    EXPECT_EQ(f.freqText(), "1000Hz");
    EXPECT_EQ(f.gainText(), "3.0dB");
    EXPECT_EQ(f.bandwidthText(), "1.00Oct");
    EXPECT_EQ(f.qText(), "1.414Q");
    EXPECT_EQ(f.typeText(), "PEQ");
    // Slope 1 reads as 12 dB on the shelf scale and 18 dB on the crossover scale.
    f.setSlope(1);
    EXPECT_EQ(f.shelfSlopeText(), "12dB");
    EXPECT_EQ(f.crossoverSlopeText(), "18dB");
    f.setFamily(2);
    EXPECT_EQ(f.familyText(), "BTWorth");
}

// A shelf beyond what the response arithmetic takes (-38 dB at 12 dB per octave) used to
// give NaN at all 241 points and an undefined float-to-int conversion for its curve; a
// band record of zeros put a band at 0 Hz. Every such filter now responds finitely.
TEST(Filter, ValuesPastTheUnitsRangeStillGiveAFiniteResponse)
{
    struct Case {
        const char *what;
        std::function<void(CFilter &)> set;
    };
    const Case cases[] = {
        {"-38 dB low shelf, 12 dB", [](CFilter &f) { f.type = CFilter::LowShelf; f.slope = 1; f.gain = -38.0; }},
        {"+60 dB high shelf, 12 dB", [](CFilter &f) { f.type = CFilter::HighShelf; f.slope = 1; f.gain = 60.0; }},
        {"-38 dB through the gain index", [](CFilter &f) { f.setType(CFilter::LowShelf); f.setSlope(1); f.setGainIndex(-80); }},
        {"a shelf gain that is not a number",
         [](CFilter &f) { f.type = CFilter::HighShelf; f.gain = std::numeric_limits<double>::quiet_NaN(); }},
        {"a peaking band at 0 Hz", [](CFilter &f) { f.setFrequency(0); f.setGainIndex(360); }},
        {"a peaking band at -5 Hz", [](CFilter &f) { f.setGainIndex(360); f.freq = -5; }},
        {"an infinite bandwidth", [](CFilter &f) { f.setGainIndex(360); f.bandwidth = std::numeric_limits<double>::infinity(); }},
        {"a band record of zeros", [](CFilter &f) { f.loadBand(CBandRecord{0, 0, 0, 0, 0}); }},
        {"a high-pass at 1e9 Hz", [](CFilter &f) { f.setIsBand(0); f.setType(CFilter::HighPass); f.setFrequency(1000000000); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CFilter f;
        // Bypass is cleared first, so the cases that write fields directly still leave a live
        // filter to compute.
        f.bypass = 0;
        c.set(f);
        // recompute runs after every case, including those that only wrote fields and never called
        // a setter.
        f.recompute();
        for (int i = 0; i < kGridPoints; ++i)
            ASSERT_TRUE(std::isfinite(f.response[i])) << "point " << i;
    }

    // In a record of zeros, gainCode 0 is -30 dB and freqHz 0 is raised to 20 Hz.
    CFilter zero;
    zero.loadBand(CBandRecord{0, 0, 0, 0, 0});
    EXPECT_EQ(zero.freq, 20); // a record's frequency is held to 20..20000 Hz
}
