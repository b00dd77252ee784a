#include "UnitReceiver.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

using namespace UnitTestSupport;

namespace {

const std::vector<uint8_t> kLevelPoll = {0xB1, 0xA2, 0x01, 0x00, 0x03, 0x02, 0x00, 0x00, 0x08,
                                         0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
const std::vector<uint8_t> kInputMain = {0xB1, 0xA1, 0x01, 0x00, 0x01, 0x00, 0x08, 0x00, 0x08,
                                         0x01, 0x00, 0x4C, 0x04, 0x00, 0x00, 0x00, 0x00, 0xE8, 0xAA};

std::vector<uint8_t> withPreamble(std::vector<uint8_t> frame, int count = 3)
{
    frame.insert(frame.begin(), static_cast<size_t>(count), CUnitFrame::kPreamble);
    return frame;
}

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST(UnitFrame, EncodesThePcsOwnFramesByteForByte)
{
    CUnitFrame poll;
    poll.kind = CUnitFrame::kRead;
    poll.deviceId = 1;
    poll.block = 3;
    poll.code = 2;
    poll.data.assign(8, 0);
    EXPECT_EQ(poll.encode(), kLevelPoll); // its checksum equals the end byte

    CUnitFrame main;
    ASSERT_TRUE(CUnitFrame::decode(kInputMain.data(), static_cast<int>(kInputMain.size()), main));
    EXPECT_EQ(main.kind, CUnitFrame::kWrite);
    EXPECT_EQ(main.param, 8);
    EXPECT_EQ(main.data, (std::vector<uint8_t>{1, 0, 0x4C, 0x04, 0, 0, 0, 0}));
    EXPECT_EQ(main.encode(), kInputMain);
}

TEST(UnitFrame, DecodeRejectsDamagedFrames)
{
    struct Case {
        const char *what;
        int index;
        uint8_t value;
    } cases[] = {
        {"wrong start byte", 0, 0xB2},
        {"wrong checksum", 17, 0xE9},
        {"wrong end byte", 18, 0xAB},
        {"length byte longer than the frame", 8, 9},
        {"a data byte changed under the checksum", 11, 0x4D},
    };
    for (const Case &c : cases) {
        auto bytes = kInputMain;
        bytes[static_cast<size_t>(c.index)] = c.value;
        CUnitFrame frame;
        EXPECT_FALSE(CUnitFrame::decode(bytes.data(), static_cast<int>(bytes.size()), frame)) << c.what;
    }
}

TEST(UnitReceiver, SynchronisesOnPreambleAndStartOnly)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> stream;
        int frames;
    } cases[] = {
        {"three preamble bytes", withPreamble(kLevelPoll), 1},
        {"one preamble byte is enough", withPreamble(kLevelPoll, 1), 1},
        {"no preamble: 0xB1 alone never starts a frame", kLevelPoll, 0},
        {"garbage before the preamble", cat({{0x00, 0xFF, 0xB1, 0x13, 0xAA}, withPreamble(kLevelPoll)}), 1},
        {"a byte between preamble and start breaks it", cat({{0x5B, 0x00}, kLevelPoll}), 0},
        {"two frames in one chunk are both taken", cat({withPreamble(kLevelPoll), withPreamble(kInputMain)}), 2},
        {"garbage between two frames", cat({withPreamble(kLevelPoll), {1, 2, 3}, withPreamble(kInputMain)}), 2},
    };
    for (const Case &c : cases) {
        CUnitReceiver receiver;
        EXPECT_EQ(static_cast<int>(receiver.feed(c.stream.data(), c.stream.size()).size()), c.frames) << c.what;
    }
}

TEST(UnitReceiver, FrameFedOneByteAtATimeArrivesOnce)
{
    const auto stream = withPreamble(kInputMain);
    CUnitReceiver receiver;
    int frames = 0;
    for (uint8_t byte : stream)
        frames += static_cast<int>(receiver.feed(&byte, 1).size());
    EXPECT_EQ(frames, 1);
}

// Guards against a false start swallowing the real frame: line noise "5B B1" must not hide
// the frame that follows, whether the noise's length byte reaches past the frame or not.
TEST(UnitReceiver, FalseStartDoesNotSwallowTheNextFrame)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> noise;
        size_t fillerAfter; // idle-line bytes after the real frame
    };
    const Case cases[] = {
        // A kind byte and length 0x40: the false frame runs 75 bytes, past the real one, and
        // only fails once they have arrived; the search restarts after its 0xB1.
        {"plausible header, long length", {0x5B, 0xB1, 0xA1, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}, 70},
        // Length 2: the false frame ends inside the real one's preamble and header.
        {"plausible header, short length", {0x5B, 0xB1, 0x53, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02}, 0},
        // No kind after the 0xB1: known false at once, nothing needs to follow.
        {"no kind after the start", {0x5B, 0xB1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}, 0},
        // The false start right before the real preamble.
        {"false start against the preamble", {0x13, 0x5B, 0xB1}, 0},
    };
    for (const Case &c : cases) {
        const auto stream = cat({c.noise, withPreamble(kInputMain), std::vector<uint8_t>(c.fillerAfter, 0x00)});
        CUnitReceiver receiver;
        const auto frames = receiver.feed(stream.data(), stream.size());
        ASSERT_EQ(frames.size(), 1u) << c.what;
        EXPECT_EQ(frames[0].param, 8) << c.what;
        EXPECT_EQ(receiver.badFrames(), 1) << c.what;
    }
}

TEST(UnitReceiver, DamagedFrameIsDroppedAndTheNextOneTaken)
{
    auto damaged = withPreamble(kInputMain);
    damaged[damaged.size() - 2] ^= 0x01;
    const auto stream = cat({damaged, withPreamble(kLevelPoll)});
    CUnitReceiver receiver;
    const auto frames = receiver.feed(stream.data(), stream.size());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 2);
    EXPECT_EQ(receiver.badFrames(), 1);
}
