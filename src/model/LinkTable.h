#pragma once

#include "scales/DataDefine.h"

#include <array>
#include <string>
#include <vector>

class CAudio_InData;
class CAudio_OutData;

/// Which channels of one program are linked: a group number for each of inputs A..D and
/// outputs 1..8, and the records they stand for. Channels of the same side with equal
/// group numbers are linked; after a reset every channel is alone in its own group.
class CLinkTable {
public:
    CLinkTable();

    void reset();
    void bindInput(int index, CAudio_InData *record);
    void bindOutput(int index, CAudio_OutData *record);

    int inputGroup(int index) const { return m_inputGroup[index]; }
    int outputGroup(int index) const { return m_outputGroup[index]; }
    void setInputGroup(int index, int group) { m_inputGroup[index] = group; }
    void setOutputGroup(int index, int group) { m_outputGroup[index] = group; }

    /// "Link A".."Link D" and "Link 1".."Link 8".
    static std::string inputGroupName(int group);
    static std::string outputGroupName(int group);

    /// Another input / output shares this channel's group.
    bool inputIsLinked(int index) const;
    bool outputIsLinked(int index) const;
    /// The other records of the channel's group, in index order.
    std::vector<CAudio_InData *> inputsLinkedTo(int index) const;
    std::vector<CAudio_OutData *> outputsLinkedTo(int index) const;

private:
    std::array<int, DataDefine::kInputCount> m_inputGroup{};
    std::array<int, DataDefine::kOutputCount> m_outputGroup{};
    std::array<CAudio_InData *, DataDefine::kInputCount> m_inputs{};
    std::array<CAudio_OutData *, DataDefine::kOutputCount> m_outputs{};
};
