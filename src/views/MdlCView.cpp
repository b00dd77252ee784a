/*
 * Hands the processor view the screen row for Mdl3x6.
 */
#include "views/MdlCView.h"

CMdlCView::CMdlCView(CCorvaneDoc *document, QWidget *parent)
    : CProcessorView(CScreenRow::of(CLinkScreen::Mdl3x6), document, parent)
{
}
