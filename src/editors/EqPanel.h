#pragma once

#include "editors/EditorPage.h"
#include "scales/DataDefine.h"

#include <functional>
#include <memory>
#include <vector>

class CEqBandRow;
class CFilter;

/// The equaliser's band panel: one column of controls per band of the shown channel (eight
/// on an input, six on an output), on the frequency, bandwidth, Q and gain ranges of the
/// program's model. Every change goes through the edit service to the band and to the same
/// band of each channel linked to it, and the graph is redrawn with that band shaded. A
/// band dragged on the graph shows in its column, and the linked channels take its
/// frequency, gain and width. Nothing is sent from here: the setters raise the bands'
/// change flags and the link sends them.
class CEqPanel : public CEditorPage {
    Q_OBJECT
public:
    /// The panel's size in dialog units; columns of bands a channel lacks stay empty.
    static constexpr int kWidthDlu = 598, kHeightDlu = 101;
    static constexpr int kMaxBands = DataDefine::kInputBands;

    explicit CEqPanel(CProcessorView &view, QWidget *parent = nullptr);
    ~CEqPanel() override;

    /// The maker the page table holds for the equaliser.
    static CEditorPage *make(CProcessorView &view, QWidget *parent);

    /// The controls of band `band` (0-based).
    CEqBandRow &row(int band) { return *m_rows.at(band); }
    /// Bands the shown channel has.
    int bandCount() const { return m_bands; }
    /// Width in dialog units of the columns of `bands` bands.
    static int widthForBands(int bands);

protected:
    void load() override;
    void onEdit(const CEdit &edit) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void wireRow(int band);
    void loadRow(int band);
    /// The shown channel's band.
    CFilter &band(int band);
    /// Changes the band and the same band of the linked channels through `apply`, then
    /// redraws the graph with the band shaded.
    void change(int band, const std::function<void(CFilter &)> &apply);

    void onType(int band, int type);
    void onFrequency(int band, int hz);
    void onBandwidth(int band, int index, bool fromQ);
    void onGain(int band, int index);
    void onSlope(int band, int slope);
    void onBypass(int band, bool on);
    /// A band dragged on the graph: its column shows it, the linked channels follow.
    void onDragged(int band);

    std::vector<std::unique_ptr<CEqBandRow>> m_rows;
    int m_bands = 0;
    int m_modelCode = -1; // the model whose ranges the spins hold
};
