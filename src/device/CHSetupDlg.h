#pragma once

#include "device/UnitDlg.h"

#include <array>

class CCharEdit;
class QLabel;

/// The "Ch Setup" dialog: the names of the channels of the layout shown, 8 single-byte
/// characters each, in three columns (inputs, outputs 1-4, outputs 5-8). A name box that
/// was changed names its channel when the focus leaves it; the name goes to the unit with
/// the next changes. It is closed with its close box.
class CCHSetupDlg : public CUnitDlg {
    Q_OBJECT
public:
    static constexpr int kNameChars = 8;

    explicit CCHSetupDlg(CProcessorView &view, QWidget *parent = nullptr);

    /// Inputs 0..3, then outputs 0..7.
    CCharEdit *inputBox(int n) const { return m_boxes.at(n); }
    CCharEdit *outputBox(int n) const { return m_boxes.at(4 + n); }

    static void run(CProcessorView &view);

private:
    void onEdited(int box);

    std::array<CCharEdit *, 12> m_boxes{};
    std::array<QLabel *, 12> m_labels{};
};
