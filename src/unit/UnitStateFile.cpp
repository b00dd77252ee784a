/*
 * Converts a CUnitState to and from one fixed-size byte image: the tag, eight settings bytes, the
 * three text blocks, then 31 slots, each as its name, input images and output images. save builds
 * the whole image in memory and writes it through a temporary file. load checks size and tag
 * before it changes anything, then reads the fields back in the same order, bounding some settings
 * and shifting gain words when the saved layout's gain offset differs from the state's.
 */
#include "UnitStateFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kSettingsSize = 8; // layout, backlight, temperature, input types, mode, freq (2), count
constexpr int kSlotSize = CUnitProgram::kNameSize + CUnitProgram::kInputs * CUnitProgram::kInputImageSize
    + CUnitProgram::kOutputs * CUnitProgram::kOutputImageSize;
constexpr int kTextsSize = 2 * CUnitState::kTextBlockSize + CUnitState::kShortTextSize;
constexpr int kSlotCount = CUnitState::kStoredSlots + 1;

int gainOffsetFor(int layoutCode)
{
    // Mirrors CUnitState::gainOffset from a layout code alone, because load needs the offset of
    // the layout the file was saved under, not the state's current one.
    return layoutCode == 0x24 ? 740 : 700;
}

void moveGain(uint8_t *word, int delta)
{
    // Clamped to the 16-bit word range: a word of 20 moved by -40 becomes 0 rather than wrapping.
    CUnitProgram::setWord(word, std::clamp(CUnitProgram::word(word) + delta, 0, 0xFFFF));
}

void setError(std::string *error, const std::string &text)
{
    if (error)
        *error = text;
}

} // namespace

int CUnitStateFile::fileSize()
{
    return kTagSize + kSettingsSize + kTextsSize + kSlotCount * kSlotSize;
}

bool CUnitStateFile::save(const CUnitState &state, const std::string &path, std::string *error)
{
    // Fields are appended in exactly the order load reads them; changing one side alone breaks
    // every existing file.
    std::vector<uint8_t> bytes(kTag, kTag + kTagSize);
    bytes.push_back(static_cast<uint8_t>(state.layoutCode()));
    bytes.push_back(static_cast<uint8_t>(state.backlight));
    bytes.push_back(static_cast<uint8_t>(state.airTemp));
    bytes.push_back(static_cast<uint8_t>(state.inputTypes));
    bytes.push_back(static_cast<uint8_t>(state.generatorMode));
    // Low byte first: 1000 (0x03E8) is stored as 0xE8, then 0x03.
    bytes.push_back(static_cast<uint8_t>(state.generatorFreq & 0xFF));
    bytes.push_back(static_cast<uint8_t>(state.generatorFreq >> 8));
    bytes.push_back(static_cast<uint8_t>(state.programCount));
    bytes.insert(bytes.end(), state.interfaceText.begin(), state.interfaceText.end());
    bytes.insert(bytes.end(), state.auxText.begin(), state.auxText.end());
    bytes.insert(bytes.end(), state.shortText.begin(), state.shortText.end());
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CUnitProgram &program = state.program(slot);
        bytes.insert(bytes.end(), program.name.begin(), program.name.end());
        for (const auto &image : program.inputs)
            bytes.insert(bytes.end(), image.begin(), image.end());
        for (const auto &image : program.outputs)
            bytes.insert(bytes.end(), image.begin(), image.end());
    }

    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // A file that cannot be created or written shows in the stream state after the flush; the
        // partial temporary file is removed and the previous file stays.
        if (!out) {
            setError(error, "cannot write " + temporary);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        setError(error, "cannot replace " + path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool CUnitStateFile::load(CUnitState &state, const std::string &path, std::string *error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path);
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size must match exactly, so a short, longer or truncated file is refused before any
    // field of state is written.
    if (static_cast<int>(bytes.size()) != fileSize() || std::memcmp(bytes.data(), kTag, kTagSize) != 0) {
        setError(error, path + " is not a virtual unit state file");
        return false;
    }

    const uint8_t *p = bytes.data() + kTagSize;
    // The saved layout only feeds the gain shift below; state keeps its own layout code.
    const int savedLayout = p[0];
    state.backlight = p[1];
    state.airTemp = p[2];
    // File bytes are bounded here: input types keep two bits, a mode above 2 becomes 0, and a
    // frequency word of 0 is read as 20.
    state.inputTypes = p[3] & 3;
    state.generatorMode = p[4] > 2 ? 0 : p[4];
    state.generatorFreq = std::clamp(CUnitProgram::word(p + 5), 20, 20000);
    state.programCount = p[7];
    p += kSettingsSize;
    std::copy_n(p, CUnitState::kTextBlockSize, state.interfaceText.begin());
    p += CUnitState::kTextBlockSize;
    std::copy_n(p, CUnitState::kTextBlockSize, state.auxText.begin());
    p += CUnitState::kTextBlockSize;
    std::copy_n(p, CUnitState::kShortTextSize, state.shortText.begin());
    p += CUnitState::kShortTextSize;

    // Saved under 0x24 (offset 740) and loaded as 0x48 (offset 700), delta is -40, so a stored
    // gain word of 800 becomes 760.
    const int delta = state.gainOffset() - gainOffsetFor(savedLayout);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        CUnitProgram &program = state.program(slot);
        std::copy_n(p, CUnitProgram::kNameSize, program.name.begin());
        p += CUnitProgram::kNameSize;
        for (auto &image : program.inputs) {
            std::copy_n(p, image.size(), image.begin());
            p += image.size();
            if (delta != 0)
                moveGain(&image[CUnitProgram::kInGain], delta);
        }
        for (auto &image : program.outputs) {
            std::copy_n(p, image.size(), image.begin());
            p += image.size();
            if (delta != 0)
                moveGain(&image[CUnitProgram::kOutGain], delta);
        }
    }
    state.touch();
    return true;
}
