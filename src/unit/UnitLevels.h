#pragma once

#include "UnitState.h"

#include <array>
#include <optional>

/// The signal the unit measures and the level codes it reports for a level poll.
///
/// Each input carries a source signal (a level in dBu, or silence); the generator, when on,
/// replaces every input's source (pink noise at -10 dBu, a tone at 0 dBu). An input reads
/// its source plus its gain; a muted input, a silent source or a closed noise gate reads 0.
/// An output sums the inputs of its source mask by power, adds its gain, loses level below
/// its high-pass and above its low-pass frequency when the generator plays a tone, and is
/// held at the limiter threshold when it would exceed it. Channels the layout lacks read 0.
///
/// Level codes: green lamps light at -40, -34, -28, -22, -16, -10 and -4 dBu (codes 1..7),
/// from +10 dBu the code is 9 (the yellow lamp); an output that is being limited adds 16.
class CUnitLevels {
public:
    static constexpr int kSlots = 12; // inputs A..D, then outputs 1..8
    static constexpr double kPinkNoiseDbu = -10.0;
    static constexpr double kToneDbu = 0.0;
    static constexpr double kDefaultSignalDbu = -12.0;

    CUnitLevels();

    /// The source of input n: a level in dBu, or std::nullopt for silence.
    void setInputSignal(int input, std::optional<double> dbu);
    std::optional<double> inputSignal(int input) const { return m_signal.at(static_cast<size_t>(input)); }
    /// A slow swing of up to +-swingDb on every source, stepped once per poll, so meters move
    /// on an idle demo unit; 0 keeps the levels steady.
    void setSwing(double swingDb) { m_swingDb = swingDb; }

    /// Levels in dBu of the 12 channels for the state as it is now; nullopt = no signal.
    std::array<std::optional<double>, kSlots> levelsDbu(const CUnitState &state) const;
    /// The 12 level codes of one poll; advances the swing.
    std::array<uint8_t, kSlots> poll(const CUnitState &state);

    /// Green lamps for a level (0..7), or 9 from +10 dBu.
    static int codeForDbu(double dbu);

private:
    std::optional<double> sourceOf(const CUnitState &state, int input) const;
    std::array<std::optional<double>, CUnitProgram::kInputs> m_signal{};
    double m_swingDb = 0.0;
    long long m_polls = 0;
};
