#pragma once

#include "editors/ChannelsPage.h"

#include <array>
#include <vector>

class CNumEdit;
class CNumSpin;
class CPageFader;

/// The delay page: per channel a fader (longest at the top) and the delay as time, as metres
/// and as feet of air, the three entries following each other whichever is typed into; the
/// air temperature below them sets the speed of sound the distances use. The 4x8 unit takes
/// 0..52800 samples (1000 ms), the smaller units 0..1465 (999 ms).
class CDelayPage : public CChannelsPage {
    Q_OBJECT
public:
    /// The 4x8 fader track runs from -20800 (52800 samples) to 32000 (no delay).
    static constexpr int kFineFaderTop = 32000;
    static constexpr int kDelayColumnWidth = 74; // "1000.0000", "1125.0400"
    enum Entry { Time, Metres, Feet, EntryCount };

    CDelayPage(CProcessorView &view, Form form = AllChannels, QWidget *parent = nullptr);

    int maxCode() const;
    CPageFader *fader(int column) const { return m_columns.at(column).fader; }
    CNumEdit *entry(int column, Entry which) const { return m_columns.at(column).entries.at(which); }
    CNumEdit *temperatureEntry() const { return m_temperature; }
    CNumSpin *temperatureSpin() const { return m_temperatureSpin; }

protected:
    void buildColumn(int column, QWidget &box, QVBoxLayout &rows) override;
    void buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow) override;
    void buildFooter(QBoxLayout &footer) override;
    void clearColumns() override;
    void loadColumn(int column) override;
    CNumEdit *firstEntry(int column) const override { return entry(column, Time); }
    int columnWidth() const override { return kDelayColumnWidth; }

private:
    struct Column {
        CPageFader *fader = nullptr;
        std::array<CNumEdit *, EntryCount> entries{};
    };
    void setDelay(int column, int samples);
    void setTemperature(int tempC);
    int delayOf(int channel);
    int temperatureC();

    std::vector<Column> m_columns;
    CNumEdit *m_temperature = nullptr;
    CNumSpin *m_temperatureSpin = nullptr;
};
