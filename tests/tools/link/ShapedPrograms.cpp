/*
 * Builds programs whose every group carries values derived from a seed, so that slots and channels
 * can be told apart after a round trip through a unit. shapeStore shapes one program per slot,
 * using the slot number as the seed, and stores its toDevice() image. The asTheUnitKeepsIt
 * overloads change an expected program so it matches what the unit holds.
 */
#include "ShapedPrograms.h"

#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <memory>
#include <string>

void ShapedPrograms::shape(CAudio_Data &p, int seed)
{
    p.name = "Prog" + std::to_string(seed);
    for (int i = 0; i < DataDefine::kInputCount; ++i) {
        CAudio_InData &in = p.input(i);
        // Seed 3 and input 1 give the name "In3B".
        in.setName("In" + std::to_string(seed) + char('A' + i));
        in.setGain(300 + seed + i);
        in.setDelay(static_cast<uint32_t>(96 * (seed + i)));
        // Polarity alternates between neighbouring channels and between neighbouring seeds.
        in.setPolarity((seed + i) & 1);
        in.eq.filter(i).setFrequency(100 + 37 * seed + i);
        in.eq.filter(i).setGainIndex(150 + seed);
    }
    for (int o = 0; o < DataDefine::kOutputCount; ++o) {
        CAudio_OutData &out = p.output(o);
        out.setName("Out" + std::to_string(seed) + char('1' + o));
        out.setGain(350 + seed + o);
        out.setLimThreshold(300 + seed + o);
        // (seed + o) % 15 runs from 0 to 14, so the mask runs from 1 to 15 and is never 0. For
        // example, seed 31 and output 0 give 31 % 15 = 1, so the mask is 2.
        out.setSourceMask(1 + ((seed + o) % 15));
        // The band index wraps at kOutputBands, so each output touches one band even when there
        // are more outputs than bands.
        out.eq.filter(o % DataDefine::kOutputBands).setFrequency(200 + 11 * seed + o);
    }
    // Clears the flags that the setters above left, so the shaped values count as the program's
    // unchanged state.
    p.clearChangeFlags();
}

void ShapedPrograms::shapeStore(CDeviceStore &store)
{
    // Slots are numbered from 1 to kSlots inclusive, and each slot's seed is its own number.
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        auto program = std::make_unique<CAudio_Data>();
        shape(*program, slot);
        store.slot(slot) = program->toDevice();
    }
}

void ShapedPrograms::asTheUnitKeepsIt(CAudio_Data &program)
{
    for (int i = 0; i < DataDefine::kInputCount; ++i) {
        CAudio_InData &in = program.input(i);
        if (in.gateOff != 0)
            in.gateThreshold = 0;
        for (int f = 0; f < in.eq.count(); ++f)
            in.eq.filter(f).freqShadow = in.eq.filter(f).freq;
    }
    for (int o = 0; o < DataDefine::kOutputCount; ++o) {
        CAudio_OutData &out = program.output(o);
        for (int f = 0; f < out.eq.count(); ++f)
            out.eq.filter(f).freqShadow = out.eq.filter(f).freq;
    }
}

void ShapedPrograms::asTheUnitKeepsIt(CDeviceProgram &program)
{
    for (CDeviceInRecord &in : program.inputs) {
        if (in.gateOff != 0)
            in.gateThreshold = 0;
    }
}
