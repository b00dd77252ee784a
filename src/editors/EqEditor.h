#pragma once

#include "editors/EditorWindow.h"

class CEditorPage;
struct CEqHost;
class QTabBar;

/// The equaliser editor of one side of a screen, titled "EQ": a tab per channel of the
/// layout the screen shows, and the band panel under the tabs editing the tab's channel.
/// While it shows, the graph draws that channel's bands (mode 1 on inputs, 2 on outputs)
/// and reports drags to the screen, which hands them on to the panel. Its size, tab
/// captions and first place come from the screen's host description.
///
/// The view must outlive the window.
class CEqEditor : public CEditorWindow {
    Q_OBJECT
public:
    CEqEditor(CProcessorView &view, const CEqHost &host, QWidget *parent = nullptr);

    /// The makers the screens' editor table holds; null on a screen without a host.
    static QWidget *makeInput(CProcessorView *view);
    static QWidget *makeOutput(CProcessorView *view);

    bool isInputSide() const;
    /// The channel the panel edits.
    int channel() const { return m_channel; }
    QTabBar *tabs() const { return m_tabs; }
    CEditorPage *panel() const { return m_panel; }

protected:
    void reloadFromTarget() override;
    void hideEvent(QHideEvent *event) override;

private:
    void showTabs();
    void onTabChanged(int index);
    /// The panel and the graph take the channel.
    void editChannel(int channel);

    const CEqHost &m_host;
    QTabBar *m_tabs;
    CEditorPage *m_panel;
    int m_channel = 0;
};
