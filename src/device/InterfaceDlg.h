#pragma once

#include "device/UnitDlg.h"

#include <array>

class CCharEdit;
class QComboBox;
class QPushButton;

/// The "System" dialog of the 4x8 screen: the unit's display backlight and the air
/// temperature (sent as soon as they are chosen, while a link is open) and the four
/// interface lines of its display, 20 characters each, sent by "Update". Every value goes
/// into the program first, linked or not.
class CInterfaceDlg : public CUnitDlg {
    Q_OBJECT
public:
    static constexpr const char *kUpdated = "   Update Success!    ";
    static constexpr const char *kPleaseLink = "       Please Link!       ";
    static constexpr int kLineChars = 20;
    static constexpr int kMaxTemperature = 50;

    explicit CInterfaceDlg(CProcessorView &view, QWidget *parent = nullptr);

    QComboBox *backlightList() const { return m_backlight; }
    QComboBox *temperatureList() const { return m_temperature; }
    CCharEdit *lineBox(int n) const { return m_lines.at(n); }
    QPushButton *updateButton() const { return m_update; }

    /// Runs the dialog over the screen, unless locked.
    static void run(CProcessorView &view);

private:
    void load();
    void onBacklight(int index);
    void onTemperature(int index);
    void onUpdate();

    QComboBox *m_backlight;
    QComboBox *m_temperature;
    std::array<CCharEdit *, 4> m_lines{};
    QPushButton *m_update;
};
