/*
 * Keeps a screen's modeless block editors: opening one hides the editors it excludes, records its
 * target, makes it through its factory on first use and shows it. The hide table is indexed by the
 * editor being opened, so its rows follow the order of the Editor enum. Editors are only hidden
 * here, never deleted, so they keep their state.
 */
#include "views/ScreenEditors.h"

#include <vector>

namespace {

using Editor = CScreenRow::Editor;

/// Opening an editor hides these others when they are visible (a hidden editor keeps its state).
const std::vector<Editor> &hiddenBy(Editor opened)
{
    static const std::array<std::vector<Editor>, CScreenRow::EditorCount> table = {{
        {CScreenRow::InputEqEditor, CScreenRow::OutputEqEditor, CScreenRow::OutputXoverEditor},
        {CScreenRow::OutputXoverEditor, CScreenRow::OutputEqEditor, CScreenRow::InputEditor, CScreenRow::OutputEditor},
        {CScreenRow::InputEqEditor, CScreenRow::OutputEqEditor, CScreenRow::OutputXoverEditor},
        {CScreenRow::OutputXoverEditor, CScreenRow::InputEqEditor, CScreenRow::InputEditor, CScreenRow::OutputEditor},
        {CScreenRow::InputEqEditor, CScreenRow::OutputEqEditor, CScreenRow::InputEditor, CScreenRow::OutputEditor},
    }};
    return table[opened];
}

} // namespace

void CScreenEditors::open(Editor editor, const CEditorTarget &target)
{
    // QPointer turns null once its widget is destroyed, so these checks skip editors that are
    // gone.
    for (Editor other : hiddenBy(editor))
        if (m_editors[other] && m_editors[other]->isVisible())
            m_editors[other]->hide();
    // The target is stored before the editor is made or shown, so code reading target() during
    // creation or showing sees the new one; it is stored even when no editor results.
    m_targets[editor] = target;
    if (!m_editors[editor] && m_factories[editor])
        m_editors[editor] = m_factories[editor]();
    // With no factory registered and nothing made yet, nothing is shown and the call ends quietly.
    if (!m_editors[editor])
        return;
    // Set on every open, so it replaces any title the factory gave the crossover editor.
    if (editor == CScreenRow::OutputXoverEditor)
        m_editors[editor]->setWindowTitle(QStringLiteral("Xover"));
    m_editors[editor]->show();
}

void CScreenEditors::hideSide(bool isInput)
{
    static const std::vector<Editor> inputSide = {CScreenRow::InputEditor, CScreenRow::InputEqEditor};
    static const std::vector<Editor> outputSide = {CScreenRow::OutputEditor, CScreenRow::OutputXoverEditor,
                                                   CScreenRow::OutputEqEditor};
    for (Editor e : isInput ? inputSide : outputSide)
        if (m_editors[e])
            m_editors[e]->hide();
}

void CScreenEditors::hideAll()
{
    for (auto &e : m_editors)
        if (e && e->isVisible())
            e->hide();
}
