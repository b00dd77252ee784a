/*
 * Builds an editor page of a given kind from a fixed table of makers, and reports whether a kind
 * has one; make returns null and canMake false for a kind missing from the table, such as
 * KindCount. Gain, delay, gate and limit pages share one template that hands their constructors
 * CChannelsPage::AllChannels, the equaliser uses its own maker, and the crossover and mixer take
 * only the view and the parent.
 */
#include "editors/EditorPages.h"

#include "editors/DelayPage.h"
#include "editors/EditorPage.h"
#include "editors/MixerPage.h"
#include "editors/EqPanel.h"
#include "editors/GainPage.h"
#include "editors/GatePage.h"
#include "editors/LimitPage.h"
#include "editors/XoverPage.h"

namespace {

using Maker = CEditorPage *(*)(CProcessorView &view, QWidget *parent);

template <class Page>
CEditorPage *makeAllChannels(CProcessorView &view, QWidget *parent)
{
    return new Page(view, CChannelsPage::AllChannels, parent);
}

struct PageEntry {
    CEditorPages::Kind kind;
    Maker make;
};

// One entry per page class; a host asks for the kinds its screen shows.
constexpr PageEntry kPages[] = {
    {CEditorPages::Eq, &CEqPanel::make},
    {CEditorPages::Gain, &makeAllChannels<CGainPage>},
    {CEditorPages::Delay, &makeAllChannels<CDelayPage>},
    {CEditorPages::Gate, &makeAllChannels<CGatePage>},
    {CEditorPages::Limit, &makeAllChannels<CLimitPage>},
    {CEditorPages::Crossover, [](CProcessorView &view, QWidget *parent) -> CEditorPage * { return new CXoverPage(view, parent); }},
    {CEditorPages::Mixer,
     [](CProcessorView &view, QWidget *parent) -> CEditorPage * { return new CMixerPage(view, parent); }},
};

// A linear scan in which the first entry of a kind wins, so any later entry of the same kind is
// never reached.
Maker makerOf(CEditorPages::Kind kind)
{
    for (const PageEntry &entry : kPages)
        if (entry.kind == kind)
            return entry.make;
    return nullptr;
}

} // namespace

CEditorPage *CEditorPages::make(Kind kind, CProcessorView &view, QWidget *parent)
{
    const Maker make = makerOf(kind);
    return make ? make(view, parent) : nullptr;
}

bool CEditorPages::canMake(Kind kind) { return makerOf(kind) != nullptr; }
