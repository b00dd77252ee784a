#pragma once

#include "UnitProgram.h"

#include <array>
#include <cstdint>
#include <string>

/// Everything the unit keeps: its running program (slot 0), the 30 stored programs
/// (slots 1..30) and the unit-wide settings. The layout code is fixed by the hardware and
/// decides the gain offset of the channel images.
class CUnitState {
public:
    static constexpr int kStoredSlots = 30;
    static constexpr int kTextFieldSize = 20;
    static constexpr int kTextLines = 4;
    static constexpr int kTextBlockSize = kTextFieldSize * kTextLines; // 80
    static constexpr int kShortTextSize = 7;

    /// The layout codes the unit reports. The 3x6 hardware answers 0x36, which the PC takes
    /// for 0x48 (the 3x6 screen does not read the layout).
    static constexpr int kLayout24 = 0x24, kLayout26 = 0x26, kLayout36 = 0x36, kLayout48 = 0x48;

    explicit CUnitState(int layoutCode = kLayout48);

    /// The layout code of a model ("2x4", "2x6", "3x6", "4x8"); -1 for anything else.
    static int layoutOfModel(const std::string &model);
    /// The model of a layout code ("3x6" for 0x36); empty for a code no model has.
    static std::string modelOfLayout(int layoutCode);

    /// Back to the factory state: the running program and the settings at their defaults,
    /// every stored slot empty. The layout stays.
    void resetToFactory();

    int layoutCode() const { return m_layoutCode; }
    /// Changes the layout (a different hardware model); the stored images are kept.
    void setLayoutCode(int code);
    /// Inputs and outputs the layout has: 0x24 2/4, 0x26 2/6, 0x36 3/6, 0x48 4/8.
    int inputCount() const;
    int outputCount() const;
    /// What the unit adds to a gain code: 740 on the 2x4 hardware, 700 on the others.
    int gainOffset() const;

    /// Slot 0 is the running program, 1..30 the stored ones.
    CUnitProgram &program(int slot) { return m_programs.at(static_cast<size_t>(slot)); }
    const CUnitProgram &program(int slot) const { return m_programs.at(static_cast<size_t>(slot)); }
    CUnitProgram &current() { return m_programs[0]; }
    const CUnitProgram &current() const { return m_programs[0]; }
    /// An empty slot: factory channels, name field all zero.
    CUnitProgram emptySlot() const;
    bool slotIsEmpty(int slot) const;

    // ---- settings ----
    std::array<uint8_t, kTextBlockSize> interfaceText{}; // four display lines, code 0x10
    std::array<uint8_t, kTextBlockSize> auxText{};       // four auxiliary texts, code 0x11
    std::array<uint8_t, kShortTextSize> shortText{};     // code 0x12
    int backlight = 0;      // selection index
    int airTemp = 25;       // degrees C
    int inputTypes = 0;     // bit 0 inputs A/B digital, bit 1 inputs C/D digital
    int generatorMode = 0;  // 0 normal (inputs), 1 pink noise, 2 tone
    int generatorFreq = 1000;
    int programCount = kStoredSlots;

    /// Raised by every change the unit would keep in its memory; the serving layer saves
    /// the state file when it moves.
    unsigned long long revision() const { return m_revision; }
    void touch() { ++m_revision; }

    /// A text field of `size` bytes: the text centred (left padding floor((size - n) / 2)),
    /// spaces around, cut to the field.
    static void writeCentred(uint8_t *field, int size, const std::string &text);

    bool sameContent(const CUnitState &other) const;

private:
    int m_layoutCode;
    std::array<CUnitProgram, kStoredSlots + 1> m_programs{};
    unsigned long long m_revision = 0;
};
