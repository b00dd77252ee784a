#pragma once

#include <array>
#include <cstdint>
#include <string>

/// One program as the unit keeps it: the 15-byte name field as written and the wire image
/// of every channel (96 bytes per input, 80 per output). Parameter frames patch the images
/// in place, so what a read returns is always exactly what was last written.
class CUnitProgram {
public:
    static constexpr int kInputs = 4;
    static constexpr int kOutputs = 8;
    static constexpr int kInputImageSize = 96;
    static constexpr int kOutputImageSize = 80;
    static constexpr int kNameSize = 15;
    static constexpr int kBandSize = 8;
    static constexpr int kChannelNameSize = 8;

    // Input image layout.
    static constexpr int kInBands = 0;        // bands 0..7, 8 bytes each
    static constexpr int kInOn = 64;
    static constexpr int kInPolarity = 65;
    static constexpr int kInGain = 66;        // 16-bit, with the unit's gain offset
    static constexpr int kInDelay = 68;
    static constexpr int kInCrossover = 72;   // high-pass freq, family, slope; low-pass the same
    static constexpr int kInGateThreshold = 80;
    static constexpr int kInGateOff = 81;
    static constexpr int kInName = 88;

    // Output image layout.
    static constexpr int kOutBands = 0;       // bands 0..5
    static constexpr int kOutOn = 48;
    static constexpr int kOutPolarity = 49;
    static constexpr int kOutGain = 50;
    static constexpr int kOutDelay = 52;
    static constexpr int kOutSourceMask = 54;
    static constexpr int kOutCrossover = 56;
    static constexpr int kOutLimiter = 64;    // threshold (2), attack, release, clip, ratio, type, timing
    static constexpr int kOutName = 72;

    // Crossover pair layout, from its first byte.
    static constexpr int kHighPassFreq = 0;
    static constexpr int kHighPassFamily = 2;
    static constexpr int kHighPassSlope = 3;
    static constexpr int kLowPassFreq = 4;
    static constexpr int kLowPassFamily = 6;
    static constexpr int kLowPassSlope = 7;

    using InputImage = std::array<uint8_t, kInputImageSize>;
    using OutputImage = std::array<uint8_t, kOutputImageSize>;

    std::array<uint8_t, kNameSize> name{};   // zero bytes: an empty (deleted) slot
    std::array<InputImage, kInputs> inputs{};
    std::array<OutputImage, kOutputs> outputs{};

    /// The program a new or deleted slot holds: every channel on at 0 dB, flat EQ bands at
    /// the editor's start-up frequencies, crossovers open, gate and limiter off, outputs fed
    /// by input A, default names. `gainOffset` is what the unit adds to a gain code (700 or
    /// 740, by layout). `programName` goes into the name field (empty = zero bytes).
    static CUnitProgram factory(int gainOffset, const std::string &programName);

    /// The name field as text: up to the first zero byte, trailing spaces removed.
    std::string nameText() const;
    void setNameText(const std::string &text);

    static int word(const uint8_t *bytes) { return bytes[0] | (bytes[1] << 8); }
    static void setWord(uint8_t *bytes, int value)
    {
        bytes[0] = static_cast<uint8_t>(value & 0xFF);
        bytes[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    }

    bool operator==(const CUnitProgram &other) const
    {
        return name == other.name && inputs == other.inputs && outputs == other.outputs;
    }
    bool operator!=(const CUnitProgram &other) const { return !(*this == other); }
};
