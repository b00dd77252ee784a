// Decoding the unit's replies into the link's copies, with the editor's limits.

#include "LinkTestSupport.h"

#include "link/Command.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes v little-endian, low byte first, at offsets at and at + 1; the uint8_t casts keep only
// the low 16 bits of v.
void put16(Bytes &d, int at, int v)
{
    d[at] = static_cast<uint8_t>(v & 0xFF);
    d[at + 1] = static_cast<uint8_t>(v >> 8);
}

/// A plausible image: every band at 1 kHz, 0 dB, index 10; crossover 20 Hz / 20 kHz.
Bytes image(int size)
{
    // A size of 96 gives 8 bands (the input image) and any other size gives 6 (the output image);
    // all other bytes start at zero.
    Bytes d(size, 0);
    const int bands = size == 96 ? 8 : 6;
    for (int b = 0; b < bands; ++b) {
        // Each band takes 8 bytes: the frequency word at +0, the gain word at +2 (600, which
        // decodes as 0 dB in the cases below), and the bandwidth word at +4. The slope and type
        // bytes at +6 and +7 stay 0.
        put16(d, 8 * b, 1000);
        put16(d, 8 * b + 2, 600);
        put16(d, 8 * b + 4, 10);
    }
    // The crossover follows the bands, at offset 72 in the 96-byte image and at 56 in the 80-byte
    // one. The high-pass frequency word sits there and the low-pass word 4 bytes later.
    const int xover = size == 96 ? 72 : 56;
    put16(d, xover, 20);
    put16(d, xover + 4, 20000);
    return d;
}

struct DecoderTest : ::testing::Test {
    // Every test here expects true, even for frames whose contents end up discarded.
    bool process(const Bytes &f) { return command.processFrame(f.data(), static_cast<int>(f.size())); }
    CRecordingListener listener;
    CCommand command{&listener};
    // rx must stay declared after command: members are initialised in declaration order, so the
    // reference is only taken once command exists.
    CAudio_Data &rx = command.receivedProgram();
};

TEST_F(DecoderTest, InputImageClamps)
{
    struct Case {
        const char *what;
        int model;
        std::function<void(Bytes &)> edit;
        std::function<double(const CAudio_InData &)> read;
        double expected;
    };
    // Every band case reads band 1, whose 8 bytes start at offset 8, which is why the band edits
    // touch offsets 8 to 15.
    auto band = [](const CAudio_InData &in) -> const CFilter & { return in.eq.filter(1); };
    // Gain words step 0.1 dB around 600 and are clamped to 300..750, so 535 gives (535 - 600) / 10
    // = -6.5. Fine bandwidth words fit 0.01 octave per step from 0.05 (24 gives 0.29, and the cap
    // of 295 gives 3.0). Models 0 and 2 first divide the word by 5 (23 / 5 = 4 gives 0.25, and the
    // cap of 59 gives 3.0). Input gain subtracts 700 on model 3 and 740 on models 0 and 2, and is
    // floored at 0.
    const Case cases[] = {
        {"band freq below 20", 3, [](Bytes &d) { put16(d, 8, 5); }, [&](auto &in) { return band(in).freq; }, 20},
        {"band freq above 20000", 3, [](Bytes &d) { put16(d, 8, 30000); }, [&](auto &in) { return band(in).freq; }, 20000},
        {"gain word above 750", 3, [](Bytes &d) { put16(d, 10, 800); }, [&](auto &in) { return band(in).gain; }, 15.0},
        {"gain word below 300", 3, [](Bytes &d) { put16(d, 10, 200); }, [&](auto &in) { return band(in).gain; }, -30.0},
        {"gain word 535", 3, [](Bytes &d) { put16(d, 10, 535); }, [&](auto &in) { return band(in).gain; }, -6.5},
        {"a cut is not bypassed", 3, [](Bytes &d) { put16(d, 10, 535); }, [&](auto &in) { return band(in).bypass; }, 0},
        {"0 dB comes back bypassed", 3, [](Bytes &d) { put16(d, 10, 600); }, [&](auto &in) { return band(in).bypass; }, 1},
        {"fine bandwidth capped at 295", 3, [](Bytes &d) { put16(d, 12, 400); }, [&](auto &in) { return band(in).bandwidth; }, 3.0},
        {"fine bandwidth 24", 3, [](Bytes &d) { put16(d, 12, 24); }, [&](auto &in) { return band(in).bandwidth; }, 0.29},
        {"coarse bandwidth word / 5", 0, [](Bytes &d) { put16(d, 12, 23); }, [&](auto &in) { return band(in).bandwidth; }, 0.25},
        {"coarse bandwidth capped at 59", 2, [](Bytes &d) { put16(d, 12, 400); }, [&](auto &in) { return band(in).bandwidth; }, 3.0},
        {"slope capped at 1", 3, [](Bytes &d) { d[14] = 7; }, [&](auto &in) { return band(in).slope; }, 1},
        {"type capped at 2", 3, [](Bytes &d) { d[15] = 9; }, [&](auto &in) { return band(in).type; }, 2},
        {"on flag nonzero", 3, [](Bytes &d) { d[64] = 5; }, [](auto &in) { return in.onFlag; }, 1},
        {"polarity nonzero", 3, [](Bytes &d) { d[65] = 0x80; }, [](auto &in) { return in.polarity; }, 1},
        {"fine gain below the offset", 3, [](Bytes &d) { put16(d, 66, 100); }, [](auto &in) { return in.gain; }, 0},
        {"fine gain capped at 460", 3, [](Bytes &d) { put16(d, 66, 2000); }, [](auto &in) { return in.gain; }, 460},
        {"fine gain 1100 is 400", 3, [](Bytes &d) { put16(d, 66, 1100); }, [](auto &in) { return in.gain; }, 400},
        {"coarse gain capped at 560", 0, [](Bytes &d) { put16(d, 66, 2000); }, [](auto &in) { return in.gain; }, 560},
        {"coarse gain 1140 is 400", 2, [](Bytes &d) { put16(d, 66, 1140); }, [](auto &in) { return in.gain; }, 400},
        {"fine delay capped", 3, [](Bytes &d) { put16(d, 68, 60000); }, [](auto &in) { return in.delay; }, 52800},
        {"coarse delay capped", 0, [](Bytes &d) { put16(d, 68, 2000); }, [](auto &in) { return in.delay; }, 1465},
        {"select nonzero", 3, [](Bytes &d) { d[70] = 7; }, [](auto &in) { return in.inSelect; }, 1},
        {"aux as received", 3, [](Bytes &d) { d[71] = 0xEE; }, [](auto &in) { return in.inAux; }, 0xEE},
        {"crossover freq below 20", 3, [](Bytes &d) { put16(d, 72, 3); }, [](auto &in) { return in.eq.highPass().freq; }, 20},
        {"crossover family capped", 3, [](Bytes &d) { d[74] = 9; }, [](auto &in) { return in.eq.highPass().family; }, 2},
        {"crossover slope capped", 3, [](Bytes &d) { d[79] = 9; }, [](auto &in) { return in.eq.lowPass().slope; }, 3},
        {"low-pass freq", 3, [](Bytes &d) { put16(d, 76, 5000); }, [](auto &in) { return in.eq.lowPass().freq; }, 5000},
        {"gate threshold as received", 3, [](Bytes &d) { d[80] = 200; }, [](auto &in) { return in.gateThreshold; }, 200},
        {"gate off as received", 3, [](Bytes &d) { d[81] = 0; }, [](auto &in) { return in.gateOff; }, 0},
    };
    // Each case decodes a fresh image carrying only its one edit. The model code is set first
    // because it picks the gain, bandwidth and delay scales.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        command.setModelCode(c.model);
        Bytes d = image(96);
        c.edit(d);
        // Slot 0, block 1, channel 2 with param 0x77 goes to the received program, so the result
        // is read from rx.input(2).
        ASSERT_TRUE(process(unitFrame(0x53, 0, 1, 2, 0x77, d)));
        // The 1e-9 tolerance lets one check compare the double dB and octave values as well as the
        // integer fields.
        EXPECT_NEAR(c.read(rx.input(2)), c.expected, 1e-9);
    }
}

TEST_F(DecoderTest, OutputImageClamps)
{
    struct Case {
        const char *what;
        int model;
        std::function<void(Bytes &)> edit;
        std::function<double(const CAudio_OutData &)> read;
        double expected;
    };
    // The output image keeps main gain at 50, delay at 52, the source mask at 54, the crossover at
    // 56 and dynamics from 64. The type byte of band 5 sits at 5 * 8 + 7 = 47. Fine output gain
    // caps at 550, where input gain caps at 460.
    const Case cases[] = {
        {"fine gain capped at 550", 3, [](Bytes &d) { put16(d, 50, 2000); }, [](auto &o) { return o.gain; }, 550},
        {"coarse gain capped at 560", 0, [](Bytes &d) { put16(d, 50, 2000); }, [](auto &o) { return o.gain; }, 560},
        {"delay capped", 3, [](Bytes &d) { put16(d, 52, 65535); }, [](auto &o) { return o.delay; }, 52800},
        {"source mask as received", 3, [](Bytes &d) { d[54] = 0xF3; }, [](auto &o) { return o.sourceMask; }, 0xF3},
        {"threshold capped at 500", 3, [](Bytes &d) { put16(d, 64, 900); }, [](auto &o) { return o.limThreshold; }, 500},
        {"attack capped at 106", 3, [](Bytes &d) { d[66] = 200; }, [](auto &o) { return o.limAttack; }, 106},
        {"release capped at 5", 3, [](Bytes &d) { d[67] = 9; }, [](auto &o) { return o.limRelease; }, 5},
        {"clip as received", 3, [](Bytes &d) { d[68] = 250; }, [](auto &o) { return o.clipLimit; }, 250},
        {"ratio as received", 3, [](Bytes &d) { d[69] = 99; }, [](auto &o) { return o.compRatio; }, 99},
        {"type as received", 3, [](Bytes &d) { d[70] = 3; }, [](auto &o) { return o.dynType; }, 3},
        {"timing as received", 3, [](Bytes &d) { d[71] = 1; }, [](auto &o) { return o.dynTiming; }, 1},
        {"band type capped", 3, [](Bytes &d) { d[47] = 200; }, [](auto &o) { return o.eq.filter(5).type; }, 2},
        {"crossover high-pass freq", 3, [](Bytes &d) { put16(d, 56, 120); }, [](auto &o) { return o.eq.highPass().freq; }, 120},
        {"crossover low-pass slope capped", 3, [](Bytes &d) { d[63] = 4; }, [](auto &o) { return o.eq.lowPass().slope; }, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        command.setModelCode(c.model);
        Bytes d = image(80);
        c.edit(d);
        // Block 2 holds outputs; this decodes output channel 3 into rx.
        ASSERT_TRUE(process(unitFrame(0x53, 0, 2, 3, 0x77, d)));
        EXPECT_NEAR(c.read(rx.output(3)), c.expected, 1e-9);
    }
}

TEST_F(DecoderTest, ChannelNamesLoseUnprintableBytesAndTrailingSpaces)
{
    Bytes d = image(96);
    const Bytes name = {'A', 0x01, 'b', ' ', 0x7F, 0xFF, ' ', ' '};
    // The 8-byte channel name sits at offset 88 of the input image.
    std::copy(name.begin(), name.end(), d.begin() + 88);
    ASSERT_TRUE(process(unitFrame(0x53, 0, 1, 0, 0x77, d)));
    // 0x01 and 0xFF become spaces while 0x7F is kept. Only the trailing run of spaces is cut, so
    // the space after b survives.
    EXPECT_EQ(rx.input(0).name, "A b \x7F");
}

TEST_F(DecoderTest, ImagesOfTheWrongSizeOrChannelStillAnswerButChangeNothing)
{
    // The 123 markers show whether any of the rejected images reached the copies.
    rx.input(0).gain = 123;
    rx.output(0).gain = 123;
    Bytes d = image(96);
    put16(d, 66, 1100);
    // 95 bytes instead of 96.
    EXPECT_TRUE(process(unitFrame(0x53, 0, 1, 0, 0x77, Bytes(d.begin(), d.end() - 1))));
    // Input channel 4 is expected to change nothing.
    EXPECT_TRUE(process(unitFrame(0x53, 0, 1, 4, 0x77, d)));
    // 81 bytes instead of 80.
    EXPECT_TRUE(process(unitFrame(0x53, 0, 2, 0, 0x77, Bytes(81, 0))));
    // Output channel 8 is expected to change nothing.
    EXPECT_TRUE(process(unitFrame(0x53, 0, 2, 8, 0x77, image(80))));
    EXPECT_EQ(rx.input(0).gain, 123);
    EXPECT_EQ(rx.output(0).gain, 123);
    // No listener event is raised either.
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(DecoderTest, DecodedImageUpdatesTheBandFrequencyTable)
{
    Bytes d = image(80);
    // Band 2 of the output image starts at 2 * 8 = 16.
    put16(d, 16, 4321);
    ASSERT_TRUE(process(unitFrame(0x53, 0, 2, 6, 0, d)));
    // Band 2 of output 6 now holds the decoded 4321, and band 0 keeps the 1000 from image().
    EXPECT_EQ(rx.outputBandFreqs[6][2], 4321);
    EXPECT_EQ(rx.outputBandFreqs[6][0], 1000);
}

TEST_F(DecoderTest, LastOutputEndsAProgramByDestination)
{
    // The library event hands the listener the name stored for slot 5.
    command.setProgramName(5, "Stage");
    Bytes out = image(80);
    put16(out, 64, 900); // the staging record keeps the threshold uncapped
    Bytes in = image(96);
    // The word 1000 less the 700 offset is stored in staging as 300.
    put16(in, 66, 1000);
    // Slot 5 with param 0x77 fills the staging record rather than rx.
    ASSERT_TRUE(process(unitFrame(0x53, 5, 1, 1, 0x77, in)));
    ASSERT_TRUE(process(unitFrame(0x53, 5, 2, 6, 0x77, out)));
    // Output 6 is not the last of eight, so nothing is reported yet.
    EXPECT_TRUE(listener.events.empty());
    // Output 7 completes the program for slot 5 and raises exactly one event.
    ASSERT_TRUE(process(unitFrame(0x53, 5, 2, 7, 0x77, out)));
    EXPECT_EQ(listener.events, std::vector<std::string>({"library 5"}));
    EXPECT_EQ(listener.libraryName, "Stage");
    EXPECT_EQ(command.staging().outputs[7].limThreshold, 900);
    EXPECT_EQ(command.staging().inputs[1].gain, 300);
    EXPECT_EQ(rx.input(1).gain, 400); // the received program is untouched

    // Slot 0 with 0x77, and any slot read with param 0, go to the received program.
    listener.events.clear();
    ASSERT_TRUE(process(unitFrame(0x53, 0, 2, 7, 0x77, out)));
    ASSERT_TRUE(process(unitFrame(0x53, 3, 2, 7, 0, out)));
    EXPECT_EQ(listener.events, std::vector<std::string>({"program", "program"}));
    // In rx the same 900 threshold word is clamped to 500.
    EXPECT_EQ(rx.output(7).limThreshold, 500);

    // A six-output model ends with output 6.
    listener.events.clear();
    // With six outputs the last index is 5, so output 7 raises nothing and output 5 raises
    // "program".
    command.setOutputCount(6);
    ASSERT_TRUE(process(unitFrame(0x53, 0, 2, 7, 0, out)));
    ASSERT_TRUE(process(unitFrame(0x53, 0, 2, 5, 0, out)));
    EXPECT_EQ(listener.events, std::vector<std::string>({"program"}));
}

TEST_F(DecoderTest, ProgramNameReplies)
{
    struct Case {
        const char *what;
        int slot;
        Bytes data;
        std::string expected;
    };
    // Names keep at most 8 characters. In the third case, a, 0x00 turned to a space, b, 0x90
    // turned to a space and four spaces fill the eight; the x bytes fall outside, and trimming
    // leaves "a b".
    const Case cases[] = {
        {"fourteen bytes give the first eight", 3, Bytes({'T', 'w', 'e', 'l', 'v', 'e', 'C', 'h', 'a', 'r', 's', '!', ' ', ' '}), "TwelveCh"},
        {"trailing spaces go", 30, Bytes({'P', 'A', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}), "PA"},
        {"unprintable bytes become spaces", 1, Bytes({'a', 0x00, 'b', 0x90, ' ', ' ', ' ', ' ', 'x', 'x', 'x', 'x', 'x', 'x'}), "a b"},
        {"a short reply gives what it holds", 2, Bytes({'H', 'i'}), "Hi"},
        {"an empty reply clears the name", 4, Bytes(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Seeding "old" makes a cleared or shortened name visible.
        command.setProgramName(c.slot, "old");
        ASSERT_TRUE(process(unitFrame(0x53, c.slot, 3, 0x00, 0, c.data)));
        EXPECT_EQ(command.programNames()[c.slot], c.expected);
    }
    // rx.name keeps its starting value, because the replies above went to slots 1 to 30.
    EXPECT_EQ(rx.name, "NewProgram");
    // A slot 0 reply writes both rx.name and programNames()[0].
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x00, 0, Bytes({'L', 'i', 'v', 'e'}))));
    EXPECT_EQ(rx.name, "Live");
    EXPECT_EQ(command.programNames()[0], "Live");
    ASSERT_TRUE(process(unitFrame(0x53, 31, 3, 0x00, 0, Bytes(14, 'X')))); // no slot 31: ignored
}

TEST_F(DecoderTest, LevelBytesAreFoldedOntoTheMeterScale)
{
    // Thirteen bytes arrive for twelve meters, so the last byte (20) has no slot.
    const Bytes levels = {0, 9, 10, 15, 16, 25, 26, 255, 12, 30, 3, 4, 20};
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x02, 0, levels)));
    // Bytes from 10 to 15 fold to 9, and 26 and above fold to 25; 0 to 9 and 16 to 25 stay as
    // received.
    const std::array<int, 12> expected = {0, 9, 9, 9, 16, 25, 25, 25, 9, 25, 3, 4};
    EXPECT_EQ(command.levels(), expected);
    EXPECT_EQ(listener.events, std::vector<std::string>({"levels"}));

    // A short reply sets only the slots it carries.
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x02, 0, Bytes({5, 5}))));
    EXPECT_EQ(command.levels()[1], 5);
    // Meter 2 keeps the 9 that its earlier 10 folded to.
    EXPECT_EQ(command.levels()[2], 9);
}

TEST_F(DecoderTest, SettingsReplies)
{
    // With first byte 2 the test expects AB to read 0 and CD to read 1.
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x01, 0, Bytes({2, 0, 0, 0, 0, 0, 0, 0}))));
    EXPECT_EQ(rx.inputTypeAB, 0);
    EXPECT_EQ(rx.inputTypeCD, 1);
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x04, 0, Bytes({24}))));
    EXPECT_EQ(rx.programCount, 24);
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x14, 0, Bytes({3}))));
    EXPECT_EQ(rx.backlight, 3);
    // The input-type, program-count and backlight replies raise no event; only the temperature
    // reply raises "settings".
    EXPECT_TRUE(listener.events.empty());
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x16, 0, Bytes({33}))));
    EXPECT_EQ(rx.airTemp, 33);
    EXPECT_EQ(listener.events, std::vector<std::string>({"settings"}));

    Bytes seven = {' ', 'S', 0x7F, 0x05, '1', ' ', ' '};
    // The 7-byte 0x12 reply fills textSlot[8].
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x12, 0, seven)));
    EXPECT_EQ(rx.textSlot[8], " S  1") << "non-printable bytes, DEL too, become spaces; only trailing ones go";
}

TEST_F(DecoderTest, TextRepliesAreTrimmedAndShortOnesKeepWhatTheyLack)
{
    // 80 bytes hold four 20-byte lines for textSlot 4 to 7; offset 60 starts the fourth.
    Bytes d(80, ' ');
    const std::string line0 = "  Main Hall  ", line3 = "Zone\x01" "4";
    std::copy(line0.begin(), line0.end(), d.begin());
    std::copy(line3.begin(), line3.end(), d.begin() + 60);
    // Here leading spaces go as well, so "  Main Hall  " becomes "Main Hall" and an all-space line
    // becomes empty.
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x10, 0, d)));
    EXPECT_EQ(rx.textSlot[4], "Main Hall");
    EXPECT_EQ(rx.textSlot[5], "");
    // The 0x01 byte turns into a space.
    EXPECT_EQ(rx.textSlot[7], "Zone 4");

    // These markers show that a short reply leaves the slots it does not reach alone.
    rx.textSlot[2] = "keep";
    rx.textSlot[3] = "keep";
    const Bytes shortReply = {' ', 'A', 'u', 'x', '1', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'A', 'u', 'x', '2'};
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x11, 0, shortReply)));
    EXPECT_EQ(rx.textSlot[0], "Aux1");
    EXPECT_EQ(rx.textSlot[1], "Aux2");
    EXPECT_EQ(rx.textSlot[2], "keep");
    EXPECT_EQ(rx.textSlot[3], "keep");
}

TEST_F(DecoderTest, LayoutReplies)
{
    struct Case {
        int current, reported;
        std::vector<std::string> events;
    };
    // An event fires only when the effective reported code differs from the current one, and it
    // gives the code in decimal. For example, current 0x24 with reported 0x36, taken as 0x48,
    // gives "layout 72".
    const Case cases[] = {
        {0x48, 0x48, {}},
        {0x48, 0x36, {}},                // unknown codes count as 0x48
        {0x24, 0x36, {"layout 72"}},
        {0x48, 0x26, {"layout 38"}},
        {0x26, 0x26, {}},
        {0x48, 0x24, {"layout 36"}},
    };
    for (const Case &c : cases) {
        // Clearing per case makes each list hold only the events of its own reply.
        listener.events.clear();
        command.setLayoutCode(c.current);
        ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x19, 0, Bytes({uint8_t(c.reported)}))));
        EXPECT_EQ(listener.events, c.events) << std::hex << c.current << " " << c.reported;
    }
}

TEST_F(DecoderTest, UnitIdsAndNotices)
{
    // Unit 17 is recorded as seen without raising an event.
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x15, 0, Bytes({17}))));
    EXPECT_TRUE(command.unitSeen(17));
    EXPECT_FALSE(command.unitSeen(18));
    EXPECT_TRUE(listener.events.empty());
    // 250, 251 and the empty 0x59 reply together raise exactly "idscan" then "notice".
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x15, 0, Bytes({250}))));
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x15, 0, Bytes({251}))));
    ASSERT_TRUE(process(unitFrame(0x53, 0, 3, 0x59, 0, Bytes())));
    EXPECT_EQ(listener.events, std::vector<std::string>({"idscan", "notice"}));
    // 251 is not recorded as a seen unit.
    EXPECT_FALSE(command.unitSeen(251));
}

TEST_F(DecoderTest, EmptySystemRepliesAnswerWithoutReadingPastTheFrame)
{
    // Run under the address sanitizer: each reply is a heap buffer of exactly 11 bytes.
    for (int code : {0x00, 0x01, 0x02, 0x04, 0x10, 0x11, 0x12, 0x14, 0x15, 0x16, 0x19, 0x59}) {
        // With no data the frame is the 9 header bytes plus checksum and end byte, matching length
        // + 11 in FramesTest.
        const Bytes f = unitFrame(0x53, 0, 3, code, 0, Bytes());
        EXPECT_TRUE(process(f)) << code;
    }
    // These values are expected afterwards even though empty 0x16 and 0x14 replies were processed,
    // so no missing data byte was taken as a setting.
    EXPECT_EQ(rx.airTemp, 25);
    EXPECT_EQ(rx.backlight, 0);
}

} // namespace
