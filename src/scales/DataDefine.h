#pragma once

#include <array>
#include <cstdint>
#include <string>

/// Model and layout codes, channel names and colours, the frequency grid, the Q tables,
/// and every code-to-value conversion and display text of the unit's parameters.
/// Everything here is a constant or a pure function.
namespace DataDefine {

// ---- models and layouts -------------------------------------------------------------
constexpr int kModel2x4 = 0;     // the 2x4 view sets this; coarse bandwidth scale, +740 gain offset
constexpr int kModel3x6 = 2;     // the 3x6 layout's own code; coarse scale, +740
constexpr int kModelDefault = 3; // 2x6, 3x6 (as shown) and 4x8; fine scale, +700

constexpr int kLayout24 = 0x24;
constexpr int kLayout26 = 0x26;
constexpr int kLayout48 = 0x48;

constexpr const char *kModelTag = "MDLA";            // what a 2x4 unit must report
constexpr const char *kProtocolVersion = "QV_P_V1.0"; // compared with the unit's version

constexpr int kInputCount = 4;
constexpr int kOutputCount = 8;
constexpr int kInputBands = 8;
constexpr int kOutputBands = 6;
constexpr int kInputFilters = kInputBands + 2;   // bands, then high-pass, then low-pass
constexpr int kOutputFilters = kOutputBands + 2;
constexpr int kGridPoints = 241;
constexpr int kChannelNameLength = 8;

/// True for 0x24, 0x26 and 0x48.
bool isLayoutCode(int layoutCode);
/// "Arden-A Ver3.6", "Arden-B Ver3.6", "Arden-D Ver3.6"; empty for any other code.
std::string windowTitle(int layoutCode);
/// Inputs and outputs a layout code shows: 0x24 -> 2/4, 0x26 -> 2/6, else 4/8.
int layoutInputs(int layoutCode);
int layoutOutputs(int layoutCode);

/// "A".."D" and "1".."8".
std::string inputLetter(int index);
std::string outputDigit(int index);
/// Default record names "Box_A".."Box_D", "Box_1".."Box_8".
std::string defaultInputName(int index);
std::string defaultOutputName(int index);
/// Curve colours, 0x00BBGGRR.
constexpr std::array<uint32_t, kInputCount> kInputColours = {0x0000FF, 0x990099, 0x00FF00, 0xD3BC22};
constexpr std::array<uint32_t, kOutputCount> kOutputColours = {0xDD6406, 0xFF00FF, 0x4CB122, 0x8080FF,
                                                               0xFFFF80, 0x3962B7, 0xC080FF, 0x4080FF};

// ---- default band frequencies (Hz) --------------------------------------------------
constexpr std::array<int, kInputBands> kInputBandFreqs = {43, 92, 200, 430, 928, 2000, 4308, 17219};
constexpr std::array<int, kOutputBands> kOutputBandFreqs = {53, 143, 386, 1035, 2778, 7445};

// ---- frequency grid and Q tables ----------------------------------------------------
/// The 241 grid frequencies, 19.7 Hz to 20000 Hz, exactly as the unit's screens list them.
extern const std::array<double, kGridPoints> kFreqGrid;
/// Q for the 0.05-octave scale (60 entries) and the 0.01-octave scale (296 entries),
/// Q = sqrt(2^N) / (2^N - 1) rounded to three decimals.
extern const std::array<double, 60> kQTableCoarse;
extern const std::array<double, 296> kQTableFine;
/// First fine index (0..294) whose Q is not above q; 295 when q is below every entry.
int qToFineIndex(double q);
/// First coarse index (0..59) whose Q is not above q; 59 (the widest) when q is below every entry.
int qToCoarseIndex(double q);
/// Q of a bandwidth index on the scale of the model code (coarse for 0 and 2, fine otherwise).
double qOfIndex(int bandwidthIndex, int modelCode);

// ---- scales -------------------------------------------------------------------------
bool usesCoarseScale(int modelCode); // model codes 0 and 2

double gainDb(int code);                    // code x 0.1 - 40
double gateDbu(int code);                   // code - 120
double limThresholdDbu(int code);           // code x 0.1 - 30
double attackMs(int code);                  // (code + 3) x 0.1 up to 6, then code - 6
double clipDb(int code);                    // code x 0.1 + 2
double inputDelayMs(uint32_t samples);      // /96, then (x - 9600) / 48 + 100
double outputDelayMs(int32_t samples);      // x 0.0104, then (x - 9616) x 0.021 + 100.0064
double smallUnitDelayMs(int code);          // 2x4 and 3x6 units: x 0.021 to 476, then code - 466
double bandGainDb(int gainIndex);           // index x 0.1 - 30
double bandwidthOct(int index, int modelCode);

/// Band gain index: 300 when bypassed, else (dB + 30) x 10 rounded half up.
int bandGainIndex(double gainDb, bool bypass);
/// Bandwidth index: trunc(oct x 20) - 1 on the coarse scale, trunc(oct x 100) - 5 on the fine.
int bandwidthIndex(double oct, int modelCode);
/// What the unit adds to the editor's gain code: 740 (model 0, 2), 700 (model 3), else 0.
int unitGainOffset(int modelCode);

/// Speed of sound at T degrees C: 331 + 0.6 T m/s.
double soundSpeed(double tempC);
double delayMetres(double ms, double tempC);
double metresToFeet(double metres); // x 3.28

/// A channel name as the unit's fixed field holds it: at most 8 characters, ending at a NUL.
std::string clipChannelName(const std::string &text);
/// A double as an int without the undefined conversion: NaN gives 0, and values stop at
/// +-10^7, far beyond any pixel or code, so that sums of a few of them cannot overflow.
int saturatingInt(double value);
/// A value narrowed to a device record's field, clamped instead of wrapped.
uint16_t clampU16(int64_t value);
uint8_t clampU8(int64_t value);

// ---- display texts ------------------------------------------------------------------
/// printf-style formatting into a std::string.
std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

std::string gainText(int code);                  // "%0.1fdB"
std::string gateText(int threshold, int gateOff); // "%0.1fdBu" or "Disable"
std::string limThresholdText(int code);          // "%0.1fdBu"
std::string attackText(int code);                // "%0.1fms" up to 6, "%dms" above
std::string releaseText(int code);               // "2X".."32X", else ""
std::string clipText(int code);                  // "%0.1fdB"
std::string ratioText(int code);                 // "1:1".."1:maximum", else ""
std::string dynTypeText(int code);               // "Limit" / "Compressor"
std::string dynTimingText(int code);             // "Manual" / "Auto"
std::string inputDelayText(uint32_t samples);    // "%0.4f" + "ms"
std::string outputDelayText(int32_t samples);    // "%0.4fms", "%0.0fms" from 1000 ms
std::string smallUnitDelayText(int code);        // "%0.3fms" below 10 ms, "%0.1fms" from code 477
std::string muteText(int onFlag);                // "On" / "Mute"
std::string polarityText(int polarity);          // "Pol+" / "Pol-"
std::string sourceText(bool set);                // "On" / "Off"
std::string inputTypeText(int digitalFlag);      // "Digital" / "Analog"
std::string freqText(int hz);                    // "%dHz"
std::string bandGainText(double db);             // "%0.1fdB"
std::string bandwidthText(double oct);           // "%0.2fOct"
std::string qText(int bandwidthIndex, int modelCode); // "%0.3fQ"
std::string bandTypeText(int type);              // "PEQ", "Lo_Shf", "Hi_Shf", else ""
std::string shelfSlopeText(int slope);           // "6dB", "12dB", else ""
std::string crossoverTypeText(int family);       // "L_R", "Bessel", "BTWorth", else ""
std::string crossoverSlopeText(int slope);       // "12dB", "18dB", "24dB", "48dB", else ""

// ---- frequency grid and channel curves ---------------------------------------------
/// Nearest grid index; on a tie the upper index.
int nearestGridIndex(double hz);
/// Gain used to shift a channel's curve: code x 0.1 - 36 (model 0, 2) or - 40.
double baselineGainDb(int gainCode, int modelCode);

} // namespace DataDefine
