/*
 * Sets up and combines the filters of one channel's equaliser. init gives the band filters fixed
 * starting frequencies and makes the crossover pair a high-pass at 20 and a low-pass at 20000. The
 * sum methods add the filters' per-point responses over the shared grid, either for the bands
 * alone or for every filter.
 */
#include "dsp/EQ.h"

#include <algorithm>

using namespace DataDefine;

void CEQ::init(bool isInput, int count)
{
    // A count below 2 is raised to 2.
    m_filters.assign(static_cast<size_t>(std::max(count, 2)), CFilter());
    const int bands = bandCount();
    for (int i = 0; i < bands; ++i) {
        CFilter &f = m_filters[i];
        f.bandId = i;
        if (isInput)
            f.freq = i < kInputBands ? kInputBandFreqs[i] : 20;
        else
            f.freq = i < kOutputBands ? kOutputBandFreqs[i] : 20;
    }
    // Both crossover filters share one band id, 9 on inputs and 7 on outputs.
    const int crossoverId = isInput ? 9 : 7;
    CFilter &hp = highPass();
    hp.type = CFilter::HighPass;
    hp.isBand = 0;
    hp.freq = 20;
    hp.bandId = crossoverId;
    CFilter &lp = lowPass();
    lp.type = CFilter::LowPass;
    lp.isBand = 0;
    lp.freq = 20000;
    lp.freqShadow = 20000;
    lp.bandId = crossoverId;
    // a fresh channel is flat: every band bypassed at 0 dB, both crossovers off, so the
    // zeroed responses are already right and nothing waits to be sent
}

namespace {

std::array<double, kGridPoints> sumOf(const std::vector<CFilter> &filters, int n)
{
    std::array<double, kGridPoints> sum{};
    for (int k = 0; k < n; ++k) {
        const auto &r = filters[k].response;
        for (int i = 0; i < kGridPoints; ++i)
            sum[i] += r[i];
    }
    return sum;
}

} // namespace

std::array<double, kGridPoints> CEQ::sumBands() const
{
    return sumOf(m_filters, std::max(bandCount(), 0));
}

std::array<double, kGridPoints> CEQ::sumAll() const
{
    return sumOf(m_filters, count());
}

void CEQ::copyFrom(const CEQ &other)
{
    // When the sizes differ, only the shared leading filters are copied and the rest are left
    // unchanged.
    const size_t n = std::min(m_filters.size(), other.m_filters.size());
    for (size_t i = 0; i < n; ++i)
        m_filters[i].copyFrom(other.m_filters[i]);
}

void CEQ::setModelCode(int code)
{
    for (CFilter &f : m_filters)
        f.setModelCode(code);
}

void CEQ::clearChanged()
{
    for (CFilter &f : m_filters)
        f.setChanged(0);
}
