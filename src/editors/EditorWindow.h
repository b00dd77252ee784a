#pragma once

#include "link/ScreenRow.h"
#include "views/EditorTarget.h"

#include <QDialog>

class CProcessorView;

/// The window of one modeless block editor of a screen: made once, then only shown and
/// hidden. Each time it is shown it reads what its screen asks it to show (its
/// `CEditorTarget`) and puts the response graph into its mode; hidden or closed, it puts the
/// graph back to the plain view. Return and Escape never close it: an operator typing a value
/// and pressing Return commits the value and keeps the editor. It is a child window of the
/// screen, so a running transfer, which disables the screen, disables it too.
///
/// The view must outlive the window.
class CEditorWindow : public QDialog {
    Q_OBJECT
public:
    CEditorWindow(CProcessorView &view, CScreenRow::Editor editor, QWidget *parent = nullptr);

    CProcessorView &view() const { return m_view; }
    CScreenRow::Editor editorKind() const { return m_editor; }
    /// What the screen last asked this editor to show.
    const CEditorTarget &target() const;
    /// The graph's mode while this editor is shown; 0 leaves the graph as it is.
    void setGraphMode(int mode) { m_graphMode = mode; }
    int graphMode() const { return m_graphMode; }

protected:
    /// Fills the window from `target()`; called each time the window is shown.
    virtual void reloadFromTarget() = 0;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// The window's close box hides the editor (a dialog would ask reject(), which does
    /// nothing here).
    void closeEvent(QCloseEvent *event) override;
    /// Escape asks a dialog to reject; an editor stays open.
    void reject() override {}

private:
    CProcessorView &m_view;
    CScreenRow::Editor m_editor;
    int m_graphMode = 0;
};
