#pragma once

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>

/// The vertical fader of an editor page: a scroll bar whose position stands for a code,
/// loudest (or longest) at the top, position = top - code. An arrow step moves the code by
/// one, at most once per pacing period (a held arrow does not flood the unit); steps that
/// come sooner are gathered into one that is taken when the period ends. Page steps are
/// ignored; dragging the thumb takes every new position.
class CPageFader : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int kStepPeriodMs = 100;

    explicit CPageFader(QWidget *parent = nullptr);

    /// Codes 0..maxCode; the position of code 0 is `top` (maxCode when the screen does not
    /// place the track elsewhere).
    void setCodeRange(int maxCode, int top);
    int maxCode() const { return m_maxCode; }
    int top() const { return m_top; }

    /// Shows the code (clamped to the range); tells nobody.
    void setCode(int code);
    int code() const { return m_top - value(); }

    void setStepPeriodMs(int periodMs) { m_periodMs = periodMs; }
    /// An arrow step is waiting for the pacing period to end.
    bool hasPendingStep() const { return m_pending != 0; }

signals:
    /// The user moved the fader to a new code (an arrow step or the thumb).
    void codeEdited(int code);

private:
    void onAction(int action);
    void stepCode(int delta);
    void onPaceEnded();

    int m_maxCode = 0;
    int m_top = 0;
    int m_periodMs = kStepPeriodMs;
    int m_pending = 0; // +1 / -1: a gathered step in that direction
    QElapsedTimer m_lastStep;
    QTimer m_pace;
};
