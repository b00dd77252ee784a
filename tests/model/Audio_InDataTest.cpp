/*
 * Tests CAudio_InData on its own and inside a CAudio_Data. The tests cover default fields and
 * texts, which of the name, main and gate flags each setter raises, how values follow into linked
 * inputs, and what the two copy methods take. Link tests go through the owning program, because
 * the groups live in its links table. The InputLinks fixture lowers every flag first, so a test
 * sees only what it raises.
 */
#include "model/Audio_Data.h"
#include "model/Audio_InData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// A program whose change flags are all lowered, so a test sees only what it raises.
class InputLinks : public ::testing::Test {
protected:
    // The new program's channel names have raised name flags; lowering them here keeps the
    // anyChanged checks meaningful.
    void SetUp() override { program.clearChangeFlags(); }
    CAudio_InData &in(int n) { return program.input(n); }
    CAudio_Data program;
};

} // namespace

TEST(Audio_InData, NewInputDefaultsAndTexts)
{
    CAudio_Data program;
    const CAudio_InData &a = program.input(0);
    EXPECT_EQ(a.nameText(), "Box_A");
    EXPECT_EQ(a.muteText(), "Mute");
    EXPECT_EQ(a.polarityText(), "Pol+");
    EXPECT_EQ(a.delayText(), "0.0000ms");
    // Default gain code 400 reads 0.0dB; TextsFollowTheFields shows code 0 as -40.0dB, which is
    // 0.1 dB per code.
    EXPECT_EQ(a.gainText(), "0.0dB");
    // gateOff 120 by default reads Disable; setting it to 0 enables the gate, as in
    // TextsFollowTheFields.
    EXPECT_EQ(a.gateText(), "Disable");
    EXPECT_EQ(a.gateThreshold, 120);
    EXPECT_EQ(a.gateOff, 120);
    EXPECT_EQ(a.mainCode, 8);
    EXPECT_EQ(a.nameCode, 11);
    EXPECT_EQ(a.gateCode, 10);
    EXPECT_EQ(a.airTemp, 71);
    // The equaliser holds kInputFilters filters; the first kInputBands are bands at the fixed
    // default frequencies, and the crossovers are reached through highPass and lowPass.
    ASSERT_EQ(a.eq.count(), DataDefine::kInputFilters);
    for (int b = 0; b < DataDefine::kInputBands; ++b)
        EXPECT_EQ(a.eq.filter(b).freq, DataDefine::kInputBandFreqs[b]) << "band " << b;
    EXPECT_EQ(a.eq.highPass().type, CFilter::HighPass);
    EXPECT_EQ(a.eq.lowPass().type, CFilter::LowPass);
}

TEST(Audio_InData, TextsFollowTheFields)
{
    CAudio_InData a;
    a.setOnFlag(1);
    a.setPolarity(1);
    a.setDelay(9648);
    a.setGain(0);
    a.setGateOff(0);
    a.setGateThreshold(120);
    EXPECT_EQ(a.muteText(), "On");
    EXPECT_EQ(a.polarityText(), "Pol-");
    EXPECT_EQ(a.delayText(), "101.0000ms");
    EXPECT_EQ(a.gainText(), "-40.0dB");
    // With gateOff 0 the text shows the threshold: code 120 reads 0.0dBu.
    EXPECT_EQ(a.gateText(), "0.0dBu");
}

TEST(Audio_InData, NameKeepsAtMostEightCharacters)
{
    struct Case {
        std::string given;
        std::string stored;
    };
    // The 12-character name keeps its first 8, an embedded NUL cuts the name at that point, and
    // even an empty name raises nameDirty.
    const Case cases[] = {
        {"Kickdrum-L12", "Kickdrum"}, // 12 characters: the first 8
        {"Vox", "Vox"},
        {"Exactly8", "Exactly8"},
        {std::string("ab\0cd", 5), "ab"}, // the unit's field ends at a NUL
        {"", ""},
    };
    for (const Case &c : cases) {
        CAudio_InData a;
        a.nameDirty = 0;
        a.setName(c.given);
        EXPECT_EQ(a.name, c.stored);
        EXPECT_EQ(a.nameText(), c.stored);
        EXPECT_EQ(a.nameDirty, 1);
    }
}

TEST(Audio_InData, AuxKeepsTheLowByteAndRaisesNothing)
{
    CAudio_InData a;
    a.clearChangeFlags();
    a.setInAux(0x1234);
    // 0x1234 keeps its low byte 0x34, and no flag goes up.
    EXPECT_EQ(a.inAux, 0x34);
    EXPECT_FALSE(a.anyChanged());
}

TEST(Audio_InData, EachSetterRaisesItsOwnFlag)
{
    struct Case {
        const char *what;
        std::function<void(CAudio_InData &)> set;
        int name, main, gate;
    };
    // Every setter raises exactly one of the three flags, except setInAux, which raises none; no
    // setter raises spareDirty.
    const Case cases[] = {
        {"name", [](CAudio_InData &a) { a.setName("X"); }, 1, 0, 0},
        {"mute", [](CAudio_InData &a) { a.setOnFlag(1); }, 0, 1, 0},
        {"polarity", [](CAudio_InData &a) { a.setPolarity(1); }, 0, 1, 0},
        {"delay", [](CAudio_InData &a) { a.setDelay(96); }, 0, 1, 0},
        {"gain", [](CAudio_InData &a) { a.setGain(350); }, 0, 1, 0},
        {"air temperature", [](CAudio_InData &a) { a.setAirTemp(20); }, 0, 1, 0},
        {"select", [](CAudio_InData &a) { a.setInSelect(1); }, 0, 1, 0},
        {"gate threshold", [](CAudio_InData &a) { a.setGateThreshold(100); }, 0, 0, 1},
        {"gate off", [](CAudio_InData &a) { a.setGateOff(0); }, 0, 0, 1},
        {"aux", [](CAudio_InData &a) { a.setInAux(5); }, 0, 0, 0},
    };
    for (const Case &c : cases) {
        CAudio_InData a;
        a.clearChangeFlags();
        c.set(a);
        EXPECT_EQ(a.nameDirty, c.name) << c.what;
        EXPECT_EQ(a.mainDirty, c.main) << c.what;
        EXPECT_EQ(a.gateDirty, c.gate) << c.what;
        EXPECT_EQ(a.spareDirty, 0) << c.what;
    }
}

TEST_F(InputLinks, GainOnAFollowsIntoItsGroupOnly)
{
    // setInputGroup(2, 0) puts C in A's group; B and D keep their own.
    program.links.setInputGroup(2, 0); // A and C linked
    // polarity and delay are written directly, raising nothing, so only setGain below can carry
    // them to C.
    in(0).polarity = 1;
    in(0).delay = 480;
    in(2).gain = 100;
    in(1).setDelay(7);
    program.clearChangeFlags();

    in(0).setGain(250);

    EXPECT_EQ(in(2).polarity, 1);
    EXPECT_EQ(in(2).delay, 480u);
    EXPECT_EQ(in(2).gain, 250);
    EXPECT_EQ(in(2).mainDirty, 1);
    EXPECT_EQ(in(0).mainDirty, 1);
    for (int n : {1, 3}) {
        EXPECT_EQ(in(n).gain, 400) << "input " << n;
        EXPECT_EQ(in(n).polarity, 0) << "input " << n;
        EXPECT_FALSE(in(n).anyChanged()) << "input " << n;
    }
    // B's own setDelay(7) survives, since B is not in A's group.
    EXPECT_EQ(in(1).delay, 7u);
}

TEST_F(InputLinks, PolarityAndDelayFollowWithTheGain)
{
    struct Case {
        const char *what;
        std::function<void(CAudio_InData &)> set;
    };
    // Whichever main setter runs, D receives all three main values and only its main flag.
    const Case cases[] = {
        {"polarity", [](CAudio_InData &a) { a.setPolarity(1); }},
        {"delay", [](CAudio_InData &a) { a.setDelay(2400); }},
        {"gain", [](CAudio_InData &a) { a.setGain(444); }},
    };
    for (const Case &c : cases) {
        CAudio_Data p;
        p.clearChangeFlags();
        p.links.setInputGroup(3, 1); // B and D linked
        p.input(1).polarity = 1;
        p.input(1).delay = 96;
        p.input(1).gain = 390;
        c.set(p.input(1));
        EXPECT_EQ(p.input(3).polarity, p.input(1).polarity) << c.what;
        EXPECT_EQ(p.input(3).delay, p.input(1).delay) << c.what;
        EXPECT_EQ(p.input(3).gain, p.input(1).gain) << c.what;
        EXPECT_EQ(p.input(3).mainDirty, 1) << c.what;
        EXPECT_EQ(p.input(3).gateDirty, 0) << c.what;
    }
}

TEST_F(InputLinks, AloneInItsGroupChangesOnlyItself)
{
    // Without setInputGroup each input is alone, so the gain stays on A.
    in(0).setGain(250);
    for (int n = 1; n < 4; ++n) {
        EXPECT_EQ(in(n).gain, 400);
        EXPECT_FALSE(in(n).anyChanged());
    }
}

TEST_F(InputLinks, GateFollowsButMuteDoesNot)
{
    program.links.setInputGroup(3, 1); // B and D linked
    in(1).setGateOff(0);
    in(1).setGateThreshold(90);
    // Gate threshold and gate off follow to D and raise its gate flag, not its main flag.
    EXPECT_EQ(in(3).gateOff, 0);
    EXPECT_EQ(in(3).gateThreshold, 90);
    EXPECT_EQ(in(3).gateDirty, 1);
    EXPECT_EQ(in(3).mainDirty, 0);

    program.clearChangeFlags();
    in(1).setOnFlag(1);
    in(1).setName("Guitar");
    // Mute and name stay on B; D keeps its default name Box_D and raises nothing.
    EXPECT_EQ(in(3).onFlag, 0);
    EXPECT_EQ(in(3).name, "Box_D");
    EXPECT_FALSE(in(3).anyChanged());
}

TEST(Audio_InData, CopiesKeepTheDestinationsOwnState)
{
    CAudio_Data program;
    CAudio_InData &src = program.input(0);
    CAudio_InData &dst = program.input(3);
    src.setName("Source");
    src.setOnFlag(1);
    src.setPolarity(1);
    src.setDelay(960);
    src.setGain(420);
    src.setInSelect(1);
    src.setInAux(0x7F);
    src.setGateOff(0);
    src.setGateThreshold(60);
    src.eq.filter(2).setGainIndex(360);
    src.eq.highPass().setFrequency(80);
    program.clearChangeFlags();
    dst.setOnFlag(0);
    dst.enabled = 0;
    dst.overlayOut[5] = 0;

    // copyWithoutNameAndMute takes every setting shown here, filters included, but keeps D's name
    // and onFlag.
    dst.copyWithoutNameAndMute(src);
    EXPECT_EQ(dst.name, "Box_D");
    EXPECT_EQ(dst.onFlag, 0);
    EXPECT_EQ(dst.polarity, 1);
    EXPECT_EQ(dst.delay, 960u);
    EXPECT_EQ(dst.gain, 420);
    EXPECT_EQ(dst.inSelect, 1);
    EXPECT_EQ(dst.inAux, 0x7F);
    EXPECT_EQ(dst.gateOff, 0);
    EXPECT_EQ(dst.gateThreshold, 60);
    EXPECT_EQ(dst.eq.filter(2).gainIndex(), 360);
    EXPECT_EQ(dst.eq.highPass().freq, 80);

    // copyFrom additionally takes the name and onFlag.
    dst.copyFrom(src);
    EXPECT_EQ(dst.name, "Source");
    EXPECT_EQ(dst.onFlag, 1);
    // index, colour, enabled, overlay and change flags stay the destination's
    EXPECT_EQ(dst.index, 3);
    EXPECT_EQ(dst.curveColour, DataDefine::kInputColours[3]);
    EXPECT_EQ(dst.enabled, 0);
    EXPECT_EQ(dst.overlayOut[5], 0);
    // Copying raises no flag, so the flags stay at what clearChangeFlags and the later
    // setOnFlag(0) left.
    EXPECT_EQ(dst.nameDirty, 0);
    EXPECT_EQ(dst.mainDirty, 1); // only the setOnFlag above
    EXPECT_EQ(dst.gateDirty, 0);
    EXPECT_EQ(dst.eq.filter(2).changed, 0);
}

TEST(Audio_InData, CopyOntoItselfChangesNothing)
{
    CAudio_InData a;
    a.setName("Self");
    a.setGain(410);
    // Copying a channel onto itself, by either method, keeps its name and gain.
    a.copyFrom(a);
    a.copyWithoutNameAndMute(a);
    EXPECT_EQ(a.name, "Self");
    EXPECT_EQ(a.gain, 410);
}

// The graph draws the 2x4 and 3x6 units' gain code as code x 0.1 - 36 (ChannelCurveTest).
TEST(Audio_InData, SmallUnitsKeepTheGainTextAndTellEveryFilter)
{
    CAudio_InData a;
    // The 2x4 model code reaches every filter, and the gain text stays 0.0dB for the default code.
    a.setModelCode(DataDefine::kModel2x4);
    EXPECT_EQ(a.gainText(), "0.0dB");
    for (int f = 0; f < a.eq.count(); ++f)
        EXPECT_EQ(a.eq.filter(f).modelCode, DataDefine::kModel2x4);
}
