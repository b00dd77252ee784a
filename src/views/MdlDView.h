#pragma once

#include "views/ChannelStrip.h"
#include "views/EditorTarget.h"
#include "views/MdlDConnection.h"
#include "views/MdlDWidgets.h"

#include "model/Audio_Data.h"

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
class COutSelLine;
class CTransferWnd;
class QComboBox;
class QMenu;
class QPushButton;

/// The 4x8 processor screen: the whole signal chain of the document's program - command
/// bar, response graph, four input strips, the routing lines, eight output strips, the
/// input types and the link groups - and the screen's own link to the unit. Mute and
/// polarity edit the program in place; while connected, the 30 ms link timer carries every
/// change to the unit and lights the meters from its level replies. The same screen can
/// present itself as a 2x4 or 2x6 processor by hiding strips.
///
/// The document must outlive the view.
class CMdlDView : public QWidget {
    Q_OBJECT
public:
    /// The five modeless block editors of the screen.
    enum Editor { InputEditor, InputEqEditor, OutputEditor, OutputEqEditor, OutputXoverEditor, EditorCount };
    /// Program-wide frames the dialogs ask the view to send.
    enum Block { BlockProgramName = 0, BlockSignalGenerator = 1, BlockInterfaceText = 16,
                 BlockBacklight = 20, BlockTemperature = 22 };
    static constexpr int kInputs = 4;
    static constexpr int kOutputs = 8;
    static constexpr int kNameSlots = CMdlDConnection::kNameSlots;
    static_assert(kInputs == CMdlDWidgets::kInputs && kOutputs == CMdlDWidgets::kOutputs);

    explicit CMdlDView(CCorvaneDoc *document, QWidget *parent = nullptr);
    ~CMdlDView() override;

    // ---- what the shell needs ----
    CCorvaneDoc *document() const { return m_document; }
    /// "Arden-D Ver3.6" and its 2x4/2x6 forms, after the layout shown.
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
    void refreshAll();
    /// From the device menu: factory values, nothing pending, the layout's strips only.
    void selectLayout(int layoutCode);
    void copyChannel(int source, int target, bool isOutput);
    /// Queues one program-wide frame; false (nothing queued) without a link.
    bool sendBlock(int type);
    bool deleteProgram(int slot);
    const QStringList &programNames() const { return m_connection->programNames(); }

    // ---- editors ----
    /// Later screens register how an editor is made; it is made on first use and kept.
    void setEditorFactory(Editor editor, std::function<QWidget *(CMdlDView *)> factory);
    QWidget *editor(Editor editor) const { return m_editors[editor]; }
    const CEditorTarget &editorTarget(Editor editor) const { return m_targets[editor]; }
    /// Hides what the opened editor excludes, fills its target, makes and shows it.
    void openEditor(Editor editor, const CEditorTarget &target);
    void hideAllEditors();

    // ---- controls, for the shell and the tests ----
    CChannelStrip &inputStrip(int n) { return *m_ui.inputs.at(n); }
    CChannelStrip &outputStrip(int n) { return *m_ui.outputs.at(n); }
    CFStatic *graph() const { return m_ui.graph; }
    COutSelLine *routing() const { return m_ui.routing; }
    CGradientProgressCtrl *progressBar() const { return m_ui.progress; }
    CTransferWnd *transferWindow() const { return m_connection->transferWindow(); }
    QPushButton *connectionButton() const { return m_ui.connectButton; }
    QPushButton *commandButton(const QString &caption) const;
    QMenu *deviceMenu() const { return m_ui.deviceMenu; }
    QComboBox *inputTypeList(int pair) const { return pair == 0 ? m_ui.modeAb : m_ui.modeCd; }

signals:
    /// The main window's title changed (layout switch, layout reported).
    void titleChanged(const QString &title);
    void linkOpenChanged(bool open);
    /// The link has something to say that needs no answer (a fast transfer fell back).
    void notice(const QString &text);
    /// One stored program arrived while all programs are loaded; the last is slot 30.
    void libraryProgramReceived(int slot);

private:
    void wireControls();
    void wireStrip(CChannelStrip &strip);
    void applyLayout(int layoutCode);
    void setTitle();
    void refreshChannel(bool isInput, int n);

    // ---- handlers ----
    void onMute(bool isInput, int n);
    void onPolarity(bool isInput, int n);
    void onSelector(bool isInput, int n);
    void onInputType(int pair, int index);
    void onLinkGroup(bool isInput, int n, int group);
    void onProgramReceived();
    void onLibraryProgramReceived(int slot, const CDeviceProgram &program);
    void onLayoutReported(int layoutCode);

    CCorvaneDoc *m_document;
    CAudio_Data &m_program;
    CAudio_Data m_defaults; // factory values for a layout switch
    int m_layoutCode;

    // editors
    std::array<QPointer<QWidget>, EditorCount> m_editors{};
    std::array<CEditorTarget, EditorCount> m_targets{};
    std::array<std::function<QWidget *(CMdlDView *)>, EditorCount> m_factories{};

    CMdlDWidgets m_ui; // the form's controls
    std::unique_ptr<CMdlDConnection> m_connection; // made last: it shows the link on the controls above
};
