/*
 * Hands the processor view the screen row for Mdl2x6.
 */
#include "views/MdlBView.h"

CMdlBView::CMdlBView(CCorvaneDoc *document, QWidget *parent)
    : CProcessorView(CScreenRow::of(CLinkScreen::Mdl2x6), document, parent)
{
}
