// What a transfer that stopped part-way says did not arrive.

#include "link/TransferReport.h"

#include "model/Audio_Data.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// The frames of storing slots first..30 of all programs, as the link queues them.
std::vector<CSendData> storeFrames(int firstSlot)
{
    CAudio_Data program;
    std::vector<CSendData> frames;
    // Each slot queues 13 frames: a name, 8 outputs in group 2 and 4 inputs in group 1. For
    // example, storeFrames(3) gives 28 slots × 13 = 364 frames.
    for (int slot = firstSlot; slot <= 30; ++slot) {
        CSendData name = program.makeProgramName(slot);
        name.part = {CTransferPart::ProgramName, slot, 0, 0};
        frames.push_back(name);
        for (int o = 0; o < 8; ++o) {
            CSendData item = program.makeOutputImage(slot, o);
            item.part = {CTransferPart::Channel, slot, 2, o};
            frames.push_back(item);
        }
        for (int i = 0; i < 4; ++i) {
            CSendData item = program.makeInputImage(slot, i);
            item.part = {CTransferPart::Channel, slot, 1, i};
            frames.push_back(item);
        }
    }
    return frames;
}

std::vector<CSendData> dropFirst(std::vector<CSendData> frames, int count)
{
    frames.erase(frames.begin(), frames.begin() + count);
    return frames;
}

std::vector<CSendData> keepFirst(std::vector<CSendData> frames, int count)
{
    // Resizing to a smaller count keeps only the first count frames.
    frames.resize(static_cast<std::size_t>(count));
    return frames;
}

TEST(TransferReport, NamesWhatDidNotArrive)
{
    CAudio_Data program;
    // Frames for the connect reads: two program-name reads, a settings read with code 0x10, and a
    // channel read of slot 0, group 1, index 3.
    CSendData settings = program.makeSystemRead(0x10, 0);
    settings.part = {CTransferPart::Setting, 0, 0x10, 0};
    CSendData name20 = program.makeSystemRead(0x00, 20);
    name20.part = {CTransferPart::ProgramName, 20, 0, 0};
    CSendData name30 = program.makeSystemRead(0x00, 30);
    name30.part = {CTransferPart::ProgramName, 30, 0, 0};
    CSendData read0 = program.makeChannelRead(0, 1, 3, 0x77);
    read0.part = {CTransferPart::Channel, 0, 1, 3};

    struct Case {
        const char *what;
        std::vector<CSendData> frames;
        const char *expected;
    };
    const Case cases[] = {
        {"nothing missing", {}, ""},
        {"all 30 slots", storeFrames(1), "Not stored in the unit: slots 1-30."},
        {"the last slot only", storeFrames(30), "Not stored in the unit: slot 30."},
        {"from the middle of a slot", dropFirst(storeFrames(3), 4),
         "Not stored in the unit: slot 3 (outputs 4-8, inputs A-D), slots 4-30."},
        {"only the last input", dropFirst(storeFrames(30), 12), "Not stored in the unit: slot 30 (input D)."},
        {"a slot's name alone", keepFirst(storeFrames(30), 1),
         "Not stored in the unit: slot 30 (name)."},
        {"the connect reads", {name20, name30, settings, read0},
         "Not read from the unit: the program names of slots 20-30, the unit's settings (0x10), "
         "the running program (input D)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The 4 and 8 match the input and output counts storeFrames queues, and they decide
        // whether a slot counts as complete.
        const CTransferReport report(c.frames, 4, 8);
        EXPECT_EQ(report.describe(), c.expected);
        // The report is empty exactly when no frames were left outstanding.
        EXPECT_EQ(report.empty(), c.frames.empty());
    }
}

TEST(TransferReport, ChannelRangesUseTheUnitsNames)
{
    // Indices are zero-based. Group 1 is shown as letters and group 2 as one-based numbers, so (2,
    // 4, 4) gives "5".
    EXPECT_EQ(CTransferReport::channelRange(1, 0, 3), "A-D");
    EXPECT_EQ(CTransferReport::channelRange(1, 2, 2), "C");
    EXPECT_EQ(CTransferReport::channelRange(2, 0, 7), "1-8");
    EXPECT_EQ(CTransferReport::channelRange(2, 4, 4), "5");
}

TEST(TransferReport, AWholeProgramOfASmallerScreenIsOneSlot)
{
    CAudio_Data program;
    std::vector<CSendData> frames;
    for (int i = 0; i < 2; ++i) {
        CSendData item = program.makeChannelRead(4, 1, i, 0x77);
        item.part = {CTransferPart::Channel, 4, 1, i};
        frames.push_back(item);
    }
    for (int o = 0; o < 4; ++o) {
        CSendData item = program.makeChannelRead(4, 2, o, 0x77);
        item.part = {CTransferPart::Channel, 4, 2, o};
        frames.push_back(item);
    }
    // Slot 4 has 2 inputs and 4 outputs but no name frame. With sizes 2 and 4 that covers every
    // channel, so the slot is reported as a whole. With sizes 4 and 8 it is reported as partial.
    EXPECT_EQ(CTransferReport(frames, 2, 4).describe(), "Not read from the unit: slot 4.");
    EXPECT_EQ(CTransferReport(frames, 4, 8).describe(), "Not read from the unit: slot 4 (outputs 1-4, inputs A-B).");
}

} // namespace
