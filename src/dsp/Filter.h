#pragma once

#include "scales/DataDefine.h"

#include <array>
#include <cstdint>
#include <string>

/// A stored EQ band as the unit keeps it in a device program.
struct CBandRecord {
    uint16_t gainCode = 300;   // dB = code x 0.1 - 30
    uint16_t freqHz = 1000;
    uint16_t bandwidthCode = 0; // index on the model's bandwidth scale
    uint8_t slope = 0;
    uint8_t type = 0;
};

/// A stored crossover filter as the unit keeps it in a device program.
struct CCrossoverRecord {
    uint16_t freqHz = 20;
    uint8_t family = 0;
    uint8_t slope = 0;
};

/// One equaliser band or crossover filter: its parameters and its 241-point magnitude
/// response in dB on the shared frequency grid.
class CFilter {
public:
    enum Type { Peaking = 0, LowShelf = 1, HighShelf = 2, HighPass = 3, LowPass = 4 };
    enum Family { LinkwitzRiley = 0, Bessel = 1, Butterworth = 2 };

    CFilter();

    // ---- parameters (archive order: type, freq, freqShadow, gain, bypass, bandwidth,
    //      family, slope, bandId) ----
    int type = Peaking;
    int freq = 20;
    int freqShadow = 20;
    double gain = 0.0;
    int bypass = 1;
    double bandwidth = 0.05;
    int family = LinkwitzRiley;
    int slope = 0;
    int bandId = 0;

    // ---- working state ----
    std::array<double, DataDefine::kGridPoints> response{}; // dB; 0.0 everywhere when off
    int isBand = 1; // 0 for the crossover pair
    int changed = 0;
    int modelCode = DataDefine::kModelDefault;

    // ---- setters: each recomputes what it affects and raises `changed` ----
    void setFrequency(int hz);
    void setGainIndex(int index);
    void setBypass(int on);
    void setBandwidthIndex(int index);
    void setType(int newType);
    void setFamily(int newFamily);
    void setSlope(int newSlope);
    // plain setters, no recomputation
    void setModelCode(int code) { modelCode = code; }
    void setBandId(int id) { bandId = id; }
    void setIsBand(int on) { isBand = on; }
    void setChanged(int on) { changed = on; }

    /// Copies type, freq (also into freqShadow), gain, bypass, bandwidth, family, slope;
    /// recomputes; leaves `changed` as it was.
    void copyFrom(const CFilter &other);
    /// Type and freq directly, gain and bandwidth through their index setters, then slope.
    void loadBand(const CBandRecord &band);
    /// The band as the unit stores it (gain index, bandwidth index on the model's scale).
    CBandRecord toBandRecord() const;
    /// Family, frequency and slope of a crossover (type 3 or 4); no recomputation.
    void loadCrossover(const CCrossoverRecord &record);
    CCrossoverRecord toCrossoverRecord() const;

    // ---- queries ----
    int gainIndex() const;
    int bandwidthIndex() const;
    bool isOn() const; // false when the response is flat by definition
    std::string freqText() const;
    std::string gainText() const;
    std::string bandwidthText() const;
    std::string qText() const;
    std::string typeText() const;
    std::string shelfSlopeText() const;
    std::string familyText() const;
    std::string crossoverSlopeText() const;
    /// "1000Hz 1.00Oct 3.0dB" for a peaking band (gain "0.0" when bypassed), "120Hz 12.0dB"
    /// for a shelf, "80Hz " for a crossover filter.
    std::string labelText() const;

    /// Fills `response`.
    void recompute();
};
