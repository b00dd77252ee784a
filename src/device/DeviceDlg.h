#pragma once

#include "device/UnitDlg.h"

#include <array>

class CCharEdit;
class QComboBox;
class QLabel;
class QPushButton;

/// The "Device" dialog of the smaller screens: the display's "LED" time, sent when another
/// entry is chosen, and the four interface lines, sent by "OK". It stays open; a line under
/// "OK" says whether the lines went to the unit or stayed in the program only.
class CDeviceDlg : public CUnitDlg {
    Q_OBJECT
public:
    static constexpr int kLineChars = 20;
    static constexpr const char *kSent = "Sent to the unit.";
    static constexpr const char *kNotLinked = "Not linked: kept in the program only.";

    explicit CDeviceDlg(CProcessorView &view, QWidget *parent = nullptr);

    QComboBox *ledList() const { return m_led; }
    CCharEdit *lineBox(int n) const { return m_lines.at(n); }
    QPushButton *okButton() const { return m_ok; }
    QLabel *resultLine() const { return m_result; }

    static void run(CProcessorView &view);

private:
    void load();
    void onLed(int index);
    void onOk();

    QComboBox *m_led;
    std::array<CCharEdit *, 4> m_lines{};
    QPushButton *m_ok;
    QLabel *m_result;
};
