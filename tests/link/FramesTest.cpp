// The bytes the program puts on the wire for every command.

#include "model/Audio_Data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// XORs every byte after the 0xB1 start byte up to, but not including, the checksum and end bytes.
// For the level poll, 0xA2 ^ 0x01 ^ 0x03 ^ 0x02 ^ 0x08 = 0xAA, and its zero data bytes add
// nothing.
uint8_t xorOf(const Bytes &frame)
{
    uint8_t sum = 0;
    // Written as i + 2 < size so that frames under three bytes give 0 without unsigned
    // wrap-around.
    for (size_t i = 1; i + 2 < frame.size(); ++i)
        sum ^= frame[i];
    return sum;
}

std::string dataText(const Bytes &frame, int from, int count)
{
    // Data begins after the 9-byte header, so data offset 0 is frame index 9.
    return std::string(frame.begin() + 9 + from, frame.begin() + 9 + from + count);
}

int word(const Bytes &frame, int dataOffset)
{
    // Little-endian word at a data offset, low byte first.
    return frame[9 + dataOffset] | (frame[10 + dataOffset] << 8);
}

struct FramesTest : ::testing::Test {
    FramesTest()
    {
        // The unit address becomes header byte 2. Clearing the change flags makes nextChangedFrame
        // start with nothing pending.
        program.unitAddress = 1;
        program.clearChangeFlags();
    }
    CAudio_Data program;
};

TEST_F(FramesTest, LevelPollChecksumEqualsEndByte)
{
    // Eight zero data bytes leave the checksum at 0xAA, equal to the end byte.
    const Bytes expected = {0xB1, 0xA2, 0x01, 0x00, 0x03, 0x02, 0x00, 0x00, 0x08,
                            0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
    EXPECT_EQ(program.makeLevelPoll().bytes, expected);
}

TEST_F(FramesTest, InputMainCarriesGainWithOffset)
{
    CAudio_InData &in = program.input(0);
    in.onFlag = 1;
    in.polarity = 0;
    in.gain = 400;
    in.delay = 0;
    // Gain 400 travels as 400 + 700 = 1100 = 0x044C, low byte first. This is the model 3 offset in
    // GainOffsetFollowsTheModelCode. The header and data bytes XOR to 0xE8.
    const Bytes expected = {0xB1, 0xA1, 0x01, 0x00, 0x01, 0x00, 0x08, 0x00, 0x08,
                            0x01, 0x00, 0x4C, 0x04, 0x00, 0x00, 0x00, 0x00, 0xE8, 0xAA};
    EXPECT_EQ(program.makeInputMain(0).bytes, expected);
}

// Header of every builder: kind, program, block, code, param, link, length; and the size.
TEST_F(FramesTest, EveryBuilderWritesItsHeaderAndAValidChecksum)
{
    // A different address shows that byte 2 is read from unitAddress when each frame is built.
    program.unitAddress = 7;
    struct Case {
        const char *name;
        std::function<CSendData()> build;
        uint8_t kind, slot, block, code, param, link, length;
    };
    // Band frames use the band index as param, and the high-pass (8) and low-pass (9) both travel
    // as 9. Input main, gate and name are params 8, 10 and 11; output main, crossover, limiter and
    // name are 6, 7, 8 and 9. Images and names carry the slot in byte 3, and reads use kind 0xA2.
    const std::vector<Case> cases = {
        {"InputEqBand band 3", [&] { return program.makeInputEqBand(2, 3); }, 0xA1, 0, 1, 2, 3, 0, 8},
        {"InputEqBand high-pass", [&] { return program.makeInputEqBand(1, 8); }, 0xA1, 0, 1, 1, 9, 0, 8},
        {"InputEqBand low-pass", [&] { return program.makeInputEqBand(3, 9); }, 0xA1, 0, 1, 3, 9, 0, 8},
        {"InputMain", [&] { return program.makeInputMain(3); }, 0xA1, 0, 1, 3, 8, 0, 8},
        {"InputGate", [&] { return program.makeInputGate(1); }, 0xA1, 0, 1, 1, 10, 0, 8},
        {"InputName", [&] { return program.makeInputName(2); }, 0xA1, 0, 1, 2, 11, 0, 8},
        {"OutputEqBand", [&] { return program.makeOutputEqBand(5, 4); }, 0xA1, 0, 2, 5, 4, 0, 8},
        {"OutputMain", [&] { return program.makeOutputMain(7); }, 0xA1, 0, 2, 7, 6, 0, 8},
        {"OutputCrossover", [&] { return program.makeOutputCrossover(2); }, 0xA1, 0, 2, 2, 7, 0, 8},
        {"OutputLimiter", [&] { return program.makeOutputLimiter(6); }, 0xA1, 0, 2, 6, 8, 0, 8},
        {"OutputName", [&] { return program.makeOutputName(0); }, 0xA1, 0, 2, 0, 9, 0, 8},
        {"InputChannelImage", [&] { return program.makeInputImage(12, 3); }, 0xA1, 12, 1, 3, 0, 0, 96},
        {"OutputChannelImage", [&] { return program.makeOutputImage(30, 7); }, 0xA1, 30, 2, 7, 0, 0, 80},
        {"ChannelRead library", [&] { return program.makeChannelRead(5, 2, 4, 0x77); }, 0xA2, 5, 2, 4, 0x77, 0, 8},
        {"ChannelRead current", [&] { return program.makeChannelRead(0, 1, 1, 0); }, 0xA2, 0, 1, 1, 0, 0, 8},
        {"ProgramName", [&] { return program.makeProgramName(17); }, 0xA1, 17, 3, 0x00, 0, 0, 15},
        {"ProgramDelete", [&] { return program.makeProgramDelete(9); }, 0xA1, 9, 3, 0x00, 0, 0, 15},
        {"SignalGenerator", [&] { return program.makeSignalGenerator(); }, 0xA1, 0, 3, 0x01, 0, 0, 8},
        {"InputTypeSelect", [&] { return program.makeInputTypeSelect(); }, 0xA1, 0, 3, 0x01, 0, 0, 8},
        {"LevelPoll", [&] { return program.makeLevelPoll(); }, 0xA2, 0, 3, 0x02, 0, 0, 8},
        {"InterfaceText", [&] { return program.makeInterfaceText(); }, 0xA1, 0, 3, 0x10, 0, 0, 80},
        {"BacklightLevel", [&] { return program.makeBacklight(); }, 0xA1, 0, 3, 0x14, 0, 0, 1},
        {"Temperature", [&] { return program.makeTemperature(); }, 0xA1, 0, 3, 0x16, 0, 0, 1},
        {"SystemRead name of slot 4", [&] { return program.makeSystemRead(0x00, 4); }, 0xA2, 4, 3, 0x00, 0, 0, 8},
        {"SystemRead layout ignores the slot", [&] { return program.makeSystemRead(0x19, 4); }, 0xA2, 0, 3, 0x19, 0, 0, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes f = c.build().bytes;
        // Each frame is 9 header bytes, length data bytes, a checksum and an end byte.
        ASSERT_EQ(f.size(), c.length + 11u);
        const Bytes header = {0xB1, c.kind, 7, c.slot, c.block, c.code, c.param, c.link, c.length};
        EXPECT_EQ(Bytes(f.begin(), f.begin() + 9), header);
        EXPECT_EQ(f[f.size() - 2], xorOf(f));
        EXPECT_EQ(f.back(), 0xAA);
    }
}

TEST_F(FramesTest, EqBandEncoding)
{
    struct Case {
        const char *what;
        int model;
        int bypass;
        double gainDb;
        double bandwidthOct;
        int gainWord, bandwidthWord;
    };
    // A bypassed band sends 600 whatever its gain. On model 0, 3.0 dB sends 630 and 0.29 octave
    // sends 20, which is index 4 times 5. On model 2, 5.0 octaves is capped at 295, which is 59
    // times 5.
    const Case cases[] = {
        {"bypassed band travels as 0 dB whatever its gain", 3, 1, 9.0, 0.29, 600, 24},
        {"cut of 6.5 dB on the fine scale", 3, 0, -6.5, 0.29, 535, 24},
        {"fine scale lower end", 3, 0, -30.0, 0.05, 300, 0},
        {"fine scale upper end is capped", 3, 0, 15.0, 4.0, 750, 295},
        {"coarse scale index travels x 5", 0, 0, 3.0, 0.29, 630, 20},
        {"coarse scale upper end is capped", 2, 0, 0.0, 5.0, 600, 295},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        program.modelCode = c.model;
        // Band 2 of input 1 travels in the frame built with params (1, 2).
        CFilter &f = program.input(1).eq.filter(2);
        f.freq = 1234;
        f.bypass = c.bypass;
        f.gain = c.gainDb;
        f.bandwidth = c.bandwidthOct;
        f.slope = 1;
        f.type = 2;
        const Bytes frame = program.makeInputEqBand(1, 2).bytes;
        EXPECT_EQ(word(frame, 0), 1234);
        EXPECT_EQ(word(frame, 2), c.gainWord);
        EXPECT_EQ(word(frame, 4), c.bandwidthWord);
        // Slope and type travel as single bytes at data 6 and 7.
        EXPECT_EQ(frame[9 + 6], 1);
        EXPECT_EQ(frame[9 + 7], 2);
    }
}

TEST_F(FramesTest, GainOffsetFollowsTheModelCode)
{
    const struct {
        int model, word;
    } cases[] = {{0, 400 + 740}, {2, 400 + 740}, {3, 400 + 700}, {1, 400}, {5, 400}};
    for (const auto &c : cases) {
        program.modelCode = c.model;
        // The same word sits at data 2 of output main, 50 of the output image and 66 of the input
        // image.
        EXPECT_EQ(word(program.makeOutputMain(0).bytes, 2), c.word) << "model " << c.model;
        EXPECT_EQ(word(program.makeOutputImage(0, 0).bytes, 50), c.word) << "model " << c.model;
        EXPECT_EQ(word(program.makeInputImage(0, 0).bytes, 66), c.word) << "model " << c.model;
    }
}

TEST_F(FramesTest, AutomaticTimingDerivesAttackFromHighPass)
{
    struct Case {
        int timing, highPassHz, attack, release;
    };
    // With timing 1 the attack follows the high-pass: 20 Hz gives 51, 80 gives 14, 1999 gives 2
    // and 2000 gives 0, with release 4. With timing 0 the stored 33 and 3 are sent.
    const Case cases[] = {{1, 80, 14, 4}, {1, 2000, 0, 4}, {1, 1999, 2, 4}, {1, 20, 51, 4}, {0, 80, 33, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.highPassHz);
        CAudio_OutData &out = program.output(2);
        out.dynTiming = c.timing;
        out.eq.highPass().freq = c.highPassHz;
        out.limAttack = 33;
        out.limRelease = 3;
        // The limiter frame carries attack at data 2, release at 3 and timing at 7; the image
        // carries attack and release at 66 and 67.
        const Bytes limiter = program.makeOutputLimiter(2).bytes;
        EXPECT_EQ(limiter[9 + 2], c.attack);
        EXPECT_EQ(limiter[9 + 3], c.release);
        EXPECT_EQ(limiter[9 + 7], c.timing);
        const Bytes image = program.makeOutputImage(0, 2).bytes;
        EXPECT_EQ(image[9 + 66], c.attack);
        EXPECT_EQ(image[9 + 67], c.release);
    }
}

TEST_F(FramesTest, TextsArePaddedWithSpacesAndCut)
{
    program.input(0).name = "Kick";
    program.output(3).name = "LongerThan8";
    // Channel names are padded with spaces to 8 characters or cut to 8; the images carry them at
    // 88 for inputs and 72 for outputs.
    EXPECT_EQ(dataText(program.makeInputName(0).bytes, 0, 8), "Kick    ");
    EXPECT_EQ(dataText(program.makeOutputName(3).bytes, 0, 8), "LongerTh");
    EXPECT_EQ(dataText(program.makeInputImage(0, 0).bytes, 88, 8), "Kick    ");
    EXPECT_EQ(dataText(program.makeOutputImage(0, 3).bytes, 72, 8), "LongerTh");

    program.name = "TwelveChars!";
    // Program names take 15 characters, padded or cut the same way.
    EXPECT_EQ(dataText(program.makeProgramName(1).bytes, 0, 15), "TwelveChars!   ");
    program.name = "A name of twenty ch";
    EXPECT_EQ(dataText(program.makeProgramName(1).bytes, 0, 15), "A name of twent");
    // The delete frame sends 15 zero data bytes, so its checksum comes from the header alone.
    EXPECT_EQ(program.makeProgramDelete(1).bytes, Bytes({0xB1, 0xA1, 1, 1, 3, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0,
                                                         0, 0, 0, 0, 0, 0, 0, 0xA1 ^ 1 ^ 1 ^ 3 ^ 15, 0xAA}));
}

TEST_F(FramesTest, InterfaceLinesAreCentredInTwentyCharacters)
{
    program.textSlot[4] = "ABC";                       // 17 spare: 8 left, 9 right
    program.textSlot[5] = "";
    program.textSlot[6] = "12345678901234567890XYZ";   // cut to 20
    program.textSlot[7] = "EVEN";                      // 16 spare: 8 and 8
    program.textSlot[0] = "not an interface line";
    // Only textSlot 4 to 7 go into the frame, so slot 0 never appears in it.
    const Bytes f = program.makeInterfaceText().bytes;
    // The spare width is split with the smaller half on the left.
    EXPECT_EQ(dataText(f, 0, 20), "        ABC         ");
    EXPECT_EQ(dataText(f, 20, 20), std::string(20, ' '));
    EXPECT_EQ(dataText(f, 40, 20), "12345678901234567890");
    EXPECT_EQ(dataText(f, 60, 20), "        EVEN        ");
}

TEST_F(FramesTest, SystemWritesCarryTheirSettings)
{
    program.generatorMode = 2;
    program.generatorFreq = 20000;
    Bytes f = program.makeSignalGenerator().bytes;
    // The mode travels at data 0 and the frequency word at data 1.
    EXPECT_EQ(f[9], 2);
    EXPECT_EQ(word(f, 1), 20000);

    program.inputTypeAB = 1;
    program.inputTypeCD = 5; // any nonzero flag is digital
    f = program.makeInputTypeSelect().bytes;
    // Both flags nonzero give 3 in every one of the eight data bytes.
    EXPECT_EQ(Bytes(f.begin() + 9, f.begin() + 17), Bytes(8, 3));

    program.backlight = 4;
    EXPECT_EQ(program.makeBacklight().bytes[9], 4);
    program.airTemp = 31;
    EXPECT_EQ(program.makeTemperature().bytes[9], 31);
}

TEST_F(FramesTest, InputImageLayout)
{
    CAudio_InData &in = program.input(2);
    in.onFlag = 1;
    in.polarity = 1;
    in.delay = 0x12345; // beyond the unit's 1000 ms: its most travels, not the low 16 bits
    in.gateThreshold = 77;
    in.gateOff = 0;
    in.inSelect = 1;
    in.inAux = 9;
    in.eq.highPass().freq = 80;
    in.eq.highPass().family = 2;
    in.eq.highPass().slope = 3;
    in.eq.lowPass().freq = 16000;
    in.eq.lowPass().family = 1;
    in.eq.lowPass().slope = 2;
    for (int b = 0; b < 8; ++b)
        in.eq.filter(b).freq = 100 + b;

    Bytes f = program.makeInputImage(0, 2).bytes;
    EXPECT_EQ(f[9 + 64], 1);
    EXPECT_EQ(f[9 + 65], 1);
    // 52800 is the delay cap, the same one the decoder clamps to.
    EXPECT_EQ(word(f, 68), 52800);
    EXPECT_EQ(f[9 + 70], 0); // select and aux are only read back
    EXPECT_EQ(f[9 + 71], 0);
    // High-pass then low-pass, each as frequency word, family and slope. 16000 = 0x3E80 travels
    // low byte first.
    EXPECT_EQ(Bytes(f.begin() + 9 + 72, f.begin() + 9 + 80), Bytes({80, 0, 2, 3, 0x80, 0x3E, 1, 2}));
    EXPECT_EQ(f[9 + 80], 77);
    EXPECT_EQ(f[9 + 81], 0);
    // Data bytes 82 to 87 stay zero.
    EXPECT_EQ(Bytes(f.begin() + 9 + 82, f.begin() + 9 + 88), Bytes(6, 0));
    program.noteSentBands(1, 2); // what the link does for each image it sends
    for (int b = 0; b < 8; ++b) {
        EXPECT_EQ(word(f, 8 * b), 100 + b);
        // The table is checked only after noteSentBands(1, 2), meaning block 1, channel 2.
        EXPECT_EQ(program.inputBandFreqs[2][b], 100 + b); // the EQ editor steps from these
    }

    in.gateOff = 1; // a disabled gate sends threshold 0
    f = program.makeInputImage(0, 2).bytes;
    // The threshold drops to 0 while the off byte reads 1.
    EXPECT_EQ(f[9 + 80], 0);
    EXPECT_EQ(f[9 + 81], 1);
}

TEST_F(FramesTest, OutputImageLayout)
{
    CAudio_OutData &out = program.output(4);
    out.sourceMask = 0x0B;
    out.limThreshold = 420;
    out.clipLimit = 30;
    out.compRatio = 5;
    out.dynType = 1;
    for (int b = 0; b < 6; ++b)
        out.eq.filter(b).freq = 2000 + b;
    // Output slot 3, channel 4.
    const Bytes f = program.makeOutputImage(3, 4).bytes;
    EXPECT_EQ(f[9 + 54], 0x0B);
    EXPECT_EQ(f[9 + 55], 0);
    EXPECT_EQ(word(f, 56), out.eq.highPass().freq);
    EXPECT_EQ(word(f, 60), out.eq.lowPass().freq);
    EXPECT_EQ(word(f, 64), 420);
    EXPECT_EQ(f[9 + 68], 30);
    EXPECT_EQ(f[9 + 69], 5);
    EXPECT_EQ(f[9 + 70], 1);
    // Building the frame changes nothing; the link notes the bands of an image it sends.
    const auto before = program.outputBandFreqs;
    // The const reference shows that makeOutputImage can be called on a const program.
    const CAudio_Data &built = program;
    EXPECT_EQ(built.makeOutputImage(3, 4).bytes, f);
    EXPECT_EQ(program.outputBandFreqs, before);
    // Block 2, channel 4 copies the six band frequencies into the table.
    program.noteSentBands(2, 4);
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(program.outputBandFreqs[4][b], 2000 + b);
}

TEST_F(FramesTest, LinkedChannelsPauseAfterEqAndCrossoverFrames)
{
    // With no links, EQ frames do not pause and output frames carry link byte 0.
    EXPECT_EQ(program.makeInputEqBand(0, 0).pauseAfter, 0);
    EXPECT_EQ(program.makeOutputEqBand(0, 0).pauseAfter, 0);
    EXPECT_EQ(program.makeOutputEqBand(0, 0).bytes[7], 0);

    program.links.setInputGroup(2, 0); // input C joins A
    program.links.setOutputGroup(5, 1); // output 6 joins output 2
    // Inputs 0 and 2 share a group, so their EQ and crossover frames pause; input 1 does not.
    EXPECT_EQ(program.makeInputEqBand(0, 3).pauseAfter, 1);
    EXPECT_EQ(program.makeInputEqBand(2, 9).pauseAfter, 1);
    EXPECT_EQ(program.makeInputEqBand(1, 3).pauseAfter, 0);
    EXPECT_EQ(program.makeInputEqBand(0, 3).bytes[7], 0); // inputs never carry the link byte

    const CSendData band = program.makeOutputEqBand(1, 2);
    // Output index 1 is linked to index 5, so its band frame pauses and carries link byte 1.
    EXPECT_EQ(band.pauseAfter, 1);
    EXPECT_EQ(band.bytes[7], 1);
    EXPECT_EQ(program.makeOutputCrossover(5).pauseAfter, 1);
    // The crossover of a linked output pauses but still carries link byte 0.
    EXPECT_EQ(program.makeOutputCrossover(5).bytes[7], 0);
    // Unlinked output 3 carries link byte 0.
    EXPECT_EQ(program.makeOutputEqBand(3, 2).bytes[7], 0);
    // Main, gate and name frames never pause.
    EXPECT_EQ(program.makeInputMain(0).pauseAfter, 0);
    EXPECT_EQ(program.makeOutputMain(1).pauseAfter, 0);
}

TEST_F(FramesTest, NextChangedFrameFollowsChannelOrderThenPolls)
{
    const Bytes poll = program.makeLevelPoll().bytes;
    // With nothing pending, the next frame is the level poll.
    EXPECT_EQ(program.nextChangedFrame().bytes, poll);

    program.output(2).nameDirty = 1;
    program.input(1).gateDirty = 1;
    // Inputs are sent before outputs whatever order the flags were set in. Each call clears the
    // flag it sends, so the third call falls back to the poll.
    const CSendData first = program.nextChangedFrame();
    EXPECT_EQ(first.bytes, program.makeInputGate(1).bytes);
    const CSendData second = program.nextChangedFrame();
    EXPECT_EQ(second.bytes, program.makeOutputName(2).bytes);
    EXPECT_EQ(program.nextChangedFrame().bytes, poll);
}

TEST_F(FramesTest, NextChangedFrameSendsOneCrossoverPerChangedFilter)
{
    CAudio_OutData &out = program.output(1);
    out.eq.lowPass().changed = 1;
    out.eq.highPass().changed = 1;
    out.dynDirty = 1;
    out.eq.filter(4).changed = 1;
    // Within one output the order is band, crossover, limiter. Each changed crossover filter gets
    // its own frame, the high-pass first.
    EXPECT_EQ(program.nextChangedFrame().bytes, program.makeOutputEqBand(1, 4).bytes);
    EXPECT_EQ(program.nextChangedFrame().bytes, program.makeOutputCrossover(1).bytes);
    EXPECT_EQ(out.eq.lowPass().changed, 1); // only the high-pass flag went
    EXPECT_EQ(program.nextChangedFrame().bytes, program.makeOutputCrossover(1).bytes);
    EXPECT_EQ(program.nextChangedFrame().bytes, program.makeOutputLimiter(1).bytes);
    EXPECT_EQ(program.nextChangedFrame().bytes, program.makeLevelPoll().bytes);
}

// In "Auto" timing the attack the unit gets is worked out from the high-pass frequency; a
// high-pass moved without a dynamics frame after it left the unit on the old attack.
TEST_F(FramesTest, HighPassMovedInAutoTimingSendsTheLimiterAfterTheCrossover)
{
    struct Case {
        const char *what;
        int timing;
        bool highPass;
        bool limiterFollows;
    };
    const Case cases[] = {
        {"auto timing, high-pass moved", 1, true, true},
        {"manual timing, high-pass moved", 0, true, false},
        {"auto timing, low-pass moved", 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses output 3, and each previous case ran until the poll, so nothing is left
        // pending.
        CAudio_OutData &out = program.output(3);
        out.dynTiming = c.timing;
        CFilter &moved = c.highPass ? out.eq.highPass() : out.eq.lowPass();
        // setFrequency is expected to mark the filter changed, since a crossover frame follows.
        moved.setFrequency(c.highPass ? 250 : 4000);
        ASSERT_EQ(program.nextChangedFrame().bytes, program.makeOutputCrossover(3).bytes);
        const CSendData next = program.nextChangedFrame();
        if (c.limiterFollows) {
            EXPECT_EQ(next.bytes, program.makeOutputLimiter(3).bytes);
            // The limiter frame carries the attack worked out from the new 250 Hz high-pass.
            EXPECT_EQ(out.effectiveAttack(), CAudio_OutData::autoAttackFor(250));
            EXPECT_EQ(program.nextChangedFrame().bytes, program.makeLevelPoll().bytes);
        } else {
            EXPECT_EQ(next.bytes, program.makeLevelPoll().bytes);
        }
    }
}

} // namespace
