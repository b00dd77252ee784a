/*
 * Fills every stored slot with pseudo-random programs drawn from one CUnitRandom built from the
 * caller's seed, so the same seed yields the same slots. fillInput and fillOutput zero the image
 * first, so any byte no helper writes stays 0. Values consume draws in a fixed order: reordering
 * any call or adding a draw changes every later value for a given seed.
 */
#include "UnitSamplePrograms.h"

#include "UnitRandom.h"
#include "UnitState.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kMaxGainCode = 460;   // the smallest gain range of the editor's models
constexpr int kMaxDelay = 1465;     // likewise for the delay
constexpr int kBandGainWords = 450; // gain word 300..750
constexpr int kMaxBandwidthCode = 59;

int logFrequency(CUnitRandom &random, double lowHz, double highHz)
{
    // Log-uniform: a draw of 0.5 between 20 and 20000 Hz gives 632 Hz, and each decade is equally
    // likely.
    return static_cast<int>(std::lround(lowHz * std::pow(highHz / lowHz, random.unit())));
}

void fillBand(CUnitRandom &random, uint8_t *band)
{
    CUnitProgram::setWord(band, logFrequency(random, 20.0, 20000.0));
    // The gain word runs from 300 to 750 inclusive, around the flat band's 600.
    CUnitProgram::setWord(band + 2, 300 + random.between(0, kBandGainWords));
    // A multiple of 5 reads back alike on every model (code x 5 on the small ones).
    CUnitProgram::setWord(band + 4, 5 * random.between(0, kMaxBandwidthCode));
    band[6] = static_cast<uint8_t>(random.below(2));
    band[7] = static_cast<uint8_t>(random.below(3));
}

void fillCrossover(CUnitRandom &random, uint8_t *pair)
{
    // The high-pass is drawn from 20..2000 Hz and the low-pass from 2000..20000 Hz, so the
    // high-pass never lies above the low-pass.
    CUnitProgram::setWord(pair + CUnitProgram::kHighPassFreq, logFrequency(random, 20.0, 2000.0));
    pair[CUnitProgram::kHighPassFamily] = static_cast<uint8_t>(random.below(3));
    pair[CUnitProgram::kHighPassSlope] = static_cast<uint8_t>(random.below(4));
    CUnitProgram::setWord(pair + CUnitProgram::kLowPassFreq, logFrequency(random, 2000.0, 20000.0));
    pair[CUnitProgram::kLowPassFamily] = static_cast<uint8_t>(random.below(3));
    pair[CUnitProgram::kLowPassSlope] = static_cast<uint8_t>(random.below(4));
}

void fillText(CUnitRandom &random, uint8_t *field, int size)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (int i = 0; i < size; ++i)
        field[i] = static_cast<uint8_t>(kLetters[random.below(static_cast<int>(sizeof kLetters) - 1)]);
}

void fillMain(CUnitRandom &random, uint8_t *main, int gainOffset)
{
    // main points at the on byte. Polarity, 16-bit gain and 16-bit delay follow, matching the
    // kInOn..kInDelay and kOutOn..kOutDelay offsets.
    main[0] = random.chance(0.9) ? 1 : 0; // on
    main[1] = static_cast<uint8_t>(random.below(2));
    // The gain word lies between the offset and the offset plus 460.
    CUnitProgram::setWord(main + 2, gainOffset + random.between(0, kMaxGainCode));
    CUnitProgram::setWord(main + 4, random.between(0, kMaxDelay));
}

void fillInput(CUnitRandom &random, CUnitProgram::InputImage &image, int gainOffset)
{
    image.fill(0);
    for (int band = 0; band < 8; ++band)
        fillBand(random, image.data() + band * CUnitProgram::kBandSize);
    fillMain(random, image.data() + CUnitProgram::kInOn, gainOffset);
    fillCrossover(random, image.data() + CUnitProgram::kInCrossover);
    // A nonzero gate-off byte means the gate is off, which happens for about 30% of inputs.
    image[CUnitProgram::kInGateOff] = random.chance(0.3) ? 1 : 0;
    // The editor sends the threshold only while the gate is on.
    image[CUnitProgram::kInGateThreshold] =
        image[CUnitProgram::kInGateOff] ? 0 : static_cast<uint8_t>(random.between(0, 120));
    fillText(random, image.data() + CUnitProgram::kInName, CUnitProgram::kChannelNameSize);
}

void fillOutput(CUnitRandom &random, CUnitProgram::OutputImage &image, int gainOffset)
{
    image.fill(0);
    for (int band = 0; band < 6; ++band)
        fillBand(random, image.data() + band * CUnitProgram::kBandSize);
    fillMain(random, image.data() + CUnitProgram::kOutOn, gainOffset);
    // Masks 1..15 are never zero, so every output takes at least one of the four inputs, even
    // where the layout has fewer.
    image[CUnitProgram::kOutSourceMask] = static_cast<uint8_t>(random.between(1, 15));
    fillCrossover(random, image.data() + CUnitProgram::kOutCrossover);
    uint8_t *limiter = image.data() + CUnitProgram::kOutLimiter;
    // A threshold word of 0..500 spans -30 to +20 dBu in the level model.
    CUnitProgram::setWord(limiter, random.between(0, 500));
    limiter[2] = static_cast<uint8_t>(random.between(0, 106)); // attack
    limiter[3] = static_cast<uint8_t>(random.between(0, 5));   // release
    limiter[4] = static_cast<uint8_t>(random.between(0, 100)); // clip limit
    limiter[5] = static_cast<uint8_t>(random.between(0, 7));   // ratio
    limiter[6] = static_cast<uint8_t>(random.below(2));        // limit / compressor
    limiter[7] = 0;                                            // manual timing: attack as stored
    fillText(random, image.data() + CUnitProgram::kOutName, CUnitProgram::kChannelNameSize);
}

} // namespace

void CUnitSamplePrograms::fill(CUnitState &state, uint64_t seed)
{
    CUnitRandom random(seed ^ 0x510E527FADE682D1ull);
    for (int slot = 1; slot <= CUnitState::kStoredSlots; ++slot) {
        CUnitProgram &program = state.program(slot);
        // The editor lists the first 8 characters of a name; a number there keeps them apart.
        const std::string prefix = "S" + std::string(slot < 10 ? "0" : "") + std::to_string(slot) + "-";
        // The random name has no zero bytes, so slotIsEmpty reports every filled slot as holding a
        // program.
        fillText(random, program.name.data(), CUnitProgram::kNameSize);
        // The 4-character prefix overwrites the start of the random name; the other 11 bytes stay
        // random.
        std::copy(prefix.begin(), prefix.end(), program.name.begin());
        for (auto &image : program.inputs)
            fillInput(random, image, state.gainOffset());
        for (auto &image : program.outputs)
            fillOutput(random, image, state.gainOffset());
    }
    state.touch();
}
