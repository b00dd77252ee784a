/*
 * Drives a CUnitEngine with request frames built by the support helpers read, write and pcFrame,
 * and decodes its answers with answerTo. Each test checks the reply's kind, the header echo and
 * the data length, then the engine's state and its stats counters for answered, refused, applied
 * and rejected frames. Writes get an acknowledgement even when the engine rejects them. Reads it
 * cannot serve get a read acknowledgement with no data. Frames for another device id, or of the
 * kinds the engine itself sends, get no answer at all.
 */
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace UnitTestSupport;

namespace {

// Copies the raw characters with no terminator, so a 15-character name becomes 15 bytes.
std::vector<uint8_t> bytesOf(const std::string &text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Gives consecutive byte values starting at from; range(0x21, 8) is 0x21 through 0x28, and the
// cast wraps any value past 255.
std::vector<uint8_t> range(int from, int count)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(from + i));
    return bytes;
}

class UnitEngineTest : public ::testing::Test {
protected:
    // Device id 1 and layout 0x48, the 4x8 unit; tests that need another id or layout build their
    // own engine.
    CUnitEngine engine{1, 0x48};

    Answer ask(const std::vector<uint8_t> &request) { return answerTo(engine, request); }

    /// Writes and checks the acknowledgement: kind 0x51, header echoed, no data.
    void expectAcknowledged(const std::vector<uint8_t> &request, const char *what)
    {
        const Answer a = ask(request);
        ASSERT_TRUE(a.valid) << what;
        CUnitFrame sent;
        // Skips the request's first three bytes, the same preamble length the system-read test
        // expects on answers, so the acknowledgement can be compared field by field with the
        // header that was sent.
        CUnitFrame::decode(request.data() + 3, static_cast<int>(request.size() - 3), sent);
        EXPECT_EQ(a.frame.kind, CUnitFrame::kAcknowledge) << what;
        EXPECT_EQ(a.frame.program, sent.program) << what;
        EXPECT_EQ(a.frame.block, sent.block) << what;
        EXPECT_EQ(a.frame.code, sent.code) << what;
        EXPECT_EQ(a.frame.param, sent.param) << what;
        EXPECT_TRUE(a.frame.data.empty()) << what;
    }
};

} // namespace

TEST_F(UnitEngineTest, EverySystemReadIsAnsweredInItsLayout)
{
    // These values come back as the first data byte of the backlight, temperature and input-type
    // replies below.
    engine.state().backlight = 1;
    engine.state().airTemp = 31;
    engine.state().inputTypes = 2;
    struct Case {
        const char *what;
        uint8_t code;
        size_t length;
        int d0; // -1: not checked here
    } cases[] = {
        {"program name", 0x00, 14, 'N'},
        {"input types", 0x01, 8, 2},
        {"levels", 0x02, 12, -1},
        {"program count", 0x04, 1, 30},
        {"interface lines", 0x10, 80, -1},
        {"auxiliary texts", 0x11, 80, -1},
        {"seven-character text", 0x12, 7, 'C'},
        {"backlight", 0x14, 1, 1},
        {"unit id", 0x15, 1, 1},
        {"temperature", 0x16, 1, 31},
        {"layout", 0x19, 1, 0x48},
    };
    // Block 3 holds the system settings, and each code's reply has a fixed length, e.g. 14 bytes
    // for the program name and 80 for the interface lines. Each case answered counts once, so
    // readsAnswered ends at 11.
    for (const Case &c : cases) {
        const Answer a = ask(read(0, 3, c.code, 0));
        ASSERT_TRUE(a.valid) << c.what;
        EXPECT_EQ(a.preamble, 3) << c.what;
        EXPECT_EQ(a.frame.kind, CUnitFrame::kReply) << c.what;
        EXPECT_EQ(a.frame.deviceId, 1) << c.what;
        EXPECT_EQ(a.frame.block, 3) << c.what;
        EXPECT_EQ(a.frame.code, c.code) << c.what;
        EXPECT_EQ(a.frame.data.size(), c.length) << c.what;
        if (c.d0 >= 0 && !a.frame.data.empty()) {
            EXPECT_EQ(a.frame.data[0], c.d0) << c.what;
        }
    }
    EXPECT_EQ(engine.stats().readsAnswered, 11);
}

TEST_F(UnitEngineTest, ChannelReadsReturnWholeImagesOfTheAskedSlot)
{
    struct Case {
        const char *what;
        uint8_t slot, block, index, param;
        size_t length;
    } cases[] = {
        {"input A of the running program", 0, 1, 0, 0x77, 96},
        {"input D of the running program", 0, 1, 3, 0x77, 96},
        {"output 8 of the running program", 0, 2, 7, 0x77, 80},
        {"input B of slot 30 for the library", 30, 1, 1, 0x77, 96},
        {"output 1 of slot 1 for the library", 1, 2, 0, 0x77, 80},
        {"the 2x4 screen reads slot 0 with group 0", 0, 2, 3, 0, 80},
    };
    // The reply must echo the asked slot and group, and its data must equal that slot's stored
    // image: 96 bytes for an input, 80 for an output. Group 0x77 is the library upload, and the
    // last case reads slot 0 with group 0.
    for (const Case &c : cases) {
        const Answer a = ask(read(c.slot, c.block, c.index, c.param));
        ASSERT_TRUE(a.valid) << c.what;
        EXPECT_EQ(a.frame.kind, CUnitFrame::kReply) << c.what;
        EXPECT_EQ(a.frame.program, c.slot) << c.what;
        EXPECT_EQ(a.frame.block, c.block) << c.what;
        EXPECT_EQ(a.frame.code, c.index) << c.what;
        EXPECT_EQ(a.frame.param, c.param) << c.what; // the PC routes by it
        EXPECT_EQ(a.frame.data.size(), c.length) << c.what;
        const CUnitProgram &program = engine.state().program(c.slot);
        const std::vector<uint8_t> image = c.block == 1
            ? std::vector<uint8_t>(program.inputs[c.index].begin(), program.inputs[c.index].end())
            : std::vector<uint8_t>(program.outputs[c.index].begin(), program.outputs[c.index].end());
        EXPECT_EQ(a.frame.data, image) << c.what;
    }
}

TEST_F(UnitEngineTest, FactoryProgramIsOnAtZeroDecibels)
{
    // Input index 2 of slot 0: byte 64 is the on flag, bytes 66 and 67 hold the gain word with
    // this layout's offset of 700, and the eight bytes from 88 hold the space-padded name.
    const Answer in = ask(read(0, 1, 2, 0x77));
    ASSERT_TRUE(in.valid);
    EXPECT_EQ(in.frame.data[64], 1);                                  // on
    EXPECT_EQ(CUnitProgram::word(&in.frame.data[66]), 1100);          // gain 400 + 700
    EXPECT_EQ(std::string(in.frame.data.begin() + 88, in.frame.data.end()), "Box_C   ");
    const Answer out = ask(read(0, 2, 5, 0x77));
    ASSERT_TRUE(out.valid);
    EXPECT_EQ(out.frame.data[54], 1);                                 // fed by input A
    EXPECT_EQ(std::string(out.frame.data.begin() + 72, out.frame.data.end()), "Box_6   ");
    // A 2x4 unit stores gains with an offset of 740, so the factory gain of 400 is stored as 1140
    // and only its low byte is checked here.
    EXPECT_EQ(CUnitEngine(1, 0x24).state().current().inputs[0][66], (400 + 740) & 0xFF);
}

TEST_F(UnitEngineTest, ParameterWritesPatchTheRunningProgram)
{
    // Eight distinct bytes, so each case can tell exactly which prefix landed at which offset.
    const auto d = range(0x21, 8);
    struct Case {
        const char *what;
        uint8_t block, index, param;
        int offset, count; // bytes of the image that must now hold d[0 .. count)
    } cases[] = {
        {"input EQ band 3", 1, 0, 3, 24, 8},
        {"input main settings", 1, 1, 8, 64, 6},
        {"input noise gate", 1, 2, 10, 80, 2},
        {"input name", 1, 3, 11, 88, 8},
        {"output EQ band 5", 2, 0, 5, 40, 8},
        {"output main settings and source mask", 2, 1, 6, 48, 7},
        {"output crossover", 2, 2, 7, 56, 8},
        {"output limiter", 2, 6, 8, 64, 8},
        {"output name", 2, 7, 9, 72, 8},
    };
    // A write with a non-zero group patches only its part of slot 0's image. EQ bands are eight
    // bytes each, so input band 3 lands at 24 and output band 5 at 40. Main settings take six
    // bytes on an input and seven on an output, which includes the source mask. The nine cases
    // give nine applied frames and none rejected.
    for (const Case &c : cases) {
        expectAcknowledged(write(0, c.block, c.index, c.param, d), c.what);
        const CUnitProgram &p = engine.state().current();
        const uint8_t *image = c.block == 1 ? p.inputs[c.index].data() : p.outputs[c.index].data();
        EXPECT_EQ(std::vector<uint8_t>(image + c.offset, image + c.offset + c.count),
                  std::vector<uint8_t>(d.begin(), d.begin() + c.count))
            << c.what;
    }
    EXPECT_EQ(engine.stats().framesApplied, 9);
    EXPECT_EQ(engine.stats().framesRejected, 0);
}

TEST_F(UnitEngineTest, InputCrossoverFilterGoesToTheHalfItsTypeNames)
{
    // EQ band encoding: freq 120 Hz, gain word, bandwidth word, slope 2, type 3 (high-pass).
    expectAcknowledged(write(0, 1, 1, 9, {120, 0, 0x58, 0x02, 0x5F, 0x00, 2, 3}), "high-pass");
    // Group 9 is the input crossover. The type-3 high-pass fills the half at 72 with frequency 120
    // and slope 2, and the type-4 low-pass fills the half at 76 with 0x1F40, which is 8000, and
    // slope 1. Byte 74 is left as it was, even though the frame carried other bytes in that
    // position.
    expectAcknowledged(write(0, 1, 1, 9, {0x40, 0x1F, 0x58, 0x02, 0x5F, 0x00, 1, 4}), "low-pass");
    const auto &image = engine.state().current().inputs[1];
    EXPECT_EQ(CUnitProgram::word(&image[72]), 120);
    EXPECT_EQ(image[75], 2);
    EXPECT_EQ(CUnitProgram::word(&image[76]), 8000);
    EXPECT_EQ(image[79], 1);
    EXPECT_EQ(image[74], 0); // family kept
    // Type 0 names neither half, so the write is acknowledged but counted as rejected.
    expectAcknowledged(write(0, 1, 1, 9, {1, 0, 0, 0, 0, 0, 0, 0}), "a type that is no crossover filter");
    EXPECT_EQ(engine.stats().framesRejected, 1);
}

TEST_F(UnitEngineTest, StoredProgramReadsBackAsWritten)
{
    const uint8_t slot = 7;
    // The name is written as 15 bytes but reads back as 14, so only the first fourteen are kept.
    expectAcknowledged(write(slot, 3, 0x00, 0, bytesOf("Stage Left 12  ")), "program name");
    for (uint8_t o = 0; o < 8; ++o)
        expectAcknowledged(write(slot, 2, o, 0, range(o, 80)), "output image");
    for (uint8_t i = 0; i < 4; ++i)
        expectAcknowledged(write(slot, 1, i, 0, range(100 + i, 96)), "input image");

    EXPECT_EQ(ask(read(slot, 3, 0x00, 0)).frame.data, bytesOf("Stage Left 12 "));
    EXPECT_EQ(ask(read(slot, 2, 4, 0x77)).frame.data, range(4, 80));
    EXPECT_EQ(ask(read(slot, 1, 3, 0x77)).frame.data, range(103, 96));
    // Writing to slot 7 leaves the running program, slot 0, untouched.
    EXPECT_NE(engine.state().current().inputs[3], engine.state().program(slot).inputs[3]);
}

TEST_F(UnitEngineTest, ImageToSlotZeroChangesTheRunningProgram)
{
    // Slot 0 is the running program, so a whole image written there is what the next read of slot
    // 0 returns.
    expectAcknowledged(write(0, 2, 3, 0, range(9, 80)), "output image to slot 0");
    EXPECT_EQ(ask(read(0, 2, 3, 0x77)).frame.data, range(9, 80));
}

TEST_F(UnitEngineTest, ReadWithGroupZeroRecallsAStoredChannel)
{
    const uint8_t slot = 4;
    ask(write(slot, 3, 0x00, 0, bytesOf("Recall me      ")));
    ask(write(slot, 1, 2, 0, range(50, 96)));
    // The library upload (group 0x77) only reports.
    ask(read(slot, 1, 2, 0x77));
    EXPECT_NE(engine.state().current().inputs[2], engine.state().program(slot).inputs[2]);
    // The program dialog's recall (group 0) loads the channel and the name.
    const Answer a = ask(read(slot, 1, 2, 0));
    EXPECT_EQ(a.frame.data, range(50, 96));
    EXPECT_EQ(engine.state().current().inputs[2], engine.state().program(slot).inputs[2]);
    EXPECT_EQ(engine.state().current().nameText(), "Recall me");
    EXPECT_EQ(engine.stats().recalls, 1);
}

TEST_F(UnitEngineTest, DeleteEmptiesTheSlot)
{
    ask(write(12, 3, 0x00, 0, bytesOf("Doomed         ")));
    ask(write(12, 2, 0, 0, range(1, 80)));
    // Fifteen zero bytes as the program name delete the slot. The slot then equals the empty slot,
    // with the output image written before it gone as well, and its name reads back as fourteen
    // zeros.
    expectAcknowledged(write(12, 3, 0x00, 0, std::vector<uint8_t>(15, 0)), "delete");
    EXPECT_TRUE(engine.state().slotIsEmpty(12));
    EXPECT_EQ(engine.state().program(12), engine.state().emptySlot());
    EXPECT_EQ(ask(read(12, 3, 0x00, 0)).frame.data, std::vector<uint8_t>(14, 0));
}

TEST_F(UnitEngineTest, SystemWritesReadBackOverTheWire)
{
    // An 80-byte block of spaces, with writeCentred placing the text within its first 20 bytes.
    std::vector<uint8_t> lines(80, ' ');
    CUnitState::writeCentred(lines.data(), 20, "Main hall");
    struct Case {
        const char *what;
        uint8_t code;
        std::vector<uint8_t> written;
        uint8_t readCode;
        std::vector<uint8_t> readBack; // prefix of the reply data
    } cases[] = {
        {"interface lines", 0x10, lines, 0x10, lines},
        {"backlight", 0x14, {1}, 0x14, {1}},
        {"temperature", 0x16, {42}, 0x16, {42}},
        {"input types: C/D digital", 0x01, std::vector<uint8_t>(8, 2), 0x01, {2, 0}},
        {"generator: tone at 1 kHz", 0x01, {2, 0xE8, 0x03, 0, 0, 0, 0, 0}, 0x01, {2, 2, 0xE8, 0x03}},
        {"generator: pink noise keeps the input types", 0x01, {1, 0x10, 0x27, 0, 0, 0, 0, 0}, 0x01, {2, 1, 0x10, 0x27}},
        {"input types: none digital, generator kept", 0x01, std::vector<uint8_t>(8, 0), 0x01, {0, 1}},
        {"auxiliary texts", 0x11, range(0x30, 80), 0x11, range(0x30, 80)},
        {"seven-character text", 0x12, bytesOf("Ver 2.0"), 0x12, bytesOf("Ver 2.0")},
    };
    // The reply to code 0x01 starts with the input-type byte, followed by the generator's mode and
    // its little-endian frequency word: 0xE8,0x03 is 1000 Hz and 0x10,0x27 is 10000 Hz. Each kind
    // of write keeps the other's part, so the last generator write leaves generatorFreq at 10000.
    for (const Case &c : cases) {
        expectAcknowledged(write(0, 3, c.code, 0, c.written), c.what);
        const Answer a = ask(read(0, 3, c.readCode, 0));
        ASSERT_GE(a.frame.data.size(), c.readBack.size()) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(a.frame.data.begin(), a.frame.data.begin() + static_cast<long>(c.readBack.size())),
                  c.readBack)
            << c.what;
    }
    EXPECT_EQ(engine.state().generatorFreq, 10000);
}

TEST_F(UnitEngineTest, WritesTheUnitCannotTakeAreAcknowledgedButNotApplied)
{
    // A copy of the whole state; comparing it afterwards with sameContent shows that no rejected
    // write changed anything.
    const CUnitState before = engine.state();
    struct Case {
        const char *what;
        std::vector<uint8_t> request;
    } cases[] = {
        {"slot 31", write(31, 2, 0, 0, range(0, 80))},
        {"input index 4", write(0, 1, 4, 8, range(0, 8))},
        {"output index 8", write(0, 2, 8, 6, range(0, 8))},
        {"image of the wrong length", write(0, 1, 0, 0, range(0, 80))},
        {"parameter frame of the wrong length", write(0, 2, 0, 6, range(0, 7))},
        {"unknown input group", write(0, 1, 0, 12, range(0, 8))},
        {"unknown block", write(0, 4, 0, 0, range(0, 8))},
        {"unknown system code", write(0, 3, 0x33, 0, range(0, 8))},
        {"program name of the wrong length", write(3, 3, 0x00, 0, range(0x41, 8))},
        {"generator mode 3", write(0, 3, 0x01, 0, {3, 0xE8, 0x03, 0, 0, 0, 0, 0})},
        {"temperature of two bytes", write(0, 3, 0x16, 0, {20, 0})},
    };
    // Each case breaks one rule: a slot above 30, an input index above 3, an output index above 7,
    // data of the wrong length, or an unknown group, block, code or generator mode. Every case
    // must be acknowledged and counted as rejected, and none applied.
    for (const Case &c : cases)
        expectAcknowledged(c.request, c.what);
    EXPECT_EQ(engine.stats().framesRejected, static_cast<long long>(std::size(cases)));
    EXPECT_EQ(engine.stats().framesApplied, 0);
    EXPECT_TRUE(engine.state().sameContent(before));
}

TEST_F(UnitEngineTest, ReadsTheUnitCannotServeAreAcknowledgedWithoutData)
{
    // Unknown codes or blocks, and slots or indexes out of range, each add one to readsRefused.
    const std::vector<uint8_t> requests[] = {
        read(0, 3, 0x33, 0),  // unknown setting
        read(31, 1, 0, 0x77), // slot 31
        read(0, 2, 8, 0x77),  // output index 8
        read(0, 5, 0, 0),     // unknown block
    };
    for (const auto &request : requests) {
        const Answer a = ask(request);
        ASSERT_TRUE(a.valid);
        EXPECT_EQ(a.frame.kind, CUnitFrame::kReadAcknowledge);
        EXPECT_TRUE(a.frame.data.empty());
    }
    EXPECT_EQ(engine.stats().readsRefused, 4);
}

TEST_F(UnitEngineTest, FramesForOtherUnitsAndOfOtherKindsAreIgnored)
{
    const CUnitState before = engine.state();
    // The last argument of write and read is the device id, so frames for ids 2 and 250 go
    // unanswered and count as other units. Reply and acknowledgement frames, the kinds the engine
    // sends, count as other kinds.
    EXPECT_TRUE(engine.receive(write(0, 1, 0, 8, range(0, 8), 2)).empty());
    EXPECT_TRUE(engine.receive(read(0, 3, 0x02, 0, 250)).empty());
    EXPECT_TRUE(engine.receive(pcFrame(CUnitFrame::kReply, 1, 0, 3, 0x16, 0, {25})).empty());
    EXPECT_TRUE(engine.receive(pcFrame(CUnitFrame::kAcknowledge, 1, 0, 1, 0, 8, {})).empty());
    EXPECT_EQ(engine.stats().otherUnits, 2);
    EXPECT_EQ(engine.stats().otherKinds, 2);
    EXPECT_TRUE(engine.state().sameContent(before));

    // Built with only a device id; asked for code 0x15, it answers with its own id.
    CUnitEngine unit9(9);
    const Answer a = answerTo(unit9, read(0, 3, 0x15, 0, 9));
    ASSERT_TRUE(a.valid);
    EXPECT_EQ(a.frame.deviceId, 9);
    EXPECT_EQ(a.frame.data, std::vector<uint8_t>{9});
}

TEST_F(UnitEngineTest, LayoutReplyFollowsTheHardware)
{
    // the 3x6 unit reports 0x36, which the 4x8 screen takes for 0x48
    for (int layout : {0x24, 0x26, 0x36, 0x48}) {
        CUnitEngine unit(1, layout);
        // The layout byte is the constructor's argument unchanged, 0x36 included.
        EXPECT_EQ(answerTo(unit, read(0, 3, 0x19, 0)).frame.data, std::vector<uint8_t>{static_cast<uint8_t>(layout)});
    }
}

TEST_F(UnitEngineTest, ModelsNameTheirLayouts)
{
    struct Case {
        const char *model;
        int layout, inputs, outputs, gainOffset;
    };
    const Case cases[] = {
        {"2x4", 0x24, 2, 4, 740}, // the 2x4 screen sends gains with model code 0's offset
        {"2x6", 0x26, 2, 6, 700},
        {"3x6", 0x36, 3, 6, 700}, // the 3x6 screen keeps model code 3
        {"4x8", 0x48, 4, 8, 700},
    };
    for (const Case &c : cases) {
        // layoutOfModel and modelOfLayout map the four models and their layouts both ways. An
        // unknown name gives -1, and an unknown layout gives an empty name.
        EXPECT_EQ(CUnitState::layoutOfModel(c.model), c.layout) << c.model;
        EXPECT_EQ(CUnitState::modelOfLayout(c.layout), c.model);
        const CUnitState state(c.layout);
        EXPECT_EQ(state.inputCount(), c.inputs) << c.model;
        EXPECT_EQ(state.outputCount(), c.outputs) << c.model;
        // Only the 2x4 layout uses the 740 gain offset; the other three use 700.
        EXPECT_EQ(state.gainOffset(), c.gainOffset) << c.model;
    }
    EXPECT_EQ(CUnitState::layoutOfModel("4x4"), -1);
    EXPECT_EQ(CUnitState::layoutOfModel(""), -1);
    EXPECT_EQ(CUnitState::modelOfLayout(0x44), "");
}
