/*
 * Gives graph tests a shown, exposed graph widget bound to a program, plus helpers that turn
 * frequencies and levels into widget pixels, drive the mouse and count painted colours. render
 * starts from a magenta image, so any pixel the graph never paints stays magenta. countColour
 * matches each channel within an inclusive tolerance, over the region clipped to the image.
 */
#include "GraphTestSupport.h"

#include "dsp/GraphColours.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>

GraphFixture::GraphFixture()
{
    graph.resize(GraphColours::formSize());
    graph.setProgram(&program);
    graph.show();
    if (!QTest::qWaitForWindowExposed(&graph))
        qWarning("graph window not exposed");
}

QPoint GraphFixture::at(double hz, double db) const
{
    // The plot offsets are added because freqToX and levelToY return positions inside the plot
    // area.
    return QPoint(DataDefine::freqToX(hz, plotW()) + DataDefine::kPlotLeft,
                  DataDefine::levelToY(db, plotH()) + DataDefine::kPlotTop);
}

QImage GraphFixture::render()
{
    QImage image(graph.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    graph.render(&image);
    return image;
}

QPoint handleCentre(const CFilter &f)
{
    return QPoint((f.handleRect.left + f.handleRect.right) / 2, (f.handleRect.top + f.handleRect.bottom) / 2);
}

QPoint bandwidthHandleCentre(const CFilter &f, int side)
{
    const CRect &r = f.bwHandleRects[side];
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void hover(QWidget *widget, QPoint pos)
{
    // sendEvent delivers the move at once, with no button held.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void drag(QWidget *widget, QPoint from, QPoint to, int steps)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    // The integer step (to - from) * i / steps puts the last move exactly on to.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

int countColour(const QImage &image, const QRect &region, const QColor &colour, int tolerance)
{
    int count = 0;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}
