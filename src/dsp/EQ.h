#pragma once

#include "dsp/Filter.h"

#include <array>
#include <vector>

/// A channel's filters: its EQ bands in order, then the crossover high-pass and low-pass;
/// sums their responses into the channel curve.
class CEQ {
public:
    /// Creates count filters: count - 2 peaking bands with the channel's start frequencies
    /// and bandId 0, 1, ...; then a high-pass at 20 Hz and a low-pass at 20000 Hz
    /// (isBand 0, bandId 9 on an input, 7 on an output).
    void init(bool isInput, int count);

    int count() const { return static_cast<int>(m_filters.size()); }
    CFilter &filter(int i) { return m_filters[i]; }
    const CFilter &filter(int i) const { return m_filters[i]; }
    int bandCount() const { return count() - 2; }
    CFilter &highPass() { return m_filters[count() - 2]; }
    const CFilter &highPass() const { return m_filters[count() - 2]; }
    CFilter &lowPass() { return m_filters[count() - 1]; }
    const CFilter &lowPass() const { return m_filters[count() - 1]; }

    /// Summed level in dB at every grid point: bands only, or bands and crossovers.
    std::array<double, DataDefine::kGridPoints> sumBands() const;
    std::array<double, DataDefine::kGridPoints> sumAll() const;

    void copyFrom(const CEQ &other);
    void setModelCode(int code);
    /// Lowers every filter's `changed` flag.
    void clearChanged();

private:
    std::vector<CFilter> m_filters;
};
