#pragma once

#include <optional>
#include <string>

/// One parameter's scale: how its code reads as a value (ms, dB, Hz, octaves, Q, ...) and as
/// the text of a numeric entry box, how a value or a typed text turns back into a code, and
/// the codes it accepts. Small and copyable; the rule behind it is a shared constant.
class CValueScale
{
public:
    /// The numeric entry box's display kinds: each number picks one rule.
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
    /// The scale of a display kind; kinds without a rule of their own show the bare code.
    explicit CValueScale(int kind = DelayMs);

    CValueScale withRange(int minimum, int maximum) const;
    CValueScale withStep(double step) const;
    CValueScale withOffset(double offset) const;
    CValueScale withTemperature(int tempC) const;
    CValueScale withUnit(const char *unit) const;

    int kind() const { return m_kind; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    double step() const { return m_step; }     // kinds 3 and 10
    double offset() const { return m_offset; } // kind 10
    int temperature() const { return m_tempC; } // distance kinds: air temperature in C
    /// What the value is measured in ("ms", "m", "ft", "dB", "Hz", "Oct", "Q", ...); empty
    /// where the text says it all.
    std::string unit() const;
    /// True when the code lies in minimum..maximum.
    bool contains(int code) const { return code >= m_minimum && code <= m_maximum; }

    /// The code as a value in the scale's unit.
    double value(int code) const;
    /// The code a value stands for, by the same rule as a typed text, clamped to the range;
    /// nothing when the scale does not read values.
    std::optional<int> codeOf(double value) const;
    /// The text a box of this kind shows for the code (without the unit).
    std::string text(int code) const;
    /// The code a typed text stands for, clamped to the range; nothing when the scale does
    /// not read text or the text cannot be turned into a code.
    std::optional<int> codeOfText(const std::string &typed) const;
    /// False for the kind whose text is neither built nor read.
    bool readsText() const;

    /// The leading number of a text the way the C library's atof reads it, always with "."
    /// as the decimal point; 0 when the text does not start with a number.
    static double leadingNumber(const std::string &text);

    struct Rule;

private:
    int clampToRange(long long code) const;

    const Rule *m_rule;
    int m_kind;
    int m_minimum = 0;
    int m_maximum = 0;
    double m_step = 0.0;
    double m_offset = 0.0;
    int m_tempC = 0;
    const char *m_unit = nullptr; // overrides the rule's unit when set
};
