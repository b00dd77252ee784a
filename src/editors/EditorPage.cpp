/*
 * Each page subscribes to the document's edits when built and unsubscribes when destroyed.
 * showChannel sets the side and channel, then loads. Each edit reloads the page only while it is
 * visible and the edit touches it.
 */
#include "editors/EditorPage.h"

#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

CEditorPage::CEditorPage(CProcessorView &view, QWidget *parent)
    : QWidget(parent), m_view(view), m_edits(view.document()->edits())
{
    m_token = m_edits.subscribe([this](const CEdit &edit) { onEdit(edit); });
}

CEditorPage::~CEditorPage() { m_edits.unsubscribe(m_token); }

void CEditorPage::showChannel(bool isInput, int channel)
{
    m_isInput = isInput;
    m_channel = channel;
    load();
}

void CEditorPage::onEdit(const CEdit &edit)
{
    if (isVisible() && touchesChannel(edit))
        load();
}

bool CEditorPage::touchesChannel(const CEdit &edit) const
{
    if (edit.side == CEdit::Side::Program)
        return true;
    // Program-wide edits always count. Any other edit counts only for the page's side and channel,
    // so an input edit to channel 2 skips a page showing output 2.
    return (edit.side == CEdit::Side::Input) == m_isInput && edit.channel == m_channel;
}

CAudio_Data &CEditorPage::program() { return m_edits.program(); }
