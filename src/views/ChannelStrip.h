#pragma once

#include <QString>

#include <array>

class CAudio_InData;
class CAudio_OutData;
class CSLamp;
class CXPStyleButton;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

/// The controls of one input or output on the 4x8 screen, placed on the form: label,
/// channel-name button, level meter, the per-channel buttons, the curve selector and the
/// link label and drop-down. Shown and hidden as a whole when the layout changes.
class CChannelStrip {
public:
    enum Button { Mute, Gain, Pol, Delay, Eq, Noisegate, Source, Xover, Limit, ButtonCount };

    /// Controls go onto `form`, the link label and drop-down onto `linkBox`.
    CChannelStrip(bool isInput, int index, QWidget *form, QWidget *linkBox);

    bool isInput() const { return m_isInput; }
    int index() const { return m_index; }
    /// Null for the buttons the side does not have.
    QPushButton *button(Button which) const { return m_buttons[which]; }
    QLabel *label() const { return m_label; }
    QPushButton *nameButton() const { return m_name; }
    CSLamp *meter() const { return m_meter; }
    CXPStyleButton *selector() const { return m_selector; }
    QLabel *linkLabel() const { return m_linkLabel; }
    QComboBox *linkList() const { return m_linkList; }
    /// The caption shown, e.g. "CHA" or "CH1".
    QString caption() const;

    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    /// Name, mute caption and lamp, polarity caption from the record.
    void showRecord(const CAudio_InData &record);
    void showRecord(const CAudio_OutData &record);
    void showMute(int onFlag);
    void showPolarity(int polarity);
    /// Fills the link drop-down with the first `count` group names and selects `group`.
    void fillLinks(int count, int group);

    static QString muteCaption(int onFlag);
    static QString polarityCaption(int polarity);

private:
    void place(QWidget *w, int x, int y, int width, int height, const QWidget *parent);
    QPushButton *makeButton(Button which, const QString &caption, int x, int y, int width, QWidget *form);

    bool m_isInput;
    int m_index;
    const QWidget *m_linkBox;
    bool m_shown = true;
    std::array<QPushButton *, ButtonCount> m_buttons{};
    QLabel *m_label = nullptr;
    QPushButton *m_name = nullptr;
    CSLamp *m_meter = nullptr;
    CXPStyleButton *m_selector = nullptr;
    QLabel *m_linkLabel = nullptr;
    QComboBox *m_linkList = nullptr;
};
