#pragma once

#include "scales/ValueScale.h"

#include <string>
#include <utility>
#include <vector>

/// The value scales of one processor model: which delay, bandwidth and Q scales its boxes
/// use, the gain ranges and offset its unit works with, and the ranges of the other
/// parameters. Model codes 0 and 2 (2x4, 3x6) take the coarse set; every other code the fine
/// one.
class CScaleSet
{
public:
    /// The set of a model code; the same object for every call with that code.
    static const CScaleSet &forModel(int modelCode);

    /// What the unit adds to the editor's gain code: 740 (coarse), 700 (model code 3), else 0.
    int unitGainOffset = 0;
    /// The graph shifts a channel's curve by code x 0.1 - this (36 coarse, 40 fine).
    double baselineOffsetDb = 40.0;
    /// The unit carries a coarse bandwidth index x 5 in its band words.
    int bandwidthWireFactor = 1;

    CValueScale inputGain;     // dB = code x 0.1 - 40; 0..460 (fine) or 0..560 (coarse)
    CValueScale outputGain;    // the same; 0..550 (fine) or 0..560 (coarse)
    CValueScale delayMs;       // the delay boxes: 1/96 ms to 1000 ms, or 0.021 ms then whole ms to 999 ms
    CValueScale delayMetres;   // the same delay as metres of air (at the scale's temperature)
    CValueScale delayFeet;     // ... and as feet
    CValueScale bandwidth;     // octaves: 0..295 in 0.01 steps, or 0..59 in 0.05 steps
    CValueScale q;             // the Q of a bandwidth index, from the table of the same scale
    CValueScale bandGain;      // EQ band gain, dB = code x 0.1 - 30, 0..450
    CValueScale frequency;     // EQ band and crossover frequency, 20..20000 Hz
    CValueScale gateThreshold; // dBu = code - 120, 0..130
    CValueScale limThreshold;  // dBu = code x 0.1 - 30, 0..500
    CValueScale clipLimit;     // dB = code x 0.1 + 2, 0..100
    CValueScale attack;        // 0.3 .. 0.9 ms, then 1 .. 100 ms; 0..106
    CValueScale ratio;         // 1:1 .. 1:64 and the limiter; 0..7
    CValueScale slope;         // 12, 18, 24, 48 dB per octave; 0..3
    CValueScale temperature;   // air temperature 0..50 C

    /// Every scale of the set by name, for tables that walk them all.
    std::vector<std::pair<std::string, const CValueScale *>> all() const;

private:
    explicit CScaleSet(int modelCode);
};
