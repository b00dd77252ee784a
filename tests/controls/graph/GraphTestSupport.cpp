/*
 * Implements GraphFixture and the shared mouse and pixel helpers. The constructor sizes the graph,
 * attaches the program, shows the graph and waits until it is exposed. The position helpers read
 * the rectangles the graph itself places through handlesOf, so the tests follow whatever placement
 * the graph computes. hover, drag and countColour act directly on a widget or an image.
 */
#include "GraphTestSupport.h"

#include "controls/graph/GraphColours.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>

GraphFixture::GraphFixture()
{
    graph.resize(GraphColours::formSize());
    graph.setProgram(&program);
    graph.show();
    // A window that is never exposed only produces a warning, and the test carries on.
    if (!QTest::qWaitForWindowExposed(&graph))
        qWarning("graph window not exposed");
}

QPoint GraphFixture::at(double hz, double db) const
{
    return QPoint(graph.map().x(hz), graph.map().y(db));
}

QImage GraphFixture::render()
{
    QImage image(graph.size(), QImage::Format_RGB32);
    // Any pixel that render leaves unpainted stays magenta in the result.
    image.fill(Qt::magenta);
    graph.render(&image);
    return image;
}

namespace {

// Integer division truncates, so a handle running 536..552 has its centre at 544.
QPoint centreOf(const CRect &r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

QRect toQRect(const CRect &r) { return QRect(r.left, r.top, r.width(), r.height()); }

} // namespace

QPoint GraphFixture::handleCentre(const CFilter &f) const { return centreOf(graph.handlesOf(f).handle); }

QPoint GraphFixture::bandwidthHandleCentre(const CFilter &f, int side) const
{
    return centreOf(graph.handlesOf(f).bandwidth[side]);
}

QRect GraphFixture::handleRect(const CFilter &f) const { return toQRect(graph.handlesOf(f).handle); }

QRect GraphFixture::bandwidthRect(const CFilter &f, int side) const
{
    return toQRect(graph.handlesOf(f).bandwidth[side]);
}

QRect GraphFixture::labelRect(const CFilter &f) const { return toQRect(graph.handlesOf(f).label); }

void hover(QWidget *widget, QPoint pos)
{
    // sendEvent delivers the move at once, with no button held and without running the event loop.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void drag(QWidget *widget, QPoint from, QPoint to, int steps)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying before dividing keeps every step on the straight line, and the last step (i ==
    // steps) lands exactly on to.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

int countColour(const QImage &image, const QRect &region, const QColor &colour, int tolerance)
{
    int count = 0;
    // Clipping to the image means pixels outside it are never read. A region that misses the image
    // gives 0.
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each of red, green and blue must be within tolerance; alpha is not checked.
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}
