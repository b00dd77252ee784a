/*
 * Builds and fills the delay columns: each column has a fader and three entries (time, metres,
 * feet), and all four call setDelay with the same column. setDelay clamps the value, sends it
 * through the page's edits and then reloads every column, so the other controls and any linked
 * channels follow. The air temperature sits in the footer, built once. It is written straight into
 * the program and sets the speed of sound that the metre and foot entries use. loadColumn passes
 * the temperature to each entry before showing the code.
 */
#include "editors/DelayPage.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "editors/PageFader.h"
#include "model/Audio_Data.h"
#include "scales/DataDefine.h"
#include "scales/ScaleSet.h"
#include "views/ProcessorView.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>

CDelayPage::CDelayPage(CProcessorView &view, Form form, QWidget *parent)
    : CChannelsPage(view, form, BothSides, parent)
{
}

// The model's delay-time scale gives the longest delay. It is the fader's far end and the upper
// clamp in setDelay.
int CDelayPage::maxCode() const { return CScaleSet::forModel(modelCode()).delayMs.maximum(); }

int CDelayPage::delayOf(int n)
{
    // The input delay is clamped to the largest int before the cast, so a huge unsigned value
    // never turns negative.
    if (sideIsInput())
        return static_cast<int>(std::min<uint32_t>(program().input(n).delay, 0x7FFFFFFF));
    return program().output(n).delay;
}

int CDelayPage::temperatureC()
{
    const CValueScale &scale = CScaleSet::forModel(modelCode()).temperature;
    // A stored temperature outside the model's range is read as the nearest end, so the entries
    // and the temperature box only ever see a value the scale takes.
    return std::clamp(program().airTemp, scale.minimum(), scale.maximum());
}

void CDelayPage::clearColumns()
{
    // The widgets went with the old columns. Nulling the footer pointers makes loadColumn skip the
    // temperature box until buildFooter runs again.
    m_columns.clear();
    m_temperature = nullptr;
    m_temperatureSpin = nullptr;
}

void CDelayPage::buildColumn(int column, QWidget &box, QVBoxLayout &rows)
{
    const CScaleSet &scales = CScaleSet::forModel(modelCode());
    const int last = maxCode();
    // the smaller units' track is their whole range, no delay at the bottom
    const int top = DataDefine::usesCoarseScale(modelCode()) ? last : kFineFaderTop;
    Column c;
    c.fader = new CPageFader(&box);
    c.fader->setCodeRange(last, top);
    c.fader->setFixedHeight(kFaderHeight);
    rows.addWidget(c.fader, 0, Qt::AlignHCenter);
    const std::array<const CValueScale *, EntryCount> kinds = {&scales.delayMs, &scales.delayMetres, &scales.delayFeet};
    for (int e = 0; e < EntryCount; ++e) {
        auto *entryBox = new CNumEdit(&box);
        // Each entry gets its kind's scale at the current air temperature, so metres and feet are
        // converted at that temperature's speed of sound.
        entryBox->setScale(kinds[static_cast<size_t>(e)]->withTemperature(temperatureC()));
        entryBox->setFixedSize(columnWidth() - 2, kRowHeight);
        entryBox->setToolTip(tr("Delay in %1").arg(entryBox->unit()));
        rows.addWidget(entryBox, 0, Qt::AlignHCenter);
        // Every entry and the fader end in setDelay for this column, so typing into any one moves
        // the rest.
        connect(entryBox, &CNumEdit::valueEdited, this, [this, column](int code) { setDelay(column, code); });
        c.entries[static_cast<size_t>(e)] = entryBox;
    }
    connect(c.fader, &CPageFader::codeEdited, this, [this, column](int code) { setDelay(column, code); });
    m_columns.push_back(c);
}

void CDelayPage::buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow)
{
    box.setFixedWidth(kLegendWidth);
    // The legend skips the button row and the fader row, each with the layout's spacing, so its
    // unit labels line up with the entries in the columns.
    if (buttonRow)
        rows.addSpacing(kRowHeight + rows.spacing());
    rows.addSpacing(kFaderHeight + rows.spacing());
    const CScaleSet &scales = CScaleSet::forModel(modelCode());
    for (const CValueScale *scale : {&scales.delayMs, &scales.delayMetres, &scales.delayFeet}) {
        auto *unit = new QLabel(QString::fromStdString(scale->unit()), &box);
        unit->setFixedHeight(kRowHeight);
        rows.addWidget(unit);
    }
}

void CDelayPage::buildFooter(QBoxLayout &footer)
{
    // The footer is built once per build, not per column. The entry and spin are kept so that
    // loadColumn and the edit handlers can reach them.
    auto *label = new QLabel(QStringLiteral("Temp"), this);
    const SpinEntry temperature = makeSpinEntry(*this, CScaleSet::forModel(modelCode()).temperature,
                                                tr("Air temperature: sets the speed of sound of the distances"));
    temperature.row->setFixedWidth(96);
    m_temperature = temperature.entry;
    m_temperatureSpin = temperature.spin;
    footer.addWidget(label);
    footer.addWidget(temperature.row);
    connect(m_temperature, &CNumEdit::valueEdited, this, &CDelayPage::setTemperature);
    connect(m_temperatureSpin, &CNumSpin::valueEdited, this, &CDelayPage::setTemperature);
}

void CDelayPage::loadColumn(int column)
{
    const int t = temperatureC();
    // loadColumn runs once per column, so the temperature is shown only with column 0. It is
    // skipped while no footer exists.
    if (column == 0 && m_temperature)
        showCode(*m_temperature, t);
    const Column &c = m_columns.at(column);
    const int code = delayOf(channelOf(column));
    c.fader->setCode(code);
    for (CNumEdit *box : c.entries) {
        // An entry is rescaled only when its temperature differs from the program's, which happens
        // after a temperature edit.
        if (box->temperature() != t)
            box->setTemperature(t);
        showCode(*box, code);
    }
}

void CDelayPage::setDelay(int column, int samples)
{
    const int n = channelOf(column);
    // The delay is held to 0..maxCode, so an entry or fader value past the model's range sends the
    // nearest end.
    edits().setDelay(side(), n, std::clamp(samples, 0, maxCode()), token());
    // the other two entries and the fader follow, and so do the linked channels
    showAll();
}

void CDelayPage::setTemperature(int tempC)
{
    // The temperature goes straight into the program rather than through the edits. showAll then
    // reloads the columns, and loadColumn hands the new temperature to every entry.
    program().airTemp = tempC;
    // the unit keeps the temperature too; sent when a link is open
    view().sendBlock(CProcessorView::BlockTemperature);
    showAll();
}
