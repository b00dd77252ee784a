#include "app/ScreenTools.h"

#include "device/AllProgramDlg.h"
#include "device/CHSetupDlg.h"
#include "device/CopyDlg.h"
#include "device/DeviceDlg.h"
#include "device/InterfaceDlg.h"
#include "device/PassWordDlg.h"
#include "device/ProgramDlg.h"
#include "editors/EditorHost.h"
#include "editors/EqEditor.h"
#include "editors/ModeDlg.h"
#include "editors/XoverEditor.h"
#include "link/ScreenRow.h"
#include "report/dialog/DataViewDlg.h"
#include "views/CorvaneDoc.h"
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

// How each block editor is made; it is made on first use, a window of the screen (disabled
// with it during a transfer), and kept.
constexpr EditorEntry kEditors[] = {
    {CScreenRow::InputEqEditor, &CEqEditor::makeInput},
    {CScreenRow::OutputEqEditor, &CEqEditor::makeOutput},
    {CScreenRow::OutputXoverEditor, [](CProcessorView *view) -> QWidget * { return new CXoverEditor(*view); }},
    {CScreenRow::InputEditor,
     [](CProcessorView *view) -> QWidget * { return CEditorHost::make(*view, CScreenRow::InputEditor); }},
    {CScreenRow::OutputEditor,
     [](CProcessorView *view) -> QWidget * { return CEditorHost::make(*view, CScreenRow::OutputEditor); }},
};

// How each dialog of a button bar runs (modally, over the screen).
constexpr DialogEntry kDialogs[] = {
    {CScreenRow::SignalGenerator, [](CProcessorView &view) {
         // The graph shows no input editor's mode under the modal dialog.
         for (const auto editor : {CProcessorView::InputEditor, CProcessorView::InputEqEditor})
             if (QWidget *open = view.editor(editor))
                 open->hide();
         CModeDlg dialog(view);
         dialog.exec();
     }},
    {CScreenRow::ListingDialog, [](CProcessorView &view) {
         CDataViewDlg dialog(view.document()->program(), view.row().listingVariant, view.layoutCode(),
                             view.document()->title(), view.title(), &view);
         dialog.exec();
     }},
    {CScreenRow::CopyDialog, &CCopyDlg::run},
    {CScreenRow::PasswordDialog, &CPassWordDlg::run},
    {CScreenRow::SystemDialog, &CInterfaceDlg::run},
    {CScreenRow::ChannelSetupDialog, &CCHSetupDlg::run},
    {CScreenRow::DeviceDialog, &CDeviceDlg::run},
    {CScreenRow::ProgramDialog, [](CProcessorView &view) { view.hideAllEditors(); CProgramDlg(view).exec(); }},
    {CScreenRow::AllProgramDialog, [](CProcessorView &view) { CAllProgramDlg(view).exec(); }},
};

/// The dialogs a locked editor still opens: they change neither the program nor the unit.
bool opensWhileLocked(CScreenRow::Dialog dialog)
{
    return dialog == CScreenRow::PasswordDialog || dialog == CScreenRow::ListingDialog;
}

} // namespace

void CScreenTools::install(CProcessorView &view)
{
    const CScreenRow &row = view.row();
    for (const EditorEntry &entry : kEditors)
        if (entry.make && row.hasEditor(entry.editor))
            view.setEditorFactory(static_cast<CProcessorView::Editor>(entry.editor), entry.make);
    for (const DialogEntry &entry : kDialogs)
        if (entry.run && row.hasDialog(entry.dialog))
            view.setDialogRunner(entry.dialog, [&view, run = entry.run, dialog = entry.dialog] {
                // A locked editor says why and opens nothing that changes the program or the unit.
                if (!opensWhileLocked(dialog) && view.document()->edits().refuseIfLocked())
                    return;
                run(view);
            });
}
