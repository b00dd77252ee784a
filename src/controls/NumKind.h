#pragma once

#include <QString>

#include <optional>

/// The display kinds of the numeric entry box: how a parameter code reads as text, and how a
/// typed text turns back into a code. Holds the few figures the kinds need besides the code.
class CNumKind
{
public:
    enum Kind {
        DelayMs = 0,          // 4x8 delay in ms
        DelayMetres = 1,      // the same delay as metres of air
        DelayFeet = 2,        // ... and as feet
        Centred = 3,          // (code - maximum / 2) x step
        Hertz = 4,            // EQ band and generator frequency
        Attack = 5,           // limiter attack, 0.3 .. 0.9 ms then whole ms
        Untouched = 6,        // the box keeps whatever text it holds
        FineBandwidth = 7,    // 0.01-octave scale
        HighPassHz = 8,       // crossover frequencies
        LowPassHz = 9,
        Scaled = 10,          // code x step - offset (gains, thresholds)
        FineQ = 11,           // the 296-entry Q table
        SmallDelayMs = 12,    // delay of the 2x4, 2x6 and 3x6 units
        SmallDelayMetres = 13,
        SmallDelayFeet = 14,
        CoarseQ = 15,         // the 60-entry Q table
        CoarseBandwidth = 16, // 0.05-octave scale
        Slope = 17,           // "12", "18", "24", "48"
        Ratio = 18,           // "1:1" .. "1:maxmum"
        Temperature = 50,     // "25C(77F)"
    };

    int kind = DelayMs;
    double step = 0.0;   // kinds 3 and 10
    double offset = 0.0; // kind 10
    int tempC = 0;       // distance kinds: air temperature
    int minimum = 0;
    int maximum = 0;

    /// False for the kind whose text is neither built nor read.
    bool convertsText() const { return kind != Untouched; }
    /// The text a box of this kind shows for the code.
    QString text(int code) const;
    /// The code a typed text stands for, clamped to minimum..maximum; nothing when the kind
    /// does not read text or the text cannot be turned into a code.
    std::optional<int> code(const QString &typed) const;

    /// The leading number of a text the way the C library's atof reads it, always with "."
    /// as the decimal point; 0 when the text does not start with a number.
    static double leadingNumber(const QString &text);

private:
    std::optional<long long> rawCode(const QString &typed) const;
    int clampToRange(long long code) const;
    int fromDelayMs(double ms) const;
    int fromSmallDelayMs(double ms) const;
    double toMs(double typed) const;
};
