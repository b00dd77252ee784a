/*
 * Builds and runs the gain page for one side. The base page calls buildColumn once per column to
 * add a fader and a dB entry. It calls buildLegend and buildFooter for the caption column and the
 * footer, and loadColumn to show a channel's stored gain. Both controls of a column feed setGain,
 * which clamps the code, writes it through the edit service with the page's token, then reloads
 * every column with showAll. Columns are looked up by index in m_columns, so buildColumn must run
 * for columns 0, 1, 2… in that order.
 */
#include "editors/GainPage.h"

#include "controls/NumEdit.h"
#include "editors/PageFader.h"
#include "model/Audio_Data.h"
#include "scales/ScaleSet.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>

CGainPage::CGainPage(CProcessorView &view, Form form, QWidget *parent)
    : CChannelsPage(view, form, BothSides, parent)
{
}

int CGainPage::maxCode() const
{
    const CScaleSet &scales = CScaleSet::forModel(modelCode());
    // both forms take the unit's whole range: a page that stopped short of it would show
    // a gain set elsewhere (the other form, a file, the unit) as less than it is
    return (sideIsInput() ? scales.inputGain : scales.outputGain).maximum();
}

int CGainPage::gainOf(int n)
{
    return sideIsInput() ? program().input(n).gain : program().output(n).gain;
}

void CGainPage::buildColumn(int column, QWidget &box, QVBoxLayout &rows)
{
    const CScaleSet &scales = CScaleSet::forModel(modelCode());
    const int top = maxCode();
    Column c;
    c.fader = new CPageFader(&box);
    c.fader->setCodeRange(top, top);
    c.fader->setFixedHeight(kFaderHeight);
    c.entry = new CNumEdit(&box);
    c.entry->setScale((sideIsInput() ? scales.inputGain : scales.outputGain).withRange(0, top));
    c.entry->setFixedSize(kColumnWidth - 6, kRowHeight);
    // The top of the tooltip is the scale's own text for the side's maximum code, so it follows
    // the model and side.
    c.entry->setToolTip(tr("Gain in dB, -40.0 to %1").arg(c.entry->scale().text(top).c_str()));
    rows.addWidget(c.fader, 0, Qt::AlignHCenter);
    rows.addWidget(c.entry, 0, Qt::AlignHCenter);
    connect(c.entry, &CNumEdit::valueEdited, this, [this, column](int code) { setGain(column, code); });
    connect(c.fader, &CPageFader::codeEdited, this, [this, column](int code) { setGain(column, code); });
    m_columns.push_back(c);
}

void CGainPage::buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow)
{
    box.setFixedWidth(kLegendWidth);
    if (buttonRow)
        rows.addSpacing(kRowHeight + rows.spacing());
    // Skips the fader's height plus one layout gap so the "dB" label lines up with the entry row
    // of each column. When the columns carry a button row, one more row is skipped first.
    rows.addSpacing(kFaderHeight + rows.spacing());
    auto *unit = new QLabel(QStringLiteral("dB"), &box);
    unit->setFixedHeight(kRowHeight);
    rows.addWidget(unit);
}

void CGainPage::buildFooter(QBoxLayout &footer)
{
    if (form() == OneChannel)
        footer.addWidget(new QLabel(QStringLiteral("0dBu = 0.774v"), this));
}

void CGainPage::loadColumn(int column)
{
    const Column &c = m_columns.at(column);
    const int code = gainOf(channelOf(column));
    c.fader->setCode(code);
    showCode(*c.entry, code);
}

void CGainPage::setGain(int column, int code)
{
    const int n = channelOf(column);
    code = std::clamp(code, 0, maxCode());
    edits().setGain(side(), n, code, token());
    // the linked channels took the same gain in their records; show them all
    showAll();
}
