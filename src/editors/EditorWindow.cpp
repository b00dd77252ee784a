#include "editors/EditorWindow.h"

#include "controls/graph/FStatic.h"
#include "views/ProcessorView.h"

#include <QCloseEvent>
#include <QKeyEvent>

CEditorWindow::CEditorWindow(CProcessorView &view, CScreenRow::Editor editor, QWidget *parent)
    : QDialog(parent ? parent : &view), m_view(view), m_editor(editor)
{
    setModal(false);
}

const CEditorTarget &CEditorWindow::target() const
{
    return m_view.editorTarget(static_cast<CProcessorView::Editor>(m_editor));
}

void CEditorWindow::showEvent(QShowEvent *event)
{
    if (m_graphMode != 0 && m_view.graph())
        m_view.graph()->setMode(m_graphMode);
    reloadFromTarget();
    QDialog::showEvent(event);
}

void CEditorWindow::hideEvent(QHideEvent *event)
{
    // Another editor opening afterwards sets its own mode.
    if (m_graphMode != 0 && m_view.graph() && m_view.graph()->mode() == m_graphMode)
        m_view.graph()->setMode(CFStatic::Plain);
    QDialog::hideEvent(event);
}

void CEditorWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // The focused entry has already taken the key (Return commits it); nothing closes.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CEditorWindow::closeEvent(QCloseEvent *event)
{
    hide();
    event->accept();
}
