/*
 * Builds the fixed-size main window around an MDI area and turns every menu command into a signal
 * for the application. A chooser panel in the area's viewport appears whenever no screen
 * sub-window is left. Screens enter through addScreen, and the destruction of each one schedules
 * updateChooser. Two callbacks set from outside steer the window: the dialog-availability callback
 * enables the Unit items each time that menu opens, and the close guard can veto closing.
 * Recent-file actions are rebuilt in place between two File-menu separators.
 */
#include "app/MainFrm.h"

#include <iterator>

#include "app/ChildFrm.h"
#include "app/ScreenChooser.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

// The flags carry no maximise-button hint, so the title bar offers only minimise and close.
CMainFrame::CMainFrame(const std::vector<DeviceEntry> &devices, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_mdi(new QMdiArea(this))
{
    setWindowTitle(QString::fromLatin1(kTitle));
    // Scroll bars stay off because each screen is shown maximised and fills the area.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(m_mdi);
    buildMenus(devices);
    // A child of the viewport, so updateChooser can place it in viewport coordinates.
    m_chooser = new CScreenChooser(m_mdi->viewport());
    m_chooser->hide();

    // Fixed size at the top-left: no sizing border, no maximise box.
    setFixedSize(kWidth, kHeight);
    move(0, 0);
}

void CMainFrame::buildMenus(const std::vector<DeviceEntry> &devices)
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_open = m_fileMenu->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, &CMainFrame::openChosen);
    m_close = m_fileMenu->addAction(QStringLiteral("&Close"), this, &CMainFrame::closeChosen);
    m_save = m_fileMenu->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, &CMainFrame::saveChosen);
    m_saveAs = m_fileMenu->addAction(QStringLiteral("Save &As..."), this, &CMainFrame::saveAsChosen);
    // Recent entries are inserted before the second separator. The first separator thus stands
    // above them and the second between them and Exit.
    m_recentSeparator = m_fileMenu->addSeparator();
    m_exitSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

    m_deviceMenu = menuBar()->addMenu(QStringLiteral("&Device"));
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        // The index is captured by value, so deviceChosen carries the entry's position in
        // `devices`.
        QAction *action = m_deviceMenu->addAction(devices[i].text, this, [this, i] { emit deviceChosen(i); });
        action->setEnabled(devices[i].available);
        m_deviceActions << action;
    }

    // In the order of CScreenRow::Dialog.
    static const char *const kDialogItems[] = {"&Program...", "&Ch Setup...", "C&opy...", "&System...",
                                               "&All Program...", "Pass&Word...", "Signal &Gen...",
                                               "&Data View...", "De&vice..."};
    m_unitMenu = menuBar()->addMenu(QStringLiteral("&Unit"));
    // The emitted number is the item's position in kDialogItems, which is why that array must
    // follow the CScreenRow::Dialog order.
    for (int dialog = 0; dialog < static_cast<int>(std::size(kDialogItems)); ++dialog)
        m_unitActions << m_unitMenu->addAction(QString::fromLatin1(kDialogItems[dialog]), this,
                                               [this, dialog] { emit dialogChosen(dialog); });
    connect(m_unitMenu, &QMenu::aboutToShow, this, &CMainFrame::updateUnitMenu);
    // Run once now so that every item starts disabled while no availability callback is set.
    updateUnitMenu();

    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    m_about = m_helpMenu->addAction(QStringLiteral("&About Arden Ver3.6..."), this, &CMainFrame::aboutChosen);

    m_note = new QLabel(menuBar());
    m_note->setContentsMargins(0, 0, 8, 0);
    m_note->hide();
    menuBar()->setCornerWidget(m_note, Qt::TopRightCorner);
    // Hides the recent-files separator at start; this needs both separators to exist already.
    setRecentFiles({});
}

void CMainFrame::updateUnitMenu()
{
    for (int dialog = 0; dialog < m_unitActions.size(); ++dialog)
        m_unitActions[dialog]->setEnabled(m_dialogAvailable && m_dialogAvailable(dialog));
}

void CMainFrame::addScreen(CChildFrame *frame)
{
    m_mdi->addSubWindow(frame);
    frame->showMaximized();
    m_mdi->setActiveSubWindow(frame);
    frame->raise();
    m_chooser->hide();
    // However the screen goes (File > Close, its close box), the chooser takes its place.
    connect(frame, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &CMainFrame::updateChooser); });
}

void CMainFrame::updateChooser()
{
    if (!screens().isEmpty()) {
        m_chooser->hide();
        return;
    }
    m_chooser->adjustSize();
    const QSize area = m_mdi->viewport()->size();
    // Centred across the width and a third of the way down. Example: a 1000 x 600 viewport and a
    // 200 x 150 chooser give (400, 150).
    m_chooser->move((area.width() - m_chooser->width()) / 2, (area.height() - m_chooser->height()) / 3);
    m_chooser->show();
    m_chooser->raise();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // With no guard set, the window simply closes.
    if (m_closeGuard && !m_closeGuard()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

CChildFrame *CMainFrame::activeScreen() const
{
    if (auto *frame = qobject_cast<CChildFrame *>(m_mdi->activeSubWindow()))
        return frame;
    // With the application inactive no sub-window counts as active; one screen is the one.
    const QList<CChildFrame *> all = screens();
    // Creation order puts the newest screen last.
    return all.isEmpty() ? nullptr : all.last();
}

QList<CChildFrame *> CMainFrame::screens() const
{
    QList<CChildFrame *> frames;
    // Sub-windows that are not CChildFrame are skipped.
    for (QMdiSubWindow *window : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto *frame = qobject_cast<CChildFrame *>(window))
            frames << frame;
    return frames;
}

void CMainFrame::setRecentFiles(const QStringList &files)
{
    // Deleting an action also takes it out of the menu.
    for (QAction *action : m_recentActions)
        delete action;
    m_recentActions.clear();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        // "&&" keeps an ampersand of the path from becoming a mnemonic.
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        auto *action = new QAction(text, m_fileMenu);
        connect(action, &QAction::triggered, this, [this, path] { emit recentFileChosen(path); });
        // Each entry goes just before the second separator, so the menu keeps the order of
        // `files`.
        m_fileMenu->insertAction(m_exitSeparator, action);
        m_recentActions << action;
    }
    m_recentSeparator->setVisible(!files.isEmpty());
}

void CMainFrame::setNote(const QString &text)
{
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
    // The menu bar is resized so the corner label fits its new text.
    menuBar()->adjustSize();
}

QString CMainFrame::note() const
{
    return m_note->text();
}
