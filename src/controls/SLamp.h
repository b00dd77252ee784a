#pragma once

#include "controls/ControlColours.h"

#include <QWidget>

#include <array>

/// The channel level meter: seven green lamps and a yellow one driven by the unit's level
/// code, and a red lamp that shows the channel's mute.
class CSLamp : public QWidget
{
    Q_OBJECT

public:
    explicit CSLamp(QWidget *parent = nullptr);

    /// Lights lamps 1-8 after the level code; the mute lamp keeps its state.
    void setLevel(int code);
    /// Lights or darkens the red mute lamp.
    void setMute(bool muted);
    /// Darkens lamps 1-8 (the link closed); the mute lamp keeps its state.
    void clear();

    /// Lamp 0..8 (0..6 green, 7 yellow, 8 the mute lamp).
    bool isLit(int lamp) const;
    int litLevelLamps() const;
    /// One lamp is a tenth of the meter wide.
    int lampWidth() const { return m_lampWidth; }
    /// The cell of lamp 0..8.
    QRect lampRect(int lamp) const;

    /// Lamps 1-8 that a level code lights: the low four bits count the green lamps up to
    /// seven, nine and more or bit 4 light the yellow lamp; codes outside 0..25 light all.
    static std::array<bool, ControlColours::kMeterLevelLamps> lampsForLevel(int code);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    void paintBackground(QPainter &painter) const;
    void paintLamps(QPainter &painter) const;
    static QColor lampColour(int lamp);

    std::array<bool, ControlColours::kMeterLamps> m_lit{};
    int m_lampWidth = 0;
};
