/*
 * Builds the 4x8 screen from its row and wraps editor factories so that each is handed this screen
 * as a CMdlDView.
 */
#include "views/MdlDView.h"

CMdlDView::CMdlDView(CCorvaneDoc *document, QWidget *parent)
    : CProcessorView(CScreenRow::of(CLinkScreen::Mdl4x8), document, parent)
{
}

void CMdlDView::setEditorFactory(Editor editor, std::function<QWidget *(CMdlDView *)> factory)
{
    // An empty factory clears the registration.
    if (!factory) {
        CProcessorView::setEditorFactory(editor, nullptr);
        return;
    }
    // The base pointer is ignored; the captured this is passed instead.
    CProcessorView::setEditorFactory(editor, [this, make = std::move(factory)](CProcessorView *) { return make(this); });
}
