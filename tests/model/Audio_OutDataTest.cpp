/*
 * Tests CAudio_OutData, covering default fields and texts, the source mask, and the automatic
 * attack and release chosen from the high-pass frequency. It also covers the name, main and
 * dynamics flags each setter raises, how values follow into linked outputs, and the two copy
 * methods. Link tests run inside a CAudio_Data whose links table holds the groups, and the
 * OutputLinks fixture lowers every flag first. setDynamics assigns the seven dynamics fields
 * directly, with no setter.
 */
#include "model/Audio_Data.h"
#include "model/Audio_OutData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// A program whose change flags are all lowered, so a test sees only what it raises.
class OutputLinks : public ::testing::Test {
protected:
    void SetUp() override { program.clearChangeFlags(); }
    CAudio_OutData &out(int n) { return program.output(n); }
    CAudio_Data program;
};

void setDynamics(CAudio_OutData &o, int threshold, int attack, int release, int clip, int ratio,
                 int type, int timing)
{
    o.limThreshold = threshold;
    o.limAttack = static_cast<uint8_t>(attack);
    o.limRelease = static_cast<uint8_t>(release);
    o.clipLimit = clip;
    o.compRatio = ratio;
    o.dynType = type;
    o.dynTiming = timing;
}

} // namespace

TEST(Audio_OutData, NewOutputDefaultsAndTexts)
{
    CAudio_Data program;
    const CAudio_OutData &o = program.output(0);
    EXPECT_EQ(o.nameText(), "Box_1");
    EXPECT_EQ(program.output(7).nameText(), "Box_8");
    // The default sourceMask 1 turns on input 0 only.
    EXPECT_EQ(o.sourceText(0), "On");
    EXPECT_EQ(o.sourceText(1), "Off");
    EXPECT_EQ(o.sourceText(2), "Off");
    EXPECT_EQ(o.sourceText(3), "Off");
    EXPECT_EQ(o.muteText(), "Mute");
    EXPECT_EQ(o.polarityText(), "Pol+");
    EXPECT_EQ(o.gainText(), "0.0dB");
    EXPECT_EQ(o.delayText(), "0.0000ms");
    EXPECT_EQ(o.thresholdText(), "20.0dBu");
    EXPECT_EQ(o.attackText(), "50ms");
    EXPECT_EQ(o.releaseText(), "16X");
    EXPECT_EQ(o.clipText(), "4.0dB");
    EXPECT_EQ(o.ratioText(), "1:1");
    EXPECT_EQ(o.dynTypeText(), "Limit");
    EXPECT_EQ(o.dynTimingText(), "Manual");
    EXPECT_EQ(o.nameCode, 9);
    EXPECT_EQ(o.mainCode, 6);
    EXPECT_EQ(o.dynCode, 8);
    ASSERT_EQ(o.eq.count(), DataDefine::kOutputFilters);
    for (int b = 0; b < DataDefine::kOutputBands; ++b)
        EXPECT_EQ(o.eq.filter(b).freq, DataDefine::kOutputBandFreqs[b]) << "band " << b;
}

TEST(Audio_OutData, TextsFollowTheFields)
{
    CAudio_OutData o;
    // Delay 9617 reads 100.0274ms. Mask 0x0A has bits 1 and 3, so inputs 1 and 3 read On and input
    // 0 reads Off. Release 6 has no text, ratio 7 reads 1:maximum, and attack code 6 reads 0.9ms.
    o.setDelay(9617);
    o.setSourceMask(0x0A);
    o.setLimRelease(6);
    o.setCompRatio(7);
    o.setDynType(1);
    o.setLimAttack(6);
    EXPECT_EQ(o.delayText(), "100.0274ms");
    EXPECT_EQ(o.sourceText(0), "Off");
    EXPECT_EQ(o.sourceText(1), "On");
    EXPECT_EQ(o.sourceText(3), "On");
    EXPECT_EQ(o.sourceText(4), ""); // no such input
    EXPECT_EQ(o.releaseText(), "");
    EXPECT_EQ(o.ratioText(), "1:maximum");
    EXPECT_EQ(o.dynTypeText(), "Compressor");
    EXPECT_EQ(o.attackText(), "0.9ms");
}

TEST(Audio_OutData, AutoAttackFollowsTheHighPass)
{
    struct Case {
        int highPassHz;
        int attack;
    };
    // Rows mark both ends of each range: up to 30 Hz gives 51, 31-62 gives 22, 63-124 gives 14,
    // 125-499 gives 8, 500-999 gives 7, 1000-1999 gives 2, and 2000 Hz or more gives 0.
    const Case cases[] = {
        {20, 51},   {30, 51},   {31, 22},   {62, 22},  {63, 14},  {100, 14}, {124, 14},
        {125, 8},   {499, 8},   {500, 7},   {999, 7},  {1000, 2}, {1999, 2}, {2000, 0},
        {20000, 0},
    };
    // autoAttackFor is static, so the table needs no output object.
    for (const Case &c : cases)
        EXPECT_EQ(CAudio_OutData::autoAttackFor(c.highPassHz), c.attack) << c.highPassHz << " Hz";
}

TEST(Audio_OutData, AutoTimingReplacesAttackAndRelease)
{
    CAudio_OutData o;
    o.eq.highPass().setFrequency(100);
    o.setLimAttack(30);
    o.setLimRelease(1);
    EXPECT_EQ(o.effectiveAttack(), 30); // "Manual": the stored values
    EXPECT_EQ(o.effectiveRelease(), 1);
    EXPECT_EQ(o.attackText(), "24ms");

    // With dynTiming 1 the attack comes from the 100 Hz high-pass, giving 14, shown as 8ms, and
    // the release becomes 4.
    o.setDynTiming(1);
    EXPECT_EQ(o.effectiveAttack(), 14);
    EXPECT_EQ(o.effectiveRelease(), 4);
    EXPECT_EQ(o.attackText(), "8ms");
    EXPECT_EQ(o.limAttack, 30); // the operator's value is kept for "Manual"

    // Raising the high-pass to 2000 Hz moves the automatic attack to 0, shown as 0.3ms, with no
    // setter called on the output's dynamics.
    o.eq.highPass().setFrequency(2000);
    EXPECT_EQ(o.effectiveAttack(), 0);
    EXPECT_EQ(o.attackText(), "0.3ms");
}

TEST(Audio_OutData, EachSetterRaisesItsOwnFlag)
{
    struct Case {
        const char *what;
        std::function<void(CAudio_OutData &)> set;
        int name, main, dyn;
    };
    // Each setter raises exactly one of name, main or dynamics, source changes count as main, and
    // none raises spareDirty.
    const Case cases[] = {
        {"name", [](CAudio_OutData &o) { o.setName("X"); }, 1, 0, 0},
        {"mute", [](CAudio_OutData &o) { o.setOnFlag(1); }, 0, 1, 0},
        {"polarity", [](CAudio_OutData &o) { o.setPolarity(1); }, 0, 1, 0},
        {"delay", [](CAudio_OutData &o) { o.setDelay(96); }, 0, 1, 0},
        {"gain", [](CAudio_OutData &o) { o.setGain(350); }, 0, 1, 0},
        {"source mask", [](CAudio_OutData &o) { o.setSourceMask(3); }, 0, 1, 0},
        {"source bit", [](CAudio_OutData &o) { o.setSourceBit(2, true); }, 0, 1, 0},
        {"air temperature", [](CAudio_OutData &o) { o.setAirTemp(20); }, 0, 1, 0},
        {"threshold", [](CAudio_OutData &o) { o.setLimThreshold(300); }, 0, 0, 1},
        {"attack", [](CAudio_OutData &o) { o.setLimAttack(10); }, 0, 0, 1},
        {"release", [](CAudio_OutData &o) { o.setLimRelease(2); }, 0, 0, 1},
        {"clip", [](CAudio_OutData &o) { o.setClipLimit(5); }, 0, 0, 1},
        {"ratio", [](CAudio_OutData &o) { o.setCompRatio(3); }, 0, 0, 1},
        {"type", [](CAudio_OutData &o) { o.setDynType(1); }, 0, 0, 1},
        {"timing", [](CAudio_OutData &o) { o.setDynTiming(1); }, 0, 0, 1},
    };
    for (const Case &c : cases) {
        CAudio_OutData o;
        o.clearChangeFlags();
        c.set(o);
        EXPECT_EQ(o.nameDirty, c.name) << c.what;
        EXPECT_EQ(o.mainDirty, c.main) << c.what;
        EXPECT_EQ(o.dynDirty, c.dyn) << c.what;
        EXPECT_EQ(o.spareDirty, 0) << c.what;
    }
}

TEST(Audio_OutData, SourceBitsSetAndClearOneInput)
{
    CAudio_OutData o;
    // Bit 2 is added to the default mask 1, giving 0x05; clearing bit 0 then leaves 0x04.
    o.setSourceBit(2, true);
    EXPECT_EQ(o.sourceMask, 0x05);
    o.setSourceBit(0, false);
    EXPECT_EQ(o.sourceMask, 0x04);
    o.clearChangeFlags();
    o.setSourceBit(4, true); // not an input: ignored
    EXPECT_EQ(o.sourceMask, 0x04);
    // The ignored bit raises no flag either.
    EXPECT_EQ(o.mainDirty, 0);
}

TEST_F(OutputLinks, RatioOnOutputOneCopiesAllDynamicsToItsGroup)
{
    // Output index 1 joins output 0's group; the other outputs keep their own.
    program.links.setOutputGroup(1, 0); // outputs 1 and 2 linked
    setDynamics(out(0), 310, 20, 2, 35, 0, 1, 1);
    setDynamics(out(1), 500, 56, 4, 20, 0, 0, 0);

    // One dynamics setter on output 1 copies all seven dynamics fields, not only the ratio, and
    // raises only the dynamics flag on output 2.
    out(0).setCompRatio(5);

    const CAudio_OutData &o2 = out(1);
    EXPECT_EQ(o2.limThreshold, 310);
    EXPECT_EQ(o2.limAttack, 20);
    EXPECT_EQ(o2.limRelease, 2);
    EXPECT_EQ(o2.clipLimit, 35);
    EXPECT_EQ(o2.compRatio, 5);
    EXPECT_EQ(o2.dynType, 1);
    EXPECT_EQ(o2.dynTiming, 1);
    EXPECT_EQ(o2.dynDirty, 1);
    EXPECT_EQ(o2.mainDirty, 0);
    for (int n = 2; n < 8; ++n) {
        EXPECT_EQ(out(n).compRatio, 0) << "output " << n + 1;
        EXPECT_FALSE(out(n).anyChanged()) << "output " << n + 1;
    }
}

TEST(Audio_OutData, EachMainSetterCarriesAllThreeMainValues)
{
    struct Case {
        const char *what;
        std::function<void(CAudio_OutData &)> set;
    };
    const Case cases[] = {
        {"polarity", [](CAudio_OutData &o) { o.setPolarity(1); }},
        {"delay", [](CAudio_OutData &o) { o.setDelay(1234); }},
        {"gain", [](CAudio_OutData &o) { o.setGain(380); }},
    };
    for (const Case &c : cases) {
        CAudio_Data p;
        p.clearChangeFlags();
        // Both calls name index 6 as the group, so output 6, index 5, stays outside it.
        p.links.setOutputGroup(4, 6);
        p.links.setOutputGroup(7, 6); // outputs 5, 7 and 8 linked
        CAudio_OutData &src = p.output(6);
        src.polarity = 1;
        src.delay = 1234;
        src.gain = 380;
        // Whichever main setter runs, each linked output gets all three main values and only its
        // main flag.
        c.set(src);
        for (int n : {4, 7}) {
            EXPECT_EQ(p.output(n).polarity, 1) << c.what << ", output " << n + 1;
            EXPECT_EQ(p.output(n).delay, 1234) << c.what << ", output " << n + 1;
            EXPECT_EQ(p.output(n).gain, 380) << c.what << ", output " << n + 1;
            EXPECT_EQ(p.output(n).mainDirty, 1) << c.what << ", output " << n + 1;
            EXPECT_EQ(p.output(n).dynDirty, 0) << c.what << ", output " << n + 1;
        }
        // Output 6 keeps the default gain 400 and raises nothing.
        EXPECT_EQ(p.output(5).gain, 400) << c.what;
        EXPECT_FALSE(p.output(5).anyChanged()) << c.what;
    }
}

TEST_F(OutputLinks, MuteAndSourcesDoNotFollow)
{
    program.links.setOutputGroup(4, 6);
    // Mute, the whole mask and a single source bit are set on output 7; output 5 keeps its own.
    out(6).setOnFlag(1);
    out(6).setSourceMask(0x0F);
    out(6).setSourceBit(0, false);
    EXPECT_EQ(out(4).onFlag, 0);
    EXPECT_EQ(out(4).sourceMask, 1);
    EXPECT_FALSE(out(4).anyChanged());
}

TEST(Audio_OutData, CopiesKeepTheDestinationsOwnState)
{
    CAudio_Data program;
    CAudio_OutData &src = program.output(0);
    CAudio_OutData &dst = program.output(5);
    src.setName("Sub");
    src.outAux = 77;
    src.setOnFlag(1);
    src.setSourceMask(0x0C);
    src.setPolarity(1);
    src.setDelay(4800);
    src.setGain(300);
    setDynamics(src, 250, 40, 3, 12, 2, 1, 1);
    src.eq.filter(5).setGainIndex(200);
    src.eq.lowPass().setFrequency(120);
    program.clearChangeFlags();

    // copyWithoutNameMuteAndSources takes polarity, delay, gain, dynamics and filters but keeps
    // output 6's name, onFlag, sourceMask and outAux.
    dst.copyWithoutNameMuteAndSources(src);
    EXPECT_EQ(dst.name, "Box_6");
    EXPECT_EQ(dst.onFlag, 0);
    EXPECT_EQ(dst.sourceMask, 1);
    // outAux stays the destination's 0 even though the source has 77.
    EXPECT_EQ(dst.outAux, 0);
    EXPECT_EQ(dst.polarity, 1);
    EXPECT_EQ(dst.delay, 4800);
    EXPECT_EQ(dst.gain, 300);
    EXPECT_EQ(dst.limThreshold, 250);
    EXPECT_EQ(dst.limAttack, 40);
    EXPECT_EQ(dst.limRelease, 3);
    EXPECT_EQ(dst.clipLimit, 12);
    EXPECT_EQ(dst.compRatio, 2);
    EXPECT_EQ(dst.dynType, 1);
    EXPECT_EQ(dst.dynTiming, 1);
    EXPECT_EQ(dst.eq.filter(5).gainIndex(), 200);
    EXPECT_EQ(dst.eq.lowPass().freq, 120);

    // copyFrom also takes name, onFlag, sources and outAux, keeps index and colour, and raises no
    // flag.
    dst.copyFrom(src);
    EXPECT_EQ(dst.name, "Sub");
    EXPECT_EQ(dst.onFlag, 1);
    EXPECT_EQ(dst.sourceMask, 0x0C);
    EXPECT_EQ(dst.outAux, 77);
    EXPECT_EQ(dst.index, 5);
    EXPECT_EQ(dst.curveColour, DataDefine::kOutputColours[5]);
    EXPECT_FALSE(dst.anyChanged());
}
