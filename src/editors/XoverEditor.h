#pragma once

#include "editors/EditorWindow.h"
#include "model/EditService.h"

#include <QPointer>

#include <vector>

class CNumEdit;
class CNumSpin;
class CSkinComboBox;
class CXPStyleButton;
class QLabel;

/// The crossover window: one column per output of the screen - its channel button, then the
/// high-pass and the low-pass, each with its frequency (entry and spin, 20..20000 Hz), its
/// characteristic ("L_R", "Bessel", "BTWorth") and its slope ("12dB".."48dB"). While it
/// shows, the graph draws the current output's "H" and "L" handles, which can be dragged;
/// a drag shows in the output's column. A high-pass above the low-pass (or a low-pass below
/// the high-pass) is refused and the entry shows the old value again. Every edit reaches
/// the outputs linked to the edited one. It shows the outputs of the screen's layout and
/// is as wide as they need.
class CXoverEditor : public CEditorWindow {
    Q_OBJECT
public:
    explicit CXoverEditor(CProcessorView &view);
    ~CXoverEditor() override;

    /// The output whose handles the graph shows.
    int currentOutput() const { return m_current; }
    /// Outputs with a column, and how many of them the layout shows.
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int shownColumns() const { return m_shown; }

    CXPStyleButton *channelButton(int output) const { return m_columns.at(output).channel; }
    CNumEdit *frequencyEntry(int output, bool highPass) const;
    CNumSpin *frequencySpin(int output, bool highPass) const;
    CSkinComboBox *familyList(int output, bool highPass) const;
    CSkinComboBox *slopeList(int output, bool highPass) const;
    /// What the window last told the operator (a refused frequency); empty when all is well.
    QString message() const;

    /// Makes `output` the current one: its button coloured, the graph on its handles, the
    /// focus in its high-pass frequency.
    void selectOutput(int output);

protected:
    void reloadFromTarget() override;
    void hideEvent(QHideEvent *event) override;
    /// The frame's close button hides the window (the base keeps it open for Escape).
    void closeEvent(QCloseEvent *event) override;

private:
    struct Filter {
        CNumEdit *freq = nullptr;
        CNumSpin *spin = nullptr;
        CSkinComboBox *family = nullptr;
        CSkinComboBox *slope = nullptr;
    };
    struct Column {
        CXPStyleButton *channel = nullptr;
        Filter highPass, lowPass;
    };

    void buildColumn(int output);
    void buildFilter(int output, bool highPass, int y);
    void applyLayout();
    void loadColumn(int output);
    void loadFilter(const Filter &controls, int output, bool highPass);
    void colourButtons();
    void onEdit(const CEdit &edit);
    void onFrequency(int output, bool highPass, int hz);
    void onChoice(int output, bool highPass, CEditService::CrossoverPart part, int index);
    /// The edited output and its linked outputs show their filters again; the graph marks
    /// the edited filter.
    void showEdited(int output, bool highPass);
    const Filter &filterOf(int output, bool highPass) const;

    CEditService &m_edits;
    CEditService::Token m_token = 0;
    std::vector<Column> m_columns;
    QLabel *m_message = nullptr;
    int m_current = 0;
    int m_shown = 0;
    bool m_placed = false;
};
