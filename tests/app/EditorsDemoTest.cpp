// The block editors end to end: the editor started in demo mode, linked to its built-in unit
// through the Connect dialog, each editor opened from its strip button and one value changed
// in its controls as an operator does; the unit must then hold the new value.

#include "ShellTestSupport.h"

#include "app/ChildFrm.h"
#include "app/DemoUnit.h"
#include "app/MainFrm.h"
#include "controls/NumEdit.h"
#include "editors/DelayPage.h"
#include "editors/EditorHost.h"
#include "editors/EqBandRow.h"
#include "editors/EqEditor.h"
#include "editors/EqPanel.h"
#include "editors/GainPage.h"
#include "editors/GatePage.h"
#include "editors/LimitPage.h"
#include "editors/MixerPage.h"
#include "editors/ModeDlg.h"
#include "editors/XoverEditor.h"
#include "link/transport/LinkRunner.h"
#include "model/ReplyDecoder.h"
#include "scales/DataDefine.h"
#include "views/ChannelStrip.h"
#include "views/ConnectDlg.h"
#include "views/MdlDView.h"
#include "VirtualUnitServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Each wait on the link below uses this limit, except the wait for the unit's program to be read
// in initTestCase, which allows 60 s.
constexpr int kLinkTimeoutMs = 30000; // the link paces at 30 ms a frame, on a loaded machine

// Binds a listening socket on a localhost port the system picks, reads its number, and releases it
// when `probe` goes out of scope. A result of 0 means nothing could be bound, and initTestCase
// fails on that.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Decodes input n's raw image from the unit's current program with the default model's layout. The
// cases then compare decoded fields such as band gain codes rather than bytes.
CDeviceInRecord unitInput(const CUnitState &unit, int n)
{
    return ReplyDecoder::decodeInputImage(unit.current().inputs.at(n).data(), DataDefine::kModelDefault);
}

// The output counterpart of unitInput. It reads the same current program and passes false as the
// decoder's third argument.
CDeviceOutRecord unitOutput(const CUnitState &unit, int n)
{
    return ReplyDecoder::decodeOutputImage(unit.current().outputs.at(n).data(), DataDefine::kModelDefault, false);
}

/// Types the text over what the entry shows and presses Return, as an operator does.
void typeInto(CNumEdit *entry, const QString &text)
{
    // A QVERIFY failing here returns only from typeInto, not from the test slot. That is why
    // eachEditorReachesTheUnit checks QTest::currentTestFailed() after running a case's action.
    QVERIFY(entry);
    QVERIFY2(entry->isVisible() && entry->isEnabled(), "the entry to type into is hidden or disabled");
    // Focus and a full selection make the typed text replace the value the entry shows instead of
    // being inserted beside it.
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
}

// Returns null when the editor is not a CEditorHost or its current page is of another type. Each
// case turns that into a message naming the page it expected.
template <typename Page>
Page *shownPage(QWidget *editor)
{
    auto *host = qobject_cast<CEditorHost *>(editor);
    return host ? qobject_cast<Page *>(host->currentPage()) : nullptr;
}

/// One edit: the strip button that opens the editor, what the operator does in it, and what
/// the unit must then hold.
struct EditCase {
    // The data-row tag shown by QtTest for this case.
    const char *name;
    // Picks the input or output strip to click. The case's unitValue decodes the matching side of
    // the unit.
    bool isInput;
    int channel;
    CChannelStrip::Button button;
    CProcessorView::Editor editor;
    // Runs the operator's steps on the opened editor for the given channel. QVERIFY failures
    // inside it end only the lambda.
    std::function<void(QWidget *editor, int channel)> act;
    // Reads the decoded field from the unit's live state. It is called before the edit to check
    // the precondition and polled afterwards until it matches `expected`.
    std::function<int(const CUnitState &unit, int channel)> unitValue;
    // The raw value the unit's image must hold after the edit, in the decoder's units rather than
    // the dB or ms of the case name.
    int expected;
};

const std::vector<EditCase> &editCases()
{
    // Built once on first call. The _data function and the test body index the same vector, so a
    // row's integer always names the same case.
    static const std::vector<EditCase> cases = {
        {"input EQ band 1 gain +6 dB", true, 0, CChannelStrip::Eq, CProcessorView::InputEqEditor,
         [](QWidget *editor, int) {
             auto *eq = qobject_cast<CEqEditor *>(editor);
             QVERIFY(eq);
             auto *panel = qobject_cast<CEqPanel *>(eq->panel());
             QVERIFY(panel);
             // Rows are zero-based: row(0) is band 1 here, and row(2) in the next case is band 3.
             typeInto(panel->row(0).gain, QStringLiteral("6"));
         },
         [](const CUnitState &u, int n) { return int(unitInput(u, n).bands[0].gainCode); }, 360},
        {"output EQ band 3 gain -4.5 dB", false, 6, CChannelStrip::Eq, CProcessorView::OutputEqEditor,
         [](QWidget *editor, int) {
             auto *eq = qobject_cast<CEqEditor *>(editor);
             QVERIFY(eq);
             auto *panel = qobject_cast<CEqPanel *>(eq->panel());
             QVERIFY(panel);
             typeInto(panel->row(2).gain, QStringLiteral("-4.5"));
         },
         [](const CUnitState &u, int n) { return int(unitOutput(u, n).bands[2].gainCode); }, 255},
        {"crossover high-pass 120 Hz", false, 1, CChannelStrip::Xover, CProcessorView::OutputXoverEditor,
         [](QWidget *editor, int n) {
             auto *xover = qobject_cast<CXoverEditor *>(editor);
             QVERIFY(xover);
             typeInto(xover->frequencyEntry(n, true), QStringLiteral("120"));
         },
         [](const CUnitState &u, int n) { return int(unitOutput(u, n).highPass.freqHz); }, 120},
        {"input gain -6 dB", true, 1, CChannelStrip::Gain, CProcessorView::InputEditor,
         [](QWidget *editor, int n) {
             auto *page = shownPage<CGainPage>(editor);
             QVERIFY2(page, "the input editor did not show its gain page");
             typeInto(page->entry(n), QStringLiteral("-6"));
         },
         [](const CUnitState &u, int n) { return int(unitInput(u, n).gain); }, 340},
        {"output delay 10 ms", false, 2, CChannelStrip::Delay, CProcessorView::OutputEditor,
         [](QWidget *editor, int n) {
             auto *page = shownPage<CDelayPage>(editor);
             QVERIFY2(page, "the output editor did not show its delay page");
             typeInto(page->entry(n, CDelayPage::Time), QStringLiteral("10"));
         },
         [](const CUnitState &u, int n) { return int(unitOutput(u, n).delay); }, 960},
        {"limiter threshold -10 dBu", false, 3, CChannelStrip::Limit, CProcessorView::OutputEditor,
         [](QWidget *editor, int n) {
             auto *page = shownPage<CLimitPage>(editor);
             QVERIFY2(page, "the output editor did not show its limit page");
             typeInto(page->thresholdEntry(n), QStringLiteral("-10"));
         },
         [](const CUnitState &u, int n) { return int(unitOutput(u, n).limThreshold); }, 200},
        {"noise gate -60 dBu", true, 2, CChannelStrip::Noisegate, CProcessorView::InputEditor,
         [](QWidget *editor, int n) {
             auto *page = shownPage<CGatePage>(editor);
             QVERIFY2(page, "the input editor did not show its noise-gate page");
             typeInto(page->entry(n), QStringLiteral("-60"));
         },
         [](const CUnitState &u, int n) { return int(unitInput(u, n).gateThreshold); }, 60},
        {"mixer source CHB on", false, 4, CChannelStrip::Source, CProcessorView::OutputEditor,
         [](QWidget *editor, int n) {
             auto *page = shownPage<CMixerPage>(editor);
             QVERIFY2(page, "the output editor did not show its source page");
             // Index 1 is the CHB check box, as the case name says.
             QCheckBox *chb = page->sourceButton(n, 1);
             // Requiring it unchecked first makes the click turn the source on, not off.
             QVERIFY(chb->isVisible() && !chb->isChecked());
             // The click lands 6 px from the left edge at half height, on the box itself, so the
             // check box toggles as a mouse user would toggle it.
             QTest::mouseClick(chb, Qt::LeftButton, {}, QPoint(6, chb->height() / 2));
         },
         // the unit's outputs start fed by input A alone
         [](const CUnitState &u, int n) { return int(unitOutput(u, n).sourceMask); }, 3},
    };
    return cases;
}

} // namespace

class EditorsDemoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void eachEditorReachesTheUnit_data();
    void eachEditorReachesTheUnit();
    void signalGeneratorReachesTheUnit();

private:
    // Keeps this process's settings apart from other runs. It is cleared at the start so stored
    // state from an earlier run cannot change the startup.
    CTestSettingsScope m_settings;
    std::unique_ptr<CShellFixture> m_fixture;
    CDemoUnit *m_demo = nullptr;
    CMdlDView *m_view = nullptr;
};

void EditorsDemoTest::initTestCase()
{
    m_settings.clear();
    m_fixture = std::make_unique<CShellFixture>();
    CAppOptions options;
    options.demo = true;
    // The demo unit serves on this port. A zero port is rejected before the fixture starts.
    options.demoTcpPort = freePort();
    QVERIFY(options.demoTcpPort != 0);
    QVERIFY(m_fixture->start(options));
    m_demo = m_fixture->app->demoUnit();
    QVERIFY2(m_demo, "demo mode started no built-in unit");
    // Null if the active screen's view is not a CMdlDView, which the next check catches.
    m_view = qobject_cast<CMdlDView *>(m_fixture->app->mainFrame()->activeScreen()->view());
    QVERIFY(m_view);

    // "Connection", the unit's port (listed first), serial "OK".
    bool dialogSeen = false;
    // The zero timer is queued before the click. The Connect dialog's modal loop then runs it
    // while the dialog is the active modal widget, and the lambda picks the first port and
    // confirms.
    QTimer::singleShot(0, m_view, [&] {
        auto *dialog = qobject_cast<CConnectDlg *>(QApplication::activeModalWidget());
        dialogSeen = dialog != nullptr;
        if (!dialog)
            return;
        dialog->portList()->setCurrentIndex(0);
        dialog->serialOkButton()->click();
    });
    bool programRead = false;
    // Connected before the click so a programReceived emitted during the connect is not missed.
    connect(&m_view->link(), &CLinkRunner::programReceived, this, [&] { programRead = true; });
    m_view->connectionButton()->click();
    // Checked only after click() returns, because the click runs the dialog's modal loop, inside
    // which the timer lambda set the flag.
    QVERIFY2(dialogSeen, "the Connect dialog did not open");
    QTRY_VERIFY_WITH_TIMEOUT(m_view->isLinkOpen(), kLinkTimeoutMs);
    // Edits made before the unit's program has been read would be overwritten by it; the
    // screen is disabled until the transfer's window closes.
    QTRY_VERIFY_WITH_TIMEOUT(programRead && !m_view->isBusy(), 60000);
    // The window and the view must both be enabled again before any strip button can be clicked.
    QTRY_VERIFY_WITH_TIMEOUT(m_view->window()->isEnabled() && m_view->isEnabled(), kLinkTimeoutMs);
}

void EditorsDemoTest::cleanupTestCase()
{
    // Editors are hidden before the fixture, and with it the application, is destroyed.
    if (m_view)
        m_view->hideAllEditors();
    m_fixture.reset();
}

void EditorsDemoTest::eachEditorReachesTheUnit_data()
{
    // Each row carries only an index into editCases() and is named by the case's name.
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(editCases().size()); ++i)
        QTest::newRow(editCases()[i].name) << i;
}

void EditorsDemoTest::eachEditorReachesTheUnit()
{
    QFETCH(int, index);
    const EditCase &c = editCases()[index];
    // A reference to the server's live state, so each QTRY poll below reads the value as it is at
    // that moment.
    const CUnitState &unit = m_demo->server().state();
    // If the unit already held the expected value, the final comparison would pass without the
    // edit ever reaching it.
    QVERIFY2(c.unitValue(unit, c.channel) != c.expected, "the unit already holds the value the case sets");

    CChannelStrip &strip = c.isInput ? m_view->inputStrip(c.channel) : m_view->outputStrip(c.channel);
    QPushButton *button = strip.button(c.button);
    QVERIFY2(button && button->isVisible(), "the strip has no such button");
    // The failure message reports the busy flag, the view's enabled state and any messages the
    // application showed, to explain a button that never enabled.
    QTRY_VERIFY2_WITH_TIMEOUT(button->isEnabled(),
                              qPrintable(QStringLiteral("the strip button stays disabled (link busy: %1, view enabled: %2, "
                                                        "messages: %3)")
                                             .arg(m_view->isBusy())
                                             .arg(m_view->isEnabled())
                                             .arg(m_fixture->messages.join(QStringLiteral(" | ")))),
                              kLinkTimeoutMs);
    QTest::mouseClick(button, Qt::LeftButton);
    // Looked up after the click, since the click is what opens the editor.
    QWidget *editor = m_view->editor(c.editor);
    QVERIFY2(editor && editor->isVisible(), "the strip button opened no editor");
    // Key and mouse events from QTest reach the editor only once its window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(editor));

    c.act(editor, c.channel);
    // Stops here if a QVERIFY inside the action failed, since that returned only from the lambda.
    if (QTest::currentTestFailed())
        return;
    // Polls until the edit has travelled over the link and the unit's decoded field equals the
    // expected value.
    QTRY_COMPARE_WITH_TIMEOUT(c.unitValue(unit, c.channel), c.expected, kLinkTimeoutMs);
    editor->hide();
}

void EditorsDemoTest::signalGeneratorReachesTheUnit()
{
    const CUnitState &unit = m_demo->server().state();
    // The generator starts at mode 0, so reaching mode 2 below shows the dialog's choice arrived.
    QCOMPARE(unit.generatorMode, 0);
    QPushButton *button = m_view->commandButton(QStringLiteral("Signal Gen"));
    QVERIFY2(button, "no \"Signal Gen\" button");
    // a transfer disables the screen while it runs
    QTRY_VERIFY2_WITH_TIMEOUT(button->isEnabled(), "the \"Signal Gen\" button stays disabled", kLinkTimeoutMs);

    bool seen = false;
    // Same pattern as the Connect dialog: the queued lambda runs inside the Mode dialog's modal
    // loop, started by the click below.
    QTimer::singleShot(0, m_view, [&] {
        auto *dialog = qobject_cast<CModeDlg *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (!dialog)
            return;
        // The click at (4,4) lands on the Tone radio's indicator corner.
        QTest::mouseClick(dialog->modeButton(CModeDlg::Tone), Qt::LeftButton, {}, QPoint(4, 4));
        dialog->frequencyEntry()->selectAll();
        QTest::keyClicks(dialog->frequencyEntry(), QStringLiteral("440"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject(); // OK left it open; the checks below say what was not sent
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(seen, "\"Signal Gen\" opened no dialog");
    QTRY_COMPARE_WITH_TIMEOUT(unit.generatorMode, 2, kLinkTimeoutMs);
    // The frequency is compared only after the mode has reached 2, with no further wait.
    QCOMPARE(unit.generatorFreq, 440);
}

QTEST_MAIN(EditorsDemoTest)
#include "EditorsDemoTest.moc"
