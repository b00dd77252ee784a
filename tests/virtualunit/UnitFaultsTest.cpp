#include "UnitPacer.h"
#include "UnitReceiver.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace UnitTestSupport;

namespace {

std::vector<uint8_t> pollRequest()
{
    return read(0, 3, 0x16, 0);
}

std::vector<uint8_t> temperatureWrite(int degrees)
{
    return write(0, 3, 0x16, 0, {static_cast<uint8_t>(degrees)});
}

using Rate = double CUnitFaults::Settings::*;

bool hasFalseStart(const std::vector<uint8_t> &bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == CUnitFrame::kPreamble && bytes[i + 1] == CUnitFrame::kStart)
            return true;
    }
    return false;
}

/// What the unit sent for each of `count` temperature writes (the value cycling 0..49).
std::vector<std::vector<uint8_t>> writeRun(CUnitEngine &engine, int count)
{
    std::vector<std::vector<uint8_t>> sent;
    for (int i = 0; i < count; ++i)
        sent.push_back(CUnitEngine::joined(engine.receive(temperatureWrite(i % 50))));
    return sent;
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

// Rates 0 and 1 mean never and always, for every random fault; a rate in between hits
// about that share of the replies.
TEST(UnitRandomFaults, RateZeroIsNeverRateOneIsAlwaysAndBetweenIsAShare)
{
    struct Case {
        const char *what;
        Rate rate;
        double p;
        int answered; // of kRuns writes: replies that left the unit
        int readable; // replies a receiver takes as a valid acknowledgement
        int applied;  // writes the unit applied
        unsigned fault; // what lastFaults() reports after each of them (false starts aside)
    };
    constexpr int kRuns = 200;
    const Case cases[] = {
        {"drop 0", &CUnitFaults::Settings::dropRate, 0.0, kRuns, kRuns, kRuns, 0},
        {"drop 1: applied, never answered", &CUnitFaults::Settings::dropRate, 1.0, 0, 0, kRuns, CUnitFaults::kDropped},
        {"corrupt 0", &CUnitFaults::Settings::corruptRate, 0.0, kRuns, kRuns, kRuns, 0},
        {"corrupt 1: answered, never readable", &CUnitFaults::Settings::corruptRate, 1.0, kRuns, 0, kRuns, CUnitFaults::kCorrupted},
        {"noise 0", &CUnitFaults::Settings::noiseRate, 0.0, kRuns, kRuns, kRuns, 0},
        {"noise 1: every reply still readable", &CUnitFaults::Settings::noiseRate, 1.0, kRuns, kRuns, kRuns, CUnitFaults::kNoise},
        {"lose 0", &CUnitFaults::Settings::loseRate, 0.0, kRuns, kRuns, kRuns, 0},
        {"lose 1: neither applied nor answered", &CUnitFaults::Settings::loseRate, 1.0, 0, 0, 0, CUnitFaults::kLost},
    };
    for (const Case &c : cases) {
        CUnitEngine engine;
        engine.faults().settings.*c.rate = c.p;
        int answered = 0;
        int readable = 0;
        for (int i = 0; i < kRuns; ++i) {
            auto sent = CUnitEngine::joined(engine.receive(temperatureWrite(i % 50)));
            answered += sent.empty() ? 0 : 1;
            // Idle bytes close a false start in the noise that waits for its length.
            sent.insert(sent.end(), 300, 0x00);
            CUnitReceiver receiver;
            const auto frames = receiver.feed(sent.data(), sent.size());
            readable += frames.size() == 1 && frames[0].kind == CUnitFrame::kAcknowledge ? 1 : 0;
            EXPECT_EQ(engine.faults().lastFaults() & ~CUnitFaults::kFalseStart, c.fault) << c.what << ", write " << i;
        }
        EXPECT_EQ(answered, c.answered) << c.what;
        EXPECT_EQ(readable, c.readable) << c.what;
        EXPECT_EQ(engine.stats().framesApplied, c.applied) << c.what;
    }

    // A quarter: the share of faulty replies lies near it (the seed fixes the exact count).
    struct Share {
        const char *what;
        Rate rate;
        long long (CUnitFaults::*count)() const;
    };
    const Share shares[] = {
        {"drop", &CUnitFaults::Settings::dropRate, &CUnitFaults::dropped},
        {"corrupt", &CUnitFaults::Settings::corruptRate, &CUnitFaults::corrupted},
        {"noise", &CUnitFaults::Settings::noiseRate, &CUnitFaults::noisy},
        {"lose", &CUnitFaults::Settings::loseRate, &CUnitFaults::lost},
    };
    for (const Share &s : shares) {
        CUnitEngine engine;
        engine.faults().settings.*s.rate = 0.25;
        writeRun(engine, 2000);
        const long long hit = (engine.faults().*s.count)();
        EXPECT_GT(hit, 400) << s.what;
        EXPECT_LT(hit, 600) << s.what;
    }
}

// A corrupted reply keeps its length, so a receiver takes all of it and finds the checksum
// wrong, and the next reply is read normally.
TEST(UnitRandomFaults, CorruptedReplyKeepsItsLengthAndFailsItsChecksum)
{
    CUnitEngine plain;
    const auto good = CUnitEngine::joined(plain.receive(pollRequest()));
    CUnitEngine engine;
    engine.faults().settings.corruptRate = 1.0;
    CUnitReceiver receiver;
    for (int i = 0; i < 100; ++i) {
        const auto bad = CUnitEngine::joined(engine.receive(pollRequest()));
        ASSERT_EQ(bad.size(), good.size());
        EXPECT_EQ(bad[8 + 3], good[8 + 3]) << "length byte";
        EXPECT_EQ(bad.back(), CUnitFrame::kEnd);
        int differing = 0;
        for (size_t b = 0; b < bad.size(); ++b)
            differing += bad[b] != good[b] ? 1 : 0;
        EXPECT_EQ(differing, 1);
        EXPECT_TRUE(receiver.feed(bad.data(), bad.size()).empty());
    }
    EXPECT_EQ(receiver.feed(good.data(), good.size()).size(), 1u);
}

// The same seed gives the same faults; another seed others; changing the seed or resetting
// the counters starts the sequence again; and one fault's sequence does not move when
// another fault is switched on.
TEST(UnitRandomFaults, SeedFixesTheSequence)
{
    auto faulty = [](uint64_t seed) {
        auto engine = std::make_unique<CUnitEngine>();
        CUnitFaults::Settings &f = engine->faults().settings;
        f.dropRate = f.corruptRate = f.noiseRate = f.loseRate = 0.2;
        f.seed = seed;
        return engine;
    };
    auto a = faulty(42);
    auto b = faulty(42);
    auto c = faulty(43);
    const auto runA = writeRun(*a, 300);
    EXPECT_EQ(runA, writeRun(*b, 300));
    EXPECT_NE(runA, writeRun(*c, 300));

    a->faults().resetCounters();
    EXPECT_EQ(writeRun(*a, 300), runA) << "after resetCounters";
    c->faults().settings.seed = 42;
    c->faults().resetCounters();
    EXPECT_EQ(writeRun(*c, 300), runA) << "after a change of seed";

    auto droppedReplies = [](CUnitEngine &engine) {
        std::vector<bool> dropped;
        for (const auto &sent : writeRun(engine, 300))
            dropped.push_back(sent.empty());
        return dropped;
    };
    CUnitEngine dropOnly;
    dropOnly.faults().settings.dropRate = 0.2;
    dropOnly.faults().settings.seed = 7;
    CUnitEngine dropAndMore;
    dropAndMore.faults().settings.dropRate = 0.2;
    dropAndMore.faults().settings.corruptRate = 0.5;
    dropAndMore.faults().settings.noiseRate = 0.5;
    dropAndMore.faults().settings.seed = 7;
    EXPECT_EQ(droppedReplies(dropOnly), droppedReplies(dropAndMore));
}

// Line noise takes any byte value, 0x5B and 0xB1 included, and now and then the false
// start 5B B1; a receiver that resynchronises after a false start still reads every reply,
// in order, and nothing else.
TEST(UnitRandomFaults, NoiseHoldsFalseStartsAndTheRepliesBehindThemAreRead)
{
    CUnitEngine plain;
    const auto clean = writeRun(plain, 400);
    CUnitEngine engine;
    engine.faults().settings.noiseRate = 1.0;
    engine.faults().settings.seed = 2024;
    const auto noisy = writeRun(engine, 400);

    int withFalseStart = 0;
    int longest = 0;
    std::vector<uint8_t> line;
    for (size_t i = 0; i < noisy.size(); ++i) {
        ASSERT_GT(noisy[i].size(), clean[i].size());
        ASSERT_TRUE(std::equal(clean[i].rbegin(), clean[i].rend(), noisy[i].rbegin())) << "reply " << i;
        const std::vector<uint8_t> burst(noisy[i].begin(), noisy[i].end() - static_cast<long>(clean[i].size()));
        longest = std::max(longest, static_cast<int>(burst.size()));
        withFalseStart += hasFalseStart(burst) ? 1 : 0;
        line.insert(line.end(), noisy[i].begin(), noisy[i].end());
    }
    EXPECT_GT(withFalseStart, 100);
    EXPECT_EQ(withFalseStart, engine.faults().falseStarts());
    EXPECT_LE(longest, engine.faults().settings.noiseMaxBytes);

    // The whole line through one receiver; the idle bytes at the end close any false frame
    // that was still waiting for its length.
    line.insert(line.end(), 300, 0x00);
    CUnitReceiver receiver;
    const auto frames = receiver.feed(line.data(), line.size());
    ASSERT_EQ(frames.size(), noisy.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        std::vector<uint8_t> expected(3, CUnitFrame::kPreamble);
        const auto encoded = frames[i].encode();
        expected.insert(expected.end(), encoded.begin(), encoded.end());
        EXPECT_EQ(expected, clean[i]) << "reply " << i;
    }
    EXPECT_GT(receiver.badFrames(), 100);
}

// The unit's own receiver, fed the PC's frames behind the same noise, applies every one of
// them once and in order: a false start in the noise never costs it the real frame (one
// whose length byte reaches past the frame holds it back only until that length has gone
// by).
TEST(UnitRandomFaults, UnitFindsEveryRequestBehindNoiseWithFalseStarts)
{
    CUnitEngine noiseSource;
    noiseSource.faults().settings.noiseRate = 1.0;
    noiseSource.faults().settings.noiseMaxBytes = 40;
    CUnitEngine plain;
    CUnitEngine unit;
    std::vector<int> applied;
    unit.setFrameObserver([&](const CUnitFrame &request, const CUnitFrame &) { applied.push_back(request.data.at(0)); });
    int falseStarts = 0;
    int answers = 0;
    std::vector<int> sent;
    for (int i = 0; i < 300; ++i) {
        const auto noisy = CUnitEngine::joined(noiseSource.receive(pollRequest()));
        const auto clean = CUnitEngine::joined(plain.receive(pollRequest()));
        std::vector<uint8_t> line(noisy.begin(), noisy.end() - static_cast<long>(clean.size()));
        falseStarts += hasFalseStart(line) ? 1 : 0;
        const auto request = temperatureWrite(i % 50);
        line.insert(line.end(), request.begin(), request.end());
        sent.push_back(i % 50);
        CUnitReceiver replies;
        const auto out = CUnitEngine::joined(unit.receive(line));
        answers += static_cast<int>(replies.feed(out.data(), out.size()).size());
    }
    const std::vector<uint8_t> idle(300, 0x00);
    const auto out = CUnitEngine::joined(unit.receive(idle));
    CUnitReceiver replies;
    answers += static_cast<int>(replies.feed(out.data(), out.size()).size());

    EXPECT_GT(falseStarts, 100);
    EXPECT_EQ(applied, sent);
    EXPECT_EQ(answers, 300);
    EXPECT_EQ(unit.stats().framesApplied, 300);
    EXPECT_EQ(unit.state().airTemp, 299 % 50);
}
