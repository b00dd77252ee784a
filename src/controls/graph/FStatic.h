#pragma once

#include "controls/graph/FStaticMouse.h"
#include "controls/graph/FStaticState.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class CAudio_Data;

/// The response graph: scale, grid and the channel curves of a program, the edited
/// channel's band or crossover handles, and mouse dragging of those handles. Drags go
/// through the filter setters, so the link sends them like any other edit. The widget holds
/// the configuration and the change report; CFStaticState, CFStaticPainter and CFStaticMouse
/// hold the state, the drawing and the dragging.
class CFStatic : public QWidget {
    Q_OBJECT

public:
    /// Drawing and mouse modes: what an open editor asks the graph to show and let drag.
    enum Mode {
        Plain = 0,       // main view, no editor: grid and the shown channel curves
        InputEq = 1,     // input bands and their bandwidth handles
        OutputEq = 2,    // output bands; bandwidth handles of peaking bands
        Crossover = 3,   // the output's high-pass "H" and low-pass "L" handles
        InputLevel = 5,  // gain and delay pages of an input: no mouse
        OutputLevel = 6, // gain and delay pages of an output: no mouse
    };

    explicit CFStatic(QWidget *parent = nullptr);

    /// The program whose channels are drawn; laid out for this widget's plot at once.
    void setProgram(CAudio_Data *program);
    CAudio_Data *program() const { return m_state.program; }
    /// The edited input and output; each lays out that channel and drops the hovered filter.
    void setInput(int index);
    void setOutput(int index);
    int input() const { return m_state.input; }
    int output() const { return m_state.output; }
    void setMode(int mode);
    int mode() const { return m_state.mode; }

    /// The editor that receives change reports; nullptr clears it. A change made while no
    /// owner is registered is never reported.
    void setOwner(QObject *owner);
    QObject *owner() const { return m_owner; }

    using QWidget::repaint;
    /// Redraws with this filter of the edited channel shaded and labelled (-1 = none).
    void repaint(int selectedBand);
    int selectedBand() const { return m_state.selectedBand; }

    /// While set, modes 0 and 3 leave the input curves out.
    void setInputCurvesHidden(bool hidden);
    bool inputCurvesHidden() const { return m_state.inputCurvesHidden; }

    /// Index in the edited channel's filter array of the filter under the mouse or being
    /// dragged (-1 = none), and of the last one hovered.
    int currentFilter() const { return m_state.current; }
    int hoverBand() const { return m_state.hoverBand; }
    bool isOverHandle() const { return m_state.overHandle; }
    bool isDragging() const;
    /// The plotting area inside the widget (margins 35 left, 10 top, 10 right, 20 bottom).
    QRect plotRect() const { return m_state.plotRect(); }
    /// The mapping between the plot and frequency and level, for this widget's size.
    const CGraphMap &map() const { return m_state.map; }
    /// Where a filter's handles and label sit on this graph.
    CFilterHandles handlesOf(const CFilter &f) const { return m_state.handlesOf(f); }
    /// The points of a channel's curve as this graph draws them.
    std::array<QPointF, DataDefine::kGridPoints> channelCurve(bool isInput, int index) const
    {
        return m_state.channelCurve(isInput, index);
    }
    /// The part of the current filter being dragged.
    CFStaticState::Grip dragGrip() const { return m_state.drag; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// Period of the change report.
    static constexpr int kReportPeriodMs = 100;

signals:
    /// A drag changed this filter of the edited channel since the last report; sent at
    /// most once per report period, and only while an owner is registered.
    void bandDragged(int band);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void onReportTimerTimeout();

    CFStaticState m_state;
    CFStaticMouse m_mouse{m_state, *this};
    QPointer<QObject> m_owner;
    QTimer m_reportTimer;
};
