/*
 * Builds the factory program and converts the name field to and from text. factory fills every
 * channel image at the offsets CUnitProgram declares, using helpers for a flat band, an open
 * crossover and a space-padded name. setNameText leaves empty text as all zero bytes, the form
 * slotIsEmpty looks for.
 */
#include "UnitProgram.h"

#include "scales/DataDefine.h"

#include <algorithm>

namespace {

// A flat band: 0 dB (gain word 600), one octave wide (95 on both bandwidth scales:
// fine code 95, coarse code 19 times 5), peaking, at the given frequency.
void writeFlatBand(uint8_t *band, int freqHz)
{
    CUnitProgram::setWord(band, freqHz);
    CUnitProgram::setWord(band + 2, 600);
    CUnitProgram::setWord(band + 4, 95);
    band[6] = 0;
    band[7] = 0;
}

void writeOpenCrossover(uint8_t *pair)
{
    // 20 Hz and 20000 Hz are values crossoverLossDb treats as open, so a factory channel loses
    // nothing to a tone.
    CUnitProgram::setWord(pair + CUnitProgram::kHighPassFreq, 20);
    pair[CUnitProgram::kHighPassFamily] = 0;
    pair[CUnitProgram::kHighPassSlope] = 0;
    CUnitProgram::setWord(pair + CUnitProgram::kLowPassFreq, 20000);
    pair[CUnitProgram::kLowPassFamily] = 0;
    pair[CUnitProgram::kLowPassSlope] = 0;
}

void writeName(uint8_t *field, int size, const std::string &text)
{
    // Long text is cut to the field size and short text is padded with spaces, which nameText
    // strips again.
    std::fill(field, field + size, static_cast<uint8_t>(' '));
    std::copy_n(text.begin(), std::min<size_t>(text.size(), static_cast<size_t>(size)), field);
}

} // namespace

CUnitProgram CUnitProgram::factory(int gainOffset, const std::string &programName)
{
    CUnitProgram program;
    program.setNameText(programName);
    for (int i = 0; i < kInputs; ++i) {
        uint8_t *image = program.inputs[i].data();
        for (int b = 0; b < DataDefine::kInputBands; ++b)
            writeFlatBand(image + kInBands + b * kBandSize, DataDefine::kInputBandFreqs[b]);
        image[kInOn] = 1;
        // 400 above the offset reads 0 dB in the level model.
        setWord(image + kInGain, 400 + gainOffset);
        writeOpenCrossover(image + kInCrossover);
        image[kInGateThreshold] = 0; // the threshold travels as 0 while the gate is off
        image[kInGateOff] = 120;
        writeName(image + kInName, kChannelNameSize, std::string("Box_") + char('A' + i));
    }
    for (int o = 0; o < kOutputs; ++o) {
        uint8_t *image = program.outputs[o].data();
        for (int b = 0; b < DataDefine::kOutputBands; ++b)
            writeFlatBand(image + kOutBands + b * kBandSize, DataDefine::kOutputBandFreqs[b]);
        image[kOutOn] = 1;
        setWord(image + kOutGain, 400 + gainOffset);
        // Bit 0 alone routes input A to every output.
        image[kOutSourceMask] = 1;
        writeOpenCrossover(image + kOutCrossover);
        uint8_t *lim = image + kOutLimiter;
        setWord(lim, 500); // +20 dBu: the limiter never acts
        lim[2] = 56;       // attack
        lim[3] = 4;        // release
        lim[4] = 20;       // clip limit
        writeName(image + kOutName, kChannelNameSize, std::string("Box_") + char('1' + o));
    }
    return program;
}

std::string CUnitProgram::nameText() const
{
    std::string text;
    // Reading stops at the first zero byte, so a deleted slot's name reads as empty text.
    for (uint8_t c : name) {
        if (c == 0)
            break;
        text.push_back(static_cast<char>(c));
    }
    // This removes writeName's padding, so setNameText("Main") followed by nameText() gives
    // "Main".
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

void CUnitProgram::setNameText(const std::string &text)
{
    // For non-empty text writeName overwrites all 15 bytes, so the zero fill only survives for
    // empty text.
    name.fill(0);
    if (!text.empty())
        writeName(name.data(), kNameSize, text);
}
