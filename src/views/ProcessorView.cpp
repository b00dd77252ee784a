#include "views/ProcessorView.h"

#include "views/CorvaneDoc.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/SLamp.h"
#include "controls/XPStyleButton.h"
#include "controls/graph/FStatic.h"
#include "controls/OutSelLine.h"
#include "link/transport/LinkRunner.h"
#include "scales/DataDefine.h"
#include "views/LinkStatus.h"
#include "views/ProcessorFormBuilder.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

using Editor = CProcessorView::Editor;
using Side = CEdit::Side;


Side sideOf(bool isInput) { return isInput ? Side::Input : Side::Output; }

} // namespace

CProcessorView::CProcessorView(const CScreenRow &row, CCorvaneDoc *document, QWidget *parent)
    : QWidget(parent), m_row(row), m_document(document), m_program(document->program()),
      m_edits(document->edits()), m_layoutCode(row.startLayout().layoutCode),
      m_ui(CProcessorFormBuilder(row, this).build())
{
    wireControls();
    // The strips and the routing lines show what the service announces; the graph redraws.
    m_editToken = m_edits.subscribe([this](const CEdit &edit) { onEdit(edit); });
    m_graphToken = m_edits.subscribe([graph = m_ui.graph](const CEdit &) { graph->update(); });

    // A drag on the graph has changed a filter through its setters: the editors hear of it
    // from the service (the graph has drawn it already).
    connect(m_ui.graph, &CFStatic::bandDragged, this, [this](int filter) {
        const bool input = m_ui.graph->mode() == CFStatic::InputEq;
        m_edits.filterEdited(input ? Side::Input : Side::Output, input ? m_ui.graph->input() : m_ui.graph->output(),
                             filter, m_graphToken);
    });

    // Start-up: a screen whose model has a code of its own puts it into the program (what
    // the model lacks is switched off); then its first layout, the program on the graph,
    // every control filled.
    if (m_row.link().modelCode != DataDefine::kModelDefault)
        m_program.setModel(m_row.link().modelCode);
    applyLayout(m_layoutCode);
    m_document->updateTitleFromProgram();
    m_ui.graph->setProgram(&m_program);
    resetScreenState();
    refreshAll();

    // The meters in the unit's level slots: inputs from 0, outputs from 4.
    std::vector<CProcessorConnection::Meter> meters;
    for (auto &strip : m_ui.inputs)
        meters.push_back({strip->index(), strip->meter()});
    for (auto &strip : m_ui.outputs)
        meters.push_back({DataDefine::kInputCount + strip->index(), strip->meter()});
    m_connection = std::make_unique<CProcessorConnection>(m_row.kind, m_program, this, m_ui.connectButton,
                                                          m_ui.progress, std::move(meters));
    m_connection->setMessageSink([this](const QString &text) { QMessageBox::warning(this, title(), text); });
    m_connection->setRetryPrompt([this](const QString &text) {
        return QMessageBox::warning(this, title(), text, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry)
               == QMessageBox::Retry;
    });
    m_confirm = [this](const QString &text) {
        return QMessageBox::warning(this, title(), text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
               == QMessageBox::Ok;
    };
    if (m_ui.status) {
        m_ui.status->setModelText([this] { return modelText(); });
        m_connection->setStatusLine(m_ui.status);
    }
    if (m_layoutCode != 0)
        link().session().setLayoutCode(m_layoutCode);
    // A locked editor refuses edits; the operator hears why, once per lock.
    m_lockedNotice = [this](const QString &text) { QMessageBox::information(this, title(), text); };
    m_edits.setRefusalSink([this](bool first) { onEditRefused(first); });
    m_ui.graph->installEventFilter(this);
    // Whole blocks (channel images, program-wide settings) go out only while a link is open.
    m_edits.setBlockSink([this](const std::function<CSendData()> &build) {
        return isLinkOpen() && link().session().enqueue(build());
    });
    // What editors show now is older than what the connect reads will bring.
    connect(m_connection.get(), &CProcessorConnection::linkOpened, this, &CProcessorView::hideAllEditors);
    connect(m_connection.get(), &CProcessorConnection::linkOpenChanged, this, &CProcessorView::linkOpenChanged);
    connect(m_connection.get(), &CProcessorConnection::notice, this, &CProcessorView::notice);
    // The link's reports arrive as signals on this thread.
    CLinkRunner *link = &m_connection->link();
    connect(link, &CLinkRunner::programReceived, this, &CProcessorView::onProgramReceived);
    connect(link, &CLinkRunner::libraryProgramReceived, this, &CProcessorView::onLibraryProgramReceived);
    connect(link, &CLinkRunner::layoutReported, this, &CProcessorView::onLayoutReported);
    connect(link, &CLinkRunner::otherLayoutReported, this, &CProcessorView::onOtherLayoutReported);
    setTitle();
}

CProcessorView::~CProcessorView()
{
    // The document outlives the view: it must no longer call into it.
    m_edits.setBlockSink(nullptr);
    m_edits.setRefusalSink(nullptr);
    m_edits.unsubscribe(m_editToken);
    m_edits.unsubscribe(m_graphToken);
    // The link goes first: it holds the document's program and calls back into this view.
    disconnect(&m_connection->link(), nullptr, this, nullptr);
    m_connection.reset();
}

// ---- wiring -------------------------------------------------------------------------------

void CProcessorView::wireControls()
{
    if (m_ui.deviceMenu) {
        for (QAction *action : m_ui.deviceMenu->actions()) {
            const int code = action->data().toInt();
            connect(action, &QAction::triggered, this, [this, code] { chooseLayout(code); });
        }
        connect(m_ui.deviceButton, &QPushButton::clicked, this, [this] {
            // Drops down at the button's lower-left corner, 2 pixels below it.
            m_ui.deviceMenu->popup(
                m_ui.deviceButton->mapToGlobal(m_ui.deviceButton->rect().bottomLeft() + QPoint(0, 3)));
        });
    }
    for (int i = 0; i < m_ui.commandButtons.size(); ++i) {
        const int dialog = m_ui.commandDialogs.value(i, -1);
        if (dialog >= 0 && dialog < CScreenRow::DialogCount)
            connect(m_ui.commandButtons[i], &QPushButton::clicked, this,
                    [this, dialog] { runDialog(static_cast<CScreenRow::Dialog>(dialog)); });
    }
    for (auto &strip : m_ui.inputs)
        wireStrip(*strip);
    for (auto &strip : m_ui.outputs)
        wireStrip(*strip);
    if (m_ui.modeAb) {
        connect(m_ui.modeAb, &QComboBox::currentIndexChanged, this,
                [this](int index) { m_edits.setInputType(0, index); });
        connect(m_ui.modeCd, &QComboBox::currentIndexChanged, this,
                [this](int index) { m_edits.setInputType(1, index); });
    }
}

void CProcessorView::wireStrip(CChannelStrip &strip)
{
    const bool in = strip.isInput();
    const int n = strip.index();
    const Side side = sideOf(in);
    for (const CStripButton &b : in ? m_row.inputButtons : m_row.outputButtons) {
        QPushButton *button = strip.button(static_cast<CChannelStrip::Button>(b.kind));
        switch (b.action) {
        case CStripButton::ToggleMute:
            // The setter raises the change flag; the link timer sends it.
            connect(button, &QPushButton::clicked, this, [this, side, n] { m_edits.toggleMute(side, n); });
            break;
        case CStripButton::TogglePolarity:
            // The setter carries the polarity to the channel's link group; their captions follow.
            connect(button, &QPushButton::clicked, this, [this, side, n] { m_edits.togglePolarity(side, n); });
            break;
        case CStripButton::OpenEditor: {
            button->setEnabled(false); // until an editor is registered
            const CEditorTarget target{in ? 1 : 0, n, b.page < 0 ? n : b.page};
            const auto editor = static_cast<Editor>(b.editor);
            connect(button, &QPushButton::clicked, this, [this, editor, target] { openEditor(editor, target); });
            break;
        }
        }
    }
    connect(strip.selector(), &QPushButton::clicked, this, [this, in, n] { onSelector(in, n); });
    if (QComboBox *links = strip.linkList()) {
        connect(links, &QComboBox::activated, this, [this, in, n](int group) {
            m_edits.joinGroup(sideOf(in), n, group);
            // The side's editors may show what the join overwrote.
            m_editors.hideSide(in);
        });
    }
}

QPushButton *CProcessorView::commandButton(const QString &caption) const
{
    if (m_ui.connectButton && caption == m_ui.connectButton->text())
        return m_ui.connectButton;
    for (QPushButton *b : m_ui.commandButtons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

// ---- layout -------------------------------------------------------------------------------

QString CProcessorView::title() const
{
    const std::string byLayout = DataDefine::windowTitle(m_layoutCode);
    // A screen without a layout code of its own (3x6) goes by its menu name.
    if (byLayout.empty() && m_row.deviceMenuText)
        return QString::fromLatin1(m_row.deviceMenuText) + QStringLiteral(" Ver3.6");
    return QString::fromStdString(byLayout);
}

void CProcessorView::setTitle()
{
    setWindowTitle(title());
    emit titleChanged(title());
}

const CScreenLayout &CProcessorView::shownLayout() const
{
    const CScreenLayout *layout = m_row.layout(m_layoutCode);
    return layout ? *layout : m_row.startLayout();
}

void CProcessorView::applyLayout(int layoutCode)
{
    const CScreenLayout *layout = m_row.layout(layoutCode);
    if (!layout)
        return;
    for (auto &strip : m_ui.inputs)
        strip->setShown(strip->index() < layout->inputs);
    for (auto &strip : m_ui.outputs)
        strip->setShown(strip->index() < layout->outputs);
    // Inputs C and D have their type only while they are shown.
    if (m_ui.modeCd) {
        m_ui.modeCdLabel->setVisible(layout->inputs > 2);
        m_ui.modeCd->setVisible(layout->inputs > 2);
    }
}

void CProcessorView::resetScreenState()
{
    const CScreenLayout &layout = shownLayout();
    m_edits.resetLinks();
    m_edits.showChannels(layout.inputs, layout.outputs);
}

void CProcessorView::programReplaced()
{
    resetScreenState();
    m_edits.programReplaced();
    if (!isLinkOpen())
        return;
    // The unit runs what the screen shows: the whole program goes to its running program in
    // one transfer, and none of it again as single edits.
    if (link().session().queueProgramStore(0)) {
        m_program.clearChangeFlags();
        m_document->setCurrentProgram(0);
    }
}

void CProcessorView::selectLayout(int layoutCode)
{
    if (layoutCode == m_layoutCode || !m_row.layout(layoutCode))
        return;
    if (isLinkOpen() || isBusy() || m_connection->isConnecting())
        disconnectLink();

    // Factory values: a switched screen starts from a fresh program, with nothing to send.
    m_edits.loadChannels(m_defaults);
    m_document->updateTitleFromProgram();

    hideAllEditors();
    applyLayout(layoutCode);
    m_layoutCode = layoutCode;
    link().session().setLayoutCode(layoutCode);
    resetScreenState();
    refreshAll();
    setTitle();
}

bool CProcessorView::chooseLayout(int layoutCode)
{
    const CScreenLayout *layout = m_row.layout(layoutCode);
    if (layoutCode == m_layoutCode || !layout)
        return false;
    // Factory values would replace the program: not while the editor is locked.
    if (m_edits.refuseIfLocked())
        return false;
    if (!confirmLoss(QStringLiteral("Switch the screen to the %1x%2 layout with factory values?")
                         .arg(layout->inputs)
                         .arg(layout->outputs)))
        return false;
    selectLayout(layoutCode);
    return true;
}

QString CProcessorView::modelText() const
{
    const CScreenLayout &layout = shownLayout();
    return QStringLiteral("%1x%2").arg(layout.inputs).arg(layout.outputs);
}

QString CProcessorView::pendingLoss() const
{
    QStringList lines;
    if (isLinkOpen() || isBusy() || m_connection->isConnecting()) {
        const std::string &who = m_connection->link().session().linkDescription();
        lines << QStringLiteral("The link to %1 will be closed.")
                     .arg(who.empty() ? QStringLiteral("the unit") : QString::fromStdString(who));
    }
    if (m_document->isModified())
        lines << QStringLiteral("The program \"%1\" has edits that are not saved; they will be lost.")
                     .arg(QString::fromStdString(m_program.name));
    return lines.join(QLatin1Char('\n'));
}

bool CProcessorView::confirmLoss(const QString &question)
{
    const QString loss = pendingLoss();
    if (loss.isEmpty())
        return true;
    return !m_confirm || m_confirm(question + QLatin1Char('\n') + loss);
}

// ---- showing the program ------------------------------------------------------------------

void CProcessorView::refreshAll()
{
    for (auto &strip : m_ui.inputs)
        strip->showCurve(m_program.input(strip->index()).enabled != 0);
    for (auto &strip : m_ui.outputs)
        strip->showCurve(m_program.output(strip->index()).enabled != 0);
    showLinkGroups();
    const CScreenLayout &layout = shownLayout();
    m_ui.routing->setChannelCounts(layout.inputs, layout.outputs);
    for (auto &strip : m_ui.inputs)
        showChannel(true, strip->index());
    for (auto &strip : m_ui.outputs)
        showChannel(false, strip->index());
    showInputTypes();
    m_ui.graph->update();
}

void CProcessorView::showChannel(bool isInput, int n)
{
    CChannelStrip *strip = stripOf(isInput, n);
    if (!strip)
        return;
    if (isInput) {
        strip->showRecord(m_program.input(n));
    } else {
        strip->showRecord(m_program.output(n));
        m_ui.routing->setMask(m_program.output(n).sourceMask, n);
    }
}

void CProcessorView::showLinkGroups()
{
    // Shown strips offer the groups of the layout's channels; hidden ones keep all of theirs.
    const CScreenLayout &layout = shownLayout();
    for (auto &strip : m_ui.inputs) {
        const int n = strip->index();
        strip->fillLinks(n < layout.inputs ? layout.inputs : inputStripCount(), m_program.links.inputGroup(n));
    }
    for (auto &strip : m_ui.outputs) {
        const int n = strip->index();
        strip->fillLinks(n < layout.outputs ? layout.outputs : outputStripCount(), m_program.links.outputGroup(n));
    }
}

void CProcessorView::showInputTypes()
{
    if (!m_ui.modeAb)
        return;
    const QSignalBlocker blockAb(m_ui.modeAb);
    const QSignalBlocker blockCd(m_ui.modeCd);
    m_ui.modeAb->setCurrentIndex(m_program.inputTypeAB ? 1 : 0);
    m_ui.modeCd->setCurrentIndex(m_program.inputTypeCD ? 1 : 0);
}

CChannelStrip *CProcessorView::stripOf(bool isInput, int n) const
{
    const auto &strips = isInput ? m_ui.inputs : m_ui.outputs;
    return n >= 0 && n < static_cast<int>(strips.size()) ? strips[n].get() : nullptr;
}

void CProcessorView::onEdit(const CEdit &edit)
{
    const bool isInput = edit.side == Side::Input;
    const int n = edit.channel;
    CChannelStrip *strip = stripOf(isInput, n);
    switch (edit.aspect) {
    case CEdit::Aspect::Program:
        refreshAll();
        break;
    case CEdit::Aspect::Links:
        if (n < 0) {
            showLinkGroups();
        } else if (QComboBox *list = strip ? strip->linkList() : nullptr) {
            // One channel joined a group: its drop-down shows it (the one the operator
            // chose from already does), without refilling it.
            const QSignalBlocker blocker(list);
            const int group = isInput ? m_program.links.inputGroup(n) : m_program.links.outputGroup(n);
            list->setCurrentIndex(group < list->count() ? group : -1);
        }
        break;
    case CEdit::Aspect::InputType:
        showInputTypes();
        break;
    case CEdit::Aspect::Shown:
        if (strip)
            strip->showCurve((isInput ? m_program.input(n).enabled : m_program.output(n).enabled) != 0);
        break;
    default:
        showChannel(isInput, n);
        break;
    }
}

// ---- the lock -----------------------------------------------------------------------------

void CProcessorView::onEditRefused(bool first)
{
    // A link list or an input type may show a choice that was not taken.
    showLinkGroups();
    showInputTypes();
    if (first && m_lockedNotice)
        m_lockedNotice(QString::fromLatin1(kLockedNotice));
}

bool CProcessorView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.graph && m_edits.isLocked()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        m_edits.refuseIfLocked();
        return true; // no press, so no drag starts
    }
    return QWidget::eventFilter(watched, event);
}

// ---- channel buttons ----------------------------------------------------------------------

void CProcessorView::onSelector(bool isInput, int n)
{
    // The channel an open EQ editor works on keeps its curve; a closed one marks nothing.
    const Editor eq = isInput ? InputEqEditor : OutputEqEditor;
    if (editor(eq) && editor(eq)->isVisible() && editorTarget(eq).channel == n)
        return;
    const int shown = isInput ? m_program.input(n).enabled : m_program.output(n).enabled;
    m_edits.setShown(sideOf(isInput), n, shown == 0);
}

void CProcessorView::copyChannel(int source, int target, bool isOutput)
{
    m_edits.copyChannel(sideOf(!isOutput), source, target);
}

bool CProcessorView::sendBlock(int type) { return m_edits.sendProgramBlock(type); }

bool CProcessorView::deleteProgram(int slot) { return link().session().queueProgramDelete(slot); }

// ---- editors ------------------------------------------------------------------------------

void CProcessorView::setEditorFactory(Editor editor, std::function<QWidget *(CProcessorView *)> factory)
{
    const bool available = static_cast<bool>(factory);
    m_editors.setFactory(static_cast<CScreenRow::Editor>(editor),
                         available ? CScreenEditors::Factory([this, make = std::move(factory)] { return make(this); })
                                   : CScreenEditors::Factory());
    auto enable = [&](const std::vector<CStripButton> &buttons, const std::vector<std::unique_ptr<CChannelStrip>> &strips) {
        for (const CStripButton &b : buttons)
            if (b.action == CStripButton::OpenEditor && b.editor == editor)
                for (auto &strip : strips)
                    strip->button(static_cast<CChannelStrip::Button>(b.kind))->setEnabled(available);
    };
    enable(m_row.inputButtons, m_ui.inputs);
    enable(m_row.outputButtons, m_ui.outputs);
}

void CProcessorView::setDialogRunner(CScreenRow::Dialog dialog, std::function<void()> run)
{
    if (dialog < 0 || dialog >= CScreenRow::DialogCount)
        return;
    m_dialogs[dialog] = std::move(run);
    for (int i = 0; i < m_ui.commandButtons.size(); ++i)
        if (m_ui.commandDialogs.value(i, -1) == dialog)
            m_ui.commandButtons[i]->setEnabled(static_cast<bool>(m_dialogs[dialog]));
}

bool CProcessorView::hasDialogRunner(CScreenRow::Dialog dialog) const
{
    return dialog >= 0 && dialog < CScreenRow::DialogCount && static_cast<bool>(m_dialogs[dialog]);
}

bool CProcessorView::runDialog(CScreenRow::Dialog dialog)
{
    if (!hasDialogRunner(dialog))
        return false;
    // A copy: the dialog may run the event loop while the runner table changes.
    const std::function<void()> run = m_dialogs[dialog];
    run();
    return true;
}

void CProcessorView::openEditor(Editor editor, const CEditorTarget &target)
{
    QWidget *shown = this->editor(editor);
    const bool wasVisible = shown && shown->isVisible();
    m_editors.open(static_cast<CScreenRow::Editor>(editor), target);
    if (wasVisible)
        emit editorRetargeted(editor);
}

void CProcessorView::hideAllEditors() { m_editors.hideAll(); }

// ---- the link's reports ----------------------------------------------------------------

void CProcessorView::onProgramReceived()
{
    // The link has copied the unit's channels into the program; none of it goes back.
    m_document->updateTitleFromProgram();
    resetScreenState();
    m_edits.receivedFromUnit();
}

void CProcessorView::onLibraryProgramReceived(int slot, const CDeviceProgram &program)
{
    if (slot < 1 || slot > CDeviceStore::kSlots)
        return;
    m_document->store().slot(slot) = program;
    emit libraryProgramReceived(slot);
}

void CProcessorView::onLayoutReported(int layoutCode)
{
    // Only what is shown changes: the program stays and the link stays open.
    if (layoutCode == m_layoutCode || !m_row.layout(layoutCode))
        return;
    hideAllEditors();
    applyLayout(layoutCode);
    m_layoutCode = layoutCode;
    setTitle();
}

QString CProcessorView::otherModelText(int rawCode) const
{
    // The layout code's hexadecimal digits spell the unit's inputs and outputs (0x36: 3x6).
    const QString model = QStringLiteral("%1x%2").arg(rawCode >> 4).arg(rawCode & 0xF);
    const QString code =
        QStringLiteral("0x") + QString::number(rawCode, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    for (const CScreenRow &row : CScreenRow::all()) {
        if (model != QLatin1String(row.link().label) || &row == &m_row)
            continue;
        const QString open = row.deviceMenuText
                                 ? QStringLiteral("open the %1 screen (\"%2\" in the Device menu)")
                                       .arg(model, QString::fromLatin1(row.deviceMenuText))
                                 : QStringLiteral("open the %1 screen").arg(model);
        return QStringLiteral("The unit is a %1 processor (it reports layout %2); this screen shows it as %3. "
                              "To edit it with its own channels, %4.")
            .arg(model, code, modelText(), open);
    }
    return QStringLiteral("The unit reports layout %1, which no screen has; this screen shows it as %2.")
        .arg(code, modelText());
}

void CProcessorView::onOtherLayoutReported(int rawCode)
{
    const QString text = otherModelText(rawCode);
    if (m_ui.status)
        m_ui.status->showNotice(text);
    emit notice(text);
}
