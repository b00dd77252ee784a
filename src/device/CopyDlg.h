#pragma once

#include "device/UnitDlg.h"

#include <QStringList>

class QComboBox;
class QPushButton;

/// The "Copy" dialog: copies one input onto another input, or one output onto another
/// output, once, through the screen's channel copy (the target keeps its name, its mute
/// switch and, for an output, its sources; with a link open its image goes to the unit's
/// running program). The lists offer the channels of the layout shown. It stays open for
/// further copies.
class CCopyDlg : public CUnitDlg {
    Q_OBJECT
public:
    static constexpr const char *kCopied = "Copy data successfully!";

    explicit CCopyDlg(CProcessorView &view, QWidget *parent = nullptr);

    /// The channel names the lists offer for `inputs` inputs and `outputs` outputs.
    static QStringList inputNames(int inputs);
    static QStringList outputNames(int outputs);

    QComboBox *inputFrom() const { return m_inFrom; }
    QComboBox *inputTo() const { return m_inTo; }
    QComboBox *outputFrom() const { return m_outFrom; }
    QComboBox *outputTo() const { return m_outTo; }
    QPushButton *inputOk() const { return m_inOk; }
    QPushButton *outputOk() const { return m_outOk; }

    /// Hides the screen's editors and runs the dialog over the screen, unless locked.
    static void run(CProcessorView &view);

private:
    void copy(bool isOutput);

    QComboBox *m_inFrom, *m_inTo, *m_outFrom, *m_outTo;
    QPushButton *m_inOk, *m_outOk;
};
