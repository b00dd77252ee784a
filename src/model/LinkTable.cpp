/*
 * Keeps, per side, one group number for each channel and a pointer to each channel's record; two
 * channels of a side are linked only because they hold equal numbers. The constructor resets the
 * numbers, records are bound afterwards, and the queries compare numbers and collect the bound
 * records of a group.
 */
#include "model/LinkTable.h"

namespace {

// Group numbers are checked against the channel ranges too, since a reset numbers each group like
// its channel.
bool validInput(int index) { return index >= 0 && index < DataDefine::kInputCount; }
bool validOutput(int index) { return index >= 0 && index < DataDefine::kOutputCount; }

} // namespace

CLinkTable::CLinkTable()
{
    reset();
}

void CLinkTable::reset()
{
    // Every channel alone in the group numbered like itself: nothing is linked.
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        m_inputGroup[n] = n;
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        m_outputGroup[n] = n;
}

// An index out of range is ignored; binding a null record leaves the member unbound, so the linked
// lists skip it.
void CLinkTable::bindInput(int index, CAudio_InData *record)
{
    if (validInput(index))
        m_inputs[index] = record;
}

void CLinkTable::bindOutput(int index, CAudio_OutData *record)
{
    if (validOutput(index))
        m_outputs[index] = record;
}

std::string CLinkTable::inputGroupName(int group)
{
    return validInput(group) ? "Link " + DataDefine::inputLetter(group) : std::string();
}

std::string CLinkTable::outputGroupName(int group)
{
    return validOutput(group) ? "Link " + DataDefine::outputDigit(group) : std::string();
}

bool CLinkTable::inputIsLinked(int index) const
{
    if (!validInput(index))
        return false;
    // A scan over the whole side: with inputs in groups 0, 0, 2, 3, input 1 is linked because
    // input 0 shares group 0, while input 2 is not.
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        if (n != index && m_inputGroup[n] == m_inputGroup[index])
            return true;
    return false;
}

bool CLinkTable::outputIsLinked(int index) const
{
    if (!validOutput(index))
        return false;
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        if (n != index && m_outputGroup[n] == m_outputGroup[index])
            return true;
    return false;
}

std::vector<CAudio_InData *> CLinkTable::inputsLinkedTo(int index) const
{
    std::vector<CAudio_InData *> linked;
    if (!validInput(index))
        return linked;
    // A group member without a bound record is skipped: there is nothing to follow into.
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        if (n != index && m_inputGroup[n] == m_inputGroup[index] && m_inputs[n])
            linked.push_back(m_inputs[n]);
    return linked;
}

std::vector<CAudio_OutData *> CLinkTable::outputsLinkedTo(int index) const
{
    std::vector<CAudio_OutData *> linked;
    if (!validOutput(index))
        return linked;
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        if (n != index && m_outputGroup[n] == m_outputGroup[index] && m_outputs[n])
            linked.push_back(m_outputs[n]);
    return linked;
}
