/*
 * Checks CEQ, which holds one channel's filters with the bands first and the high-pass and
 * low-pass after them. init(true, ...) builds an input channel and init(false, ...) an output
 * channel. sumBands adds only the band responses, while sumAll adds the crossovers too. copyFrom,
 * setModelCode and clearChanged act on every filter at once.
 */
#include "dsp/EQ.h"

#include <gtest/gtest.h>

using namespace DataDefine;

namespace {

// The response index read as the 1000 Hz point.
constexpr int kAt1000 = 136;

} // namespace

TEST(EQ, InputChannelHasEightBandsThenItsCrossovers)
{
    CEQ eq;
    eq.init(true, kInputFilters);
    // Ten filters on an input: eight bands plus the two crossovers. Both crossovers carry bandId
    // count - 1, which is 9 here and 7 for an output's eight filters.
    ASSERT_EQ(eq.count(), 10);
    ASSERT_EQ(eq.bandCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const CFilter &f = eq.filter(i);
        EXPECT_EQ(f.type, CFilter::Peaking) << i;
        EXPECT_EQ(f.freq, kInputBandFreqs[i]) << i;
        EXPECT_EQ(f.bandId, i);
        EXPECT_EQ(f.isBand, 1);
        EXPECT_EQ(f.bypass, 1);
    }
    EXPECT_EQ(eq.filter(7).freq, 17219);
    EXPECT_EQ(eq.highPass().type, CFilter::HighPass);
    EXPECT_EQ(eq.highPass().freq, 20);
    EXPECT_EQ(eq.highPass().isBand, 0);
    EXPECT_EQ(eq.highPass().bandId, 9);
    EXPECT_EQ(eq.lowPass().type, CFilter::LowPass);
    EXPECT_EQ(eq.lowPass().freq, 20000);
    EXPECT_EQ(eq.lowPass().freqShadow, 20000);
    EXPECT_EQ(eq.lowPass().isBand, 0);
    EXPECT_EQ(eq.lowPass().bandId, 9);
    for (int i = 0; i < eq.count(); ++i)
        EXPECT_EQ(eq.filter(i).changed, 0) << "a fresh channel has nothing to send, filter " << i;
    for (double v : eq.sumAll())
        EXPECT_EQ(v, 0.0);
}

TEST(EQ, OutputChannelHasSixBands)
{
    CEQ eq;
    eq.init(false, kOutputFilters);
    ASSERT_EQ(eq.count(), 8);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(eq.filter(i).freq, kOutputBandFreqs[i]) << i;
    EXPECT_EQ(eq.filter(0).freq, 53);
    EXPECT_EQ(eq.filter(5).freq, 7445);
    EXPECT_EQ(eq.highPass().bandId, 7);
    EXPECT_EQ(eq.lowPass().bandId, 7);
}

TEST(EQ, BandsAndCrossoversSumSeparately)
{
    CEQ eq;
    eq.init(false, kOutputFilters);
    eq.filter(2).setFrequency(1000);
    eq.filter(2).setBandwidthIndex(95);
    // Gain indices read as (index - 300) / 10 dB: 360 is +6, 330 is +3 and 250 is -5.
    eq.filter(2).setGainIndex(360); // +6 dB
    eq.filter(4).setFrequency(1000);
    eq.filter(4).setGainIndex(330); // +3 dB on the same frequency
    eq.highPass().setSlope(2);
    eq.highPass().setFrequency(1000); // L_R 24 dB, -5.95 dB at its corner

    const auto bands = eq.sumBands();
    const auto all = eq.sumAll();
    const double bandSum = eq.filter(2).response[kAt1000] + eq.filter(4).response[kAt1000];
    EXPECT_NEAR(bands[kAt1000], bandSum, 1e-12);
    // Band responses add in dB: +6 and +3 at the same point give 9.
    EXPECT_NEAR(bands[kAt1000], 9.0, 1e-3);
    EXPECT_NEAR(all[kAt1000], 9.0 - 5.95, 0.01);
    EXPECT_NEAR(bands[0], 0.0, 0.01) << "the high-pass is not a band";
    // At the lowest grid point only the 1000 Hz high-pass matters: it pulls the full sum below
    // -100 dB, while the band sum stays near 0.
    EXPECT_LT(all[0], -100.0);
}

TEST(EQ, CopyTakesEveryFiltersParameters)
{
    CEQ source;
    source.init(true, kInputFilters);
    source.filter(0).setFrequency(100);
    source.filter(0).setGainIndex(250);
    source.lowPass().setFamily(CFilter::Bessel);
    source.lowPass().setFrequency(5000);

    CEQ target;
    target.init(true, kInputFilters);
    target.copyFrom(source);
    EXPECT_EQ(target.filter(0).freq, 100);
    EXPECT_DOUBLE_EQ(target.filter(0).gain, -5.0);
    // copyFrom takes parameters and computed responses but not the changed flags; an untouched
    // filter keeps its default frequency.
    EXPECT_EQ(target.filter(0).changed, 0) << "copying leaves the flags alone";
    EXPECT_EQ(target.lowPass().family, CFilter::Bessel);
    EXPECT_EQ(target.lowPass().response, source.lowPass().response);
    EXPECT_EQ(target.filter(1).freq, kInputBandFreqs[1]);
}

TEST(EQ, ModelCodeAndChangedFlagsReachEveryFilter)
{
    CEQ eq;
    eq.init(true, kInputFilters);
    eq.setModelCode(kModel2x4);
    for (int i = 0; i < eq.count(); ++i)
        EXPECT_EQ(eq.filter(i).modelCode, kModel2x4) << i;
    eq.filter(3).setBandwidthIndex(59);
    // With this model code set, bandwidth index 59 reads as 3.0 octaves.
    EXPECT_DOUBLE_EQ(eq.filter(3).bandwidth, 3.0) << "the coarse scale";

    eq.lowPass().setFrequency(8000);
    eq.filter(5).setGainIndex(310);
    EXPECT_EQ(eq.lowPass().changed, 1);
    // Setters mark their filter changed; clearChanged resets the flag on all of them.
    eq.clearChanged();
    for (int i = 0; i < eq.count(); ++i)
        EXPECT_EQ(eq.filter(i).changed, 0) << i;
}
