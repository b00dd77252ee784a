#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "scales/ValueScale.h"

#include <optional>

class CNumEdit;

/// The spin button beside a numeric entry box: steps its buddy's code, shows every step at
/// once, but tells the parent at most once per notification period while a button is held
/// and once more on release.
class CNumSpin : public QWidget
{
    Q_OBJECT

public:
    explicit CNumSpin(QWidget *parent = nullptr);

    void setBuddy(CNumEdit *buddy);
    CNumEdit *buddy() const { return m_buddy; }

    /// Stores the range and hands it to the buddy (which moves to the minimum).
    void setRange(int minimum, int maximum);
    /// Takes the scale's range as its own and hands the scale to the buddy, now or when
    /// one is set (which moves to the minimum).
    void setScale(const CValueScale &scale);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    /// Taken only inside the range; updates the buddy.
    bool setPosition(int code);
    /// The buddy's code (typed text counted); the stored position without a buddy.
    int position() const;

    /// One step request: moves the code by delta, clamped to the range, and writes it into the
    /// buddy; tells the parent at once unless a button is held.
    void stepBy(int delta);

    /// How often a held button tells the parent about the steps it made (400 ms).
    void setNotifyPeriodMs(int periodMs);
    int notifyPeriodMs() const { return m_notifyPeriodMs; }
    /// First and further repeats of a held button.
    void setRepeatTimes(int delayMs, int intervalMs);
    bool isHeld() const { return m_heldDirection != 0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// The user stepped the code: the parent writes it into the parameter record.
    void valueEdited(int code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buttonDown(int direction);
    void buttonUp();
    void onNotifyTick();
    void onRepeatTick();
    void notifyIfChanged();
    int storedPosition() const;
    int acceleratedStep() const;

    QRect upRect() const;
    QRect downRect() const;
    void paintHalf(QPainter &painter, const QRect &rect, bool up) const;

    QPointer<CNumEdit> m_buddy;
    std::optional<CValueScale> m_scale; // handed to a buddy set later
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_notifyPeriodMs;
    int m_repeatDelayMs;
    int m_repeatIntervalMs;
    int m_heldDirection = 0; // +1 up, -1 down, 0 released
    bool m_changed = false;  // a step happened that the parent has not been told about
    QTimer m_notifyTimer;
    QTimer m_repeatTimer;
    QElapsedTimer m_heldFor;
};
