#include "editors/EditorWindow.h"

#include "controls/graph/FStatic.h"
#include "views/ProcessorView.h"

#include <QCloseEvent>
#include "controls/DialogKeys.h"

#include <QKeyEvent>

CEditorWindow::CEditorWindow(CProcessorView &view, CScreenRow::Editor editor, QWidget *parent)
    : QDialog(parent ? parent : &view), m_view(view), m_editor(editor)
{
    setModal(false);
    // A window made while its screen is disabled would start enabled; it follows the screen.
    setEnabled(view.isEnabled());
    view.installEventFilter(this);
    // Opened again while it shows (another channel's button): it shows the new target.
    connect(&view, &CProcessorView::editorRetargeted, this, [this](int editor) {
        if (editor == m_editor && isVisible()) {
            reloadFromTarget();
            raise();
        }
    });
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
    if (!CDialogKeys::keepOpen(this, event, CDialogKeys::KeepFocus))
        QDialog::keyPressEvent(event);
}

void CEditorWindow::closeEvent(QCloseEvent *event)
{
    // A dialog would reject, which an editor ignores; the window only hides.
    event->accept();
}

bool CEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_view && event->type() == QEvent::EnabledChange)
        setEnabled(m_view.isEnabled());
    return QDialog::eventFilter(watched, event);
}
