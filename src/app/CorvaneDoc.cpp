#include "app/CorvaneDoc.h"

CCorvaneDoc::CCorvaneDoc(QObject *parent) : QObject(parent)
{
    // A new document's defaults are not edits: nothing of them waits to be sent.
    m_program.clearChangeFlags();
    m_title = QString::fromStdString(m_program.name);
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
