#pragma once

#include "model/WireFormat.h"

#include "model/Audio_InData.h"
#include "model/Audio_OutData.h"

#include <cstdint>
#include <string>

/// The unit's reply layouts turned into channel values, with the limits the editor keeps
/// them in: out-of-range values are clamped, never rejected. Pure functions.
namespace ReplyDecoder {

constexpr int kInputImageSize = Wire::kInputImageSize;
constexpr int kOutputImageSize = Wire::kOutputImageSize;

/// Channel images (the caller checks the length) as device records; the band records hold
/// the gain index (0..450) and the bandwidth index of the model's scale.
CDeviceInRecord decodeInputImage(const uint8_t *data, int modelCode);
/// `capThreshold`: the received program keeps the limiter threshold at 500 at most; a
/// stored program being fetched takes it as it comes.
CDeviceOutRecord decodeOutputImage(const uint8_t *data, int modelCode, bool capThreshold);

/// Writes a decoded record into a channel (no change flags raised, no linking).
void applyInput(const CDeviceInRecord &record, CAudio_InData &channel);
void applyOutput(const CDeviceOutRecord &record, CAudio_OutData &channel);

/// Bytes below 0x20 or above 0x7F become spaces, trailing spaces go.
std::string cleanName(const uint8_t *data, int count);
/// Non-printable bytes (0x7F included) become spaces, trailing spaces go.
std::string cleanShortText(const uint8_t *data, int count);
/// Non-printable bytes become spaces, leading and trailing spaces go.
std::string cleanText(const uint8_t *data, int count);
/// A level byte as the meters show it: 0..9, 9 for 10..15, 16..25, 25 above.
int levelCode(int value);
/// 0x24 and 0x26 stand; any other layout byte counts as 0x48.
int normaliseLayout(int value);

} // namespace ReplyDecoder
