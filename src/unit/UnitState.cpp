/*
 * Holds the unit's programs, display texts and settings, and maps layout codes to channel counts,
 * model names and the gain offset. resetToFactory puts a named factory program in slot 0, makes
 * every stored slot empty and resets the texts and settings. sameContent compares all of this
 * between two states.
 */
#include "UnitState.h"

#include <algorithm>

CUnitState::CUnitState(int layoutCode) : m_layoutCode(layoutCode)
{
    // Runs after the initialiser list has set m_layoutCode, which gainOffset needs for the factory
    // images.
    resetToFactory();
}

void CUnitState::resetToFactory()
{
    m_programs[0] = CUnitProgram::factory(gainOffset(), "NewProgram");
    for (int slot = 1; slot <= kStoredSlots; ++slot)
        m_programs[static_cast<size_t>(slot)] = emptySlot();

    interfaceText.fill(' ');
    writeCentred(interfaceText.data(), kTextFieldSize, "Corvane");
    writeCentred(interfaceText.data() + kTextFieldSize, kTextFieldSize, "Virtual unit");
    auxText.fill(' ');
    shortText.fill(' ');
    std::string version = "Corvane";
    std::copy(version.begin(), version.end(), shortText.begin());
    backlight = 0;
    airTemp = 25;
    inputTypes = 0;
    generatorMode = 0;
    generatorFreq = 1000;
    programCount = kStoredSlots;
    touch();
}

void CUnitState::setLayoutCode(int code)
{
    m_layoutCode = code;
    touch();
}

int CUnitState::inputCount() const
{
    // Codes not listed, kLayout48 and unknown values among them, read as four inputs here and
    // eight outputs below.
    switch (m_layoutCode) {
    case kLayout24:
    case kLayout26: return 2;
    case kLayout36: return 3;
    default: return 4;
    }
}

int CUnitState::outputCount() const
{
    switch (m_layoutCode) {
    case kLayout24: return 4;
    case kLayout26:
    case kLayout36: return 6;
    default: return 8;
    }
}

int CUnitState::layoutOfModel(const std::string &model)
{
    if (model == "2x4")
        return kLayout24;
    if (model == "2x6")
        return kLayout26;
    if (model == "3x6")
        return kLayout36;
    if (model == "4x8")
        return kLayout48;
    // The match is exact and case-sensitive; any other text gives -1.
    return -1;
}

std::string CUnitState::modelOfLayout(int layoutCode)
{
    switch (layoutCode) {
    case kLayout24: return "2x4";
    case kLayout26: return "2x6";
    case kLayout36: return "3x6";
    case kLayout48: return "4x8";
    // An unknown code gives an empty string.
    default: return {};
    }
}

int CUnitState::gainOffset() const
{
    // The 2x4 screen works with model code 0, whose gain codes travel with +740.
    return m_layoutCode == 0x24 ? 740 : 700;
}

CUnitProgram CUnitState::emptySlot() const
{
    return CUnitProgram::factory(gainOffset(), std::string());
}

bool CUnitState::slotIsEmpty(int slot) const
{
    const auto &name = program(slot).name;
    // Only an all-zero name counts as empty; a name made of spaces is a stored program.
    return std::all_of(name.begin(), name.end(), [](uint8_t c) { return c == 0; });
}

void CUnitState::writeCentred(uint8_t *field, int size, const std::string &text)
{
    std::fill(field, field + size, static_cast<uint8_t>(' '));
    const int n = std::min(static_cast<int>(text.size()), size);
    // Centring rounds left: 12 characters in a 16-byte field start at byte 2. Text longer than the
    // field keeps only its first size characters.
    std::copy_n(text.begin(), n, field + (size - n) / 2);
}

bool CUnitState::sameContent(const CUnitState &other) const
{
    // Compares the layout, every program slot and each setting resetToFactory sets.
    return m_layoutCode == other.m_layoutCode && m_programs == other.m_programs
        && interfaceText == other.interfaceText && auxText == other.auxText
        && shortText == other.shortText && backlight == other.backlight
        && airTemp == other.airTemp && inputTypes == other.inputTypes
        && generatorMode == other.generatorMode && generatorFreq == other.generatorFreq
        && programCount == other.programCount;
}
