/*
 * Builds and runs the inputs' noise-gate page: per input column a threshold fader, a threshold
 * entry with its spin, and an enable/disable list. loadColumn shows an input's stored threshold
 * and gate switch. The fader, entry and spin all feed setThreshold, and the list feeds setState.
 * Both send the input's threshold and switch together through the edit service: one is changed and
 * the other is passed on as stored. Both then reload every column with showAll.
 */
#include "editors/GatePage.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "editors/PageFader.h"
#include "model/Audio_Data.h"
#include "scales/ScaleSet.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace {
// The values follow the order of the state list's items, so an item index compares with them
// directly.
enum State { Enable, Disable };
}

CGatePage::CGatePage(CProcessorView &view, Form form, QWidget *parent)
    : CChannelsPage(view, form, InputsOnly, parent)
{
}

int CGatePage::maxCode() const { return CScaleSet::forModel(modelCode()).gateThreshold.maximum(); }

void CGatePage::buildColumn(int column, QWidget &box, QVBoxLayout &rows)
{
    const CValueScale &scale = CScaleSet::forModel(modelCode()).gateThreshold;
    Column c;
    c.fader = new CPageFader(&box);
    c.fader->setCodeRange(scale.maximum(), scale.maximum());
    c.fader->setFixedHeight(kFaderHeight);
    c.threshold = makeSpinEntry(box, scale, tr("Gate threshold in dBu, -120 to +10"));
    c.state = new QComboBox(&box);
    c.state->addItems({QStringLiteral("enable"), QStringLiteral("disable")});
    c.state->setFixedSize(columnWidth(), kRowHeight);
    c.state->setToolTip(tr("Switches the noise gate on or off"));
    rows.addWidget(c.fader, 0, Qt::AlignHCenter);
    rows.addWidget(c.threshold.row);
    rows.addWidget(c.state);
    connect(c.fader, &CPageFader::codeEdited, this, [this, column](int code) { setThreshold(column, code); });
    connect(c.threshold.entry, &CNumEdit::valueEdited, this, [this, column](int code) { setThreshold(column, code); });
    connect(c.threshold.spin, &CNumSpin::valueEdited, this, [this, column](int code) { setThreshold(column, code); });
    connect(c.state, qOverload<int>(&QComboBox::activated), this, [this, column](int index) { setState(column, index); });
    m_columns.push_back(c);
}

void CGatePage::buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow)
{
    box.setFixedWidth(kLegendWidth);
    if (buttonRow)
        rows.addSpacing(kRowHeight + rows.spacing());
    rows.addSpacing(kFaderHeight + rows.spacing());
    auto *unit = new QLabel(QStringLiteral("dbu"), &box);
    unit->setFixedHeight(kRowHeight);
    rows.addWidget(unit);
}

void CGatePage::loadColumn(int column)
{
    const Column &c = m_columns.at(column);
    const CAudio_InData &in = program().input(channelOf(column));
    c.fader->setCode(in.gateThreshold);
    showCode(*c.threshold.entry, in.gateThreshold);
    // Any nonzero switch value reads as disabled, not only kGateOffValue.
    c.state->setCurrentIndex(in.gateOff != 0 ? Disable : Enable);
}

void CGatePage::setThreshold(int column, int code)
{
    const int n = channelOf(column);
    const CAudio_InData &in = program().input(n);
    // The stored switch is passed back unchanged, so a threshold edit leaves the gate on or off as
    // it was.
    edits().setGate(n, std::clamp(code, 0, maxCode()), in.gateOff, token());
    showAll(); // the fader or the entry, and the linked inputs, follow
}

void CGatePage::setState(int column, int index)
{
    const int n = channelOf(column);
    const CAudio_InData &in = program().input(n);
    const bool off = index == Disable;
    // Picking the item already shown changes nothing: no edit is made and the page is not
    // reloaded.
    if (off == (in.gateOff != 0))
        return;
    edits().setGate(n, in.gateThreshold, off ? kGateOffValue : 0, token());
    showAll();
}
