/*
 * Builds and refreshes a page of per-channel editor columns for either the inputs or the outputs.
 * In AllChannels form, each channel gets a column headed by its select button; in OneChannel form,
 * a row of buttons sits above a single column. The side is fixed by Sides or follows the current
 * channel. load rebuilds the widgets only when the side or model code changed, then sets column
 * visibility from the screen layout's channel count and calls loadColumn for each column. rebuild
 * calls prepareForm, then buildLegend, then buildColumn for each column, then buildFooter, and
 * buildLegend and buildFooter are empty here. colourButtons paints the current channel's button in
 * that channel's curve colour.
 */
#include "editors/ChannelsPage.h"

#include "controls/ControlColours.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/Audio_Data.h"
#include "scales/DataDefine.h"
#include "views/ProcessorView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// a channel button is as wide as its column, whatever padding and width a skin gives dialog
// buttons (the sheet's width is that of the text, inside a one-pixel border)
QString buttonFit(int width) { return QStringLiteral("padding: 0px; min-width: %1px; max-width: %1px;").arg(width - 2); }
// The two pixels taken off are the border. For example, a 60-pixel button gets min-width and
// max-width of 58px.
QString plainButtonSheet(int width) { return QStringLiteral("QPushButton { %1 }").arg(buttonFit(width)); }
} // namespace

CChannelsPage::CChannelsPage(CProcessorView &view, Form form, Sides sides, QWidget *parent)
    : CEditorPage(view, parent), m_screen(view), m_shown(program()), m_form(form), m_sides(sides)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
}

bool CChannelsPage::sideIsInput() const
{
    // InputsOnly and OutputsOnly fix the side; otherwise the page follows whether the current
    // channel is an input.
    if (m_sides == InputsOnly)
        return true;
    if (m_sides == OutputsOnly)
        return false;
    return isInputChannel();
}

const CScreenRow &CChannelsPage::screenRow() const { return m_screen.row(); }

int CChannelsPage::modelCode() const
{
    return m_shown.modelCode;
}

int CChannelsPage::shownChannels() const
{
    const CScreenRow &row = m_screen.row();
    const CScreenLayout *layout = row.layout(m_screen.layoutCode());
    // If the screen's layout code names no layout, the row's start layout is used.
    const CScreenLayout &shown = layout ? *layout : row.startLayout();
    const int sideCount = sideIsInput() ? DataDefine::kInputCount : DataDefine::kOutputCount;
    // A layout count below zero or above the side's channel count is clamped into range.
    return std::clamp(sideIsInput() ? shown.inputs : shown.outputs, 0, sideCount);
}

int CChannelsPage::currentChannel() const
{
    const int sideCount = sideIsInput() ? DataDefine::kInputCount : DataDefine::kOutputCount;
    // Clamping keeps the index usable for m_buttons and the program's channel arrays.
    return std::clamp(channel(), 0, sideCount - 1);
}

QString CChannelsPage::channelCaption(bool isInput, int channel) const
{
    if (!isInput)
        return QStringLiteral("CH%1").arg(channel + 1);
    // the 4x8 screen names its inputs "CHA".."CHD", the smaller screens "CH_A", "CH_B", ...
    const bool wide = m_screen.row().kind == CLinkScreen::Mdl4x8;
    // 'A' plus the channel index names the letter, so channel 2 gives "CHC" or "CH_C".
    return QString::fromLatin1(wide ? "CH" : "CH_") + QChar(QLatin1Char(static_cast<char>('A' + channel)));
}

QPushButton *CChannelsPage::channelButton(int channel) const
{
    // This returns null for an index with no button, including before the first build.
    if (channel < 0 || channel >= static_cast<int>(m_buttons.size()))
        return nullptr;
    return m_buttons[static_cast<size_t>(channel)];
}

void CChannelsPage::buildLegend(QWidget &, QVBoxLayout &, bool) {}

void CChannelsPage::buildFooter(QBoxLayout &) {}

void CChannelsPage::load()
{
    // Rebuilding first makes the columns match the current side and model before they are loaded.
    rebuildIfNeeded();
    const int shown = shownChannels();
    for (int c = 0; c < columnCount(); ++c) {
        // The OneChannel form's single column is always visible; there, the buttons beyond the
        // shown count are hidden instead.
        const bool visible = m_form == OneChannel || c < shown;
        m_columnBoxes[static_cast<size_t>(c)]->setVisible(visible);
        loadColumn(c);
    }
    if (m_form == OneChannel)
        for (int n = 0; n < static_cast<int>(m_buttons.size()); ++n)
            m_buttons[static_cast<size_t>(n)]->setVisible(n < shown);
    // Colouring comes last so that the highlighted button follows the channel just loaded.
    colourButtons();
}

void CChannelsPage::showAll()
{
    // Every column is reloaded without a rebuild and without changing visibility.
    for (int c = 0; c < columnCount(); ++c)
        loadColumn(c);
}

void CChannelsPage::onEdit(const CEdit &edit)
{
    // Any edit of the side may show here: a linked channel, the high-pass an automatic
    // attack follows, a copy, a curve colour; whole-program changes always do.
    if (!isVisible())
        return;
    // Edits of the other side are ignored, and a hidden page skips the reload altogether.
    if (edit.side == CEdit::Side::Program || edit.side == side())
        load();
}

void CChannelsPage::showCode(CNumEdit &box, int code)
{
    if (box.hasFocus() && box.isTextChanged())
        return; // the operator is typing; the text is read when the box is left
    // The code is clamped into the box's range before it is shown.
    box.setValue(std::clamp(code, box.minimum(), box.maximum()));
}

void CChannelsPage::rebuildIfNeeded()
{
    // The page is rebuilt only when it has never been built, or when the side or the model code
    // has changed.
    if (m_built && m_builtInput == sideIsInput() && m_builtModel == modelCode())
        return;
    rebuild();
}

QPushButton *CChannelsPage::makeButton(int channel, QWidget *parent)
{
    auto *button = new QPushButton(channelCaption(sideIsInput(), channel), parent);
    button->setFixedSize(columnWidth() - 6, kRowHeight);
    // Taking no focus lets onChannelButton put focus in the column's first entry.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(plainButtonSheet(button->width()));
    button->setToolTip(tr("Select %1 %2")
                           .arg(sideIsInput() ? tr("input") : tr("output"))
                           .arg(sideIsInput() ? QString(QChar(QLatin1Char(static_cast<char>('A' + channel))))
                                              : QString::number(channel + 1)));
    // The handler runs on press, not on release, and captures this button's channel index.
    connect(button, &QPushButton::pressed, this, [this, channel] { onChannelButton(channel); });
    return button;
}

void CChannelsPage::rebuild()
{
    clearColumns();
    m_buttons.clear();
    m_columnBoxes.clear();
    if (m_body) {
        // a channel button of the old body may be the one being pressed
        layout()->removeWidget(m_body);
        m_body->hide();
        // deleteLater waits for the event loop, so the pressed button outlives its own handler.
        m_body->deleteLater();
    }
    // These record what the new body is built for, and rebuildIfNeeded compares against them.
    m_builtInput = sideIsInput();
    m_builtModel = modelCode();
    m_built = true;
    prepareForm();

    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    auto *outer = new QVBoxLayout(m_body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);

    const int sideCount = m_builtInput ? DataDefine::kInputCount : DataDefine::kOutputCount;
    if (m_form == OneChannel) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(2);
        for (int n = 0; n < sideCount; ++n) {
            m_buttons.push_back(makeButton(n, m_body));
            buttons->addWidget(m_buttons.back());
        }
        buttons->addStretch(1);
        outer->addLayout(buttons);
    }

    auto *columns = new QHBoxLayout;
    columns->setSpacing(2);
    auto *legend = new QWidget(m_body);
    auto *legendRows = new QVBoxLayout(legend);
    legendRows->setContentsMargins(0, 0, 0, 0);
    legendRows->setSpacing(2);
    buildLegend(*legend, *legendRows, m_form == AllChannels);
    legendRows->addStretch(1);
    // The stretch is always one item, so a count above one means buildLegend added rows; otherwise
    // the empty legend is deleted.
    if (legendRows->count() > 1)
        columns->addWidget(legend);
    else
        delete legend;

    const int count = m_form == AllChannels ? sideCount : 1;
    for (int c = 0; c < count; ++c) {
        auto *box = new QWidget(m_body);
        box->setFixedWidth(columnWidth());
        auto *rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        if (m_form == AllChannels) {
            // The button sits inside its column, so hiding the column in load also hides its
            // button.
            m_buttons.push_back(makeButton(c, box));
            rows->addWidget(m_buttons.back(), 0, Qt::AlignHCenter);
        }
        m_columnBoxes.push_back(box);
        buildColumn(c, *box, *rows);
        rows->addStretch(1);
        columns->addWidget(box);
    }
    columns->addStretch(1);
    outer->addLayout(columns);

    auto *footer = new QHBoxLayout;
    buildFooter(*footer);
    footer->addStretch(1);
    outer->addLayout(footer);
    outer->addStretch(1);
}

void CChannelsPage::colourButtons()
{
    const int current = currentChannel();
    for (int n = 0; n < static_cast<int>(m_buttons.size()); ++n) {
        QPushButton *button = m_buttons[static_cast<size_t>(n)];
        if (n != current) {
            button->setStyleSheet(plainButtonSheet(button->width()));
            continue;
        }
        // The curve colour is stored as BGR and converted by fromBgr.
        const uint32_t bgr = sideIsInput() ? program().input(n).curveColour : program().output(n).curveColour;
        const QColor colour = ControlColours::fromBgr(bgr);
        // These are the Rec. 601 luma weights. Yellow (255,255,0) gives 225.9, above 140, so its
        // text is black; blue (0,0,255) gives 29.1, so its text is white.
        const double luma = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
        const QColor text = luma > 140 ? QColor(Qt::black) : QColor(Qt::white);
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid black; %3 }")
                                  .arg(colour.name(), text.name(), buttonFit(button->width())));
    }
}

void CChannelsPage::onChannelButton(int n)
{
    const bool input = sideIsInput();
    // Reselecting happens when the index differs, or when the current channel is on the other
    // side, such as an input while an OutputsOnly page is shown.
    if (n != currentChannel() || input != isInputChannel()) {
        showChannel(input, n);
        emit channelSelected(input, n);
    }
    // In OneChannel form the only column is 0, whichever button was pressed.
    const int column = m_form == AllChannels ? n : 0;
    if (column < columnCount())
        if (CNumEdit *entry = firstEntry(column)) {
            entry->setFocus(Qt::MouseFocusReason);
            // Focus goes to the first entry with the cursor at its start, ready for typing.
            entry->setCursorPosition(0);
        }
}

CChannelsPage::SpinEntry CChannelsPage::makeSpinEntry(QWidget &parent, const CValueScale &scale,
                                                     const QString &tip) const
{
    SpinEntry s;
    s.row = new QWidget(&parent);
    // The row has a fixed size, and the entry takes whatever width the 16-pixel spin leaves.
    s.row->setFixedSize(columnWidth(), kRowHeight);
    auto *across = new QHBoxLayout(s.row);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(0);
    s.entry = new CNumEdit(s.row);
    s.entry->setScale(scale);
    s.entry->setToolTip(tip);
    s.spin = new CNumSpin(s.row);
    // The spin is tied to its entry and shares its scale, so both step through the same values.
    s.spin->setBuddy(s.entry);
    s.spin->setScale(scale);
    s.spin->setFixedWidth(16);
    across->addWidget(s.entry, 1);
    across->addWidget(s.spin);
    return s;
}

void CChannelsPage::SpinEntry::setEnabled(bool enabled) const
{
    // The entry and its spin are enabled or disabled together.
    entry->setEnabled(enabled);
    spin->setEnabled(enabled);
}
