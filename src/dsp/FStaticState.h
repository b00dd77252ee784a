#pragma once

#include <QRect>
#include <QSize>

#include <array>

class CAudio_Data;
class CEQ;
class CFilter;

/// What the response graph shows and which filter the mouse holds: the program, the mode,
/// the edited channels and the plot's layout, with the queries painting and dragging share.
class CFStaticState {
public:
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

    /// Lays the plot out inside a widget of this size and hands its size to the program.
    void layout(QSize widgetSize);
    bool laidOutFor(QSize widgetSize) const;
    /// Re-adds the shown channels' sums from their stored filter responses.
    void refreshCurves();
    void updateEditedCurve();
    void clearDrag();

    CAudio_Data *program = nullptr;
    int mode = 0;
    int input = 0;
    int output = 0;
    int current = -1;      // filter under the mouse or dragged
    int selectedBand = -1; // filter whose editor row last changed
    int hoverBand = -1;    // last filter the mouse was over; named in the report
    bool overHandle = false;
    bool dragChanged = false; // a drag changed a value since the last report
    bool inputCurvesHidden = false;
    QRect plotRect;
    std::array<int, 27> gridX{};
};
