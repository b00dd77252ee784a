#include "UnitPacer.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace UnitTestSupport;

namespace {

std::vector<uint8_t> pollRequest()
{
    return read(0, 3, 0x16, 0);
}

} // namespace

TEST(UnitFaults, DropEveryNthReplyStillAppliesTheFrame)
{
    CUnitEngine engine;
    engine.faults().settings.dropEvery = 2;
    std::vector<bool> answered;
    for (int i = 0; i < 5; ++i)
        answered.push_back(!engine.receive(write(0, 3, 0x16, 0, {static_cast<uint8_t>(20 + i)})).empty());
    EXPECT_EQ(answered, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(engine.state().airTemp, 24);
    EXPECT_EQ(engine.faults().dropped(), 2);
}

TEST(UnitFaults, CorruptEveryNthChecksum)
{
    CUnitEngine engine;
    engine.faults().settings.corruptEvery = 3;
    std::vector<bool> valid;
    for (int i = 0; i < 6; ++i)
        valid.push_back(answerTo(engine, pollRequest()).valid);
    EXPECT_EQ(valid, (std::vector<bool>{true, true, false, true, true, false}));
}

TEST(UnitFaults, SplitReplyArrivesInPiecesThatJoinToTheWholeReply)
{
    CUnitEngine plain;
    const auto whole = CUnitEngine::joined(plain.receive(read(0, 1, 0, 0x77)));

    CUnitEngine engine;
    engine.faults().settings.splitPieces = 4;
    engine.faults().settings.splitGapMs = 15;
    engine.faults().settings.delayMs = 40;
    const auto pieces = engine.receive(read(0, 1, 0, 0x77));
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].delayMs, 40);
    for (size_t i = 1; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i].delayMs, 15);
    EXPECT_EQ(CUnitEngine::joined(pieces), whole);
}

TEST(UnitFaults, GarbageBeforeRepliesCannotOpenAFrame)
{
    CUnitEngine engine;
    engine.faults().settings.garbageBytes = 200;
    engine.faults().settings.garbageEvery = 2;
    const auto first = CUnitEngine::joined(engine.receive(pollRequest()));
    const auto second = CUnitEngine::joined(engine.receive(pollRequest()));
    EXPECT_EQ(first.size() + 200, second.size());
    EXPECT_EQ(std::count(second.begin(), second.begin() + 200, CUnitFrame::kPreamble), 0);
    EXPECT_EQ(std::count(second.begin(), second.begin() + 200, CUnitFrame::kStart), 0);
    // What follows the noise is the reply itself.
    EXPECT_TRUE(parse(std::vector<uint8_t>(second.begin() + 200, second.end())).valid);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin() + 200));
}

TEST(UnitFaults, SilentUnitNeitherAnswersNorApplies)
{
    CUnitEngine engine;
    engine.faults().settings.silentAfter = 2;
    EXPECT_FALSE(engine.receive(write(0, 3, 0x14, 0, {1})).empty());
    EXPECT_FALSE(engine.receive(pollRequest()).empty());
    EXPECT_TRUE(engine.receive(write(0, 3, 0x16, 0, {40})).empty());
    EXPECT_TRUE(engine.receive(pollRequest()).empty());
    EXPECT_EQ(engine.state().backlight, 1);
    EXPECT_EQ(engine.state().airTemp, 25);
    EXPECT_EQ(engine.stats().silenced, 2);
    // Frames for another unit do not count towards the limit.
    CUnitEngine shared;
    shared.faults().settings.silentAfter = 1;
    shared.receive(read(0, 3, 0x16, 0, 7));
    EXPECT_FALSE(shared.receive(pollRequest()).empty());
}

TEST(UnitPacer, UnpacedBytesLeaveAfterTheirDelayOnly)
{
    CUnitPacer pacer(0);
    pacer.push({{{1, 2, 3}, 10}, {{4, 5}, 5}}, 1000);
    EXPECT_TRUE(pacer.take(10999).empty());
    EXPECT_EQ(pacer.take(11000), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(pacer.nextDueUs(), 16000);
    EXPECT_EQ(pacer.take(16000), (std::vector<uint8_t>{4, 5}));
    EXPECT_TRUE(pacer.empty());
    EXPECT_EQ(pacer.nextDueUs(), -1);
}

TEST(UnitPacer, PacedBytesLeaveAtTheLineRate)
{
    CUnitPacer pacer(CUnitPacer::kLineBytesPerSecond); // 174 us a byte
    std::vector<uint8_t> reply(100, 0x42);
    pacer.push({{reply, 0}}, 0);
    EXPECT_EQ(pacer.take(173).size(), 0u);
    EXPECT_EQ(pacer.take(174).size(), 1u);
    EXPECT_EQ(pacer.take(1740).size(), 9u);
    // A second reply queues behind the first on the line.
    pacer.push({{{1}, 0}}, 2000);
    EXPECT_EQ(pacer.take(17399).size(), 89u);
    EXPECT_EQ(pacer.take(17400).size(), 1u);
    EXPECT_EQ(pacer.take(17574), std::vector<uint8_t>{1});
}

TEST(UnitPacer, GapBetweenPiecesCountsFromTheEndOfTheLastPiece)
{
    CUnitPacer pacer(1000); // 1 ms a byte
    pacer.push({{{1, 2}, 0}, {{3}, 10}}, 0);
    EXPECT_EQ(pacer.take(2000).size(), 2u);
    EXPECT_TRUE(pacer.take(12999).empty());
    EXPECT_EQ(pacer.take(13000), std::vector<uint8_t>{3});
}
