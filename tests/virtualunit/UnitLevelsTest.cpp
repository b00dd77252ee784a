#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace UnitTestSupport;

namespace {

/// Levels as the PC sees them: a level poll over the wire.
std::vector<uint8_t> poll(CUnitEngine &engine)
{
    const Answer a = answerTo(engine, read(0, 3, 0x02, 0));
    EXPECT_TRUE(a.valid);
    return a.frame.data;
}

// Input main: on, polarity, gain word (code + 700), delay.
std::vector<uint8_t> inputMain(bool on, int gainCode)
{
    const int word = gainCode + 700;
    return {static_cast<uint8_t>(on), 0, static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8), 0, 0, 0, 0};
}

std::vector<uint8_t> outputMain(bool on, int gainCode, uint8_t sources)
{
    const int word = gainCode + 700;
    return {static_cast<uint8_t>(on), 0, static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8), 0, 0, sources, 0};
}

} // namespace

TEST(UnitLevels, CodesFollowTheLampSteps)
{
    struct Case {
        double dbu;
        int code;
    } cases[] = {{-60, 0}, {-40, 1}, {-34.5, 1}, {-12, 5}, {-4, 7}, {9.9, 7}, {10, 9}, {30, 9}};
    for (const Case &c : cases)
        EXPECT_EQ(CUnitLevels::codeForDbu(c.dbu), c.code) << c.dbu;
}

TEST(UnitLevels, DefaultSignalLightsEveryChannelOfTheLayout)
{
    CUnitEngine engine;
    const auto levels = poll(engine);
    ASSERT_EQ(levels.size(), 12u);
    for (int slot = 0; slot < 12; ++slot)
        EXPECT_EQ(levels[static_cast<size_t>(slot)], 5) << slot; // -12 dBu everywhere

    // A smaller unit reports its own channels; the slots of those it lacks stay 0.
    struct Case {
        int layout;
        std::vector<uint8_t> levels;
    };
    const Case cases[] = {
        {0x24, {5, 5, 0, 0, 5, 5, 5, 5, 0, 0, 0, 0}},
        {0x26, {5, 5, 0, 0, 5, 5, 5, 5, 5, 5, 0, 0}},
        {0x36, {5, 5, 5, 0, 5, 5, 5, 5, 5, 5, 0, 0}}, // the 3x6 unit
    };
    for (const Case &c : cases) {
        CUnitEngine small(1, c.layout);
        EXPECT_EQ(poll(small), c.levels) << std::hex << c.layout;
    }
}

TEST(UnitLevels, MuteGainSourcesAndSilenceMoveTheLevels)
{
    CUnitEngine engine;
    answerTo(engine, write(0, 2, 1, 6, outputMain(true, 400, 0x02)));  // output 2 fed by B
    answerTo(engine, write(0, 2, 2, 6, outputMain(true, 400, 0x00)));  // output 3 fed by nothing
    answerTo(engine, write(0, 2, 3, 6, outputMain(false, 400, 0x01))); // output 4 muted
    answerTo(engine, write(0, 2, 4, 6, outputMain(true, 400, 0x0C)));  // output 5 fed by C and D
    answerTo(engine, write(0, 1, 0, 8, inputMain(false, 400)));        // input A muted
    answerTo(engine, write(0, 1, 1, 8, inputMain(true, 520)));         // input B +12 dB
    engine.levels().setInputSignal(2, std::nullopt);                   // input C silent

    const auto levels = poll(engine);
    EXPECT_EQ(levels[0], 0);  // muted input
    EXPECT_EQ(levels[1], 7);  // -12 + 12 = 0 dBu
    EXPECT_EQ(levels[2], 0);  // silent input
    EXPECT_EQ(levels[3], 5);
    EXPECT_EQ(levels[4], 0);  // output 1 fed only by the muted input
    EXPECT_EQ(levels[5], 7);  // output 2 follows input B's gain
    EXPECT_EQ(levels[6], 0);  // no source
    EXPECT_EQ(levels[7], 0);  // muted output
    EXPECT_EQ(levels[8], 5);  // D alone, C silent
}

TEST(UnitLevels, GeneratorDrivesSilentInputsAndCrossoversShapeTheTone)
{
    CUnitEngine engine;
    for (int i = 0; i < 4; ++i)
        engine.levels().setInputSignal(i, std::nullopt);
    EXPECT_EQ(poll(engine), std::vector<uint8_t>(12, 0));

    answerTo(engine, write(0, 3, 0x01, 0, {1, 0xE8, 0x03, 0, 0, 0, 0, 0})); // pink noise
    EXPECT_EQ(poll(engine)[0], 6);                                        // -10 dBu

    // A 100 Hz tone; output 2 gets a 1.6 kHz high-pass at 24 dB/octave (4 octaves: -96 dB).
    answerTo(engine, write(0, 3, 0x01, 0, {2, 100, 0, 0, 0, 0, 0, 0}));
    answerTo(engine, write(0, 2, 1, 7, {0x40, 0x06, 0, 2, 0x20, 0x4E, 0, 0}));
    const auto levels = poll(engine);
    EXPECT_EQ(levels[0], 7); // 0 dBu
    EXPECT_EQ(levels[4], 7);
    EXPECT_EQ(levels[5], 0);

    answerTo(engine, write(0, 3, 0x01, 0, {0, 0xE8, 0x03, 0, 0, 0, 0, 0})); // generator off
    EXPECT_EQ(poll(engine)[0], 0);
}

TEST(UnitLevels, LimitedOutputRaisesTheLimiterBit)
{
    CUnitEngine engine;
    // Threshold code 200 = -10 dBu; input A at +6 dB brings output 1 to -6 dBu.
    answerTo(engine, write(0, 2, 0, 8, {200, 0, 56, 4, 20, 0, 0, 0}));
    answerTo(engine, write(0, 1, 0, 8, inputMain(true, 460)));
    const auto levels = poll(engine);
    EXPECT_EQ(levels[4], 16 + 6); // held at -10 dBu, yellow lamp lit
    EXPECT_EQ(levels[0], 6);      // inputs have no limiter
}

TEST(UnitLevels, ClosedNoiseGateReadsZero)
{
    CUnitEngine engine;
    // Gate on (gate-off byte 0) with threshold code 110 = -10 dBu; the input carries -12 dBu.
    answerTo(engine, write(0, 1, 0, 10, {110, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(poll(engine)[0], 0);
    answerTo(engine, write(0, 1, 0, 10, {100, 0, 0, 0, 0, 0, 0, 0})); // -20 dBu: open
    EXPECT_EQ(poll(engine)[0], 5);
}

TEST(UnitLevels, SwingMovesAnIdleMeter)
{
    CUnitEngine engine;
    engine.levels().setSwing(6.0);
    engine.levels().setInputSignal(0, -13.0); // at the edge of a lamp step
    std::set<int> seen;
    for (int i = 0; i < 40; ++i)
        seen.insert(poll(engine)[0]);
    EXPECT_GE(seen.size(), 2u);
}
