/*
 * Checks what CUnitSamplePrograms::fill writes into a CUnitState's stored slots. One test looks at
 * three layout codes and checks that every slot's channels and names differ from an empty slot,
 * while the running program is left untouched. Another checks that every field stays within fixed
 * bounds, and the last checks that the seed alone decides the content.
 */
#include "UnitSamplePrograms.h"
#include "UnitState.h"

#include <gtest/gtest.h>

#include <set>

// A bulk transfer that loses a frame leaves a factory channel or an empty name behind; the
// sample programs must differ from those everywhere, so a comparison sees the loss.
TEST(UnitSamplePrograms, EveryStoredChannelAndNameDiffersFromAnEmptySlot)
{
    // Each layout code gets a fresh state filled with the same seed 5, so the checks below hold
    // for each layout separately.
    for (int layout : {0x24, 0x26, 0x48}) {
        CUnitState state(layout);
        // This copy is taken before fill so that the last check can show that filling the stored
        // slots never touches the running program.
        const CUnitProgram runningBefore = state.current();
        CUnitSamplePrograms::fill(state, 5);
        const CUnitProgram empty = state.emptySlot();
        std::set<std::string> names;
        for (int slot = 1; slot <= CUnitState::kStoredSlots; ++slot) {
            const CUnitProgram &p = state.program(slot);
            EXPECT_FALSE(state.slotIsEmpty(slot)) << "slot " << slot;
            // Only the first 8 characters of each name go into the set, so its size counts names
            // that already differ within that prefix.
            names.insert(p.nameText().substr(0, 8));
            for (int i = 0; i < CUnitProgram::kInputs; ++i)
                EXPECT_NE(p.inputs[i], empty.inputs[i]) << "slot " << slot << " input " << i;
            for (int o = 0; o < CUnitProgram::kOutputs; ++o)
                EXPECT_NE(p.outputs[o], empty.outputs[o]) << "slot " << slot << " output " << o;
        }
        EXPECT_EQ(names.size(), 30u) << "the listed 8 characters tell the slots apart";
        EXPECT_EQ(state.current(), runningBefore) << "the running program stays";
    }
}

TEST(UnitSamplePrograms, ValuesStayInTheEditorsRanges)
{
    CUnitState state(0x48);
    CUnitSamplePrograms::fill(state, 99);
    // The stored gain word carries the layout's offset; subtracting gainOffset lets the 0 to 460
    // bound below apply to the gain code under any layout.
    const int offset = state.gainOffset();
    // A band starts with three 16-bit words read through CUnitProgram::word, followed by two
    // single bytes; each one gets its own bound, and the third word must also be a multiple of 5.
    auto checkBand = [](const uint8_t *band) {
        EXPECT_GE(CUnitProgram::word(band), 20);
        EXPECT_LE(CUnitProgram::word(band), 20000);
        EXPECT_GE(CUnitProgram::word(band + 2), 300);
        EXPECT_LE(CUnitProgram::word(band + 2), 750);
        EXPECT_EQ(CUnitProgram::word(band + 4) % 5, 0);
        EXPECT_LE(CUnitProgram::word(band + 4), 295);
        EXPECT_LE(band[6], 1);
        EXPECT_LE(band[7], 2);
    };
    for (int slot = 1; slot <= CUnitState::kStoredSlots; ++slot) {
        const CUnitProgram &p = state.program(slot);
        for (const auto &image : p.inputs) {
            // An input image holds 8 bands from its start, and an output image holds 6.
            for (int b = 0; b < 8; ++b)
                checkBand(image.data() + b * CUnitProgram::kBandSize);
            EXPECT_GE(CUnitProgram::word(&image[CUnitProgram::kInGain]) - offset, 0);
            EXPECT_LE(CUnitProgram::word(&image[CUnitProgram::kInGain]) - offset, 460);
            EXPECT_LE(CUnitProgram::word(&image[CUnitProgram::kInDelay]), 1465);
            EXPECT_LE(image[CUnitProgram::kInGateThreshold], 120);
        }
        for (const auto &image : p.outputs) {
            for (int b = 0; b < 6; ++b)
                checkBand(image.data() + b * CUnitProgram::kBandSize);
            EXPECT_GE(image[CUnitProgram::kOutSourceMask], 1);
            EXPECT_LE(image[CUnitProgram::kOutSourceMask], 15);
            EXPECT_LE(CUnitProgram::word(&image[CUnitProgram::kOutLimiter]), 500);
            EXPECT_LE(image[CUnitProgram::kOutLimiter + 2], 106);
            EXPECT_LE(image[CUnitProgram::kOutLimiter + 3], 5);
        }
    }
}

TEST(UnitSamplePrograms, SameSeedSamePrograms)
{
    // a and b share seed 17 and c differs only by seed 18, so sameContent must match for a and b
    // and differ for c.
    CUnitState a(0x48), b(0x48), c(0x48);
    CUnitSamplePrograms::fill(a, 17);
    CUnitSamplePrograms::fill(b, 17);
    CUnitSamplePrograms::fill(c, 18);
    EXPECT_TRUE(a.sameContent(b));
    EXPECT_FALSE(a.sameContent(c));
}
