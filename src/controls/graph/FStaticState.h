#pragma once

#include "controls/graph/FilterHandles.h"
#include "controls/graph/GraphMap.h"
#include "scales/DataDefine.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>

class CAudio_Data;
class CEQ;
class CFilter;

/// What the response graph shows and which filter the mouse holds: the program, the mode,
/// the edited channels, the plot's mapping, the hovered and dragged handle, with the
/// queries painting and dragging share.
class CFStaticState {
public:
    /// The part of the current filter under the mouse or being dragged.
    enum class Grip { None, Handle, Lower, Upper };

    bool editsInput() const;
    /// Modes whose handles the mouse may drag.
    bool mouseMode() const;
    CEQ *editedEq() const;
    CFilter *editedFilter(int index) const;
    bool bandwidthHandlesShown(const CFilter &f) const;
    bool isDragging() const;
    bool channelShown(bool isInput, int index) const;
    /// The filter drawn shaded and labelled: the one under the mouse, else the selected band.
    int shadedFilter() const;
    /// Where this filter's handles and label sit on the plot.
    CFilterHandles handlesOf(const CFilter &f) const { return CFilterHandles(map, f); }
    /// The curve drawn for a channel: inputs sum their bands, outputs their crossovers as
    /// well, moved by the channel's gain; re-added from the stored responses on each call.
    std::array<QPointF, DataDefine::kGridPoints> channelCurve(bool isInput, int index) const;

    /// Lays the plot out inside a widget of this size.
    void layout(QSize widgetSize);
    bool laidOutFor(QSize widgetSize) const { return map == CGraphMap::forWidget(widgetSize); }
    QRect plotRect() const { return map.plotRect(); }
    void clearDrag();

    CAudio_Data *program = nullptr;
    int mode = 0;
    int input = 0;
    int output = 0;
    int current = -1;      // filter under the mouse or dragged
    int selectedBand = -1; // filter whose editor row last changed
    int hoverBand = -1;    // last filter the mouse was over; named in the report
    bool overHandle = false;
    Grip hit = Grip::None;    // part of the current filter under the mouse
    Grip drag = Grip::None;   // part of the current filter being dragged
    QPoint grabOffset;        // mouse less handle centre when a handle drag starts
    bool dragChanged = false; // a drag changed a value since the last report
    bool inputCurvesHidden = false;
    CGraphMap map{3, 1};
    std::array<int, 27> gridX{};
};
