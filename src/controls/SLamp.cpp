/*
 * Drives a row of meter lamps from a level code and a mute flag. The setters write m_lit and
 * schedule a repaint, and each paint fills the background and then every lit lamp. The last lamp
 * is red, the one after the green run is yellow and the rest are green. Lamp width comes from
 * layOut, which runs at construction and on each resize.
 */
#include "controls/SLamp.h"

#include <QPainter>

#include <algorithm>

using namespace ControlColours;

namespace {
constexpr int kMuteLamp = kMeterLamps - 1;
constexpr int kYellowLamp = kMeterGreenLamps;
constexpr int kHighestCode = 25;
} // namespace

CSLamp::CSLamp(QWidget *parent)
    : QWidget(parent)
{
    // No erase is needed because paintBackground fills the whole rect on every paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layOut();
}

std::array<bool, kMeterLevelLamps> CSLamp::lampsForLevel(int code)
{
    std::array<bool, kMeterLevelLamps> lamps{};
    // Out-of-range codes, e.g. -1 or 26, light every level lamp.
    if (code < 0 || code > kHighestCode) {
        lamps.fill(true);
        return lamps;
    }
    // Example: code 19 (0x13) gives low 3, so three green lamps, and bit 4 lights yellow; code 9
    // caps green at kMeterGreenLamps and lights yellow through low >= 9.
    const int low = code & 0x0F;
    const int green = std::min(low, kMeterGreenLamps);
    for (int i = 0; i < green; ++i)
        lamps[i] = true;
    lamps[kYellowLamp] = (code & 0x10) != 0 || low >= 9;
    return lamps;
}

void CSLamp::setLevel(int code)
{
    const auto lamps = lampsForLevel(code);
    // Only the first kMeterLevelLamps entries are written, so later entries keep their state.
    std::copy(lamps.begin(), lamps.end(), m_lit.begin());
    update();
}

void CSLamp::setMute(bool muted)
{
    m_lit[kMuteLamp] = muted;
    update();
}

void CSLamp::clear()
{
    std::fill(m_lit.begin(), m_lit.begin() + kMeterLevelLamps, false);
    update();
}

bool CSLamp::isLit(int lamp) const
{
    return lamp >= 0 && lamp < kMeterLamps && m_lit[lamp];
}

int CSLamp::litLevelLamps() const
{
    return int(std::count(m_lit.begin(), m_lit.begin() + kMeterLevelLamps, true));
}

QSize CSLamp::sizeHint() const
{
    return {65, 14};
}

void CSLamp::layOut()
{
    m_lampWidth = width() / kMeterCellsAcross;
}

void CSLamp::resizeEvent(QResizeEvent *event)
{
    layOut();
    QWidget::resizeEvent(event);
}

QRect CSLamp::lampRect(int lamp) const
{
    // lamps sit a pixel apart, so nine of them leave about one lamp free on the right
    return {lamp * (m_lampWidth + 1), 0, m_lampWidth, height()};
}

QColor CSLamp::lampColour(int lamp)
{
    if (lamp == kMuteLamp)
        return meterRed();
    if (lamp == kYellowLamp)
        return meterYellow();
    return meterGreen();
}

void CSLamp::paintBackground(QPainter &painter) const
{
    painter.fillRect(rect(), meterBackground());
}

void CSLamp::paintLamps(QPainter &painter) const
{
    for (int lamp = 0; lamp < kMeterLamps; ++lamp) {
        if (!m_lit[lamp])
            continue; // a dark lamp lets the background show
        // a lit lamp leaves a pixel of background on its left, top and right
        const QRect cell = lampRect(lamp).adjusted(1, 1, -1, 0);
        // A lamp two pixels wide or less leaves the shrunk cell with no width, so that lamp is
        // skipped.
        if (cell.isValid())
            painter.fillRect(cell, lampColour(lamp));
    }
}

void CSLamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    paintLamps(painter);
}
