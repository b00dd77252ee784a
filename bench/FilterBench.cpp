// Recompute cost of the filter responses: one filter of each kind, and a whole program's
// filters (4 inputs x 10 + 8 outputs x 8), every one of them active.
#include "dsp/EQ.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

CFilter activeBand(int type)
{
    CFilter f;
    // The band's type comes from the benchmark argument, and every other setting is fixed: slope
    // 1, frequency 1000, bandwidth index 95 and gain index 360.
    f.setType(type);
    f.setSlope(1);
    f.setFrequency(1000);
    f.setBandwidthIndex(95);
    f.setGainIndex(360);
    return f;
}

CFilter activeCrossover(int type, int family, int slope)
{
    CFilter f;
    // setIsBand(0) turns the filter into a crossover. A high-pass filter sits at 120 and any other
    // type at 8000.
    f.setIsBand(0);
    f.setType(type);
    f.setFamily(family);
    f.setSlope(slope);
    f.setFrequency(type == CFilter::HighPass ? 120 : 8000);
    return f;
}

void BM_BandRecompute(benchmark::State &state)
{
    CFilter f = activeBand(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.recompute();
        // DoNotOptimize on the response and ClobberMemory together stop the compiler from
        // discarding the recompute as dead work.
        benchmark::DoNotOptimize(f.response.data());
        benchmark::ClobberMemory();
    }
}
// 0 peaking, 1 low shelf, 2 high shelf
BENCHMARK(BM_BandRecompute)->ArgName("type")->DenseRange(0, 2);

// What a drag step costs: the setter re-lays the handles and label and recomputes.
void BM_BandGainStep(benchmark::State &state)
{
    CFilter f = activeBand(CFilter::Peaking);
    int index = 360;
    for (auto _ : state) {
        // The index toggles between 360 and 361, so each call sets a value different from the one
        // before.
        index = index == 360 ? 361 : 360;
        f.setGainIndex(index);
        benchmark::DoNotOptimize(f.response.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BandGainStep);

void BM_CrossoverRecompute(benchmark::State &state)
{
    // ArgsProduct produces 2 × 3 × 4 = 24 runs, one for each combination of type, family and
    // slope.
    CFilter f = activeCrossover(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                static_cast<int>(state.range(2)));
    for (auto _ : state) {
        f.recompute();
        benchmark::DoNotOptimize(f.response.data());
        benchmark::ClobberMemory();
    }
}
// type 3 high-pass / 4 low-pass; family 0 L_R, 1 Bessel, 2 BTWorth; slope 0..3 = 12..48 dB
BENCHMARK(BM_CrossoverRecompute)
    ->ArgNames({"type", "family", "slope"})
    ->ArgsProduct({{CFilter::HighPass, CFilter::LowPass}, {0, 1, 2}, {0, 1, 2, 3}});

std::vector<CEQ> activeProgram()
{
    // Channels 0 to 3 are set up as inputs with kInputFilters filters each. Channels 4 to 11 are
    // outputs with kOutputFilters filters each.
    std::vector<CEQ> channels(12);
    for (int c = 0; c < 12; ++c) {
        const bool input = c < 4;
        CEQ &eq = channels[c];
        eq.init(input, input ? DataDefine::kInputFilters : DataDefine::kOutputFilters);
        for (int b = 0; b < eq.bandCount(); ++b) {
            CFilter &f = eq.filter(b);
            // The band settings cycle with the band index. Band 3, for example, gets type 0, slope
            // 1, bandwidth index 100 and gain index 350.
            f.setType(b % 3);
            f.setSlope(b % 2);
            f.setBandwidthIndex(40 + 20 * b);
            f.setGainIndex(b % 2 ? 350 : 260);
        }
        // Crossover family and slope also vary by channel. Channel 5 gets a high pass of family 2
        // and slope 1, and a low pass of family 0 and slope 3.
        eq.highPass().setFamily(c % 3);
        eq.highPass().setSlope(c % 4);
        eq.highPass().setFrequency(80);
        eq.lowPass().setFamily((c + 1) % 3);
        eq.lowPass().setSlope((c + 2) % 4);
        eq.lowPass().setFrequency(12000);
    }
    return channels;
}

void BM_ProgramRecompute(benchmark::State &state)
{
    std::vector<CEQ> channels = activeProgram();
    int filters = 0;
    // The filter total is counted from eq.count() over all channels and reported as a counter.
    for (const CEQ &eq : channels)
        filters += eq.count();
    for (auto _ : state) {
        for (CEQ &eq : channels)
            for (int i = 0; i < eq.count(); ++i)
                eq.filter(i).recompute();
        benchmark::DoNotOptimize(channels.data());
        benchmark::ClobberMemory();
    }
    state.counters["filters"] = filters;
}
BENCHMARK(BM_ProgramRecompute)->Unit(benchmark::kMicrosecond);

// A whole program recomputed and every channel curve summed, as after loading a file.
void BM_ProgramRecomputeAndSum(benchmark::State &state)
{
    std::vector<CEQ> channels = activeProgram();
    for (auto _ : state) {
        for (int c = 0; c < 12; ++c) {
            CEQ &eq = channels[c];
            for (int i = 0; i < eq.count(); ++i)
                eq.filter(i).recompute();
            // Input channels sum only their bands, while output channels use sumAll.
            const auto sum = c < 4 ? eq.sumBands() : eq.sumAll();
            benchmark::DoNotOptimize(sum.data());
        }
        benchmark::DoNotOptimize(channels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProgramRecomputeAndSum)->Unit(benchmark::kMicrosecond);

} // namespace
