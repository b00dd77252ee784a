#pragma once

#include "editors/ChannelsPage.h"

#include <vector>

class CPageFader;
class QComboBox;

/// The noise-gate page of the inputs: per input a fader and an entry with its spin for the
/// threshold (-120 to +10 dBu) and the gate's state, "enable" or "disable", kept in the
/// input's gate switch.
class CGatePage : public CChannelsPage {
    Q_OBJECT
public:
    /// What the gate switch holds when the gate is off: the unit's factory value.
    static constexpr int kGateOffValue = 120;
    static constexpr int kGateColumnWidth = 70; // "disable", "-120.0"

    CGatePage(CProcessorView &view, Form form = AllChannels, QWidget *parent = nullptr);

    int maxCode() const;
    CPageFader *fader(int column) const { return m_columns.at(column).fader; }
    CNumEdit *entry(int column) const { return m_columns.at(column).threshold.entry; }
    CNumSpin *spin(int column) const { return m_columns.at(column).threshold.spin; }
    QComboBox *stateList(int column) const { return m_columns.at(column).state; }

protected:
    void buildColumn(int column, QWidget &box, QVBoxLayout &rows) override;
    void buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow) override;
    void clearColumns() override { m_columns.clear(); }
    void loadColumn(int column) override;
    CNumEdit *firstEntry(int column) const override { return entry(column); }
    int columnWidth() const override { return kGateColumnWidth; }

private:
    struct Column {
        CPageFader *fader = nullptr;
        SpinEntry threshold;
        QComboBox *state = nullptr;
    };
    void setThreshold(int column, int code);
    void setState(int column, int index);

    std::vector<Column> m_columns;
};
