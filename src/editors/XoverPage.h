#pragma once

#include "editors/EditorPage.h"

class CButtonRadio;
class CNumEdit;
class CNumSpin;
class CSkinComboBox;
class QLabel;
class QPushButton;

/// The crossover page of the tabbed output editor: the high-pass and low-pass of one
/// output, each with its frequency (entry and spin, 20..20000 Hz), its slope and its
/// characteristic as three radio buttons. A high-pass above the low-pass (or a low-pass
/// below the high-pass) is refused and the entry shows the old value again. The page edits
/// its own output only; the crossover window is the place that carries an edit to linked
/// outputs.
class CXoverPage : public CEditorPage {
    Q_OBJECT
public:
    explicit CXoverPage(CProcessorView &view, QWidget *parent = nullptr);

    CNumEdit *frequencyEntry(bool highPass) const { return side(highPass).freq; }
    CNumSpin *frequencySpin(bool highPass) const { return side(highPass).spin; }
    CSkinComboBox *slopeList(bool highPass) const { return side(highPass).slope; }
    /// The characteristic's radio button: 0 "L_R", 1 "Bessel", 2 "BTWorth".
    CButtonRadio *familyButton(bool highPass, int family) const { return side(highPass).family[family]; }
    /// "Hpf" or "Lpf": shades that filter on the graph.
    QPushButton *filterButton(bool highPass) const { return side(highPass).button; }
    QString message() const;

protected:
    void load() override;

private:
    struct Side {
        QPushButton *button = nullptr;
        CNumEdit *freq = nullptr;
        CNumSpin *spin = nullptr;
        CSkinComboBox *slope = nullptr;
        CButtonRadio *family[3] = {nullptr, nullptr, nullptr};
    };
    void build(bool highPass, int y);
    const Side &side(bool highPass) const { return highPass ? m_high : m_low; }
    void onFrequency(bool highPass, int hz);
    void onSlope(bool highPass, int index);
    void onFamily(bool highPass, int family);
    void repaintGraph(bool highPass);

    Side m_high, m_low;
    QLabel *m_message = nullptr;
};
