/*
 * Tests CAudio_Data, the program that owns four input and eight output channels, covering its
 * defaults, the generator clamp, what setModel switches off, and the order in which firstChange
 * reports raised change flags. It also covers the per-program link groups, copyFrom, and the round
 * trip through the stored device form. Most tests call clearChangeFlags first, because a new
 * program already has its channel-name flags raised. The helpers drain flags the way the link does
 * and compare two CDeviceProgram values field by field, naming the channel and band that differ.
 */
#include "model/Audio_Data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Change = CAudio_Data::Change;

/// Drains the change flags the way the link does: take the first, lower it, repeat.
std::vector<Change> drainChanges(CAudio_Data &program)
{
    // Pairs of firstChange and clearChange repeat until None comes back; the 200-step guard bounds
    // the loop, so a flag that clearChange does not lower shows up as a long list rather than a
    // test that never ends.
    std::vector<Change> order;
    for (int guard = 0; guard < 200; ++guard) {
        const Change c = program.firstChange();
        if (c.kind == Change::None)
            break;
        order.push_back(c);
        program.clearChange(c);
    }
    return order;
}

// filter defaults to 0, which is what the checks expect for kinds that name no filter, such as
// names and main values.
void expectChange(const Change &c, Change::Kind kind, int channel, int filter = 0)
{
    EXPECT_EQ(c.kind, kind);
    EXPECT_EQ(c.channel, channel);
    EXPECT_EQ(c.filter, filter);
}

void expectSameBand(const CBandRecord &a, const CBandRecord &b, const std::string &where)
{
    EXPECT_EQ(a.gainCode, b.gainCode) << where;
    EXPECT_EQ(a.freqHz, b.freqHz) << where;
    EXPECT_EQ(a.bandwidthCode, b.bandwidthCode) << where;
    EXPECT_EQ(a.slope, b.slope) << where;
    EXPECT_EQ(a.type, b.type) << where;
}

void expectSameCrossover(const CCrossoverRecord &a, const CCrossoverRecord &b, const std::string &where)
{
    EXPECT_EQ(a.freqHz, b.freqHz) << where;
    EXPECT_EQ(a.family, b.family) << where;
    EXPECT_EQ(a.slope, b.slope) << where;
}

// Inputs are labelled from 0 and outputs from 1, matching the Box_1 to Box_8 output names; each
// band and crossover is compared through the helpers above.
void expectSameProgram(const CDeviceProgram &a, const CDeviceProgram &b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.spare, b.spare);
    for (int n = 0; n < DataDefine::kInputCount; ++n) {
        const CDeviceInRecord &x = a.inputs[n], &y = b.inputs[n];
        const std::string where = "input " + std::to_string(n);
        for (int k = 0; k < DataDefine::kInputBands; ++k)
            expectSameBand(x.bands[k], y.bands[k], where + " band " + std::to_string(k));
        EXPECT_EQ(x.onFlag, y.onFlag) << where;
        EXPECT_EQ(x.polarity, y.polarity) << where;
        EXPECT_EQ(x.delay, y.delay) << where;
        EXPECT_EQ(x.gain, y.gain) << where;
        EXPECT_EQ(x.inSelect, y.inSelect) << where;
        EXPECT_EQ(x.inAux, y.inAux) << where;
        expectSameCrossover(x.highPass, y.highPass, where + " high-pass");
        expectSameCrossover(x.lowPass, y.lowPass, where + " low-pass");
        EXPECT_EQ(x.gateThreshold, y.gateThreshold) << where;
        EXPECT_EQ(x.gateOff, y.gateOff) << where;
        EXPECT_EQ(x.name, y.name) << where;
    }
    for (int n = 0; n < DataDefine::kOutputCount; ++n) {
        const CDeviceOutRecord &x = a.outputs[n], &y = b.outputs[n];
        const std::string where = "output " + std::to_string(n + 1);
        for (int k = 0; k < DataDefine::kOutputBands; ++k)
            expectSameBand(x.bands[k], y.bands[k], where + " band " + std::to_string(k));
        EXPECT_EQ(x.onFlag, y.onFlag) << where;
        EXPECT_EQ(x.polarity, y.polarity) << where;
        EXPECT_EQ(x.delay, y.delay) << where;
        EXPECT_EQ(x.gain, y.gain) << where;
        EXPECT_EQ(x.sourceMask, y.sourceMask) << where;
        EXPECT_EQ(x.spare, y.spare) << where;
        expectSameCrossover(x.highPass, y.highPass, where + " high-pass");
        expectSameCrossover(x.lowPass, y.lowPass, where + " low-pass");
        EXPECT_EQ(x.limThreshold, y.limThreshold) << where;
        EXPECT_EQ(x.limAttack, y.limAttack) << where;
        EXPECT_EQ(x.limRelease, y.limRelease) << where;
        EXPECT_EQ(x.clipLimit, y.clipLimit) << where;
        EXPECT_EQ(x.compRatio, y.compRatio) << where;
        EXPECT_EQ(x.dynType, y.dynType) << where;
        EXPECT_EQ(x.dynTiming, y.dynTiming) << where;
        EXPECT_EQ(x.name, y.name) << where;
    }
}

/// A stored program with every field away from its default, different per channel.
CDeviceProgram unusualDeviceProgram()
{
    // Values are built from the channel index n and band index k, so a load that swaps channels or
    // bands gives a mismatch.
    CDeviceProgram p;
    p.name = "Festival";
    p.spare = 0x5A;
    for (int n = 0; n < DataDefine::kInputCount; ++n) {
        CDeviceInRecord &r = p.inputs[n];
        for (int k = 0; k < DataDefine::kInputBands; ++k) {
            CBandRecord &b = r.bands[k];
            b.freqHz = static_cast<uint16_t>(100 + 150 * k + n);
            b.gainCode = static_cast<uint16_t>(k == 3 ? 300 : 150 + 20 * k + n); // band 3 bypassed
            b.bandwidthCode = static_cast<uint16_t>(10 * k + 3 * n);
            b.type = static_cast<uint8_t>(k % 3);
            b.slope = static_cast<uint8_t>(k % 3 == 0 ? 0 : (k + n) % 2);
        }
        r.onFlag = 1;
        r.polarity = static_cast<uint8_t>(n % 2);
        r.delay = static_cast<uint16_t>(9600 + 48 * n);
        r.gain = static_cast<uint16_t>(210 + n);
        r.inSelect = 1;
        r.inAux = static_cast<uint8_t>(0xA0 + n);
        r.highPass = {static_cast<uint16_t>(40 + n), static_cast<uint8_t>(n % 3), static_cast<uint8_t>(n)};
        r.lowPass = {static_cast<uint16_t>(12000 - n), static_cast<uint8_t>((n + 1) % 3), 3};
        r.gateThreshold = static_cast<uint8_t>(70 + n);
        r.gateOff = 0;
        r.name = "In" + std::to_string(n);
    }
    for (int n = 0; n < DataDefine::kOutputCount; ++n) {
        CDeviceOutRecord &r = p.outputs[n];
        for (int k = 0; k < DataDefine::kOutputBands; ++k) {
            CBandRecord &b = r.bands[k];
            b.freqHz = static_cast<uint16_t>(60 + 700 * k + n);
            b.gainCode = static_cast<uint16_t>(320 + 10 * k + n);
            b.bandwidthCode = static_cast<uint16_t>(200 + 10 * k + n);
            b.type = 0;
            b.slope = 0;
        }
        // Odd outputs are switched on and get dynTiming 1 together with dynType 1, so the load
        // must keep limAttack 20 + n even where timing is automatic.
        r.onFlag = static_cast<uint8_t>(n % 2);
        r.polarity = 1;
        r.delay = static_cast<uint16_t>(9616 + n);
        r.gain = static_cast<uint16_t>(380 + n);
        r.sourceMask = static_cast<uint8_t>(n % 16);
        // spare is filled with 0xE0 + n so the test can see it arrive as spareByte and come back
        // out; output 3 gives 0xE3.
        r.spare = static_cast<uint8_t>(0xE0 + n);
        r.highPass = {static_cast<uint16_t>(80 + 10 * n), 2, static_cast<uint8_t>(n % 4)};
        r.lowPass = {static_cast<uint16_t>(5000 + n), 1, 2};
        r.limThreshold = static_cast<uint16_t>(300 + n);
        r.limAttack = static_cast<uint8_t>(20 + n);
        r.limRelease = static_cast<uint8_t>(n % 6);
        r.clipLimit = static_cast<uint8_t>(10 + n);
        r.compRatio = static_cast<uint8_t>(n);
        r.dynType = static_cast<uint8_t>(n % 2);
        r.dynTiming = static_cast<uint8_t>(n % 2); // "Auto" must not replace the stored attack
        r.name = "Out" + std::to_string(n + 1);
    }
    return p;
}

} // namespace

// A fresh program is model 3, with every channel enabled and visible in every overlay, and each
// output fed only by input 0 (sourceMask 1).
TEST(Audio_Data, NewProgramDefaults)
{
    CAudio_Data program;
    EXPECT_EQ(program.name, "NewProgram");
    EXPECT_EQ(program.model(), 3);
    EXPECT_EQ(program.generatorFreq, 1000);
    EXPECT_EQ(program.airTemp, 25);
    EXPECT_EQ(program.programCount, 30);
    EXPECT_EQ(program.unitAddress, 0);
    EXPECT_EQ(program.backlight, 0);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(program.input(n).enabled, 1);
        for (int v : program.input(n).overlayIn)
            EXPECT_EQ(v, 1);
        for (int v : program.input(n).overlayOut)
            EXPECT_EQ(v, 1);
        EXPECT_EQ(program.inputTypeText(n), "Analog");
    }
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(program.output(n).enabled, 1);
        EXPECT_EQ(program.output(n).sourceMask, 1);
    }
}

TEST(Audio_Data, InputTypeIsSharedByPairs)
{
    CAudio_Data program;
    // inputTypeCD sets the type of the second pair only: inputs 2 and 3 read Digital while 0 and 1
    // stay Analog, and index 4, past the last input, reads an empty string.
    program.inputTypeCD = 1;
    EXPECT_EQ(program.inputTypeText(0), "Analog");
    EXPECT_EQ(program.inputTypeText(1), "Analog");
    EXPECT_EQ(program.inputTypeText(2), "Digital");
    EXPECT_EQ(program.inputTypeText(3), "Digital");
    EXPECT_EQ(program.inputTypeText(4), "");
}

TEST(Audio_Data, GeneratorFrequencyIsClamped)
{
    struct Case {
        int given, stored;
    };
    // Stored values stay inside 20..20000: 5, 19 and -1 become 20, 30000 becomes 20000, and values
    // inside the range are kept.
    const Case cases[] = {{5, 20}, {19, 20}, {20, 20}, {440, 440}, {20000, 20000}, {30000, 20000}, {-1, 20}};
    CAudio_Data program;
    for (const Case &c : cases) {
        program.setGeneratorFreq(c.given);
        EXPECT_EQ(program.generatorFreq, c.stored) << c.given;
    }
}

TEST(Audio_Data, ModelSwitchesOffWhatItLacks)
{
    struct Case {
        int code;
        std::vector<int> offInputs, offOutputs;
    };
    // Model 0 lacks inputs 2-3 and outputs 4-7, model 2 lacks input 3 and outputs 6-7, and model 3
    // lacks none; indices count from 0.
    const Case cases[] = {
        {0, {2, 3}, {4, 5, 6, 7}}, // 2x4
        {2, {3}, {6, 7}},          // 3x6
        {3, {}, {}},
    };
    for (const Case &c : cases) {
        CAudio_Data program;
        program.setModel(c.code);
        EXPECT_EQ(program.model(), c.code);
        auto isOffInput = [&](int i) { return std::count(c.offInputs.begin(), c.offInputs.end(), i) > 0; };
        auto isOffOutput = [&](int o) { return std::count(c.offOutputs.begin(), c.offOutputs.end(), o) > 0; };
        // Each channel, input or output, must hide the missing channels in both overlay arrays and
        // carry the new model code in itself and in each of its filters.
        auto checkOverlays = [&](const auto &channel, const std::string &who) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(channel.overlayIn[i], isOffInput(i) ? 0 : 1) << who << " overlay input " << i;
            for (int o = 0; o < 8; ++o)
                EXPECT_EQ(channel.overlayOut[o], isOffOutput(o) ? 0 : 1) << who << " overlay output " << o;
            EXPECT_EQ(channel.modelCode, c.code) << who;
            for (int f = 0; f < channel.eq.count(); ++f)
                EXPECT_EQ(channel.eq.filter(f).modelCode, c.code) << who << " filter " << f;
        };
        for (int i = 0; i < 4; ++i) {
            const std::string who = "model " + std::to_string(c.code) + " input " + std::to_string(i);
            EXPECT_EQ(program.input(i).enabled, isOffInput(i) ? 0 : 1) << who;
            checkOverlays(program.input(i), who);
        }
        for (int o = 0; o < 8; ++o) {
            const std::string who = "model " + std::to_string(c.code) + " output " + std::to_string(o);
            EXPECT_EQ(program.output(o).enabled, isOffOutput(o) ? 0 : 1) << who;
            checkOverlays(program.output(o), who);
        }
    }
}

TEST(Audio_Data, ModelNeverSwitchesChannelsBackOn)
{
    CAudio_Data program;
    // Going from 0 back to 3 leaves input 3 and output 7 switched off and their overlays at 0,
    // while the code itself is updated.
    program.setModel(0);
    program.setModel(3);
    EXPECT_EQ(program.model(), 3);
    EXPECT_EQ(program.input(3).enabled, 0);
    EXPECT_EQ(program.output(7).enabled, 0);
    EXPECT_EQ(program.input(0).overlayIn[2], 0);
    EXPECT_EQ(program.input(0).modelCode, 3);
}

TEST(Audio_Data, NewProgramHasItsNamesToSend)
{
    // Naming the channels raises their name flags; the owner lowers them when it wants.
    CAudio_Data program;
    // The constructor's naming raises the channels' name flags, so input 0's name comes first;
    // clearChangeFlags lowers all of them at once.
    expectChange(program.firstChange(), Change::InputName, 0);
    program.clearChangeFlags();
    EXPECT_EQ(program.firstChange().kind, Change::None);
}

TEST(Audio_Data, ChangesComeInTheLinksFixedOrder)
{
    CAudio_Data program;
    program.clearChangeFlags();
    // The gate flag of input 1 is reported before the name of output 2, and each
    // clearChange(firstChange()) lowers exactly the flag just reported.
    program.input(1).setGateOff(0);
    program.output(2).setName("Top");
    expectChange(program.firstChange(), Change::InputGate, 1);
    program.clearChange(program.firstChange());
    expectChange(program.firstChange(), Change::OutputName, 2);
    program.clearChange(program.firstChange());
    EXPECT_EQ(program.firstChange().kind, Change::None);
}

TEST(Audio_Data, EveryFlagIsVisitedOnceInChannelOrder)
{
    CAudio_Data program;
    program.clearChangeFlags();
    CAudio_InData &d = program.input(3);
    CAudio_OutData &o1 = program.output(0);
    CAudio_OutData &o8 = program.output(7);
    // raised out of order on purpose
    o8.setLimThreshold(10);
    o8.eq.lowPass().setFrequency(9000);
    o8.eq.highPass().setFrequency(90);
    o8.eq.filter(5).setGainIndex(310);
    o8.setGain(390);
    o8.setName("Last");
    d.eq.lowPass().setFrequency(15000);
    d.eq.filter(0).setGainIndex(290);
    d.setGateThreshold(80);
    d.setDelay(9);
    d.setName("Dee");
    o1.setOnFlag(1);
    o1.spareDirty = 1; // no change of its own: never sent

    // Inputs come before outputs. Within input 3 the order is name, main, gate, then filters by
    // index, with its low-pass as filter 9; within output 8 it is name, main, band 5, crossovers 6
    // and 7, then dynamics. Input 3 gives 5, output 1 gives 1 and output 8 gives 6, 12 in all.
    const std::vector<Change> order = drainChanges(program);
    ASSERT_EQ(order.size(), 12u);
    expectChange(order[0], Change::InputName, 3);
    expectChange(order[1], Change::InputMain, 3);
    expectChange(order[2], Change::InputGate, 3);
    expectChange(order[3], Change::InputFilter, 3, 0);
    expectChange(order[4], Change::InputFilter, 3, 9);
    expectChange(order[5], Change::OutputMain, 0);
    expectChange(order[6], Change::OutputName, 7);
    expectChange(order[7], Change::OutputMain, 7);
    expectChange(order[8], Change::OutputBand, 7, 5);
    expectChange(order[9], Change::OutputCrossover, 7, 6);
    expectChange(order[10], Change::OutputCrossover, 7, 7);
    expectChange(order[11], Change::OutputDynamics, 7);

    // firstChange never reports spareDirty, so draining leaves it raised; only clearChangeFlags
    // lowers it.
    EXPECT_EQ(o1.spareDirty, 1);
    program.clearChangeFlags();
    EXPECT_EQ(o1.spareDirty, 0);
}

TEST(Audio_Data, ClearingAChangeLowersOnlyThatFlag)
{
    CAudio_Data program;
    program.clearChangeFlags();
    CAudio_OutData &o = program.output(4);
    o.eq.highPass().setFrequency(100);
    o.eq.lowPass().setFrequency(8000);
    // The high-pass, filter 6, is reported first, so only its flag drops; a default Change, kind
    // None, lowers nothing.
    program.clearChange(program.firstChange());
    EXPECT_EQ(o.eq.highPass().changed, 0);
    EXPECT_EQ(o.eq.lowPass().changed, 1);
    program.clearChange(Change{}); // None names no flag
    EXPECT_EQ(o.eq.lowPass().changed, 1);
}

TEST(Audio_Data, LinkTablesOfTwoProgramsAreIndependent)
{
    CAudio_Data edited, mirror;
    edited.clearChangeFlags();
    mirror.clearChangeFlags();
    // Input 2 joins input 0's group in edited only; mirror's groups stay as they were.
    edited.links.setInputGroup(2, 0);

    mirror.input(0).setGain(300);
    EXPECT_EQ(mirror.input(2).gain, 400) << "the other program's groups do not apply";
    EXPECT_EQ(edited.input(2).gain, 400);
    // mirror's change raised no flag in edited either.
    EXPECT_FALSE(edited.input(0).anyChanged());

    edited.input(0).setGain(280);
    EXPECT_EQ(edited.input(2).gain, 280);
    EXPECT_EQ(mirror.input(2).gain, 400) << "links never reach into another program";
}

TEST(Audio_Data, CopyTakesNameAndChannelsButNotTheLinks)
{
    CAudio_Data source, target;
    source.name = "Church";
    source.input(1).setGain(330);
    source.output(6).setSourceMask(0x06);
    source.output(6).setDynTiming(1);
    // source links output 6 to output 0, but target keeps its own table, where output 6 is still
    // in group 6.
    source.links.setOutputGroup(6, 0);
    target.clearChangeFlags();

    target.copyFrom(source);
    EXPECT_EQ(target.name, "Church");
    EXPECT_EQ(target.input(1).gain, 330);
    EXPECT_EQ(target.output(6).sourceMask, 0x06);
    EXPECT_EQ(target.output(6).dynTiming, 1);
    EXPECT_EQ(target.links.outputGroup(6), 6);
    EXPECT_EQ(target.firstChange().kind, Change::None) << "copying raises no flag";

    // the copy's channels still follow the copy's own table
    target.output(6).setGain(350);
    // Output 0 of target keeps the default gain 400, since the copied output is still alone in
    // target's table.
    EXPECT_EQ(target.output(0).gain, 400);
    EXPECT_EQ(source.output(6).gain, 400);
}

TEST(Audio_Data, DeviceFormSurvivesALoadAndStore)
{
    const CDeviceProgram stored = unusualDeviceProgram();
    CAudio_Data program;
    // loadFromDevice converts each stored code into the editing fields. The checks below trace a
    // few: input 2's gate is 70 + 2 = 72, input 0 band 1 has type 1 and reads LowShelf, and input
    // 1 band 3 with gain code 300 becomes bypass. Output 3's high-pass is 80 + 30 = 110 Hz, with
    // family 2 read as Butterworth.
    program.loadFromDevice(stored);

    EXPECT_EQ(program.name, "Festival");
    EXPECT_EQ(program.input(2).name, "In2");
    EXPECT_EQ(program.input(2).gateThreshold, 72);
    EXPECT_EQ(program.input(0).eq.filter(1).type, CFilter::LowShelf);
    EXPECT_EQ(program.input(1).eq.filter(3).bypass, 1);
    EXPECT_EQ(program.output(3).spareByte, 0xE3);
    // Output 3 has dynTiming 1, yet its stored attack 23 is kept rather than replaced by the
    // automatic value.
    EXPECT_EQ(program.output(3).limAttack, 23);
    EXPECT_EQ(program.output(3).eq.highPass().freq, 110);
    EXPECT_EQ(program.output(3).eq.highPass().family, CFilter::Butterworth);

    // toDevice must give back every field unchanged, and a second load and store must too.
    expectSameProgram(program.toDevice(), stored);

    // and through a second program, as when a slot is recalled and stored again
    CAudio_Data again;
    again.loadFromDevice(program.toDevice());
    expectSameProgram(again.toDevice(), stored);
}

TEST(Audio_Data, DeviceFormUsesTheCoarseScaleOnSmallUnits)
{
    CDeviceProgram stored = unusualDeviceProgram();
    // Codes are reduced modulo 60 so every stored bandwidth code lies in 0..59 before a model 0
    // program loads them.
    for (auto &in : stored.inputs)
        for (auto &band : in.bands)
            band.bandwidthCode = static_cast<uint16_t>(band.bandwidthCode % 60);
    for (auto &out : stored.outputs)
        for (auto &band : out.bands)
            band.bandwidthCode = static_cast<uint16_t>(band.bandwidthCode % 60);
    CAudio_Data program;
    // setModel(0) comes before the load, so the program converts bandwidths on the coarse scale.
    program.setModel(0);
    program.loadFromDevice(stored);
    // Output 0 band 0 had code 200, now 200 % 60 = 20, which loads as 0.05 x (20 + 1) = 1.05.
    EXPECT_DOUBLE_EQ(program.output(0).eq.filter(0).bandwidth, 0.05 * (20 + 1)); // code 200 % 60
    expectSameProgram(program.toDevice(), stored);
}
