/*
 * Holds one program's inputs and outputs, ties them to the program's link table, applies a model's
 * channel limits, and converts to and from the stored device program. firstChange scans the change
 * flags in a fixed order and clearChange lowers only the flag it names, so a caller pairs the two,
 * as nextChangedFrame does, to send one change at a time. Lowering an output's high-pass flag in
 * Auto timing raises its dynamics flag, which the same scan reaches later for that output.
 */
#include "model/Audio_Data.h"

#include <algorithm>
#include <vector>

namespace {

// Bounds for setGeneratorFreq: 5 becomes 20 and 30000 becomes 20000.
constexpr int kGeneratorMinHz = 20;
constexpr int kGeneratorMaxHz = 20000;

} // namespace

CAudio_Data::CAudio_Data()
{
    // The input and output sets have named, coloured and indexed their records (naming
    // raises each record's name flag, the filters raise their own); the owner lowers the
    // flags with clearChangeFlags when it does not want the defaults sent.
    bindChannels();
}

// Each record is registered in links and gets a pointer to it. links is a member, so those
// pointers live as long as this program, and copying is deleted so no second object shares them.
void CAudio_Data::bindChannels()
{
    for (int n = 0; n < CAudio_InRoute::count(); ++n) {
        links.bindInput(n, &m_inputs.at(n));
        m_inputs.at(n).setLinkTable(&links);
    }
    for (int n = 0; n < CAudio_OutRoute::count(); ++n) {
        links.bindOutput(n, &m_outputs.at(n));
        m_outputs.at(n).setLinkTable(&links);
    }
}

void CAudio_Data::setModel(int code)
{
    modelCode = code;

    // Channels the model lacks are switched off and hidden from every other channel's
    // overlay; nothing is ever switched back on here.
    std::vector<int> offInputs;
    std::vector<int> offOutputs;
    // Only these two model codes switch channels off; any other code leaves both lists empty and
    // only spreads the code.
    if (code == DataDefine::kModel2x4) {
        offInputs = {2, 3};
        offOutputs = {4, 5, 6, 7};
    } else if (code == DataDefine::kModel3x6) {
        offInputs = {3};
        offOutputs = {6, 7};
    }
    // A generic lambda, so one body serves input and output records, which are different types.
    auto hide = [&](auto &channel) {
        for (int i : offInputs)
            channel.overlayIn[i] = 0;
        for (int o : offOutputs)
            channel.overlayOut[o] = 0;
    };
    for (int n = 0; n < CAudio_InRoute::count(); ++n)
        hide(m_inputs.at(n));
    for (int n = 0; n < CAudio_OutRoute::count(); ++n)
        hide(m_outputs.at(n));
    for (int i : offInputs)
        m_inputs.at(i).enabled = 0;
    for (int o : offOutputs)
        m_outputs.at(o).enabled = 0;

    // setModelCode passes the code on to every filter and raises no change flag.
    for (int n = 0; n < CAudio_InRoute::count(); ++n)
        m_inputs.at(n).setModelCode(code);
    for (int n = 0; n < CAudio_OutRoute::count(); ++n)
        m_outputs.at(n).setModelCode(code);
}

void CAudio_Data::setGeneratorFreq(int hz)
{
    generatorFreq = std::clamp(hz, kGeneratorMinHz, kGeneratorMaxHz);
}

void CAudio_Data::copyFrom(const CAudio_Data &other)
{
    if (&other == this)
        return;
    // Copies only the name and the channels; the model, program-wide settings, links and unit
    // address stay as they are.
    name = other.name;
    m_inputs.copyFrom(other.m_inputs);
    m_outputs.copyFrom(other.m_outputs);
}

void CAudio_Data::loadFromDevice(const CDeviceProgram &program)
{
    name = program.name;
    for (int n = 0; n < CAudio_InRoute::count(); ++n)
        m_inputs.at(n).loadFromDevice(program.inputs[n]);
    for (int n = 0; n < CAudio_OutRoute::count(); ++n)
        m_outputs.at(n).loadFromDevice(program.outputs[n]);
    // Kept so that toDevice writes the unit's spare byte back unchanged.
    deviceSpare = program.spare;
}

CDeviceProgram CAudio_Data::toDevice() const
{
    CDeviceProgram program;
    program.name = name;
    for (int n = 0; n < CAudio_InRoute::count(); ++n)
        program.inputs[n] = m_inputs.at(n).toDevice();
    for (int n = 0; n < CAudio_OutRoute::count(); ++n)
        program.outputs[n] = m_outputs.at(n).toDevice();
    program.spare = deviceSpare;
    return program;
}

std::string CAudio_Data::inputTypeText(int n) const
{
    if (n < 0 || n >= CAudio_InRoute::count())
        return std::string();
    // Inputs 0 and 1 read the A/B flag, 2 and up the C/D flag; an index out of range gives an
    // empty string.
    return DataDefine::inputTypeText(n < 2 ? inputTypeAB : inputTypeCD);
}

// ---- change tracking ---------------------------------------------------------------

CAudio_Data::Change CAudio_Data::firstChange() const
{
    for (int n = 0; n < CAudio_InRoute::count(); ++n) {
        const CAudio_InData &input = m_inputs.at(n);
        if (input.nameDirty)
            return {Change::InputName, n, 0};
        if (input.mainDirty)
            return {Change::InputMain, n, 0};
        if (input.gateDirty)
            return {Change::InputGate, n, 0};
        // Inputs scan the whole filter set, crossover filters included, under the one InputFilter
        // kind.
        for (int f = 0; f < input.eq.count(); ++f)
            if (input.eq.filter(f).changed)
                return {Change::InputFilter, n, f};
    }
    for (int n = 0; n < CAudio_OutRoute::count(); ++n) {
        const CAudio_OutData &output = m_outputs.at(n);
        if (output.nameDirty)
            return {Change::OutputName, n, 0};
        if (output.mainDirty)
            return {Change::OutputMain, n, 0};
        // Outputs scan only the bands here; the last two filters, high-pass then low-pass, follow
        // under the crossover kind.
        for (int b = 0; b < output.eq.bandCount(); ++b)
            if (output.eq.filter(b).changed)
                return {Change::OutputBand, n, b};
        // One crossover command carries both filters, but each flag is lowered on its own.
        const int highPass = output.eq.count() - 2;
        const int lowPass = output.eq.count() - 1;
        if (output.eq.filter(highPass).changed)
            return {Change::OutputCrossover, n, highPass};
        if (output.eq.filter(lowPass).changed)
            return {Change::OutputCrossover, n, lowPass};
        if (output.dynDirty)
            return {Change::OutputDynamics, n, 0};
    }
    // A default Change has kind None, which clearChange ignores and nextChangedFrame answers with
    // a level poll.
    return {};
}

void CAudio_Data::clearChange(const Change &change)
{
    const bool isInput = change.kind == Change::InputName || change.kind == Change::InputMain
                         || change.kind == Change::InputGate || change.kind == Change::InputFilter;
    const int channelCount = isInput ? CAudio_InRoute::count() : CAudio_OutRoute::count();
    // A hand-built or stale change whose channel is outside its side's count lowers nothing.
    if (change.kind == Change::None || change.channel < 0 || change.channel >= channelCount)
        return;

    if (isInput) {
        CAudio_InData &input = m_inputs.at(change.channel);
        switch (change.kind) {
        case Change::InputName: input.nameDirty = 0; break;
        case Change::InputMain: input.mainDirty = 0; break;
        case Change::InputGate: input.gateDirty = 0; break;
        default:
            if (change.filter >= 0 && change.filter < input.eq.count())
                input.eq.filter(change.filter).setChanged(0);
            break;
        }
        return;
    }
    CAudio_OutData &output = m_outputs.at(change.channel);
    switch (change.kind) {
    case Change::OutputName: output.nameDirty = 0; break;
    case Change::OutputMain: output.mainDirty = 0; break;
    case Change::OutputDynamics: output.dynDirty = 0; break;
    default:
        // Covers the band and crossover kinds. Raising dynDirty after the high-pass flag is
        // lowered works because dynamics comes after the crossover in firstChange's order for the
        // same output, so the limiter frame follows the crossover frames.
        if (change.filter >= 0 && change.filter < output.eq.count())
            output.eq.filter(change.filter).setChanged(0);
        // In "Auto" timing the limiter's attack follows the high-pass frequency, and the unit
        // takes the attack only from a dynamics frame: one follows the crossover frame.
        if (change.kind == Change::OutputCrossover && change.filter == output.eq.count() - 2 && output.dynTiming)
            output.dynDirty = 1;
        break;
    }
}

void CAudio_Data::clearChangeFlags()
{
    // Lowers every flag on every channel, filter flags included, and sends nothing.
    for (int n = 0; n < CAudio_InRoute::count(); ++n)
        m_inputs.at(n).clearChangeFlags();
    for (int n = 0; n < CAudio_OutRoute::count(); ++n)
        m_outputs.at(n).clearChangeFlags();
}
