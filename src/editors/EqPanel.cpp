/*
 * Builds kMaxBands band columns once, wires each control to a handler for its band, and on load
 * shows only the bands the current channel's equaliser has. A user's edit is compared with the
 * program's band and, when it differs, goes through change to the edit service under the page's
 * token, after which the graph is redrawn for that band. Edits the service announces reach onEdit:
 * a band filter edit reloads that column and passes its values to the linked bands, and a channel
 * or program edit reloads the whole panel.
 */
#include "editors/EqPanel.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/graph/FStatic.h"
#include "editors/EqBandRow.h"
#include "model/Audio_Data.h"
#include "scales/ScaleSet.h"
#include "views/ProcessorForm.h"
#include "views/ProcessorView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>

#include <algorithm>

using Side = CEdit::Side;

CEqPanel::CEqPanel(CProcessorView &view, QWidget *parent) : CEditorPage(view, parent)
{
    setFocusPolicy(Qt::ClickFocus);
    resize(ProcessorForm::px(kWidthDlu), ProcessorForm::py(kHeightDlu));
    // Columns are built for the input's band count; on an output channel load hides the columns
    // past its own count.
    for (int b = 0; b < kMaxBands; ++b) {
        m_rows.push_back(std::make_unique<CEqBandRow>(b, this));
        wireRow(b);
    }
}

CEqPanel::~CEqPanel() = default;

CEditorPage *CEqPanel::make(CProcessorView &view, QWidget *parent) { return new CEqPanel(view, parent); }

int CEqPanel::widthForBands(int bands) { return CEqBandRow::kFirstXDlu + CEqBandRow::kPitchDlu * bands; }

void CEqPanel::wireRow(int b)
{
    CEqBandRow &r = *m_rows[b];
    // The user picks from a list or commits an entry; loading a row moves neither signal.
    connect(r.type, &QComboBox::activated, this, [this, b](int index) { onType(b, index); });
    connect(r.slope, &QComboBox::activated, this, [this, b](int index) { onSlope(b, index); });
    connect(r.freq, &CNumEdit::valueEdited, this, [this, b](int hz) { onFrequency(b, hz); });
    // An entry and its spin report to the same handler, so either one commits the same change.
    connect(r.freqSpin, &CNumSpin::valueEdited, this, [this, b](int hz) { onFrequency(b, hz); });
    // The bandwidth and the Q controls both edit the bandwidth index; the flag tells onBandwidth
    // which of the two to bring in line.
    connect(r.bandwidth, &CNumEdit::valueEdited, this, [this, b](int index) { onBandwidth(b, index, false); });
    connect(r.bandwidthSpin, &CNumSpin::valueEdited, this, [this, b](int index) { onBandwidth(b, index, false); });
    connect(r.q, &CNumEdit::valueEdited, this, [this, b](int index) { onBandwidth(b, index, true); });
    connect(r.qSpin, &CNumSpin::valueEdited, this, [this, b](int index) { onBandwidth(b, index, true); });
    connect(r.gain, &CNumEdit::valueEdited, this, [this, b](int index) { onGain(b, index); });
    connect(r.gainSpin, &CNumSpin::valueEdited, this, [this, b](int index) { onGain(b, index); });
    connect(r.bypass, &QCheckBox::clicked, this, [this, b](bool on) { onBypass(b, on); });
}

// ---- showing ------------------------------------------------------------------------------

CFilter &CEqPanel::band(int b)
{
    CAudio_Data &p = program();
    // The band is looked up in the live program on each call, so it follows the channel most
    // recently set by showChannel.
    return (isInputChannel() ? p.input(channel()).eq : p.output(channel()).eq).filter(b);
}

void CEqPanel::load()
{
    CAudio_Data &p = program();
    // The spins take the ranges and display kinds of the program's model.
    if (p.modelCode != m_modelCode) {
        m_modelCode = p.modelCode;
        for (auto &r : m_rows)
            r->setScales(CScaleSet::forModel(m_modelCode));
    }
    const CEQ &eq = isInputChannel() ? p.input(channel()).eq : p.output(channel()).eq;
    // A channel with more bands than columns shows only the first kMaxBands; an output with six
    // bands hides columns 6 and 7.
    m_bands = std::min(eq.bandCount(), kMaxBands);
    for (int b = 0; b < kMaxBands; ++b) {
        m_rows[b]->setPresent(b < m_bands);
        if (b < m_bands)
            loadRow(b);
    }
}

void CEqPanel::loadRow(int b) { m_rows[b]->load(band(b)); }

void CEqPanel::onEdit(const CEdit &edit)
{
    if (!isVisible() || !touchesChannel(edit))
        return;
    switch (edit.aspect) {
    case CEdit::Aspect::Filter:
        // only a band dragged on the graph reaches here: the panel's own edits are not
        // announced to it
        if (edit.filter >= 0 && edit.filter < m_bands)
            onDragged(edit.filter);
        break;
    case CEdit::Aspect::Channel:
    case CEdit::Aspect::Program:
        load();
        break;
    default:
        break; // the bands are not touched
    }
}

void CEqPanel::mousePressEvent(QMouseEvent *event)
{
    // a click beside the controls takes the focus, which commits a half-typed entry
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    CEditorPage::mousePressEvent(event);
}

// ---- editing ------------------------------------------------------------------------------

void CEqPanel::change(int b, const std::function<void(CFilter &)> &apply)
{
    // The token marks the edit as this page's own, so the service does not announce it back to
    // onEdit.
    edits().editFilter(isInputChannel() ? Side::Input : Side::Output, channel(), b, apply, token());
    if (CFStatic *graph = view().graph())
        graph->repaint(b);
}

void CEqPanel::onType(int b, int type)
{
    // Picking the type the band already has sends nothing.
    if (type == band(b).type)
        return;
    change(b, [type](CFilter &f) {
        // a low shelf's corner stops at 20000 Hz
        if (type == CFilter::LowShelf && f.freq > 20000)
            f.setFrequency(20000);
        f.setType(type);
    });
    // The row is reloaded after the change so showType switches the layout and a frequency lowered
    // by the shelf limit shows.
    loadRow(b);
}

void CEqPanel::onFrequency(int b, int hz)
{
    if (hz == band(b).freq)
        return;
    change(b, [hz](CFilter &f) { f.setFrequency(hz); });
}

void CEqPanel::onBandwidth(int b, int index, bool fromQ)
{
    // the bandwidth and the Q are one index shown two ways
    CEqBandRow &r = *m_rows[b];
    (fromQ ? r.bandwidthSpin : r.qSpin)->setPosition(index);
    if (index == band(b).bandwidthIndex())
        return;
    change(b, [index](CFilter &f) { f.setBandwidthIndex(index); });
}

void CEqPanel::onGain(int b, int index)
{
    if (index == band(b).gainIndex())
        return;
    // The bypass check follows the gain before the band changes: landing on kZeroDbGain checks it,
    // any other index clears it.
    m_rows[b]->bypass->setChecked(index == CEqBandRow::kZeroDbGain);
    change(b, [index](CFilter &f) { f.setGainIndex(index); });
}

void CEqPanel::onSlope(int b, int slope)
{
    if (slope == band(b).slope)
        return;
    change(b, [slope](CFilter &f) { f.setSlope(slope); });
}

void CEqPanel::onBypass(int b, bool on)
{
    change(b, [on](CFilter &f) { f.setBypass(on ? 1 : 0); });
    // a band at 0 dB stays bypassed whatever is asked: show what the band did
    const CFilter &f = band(b);
    CEqBandRow &r = *m_rows[b];
    r.bypass->setChecked(f.bypass != 0);
    // A bypassed band shows kZeroDbGain on its gain spin, as CEqBandRow::load shows it.
    r.gainSpin->setPosition(f.bypass ? CEqBandRow::kZeroDbGain : f.gainIndex());
}

void CEqPanel::onDragged(int b)
{
    // The column is refreshed from the band before its values are read for the linked bands.
    loadRow(b);
    const CFilter &dragged = band(b);
    const int hz = dragged.freq, gainIndex = dragged.gainIndex(), width = dragged.bandwidthIndex();
    // the dragged band already holds these values; only the linked bands that differ change
    change(b, [hz, gainIndex, width](CFilter &f) {
        // Each setter runs only for a field that differs, so a linked band that already has some
        // of the values keeps those fields as they are.
        if (f.freq != hz)
            f.setFrequency(hz);
        if (f.gainIndex() != gainIndex)
            f.setGainIndex(gainIndex);
        if (f.bandwidthIndex() != width)
            f.setBandwidthIndex(width);
    });
}
