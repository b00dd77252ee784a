// Finding the unit's frames in the received byte stream.

#include "LinkTestSupport.h"

#include "link/Command.h"
#include "link/FrameSync.h"

#include <gtest/gtest.h>

namespace {

// Collects every frame the synchroniser hands back, so each test can check how many frames came
// out and their exact bytes.
struct SynchroniserTest : ::testing::Test {
    void feed(const Bytes &chunk)
    {
        // The callback copies bytes f to f+n into frames, so the comparisons below are by value.
        sync.feed(chunk.data(), static_cast<int>(chunk.size()),
                  [this](const uint8_t *f, int n) { frames.emplace_back(f, f + n); });
    }
    CFrameSync sync;
    std::vector<Bytes> frames;
    // A frame with 12 data bytes. Tests feed it after a preamble and expect exactly these bytes
    // back, so the synchroniser leaves the preamble out of the delivered frame.
    const Bytes frame = unitFrame(0x53, 0, 3, 0x02, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
};

// Takes a by value, so the caller's vectors stay unchanged.
Bytes cat(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(SynchroniserTest, WhatStartsAFrame)
{
    struct Case {
        const char *what;
        Bytes before;
        bool found;
    };
    // The table pins the rule that a frame counts only when its first byte directly follows at
    // least one 0x5B byte. An empty prefix, or a 0x00 between 0x5B and the frame, yields nothing.
    const Case cases[] = {
        {"garbage, then the preamble", {0x00, 0xB1, 0x42, 0x5B}, true},
        {"one preamble byte is enough", {0x5B}, true},
        {"a start byte without preamble", {}, false},
        {"something between preamble and start byte", {0x5B, 0x00}, false},
        {"0x5B 0x5B before the start byte", {0x5B, 0x5B}, true},
        {"a start byte inside garbage", {0x11, 0xB1, 0x22}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing and resetting before each case stops a partial frame or an earlier result from
        // leaking into the next case.
        frames.clear();
        sync.reset();
        feed(cat(c.before, frame));
        if (c.found) {
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_EQ(frames[0], frame);
        } else {
            EXPECT_TRUE(frames.empty());
            // A rejected start must also leave the synchroniser outside a frame, rather than still
            // buffering bytes.
            EXPECT_FALSE(sync.inFrame());
        }
    }
}

TEST_F(SynchroniserTest, SplitFrameIsReassembledOnceAtEverySplitPoint)
{
    const Bytes stream = withPreamble(frame);
    // Cuts run from 1 to size-1, so both chunks are non-empty. The first chunk must yield nothing,
    // even when it lacks only the final byte.
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        frames.clear();
        sync.reset();
        feed(Bytes(stream.begin(), stream.begin() + cut));
        EXPECT_TRUE(frames.empty());
        feed(Bytes(stream.begin() + cut, stream.end()));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], frame);
    }
}

TEST_F(SynchroniserTest, ByteByByteFeeding)
{
    // One junk byte and a single preamble byte come first. Each byte arrives as its own call, so
    // all state must carry across calls.
    for (uint8_t b : cat({0x01, 0x5B}, frame))
        feed({b});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], frame);
}

TEST_F(SynchroniserTest, BytesAfterTheFrameInTheSameChunkAreDropped)
{
    const Bytes second = unitFrame(0x51, 0, 3, 0, 0, Bytes(8, 0));
    feed(cat(withPreamble(frame), withPreamble(second)));
    ASSERT_EQ(frames.size(), 1u);
    // Whatever followed the first frame in the chunk is discarded, not held for the next call.
    EXPECT_EQ(sync.held(), 0);
    feed(withPreamble(second)); // the next chunk starts afresh
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], second);
}

TEST_F(SynchroniserTest, LengthByteDecidesWhereALongFrameEnds)
{
    // The largest frame the length byte allows, over network-sized chunks.
    Bytes data(255);
    // Bytes 0..254 include 0x5B and the other values used for framing. The end can therefore only
    // come from the length byte, not from scanning the payload.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    const Bytes big = unitFrame(0x53, 0, 3, 0x7E, 0, data);
    const Bytes stream = withPreamble(big);
    for (size_t at = 0; at < stream.size(); at += 150)
        feed(Bytes(stream.begin() + at, stream.begin() + std::min(stream.size(), at + 150)));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], big);
}

TEST_F(SynchroniserTest, ResetDropsAPartialFrame)
{
    const Bytes stream = withPreamble(frame);
    // Ten bytes leave a frame half received. After reset, the rest has no preamble, so nothing
    // comes out. Feeding the whole stream afterwards shows reset leaves the synchroniser ready for
    // a fresh frame.
    feed(Bytes(stream.begin(), stream.begin() + 10));
    sync.reset();
    feed(Bytes(stream.begin() + 10, stream.end()));
    EXPECT_TRUE(frames.empty());
    feed(stream);
    EXPECT_EQ(frames.size(), 1u);
}

// Guards a false start in line noise (0x5B 0xB1) that swallowed the real reply after it
// and cost a whole re-send cycle: noise now costs at most the frame it corrupted.
TEST_F(SynchroniserTest, AFalseStartCostsNoMoreThanItself)
{
    Bytes corrupt = withPreamble(frame);
    corrupt[corrupt.size() - 2] ^= 0x10; // a garbled reply: its checksum fails
    struct Case {
        const char *what;
        Bytes noise;
    };
    // Each noise pattern comes right before a real preambled frame. The real frame must still come
    // out exactly once, both in one chunk and fed a byte at a time.
    const Case cases[] = {
        {"a start byte after a preamble byte, then a kind the unit never sends", {0x5B, 0xB1, 0x07, 0x01}},
        {"a plausible header claiming 255 data bytes", {0x5B, 0xB1, 0x53, 0x01, 0x00, 0x03, 0x02, 0x00, 0x00, 0xFF}},
        {"a plausible header claiming 2 data bytes", {0x5B, 0xB1, 0x51, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02}},
        {"a false start just before the preamble", {0x13, 0x5B, 0xB1, 0x53}},
        {"a garbled reply", corrupt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes stream = cat(c.noise, withPreamble(frame));
        // In one chunk, and a byte at a time.
        frames.clear();
        sync.reset();
        feed(stream);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], frame);
        frames.clear();
        sync.reset();
        for (uint8_t b : stream)
            feed({b});
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], frame);
        // After the real frame, nothing may remain held from the noise.
        EXPECT_EQ(sync.held(), 0);
    }
    // Checked once after the loop: the noise cases must have registered at least one false start.
    EXPECT_GT(sync.falseStarts(), 0);
}

// processFrame's checks, through the link object.
TEST(FrameChecks, CorruptFramesAreDroppedAndTheNextOneIsTaken)
{
    // Runs whole chunks through the link object with a listener attached, so dropped frames can be
    // seen to cause no events.
    CRecordingListener listener;
    CCommand command(&listener);
    const Bytes good = unitFrame(0x53, 0, 3, 0x02, 0, Bytes(12, 3));

    Bytes badSum = good;
    badSum[badSum.size() - 2] ^= 0x01;
    Bytes badEnd = good;
    badEnd.back() = 0xAB;
    Bytes badData = good;
    // The three copies differ from good in one place each: the second-to-last byte, the last byte,
    // and a bit at offset 12.
    badData[12] ^= 0x40;
    for (const Bytes &bad : {badSum, badEnd, badData}) {
        const Bytes stream = withPreamble(bad);
        EXPECT_FALSE(command.receiveChunk(stream.data(), static_cast<int>(stream.size())));
    }
    // None of the corrupt frames may reach the listener or change the stored levels.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(command.levels()[0], 0);

    const Bytes stream = withPreamble(good);
    EXPECT_TRUE(command.receiveChunk(stream.data(), static_cast<int>(stream.size())));
    EXPECT_EQ(listener.events, std::vector<std::string>({"levels"}));
    // The good frame's data is twelve bytes of 3, so the first level reads 3 and exactly one
    // "levels" event fires.
    EXPECT_EQ(command.levels()[0], 3);
}

TEST(FrameChecks, KindsThatAnswerTheOutstandingFrame)
{
    struct Case {
        uint8_t kind;
        int block;
        bool answers;
    };
    // Kinds 0x51, 0x52 and 0x53 answer for the blocks shown, but 0x53 stops answering at block 4.
    // Kinds 0xA1, 0x50 and 0x00 never answer.
    const Case cases[] = {{0x51, 1, true}, {0x52, 2, true}, {0x53, 3, true}, {0x53, 1, true},
                          {0x53, 4, false}, {0xA1, 1, false}, {0x50, 3, false}, {0x00, 3, false}};
    CCommand command;
    for (const Case &c : cases) {
        const Bytes f = unitFrame(c.kind, 0, c.block, 0x7E, 0, Bytes(8, 0));
        EXPECT_EQ(command.processFrame(f.data(), static_cast<int>(f.size())), c.answers)
            << std::hex << int(c.kind) << " block " << c.block;
    }
}

TEST(FrameChecks, ProcessFrameRefusesASizeThatDisagreesWithItsLengthByte)
{
    CCommand command;
    Bytes f = unitFrame(0x51, 0, 3, 0, 0, Bytes(8, 0));
    // One byte short of the frame, or a 5-byte slice, is refused. Only the exact size implied by
    // the length byte is accepted.
    EXPECT_FALSE(command.processFrame(f.data(), static_cast<int>(f.size()) - 1));
    EXPECT_FALSE(command.processFrame(f.data(), 5));
    EXPECT_TRUE(command.processFrame(f.data(), static_cast<int>(f.size())));
}

} // namespace
