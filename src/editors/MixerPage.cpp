/*
 * Lays out a grid of output rows, each with a button and one check box per input, from the counts
 * of the view's screen row. Keeps the boxes in step with the program's source masks. load shows
 * each output's mask bits and hides the rows and boxes that the shown layout lacks. A click on a
 * box replaces one bit of that output's mask through replaceSourceBit and the edit service.
 * Pressing an output button switches the page's channel to that output.
 */
#include "editors/MixerPage.h"

#include "controls/ControlColours.h"
#include "controls/XPStyleButton.h"
#include "link/ScreenRow.h"
#include "scales/DataDefine.h"
#include "views/ProcessorView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QSignalBlocker>

#include <algorithm>

namespace {

/// The layout the view shows; a screen without layout codes has its one layout.
const CScreenLayout &shownLayout(const CProcessorView &view)
{
    // A layout code the row does not know gives null, and the row's start layout is used instead.
    const CScreenLayout *layout = view.row().layout(view.layoutCode());
    return layout ? *layout : view.row().startLayout();
}

} // namespace

CMixerPage::CMixerPage(CProcessorView &view, QWidget *parent)
    : CEditorPage(view, parent),
      // The 4x8 screen names its sources "CHA".."CHD", the smaller screens "CH_A".."CH_C".
      m_underscoreCaptions(view.row().kind != CLinkScreen::Mdl4x8)
{
    const CScreenRow &row = view.row();
    // Both counts are clamped to the data's sizes so rows and boxes never exceed what the data
    // defines, and a negative count gives none.
    m_sourceCount = std::clamp(row.inputs, 0, static_cast<int>(DataDefine::kInputCount));
    const int outputs = std::clamp(row.outputs, 0, static_cast<int>(DataDefine::kOutputCount));

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    m_rows.resize(outputs);
    for (int i = 0; i < outputs; ++i) {
        Row &r = m_rows[i];
        r.button = new CXPStyleButton(QStringLiteral("CH%1").arg(i + 1), this);
        r.button->setFillColour(ControlColours::fromBgr(DataDefine::kOutputColours[i]));
        r.button->setSelected(false);
        r.button->setFixedSize(48, 20);
        r.button->setFocusPolicy(Qt::NoFocus);
        r.button->setToolTip(QStringLiteral("Edit the sources of output %1").arg(i + 1));
        // A press selects, as on the unit's screens; no release is needed.
        connect(r.button, &QPushButton::pressed, this, [this, i] { onOutputPressed(i); });
        grid->addWidget(r.button, i, 0);
        for (int j = 0; j < m_sourceCount; ++j) {
            auto *check = new QCheckBox(sourceCaption(j), this);
            check->setToolTip(QStringLiteral("Feed input %1 to output %2").arg(QChar('A' + j)).arg(i + 1));
            connect(check, &QCheckBox::clicked, this, [this, i, j](bool on) { onSourceClicked(i, j, on); });
            r.sources.push_back(check);
            grid->addWidget(check, i, j + 1);
        }
    }
    // The stretch past the last column and row keeps the grid packed at the top left.
    grid->setColumnStretch(m_sourceCount + 1, 1);
    grid->setRowStretch(outputs, 1);
}

int CMixerPage::replaceSourceBit(int mask, int input, bool on)
{
    if (input < 0 || input >= DataDefine::kInputCount)
        return mask;
    // bit 0: mask AND 14, OR state; bit 1: AND 13, OR state x 2; ... bit 3: AND 7, OR state x 8
    const int bit = 1 << input;
    // The 0xF mask drops bits above 3. Example: for mask 11 (binary 1011), input 2 on gives (11 &
    // 11) | 4 = 15, and input 0 off gives 11 & 14 = 10.
    return (mask & (0xF & ~bit)) | (on ? bit : 0);
}

QString CMixerPage::sourceCaption(int input) const
{
    const QChar letter('A' + input);
    return m_underscoreCaptions ? QStringLiteral("CH_") + letter : QStringLiteral("CH") + letter;
}

void CMixerPage::load()
{
    const CScreenLayout &layout = shownLayout(view());
    const CAudio_Data &p = program();
    for (int i = 0; i < outputRows(); ++i) {
        Row &r = m_rows[i];
        const bool rowShown = i < layout.outputs;
        r.button->setVisible(rowShown);
        // Only the page's own output lights its button, and none is lit while the page is on an
        // input channel.
        r.button->setSelected(i == channel() && !isInputChannel());
        const int mask = p.output(i).sourceMask;
        for (int j = 0; j < m_sourceCount; ++j) {
            QCheckBox *check = r.sources[j];
            // Blocks the box's signals while its state is set from the program, so loading does
            // not pass back through a slot as a change.
            const QSignalBlocker blocker(check);
            check->setChecked((mask >> j) & 1);
            check->setVisible(rowShown && j < layout.inputs);
        }
    }
}

void CMixerPage::onEdit(const CEdit &edit)
{
    if (isVisible() && edit.side != CEdit::Side::Input)
        load();
}

void CMixerPage::onOutputPressed(int output)
{
    // Selecting reloads the page with the new output's button coloured.
    showChannel(false, output);
}

void CMixerPage::onSourceClicked(int output, int input, bool on)
{
    // The mask is read from the record at the time of the click, so bits set by other boxes or by
    // hidden inputs are kept.
    const int mask = replaceSourceBit(program().output(output).sourceMask, input, on);
    edits().setSources(output, mask, token());
}
