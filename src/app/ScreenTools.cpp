#include "app/ScreenTools.h"

#include "device/AllProgramDlg.h"
#include "device/ProgramDlg.h"
#include "link/ScreenRow.h"
#include "views/ProcessorView.h"

namespace {

struct EditorEntry {
    CScreenRow::Editor editor;
    QWidget *(*make)(CProcessorView *view);
};

struct DialogEntry {
    CScreenRow::Dialog dialog;
    void (*run)(CProcessorView &view);
};

// How each block editor is made; it is made on first use, a child of nothing, and kept.
constexpr EditorEntry kEditors[] = {
    {CScreenRow::EditorCount, nullptr},
};

// How each dialog of a button bar runs (modally, over the screen).
constexpr DialogEntry kDialogs[] = {
    {CScreenRow::ProgramDialog, [](CProcessorView &view) { view.hideAllEditors(); CProgramDlg(view).exec(); }},
    {CScreenRow::AllProgramDialog, [](CProcessorView &view) { CAllProgramDlg(view).exec(); }},
    {CScreenRow::DialogCount, nullptr},
};

} // namespace

void CScreenTools::install(CProcessorView &view)
{
    const CScreenRow &row = view.row();
    for (const EditorEntry &entry : kEditors)
        if (entry.make && row.hasEditor(entry.editor))
            view.setEditorFactory(static_cast<CProcessorView::Editor>(entry.editor), entry.make);
    for (const DialogEntry &entry : kDialogs)
        if (entry.run && row.hasDialog(entry.dialog))
            view.setDialogRunner(entry.dialog, [&view, run = entry.run] { run(view); });
}
