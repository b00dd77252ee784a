/*
 * Swallows Return, Enter and Escape for a dialog, optionally moving focus to the dialog first;
 * every other key returns false, untouched.
 */
#include "controls/DialogKeys.h"

#include <QKeyEvent>
#include <QWidget>

bool CDialogKeys::keepOpen(QWidget *dialog, QKeyEvent *event, Focus focus)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (focus == FocusDialog)
            dialog->setFocus();
        event->accept();
        return true;
    default:
        return false;
    }
}
