#pragma once

#include <vector>

class CFilter;
class CNumEdit;
class CNumSpin;
class CScaleSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

/// The controls of one band in the equaliser panel, one column of the panel: the caption,
/// the type list, frequency, bandwidth, Q and gain entries with their spins, the bypass
/// check, the unit label beside the bandwidth and the shelf slope list that takes the
/// bandwidth's place on a shelf. It shows a band and the ranges of a model; what a user
/// changes is handled by the panel.
class CEqBandRow {
public:
    /// Type list items, in the order of the filter's type (peaking, low shelf, high shelf).
    static constexpr const char *kTypeItems[] = {"PEQ", "Lo -- Shf", "Hi -- Shf"};
    /// Shelf slope items, in the order of the filter's slope (6 and 12 dB per octave).
    static constexpr const char *kSlopeItems[] = {"6", "12"};

    /// The gain index of 0.0 dB, which a bypassed band shows.
    static constexpr int kZeroDbGain = 300;
    /// Band n's column starts at kFirstXDlu + n x kPitchDlu on the panel (dialog units).
    static constexpr int kFirstXDlu = 4, kPitchDlu = 74;

    /// Builds band `band`'s column (0-based) on the panel.
    CEqBandRow(int band, QWidget *panel);

    /// The ranges and display kinds of a model's frequency, bandwidth, Q and gain.
    void setScales(const CScaleSet &scales);
    /// Shows the band's type, frequency, width, slope, gain and bypass. A bypassed band
    /// shows 0.0 dB and a checked bypass, whatever gain it keeps.
    void load(const CFilter &band);
    /// A shelf shows its slope list in the bandwidth's place, its Q greyed and "dB"; a
    /// peaking band its bandwidth, its Q and "Oct".
    void showType(int type);
    /// A channel without this band hides the column.
    void setPresent(bool present);

    QPushButton *caption;
    QComboBox *type;
    CNumEdit *freq;
    CNumSpin *freqSpin;
    CNumEdit *bandwidth;
    CNumSpin *bandwidthSpin;
    CNumEdit *q;
    CNumSpin *qSpin;
    CNumEdit *gain;
    CNumSpin *gainSpin;
    QCheckBox *bypass;
    QLabel *unit; // "Oct" for a peaking band, "dB" for a shelf's slope
    QComboBox *slope;

private:
    /// Every control of the column, for showing and hiding it whole.
    std::vector<QWidget *> m_controls;
};
