/*
 * Answers the questions that the painter and the mouse handler share about the graph. The mode
 * chooses the edited side: Plain, InputEq and InputLevel edit the input chosen by input, and every
 * other mode edits the output chosen by output. editedEq and editedFilter turn that choice into
 * pointers, null when no program is loaded or an index is out of range. layout rebuilds the plot
 * map and the grid-line positions for a widget size.
 */
#include "controls/graph/FStaticState.h"

#include "controls/graph/FStatic.h"
#include "controls/graph/GraphColours.h"
#include "dsp/EQ.h"
#include "model/Audio_Data.h"
#include "scales/DataDefine.h"

#include <algorithm>

using namespace GraphColours;
namespace DD = DataDefine;

bool CFStaticState::editsInput() const
{
    return mode == CFStatic::Plain || mode == CFStatic::InputEq || mode == CFStatic::InputLevel;
}

bool CFStaticState::mouseMode() const
{
    return mode == CFStatic::InputEq || mode == CFStatic::OutputEq || mode == CFStatic::Crossover;
}

CEQ *CFStaticState::editedEq() const
{
    if (!program)
        return nullptr;
    return editsInput() ? &program->input(input).eq : &program->output(output).eq;
}

CFilter *CFStaticState::editedFilter(int index) const
{
    CEQ *eq = editedEq();
    if (!eq || index < 0 || index >= eq->count())
        return nullptr;
    return &eq->filter(index);
}

bool CFStaticState::bandwidthHandlesShown(const CFilter &f) const
{
    // only a peaking band's width reaches its response; a shelf's handles would move nothing
    return (mode == CFStatic::InputEq || mode == CFStatic::OutputEq) && f.isBand && f.type == CFilter::Peaking;
}

bool CFStaticState::isDragging() const
{
    // A drag counts only while its filter still exists, so a drag left over after a program or
    // mode change does not block leave.
    return drag != Grip::None && editedFilter(current);
}

bool CFStaticState::channelShown(bool isInput, int index) const
{
    // program is dereferenced without a check, so a caller must have a program loaded; the painter
    // calls this only when one is.
    const bool enabled = isInput ? program->input(index).enabled : program->output(index).enabled;
    if (!enabled)
        return false;
    if (isInput && inputCurvesHidden && (mode == CFStatic::Plain || mode == CFStatic::Crossover))
        return false;
    if (mode != CFStatic::Plain && isInput == editsInput() && index == (isInput ? input : output))
        return true; // the edited channel is always drawn
    // the overlay flags of the edited (or, in mode 0, the current input's) record choose
    if (editsInput()) {
        const CAudio_InData &ref = program->input(input);
        return isInput ? ref.overlayIn[index] != 0 : ref.overlayOut[index] != 0;
    }
    const CAudio_OutData &ref = program->output(output);
    return isInput ? ref.overlayIn[index] != 0 : ref.overlayOut[index] != 0;
}

int CFStaticState::shadedFilter() const
{
    if (!mouseMode())
        return -1;
    if (current >= 0)
        return current;
    // With nothing hovered, the selected band is shaded, but only if it indexes a filter of the
    // edited EQ.
    return editedFilter(selectedBand) ? selectedBand : -1;
}

std::array<QPointF, DD::kGridPoints> CFStaticState::channelCurve(bool isInput, int index) const
{
    if (isInput) {
        const CAudio_InData &channel = program->input(index);
        return map.channelCurve(channel.eq.sumBands(), DD::baselineGainDb(channel.gain, channel.modelCode));
    }
    const CAudio_OutData &channel = program->output(index);
    return map.channelCurve(channel.eq.sumAll(), DD::baselineGainDb(channel.gain, channel.modelCode));
}

void CFStaticState::layout(QSize widgetSize)
{
    map = CGraphMap::forWidget(widgetSize);
    // Grid-line positions depend only on the plot width, so they are computed here once per layout
    // rather than on every paint.
    for (int i = 0; i < kGridLines; ++i)
        gridX[i] = map.x(gridFrequency(i));
}

void CFStaticState::clearDrag()
{
    // current is left alone, so the next hover update decides it.
    hit = Grip::None;
    drag = Grip::None;
}
