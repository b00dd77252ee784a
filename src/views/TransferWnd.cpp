/*
 * Shows a small always-on-top tool window with one large centred label while a transfer runs,
 * disabling its owner meanwhile. `showTransfer(kShow)` positions it near the owner's top-level
 * window, starts the blink timer and shows it. Each tick of the timer asks the `busy` callback and
 * either recolours the text or calls `end()`. `end()` re-enables the owner, stops the timer and
 * hides. Any other mode forces the transfer off through `clearBusy` and ends at once.
 */
#include "views/TransferWnd.h"

#include <QFont>
#include <QPalette>
#include <QVBoxLayout>

namespace {

QColor red() { return QColor(255, 0, 0); }
QColor navy() { return QColor(0, 0, 128); }

} // namespace

CTransferWnd::CTransferWnd(QWidget *owner, std::function<bool()> busy, std::function<void()> clearBusy)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_owner(owner), m_busy(std::move(busy)), m_clearBusy(std::move(clearBusy)), m_label(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Connect"));
    m_label->setText(QString::fromLatin1(kText));
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPointSize(kFontPt);
    m_label->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->setContentsMargins(24, 16, 24, 16);
    adjustSize();

    m_blink.setInterval(kBlinkMs);
    connect(&m_blink, &QTimer::timeout, this, &CTransferWnd::onBlink);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The timer is not running yet, so the busy check is skipped: this paints red and flips
    // `m_red`, so the first tick paints navy.
    onBlink(); // start red
    hide();
}

QColor CTransferWnd::textColour() const { return m_label->palette().color(QPalette::WindowText); }

QString CTransferWnd::text() const { return m_label->text(); }

void CTransferWnd::showTransfer(int mode)
{
    // Every mode other than `kShow` lands here, not only `kHide`.
    if (mode != kShow) {
        if (m_clearBusy)
            m_clearBusy();
        end();
        return;
    }
    m_label->setText(QString::fromLatin1(kText));
    if (m_owner) {
        m_owner->setEnabled(false);
        const QWidget *main = m_owner->window();
        // The offset is from the top-level window's corner. For example, a main window at (100,
        // 50) puts this one at (400, 250).
        move(main->geometry().topLeft() + QPoint(kOffsetX, kOffsetY));
    }
    m_blink.start();
    show();
}

void CTransferWnd::onBlink()
{
    // With no `busy` callback, the first tick ends the window.
    if (m_blink.isActive() && !(m_busy && m_busy())) {
        end();
        return;
    }
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, m_red ? red() : navy());
    m_label->setPalette(palette);
    m_red = !m_red;
}

void CTransferWnd::end()
{
    // `m_owner` is a `QPointer`, so an owner that has since been deleted reads as null and is
    // skipped.
    if (m_owner)
        m_owner->setEnabled(true);
    m_blink.stop();
    hide();
}
