/*
 * Drives a two-half spin button: a press on either half steps the code once at once, a repeat
 * timer then keeps stepping with sizes from the acceleration table, and a separate notify timer
 * reports the pending change to the parent once per notification period. Every step goes straight
 * into the buddy edit, whose stored value is the truth while one is set; without a buddy the spin
 * keeps its own position. Releasing, hiding or disabling the widget ends the hold and reports any
 * change not yet told.
 */
#include "controls/NumSpin.h"

#include "controls/ControlColours.h"
#include "controls/NumEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {
// A held arrow speeds up the way the platform's up-down control does: single steps for
// two seconds, then five at a time, then twenty from the fifth second on.
struct Acceleration {
    qint64 afterMs;
    int step;
};
constexpr Acceleration kAccelerations[] = {{0, 1}, {2000, 5}, {5000, 20}};
} // namespace

CNumSpin::CNumSpin(QWidget *parent)
    : QWidget(parent)
    , m_notifyPeriodMs(ControlColours::kSpinNotifyPeriodMs)
    , m_repeatDelayMs(ControlColours::kSpinRepeatDelayMs)
    , m_repeatIntervalMs(ControlColours::kSpinRepeatMs)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_notifyTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_notifyTimer, &QTimer::timeout, this, &CNumSpin::onNotifyTick);
    connect(&m_repeatTimer, &QTimer::timeout, this, &CNumSpin::onRepeatTick);
}

void CNumSpin::setBuddy(CNumEdit *buddy)
{
    m_buddy = buddy;
    if (m_buddy) {
        if (m_scale)
            m_buddy->setScale(m_scale->withRange(m_minimum, m_maximum));
        else
            m_buddy->setRange(m_minimum, m_maximum);
        m_buddy->setValue(m_position);
    }
}

void CNumSpin::setScale(const CValueScale &scale)
{
    m_scale = scale;
    m_minimum = scale.minimum();
    m_maximum = std::max(scale.minimum(), scale.maximum());
    m_position = std::clamp(m_position, m_minimum, m_maximum);
    if (m_buddy) {
        m_buddy->setScale(scale);
        m_position = m_buddy->storedValue();
    }
    update();
}

void CNumSpin::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_minimum, m_maximum);
    if (m_buddy) {
        m_buddy->setRange(m_minimum, m_maximum);
        m_position = m_buddy->storedValue();
    }
    update();
}

bool CNumSpin::setPosition(int code)
{
    if (code < m_minimum || code > m_maximum)
        return false;
    m_position = code;
    if (m_buddy)
        m_buddy->setValue(code);
    return true;
}

int CNumSpin::position() const
{
    return m_buddy ? m_buddy->value() : m_position;
}

int CNumSpin::storedPosition() const
{
    return m_buddy ? m_buddy->storedValue() : m_position;
}

void CNumSpin::stepBy(int delta)
{
    // Widens to long long before adding so a large delta near the int limits cannot overflow; for
    // example position 98, range 0..100 and delta 5 give 100. The step starts from position(), so
    // text typed into the buddy but not committed is the base.
    const long long target = static_cast<long long>(position()) + delta;
    const int next = static_cast<int>(std::clamp<long long>(target, m_minimum, m_maximum));
    // A clamp that lands on the stored code, as at either end of the range, leaves m_changed as it
    // was and so adds nothing to report.
    if (next != storedPosition())
        m_changed = true;
    m_position = next;
    if (m_buddy)
        m_buddy->setValue(next);
    // While a button is held the report waits for the notify timer or the release.
    if (!isHeld())
        notifyIfChanged();
}

void CNumSpin::setNotifyPeriodMs(int periodMs)
{
    m_notifyPeriodMs = std::max(1, periodMs);
    // A running timer is restarted so the new period applies now rather than after the old one
    // runs out.
    if (m_notifyTimer.isActive())
        m_notifyTimer.start(m_notifyPeriodMs);
}

void CNumSpin::setRepeatTimes(int delayMs, int intervalMs)
{
    m_repeatDelayMs = std::max(1, delayMs);
    m_repeatIntervalMs = std::max(1, intervalMs);
}

void CNumSpin::notifyIfChanged()
{
    if (!m_changed)
        return;
    m_changed = false;
    emit valueEdited(storedPosition());
}

void CNumSpin::buttonDown(int direction)
{
    // The direction is set before the first step so that stepBy sees the button as held and defers
    // its report to the notify timer or the release.
    m_heldDirection = direction;
    m_heldFor.start();
    m_notifyTimer.start(m_notifyPeriodMs);
    m_repeatTimer.start(m_repeatDelayMs);
    update();
    stepBy(direction);
}

void CNumSpin::buttonUp()
{
    // Release, hide and disable can all end the same hold; only the first one reports.
    if (!isHeld())
        return;
    m_heldDirection = 0;
    m_notifyTimer.stop();
    m_repeatTimer.stop();
    update();
    notifyIfChanged();
}

void CNumSpin::onNotifyTick()
{
    notifyIfChanged();
}

int CNumSpin::acceleratedStep() const
{
    int step = 1;
    // The table is in ascending order, so the last entry already reached wins: held for 3000 ms
    // gives a step of 5.
    for (const Acceleration &a : kAccelerations)
        if (m_heldFor.elapsed() >= a.afterMs)
            step = a.step;
    return step;
}

void CNumSpin::onRepeatTick()
{
    if (!isHeld())
        return;
    // The first tick comes after the repeat delay; each tick rearms the timer with the repeat
    // interval.
    m_repeatTimer.start(m_repeatIntervalMs);
    stepBy(m_heldDirection * acceleratedStep());
}

void CNumSpin::mousePressEvent(QMouseEvent *event)
{
    // Buttons other than the left one, and a second press during a hold, go to QWidget.
    if (event->button() != Qt::LeftButton || isHeld()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (upRect().contains(at))
        buttonDown(+1);
    else if (downRect().contains(at))
        buttonDown(-1);
    event->accept();
}

void CNumSpin::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        buttonUp();
    event->accept();
}

void CNumSpin::hideEvent(QHideEvent *event)
{
    buttonUp(); // a dialog closed under a held button still tells its parent
    QWidget::hideEvent(event);
}

void CNumSpin::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        buttonUp();
    QWidget::changeEvent(event);
}

QSize CNumSpin::sizeHint() const
{
    return {ControlColours::kSpinWidth, 22};
}

QSize CNumSpin::minimumSizeHint() const
{
    return {ControlColours::kSpinWidth, 12};
}

QRect CNumSpin::upRect() const
{
    return {0, 0, width(), height() / 2};
}

QRect CNumSpin::downRect() const
{
    // With an odd height the lower half gets the extra row: height 23 gives 11 rows up and 12
    // down.
    return {0, height() / 2, width(), height() - height() / 2};
}

void CNumSpin::paintHalf(QPainter &painter, const QRect &rect, bool up) const
{
    QStyleOptionButton panel;
    panel.initFrom(this);
    panel.rect = rect;
    const bool pressed = m_heldDirection == (up ? 1 : -1);
    panel.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &painter, this);

    QStyleOption arrow;
    arrow.initFrom(this);
    // The arrow square is the smaller side less 4 pixels, never under 4, and moves one pixel down
    // and right while pressed.
    const int side = std::max(4, std::min(rect.width(), rect.height()) - 4);
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(rect.center() + (pressed ? QPoint(1, 1) : QPoint()));
    style()->drawPrimitive(up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

void CNumSpin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintHalf(painter, upRect(), true);
    paintHalf(painter, downRect(), false);
}
