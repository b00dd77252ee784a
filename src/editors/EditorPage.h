#pragma once

#include "model/EditService.h"

#include <QWidget>

class CAudio_Data;
class CProcessorView;

/// One page of a block editor: the controls for one block (gain, delay, a dynamics block,
/// the mixer, the crossover, the equaliser) of one channel. A host makes each page once and
/// shows it for whichever channel it names. A page edits only through the document's edit
/// service, under its own token, so it is not fed its own echo; what other controls change
/// on its channel (a linked channel's edit, the graph, a load) reaches it through the
/// service and it shows it again.
///
/// The view must outlive the page.
class CEditorPage : public QWidget {
    Q_OBJECT
public:
    explicit CEditorPage(CProcessorView &view, QWidget *parent = nullptr);
    ~CEditorPage() override;

    /// Shows the values of the channel and edits it from now on.
    void showChannel(bool isInput, int channel);
    bool isInputChannel() const { return m_isInput; }
    int channel() const { return m_channel; }

protected:
    /// Fills every control from the program for the current channel.
    virtual void load() = 0;
    /// An edit announced by the service; by default a page that is shown loads again when
    /// the edit touches its channel or the whole program.
    virtual void onEdit(const CEdit &edit);
    bool touchesChannel(const CEdit &edit) const;

    CProcessorView &view() { return m_view; }
    CEditService &edits() { return m_edits; }
    CAudio_Data &program();
    CEditService::Token token() const { return m_token; }

private:
    CProcessorView &m_view;
    CEditService &m_edits;
    CEditService::Token m_token = 0;
    bool m_isInput = true;
    int m_channel = 0;
};
