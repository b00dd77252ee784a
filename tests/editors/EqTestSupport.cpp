/*
 * Builds a processor view over its own document for a chosen screen, opens the input or output
 * equaliser editor, and reaches the bands and link groups stored in that document. Two free
 * helpers drive an entry and a drop-down the way a user would.
 */
#include "EqTestSupport.h"

#include "app/ScreenTools.h"
#include "controls/NumEdit.h"

#include <QComboBox>
#include <QtTest>

// The header declares doc before view, so doc is built first and its address can be handed to the
// view.
EqScreen::EqScreen(CLinkScreen::Kind kind) : view(std::make_unique<CProcessorView>(CScreenRow::of(kind), &doc))
{
    CScreenTools::install(*view);
    view->show();
}

CEqEditor &EqScreen::open(bool isInput, int channel)
{
    const auto which = isInput ? CProcessorView::InputEqEditor : CProcessorView::OutputEqEditor;
    view->openEditor(which, {isInput ? 1 : 0, channel, channel});
    // editor() looks the editor up again after openEditor, so the reference is to what the view
    // now holds for that side.
    return *editor(isInput);
}

CEqEditor *EqScreen::editor(bool isInput) const
{
    return qobject_cast<CEqEditor *>(
        view->editor(isInput ? CProcessorView::InputEqEditor : CProcessorView::OutputEqEditor));
}

CEqPanel &EqScreen::panel(bool isInput) const { return *qobject_cast<CEqPanel *>(editor(isInput)->panel()); }

CFilter &EqScreen::band(bool isInput, int channel, int band)
{
    CAudio_Data &p = doc.program();
    return (isInput ? p.input(channel).eq : p.output(channel).eq).filter(band);
}

void EqScreen::link(bool isInput, int channel, int group)
{
    doc.edits().joinGroup(isInput ? CEdit::Side::Input : CEdit::Side::Output, channel, group);
}

void typeInto(CNumEdit *edit, const QString &text)
{
    // Selecting everything first makes the typed text replace what the entry shows instead of
    // being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void choose(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted here to reach the handlers that
    // listen for a user's pick.
    emit list->activated(index);
}
