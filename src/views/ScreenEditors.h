#pragma once

#include "link/ScreenRow.h"
#include "views/EditorTarget.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

/// The modeless block editors of one screen: how each is made, the editor made on first use
/// and kept until the screen closes (closing one only hides it), what each is to show, and
/// which others each hides when it opens.
class CScreenEditors {
public:
    using Editor = CScreenRow::Editor;
    using Factory = std::function<QWidget *()>;

    void setFactory(Editor editor, Factory factory) { m_factories[editor] = std::move(factory); }
    bool hasFactory(Editor editor) const { return static_cast<bool>(m_factories[editor]); }
    /// Null until the editor has been opened once.
    QWidget *editor(Editor editor) const { return m_editors[editor]; }
    const CEditorTarget &target(Editor editor) const { return m_targets[editor]; }

    /// Hides what the opened editor excludes, fills its target, makes it on first use and
    /// shows it. Nothing is shown for an editor that cannot be made.
    void open(Editor editor, const CEditorTarget &target);
    /// Hides the editors of one side (input: the input and input EQ editors; output: the
    /// output, crossover and output EQ editors).
    void hideSide(bool isInput);
    void hideAll();

private:
    std::array<QPointer<QWidget>, CScreenRow::EditorCount> m_editors{};
    std::array<CEditorTarget, CScreenRow::EditorCount> m_targets{};
    std::array<Factory, CScreenRow::EditorCount> m_factories{};
};
