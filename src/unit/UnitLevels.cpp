/*
 * Computes simulated meter readings from a CUnitState. sourceOf picks each input's source: pink
 * noise, the tone, or the stored signal, with the swing added to noise and stored signals.
 * levelsDbu passes each input through its on switch, gain, crossover and gate, then mixes the
 * outputs by power. poll turns the levels into lamp codes and advances the poll counter that
 * drives the swing. levelsDbu is const and may be called at any time; only poll changes state.
 */
#include "UnitLevels.h"

#include <cmath>

namespace {

// Each word step is 0.1 dB, and gainOffset + 400 reads 0 dB: with offset 700, word 1100 gives 0 dB
// and word 1150 gives +5 dB.
double gainDbOf(int word, int gainOffset)
{
    return (word - gainOffset) * 0.1 - 40.0;
}

// Attenuation of a crossover filter beyond its corner: 12, 18, 24 or 48 dB per octave.
double slopeDbPerOctave(int slope)
{
    static const double kSlopes[] = {12.0, 18.0, 24.0, 48.0};
    // Slope codes outside 0..3 are clamped to the nearest end, so a stray code cannot index past
    // the table.
    return kSlopes[slope < 0 ? 0 : slope > 3 ? 3 : slope];
}

double crossoverLossDb(const uint8_t *pair, double toneHz)
{
    double loss = 0.0;
    const int highPass = CUnitProgram::word(pair + CUnitProgram::kHighPassFreq);
    const int lowPass = CUnitProgram::word(pair + CUnitProgram::kLowPassFreq);
    // A high-pass at 20 Hz or lower counts as open. At 200 Hz with slope code 0, a 50 Hz tone is
    // two octaves below it and loses 24 dB.
    if (highPass > 20 && toneHz < highPass)
        loss += std::log2(highPass / toneHz) * slopeDbPerOctave(pair[CUnitProgram::kHighPassSlope]);
    // A low-pass at 0, or at 20000 Hz and above, counts as open in the same way.
    if (lowPass > 0 && lowPass < 20000 && toneHz > lowPass)
        loss += std::log2(toneHz / lowPass) * slopeDbPerOctave(pair[CUnitProgram::kLowPassSlope]);
    return loss;
}

} // namespace

CUnitLevels::CUnitLevels()
{
    m_signal.fill(kDefaultSignalDbu);
}

void CUnitLevels::setInputSignal(int input, std::optional<double> dbu)
{
    m_signal.at(static_cast<size_t>(input)) = dbu;
}

std::optional<double> CUnitLevels::sourceOf(const CUnitState &state, int input) const
{
    double swing = 0.0;
    if (m_swingDb != 0.0)
        swing = m_swingDb * std::sin(0.35 * static_cast<double>(m_polls) + 1.7 * input);
    switch (state.generatorMode) {
    case 1:
        return kPinkNoiseDbu + swing;
    case 2:
        // The tone ignores the swing, unlike pink noise and stored signals.
        return kToneDbu;
    default:
        if (!m_signal[static_cast<size_t>(input)])
            return std::nullopt;
        return *m_signal[static_cast<size_t>(input)] + swing;
    }
}

std::array<std::optional<double>, CUnitLevels::kSlots> CUnitLevels::levelsDbu(const CUnitState &state) const
{
    std::array<std::optional<double>, kSlots> levels{};
    const CUnitProgram &program = state.current();
    const int offset = state.gainOffset();
    const bool tone = state.generatorMode == 2;
    // Frequencies below 20 Hz are read as 20 Hz, which keeps the log2 ratios finite for a zero
    // frequency.
    const double toneHz = state.generatorFreq < 20 ? 20.0 : static_cast<double>(state.generatorFreq);

    // Only channels the layout has are filled; the rest stay nullopt and poll reports them as code
    // 0.
    for (int i = 0; i < state.inputCount(); ++i) {
        const uint8_t *image = program.inputs[static_cast<size_t>(i)].data();
        const auto source = sourceOf(state, i);
        if (!source || image[CUnitProgram::kInOn] == 0)
            continue;
        double level = *source + gainDbOf(CUnitProgram::word(image + CUnitProgram::kInGain), offset);
        if (tone)
            level -= crossoverLossDb(image + CUnitProgram::kInCrossover, toneHz);
        // An open gate (gate-off byte zero) mutes everything below its threshold.
        if (image[CUnitProgram::kInGateOff] == 0 && level < image[CUnitProgram::kInGateThreshold] - 120.0)
            continue;
        // A gate threshold byte t mutes levels below t - 120 dBu, so t = 80 mutes below -40 dBu; a
        // nonzero gate-off byte skips the test.
        levels[static_cast<size_t>(i)] = level;
    }

    for (int o = 0; o < state.outputCount(); ++o) {
        const uint8_t *image = program.outputs[static_cast<size_t>(o)].data();
        if (image[CUnitProgram::kOutOn] == 0)
            continue;
        double power = 0.0;
        for (int i = 0; i < state.inputCount(); ++i) {
            const auto &in = levels[static_cast<size_t>(i)];
            // Bit i of the mask selects input i, so mask 5 mixes A and C. Two inputs at -10 dBu
            // sum to about -7 dBu.
            if ((image[CUnitProgram::kOutSourceMask] >> i & 1) && in)
                power += std::pow(10.0, *in / 10.0);
        }
        // No selected input carries signal, so the output stays nullopt.
        if (power <= 0.0)
            continue;
        double level = 10.0 * std::log10(power)
            + gainDbOf(CUnitProgram::word(image + CUnitProgram::kOutGain), offset);
        if (tone)
            level -= crossoverLossDb(image + CUnitProgram::kOutCrossover, toneHz);
        // Outputs always start at slot 4, whatever number of inputs the layout has.
        levels[static_cast<size_t>(CUnitProgram::kInputs + o)] = level;
    }
    return levels;
}

std::array<uint8_t, CUnitLevels::kSlots> CUnitLevels::poll(const CUnitState &state)
{
    const auto levels = levelsDbu(state);
    std::array<uint8_t, kSlots> codes{};
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto &level = levels[static_cast<size_t>(slot)];
        if (!level)
            continue;
        double dbu = *level;
        int limiting = 0;
        if (slot >= CUnitProgram::kInputs) {
            const uint8_t *image = state.current().outputs[static_cast<size_t>(slot - CUnitProgram::kInputs)].data();
            // Limiter word to dBu: 0.1 dB per step from -30 dBu, so the factory word 500 is +20
            // dBu.
            const double threshold = CUnitProgram::word(image + CUnitProgram::kOutLimiter) * 0.1 - 30.0;
            if (dbu > threshold) {
                dbu = threshold;
                // The reported code is the threshold's code, and adding 16 flags limiting.
                limiting = 16;
            }
        }
        codes[static_cast<size_t>(slot)] = static_cast<uint8_t>(codeForDbu(dbu) + limiting);
    }
    ++m_polls;
    return codes;
}

int CUnitLevels::codeForDbu(double dbu)
{
    if (dbu >= 10.0)
        return 9;
    int lamps = 0;
    // One lamp lights for each 6 dB step from -40 to -4 reached. At -20 dBu, steps -40, -34, -28
    // and -22 pass, giving code 4. Anything from -4 to just under +10 reads 7, and anything below
    // -40 reads 0.
    for (double step = -40.0; step <= -4.0 && dbu >= step; step += 6.0)
        ++lamps;
    return lamps;
}
