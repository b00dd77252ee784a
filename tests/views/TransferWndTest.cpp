/*
 * Tests CTransferWnd, which is built with an owner widget, a query that reports whether a transfer
 * is still busy and, optionally, a callback that ends it. showTransfer(kShow) makes the window
 * visible, disables the owner and starts the text blinking. The window keeps asking the query and
 * hides itself, re-enabling the owner, once the query returns false. showTransfer(kHide) instead
 * ends at once through the callback.
 */
#include "views/TransferWnd.h"

#include <QElapsedTimer>
#include <QtTest>

/// The transfer window: shown while a bulk transfer is busy, blinking, owner disabled.
class TransferWndTest : public QObject {
    Q_OBJECT

private slots:
    void showDisablesTheOwnerAndBlinks();
    void hidesItselfOnceTheTransferEnds();
    void hideModeEndsTheTransferAtOnce();
};

void TransferWndTest::showDisablesTheOwnerAndBlinks()
{
    QWidget owner;
    owner.show();
    bool busy = true;
    CTransferWnd wnd(&owner, [&busy] { return busy; });
    QVERIFY(!wnd.isVisible());
    wnd.showTransfer(CTransferWnd::kShow);
    QVERIFY(wnd.isVisible());
    QCOMPARE(wnd.text(), QStringLiteral("transmitting Data!"));
    QCOMPARE(wnd.windowTitle(), QStringLiteral("Connect"));
    QVERIFY(!owner.isEnabled());
    // red and navy take turns
    const QColor red(255, 0, 0), navy(0, 0, 128);
    QSet<QRgb> seen;
    // The comma expression records the current colour on every retry and passes once two distinct
    // colours have been seen, so text that never changes colour fails after five seconds.
    QTRY_VERIFY_WITH_TIMEOUT((seen.insert(wnd.textColour().rgb()), seen.size() == 2), 5000);
    QVERIFY(seen.contains(red.rgb()));
    QVERIFY(seen.contains(navy.rgb()));
    busy = false;
    QTRY_VERIFY_WITH_TIMEOUT(!wnd.isVisible(), 5000);
}

void TransferWndTest::hidesItselfOnceTheTransferEnds()
{
    QWidget owner;
    owner.show();
    bool busy = true;
    CTransferWnd wnd(&owner, [&busy] { return busy; });
    wnd.showTransfer(CTransferWnd::kShow);
    QVERIFY(wnd.isBlinking());
    busy = false;
    QTRY_VERIFY_WITH_TIMEOUT(!wnd.isVisible(), 5000);
    QVERIFY(owner.isEnabled());
    QVERIFY(!wnd.isBlinking());
}

void TransferWndTest::hideModeEndsTheTransferAtOnce()
{
    QWidget owner;
    owner.show();
    bool busy = true;
    // The third argument is what kHide calls; here it clears the flag, so the final checks show
    // that kHide invoked it rather than waiting for the query.
    CTransferWnd wnd(&owner, [&busy] { return busy; }, [&busy] { busy = false; });
    wnd.showTransfer(CTransferWnd::kShow);
    wnd.showTransfer(CTransferWnd::kHide);
    QVERIFY(!wnd.isVisible());
    QVERIFY(owner.isEnabled());
    QVERIFY(!busy);
    QVERIFY(!wnd.isBlinking());
}

QTEST_MAIN(TransferWndTest)
#include "TransferWndTest.moc"
