#pragma once

#include "link/ScreenRow.h"
#include "model/Audio_Data.h"
#include "model/EditService.h"
#include "views/ChannelStrip.h"
#include "views/EditorTarget.h"
#include "views/ProcessorConnection.h"
#include "views/ScreenEditors.h"
#include "views/ProcessorWidgets.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class CCorvaneDoc;
class CDeviceProgram;
class CFStatic;
class CGradientProgressCtrl;
class CLinkStatus;
class CLockPassword;
class COutSelLine;
class CTransferWnd;
class QComboBox;
class QMenu;
class QPushButton;

/// A processor screen built from its row: the signal chain of the document's program -
/// button bar, response graph, input strips, the routing lines, output strips and, where
/// the row has them, the input types and the link groups - and the screen's own link to
/// the unit. Buttons and selectors edit the program through the document's edit service;
/// the strips, the routing lines and the graph repaint from what the service announces.
/// While connected, the link timer carries every change to the unit and lights the meters
/// from its level replies. A screen with a model menu can show a smaller layout by hiding
/// strips.
///
/// The document must outlive the view.
class CProcessorView : public QWidget {
    Q_OBJECT
public:
    /// The modeless block editors of a screen.
    enum Editor { InputEditor = CScreenRow::InputEditor, InputEqEditor = CScreenRow::InputEqEditor,
                  OutputEditor = CScreenRow::OutputEditor, OutputEqEditor = CScreenRow::OutputEqEditor,
                  OutputXoverEditor = CScreenRow::OutputXoverEditor, EditorCount = CScreenRow::EditorCount };
    /// Program-wide frames the dialogs ask the view to send.
    enum Block { BlockProgramName = CEditService::BlockProgramName,
                 BlockSignalGenerator = CEditService::BlockSignalGenerator,
                 BlockInterfaceText = CEditService::BlockInterfaceText, BlockBacklight = CEditService::BlockBacklight,
                 BlockTemperature = CEditService::BlockTemperature };
    static constexpr int kNameSlots = CProcessorConnection::kNameSlots;

    CProcessorView(const CScreenRow &row, CCorvaneDoc *document, QWidget *parent = nullptr);
    ~CProcessorView() override;

    // ---- what the shell needs ----
    const CScreenRow &row() const { return m_row; }
    CCorvaneDoc *document() const { return m_document; }
    /// The window title of the layout shown ("Arden-D Ver3.6" ...).
    QString title() const;
    int layoutCode() const { return m_layoutCode; }
    /// Ports listed before the discovered ones in the Connect dialog (a virtual unit).
    void setExtraPorts(const QStringList &ports) { m_connection->setExtraPorts(ports); }
    /// Where the last network address is remembered; none keeps it for this view only.
    void setSettings(QSettings *settings) { m_connection->setSettings(settings); }
    QString networkAddress() const { return m_connection->networkAddress(); }
    void setNetworkAddress(const QString &address) { m_connection->setNetworkAddress(address); }
    QString lastPort() const { return m_connection->lastPort(); }
    /// Failures shown to the operator; a message box unless replaced.
    void setMessageSink(std::function<void(const QString &)> sink) { m_connection->setMessageSink(std::move(sink)); }
    /// Asks whether to finish a store that stopped part-way; a Retry/Cancel box unless replaced.
    void setRetryPrompt(std::function<bool(const QString &)> prompt) { m_connection->setRetryPrompt(std::move(prompt)); }
    /// Asks whether to go on with something that closes the link or drops unsaved edits;
    /// an OK/Cancel box unless replaced.
    void setConfirmPrompt(std::function<bool(const QString &)> prompt) { m_confirm = std::move(prompt); }
    /// What `question` would lose - the open link, the program's unsaved edits - as lines
    /// for the operator; empty when nothing would be lost.
    QString pendingLoss() const;
    /// True when nothing would be lost, or the operator agrees to `question` after being
    /// told what would be.
    bool confirmLoss(const QString &question);

    // ---- connection ----
    /// The "Connection" button: the Connect dialog when closed, disconnect when open.
    void toggleConnection() { m_connection->toggleConnection(); }
    /// Opens the serial link and starts the connect reads; false when the port cannot open.
    bool connectSerial(const QString &portName, int deviceId) { return m_connection->connectSerial(portName, deviceId); }
    /// Starts a network link; linkOpenChanged(true) or a failure message follows. The
    /// unit listens on port 8899; another port serves a virtual unit.
    void connectNetwork(const QString &address, quint16 port = 8899) { m_connection->connectNetwork(address, port); }
    /// Closes the link; false when none was open.
    bool disconnectLink() { return m_connection->disconnectLink(); }
    bool isLinkOpen() const { return m_connection->isLinkOpen(); }
    bool isBusy() const { return m_connection->isBusy(); }
    CLinkRunner &link() { return m_connection->link(); }

    // ---- operations other screens and dialogs call ----
    /// Shows the program as it is: names, captions, lamps, selectors, routing, link groups
    /// and input types. Changes nothing in the program.
    void refreshAll();
    /// The program was replaced (a file was loaded): every channel alone in its link group,
    /// the layout's curves shown, every control refreshed. While a link is open the whole
    /// program is stored into the unit's running program, so screen and unit stay alike.
    void programReplaced();
    /// From the model menu: factory values, nothing pending, the layout's strips only.
    void selectLayout(int layoutCode);
    /// The model menu's item: asks first when the switch would close the link or drop
    /// unsaved edits, then selects the layout. False when nothing changed.
    bool chooseLayout(int layoutCode);
    /// The layout shown, as its inputs and outputs ("4x8").
    QString modelText() const;
    /// What the operator is told when the unit reports a layout code no layout has: the
    /// model it spells and the screen that edits it.
    QString otherModelText(int rawCode) const;
    void copyChannel(int source, int target, bool isOutput);
    /// Queues one program-wide frame; false (nothing queued) without a link.
    bool sendBlock(int type);
    bool deleteProgram(int slot);
    const QStringList &programNames() const { return m_connection->programNames(); }
    /// The name of a slot (0..30) as the screen lists it.
    void setProgramName(int slot, const QString &name) { m_connection->setProgramName(slot, name); }

    // ---- editors ----
    /// Later screens register how an editor is made; it is made on first use and kept.
    void setEditorFactory(Editor editor, std::function<QWidget *(CProcessorView *)> factory);
    QWidget *editor(Editor editor) const { return m_editors.editor(static_cast<CScreenRow::Editor>(editor)); }
    const CEditorTarget &editorTarget(Editor editor) const
    {
        return m_editors.target(static_cast<CScreenRow::Editor>(editor));
    }
    /// Hides what the opened editor excludes, fills its target, makes and shows it.
    void openEditor(Editor editor, const CEditorTarget &target);
    void hideAllEditors();

    // ---- the lock ----
    /// The editor's lock password, owned by the application; null where none is kept.
    void setLockPassword(CLockPassword *password) { m_lockPassword = password; }
    CLockPassword *lockPassword() const { return m_lockPassword; }
    /// Says once per lock why a locked screen changed nothing; a message box unless replaced.
    void setLockedNoticeSink(std::function<void(const QString &)> sink) { m_lockedNotice = std::move(sink); }
    static constexpr const char *kLockedNotice =
        "Corvane is locked.\nNothing was changed: unlock it with the password (\"PassWord\") to edit the "
        "program or the unit.";

    // ---- dialogs ----
    /// Later screens register how a dialog of the bar runs (modally); its bar button is
    /// enabled while one is registered.
    void setDialogRunner(CScreenRow::Dialog dialog, std::function<void()> run);
    bool hasDialogRunner(CScreenRow::Dialog dialog) const;
    /// Runs a registered dialog as its bar button would (the shell's "&Unit" menu reaches
    /// the dialogs that have no button); false when none is registered.
    bool runDialog(CScreenRow::Dialog dialog);

    // ---- controls, for the shell and the tests ----
    int inputStripCount() const { return static_cast<int>(m_ui.inputs.size()); }
    int outputStripCount() const { return static_cast<int>(m_ui.outputs.size()); }
    CChannelStrip &inputStrip(int n) { return *m_ui.inputs.at(n); }
    CChannelStrip &outputStrip(int n) { return *m_ui.outputs.at(n); }
    CFStatic *graph() const { return m_ui.graph; }
    COutSelLine *routing() const { return m_ui.routing; }
    CGradientProgressCtrl *progressBar() const { return m_ui.progress; }
    CTransferWnd *transferWindow() const { return m_connection->transferWindow(); }
    QPushButton *connectionButton() const { return m_ui.connectButton; }
    /// The link's status line; null on a screen whose row places none.
    CLinkStatus *statusLine() const { return m_ui.status; }
    QPushButton *commandButton(const QString &caption) const;
    /// The bar's buttons except "Connection", in bar order.
    const QList<QPushButton *> &commandButtons() const { return m_ui.commandButtons; }
    /// The model menu; null on a screen without one.
    QMenu *deviceMenu() const { return m_ui.deviceMenu; }
    QComboBox *inputTypeList(int pair) const { return pair == 0 ? m_ui.modeAb : m_ui.modeCd; }

signals:
    /// The main window's title changed (layout switch, layout reported).
    void titleChanged(const QString &title);
    void linkOpenChanged(bool open);
    /// The link has something to say that needs no answer (a fast transfer fell back, the
    /// unit is of a model this screen shows only in part).
    void notice(const QString &text);
    /// One stored program arrived while all programs are loaded; the last is slot 30.
    void libraryProgramReceived(int slot);
    /// An editor that was already showing was opened again, with a new target: showing it
    /// again brings no show event, so it reloads on this.
    void editorRetargeted(int editor);

protected:
    /// A locked screen's graph takes no drag.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireControls();
    /// An edit was refused while locked: the selectors show the program again.
    void onEditRefused(bool first);
    void wireStrip(CChannelStrip &strip);
    const CScreenLayout &shownLayout() const;
    void applyLayout(int layoutCode);
    void setTitle();
    /// The program starts afresh on this screen: links reset, the layout's curves shown.
    void resetScreenState();

    /// The strip of a channel; null for a channel the screen has no strip for.
    CChannelStrip *stripOf(bool isInput, int n) const;

    // ---- what the edit service announces ----
    void onEdit(const CEdit &edit);
    void showChannel(bool isInput, int n);
    void showLinkGroups();
    void showInputTypes();

    // ---- handlers ----
    void onSelector(bool isInput, int n);
    void onProgramReceived();
    void onLibraryProgramReceived(int slot, const CDeviceProgram &program);
    void onLayoutReported(int layoutCode);
    void onOtherLayoutReported(int rawCode);

    const CScreenRow &m_row;
    CCorvaneDoc *m_document;
    CAudio_Data &m_program;
    CEditService &m_edits;
    CEditService::Token m_editToken = 0;
    CEditService::Token m_graphToken = 0;
    CAudio_Data m_defaults; // factory values for a layout switch
    int m_layoutCode;

    CScreenEditors m_editors;
    std::array<std::function<void()>, CScreenRow::DialogCount> m_dialogs{};
    std::function<bool(const QString &)> m_confirm;
    CLockPassword *m_lockPassword = nullptr;
    std::function<void(const QString &)> m_lockedNotice;

    CProcessorWidgets m_ui; // the form's controls
    std::unique_ptr<CProcessorConnection> m_connection; // made last: it shows the link on the controls above
};
