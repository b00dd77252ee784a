/*
 * Lays out one band's column of equaliser controls at fixed dialog-unit places and shows a band's
 * values on them. The constructor builds every control as a child of the panel and keeps them in
 * m_controls, so setPresent can hide or show the column whole. load clamps each code to the range
 * a spin holds at that moment, so the ranges set by setScales decide what shows. showType swaps
 * the bandwidth row between the peaking layout and the shelf layout, and both load and setPresent
 * go through it.
 */
#include "editors/EqBandRow.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "dsp/Filter.h"
#include "scales/ScaleSet.h"
#include "views/ProcessorForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using ProcessorForm::dlu;

namespace {

// Inside one band's column, in dialog units.
constexpr int kColumnWidth = 68, kEntryWidth = 44, kSpinWidth = 10, kLabelDx = 56, kLabelWidth = 14;
constexpr int kRowHeight = 12;
// Each row sits 14 units below the one above (15, 29, 43, 57, 71), two more than the 12-unit row
// height; the bypass check sits 15 below the gain row.
constexpr int kCaptionY = 2, kTypeY = 15, kFreqY = 29, kBandwidthY = 43, kQY = 57, kGainY = 71, kBypassY = 86;
constexpr int kBypassWidth = 54;

QLabel *label(const char *text, int x, int y, QWidget *panel)
{
    auto *l = new QLabel(QString::fromLatin1(text), panel);
    l->setGeometry(dlu(x, y, kLabelWidth, kRowHeight));
    return l;
}

/// An entry with its spin at (x, y).
void entry(CNumEdit *&edit, CNumSpin *&spin, int x, int y, QWidget *panel)
{
    edit = new CNumEdit(panel);
    edit->setGeometry(dlu(x, y, kEntryWidth, kRowHeight));
    spin = new CNumSpin(panel);
    spin->setGeometry(dlu(x + kEntryWidth, y, kSpinWidth, kRowHeight));
    spin->setBuddy(edit);
}

} // namespace

CEqBandRow::CEqBandRow(int band, QWidget *panel)
{
    // Band 2's column starts at 4 + 74 x 2 = 152 units, and the 68-unit column leaves 6 units
    // before the next one.
    const int x = kFirstXDlu + kPitchDlu * band;
    caption = new QPushButton(QStringLiteral("EQ%1").arg(band + 1), panel);
    caption->setGeometry(dlu(x, kCaptionY, kColumnWidth, kRowHeight - 1));
    caption->setFocusPolicy(Qt::NoFocus);

    type = new QComboBox(panel);
    for (const char *item : kTypeItems)
        type->addItem(QString::fromLatin1(item));
    type->setGeometry(dlu(x, kTypeY, kColumnWidth, kRowHeight));

    entry(freq, freqSpin, x, kFreqY, panel);
    QLabel *hz = label("Hz", x + kLabelDx, kFreqY, panel);
    entry(bandwidth, bandwidthSpin, x, kBandwidthY, panel);
    unit = label("BW", x + kLabelDx, kBandwidthY, panel);
    slope = new QComboBox(panel);
    for (const char *item : kSlopeItems)
        slope->addItem(QString::fromLatin1(item));
    // The slope list is as wide as an entry and its spin together (44 + 10 = 54 units) and shares
    // the bandwidth row; showType keeps only one of the two visible.
    slope->setGeometry(dlu(x, kBandwidthY, kEntryWidth + kSpinWidth, kRowHeight));
    entry(q, qSpin, x, kQY, panel);
    QLabel *qLabel = label("Q", x + kLabelDx, kQY, panel);
    entry(gain, gainSpin, x, kGainY, panel);
    QLabel *db = label("dB", x + kLabelDx, kGainY, panel);

    bypass = new QCheckBox(QStringLiteral("Bypass"), panel);
    bypass->setGeometry(dlu(x, kBypassY, kBypassWidth, kRowHeight));

    // The Hz, Q and dB labels are held only here, so setPresent hides them with the rest of the
    // column.
    m_controls = {caption, type, freq, freqSpin, hz, bandwidth, bandwidthSpin, unit, slope,
                  q, qSpin, qLabel, gain, gainSpin, db, bypass};
    // A new column starts in the peaking layout until load or setPresent shows its real type.
    showType(CFilter::Peaking);
}

void CEqBandRow::setScales(const CScaleSet &scales)
{
    freqSpin->setScale(scales.frequency);
    bandwidthSpin->setScale(scales.bandwidth);
    qSpin->setScale(scales.q);
    gainSpin->setScale(scales.bandGain);
}

namespace {

/// Shows a code on a spin; a code outside its range (a band read from elsewhere) shows as
/// the nearest end.
void showCode(CNumSpin *spin, int code)
{
    spin->setPosition(std::clamp(code, spin->minimum(), spin->maximum()));
}

} // namespace

void CEqBandRow::load(const CFilter &band)
{
    // A type outside the list selects the nearest item, while showType gets the raw type, so any
    // type that is neither shelf shows the peaking layout.
    type->setCurrentIndex(std::clamp(band.type, 0, type->count() - 1));
    showType(band.type);
    // The bandwidth and Q spins show one index, both read from bandwidthIndex.
    const int width = band.bandwidthIndex();
    showCode(bandwidthSpin, width);
    showCode(qSpin, width);
    slope->setCurrentIndex(std::clamp(band.slope, 0, slope->count() - 1));
    showCode(freqSpin, band.freq);
    if (band.bypass) {
        showCode(gainSpin, kZeroDbGain);
        bypass->setChecked(true);
    } else {
        bypass->setChecked(false);
        showCode(gainSpin, band.gainIndex());
    }
}

void CEqBandRow::showType(int bandType)
{
    const bool shelf = bandType == CFilter::LowShelf || bandType == CFilter::HighShelf;
    slope->setVisible(shelf);
    bandwidth->setVisible(!shelf);
    bandwidthSpin->setVisible(!shelf);
    q->setEnabled(!shelf);
    qSpin->setEnabled(!shelf);
    unit->setText(shelf ? QStringLiteral("dB") : QStringLiteral("Oct"));
}

void CEqBandRow::setPresent(bool present)
{
    for (QWidget *w : m_controls)
        w->setVisible(present);
    // Hiding the column also hid the slope list and the bandwidth controls whatever the type, so
    // showing it again reapplies the layout of the list's current item.
    if (present)
        showType(type->currentIndex());
}
