#include "editors/EqEditor.h"

#include "controls/graph/FStatic.h"
#include "editors/EditorPage.h"
#include "editors/EditorPages.h"
#include "editors/EqHost.h"
#include "editors/EqPanel.h"
#include "scales/DataDefine.h"
#include "views/ProcessorForm.h"
#include "views/ProcessorView.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

using namespace ProcessorForm;

namespace {

constexpr int kMargin = 4;      // pixels around the tab control
constexpr int kPanelDy = 20;    // the panel sits this far below the top of the tab control
constexpr int kTabHeight = 20;

CScreenRow::Editor editorOf(bool isInput) { return isInput ? CScreenRow::InputEqEditor : CScreenRow::OutputEqEditor; }

} // namespace

CEqEditor::CEqEditor(CProcessorView &view, const CEqHost &host, QWidget *parent)
    : CEditorWindow(view, editorOf(host.isInput), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("EQ"));
    setGraphMode(host.graphMode);
    QFont font(QString::fromLatin1(kFontFace));
    font.setPointSize(kFontPt);
    setFont(font);

    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    // The tabs are as high as the style draws a caption ("CH_A" keeps its underscore); the
    // panel goes below them.
    m_tabs->ensurePolished();
    m_tabs->addTab(m_host.tabCaption(0));
    const int tabHeight = std::max(kTabHeight, m_tabs->sizeHint().height());
    m_tabs->removeTab(0);
    m_tabs->setGeometry(kMargin, kMargin, 0, tabHeight);
    connect(m_tabs, &QTabBar::currentChanged, this, &CEqEditor::onTabChanged);

    m_panel = CEditorPages::make(CEditorPages::Eq, view, this);
    m_panel->move(kMargin, kMargin + std::max(kPanelDy, tabHeight));

    // The host's width (its template's when it gives none) and its template's height, but
    // never so small that a band of the side is cut off.
    const int bands = host.isInput ? DataDefine::kInputBands : DataDefine::kOutputBands;
    const int width = std::max(host.width > 0 ? host.width : px(host.templateWidth),
                               px(CEqPanel::widthForBands(bands)) + 2 * kMargin);
    const int height = std::max(py(host.templateHeight), m_panel->y() + m_panel->height() + kMargin);
    setFixedSize(width, height);
    m_tabs->resize(width - 2 * kMargin, tabHeight);

    const int x = host.xFromMainWindow ? view.window()->geometry().left() + host.x : host.x;
    move(x, host.y);
}

QWidget *CEqEditor::makeInput(CProcessorView *view)
{
    const CEqHost *host = CEqHost::of(view->row().kind, true);
    return host ? new CEqEditor(*view, *host) : nullptr;
}

QWidget *CEqEditor::makeOutput(CProcessorView *view)
{
    const CEqHost *host = CEqHost::of(view->row().kind, false);
    return host ? new CEqEditor(*view, *host) : nullptr;
}

bool CEqEditor::isInputSide() const { return m_host.isInput; }

void CEqEditor::showTabs()
{
    // one tab per channel of the layout the screen shows
    const CScreenRow &row = view().row();
    const CScreenLayout *layout = row.layout(view().layoutCode());
    const int count = layout ? (m_host.isInput ? layout->inputs : layout->outputs)
                             : (m_host.isInput ? row.inputs : row.outputs);
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > count)
        m_tabs->removeTab(m_tabs->count() - 1);
    while (m_tabs->count() < count)
        m_tabs->addTab(m_host.tabCaption(m_tabs->count()));
}

void CEqEditor::reloadFromTarget()
{
    showTabs();
    const int channel = std::clamp(target().channel, 0, std::max(0, m_tabs->count() - 1));
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(channel);
    }
    editChannel(channel);
}

void CEqEditor::onTabChanged(int index)
{
    if (index < 0 || !isVisible())
        return;
    // The screen's mark moves to the tab's channel (the selector of the edited channel
    // keeps its curve); the editor is already open, so nothing else changes.
    view().openEditor(static_cast<CProcessorView::Editor>(editorKind()), {m_host.isInput ? 1 : 0, index, index});
    if (CFStatic *graph = view().graph())
        graph->setMode(graphMode());
    editChannel(index);
}

void CEqEditor::editChannel(int channel)
{
    m_channel = channel;
    if (CFStatic *graph = view().graph()) {
        if (m_host.isInput)
            graph->setInput(channel);
        else
            graph->setOutput(channel);
        // the graph reports drags to the editor that shows
        graph->setOwner(this);
    }
    m_panel->showChannel(m_host.isInput, channel);
}

void CEqEditor::hideEvent(QHideEvent *event)
{
    if (CFStatic *graph = view().graph()) {
        if (graph->owner() == this)
            graph->setOwner(nullptr);
        graph->repaint(-1);
    }
    CEditorWindow::hideEvent(event);
}
