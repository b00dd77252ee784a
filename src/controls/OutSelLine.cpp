/*
 * Paints the routing matrix as straight antialiased lines from input anchors on the left edge to
 * output anchors on the right, one per set cell, coloured by input. Callers place anchors from
 * strip geometry, set the channel counts from a layout code or directly, and fill the matrix with
 * per-output masks or single flags; every setter schedules a repaint.
 */
#include "controls/OutSelLine.h"

#include "scales/DataDefine.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr int kLineWidth = 2;

} // namespace

COutSelLine::COutSelLine(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills its whole rect first, so Qt need not erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor COutSelLine::background() { return QColor(214, 215, 206); }

QColor COutSelLine::inputColour(int input)
{
    // The routing lines take their own shades of the input colours.
    static const std::array<QColor, kInputs> colours = {QColor(255, 0, 0), QColor(153, 0, 153),
                                                        QColor(0, 255, 0), QColor(34, 188, 211)};
    return colours.at(input);
}

int COutSelLine::anchorY(int top, int bottom) const
{
    // Converts a parent y into this widget's coordinates: top 100, bottom 140 and y() 60 give 60.
    // The widget's position at the time of the call is used.
    return top + (bottom - top) / 2 - y();
}

void COutSelLine::setInputAnchor(int top, int bottom, int index)
{
    m_inputAnchors.at(index) = QPoint(0, anchorY(top, bottom));
    update();
}

void COutSelLine::setOutputAnchor(int top, int bottom, int index)
{
    m_outputY.at(index) = anchorY(top, bottom);
    update();
}

void COutSelLine::setCounts(int layoutCode)
{
    setChannelCounts(DataDefine::layoutInputs(layoutCode), DataDefine::layoutOutputs(layoutCode));
}

void COutSelLine::setChannelCounts(int inputs, int outputs)
{
    m_inputCount = std::clamp(inputs, 0, kInputs);
    m_outputCount = std::clamp(outputs, 0, kOutputs);
    update();
}

void COutSelLine::setMask(int mask, int output)
{
    // Mask 0b0101 selects inputs A and C; bits above 3 are ignored.
    for (int j = 0; j < kInputs; ++j)
        m_matrix.at(output).at(j) = (mask >> j) & 1;
    update();
}

void COutSelLine::setFlag(bool value, int input, int output)
{
    m_matrix.at(output).at(input) = value;
    update();
}

void COutSelLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.setRenderHint(QPainter::Antialiasing);
    // Cells beyond the current counts keep their values but are not drawn.
    for (int i = 0; i < m_outputCount; ++i) {
        for (int j = 0; j < m_inputCount; ++j) {
            if (!m_matrix[i][j])
                continue;
            painter.setPen(QPen(inputColour(j), kLineWidth));
            painter.drawLine(m_inputAnchors[j], outputAnchor(i));
        }
    }
}
