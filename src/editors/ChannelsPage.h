#pragma once

#include "editors/EditorPage.h"
#include "link/ScreenRow.h"

#include <vector>

class CAudio_Data;
class CNumEdit;
class CNumSpin;
class CValueScale;
class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

/// What the gain, delay, gate and limiter pages share: the channels of one side in
/// columns, each under its channel button, or one column for the channel the page is
/// showing with a row of buttons that switch it. The selected channel's button takes the
/// channel's curve colour; pressing it again puts the focus into its first entry. The
/// columns follow the side the page is shown for, the screen's layout (the channels it
/// shows) and the program's model (the ranges the unit takes). After an edit of its own the
/// page shows every column again, so linked channels, which the unit moves together, are
/// seen to follow.
class CChannelsPage : public CEditorPage {
    Q_OBJECT
public:
    enum Form { AllChannels, OneChannel };

    // the page's grid: every row of a column is this high, a fader row taller
    static constexpr int kRowHeight = 22;
    static constexpr int kFaderHeight = 110;
    static constexpr int kColumnWidth = 58;
    static constexpr int kLegendWidth = 40;

    Form form() const { return m_form; }
    /// The channels of the side the screen shows (its layout's inputs or outputs).
    int shownChannels() const;
    /// The button that selects the channel; null for a channel the page has none for.
    QPushButton *channelButton(int channel) const;
    /// The columns built (all channels of the side, or one).
    int columnCount() const { return static_cast<int>(m_columnBoxes.size()); }
    /// A column's box; hidden for a channel the screen's layout does not show.
    QWidget *columnBox(int column) const { return m_columnBoxes.at(column); }
    /// The channel a column edits.
    int channelOf(int column) const { return m_form == AllChannels ? column : currentChannel(); }
    /// The selected channel, kept inside the side the page shows.
    int currentChannel() const;
    /// The button caption of a channel ("CHA", "CH_A" on the smaller screens, "CH3").
    QString channelCaption(bool isInput, int channel) const;

signals:
    /// The operator chose another channel with its button.
    void channelSelected(bool isInput, int channel);

protected:
    /// `sides`: which sides the page serves (a gate page only inputs, a limiter page only
    /// outputs); showing it for the other side shows the side it serves.
    enum Sides { BothSides, InputsOnly, OutputsOnly };
    CChannelsPage(CProcessorView &view, Form form, Sides sides, QWidget *parent);

    /// The side being edited, as the service names it.
    CEdit::Side side() const { return sideIsInput() ? CEdit::Side::Input : CEdit::Side::Output; }
    bool sideIsInput() const;
    int modelCode() const;
    /// The row of the screen the page belongs to.
    const CScreenRow &screenRow() const;

    /// Builds the controls of a column into its box, one row of fixed height below the other
    /// (the legend's rows have the same heights, so the rows line up across the page).
    virtual void buildColumn(int column, QWidget &box, QVBoxLayout &rows) = 0;
    /// Builds the labels that name the rows (nothing by default); `buttonRow` is true when
    /// the columns start with their channel button.
    virtual void buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow);
    /// The columns are gone; the page forgets its controls.
    virtual void clearColumns() = 0;
    /// Shows the channel's values in the column.
    virtual void loadColumn(int column) = 0;
    /// The first entry of a column, which takes the focus when its button is pressed again.
    virtual CNumEdit *firstEntry(int column) const = 0;
    /// How wide a column is; a page with wider texts widens its columns.
    virtual int columnWidth() const { return kColumnWidth; }
    /// Called before the columns are built again for another side or model.
    virtual void prepareForm() {}
    /// Puts what the page shows once, not per column, below the columns (nothing by default).
    virtual void buildFooter(QBoxLayout &footer);

    void load() final;
    void onEdit(const CEdit &edit) override;
    /// Shows every column again after an edit of the page's own.
    void showAll();

    /// Shows a code in a box unless the operator is typing into it; a code outside the box's
    /// range shows as the nearest end.
    static void showCode(CNumEdit &box, int code);
    /// An entry with its spin beside it, one row of a column.
    struct SpinEntry {
        QWidget *row = nullptr;
        CNumEdit *entry = nullptr;
        CNumSpin *spin = nullptr;
        void setEnabled(bool enabled) const;
    };
    SpinEntry makeSpinEntry(QWidget &parent, const CValueScale &scale, const QString &tip) const;

private:
    void rebuildIfNeeded();
    void rebuild();
    QPushButton *makeButton(int channel, QWidget *parent);
    void colourButtons();
    void onChannelButton(int channel);

    const CProcessorView &m_screen; // for the row and layout, from const members
    const CAudio_Data &m_shown;     // the program shown
    Form m_form;
    Sides m_sides;
    bool m_builtInput = true;
    int m_builtModel = -1;
    bool m_built = false;
    QWidget *m_body = nullptr;             // everything built for one side and model
    std::vector<QPushButton *> m_buttons;  // per channel of the side
    std::vector<QWidget *> m_columnBoxes;  // per column
};
