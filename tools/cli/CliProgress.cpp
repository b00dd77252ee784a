/*
 * Draws the transfer bar: begin resets it, setRange and setStep redraw the line in place after a
 * carriage return, and finish fills the bar and ends the line only if something was drawn.
 */
#include "CliProgress.h"

#include <algorithm>

namespace {
constexpr std::size_t kLabelWidth = 10;
}

void CCliProgress::begin(const std::string &label)
{
    // Ends any line the previous bar left open before the new label takes over.
    finish(false);
    m_label = label;
    m_lastStep = -1;
    m_step = -1;
}

void CCliProgress::setRange(int lastStep)
{
    m_lastStep = lastStep;
    draw();
}

void CCliProgress::setStep(int step)
{
    m_step = step;
    draw();
}

void CCliProgress::finish(bool complete)
{
    if (complete && m_lastStep >= 0) {
        m_step = m_lastStep;
        draw();
    }
    if (m_drawn)
        m_out << '\n' << std::flush;
    m_drawn = false;
}

void CCliProgress::draw()
{
    if (!m_enabled || m_lastStep < 0)
        return;
    m_out << '\r' << render(m_label, m_step, m_lastStep) << std::flush;
    m_drawn = true;
}

std::string CCliProgress::render(const std::string &label, int step, int lastStep, int width)
{
    // With step 4, lastStep 9 and width 30: total is 10, done is 5 and filled is 15, giving 15
    // '#', 15 '.' and ' 5/10', padded to five columns.
    const int total = std::max(lastStep + 1, 1);
    const int done = std::clamp(step + 1, 0, total);
    const int filled = done * width / total;
    std::string line = label;
    if (line.size() < kLabelWidth)
        line.append(kLabelWidth - line.size(), ' ');
    line += '[';
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(width - filled), '.');
    line += "] ";
    const std::string count = std::to_string(done) + '/' + std::to_string(total);
    // a fixed width, so that a shorter count leaves nothing of the longer one behind
    const std::size_t countWidth = 2 * std::to_string(total).size() + 1;
    line.append(countWidth > count.size() ? countWidth - count.size() : 0, ' ');
    line += count;
    return line;
}
