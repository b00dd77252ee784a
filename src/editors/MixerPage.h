#pragma once

#include "editors/EditorPage.h"

#include <QString>

#include <vector>

class CXPStyleButton;
class QCheckBox;

/// The source mixer of the outputs: one row per output, its button ("CH1".."CH8") and one
/// check button per input ("CHA".."CHD" on the 4x8 screen, "CH_A".."CH_C" on the smaller
/// ones) for the bits 0..3 of the output's source mask. The rows and columns are those of
/// the view's row; the layout shown hides the outputs and inputs it lacks, and a click
/// replaces only its own bit, so the bits of hidden inputs stay as they are. The output the
/// page edits is its channel; its button takes the output's colour.
class CMixerPage : public CEditorPage {
    Q_OBJECT
public:
    explicit CMixerPage(CProcessorView &view, QWidget *parent = nullptr);

    int outputRows() const { return static_cast<int>(m_rows.size()); }
    int sourceColumns() const { return m_sourceCount; }
    CXPStyleButton *outputButton(int output) const { return m_rows.at(output).button; }
    QCheckBox *sourceButton(int output, int input) const { return m_rows.at(output).sources.at(input); }

    /// The mask an output takes when one input's check button is set to `on`: the other
    /// three bits as they were.
    static int replaceSourceBit(int mask, int input, bool on);
    /// The caption of an input's check button on this screen.
    QString sourceCaption(int input) const;

protected:
    void load() override;
    /// Every output is on the page: any output's routing, or the whole program, reloads it.
    void onEdit(const CEdit &edit) override;

private:
    struct Row {
        CXPStyleButton *button = nullptr;
        std::vector<QCheckBox *> sources;
    };

    void onOutputPressed(int output);
    void onSourceClicked(int output, int input, bool on);

    std::vector<Row> m_rows;
    int m_sourceCount = 0;
    bool m_underscoreCaptions = false;
};
