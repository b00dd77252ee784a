#pragma once

#include "editors/EditorHosts.h"
#include "editors/EditorWindow.h"

#include <functional>
#include <vector>

class CEditorPage;
class QTabWidget;

/// A tabbed block editor: the pages of its tabs made once, each moved into its tab, and
/// shown for the channel its screen asks for. Shown, it brings up the tab the target names
/// and loads that page for the target's channel; a tab chosen later loads its page for the
/// channel the page left showed (a page may change its channel, as the mixer's output
/// buttons do). A tab whose kind of page is not built is left out, never shown empty.
///
/// The view must outlive the window.
class CEditorHost : public CEditorWindow {
    Q_OBJECT
public:
    using PageMaker = std::function<CEditorPage *(CEditorPages::Kind kind, CProcessorView &view, QWidget *parent)>;

    /// `make` builds the pages (the page table unless a test hands its own).
    CEditorHost(CProcessorView &view, const CEditorHostPlan &plan, const PageMaker &make = &CEditorPages::make,
                QWidget *parent = nullptr);

    /// The host the view's screen opens for `editor`; null when the screen has none, or
    /// when none of its pages is built.
    static CEditorHost *make(CProcessorView &view, CScreenRow::Editor editor,
                             const PageMaker &make = &CEditorPages::make);

    const CEditorHostPlan &plan() const { return m_plan; }
    QTabWidget *tabs() const { return m_tabs; }
    int tabCount() const;
    CEditorPage *page(int tab) const;
    CEditorPage *currentPage() const;
    /// The tab showing entry `listedTab` of the host's tab list; -1 when its page is not built.
    int tabOfListedTab(int listedTab) const;
    /// The size the window opens with for the layout the view shows.
    QSize openingSize() const;

protected:
    void reloadFromTarget() override;

private:
    void onTabChanged(int tab);
    /// Every page loaded for the channel, the shown one last.
    void loadEveryPage();
    void place();

    const CEditorHostPlan &m_plan;
    QTabWidget *m_tabs;
    std::vector<int> m_listedTabOf; // per tab shown, its entry in the host's tab list
    int m_shownTab = -1;
    bool m_isInput = true;
    int m_channel = 0;
    bool m_placed = false;
    QSize m_openedAt;
};
