#include "editors/EditorHost.h"

#include "editors/EditorPage.h"
#include "views/ProcessorView.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLeftOfMainWindow = 100; // the editors open 100 pixels right of the main window's left edge

} // namespace

CEditorHost::CEditorHost(CProcessorView &view, const CEditorHostPlan &plan, const PageMaker &make, QWidget *parent)
    : CEditorWindow(view, plan.editor, parent), m_plan(plan), m_tabs(new QTabWidget(this))
{
    setWindowTitle(QString::fromLatin1(plan.title));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_tabs);
    for (int i = 0; i < static_cast<int>(plan.tabs.size()); ++i) {
        const CEditorHostTab &tab = plan.tabs[i];
        CEditorPage *page = make ? make(tab.kind, view, m_tabs) : nullptr;
        if (!page)
            continue; // a page not built gives no tab
        m_tabs->addTab(page, QString::fromLatin1(tab.caption));
        m_listedTabOf.push_back(i);
    }
    m_shownTab = m_tabs->currentIndex();
    // A page builds its controls on its first load. Built now, while the window is hidden,
    // every page counts in the window's size from its first showing: controls added to a
    // shown window would only show (and size it) on a later turn of the event loop.
    m_isInput = plan.host == CEditorHostPlan::Inputs || plan.host == CEditorHostPlan::InputChannel;
    loadEveryPage();
    connect(m_tabs, &QTabWidget::currentChanged, this, &CEditorHost::onTabChanged);
}

CEditorHost *CEditorHost::make(CProcessorView &view, CScreenRow::Editor editor, const PageMaker &make)
{
    const CEditorHostPlan *plan = CEditorHosts::find(view.row().kind, editor);
    if (!plan)
        return nullptr;
    auto *host = new CEditorHost(view, *plan, make);
    if (host->tabCount() == 0) {
        delete host;
        return nullptr;
    }
    return host;
}

int CEditorHost::tabCount() const { return m_tabs->count(); }

CEditorPage *CEditorHost::page(int tab) const { return qobject_cast<CEditorPage *>(m_tabs->widget(tab)); }

CEditorPage *CEditorHost::currentPage() const { return page(m_tabs->currentIndex()); }

int CEditorHost::tabOfListedTab(int listedTab) const
{
    const auto it = std::find(m_listedTabOf.begin(), m_listedTabOf.end(), listedTab);
    return it == m_listedTabOf.end() ? -1 : static_cast<int>(it - m_listedTabOf.begin());
}

QSize CEditorHost::openingSize() const
{
    int width = m_plan.width;
    if (width == 0) {
        const CScreenRow &row = view().row();
        const CScreenLayout *layout = row.layout(view().layoutCode());
        width = CEditorHosts::widthForOutputs((layout ? *layout : row.startLayout()).outputs);
    }
    // Pages larger than that get their own size.
    return QSize(width, m_plan.height).expandedTo(sizeHint());
}

void CEditorHost::reloadFromTarget()
{
    const CEditorTarget &t = target();
    m_isInput = t.isInput != 0;
    m_channel = t.channel;
    if (m_plan.pageFromTarget) {
        const int tab = tabOfListedTab(t.page);
        if (tab >= 0) {
            const QSignalBlocker blocker(m_tabs);
            m_tabs->setCurrentIndex(tab);
        }
    }
    m_shownTab = m_tabs->currentIndex();
    // The pages not shown too, so the window is as large as its largest page for the
    // layout shown; the shown one last, as it was left.
    loadEveryPage();
    // A layout switch brings a new size; otherwise the operator's size stays.
    const QSize opening = openingSize();
    if (opening != m_openedAt) {
        m_openedAt = opening;
        resize(opening);
    }
    place();
}

void CEditorHost::loadEveryPage()
{
    const int current = m_tabs->currentIndex();
    for (int tab = 0; tab < tabCount(); ++tab)
        if (tab != current)
            page(tab)->showChannel(m_isInput, m_channel);
    if (CEditorPage *shown = currentPage())
        shown->showChannel(m_isInput, m_channel);
}

void CEditorHost::onTabChanged(int tab)
{
    // The channel goes on from what the page left showed.
    if (CEditorPage *left = page(m_shownTab)) {
        m_isInput = left->isInputChannel();
        m_channel = left->channel();
    }
    m_shownTab = tab;
    if (CEditorPage *shown = page(tab))
        shown->showChannel(m_isInput, m_channel);
}

void CEditorHost::place()
{
    // Where it first opens; afterwards it stays where the operator puts it.
    if (m_placed)
        return;
    m_placed = true;
    const QWidget *main = view().window();
    move(main->frameGeometry().left() + kLeftOfMainWindow, m_plan.y);
}
