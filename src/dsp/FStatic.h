#pragma once

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <array>

class CAudio_Data;
class CEQ;
class CFilter;
class QPainter;

/// The response graph: scale, grid and the channel curves of a program, the edited
/// channel's band or crossover handles, and mouse dragging of those handles. Drags go
/// through the filter setters, so the link sends them like any other edit.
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
    CAudio_Data *program() const { return m_program; }
    /// The edited input and output; each lays out that channel and drops the hovered filter.
    void setInput(int index);
    void setOutput(int index);
    int input() const { return m_input; }
    int output() const { return m_output; }
    void setMode(int mode);
    int mode() const { return m_mode; }

    /// The editor that receives change reports; nullptr clears it. A change made while no
    /// owner is registered is never reported.
    void setOwner(QObject *owner);
    QObject *owner() const { return m_owner; }

    using QWidget::repaint;
    /// Redraws with this filter of the edited channel shaded and labelled (-1 = none).
    void repaint(int selectedBand);
    int selectedBand() const { return m_selectedBand; }

    /// While set, modes 0 and 3 leave the input curves out.
    void setInputCurvesHidden(bool hidden);
    bool inputCurvesHidden() const { return m_inputCurvesHidden; }

    /// Index in the edited channel's filter array of the filter under the mouse or being
    /// dragged (-1 = none), and of the last one hovered.
    int currentFilter() const { return m_current; }
    int hoverBand() const { return m_hoverBand; }
    bool isOverHandle() const { return m_overHandle; }
    bool isDragging() const;
    /// The plotting area inside the widget (margins 35 left, 10 top, 10 right, 20 bottom).
    QRect plotRect() const { return m_plotRect; }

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
    // ---- state ----
    bool editsInput() const;
    bool mouseMode() const;
    CEQ *editedEq() const;
    CFilter *editedFilter(int index) const;
    bool bandwidthHandlesShown(const CFilter &f) const;
    bool channelShown(bool isInput, int index) const;
    void layoutGraph();
    void refreshCurves();
    void updateEditedCurve();
    void clearDrag();

    // ---- mouse ----
    int handleAt(QPoint pos) const;
    void updateHover(QPoint pos);
    bool dragBand(CFilter &f, QPoint pos);
    bool dragBandwidth(CFilter &f, QPoint pos, bool upper);
    bool dragCrossover(CFilter &f, QPoint pos);
    void onReportTimerTimeout();

    // ---- painting ----
    void paintScale(QPainter &p) const;
    void paintPlotArea(QPainter &p) const;
    void paintSelected(QPainter &p) const;
    void paintGrid(QPainter &p) const;
    void paintCurves(QPainter &p) const;
    void paintChannel(QPainter &p, bool isInput, int index) const;
    void paintBandNumbers(QPainter &p) const;
    void paintCrossoverHandles(QPainter &p) const;
    void paintBandwidthHandles(QPainter &p) const;
    void paintLabel(QPainter &p) const;
    int shadedFilter() const;

    CAudio_Data *m_program = nullptr;
    int m_mode = Plain;
    int m_input = 0;
    int m_output = 0;
    int m_current = -1;      // filter under the mouse or dragged
    int m_selectedBand = -1; // filter whose editor row last changed
    int m_hoverBand = -1;    // last filter the mouse was over; named in the report
    bool m_overHandle = false;
    bool m_dragChanged = false; // a drag changed a value since the last report
    bool m_inputCurvesHidden = false;
    QPointer<QObject> m_owner;
    QTimer m_reportTimer;
    QRect m_plotRect;
    std::array<int, 27> m_gridX{};
};
