#include "views/CorvaneDoc.h"

CCorvaneDoc::CCorvaneDoc(QObject *parent) : QObject(parent)
{
    // A new document's defaults are not edits: nothing of them waits to be sent.
    m_program.clearChangeFlags();
    m_title = QString::fromStdString(m_program.name);
    m_watch = m_edits.subscribe([this](const CEdit &edit) {
        switch (edit.aspect) {
        case CEdit::Aspect::Program: // loaded, read from the unit or reset: nothing unsaved
            setModified(false);
            break;
        case CEdit::Aspect::Shown:
        case CEdit::Aspect::Links:
            break; // what is shown and how channels are grouped are not kept in the program
        default:
            setModified(true);
            break;
        }
    });
}

CCorvaneDoc::~CCorvaneDoc()
{
    m_edits.unsubscribe(m_watch);
}

void CCorvaneDoc::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void CCorvaneDoc::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

void CCorvaneDoc::updateTitleFromProgram()
{
    setTitle(QString::fromStdString(m_program.name));
}
