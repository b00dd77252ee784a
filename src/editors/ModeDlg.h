#pragma once

#include <QDialog>

#include <functional>

class CNumEdit;
class CProcessorView;
class QPushButton;
class QRadioButton;

/// The "Signal Gen" dialog: switches the unit's test-signal generator between its normal
/// input ("Normal"), pink noise ("Pink Noise") and a tone ("Tones：") of 20..20000 Hz. The
/// program holds the setting; "Go" sends it through the screen's link when it differs from
/// what the program holds, "OK" does the same and closes, "Cancel" closes. The frequency
/// can be typed only for a tone. Without a link nothing is stored or sent and the operator
/// is told to link first. Return and Escape do not close it.
///
/// The view must outlive the dialog.
class CModeDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { Normal = 0, PinkNoise = 1, Tone = 2 };

    explicit CModeDlg(CProcessorView &view, QWidget *parent = nullptr);

    /// What the operator is told when the setting cannot be sent; a message box unless
    /// replaced.
    void setMessageSink(std::function<void(const QString &)> sink) { m_message = std::move(sink); }

    /// The mode chosen in the radio group.
    int chosenMode() const;
    /// "Go": applies the chosen mode and frequency unless the program holds them already.
    /// True when a generator frame was queued.
    bool go();

    QRadioButton *modeButton(int mode) const { return m_modes[mode]; }
    CNumEdit *frequencyEntry() const { return m_freq; }
    QPushButton *goButton() const { return m_go; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    /// The text a failed send shows: the unit software's own line first, then the cause.
    static QString notLinkedMessage();

protected:
    /// Return and Escape are taken here: the dialog closes through its buttons and its frame.
    void keyPressEvent(QKeyEvent *event) override;
    /// The buttons are placed once the skin has sized them.
    void showEvent(QShowEvent *event) override;

private:
    void onModeChosen(int mode);
    /// "Go", "OK" and "Cancel" in a row along the bottom, each at least as wide as the skin
    /// draws it; the dialog widens when a skin's buttons do not fit.
    void placeButtons();

    CProcessorView &m_view;
    QRadioButton *m_modes[3] = {nullptr, nullptr, nullptr};
    CNumEdit *m_freq = nullptr;
    QPushButton *m_go = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    std::function<void(const QString &)> m_message;
};
