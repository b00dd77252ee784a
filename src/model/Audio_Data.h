#pragma once

#include "model/Audio_InRoute.h"
#include "model/Audio_OutRoute.h"
#include "model/DeviceProgram.h"
#include "model/LinkTable.h"
#include "model/SendData.h"

#include <array>
#include <string>

/// One complete program: a name, inputs A..D, outputs 1..8, the program-wide settings,
/// its link table and input types. Builds the frames that carry it to the unit.
class CAudio_Data {
public:
    CAudio_Data();
    CAudio_Data(const CAudio_Data &) = delete;
    CAudio_Data &operator=(const CAudio_Data &) = delete;

    // ---- parameters ----
    std::string name = "NewProgram";
    int modelCode = DataDefine::kModelDefault;
    int unitAddress = 0;       // address byte of every frame built for this program
    int generatorFreq = 1000;  // Hz, 20..20000
    int generatorMode = 0;     // 0 normal, 1 pink noise, 2 tone
    int airTemp = 25;          // degrees C, sent with the temperature command
    std::array<std::string, 9> textSlot{}; // 0..3 aux texts, 4..7 interface lines, 8 seven-character text
    int programCount = 30;
    int backlight = 0;
    std::array<int, 4> settingsWords{};
    int inputTypeAB = 0;       // nonzero = inputs A and B are digital
    int inputTypeCD = 0;
    uint8_t deviceSpare = 0;   // the stored program's spare byte, kept for the unit
    CLinkTable links;
    /// Band frequencies of the last image built or decoded, for the EQ editor's stepping.
    std::array<std::array<int, DataDefine::kInputBands>, DataDefine::kInputCount> inputBandFreqs{};
    std::array<std::array<int, DataDefine::kOutputBands>, DataDefine::kOutputCount> outputBandFreqs{};

    CAudio_InData &input(int n) { return m_inputs.at(n); }
    const CAudio_InData &input(int n) const { return m_inputs.at(n); }
    CAudio_OutData &output(int n) { return m_outputs.at(n); }
    const CAudio_OutData &output(int n) const { return m_outputs.at(n); }
    CAudio_InRoute &inputs() { return m_inputs; }
    const CAudio_InRoute &inputs() const { return m_inputs; }
    CAudio_OutRoute &outputs() { return m_outputs; }
    const CAudio_OutRoute &outputs() const { return m_outputs; }

    /// Stores the code, switches off what the model lacks, copies it into every channel
    /// and filter. Never switches a channel back on.
    void setModel(int code);
    int model() const { return modelCode; }
    void setGeneratorFreq(int hz); // clamps to 20..20000

    /// Name, then every input and output by full copy.
    void copyFrom(const CAudio_Data &other);
    void loadFromDevice(const CDeviceProgram &program);
    CDeviceProgram toDevice() const;

    /// "Digital" or "Analog" from the flag of input n's pair.
    std::string inputTypeText(int n) const;

    // ---- change tracking, in the fixed order the link sends changes ----
    struct Change {
        enum Kind { None, InputName, InputMain, InputGate, InputFilter,
                    OutputName, OutputMain, OutputBand, OutputCrossover, OutputDynamics };
        Kind kind = None;
        int channel = 0;
        int filter = 0; // filter array position for the filter kinds
    };
    /// The first raised flag: inputs 0..3 (name, main, gate, filters 0..9), then outputs
    /// 0..7 (name, main, bands 0..5, high-pass, low-pass, dynamics).
    Change firstChange() const;
    /// Lowers only the flag that the change names.
    void clearChange(const Change &change);
    void clearChangeFlags();

    // ---- frames (built from this program's fields) ----
    CSendData makeInputEqBand(int input, int filter) const;
    CSendData makeInputMain(int input) const;
    CSendData makeInputGate(int input) const;
    CSendData makeInputName(int input) const;
    CSendData makeOutputEqBand(int output, int band) const;
    CSendData makeOutputMain(int output) const;
    CSendData makeOutputCrossover(int output) const;
    CSendData makeOutputLimiter(int output) const;
    CSendData makeOutputName(int output) const;
    CSendData makeInputImage(int slot, int input) const;
    CSendData makeOutputImage(int slot, int output) const;
    /// Records a channel's band frequencies in the band-frequency table the EQ editor steps
    /// from; done for each channel image sent (block 1 input, 2 output). The builders
    /// themselves change nothing.
    void noteSentBands(int block, int channel);
    CSendData makeChannelRead(int slot, int block, int channel, int param) const;
    CSendData makeProgramName(int slot) const;
    CSendData makeProgramDelete(int slot) const;
    CSendData makeSignalGenerator() const;
    CSendData makeInputTypeSelect() const;
    CSendData makeInterfaceText() const;
    CSendData makeBacklight() const;
    CSendData makeTemperature() const;
    CSendData makeSystemRead(int code, int slot) const;
    CSendData makeLevelPoll() const;
    /// The frame of the first changed parameter, clearing only its flag; else a level poll.
    CSendData nextChangedFrame();

private:
    void bindChannels();
    CAudio_InRoute m_inputs;
    CAudio_OutRoute m_outputs;
};
