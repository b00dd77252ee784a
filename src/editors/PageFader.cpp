#include "editors/PageFader.h"

#include <algorithm>

CPageFader::CPageFader(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setSingleStep(1);
    setPageStep(1);
    setTracking(true);
    m_pace.setSingleShot(true);
    connect(&m_pace, &QTimer::timeout, this, &CPageFader::onPaceEnded);
    connect(this, &QAbstractSlider::actionTriggered, this, &CPageFader::onAction);
}

void CPageFader::setCodeRange(int maxCode, int top)
{
    m_maxCode = std::max(0, maxCode);
    m_top = top;
    const QSignalBlocker quiet(this);
    setRange(m_top - m_maxCode, m_top);
    setPageStep(std::max(1, m_maxCode / 10));
}

void CPageFader::setCode(int code)
{
    const QSignalBlocker quiet(this);
    setValue(m_top - std::clamp(code, 0, m_maxCode));
}

void CPageFader::onAction(int action)
{
    // The scroll bar has moved its slider already; the page decides what the step means.
    const int shown = value();
    switch (action) {
    case SliderSingleStepSub: // arrow up: towards the top, a larger code
        setSliderPosition(shown);
        stepCode(+1);
        break;
    case SliderSingleStepAdd:
        setSliderPosition(shown);
        stepCode(-1);
        break;
    case SliderMove: {
        const int code = m_top - sliderPosition();
        if (code != m_top - shown) {
            setCode(code);
            emit codeEdited(code);
        }
        break;
    }
    case SliderPageStepAdd:
    case SliderPageStepSub:
    case SliderToMinimum:
    case SliderToMaximum:
        setSliderPosition(shown);
        break;
    default:
        break;
    }
}

void CPageFader::stepCode(int delta)
{
    if (m_lastStep.isValid() && m_lastStep.elapsed() < m_periodMs) {
        // too soon after the last step: keep one step for the end of the period
        m_pending = delta;
        if (!m_pace.isActive())
            m_pace.start(std::max(1, m_periodMs - static_cast<int>(m_lastStep.elapsed())));
        return;
    }
    const int from = code();
    const int to = std::clamp(from + delta, 0, m_maxCode);
    if (to == from)
        return; // at the end of the track
    m_lastStep.start();
    setCode(to);
    emit codeEdited(to);
}

void CPageFader::onPaceEnded()
{
    const int delta = m_pending;
    m_pending = 0;
    if (delta != 0)
        stepCode(delta);
}
