#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

/// The "transmitting Data!" window shown while a bulk transfer runs. It disables its
/// owner, blinks its text red and navy every 100 ms, and goes away by itself within one
/// blink once the link reports the transfer no longer busy.
class CTransferWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShow = 5;
    static constexpr int kHide = 0;
    static constexpr int kBlinkMs = 100;
    static constexpr int kFontPt = 20;
    /// Where the window appears, from the main window's top-left corner.
    static constexpr int kOffsetX = 300;
    static constexpr int kOffsetY = 200;
    static constexpr const char *kText = "transmitting Data!";

    /// `busy` tells whether the transfer still runs; `clearBusy` ends it by force (on hide).
    CTransferWnd(QWidget *owner, std::function<bool()> busy, std::function<void()> clearBusy = {});

    /// kShow: show and disable the owner; kHide: hide at once, re-enable the owner.
    void showTransfer(int mode);
    bool isBlinking() const { return m_blink.isActive(); }
    /// The colour the text shows now.
    QColor textColour() const;
    QString text() const;

private:
    void onBlink();
    void end();

    QPointer<QWidget> m_owner;
    std::function<bool()> m_busy;
    std::function<void()> m_clearBusy;
    QLabel *m_label;
    QTimer m_blink;
    bool m_red = true;
};
