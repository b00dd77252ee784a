/*
 * Provides the shared base of the unit dialogs: parenting to the view when no parent is given, a
 * message sink showing information boxes with the dialog's title, the lock check against the
 * document's edit service, and key handling that keeps Return and Escape from closing it.
 */
#include "device/UnitDlg.h"

#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include "controls/DialogKeys.h"

#include <QKeyEvent>
#include <QMessageBox>

CUnitDlg::CUnitDlg(CProcessorView &view, const QString &title, QWidget *parent)
    : QDialog(parent ? parent : &view), m_view(view)
{
    setWindowTitle(title);
    m_message = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
}

bool CUnitDlg::refusedByLock(CProcessorView &view) { return view.document()->edits().refuseIfLocked(); }

CEditService &CUnitDlg::edits() { return m_view.document()->edits(); }

void CUnitDlg::say(const QString &text)
{
    if (m_message)
        m_message(text);
}

void CUnitDlg::keyPressEvent(QKeyEvent *event)
{
    if (!CDialogKeys::keepOpen(this, event, CDialogKeys::FocusDialog))
        QDialog::keyPressEvent(event);
}
