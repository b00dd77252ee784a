/*
 * Answers the response graph's questions about what is edited and drawn, all from the program
 * pointer, the mode and the chosen input and output indices held in the state. editedEq picks the
 * input or output channel's EQ by mode. editedFilter, isDragging, shadedFilter and clearDrag all
 * work through editedEq, so a missing program or an out-of-range index gives "no filter" rather
 * than a bad reference. layout turns a widget size into the plot rectangle and grid X positions
 * and passes a changed plot size on to the program. laidOutFor lets a caller skip that work.
 * refreshCurves and updateEditedCurve ask the channels to re-sum their curves.
 */
#include "dsp/FStaticState.h"

#include "dsp/EQ.h"
#include "dsp/FStatic.h"
#include "dsp/GraphColours.h"
#include "model/Audio_Data.h"
#include "model/DataDefine.h"

#include <algorithm>

using namespace GraphColours;
namespace DD = DataDefine;

// Plain, InputEq and InputLevel edit the input chosen by `input`; every other mode edits the
// output chosen by `output`.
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
    // With no program there is nothing to edit, and the callers below pass the null on as "no
    // filter".
    if (!program)
        return nullptr;
    return editsInput() ? &program->input(input).eq : &program->output(output).eq;
}

CFilter *CFStaticState::editedFilter(int index) const
{
    CEQ *eq = editedEq();
    // Checking the index against the EQ's count lets -1, the "none" value of current and
    // selectedBand, come back as null.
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
    // When no filter is under the mouse, current is -1 and no drag is reported.
    const CFilter *f = editedFilter(current);
    return f && (f->dragHandle || f->dragLower || f->dragUpper);
}

bool CFStaticState::channelShown(bool isInput, int index) const
{
    // Unlike editedEq, this reads program directly, so a program must be set. A disabled channel
    // is never drawn, not even the edited one.
    const bool enabled = isInput ? program->input(index).enabled : program->output(index).enabled;
    if (!enabled)
        return false;
    if (isInput && inputCurvesHidden && (mode == CFStatic::Plain || mode == CFStatic::Crossover))
        return false;
    // Plain mode skips this test, so even the current input falls to its own overlay flags. For
    // example, in InputEq with input 2, output 5 is shown only if input 2's overlayOut[5] is set.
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
    // The selected band is used only while it still names a filter of the edited EQ.
    return editedFilter(selectedBand) ? selectedBand : -1;
}

void CFStaticState::layout(QSize widgetSize)
{
    // The floors of 3 and 1 keep the plot non-empty even when the widget is smaller than its
    // margins.
    plotRect = QRect(kMarginLeft, kMarginTop, std::max(3, widgetSize.width() - kMarginLeft - kMarginRight),
                     std::max(1, widgetSize.height() - kMarginTop - kMarginBottom));
    const int w = plotRect.width();
    for (int i = 0; i < kGridLines; ++i)
        gridX[i] = DD::freqToX(gridFrequency(i), w) + kMarginLeft;
    // The program is told only of a real change, with the height passed first.
    if (program && (program->plotWidth != w || program->plotHeight != plotRect.height()))
        program->setPlotSize(plotRect.height(), w);
}

bool CFStaticState::laidOutFor(QSize widgetSize) const
{
    // This repeats layout's arithmetic, so it is true exactly when layout would give the same
    // rectangle.
    return plotRect.width() == std::max(3, widgetSize.width() - kMarginLeft - kMarginRight)
           && plotRect.height() == std::max(1, widgetSize.height() - kMarginTop - kMarginBottom);
}

void CFStaticState::refreshCurves()
{
    // Editors change filters through their setters; the channel sum is re-added here from
    // the stored responses, which costs far less than a single response.
    for (int n = 0; n < DD::kInputCount; ++n)
        if (channelShown(true, n))
            program->input(n).updateCurve();
    for (int n = 0; n < DD::kOutputCount; ++n)
        if (channelShown(false, n))
            program->output(n).updateCurve();
}

void CFStaticState::updateEditedCurve()
{
    // Only the edited channel is re-summed, which is enough after one of its filters changes.
    if (editsInput())
        program->input(input).updateCurve();
    else
        program->output(output).updateCurve();
}

void CFStaticState::clearDrag()
{
    CEQ *eq = editedEq();
    if (!eq)
        return;
    for (int i = 0; i < eq->count(); ++i) {
        CFilter &f = eq->filter(i);
        // This clears the drag and hit flags of the edited EQ only, so isDragging is false
        // afterwards; the other side's filters keep theirs.
        f.dragHandle = f.dragLower = f.dragUpper = 0;
        f.hitHandle = f.hitLower = f.hitUpper = 0;
    }
}
