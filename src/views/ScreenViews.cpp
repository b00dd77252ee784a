/*
 * Maps a screen row's kind to the view class that shows it, through a fixed table of makers. A row
 * yields a view only when its kind is in the table and the row is marked built.
 */
#include "views/ScreenViews.h"

#include "link/ScreenRow.h"
#include "views/MdlAView.h"
#include "views/MdlBView.h"
#include "views/MdlCView.h"
#include "views/MdlDView.h"

namespace {

struct ViewEntry {
    CLinkScreen::Kind kind;
    CProcessorView *(*make)(CCorvaneDoc *document, QWidget *parent);
};

template <class View>
CProcessorView *makeView(CCorvaneDoc *document, QWidget *parent)
{
    return new View(document, parent);
}

constexpr ViewEntry kViews[] = {
    {CLinkScreen::Mdl2x4, makeView<CMdlAView>},
    {CLinkScreen::Mdl2x6, makeView<CMdlBView>},
    {CLinkScreen::Mdl3x6, makeView<CMdlCView>},
    {CLinkScreen::Mdl4x8, [](CCorvaneDoc *document, QWidget *parent) -> CProcessorView * {
         return new CMdlDView(document, parent);
     }},
};

const ViewEntry *entryOf(const CScreenRow &row)
{
    // First match wins; a kind missing from the table gives null.
    for (const ViewEntry &entry : kViews)
        if (entry.kind == row.kind)
            return &entry;
    return nullptr;
}

} // namespace

CProcessorView *CScreenViews::make(const CScreenRow &row, CCorvaneDoc *document, QWidget *parent)
{
    const ViewEntry *entry = entryOf(row);
    // Null, with nothing created, for an unknown kind or an unbuilt row; canMake applies the same
    // test without making anything.
    return entry && row.built ? entry->make(document, parent) : nullptr;
}

bool CScreenViews::canMake(const CScreenRow &row) { return row.built && entryOf(row) != nullptr; }
