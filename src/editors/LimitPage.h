#pragma once

#include "editors/ChannelsPage.h"

#include <QString>

#include <functional>
#include <vector>

class CAudio_OutData;
class QComboBox;

/// The limiter / compressor page of the outputs: per output the threshold (-30 to +20 dBu),
/// the attack (0.3 ms to 100 ms) and the release as a multiple of the attack with the time
/// it comes to ("4X (40ms)"); on the 4x8 screen also the clip limit, the type ("limit" or
/// "compressor"), the ratio and the mode ("manual" or "auto"). Ratio and clip limit apply
/// only to the compressor. In "auto" the unit takes the attack from the output's high-pass
/// and a fixed release: the page shows those, greyed, and follows the high-pass as it moves.
/// The one-channel form, for a per-channel window, has threshold, attack and release.
class CLimitPage : public CChannelsPage {
    Q_OBJECT
public:
    enum Type { Limit, Compressor };
    enum Mode { Manual, Auto };

    CLimitPage(CProcessorView &view, Form form = AllChannels, QWidget *parent = nullptr);

    /// True where the page carries the compressor's controls (clip limit, type, ratio, mode).
    bool hasCompressor() const;
    int thresholdMax() const;

    /// "NX (Tms)": the release multiple of an attack; empty for a release code the unit lacks.
    static QString releaseText(int releaseCode, int attackCode);

    CNumEdit *thresholdEntry(int column) const { return m_columns.at(column).threshold.entry; }
    CNumSpin *thresholdSpin(int column) const { return m_columns.at(column).threshold.spin; }
    CNumEdit *attackEntry(int column) const { return m_columns.at(column).attack.entry; }
    CNumSpin *attackSpin(int column) const { return m_columns.at(column).attack.spin; }
    CNumEdit *releaseEntry(int column) const { return m_columns.at(column).release.entry; }
    CNumSpin *releaseSpin(int column) const { return m_columns.at(column).release.spin; }
    /// Null where the page has no compressor controls.
    CNumEdit *clipEntry(int column) const { return m_columns.at(column).clip.entry; }
    CNumSpin *clipSpin(int column) const { return m_columns.at(column).clip.spin; }
    QComboBox *typeList(int column) const { return m_columns.at(column).type; }
    QComboBox *ratioList(int column) const { return m_columns.at(column).ratio; }
    QComboBox *modeList(int column) const { return m_columns.at(column).mode; }

protected:
    void buildColumn(int column, QWidget &box, QVBoxLayout &rows) override;
    void buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow) override;
    void clearColumns() override { m_columns.clear(); }
    void loadColumn(int column) override;
    CNumEdit *firstEntry(int column) const override { return thresholdEntry(column); }
    int columnWidth() const override;

private:
    struct Column {
        SpinEntry threshold, attack, release, clip;
        QComboBox *type = nullptr;
        QComboBox *ratio = nullptr;
        QComboBox *mode = nullptr;
    };
    /// Applies a change to the column's output record through the edit service.
    void editOutput(int column, const std::function<void(CAudio_OutData &)> &apply);
    void showReleaseText(int column) const;
    QComboBox *makeList(QWidget &box, const QStringList &items, const QString &tip) const;

    std::vector<Column> m_columns;
};
