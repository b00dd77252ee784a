#include "editors/EditorPages.h"

#include "editors/EditorPage.h"
#include "editors/XoverPage.h"

namespace {

using Maker = CEditorPage *(*)(CProcessorView &view, QWidget *parent);

struct PageEntry {
    CEditorPages::Kind kind;
    Maker make;
};

// One entry per page class; a host asks for the kinds its screen shows.
constexpr PageEntry kPages[] = {
    {CEditorPages::Crossover, [](CProcessorView &view, QWidget *parent) -> CEditorPage * { return new CXoverPage(view, parent); }},
    {CEditorPages::KindCount, nullptr},
};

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
