#include "views/MdlDView.h"

#include "app/CorvaneDoc.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/SLamp.h"
#include "controls/XPStyleButton.h"
#include "controls/graph/FStatic.h"
#include "editors/OutSelLine.h"
#include "link/LinkRunner.h"
#include "model/DataDefine.h"
#include "views/MdlDFormBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

/// Opening an editor hides these others when they are visible (a hidden editor keeps its state).
using Editor = CMdlDView::Editor;
const std::vector<Editor> &hiddenBy(Editor opened)
{
    static const std::array<std::vector<Editor>, CMdlDView::EditorCount> table = {{
        {CMdlDView::InputEqEditor, CMdlDView::OutputEqEditor, CMdlDView::OutputXoverEditor},
        {CMdlDView::OutputXoverEditor, CMdlDView::OutputEqEditor, CMdlDView::InputEditor, CMdlDView::OutputEditor},
        {CMdlDView::InputEqEditor, CMdlDView::OutputEqEditor, CMdlDView::OutputXoverEditor},
        {CMdlDView::OutputXoverEditor, CMdlDView::InputEqEditor, CMdlDView::InputEditor, CMdlDView::OutputEditor},
        {CMdlDView::InputEqEditor, CMdlDView::OutputEqEditor, CMdlDView::InputEditor, CMdlDView::OutputEditor},
    }};
    return table[opened];
}

/// Which editor and page a per-channel button opens.
struct EditorButton {
    bool isInput;
    CChannelStrip::Button button;
    Editor editor;
    int page; // -1: the channel itself (EQ editors)
};
constexpr EditorButton kEditorButtons[] = {
    {true, CChannelStrip::Gain, CMdlDView::InputEditor, 0},
    {true, CChannelStrip::Delay, CMdlDView::InputEditor, 1},
    {true, CChannelStrip::Noisegate, CMdlDView::InputEditor, 2},
    {true, CChannelStrip::Eq, CMdlDView::InputEqEditor, -1},
    {false, CChannelStrip::Source, CMdlDView::OutputEditor, 0},
    {false, CChannelStrip::Gain, CMdlDView::OutputEditor, 1},
    {false, CChannelStrip::Delay, CMdlDView::OutputEditor, 2},
    {false, CChannelStrip::Limit, CMdlDView::OutputEditor, 3},
    {false, CChannelStrip::Eq, CMdlDView::OutputEqEditor, -1},
    {false, CChannelStrip::Xover, CMdlDView::OutputXoverEditor, 0},
};

QColor colourOf(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

CMdlDView::CMdlDView(CCorvaneDoc *document, QWidget *parent)
    : QWidget(parent), m_document(document), m_program(document->program()), m_layoutCode(DataDefine::kLayout48),
      m_ui(CMdlDFormBuilder(this).build())
{
    wireControls();

    // Start-up: the 4x8 layout, the program on the graph, every control filled.
    applyLayout(m_layoutCode);
    m_document->updateTitleFromProgram();
    m_ui.graph->setProgram(&m_program);
    refreshAll();

    std::vector<CSLamp *> meters;
    for (auto &strip : m_ui.inputs)
        meters.push_back(strip->meter());
    for (auto &strip : m_ui.outputs)
        meters.push_back(strip->meter());
    m_connection = std::make_unique<CMdlDConnection>(m_program, this, m_ui.connectButton, m_ui.progress,
                                                     std::move(meters));
    m_connection->setMessageSink([this](const QString &text) { QMessageBox::warning(this, title(), text); });
    m_connection->setRetryPrompt([this](const QString &text) {
        return QMessageBox::warning(this, title(), text, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry)
               == QMessageBox::Retry;
    });
    link().session().setLayoutCode(m_layoutCode);
    // What editors show now is older than what the connect reads will bring.
    connect(m_connection.get(), &CMdlDConnection::linkOpened, this, &CMdlDView::hideAllEditors);
    connect(m_connection.get(), &CMdlDConnection::linkOpenChanged, this, &CMdlDView::linkOpenChanged);
    connect(m_connection.get(), &CMdlDConnection::notice, this, &CMdlDView::notice);
    // The link's reports arrive as signals on this thread.
    CLinkRunner *link = &m_connection->link();
    connect(link, &CLinkRunner::programReceived, this, &CMdlDView::onProgramReceived);
    connect(link, &CLinkRunner::libraryProgramReceived, this, &CMdlDView::onLibraryProgramReceived);
    connect(link, &CLinkRunner::layoutReported, this, &CMdlDView::onLayoutReported);
    setTitle();
}

CMdlDView::~CMdlDView()
{
    // The link goes first: it holds the document's program and calls back into this view.
    disconnect(&m_connection->link(), nullptr, this, nullptr);
    m_connection.reset();
}

// ---- wiring -------------------------------------------------------------------------------

void CMdlDView::wireControls()
{
    for (QAction *action : m_ui.deviceMenu->actions()) {
        const int code = action->data().toInt();
        connect(action, &QAction::triggered, this, [this, code] { selectLayout(code); });
    }
    connect(m_ui.deviceButton, &QPushButton::clicked, this, [this] {
        // Drops down at the button's lower-left corner, 2 pixels below it.
        m_ui.deviceMenu->popup(m_ui.deviceButton->mapToGlobal(m_ui.deviceButton->rect().bottomLeft() + QPoint(0, 3)));
    });
    for (auto &strip : m_ui.inputs)
        wireStrip(*strip);
    for (auto &strip : m_ui.outputs)
        wireStrip(*strip);
    connect(m_ui.modeAb, &QComboBox::currentIndexChanged, this, [this](int index) { onInputType(0, index); });
    connect(m_ui.modeCd, &QComboBox::currentIndexChanged, this, [this](int index) { onInputType(1, index); });
}

void CMdlDView::wireStrip(CChannelStrip &strip)
{
    const bool in = strip.isInput();
    const int n = strip.index();
    connect(strip.button(CChannelStrip::Mute), &QPushButton::clicked, this, [this, in, n] { onMute(in, n); });
    connect(strip.button(CChannelStrip::Pol), &QPushButton::clicked, this, [this, in, n] { onPolarity(in, n); });
    connect(strip.selector(), &QPushButton::clicked, this, [this, in, n] { onSelector(in, n); });
    connect(strip.linkList(), &QComboBox::activated, this, [this, in, n](int group) { onLinkGroup(in, n, group); });
    for (const EditorButton &b : kEditorButtons) {
        if (b.isInput != in)
            continue;
        QPushButton *button = strip.button(b.button);
        button->setEnabled(false); // until an editor is registered
        const CEditorTarget target{in ? 1 : 0, n, b.page < 0 ? n : b.page};
        const Editor editor = b.editor;
        connect(button, &QPushButton::clicked, this, [this, editor, target] { openEditor(editor, target); });
    }
}

QPushButton *CMdlDView::commandButton(const QString &caption) const
{
    if (caption == m_ui.connectButton->text())
        return m_ui.connectButton;
    for (QPushButton *b : m_ui.commandButtons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

// ---- layout and refresh ------------------------------------------------------------------

QString CMdlDView::title() const { return QString::fromStdString(DataDefine::windowTitle(m_layoutCode)); }

void CMdlDView::setTitle()
{
    setWindowTitle(title());
    emit titleChanged(title());
}

void CMdlDView::applyLayout(int layoutCode)
{
    const int inputs = DataDefine::layoutInputs(layoutCode);
    const int outputs = DataDefine::layoutOutputs(layoutCode);
    for (int n = 0; n < kInputs; ++n)
        m_ui.inputs[n]->setShown(n < inputs);
    for (int n = 0; n < kOutputs; ++n)
        m_ui.outputs[n]->setShown(n < outputs);
    const bool fourInputs = inputs == kInputs;
    m_ui.modeCdLabel->setVisible(fourInputs);
    m_ui.modeCd->setVisible(fourInputs);
}

void CMdlDView::refreshAll()
{
    // Link groups: every channel alone again, each drop-down on its own group.
    m_program.links.reset();
    for (int n = 0; n < kInputs; ++n) {
        m_program.links.bindInput(n, &m_program.input(n));
        m_ui.inputs[n]->fillLinks(kInputs, n);
    }
    for (int n = 0; n < kOutputs; ++n) {
        m_program.links.bindOutput(n, &m_program.output(n));
        m_ui.outputs[n]->fillLinks(kOutputs, n);
    }

    // The layout's channels show their curves; the drop-downs offer only them.
    const int inputs = DataDefine::layoutInputs(m_layoutCode);
    const int outputs = DataDefine::layoutOutputs(m_layoutCode);
    for (int n = 0; n < kInputs; ++n) {
        m_program.input(n).enabled = n < inputs ? 1 : 0;
        m_ui.inputs[n]->selector()->setFillColour(colourOf(DataDefine::kInputColours[n]));
        m_ui.inputs[n]->selector()->setSelected(m_program.input(n).enabled != 0);
        if (n < inputs && m_ui.inputs[n]->linkList()->count() != inputs)
            m_ui.inputs[n]->fillLinks(inputs, n);
    }
    for (int n = 0; n < kOutputs; ++n) {
        m_program.output(n).enabled = n < outputs ? 1 : 0;
        m_ui.outputs[n]->selector()->setFillColour(colourOf(DataDefine::kOutputColours[n]));
        m_ui.outputs[n]->selector()->setSelected(m_program.output(n).enabled != 0);
        if (n < outputs)
            m_ui.outputs[n]->fillLinks(outputs, n);
    }
    m_ui.routing->setCounts(m_layoutCode);

    for (int n = 0; n < kInputs; ++n)
        refreshChannel(true, n);
    for (int n = 0; n < kOutputs; ++n)
        refreshChannel(false, n);

    const QSignalBlocker blockAb(m_ui.modeAb);
    const QSignalBlocker blockCd(m_ui.modeCd);
    m_ui.modeAb->setCurrentIndex(m_program.inputTypeAB ? 1 : 0);
    m_ui.modeCd->setCurrentIndex(m_program.inputTypeCD ? 1 : 0);
    m_ui.graph->update();
}

void CMdlDView::refreshChannel(bool isInput, int n)
{
    if (isInput) {
        m_ui.inputs[n]->showRecord(m_program.input(n));
    } else {
        m_ui.outputs[n]->showRecord(m_program.output(n));
        m_ui.routing->setMask(m_program.output(n).sourceMask, n);
    }
}

void CMdlDView::selectLayout(int layoutCode)
{
    if (layoutCode == m_layoutCode || !DataDefine::isLayoutCode(layoutCode))
        return;
    if (isLinkOpen() || isBusy() || m_connection->isConnecting())
        disconnectLink();

    // Factory values: a switched screen starts from a fresh program, with nothing to send.
    m_program.inputs().copyFrom(m_defaults.inputs());
    m_program.outputs().copyFrom(m_defaults.outputs());
    m_document->updateTitleFromProgram();
    refreshAll();
    m_program.clearChangeFlags();

    hideAllEditors();
    applyLayout(layoutCode);
    m_layoutCode = layoutCode;
    link().session().setLayoutCode(layoutCode);
    refreshAll();
    setTitle();
}

// ---- channel buttons ----------------------------------------------------------------------

void CMdlDView::onMute(bool isInput, int n)
{
    // The setter raises the change flag; the link timer sends it.
    if (isInput) {
        CAudio_InData &rec = m_program.input(n);
        rec.setOnFlag(rec.onFlag ? 0 : 1);
        m_ui.inputs[n]->showMute(rec.onFlag);
    } else {
        CAudio_OutData &rec = m_program.output(n);
        rec.setOnFlag(rec.onFlag ? 0 : 1);
        m_ui.outputs[n]->showMute(rec.onFlag);
    }
}

void CMdlDView::onPolarity(bool isInput, int n)
{
    // The setter carries the polarity to the channel's link group; their captions follow.
    if (isInput) {
        CAudio_InData &rec = m_program.input(n);
        rec.setPolarity(rec.polarity ? 0 : 1);
        for (int m = 0; m < kInputs; ++m)
            if (m == n || m_program.links.inputGroup(m) == m_program.links.inputGroup(n))
                m_ui.inputs[m]->showPolarity(m_program.input(m).polarity);
    } else {
        CAudio_OutData &rec = m_program.output(n);
        rec.setPolarity(rec.polarity ? 0 : 1);
        for (int m = 0; m < kOutputs; ++m)
            if (m == n || m_program.links.outputGroup(m) == m_program.links.outputGroup(n))
                m_ui.outputs[m]->showPolarity(m_program.output(m).polarity);
    }
    m_ui.graph->update();
}

void CMdlDView::onSelector(bool isInput, int n)
{
    // The channel an open EQ editor works on keeps its curve.
    const Editor eq = isInput ? InputEqEditor : OutputEqEditor;
    if (m_editors[eq] && m_targets[eq].channel == n)
        return;
    int32_t &shown = isInput ? m_program.input(n).enabled : m_program.output(n).enabled;
    shown = shown ? 0 : 1;
    (isInput ? m_ui.inputs[n] : m_ui.outputs[n])->selector()->setSelected(shown != 0);
    m_ui.graph->update();
}

void CMdlDView::onInputType(int pair, int index)
{
    (pair == 0 ? m_program.inputTypeAB : m_program.inputTypeCD) = index;
    if (isLinkOpen())
        link().session().enqueue(m_program.makeInputTypeSelect());
}

void CMdlDView::onLinkGroup(bool isInput, int n, int group)
{
    // Joining a group takes the settings of its lowest-indexed member (mute stays).
    const int count = isInput ? kInputs : kOutputs;
    for (int m = 0; m < count; ++m) {
        if (m == n)
            continue;
        const int g = isInput ? m_program.links.inputGroup(m) : m_program.links.outputGroup(m);
        if (g == group) {
            copyChannel(m, n, !isInput);
            break;
        }
    }
    m_ui.graph->update();
    if (isInput) {
        m_program.links.setInputGroup(n, group);
        for (Editor e : {InputEditor, InputEqEditor})
            if (m_editors[e])
                m_editors[e]->hide();
    } else {
        m_program.links.setOutputGroup(n, group);
        for (Editor e : {OutputEditor, OutputXoverEditor, OutputEqEditor})
            if (m_editors[e])
                m_editors[e]->hide();
    }
}

void CMdlDView::copyChannel(int source, int target, bool isOutput)
{
    if (!isOutput) {
        CAudio_InData &to = m_program.input(target);
        to.copyWithoutNameAndMute(m_program.input(source));
        if (isLinkOpen())
            link().session().enqueue(m_program.makeInputImage(0, target));
        refreshChannel(true, target);
    } else {
        CAudio_OutData &to = m_program.output(target);
        to.copyWithoutNameMuteAndSources(m_program.output(source));
        if (isLinkOpen())
            link().session().enqueue(m_program.makeOutputImage(0, target));
        refreshChannel(false, target);
    }
    m_ui.graph->update();
}

bool CMdlDView::sendBlock(int type)
{
    if (!isLinkOpen())
        return false;
    switch (type) {
    case BlockProgramName: return link().session().enqueue(m_program.makeProgramName(0));
    case BlockSignalGenerator: return link().session().enqueue(m_program.makeSignalGenerator());
    case BlockInterfaceText: return link().session().enqueue(m_program.makeInterfaceText());
    case BlockBacklight: return link().session().enqueue(m_program.makeBacklight());
    case BlockTemperature: return link().session().enqueue(m_program.makeTemperature());
    default: return false;
    }
}

bool CMdlDView::deleteProgram(int slot) { return link().session().queueProgramDelete(slot); }

// ---- editors ------------------------------------------------------------------------------

void CMdlDView::setEditorFactory(Editor editor, std::function<QWidget *(CMdlDView *)> factory)
{
    m_factories[editor] = std::move(factory);
    const bool available = static_cast<bool>(m_factories[editor]);
    for (const EditorButton &b : kEditorButtons) {
        if (b.editor != editor)
            continue;
        if (b.isInput)
            for (auto &strip : m_ui.inputs)
                strip->button(b.button)->setEnabled(available);
        else
            for (auto &strip : m_ui.outputs)
                strip->button(b.button)->setEnabled(available);
    }
}

void CMdlDView::openEditor(Editor editor, const CEditorTarget &target)
{
    for (Editor other : hiddenBy(editor))
        if (m_editors[other] && m_editors[other]->isVisible())
            m_editors[other]->hide();
    m_targets[editor] = target;
    if (!m_editors[editor] && m_factories[editor])
        m_editors[editor] = m_factories[editor](this);
    if (!m_editors[editor])
        return;
    if (editor == OutputXoverEditor)
        m_editors[editor]->setWindowTitle(QStringLiteral("Xover"));
    m_editors[editor]->show();
}

void CMdlDView::hideAllEditors()
{
    for (auto &e : m_editors)
        if (e && e->isVisible())
            e->hide();
}

// ---- the link's reports ----------------------------------------------------------------

void CMdlDView::onProgramReceived()
{
    // The link has copied the unit's channels into the program.
    m_document->updateTitleFromProgram();
    refreshAll();
    m_program.clearChangeFlags();
    m_ui.graph->update();
}

void CMdlDView::onLibraryProgramReceived(int slot, const CDeviceProgram &program)
{
    if (slot < 1 || slot > CDeviceStore::kSlots)
        return;
    m_document->store().slot(slot) = program;
    emit libraryProgramReceived(slot);
}

void CMdlDView::onLayoutReported(int layoutCode)
{
    // Only what is shown changes: the program stays and the link stays open.
    if (layoutCode == m_layoutCode || !DataDefine::isLayoutCode(layoutCode))
        return;
    hideAllEditors();
    applyLayout(layoutCode);
    m_layoutCode = layoutCode;
    setTitle();
}
