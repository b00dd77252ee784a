// The virtual unit against the editor's own frame builders and reply decoders: whatever
// the PC sends is applied where the PC's images expect it, and what the unit answers
// decodes back into the PC's values.

#include "UnitSamplePrograms.h"
#include "UnitTestSupport.h"
#include "model/ReplyDecoder.h"
#include "model/Audio_Data.h"

#include <gtest/gtest.h>

using namespace UnitTestSupport;

namespace {

// item.bytes begins at the frame header, so the three preamble bytes the unit expects are added in
// front of it here.
std::vector<uint8_t> onWire(const CSendData &item)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(item.bytes.size() + 3);
    bytes.assign(3, CUnitFrame::kPreamble);
    for (uint8_t b : item.bytes)
        bytes.push_back(b);
    return bytes;
}

/// Sends one frame the PC built; the unit must acknowledge or answer it.
Answer send(CUnitEngine &unit, const CSendData &item)
{
    // EXPECT rather than ASSERT lets the test go on; an invalid Answer still comes back, and its
    // frame holds default values.
    const Answer a = answerTo(unit, onWire(item));
    EXPECT_TRUE(a.valid);
    return a;
}

// Drops the header and the final two bytes, which leaves the image section that the unit keeps per
// channel, so the result compares directly with unit.state() images.
std::vector<uint8_t> imageData(const CSendData &item)
{
    return std::vector<uint8_t>(item.bytes.begin() + CUnitFrame::kHeaderSize, item.bytes.end() - 2);
}

/// A program with something other than its default in every group a parameter frame carries.
void edit(CAudio_Data &pc)
{
    // Input 1 and output 4, and EQ bands 3 and 5 on them, are the channels and bands the tests
    // below read back and compare.
    CAudio_InData &in = pc.input(1);
    in.setName("Kick");
    in.setOnFlag(1);
    in.setPolarity(1);
    in.setGain(460);
    in.setDelay(1234);
    in.setGateOff(0);
    in.setGateThreshold(90);
    in.eq.filter(3).setFrequency(2500);
    in.eq.filter(3).setBypass(0);
    in.eq.filter(3).setGainIndex(360);
    in.eq.filter(3).setBandwidthIndex(140);
    in.eq.highPass().setFrequency(80);
    in.eq.highPass().setSlope(2);
    in.eq.lowPass().setFrequency(9000);
    in.eq.lowPass().setSlope(1);

    CAudio_OutData &out = pc.output(4);
    out.setName("Sub L");
    out.setOnFlag(1);
    out.setGain(350);
    out.setDelay(480);
    // The later read-back test checks this mask verbatim as sourceMask, not through toDevice.
    out.setSourceMask(0x6);
    out.setLimThreshold(300);
    out.setLimAttack(20);
    out.setLimRelease(3);
    out.setClipLimit(40);
    out.setCompRatio(5);
    out.setDynType(1);
    out.eq.filter(5).setFrequency(6000);
    out.eq.filter(5).setBypass(0);
    out.eq.filter(5).setGainIndex(200);
    out.eq.highPass().setFrequency(30);
    out.eq.highPass().setFamily(2);
    out.eq.lowPass().setFrequency(120);
    out.eq.lowPass().setSlope(3);
}

} // namespace

TEST(UnitWithModel, ParameterFramesPatchTheImagesThePcWouldSend)
{
    CAudio_Data pc;
    pc.unitAddress = 1;
    CUnitEngine unit;
    // Both sides start from the PC's own images of the program.
    for (int i = 0; i < 4; ++i)
        send(unit, pc.makeInputImage(0, i));
    for (int o = 0; o < 8; ++o)
        send(unit, pc.makeOutputImage(0, o));
    // Clearing the flags after the baseline images keeps those sends from counting as changes, so
    // nextChangedFrame yields only frames for the values edit sets.
    pc.clearChangeFlags();

    edit(pc);
    // nextChangedFrame returns one frame per call and the level poll once changes run out; the cap
    // of 100 stops the loop if that poll never comes.
    int frames = 0;
    for (;;) {
        const CSendData item = pc.nextChangedFrame();
        if (item.bytes[4] == 3 && item.bytes[5] == 0x02) // the level poll: nothing left
            break;
        const Answer a = send(unit, item);
        EXPECT_EQ(a.frame.kind, CUnitFrame::kAcknowledge);
        ASSERT_LT(++frames, 100);
    }
    // edit changes many values across two channels, so they must take at least ten frames; every
    // one of them must be applied, none rejected.
    EXPECT_GE(frames, 10);
    EXPECT_EQ(unit.stats().framesRejected, 0);

    // Each image the unit holds must equal the data section of an image freshly built from the
    // edited PC, so a frame applied at the wrong offset shows up here.
    for (int i = 0; i < 4; ++i) {
        const auto &image = unit.state().current().inputs[static_cast<size_t>(i)];
        EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.end()), imageData(pc.makeInputImage(0, i))) << "input " << i;
    }
    for (int o = 0; o < 8; ++o) {
        const auto &image = unit.state().current().outputs[static_cast<size_t>(o)];
        EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.end()), imageData(pc.makeOutputImage(0, o))) << "output " << o;
    }
}

TEST(UnitWithModel, StoredImagesDecodeBackIntoThePcsChannels)
{
    CAudio_Data pc;
    pc.unitAddress = 1;
    edit(pc);
    CUnitEngine unit;
    // A stored slot rather than slot 0, so the reads prove the images were kept under the slot
    // they were sent for.
    const int slot = 3;
    for (int o = 0; o < 8; ++o)
        send(unit, pc.makeOutputImage(slot, o));
    for (int i = 0; i < 4; ++i)
        send(unit, pc.makeInputImage(slot, i));

    // Reads input 1 and then output 4, the channels edit changed; the input reply carries a
    // 96-byte image and the output reply an 80-byte one.
    const Answer in = send(unit, pc.makeChannelRead(slot, 1, 1, 0x77));
    ASSERT_EQ(in.frame.data.size(), 96u);
    const CDeviceInRecord gotIn = ReplyDecoder::decodeInputImage(in.frame.data.data(), pc.modelCode);
    const CDeviceInRecord wantIn = pc.input(1).toDevice();
    EXPECT_EQ(gotIn.name, wantIn.name);
    EXPECT_EQ(gotIn.gain, wantIn.gain);
    EXPECT_EQ(gotIn.delay, wantIn.delay);
    EXPECT_EQ(gotIn.polarity, wantIn.polarity);
    EXPECT_EQ(gotIn.gateThreshold, wantIn.gateThreshold);
    EXPECT_EQ(gotIn.bands[3].freqHz, wantIn.bands[3].freqHz);
    EXPECT_EQ(gotIn.bands[3].gainCode, wantIn.bands[3].gainCode);
    EXPECT_EQ(gotIn.bands[3].bandwidthCode, wantIn.bands[3].bandwidthCode);
    // These fields are compared with the literals set in edit instead of toDevice, which pins the
    // actual stored values.
    EXPECT_EQ(gotIn.highPass.freqHz, 80);
    EXPECT_EQ(gotIn.lowPass.slope, 1);

    const Answer out = send(unit, pc.makeChannelRead(slot, 2, 4, 0x77));
    ASSERT_EQ(out.frame.data.size(), 80u);
    const CDeviceOutRecord gotOut = ReplyDecoder::decodeOutputImage(out.frame.data.data(), pc.modelCode, false);
    const CDeviceOutRecord wantOut = pc.output(4).toDevice();
    EXPECT_EQ(gotOut.name, wantOut.name);
    EXPECT_EQ(gotOut.gain, wantOut.gain);
    EXPECT_EQ(gotOut.sourceMask, 0x6);
    EXPECT_EQ(gotOut.limThreshold, 300);
    EXPECT_EQ(gotOut.compRatio, 5);
    EXPECT_EQ(gotOut.highPass.family, 2);
    EXPECT_EQ(gotOut.lowPass.freqHz, 120);
    EXPECT_EQ(gotOut.bands[5].gainCode, wantOut.bands[5].gainCode);
}

TEST(UnitWithModel, ProgramNamesAndSettingsReadBackAsThePcKeepsThem)
{
    CAudio_Data pc;
    pc.unitAddress = 1;
    CUnitEngine unit;

    pc.name = "Stage Left 12";
    // Program 9's name is read back through system read 0x00 in a 14-byte reply; with eight bytes
    // kept, "Stage Left 12" becomes "Stage Le".
    send(unit, pc.makeProgramName(9));
    const Answer name = send(unit, pc.makeSystemRead(0x00, 9));
    ASSERT_EQ(name.frame.data.size(), 14u);
    EXPECT_EQ(ReplyDecoder::cleanName(name.frame.data.data(), 8), "Stage Le"); // the PC keeps 8
    // After the delete, the same read gives a name that cleanText reduces to an empty string.
    send(unit, pc.makeProgramDelete(9));
    EXPECT_EQ(ReplyDecoder::cleanName(send(unit, pc.makeSystemRead(0x00, 9)).frame.data.data(), 8), "");

    pc.textSlot[4] = "Front of house";
    pc.textSlot[6] = "Line 3";
    send(unit, pc.makeInterfaceText());
    // In the 80-byte reply, text slot 4 appears at offset 0 and slot 6 at offset 40, and each line
    // is read as 20 bytes.
    const Answer lines = send(unit, pc.makeSystemRead(0x10, 0));
    ASSERT_EQ(lines.frame.data.size(), 80u);
    EXPECT_EQ(ReplyDecoder::cleanText(lines.frame.data.data(), 20), "Front of house");
    EXPECT_EQ(ReplyDecoder::cleanText(lines.frame.data.data() + 40, 20), "Line 3");

    pc.backlight = 1;
    pc.airTemp = 37;
    pc.inputTypeCD = 1;
    pc.generatorMode = 2;
    pc.setGeneratorFreq(440);
    for (const CSendData &item : {pc.makeBacklight(), pc.makeTemperature(), pc.makeInputTypeSelect(), pc.makeSignalGenerator()})
        EXPECT_EQ(send(unit, item).frame.kind, CUnitFrame::kAcknowledge);
    // The unit keeps inputTypes as 2 for the PC's inputTypeCD of 1, not the PC's value itself.
    EXPECT_EQ(unit.state().backlight, 1);
    EXPECT_EQ(unit.state().airTemp, 37);
    EXPECT_EQ(unit.state().inputTypes, 2);
    EXPECT_EQ(unit.state().generatorMode, 2);
    EXPECT_EQ(unit.state().generatorFreq, 440);
    EXPECT_EQ(send(unit, pc.makeSystemRead(0x01, 0)).frame.data[0], 2);

    const Answer levels = send(unit, pc.makeLevelPoll());
    // The level poll is answered with twelve data bytes even though no levels were set.
    EXPECT_EQ(levels.frame.data.size(), 12u);
    EXPECT_EQ(ReplyDecoder::normaliseLayout(send(unit, pc.makeSystemRead(0x19, 0)).frame.data[0]), 0x48);
}

// The sample programs are what a bulk read brings to the editor and a bulk store sends back:
// read and sent again, every image must come back byte for byte, or a comparison of the
// unit's memory after such a round trip would report differences no fault caused.
TEST(UnitWithModel, SampleProgramsSurviveTheEditorsReadAndStore)
{
    // fill puts the sample programs into the stored slots. Each image is decoded into the PC's
    // channel, built again for the same slot and compared with the stored bytes.
    CUnitState state(0x48);
    CUnitSamplePrograms::fill(state, 3);
    CAudio_Data pc;
    pc.unitAddress = 1;
    for (int slot = 1; slot <= CUnitState::kStoredSlots; ++slot) {
        const CUnitProgram &stored = state.program(slot);
        for (int i = 0; i < CUnitProgram::kInputs; ++i) {
            const auto &image = stored.inputs[static_cast<size_t>(i)];
            pc.input(i).loadFromDevice(ReplyDecoder::decodeInputImage(image.data(), pc.modelCode));
            EXPECT_EQ(imageData(pc.makeInputImage(slot, i)), std::vector<uint8_t>(image.begin(), image.end()))
                << "slot " << slot << " input " << i;
        }
        for (int o = 0; o < CUnitProgram::kOutputs; ++o) {
            const auto &image = stored.outputs[static_cast<size_t>(o)];
            pc.output(o).loadFromDevice(ReplyDecoder::decodeOutputImage(image.data(), pc.modelCode, false));
            EXPECT_EQ(imageData(pc.makeOutputImage(slot, o)), std::vector<uint8_t>(image.begin(), image.end()))
                << "slot " << slot << " output " << o;
        }
    }
}
