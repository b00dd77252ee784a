/*
 * Hands the processor view the screen row for Mdl2x4.
 */
#include "views/MdlAView.h"

CMdlAView::CMdlAView(CCorvaneDoc *document, QWidget *parent)
    : CProcessorView(CScreenRow::of(CLinkScreen::Mdl2x4), document, parent)
{
}
