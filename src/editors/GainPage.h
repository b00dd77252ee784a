#pragma once

#include "editors/ChannelsPage.h"

#include <vector>

class CNumEdit;
class CPageFader;

/// The gain page: per channel a fader (loudest at the top) and an entry in dB, on the gain
/// range the unit takes for the side and model (4x8 inputs to +6 dB, its outputs to +15 dB,
/// the smaller units to +16 dB). The one-channel form, for a per-channel window, also shows
/// what 0 dBu is.
class CGainPage : public CChannelsPage {
    Q_OBJECT
public:
    CGainPage(CProcessorView &view, Form form = AllChannels, QWidget *parent = nullptr);

    /// The largest gain code the page takes on the side it shows.
    int maxCode() const;
    CPageFader *fader(int column) const { return m_columns.at(column).fader; }
    CNumEdit *entry(int column) const { return m_columns.at(column).entry; }

protected:
    void buildColumn(int column, QWidget &box, QVBoxLayout &rows) override;
    void buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow) override;
    void buildFooter(QBoxLayout &footer) override;
    void clearColumns() override { m_columns.clear(); }
    void loadColumn(int column) override;
    CNumEdit *firstEntry(int column) const override { return entry(column); }

private:
    struct Column {
        CPageFader *fader = nullptr;
        CNumEdit *entry = nullptr;
    };
    void setGain(int column, int code);
    int gainOf(int channel);

    std::vector<Column> m_columns;
};
