#pragma once

#include "link/ScreenRow.h"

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

/// The controls of one input or output of a processor screen, placed on the form where the
/// screen's row puts them: label, channel-name button, level meter, the per-channel buttons
/// the row lists, the curve selector and, where the screen has a link box, the link label
/// and drop-down. Shown and hidden as a whole when the layout changes.
class CChannelStrip {
public:
    enum Button { Mute = CStripButton::Mute, Gain = CStripButton::Gain, Pol = CStripButton::Pol,
                  Delay = CStripButton::Delay, Eq = CStripButton::Eq, Noisegate = CStripButton::Noisegate,
                  Source = CStripButton::Source, Xover = CStripButton::Xover, Limit = CStripButton::Limit,
                  ButtonCount = CStripButton::KindCount };

    /// Controls go onto `form`, the link label and drop-down onto `linkBox` (none when null).
    CChannelStrip(const CScreenRow &row, bool isInput, int index, QWidget *form, QWidget *linkBox);

    bool isInput() const { return m_isInput; }
    int index() const { return m_index; }
    /// Null for the buttons the screen's strips of this side do not have.
    QPushButton *button(Button which) const { return m_buttons[which]; }
    QLabel *label() const { return m_label; }
    QPushButton *nameButton() const { return m_name; }
    CSLamp *meter() const { return m_meter; }
    CXPStyleButton *selector() const { return m_selector; }
    /// Null on a screen without a link box.
    QLabel *linkLabel() const { return m_linkLabel; }
    QComboBox *linkList() const { return m_linkList; }
    /// The caption shown, e.g. "CHA" or "CH1".
    QString caption() const;
    /// How tips and messages name the channel: "input A", "output 3".
    QString channelText() const;

    /// Shows whether the channel's curve is on the graph: the selector's face, a caption
    /// that reads on it, and a tip saying what a click will do.
    void showCurve(bool shown);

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
    QPushButton *makeButton(const QString &caption, int x, int y, int width, QWidget *form);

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
