#include "views/ScreenViews.h"

#include "link/ScreenRow.h"
#include "views/MdlDView.h"

namespace {

struct ViewEntry {
    CLinkScreen::Kind kind;
    CProcessorView *(*make)(CCorvaneDoc *document, QWidget *parent);
};

// The 2x4, 2x6 and 3x6 screens join here as they are built.
constexpr ViewEntry kViews[] = {
    {CLinkScreen::Mdl4x8, [](CCorvaneDoc *document, QWidget *parent) -> CProcessorView * {
         return new CMdlDView(document, parent);
     }},
};

const ViewEntry *entryOf(const CScreenRow &row)
{
    for (const ViewEntry &entry : kViews)
        if (entry.kind == row.kind)
            return &entry;
    return nullptr;
}

} // namespace

CProcessorView *CScreenViews::make(const CScreenRow &row, CCorvaneDoc *document, QWidget *parent)
{
    const ViewEntry *entry = entryOf(row);
    return entry && row.built ? entry->make(document, parent) : nullptr;
}

bool CScreenViews::canMake(const CScreenRow &row) { return row.built && entryOf(row) != nullptr; }
