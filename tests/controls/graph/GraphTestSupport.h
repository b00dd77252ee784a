#pragma once

#include "controls/graph/FStatic.h"
#include "model/Audio_Data.h"

#include <QColor>
#include <QImage>
#include <QPoint>

/// A program drawn by a graph of the 4x8 screen's size, shown offscreen, with the
/// mouse helpers the graph tests share.
struct GraphFixture {
    GraphFixture();
    CAudio_Data program;
    CFStatic graph;

    int plotW() const { return graph.plotRect().width(); }
    int plotH() const { return graph.plotRect().height(); }
    /// Widget position of a frequency and level on the plot.
    QPoint at(double hz, double db) const;
    QPoint xAt(double hz, int y) const { return QPoint(at(hz, 0.0).x(), y); }
    CFilter &inputFilter(int channel, int index) { return program.input(channel).eq.filter(index); }
    CFilter &outputFilter(int channel, int index) { return program.output(channel).eq.filter(index); }
    QImage render();
    /// Centre of a filter's handle and of its lower (0) or upper (1) bandwidth handle, as
    /// the graph places them.
    QPoint handleCentre(const CFilter &f) const;
    QPoint bandwidthHandleCentre(const CFilter &f, int side) const;
    /// The rectangles the graph places for a filter.
    QRect handleRect(const CFilter &f) const;
    QRect bandwidthRect(const CFilter &f, int side) const;
    QRect labelRect(const CFilter &f) const;
};

/// The mouse passing over the widget with no button held.
void hover(QWidget *widget, QPoint pos);
/// Press at from, move in steps to to, release there.
void drag(QWidget *widget, QPoint from, QPoint to, int steps = 8);

/// Pixels of region whose colour lies within tolerance (per channel) of colour.
int countColour(const QImage &image, const QRect &region, const QColor &colour, int tolerance = 0);
