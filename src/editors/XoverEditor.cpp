/*
 * Builds the crossover window's controls once for every output of the screen row and keeps them in
 * step with the program held by the edit service. reloadFromTarget runs applyLayout first, which
 * hides the columns the screen's layout does not show and sizes the window to the rest, then loads
 * every column and claims the graph. Operator edits pass through onFrequency or onChoice into
 * setCrossover with the window's token, and showEdited reloads the edited column and its linked
 * ones. onEdit, the subscription callback, reloads columns for edits made elsewhere and sends a
 * graph drag of the current output's filter on again so linked outputs follow it.
 */
#include "editors/XoverEditor.h"

#include "controls/ControlColours.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SkinComboBox.h"
#include "controls/XPStyleButton.h"
#include "controls/graph/FStatic.h"
#include "editors/XoverRule.h"
#include "model/Audio_Data.h"
#include "scales/UnitRanges.h"
#include "scales/ValueScale.h"
#include "views/CaptionColour.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorForm.h"
#include "views/ProcessorView.h"

#include <QCloseEvent>
#include <QLabel>

using ProcessorForm::dlu;
using Part = CEditService::CrossoverPart;

namespace {

// The window in dialog units: a label column, then one column per output.
constexpr int kLabelWidth = 26;
constexpr int kColumnWidth = 62;
constexpr int kHeight = 146;
constexpr int kButtonY = 6, kButtonWidth = 40, kRowHeight = 12;
// Each filter takes three rows, kRowStep apart: frequency at y, characteristic at y + 15, slope at
// y + 30. The high-pass therefore spans 24..54 and the low-pass 74..104, which leaves the message
// line at 122 clear of both.
constexpr int kHighPassY = 24, kLowPassY = 74, kRowStep = 15; // frequency, characteristic, slope
constexpr int kEntryWidth = 34, kSpinWidth = 9, kListWidth = 52;
constexpr int kMessageY = 122, kMessageHeight = 20;
// Where the window opens, from the main window's top-left corner (pixels).
constexpr int kOpenDx = 100, kOpenDy = 400;

// The combo index is passed to setCrossover as the family and loadFilter selects the stored family
// as an index, so this order must match the family codes the program stores.
const QStringList &familyTexts()
{
    static const QStringList texts = {QStringLiteral("L_R"), QStringLiteral("Bessel"), QStringLiteral("BTWorth")};
    return texts;
}

// As with the families, the stored slope is the index into this list and back.
const QStringList &slopeTexts()
{
    static const QStringList texts = {QStringLiteral("12dB"), QStringLiteral("18dB"), QStringLiteral("24dB"),
                                      QStringLiteral("48dB")};
    return texts;
}

// Unpacks a value with red in the low byte, green in bits 8..15 and blue in bits 16..23; for
// example 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor colourOf(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The label is parented to `parent`, so Qt deletes it with the window; callers that need it again
// keep the returned pointer.
QLabel *label(const QString &text, const QRect &place, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

} // namespace

CXoverEditor::CXoverEditor(CProcessorView &view)
    : CEditorWindow(view, CScreenRow::OutputXoverEditor), m_edits(view.document()->edits())
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("Xover"));
    setGraphMode(CFStatic::Crossover);
    QFont font(QString::fromLatin1(ProcessorForm::kFontFace));
    font.setPixelSize(ProcessorForm::kButtonFontPx + 1);
    setFont(font);

    label(QStringLiteral("Hpf"), dlu(2, kHighPassY, kLabelWidth - 4, kRowHeight), this);
    label(QStringLiteral("Lpf"), dlu(2, kLowPassY, kLabelWidth - 4, kRowHeight), this);
    // A column is built for every output of the row, whatever the layout; applyLayout later hides
    // the ones the layout leaves out.
    for (int n = 0; n < view.row().outputs; ++n)
        buildColumn(n);
    // Made wide enough for eight columns (26 + 62 * 8 = 522 units) so the text wraps sensibly
    // before the first layout; applyLayout then fixes its width to the shown columns.
    m_message = label(QString(), dlu(2, kMessageY, kLabelWidth + kColumnWidth * 8, kMessageHeight), this);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The callback captures this, so the destructor must unsubscribe with the same token before
    // the window goes.
    m_token = m_edits.subscribe([this](const CEdit &edit) { onEdit(edit); });
}

CXoverEditor::~CXoverEditor() { m_edits.unsubscribe(m_token); }

void CXoverEditor::buildColumn(int output)
{
    Column column;
    // The column's left edge in dialog units; output 2, for example, starts at 26 + 62 * 2 = 150.
    const int x = kLabelWidth + kColumnWidth * output;
    column.channel = new CXPStyleButton(QStringLiteral("CH%1").arg(output + 1), this);
    column.channel->setGeometry(dlu(x, kButtonY, kButtonWidth, kRowHeight));
    // kOutputColours is indexed by output, so it needs an entry for every output the row has.
    column.channel->setFillColour(colourOf(DataDefine::kOutputColours[output]));
    column.channel->setToolTip(QStringLiteral("Show the crossover of output %1 on the graph").arg(output + 1));
    // The unit's window reacts when the button goes down, not when it comes up.
    connect(column.channel, &QPushButton::pressed, this, [this, output] { selectOutput(output); });
    // Pushed before the filters are built because buildFilter reaches the column through
    // m_columns[output]; columns must therefore be built in output order 0, 1, 2, ... so each
    // column's index equals its output.
    m_columns.push_back(column);
    buildFilter(output, true, kHighPassY);
    buildFilter(output, false, kLowPassY);
}

void CXoverEditor::buildFilter(int output, bool highPass, int y)
{
    // A reference into m_columns; it stays valid only because nothing is added to the vector
    // during this call.
    Filter &f = highPass ? m_columns[output].highPass : m_columns[output].lowPass;
    const int x = kLabelWidth + kColumnWidth * output;
    const QString which = highPass ? QStringLiteral("high-pass") : QStringLiteral("low-pass");

    f.freq = new CNumEdit(this);
    f.freq->setGeometry(dlu(x, y, kEntryWidth, kRowHeight));
    f.freq->setKind(highPass ? CValueScale::HighPassHz : CValueScale::LowPassHz);
    f.spin = new CNumSpin(this);
    f.spin->setGeometry(dlu(x + kEntryWidth, y, kSpinWidth, kRowHeight));
    f.spin->setBuddy(f.freq);
    const CUnitRanges::Range hz = CUnitRanges::anyModel(CUnitRanges::CrossoverFreq);
    f.spin->setRange(hz.min, hz.max);
    f.freq->setToolTip(QStringLiteral("The %1 frequency of output %2, 20 to 20000 Hz").arg(which).arg(output + 1));
    label(QStringLiteral("Hz"), dlu(x + kEntryWidth + kSpinWidth + 2, y, 12, kRowHeight), this);
    // The entry and the spin both report through onFrequency, so a typed value and a spin step
    // pass the same crossover rule.
    connect(f.freq, &CNumEdit::valueEdited, this, [this, output, highPass](int hz) { onFrequency(output, highPass, hz); });
    connect(f.spin, &CNumSpin::valueEdited, this, [this, output, highPass](int hz) { onFrequency(output, highPass, hz); });

    f.family = new CSkinComboBox(this);
    f.family->addItems(familyTexts());
    f.family->setGeometry(dlu(x, y + kRowStep, kListWidth, kRowHeight));
    f.family->setToolTip(QStringLiteral("The %1 characteristic of output %2").arg(which).arg(output + 1));
    // activated is emitted only for the operator's choice, not for setCurrentIndex, so loadFilter
    // can select the stored value without sending an edit back.
    connect(f.family, &QComboBox::activated, this,
            [this, output, highPass](int index) { onChoice(output, highPass, Part::Family, index); });

    f.slope = new CSkinComboBox(this);
    f.slope->addItems(slopeTexts());
    f.slope->setGeometry(dlu(x, y + 2 * kRowStep, kListWidth, kRowHeight));
    f.slope->setToolTip(QStringLiteral("The %1 slope of output %2").arg(which).arg(output + 1));
    connect(f.slope, &QComboBox::activated, this,
            [this, output, highPass](int index) { onChoice(output, highPass, Part::Slope, index); });
}

// ---- what the window shows ----------------------------------------------------------------

CNumEdit *CXoverEditor::frequencyEntry(int output, bool highPass) const { return filterOf(output, highPass).freq; }
CNumSpin *CXoverEditor::frequencySpin(int output, bool highPass) const { return filterOf(output, highPass).spin; }
CSkinComboBox *CXoverEditor::familyList(int output, bool highPass) const { return filterOf(output, highPass).family; }
CSkinComboBox *CXoverEditor::slopeList(int output, bool highPass) const { return filterOf(output, highPass).slope; }
QString CXoverEditor::message() const { return m_message->text(); }

const CXoverEditor::Filter &CXoverEditor::filterOf(int output, bool highPass) const
{
    // at() throws std::out_of_range for an output with no column instead of reading past the
    // vector.
    const Column &c = m_columns.at(output);
    return highPass ? c.highPass : c.lowPass;
}

void CXoverEditor::reloadFromTarget()
{
    // Runs first because the check of the target's channel below needs m_shown from the current
    // layout.
    applyLayout();
    const CEditorTarget &t = target();
    // A target channel the layout does not show falls back to output 0; with four outputs shown,
    // for example, channel 5 opens on CH1.
    m_current = t.channel >= 0 && t.channel < m_shown ? t.channel : 0;
    for (int n = 0; n < columnCount(); ++n)
        loadColumn(n);
    m_message->clear();
    colourButtons();
    // The graph is told it belongs to this window; hideEvent gives it up again.
    if (CFStatic *graph = view().graph()) {
        graph->setOutput(m_current);
        graph->setOwner(this);
    }
    // Only the first reload moves the window beside the main window; later openings keep wherever
    // the operator left it.
    if (!m_placed) {
        m_placed = true;
        const QRect main = view().window()->frameGeometry();
        move(main.left() + kOpenDx, main.top() + kOpenDy);
    }
}

void CXoverEditor::applyLayout()
{
    const CScreenRow &row = view().row();
    const CScreenLayout *layout = row.layout(view().layoutCode());
    // Without a layout for the current code the row's start layout decides; the count never
    // exceeds the columns built, so a layout naming more outputs than the row has shows them all.
    m_shown = std::min(layout ? layout->outputs : row.startLayout().outputs, columnCount());
    for (int n = 0; n < columnCount(); ++n) {
        const bool shown = n < m_shown;
        const Column &c = m_columns[n];
        for (QWidget *w : {static_cast<QWidget *>(c.channel), static_cast<QWidget *>(c.highPass.freq),
                           static_cast<QWidget *>(c.highPass.spin), static_cast<QWidget *>(c.highPass.family),
                           static_cast<QWidget *>(c.highPass.slope), static_cast<QWidget *>(c.lowPass.freq),
                           static_cast<QWidget *>(c.lowPass.spin), static_cast<QWidget *>(c.lowPass.family),
                           static_cast<QWidget *>(c.lowPass.slope)})
            w->setVisible(shown);
    }
    // The "Hz" labels sit beside the entries of their column.
    for (QLabel *l : findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The "Hz" labels are not kept in the columns, so each is found by its text and shown when
        // it starts left of the last shown column's edge; with two outputs shown the edge is 150
        // units, so the label at 26 + 62 + 45 = 133 shows and the one at 195 hides.
        if (l->text() == QLatin1String("Hz"))
            l->setVisible(l->x() < ProcessorForm::px(kLabelWidth + kColumnWidth * m_shown));
    }
    m_message->setFixedWidth(ProcessorForm::px(kLabelWidth + kColumnWidth * m_shown - 4));
    // Width follows the shown columns plus one unit, height is fixed; the message line stays four
    // units narrower than the columns' span.
    setFixedSize(ProcessorForm::px(kLabelWidth + kColumnWidth * m_shown + 1), ProcessorForm::py(kHeight));
}

void CXoverEditor::loadColumn(int output)
{
    loadFilter(m_columns[output].highPass, output, true);
    loadFilter(m_columns[output].lowPass, output, false);
}

void CXoverEditor::loadFilter(const Filter &controls, int output, bool highPass)
{
    const CAudio_OutData &out = m_edits.program().output(output);
    const CFilter &f = highPass ? out.eq.highPass() : out.eq.lowPass();
    // Only the spin is given the stored frequency here; the entry is not set directly.
    controls.spin->setPosition(f.freq);
    controls.family->setCurrentIndex(f.family);
    controls.slope->setCurrentIndex(f.slope);
}

void CXoverEditor::colourButtons()
{
    // Every column is coloured, hidden ones included, so a button shown later by a new layout
    // already has the right state.
    for (int n = 0; n < columnCount(); ++n) {
        CXPStyleButton *b = m_columns[n].channel;
        b->setSelected(n == m_current);
        // The caption colour is chosen for the background it sits on: the button's own fill when
        // current, the selector grey otherwise.
        b->setTextColour(CCaptionColour::on(n == m_current ? b->fillColour() : ControlColours::selectorGrey()));
    }
}

void CXoverEditor::selectOutput(int output)
{
    // Outputs the layout hides cannot become current.
    if (output < 0 || output >= m_shown)
        return;
    if (output != m_current) {
        m_current = output;
        colourButtons();
        if (CFStatic *graph = view().graph())
            graph->setOutput(output);
    }
    // The focus moves even when the output is already current, so pressing its button again
    // returns to its high-pass entry.
    m_columns[output].highPass.freq->setFocus(Qt::OtherFocusReason);
}

// ---- edits ------------------------------------------------------------------------------

void CXoverEditor::onFrequency(int output, bool highPass, int hz)
{
    const CAudio_OutData &out = m_edits.program().output(output);
    const Filter &controls = filterOf(output, highPass);
    // A refused frequency is neither stored nor sent: the reason goes on the message line and the
    // spin shows the stored value again.
    if (!CXoverRule::allows(out, highPass, hz)) {
        m_message->setText(QString::fromStdString(CXoverRule::refusal(out, highPass, hz)));
        controls.spin->setPosition((highPass ? out.eq.highPass() : out.eq.lowPass()).freq);
        return;
    }
    m_message->clear();
    m_edits.setCrossover(output, highPass, Part::Frequency, hz, true, m_token);
    showEdited(output, highPass);
}

void CXoverEditor::onChoice(int output, bool highPass, Part part, int index)
{
    m_message->clear();
    // Characteristic and slope carry no crossover rule, so every choice is sent.
    m_edits.setCrossover(output, highPass, part, index, true, m_token);
    showEdited(output, highPass);
}

void CXoverEditor::showEdited(int output, bool highPass)
{
    loadColumn(output);
    // Linked outputs beyond the built columns have nothing to reload and are skipped.
    for (CAudio_OutData *other : m_edits.program().links.outputsLinkedTo(output))
        if (other->index < columnCount())
            loadColumn(other->index);
    // The graph follows the output being edited, its edited filter shaded.
    if (output != m_current && output < m_shown) {
        m_current = output;
        colourButtons();
        if (CFStatic *graph = view().graph())
            graph->setOutput(output);
    }
    // The graph is repainted with the edited filter's slot so that filter is the one shaded.
    if (CFStatic *graph = view().graph())
        graph->repaint(CXoverRule::filterIndex(highPass));
}

void CXoverEditor::onEdit(const CEdit &edit)
{
    // A hidden window ignores edits, since reloadFromTarget loads every column again when it
    // opens.
    if (!isVisible())
        return; // every column is loaded again when the window opens
    if (edit.side == CEdit::Side::Program) {
        for (int n = 0; n < columnCount(); ++n)
            loadColumn(n);
        return;
    }
    // Edits of other sides are ignored; an output edit with no channel (negative) may touch any
    // output, so all columns reload.
    if (edit.side != CEdit::Side::Output || edit.channel < 0) {
        if (edit.side == CEdit::Side::Output)
            for (int n = 0; n < columnCount(); ++n)
                loadColumn(n);
        return;
    }
    // A channel beyond the built columns has nothing to show.
    if (edit.channel >= columnCount())
        return;
    loadColumn(edit.channel);
    // A drag of the current output's "H" or "L" on the graph: the linked outputs follow.
    const bool highPass = edit.filter == CXoverRule::filterIndex(true);
    // Only a filter edit of the current output's high-pass or low-pass slot counts as a drag on
    // the graph; other outputs and other filter slots are only reloaded.
    if (edit.aspect == CEdit::Aspect::Filter && edit.channel == m_current
        && (highPass || edit.filter == CXoverRule::filterIndex(false))) {
        const CAudio_OutData &out = m_edits.program().output(edit.channel);
        const int hz = (highPass ? out.eq.highPass() : out.eq.lowPass()).freq;
        // The frequency already stored for the dragged filter is sent again through setCrossover,
        // the same call the window's own entries use, so the drag reaches the linked outputs and
        // the graph shades the dragged filter.
        m_edits.setCrossover(edit.channel, highPass, Part::Frequency, hz, true, m_token);
        showEdited(edit.channel, highPass);
    }
}

void CXoverEditor::hideEvent(QHideEvent *event)
{
    CFStatic *graph = view().graph();
    // The graph is released only while this window still owns it, so an owner that took it over
    // since is left in place.
    if (graph && graph->owner() == this)
        graph->setOwner(nullptr);
    CEditorWindow::hideEvent(event);
}

void CXoverEditor::closeEvent(QCloseEvent *event)
{
    // The window is hidden and the close accepted; the base class's closeEvent is not called.
    hide();
    event->accept();
}
