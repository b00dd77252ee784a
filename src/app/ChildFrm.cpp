#include "app/ChildFrm.h"

#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include <QCloseEvent>
#include <QEvent>

CChildFrame::CChildFrame(std::unique_ptr<CCorvaneDoc> document, const ViewFactory &makeView, QWidget *parent)
    : QMdiSubWindow(parent, Qt::SubWindow | Qt::FramelessWindowHint), m_document(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // No system menu, no border, no title of its own: the main window's title stays the
    // application's.
    setSystemMenu(nullptr);
    m_screen = makeView(m_document.get(), this);
    setWidget(m_screen);
    setWindowTitle(QString());
}

bool CChildFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A maximised child's title would be added to the main window's; the view's title goes
    // to the main window through the application instead.
    if (watched == widget() && event->type() == QEvent::WindowTitleChange)
        return false;
    return QMdiSubWindow::eventFilter(watched, event);
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    if (m_closeGuard && !m_closeGuard()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

CChildFrame::~CChildFrame()
{
    // The view (and the link it owns) works on the document until it is gone.
    delete widget();
}
