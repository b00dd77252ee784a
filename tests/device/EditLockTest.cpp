#include "DeviceSupport.h"

#include "controls/graph/FStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "files/LockPassword.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

namespace {

void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

/// A locked screen: buttons, link lists, the graph, the model menu and the dialogs that
/// change the program or the unit change nothing, and the operator is told once per lock.
class EditLockTest : public QObject {
    Q_OBJECT

private slots:
    void lockedScreenRefusesItsControls();
    void lockedScreenRefusesAGraphDrag();
    void lockedScreenOpensNoDialogThatChangesTheUnit();
    void passWordRunsWithoutABarButton();
};

void EditLockTest::lockedScreenRefusesItsControls()
{
    DeviceScreen s;
    CAudio_Data &p = s.doc.program();
    const int onBefore = p.input(0).onFlag;
    const QString captionBefore = s.view->inputStrip(0).button(CChannelStrip::Mute)->text();
    s.doc.edits().setLocked(true);

    s.view->inputStrip(0).button(CChannelStrip::Mute)->click();
    s.view->outputStrip(3).button(CChannelStrip::Pol)->click();
    QComboBox *links = s.view->outputStrip(5).linkList();
    links->setCurrentIndex(0);
    emit links->activated(0);
    s.view->inputTypeList(0)->setCurrentIndex(1);
    QVERIFY(!s.view->chooseLayout(0x24));

    QCOMPARE(p.input(0).onFlag, onBefore);
    QCOMPARE(s.view->inputStrip(0).button(CChannelStrip::Mute)->text(), captionBefore);
    QCOMPARE(p.output(3).polarity, 0);
    QCOMPARE(p.links.outputGroup(5), 5);
    QCOMPARE(links->currentIndex(), 5); // the list shows the group the channel keeps
    QCOMPARE(p.inputTypeAB, 0);
    QCOMPARE(s.view->inputTypeList(0)->currentIndex(), 0);
    QCOMPARE(s.view->layoutCode(), 0x48);
    QCOMPARE(int(p.firstChange().kind), int(CAudio_Data::Change::None));
    QVERIFY(!s.doc.isModified());
    // said once, not once per click
    QCOMPARE(s.notices, QStringList{QString::fromLatin1(CProcessorView::kLockedNotice)});

    s.doc.edits().setLocked(false);
    s.view->inputStrip(0).button(CChannelStrip::Mute)->click();
    QCOMPARE(p.input(0).onFlag, onBefore ? 0 : 1);
    QCOMPARE(s.notices.size(), 1);
}

void EditLockTest::lockedScreenRefusesAGraphDrag()
{
    DeviceScreen s;
    s.view->show();
    CFStatic *graph = s.view->graph();
    graph->setInput(0);
    graph->setMode(CFStatic::InputEq);
    CFilter &band = s.doc.program().input(0).eq.filter(3);
    const int before = band.freq;
    const CRect r = graph->handlesOf(band).handle;
    const QPoint handle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    auto drag = [&] {
        sendMouse(graph, QEvent::MouseMove, handle, Qt::NoButton);
        sendMouse(graph, QEvent::MouseButtonPress, handle, Qt::LeftButton);
        sendMouse(graph, QEvent::MouseMove, handle + QPoint(120, -30), Qt::LeftButton);
        sendMouse(graph, QEvent::MouseButtonRelease, handle + QPoint(120, -30), Qt::NoButton);
    };
    s.doc.edits().setLocked(true);
    drag();
    QCOMPARE(band.freq, before);
    QCOMPARE(int(s.doc.program().firstChange().kind), int(CAudio_Data::Change::None));
    QCOMPARE(s.notices.size(), 1);

    // the same drag, unlocked, moves the band: the drag above would have
    s.doc.edits().setLocked(false);
    drag();
    QVERIFY(band.freq > before);
}

void EditLockTest::lockedScreenOpensNoDialogThatChangesTheUnit()
{
    DeviceScreen s;
    s.view->show();
    s.doc.edits().setLocked(true);
    // Were any of these to open, its modal loop would hold the test: the watchdog says which.
    QString opened;
    QTimer watchdog;
    watchdog.setInterval(200);
    connect(&watchdog, &QTimer::timeout, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->windowTitle();
            modal->close();
        }
    });
    watchdog.start();
    for (const char *caption : {"Copy", "System", "Ch Setup"}) {
        QPushButton *button = s.view->commandButton(QString::fromLatin1(caption));
        QVERIFY2(button && button->isEnabled(), caption);
        button->click();
    }
    QVERIFY2(opened.isEmpty(), qPrintable(opened));
    QCOMPARE(s.notices.size(), 1);
}

void EditLockTest::passWordRunsWithoutABarButton()
{
    // The 4x8 bar has no room left for it: the shell's "&Unit" menu runs it through the view.
    DeviceScreen s;
    CLockPassword password;
    s.view->setLockPassword(&password);
    s.view->show();
    QVERIFY(!s.view->commandButton(QStringLiteral("PassWord")));
    QVERIFY(s.view->hasDialogRunner(CScreenRow::PasswordDialog));
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    QVERIFY(s.view->runDialog(CScreenRow::PasswordDialog));
    QCOMPARE(opened, QStringLiteral("CPassWordDlg"));
}

QTEST_MAIN(EditLockTest)
#include "EditLockTest.moc"
