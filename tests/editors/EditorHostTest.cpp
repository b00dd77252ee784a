// The tabbed input and output editors: their tabs per screen, the tab and channel the
// screen asks for, the hide-before-show rule, Return and Escape, where they open, and a
// transfer disabling them with the screen. Pages other than the mixer are stand-ins, so
// the hosts are tested whatever pages the build has.

#include "app/ScreenTools.h"
#include "app/Skin.h"
#include "editors/EditorHost.h"
#include "editors/EditorPage.h"
#include "editors/MixerPage.h"
#include "controls/ControlColours.h"
#include "controls/XPStyleButton.h"
#include "link/transport/LinkRunner.h"
#include "scales/DataDefine.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"
#include "views/TransferWnd.h"

#include "VirtualUnitServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <array>
#include <memory>

namespace {

using Kind = CEditorPages::Kind;
// Upper bound in milliseconds for the waits on the serial link.
constexpr int kLinkTimeoutMs = 30000;

/// A page that only counts its loads.
class ProbePage : public CEditorPage {
public:
    // kind records what the maker was asked for, so a test can check that each tab got the page of
    // its own kind.
    ProbePage(Kind kind, CProcessorView &view, QWidget *parent) : CEditorPage(view, parent), kind(kind) {}
    Kind kind;
    int loads = 0;

protected:
    // Counts each load, so a test can see that a tab change loads the page exactly once.
    void load() override { ++loads; }
};

/// Every kind: the real mixer, stand-ins for the rest.
CEditorPage *makeAll(Kind kind, CProcessorView &view, QWidget *parent)
{
    if (kind == CEditorPages::Mixer)
        return new CMixerPage(view, parent);
    return new ProbePage(kind, view, parent);
}

/// As if the delay page were not built yet.
CEditorPage *makeAllButDelay(Kind kind, CProcessorView &view, QWidget *parent)
{
    // Returning nullptr for Delay means the host gets no Delay page and must leave that tab out.
    return kind == CEditorPages::Delay ? nullptr : makeAll(kind, view, parent);
}

QStringList captions(const CEditorHost &host)
{
    QStringList list;
    for (int i = 0; i < host.tabCount(); ++i)
        list << host.tabs()->tabText(i);
    return list;
}

CEditorHost *host(CProcessorView &view, CProcessorView::Editor editor)
{
    // qobject_cast returns null when the editor is not a CEditorHost.
    return qobject_cast<CEditorHost *>(view.editor(editor));
}

/// The real hosts of the 4x8 screen with stand-in pages.
void installHosts(CMdlDView &view, CEditorHost::PageMaker make = &makeAll)
{
    // Registers factories for the input and output editors only. The lambda copies editor and
    // make, so both still hold when the view later calls it.
    for (auto editor : {CProcessorView::InputEditor, CProcessorView::OutputEditor})
        view.setEditorFactory(editor, [editor, make](CMdlDView *v) -> QWidget * {
            return CEditorHost::make(*v, static_cast<CScreenRow::Editor>(editor), make);
        });
}

} // namespace

class EditorHostTest : public QObject {
    Q_OBJECT
private slots:
    void tabsFollowEachScreensTable();
    void aPageNotBuiltGivesNoTab();
    void targetNamesTheTabAndTheChannel();
    void changingTheTabReloadsThePageForTheChannelLeft();
    void openingHidesWhatItExcludes();
    void returnAndEscapeDoNotClose();
    void opensBesideTheMainWindowSizedByTheLayout();
    void installOpensTheMixerFromTheSourceButtons();
    void aTransferDisablesTheOpenEditor();
    void grabsTheOutputEditor();
};

// Each case looks up a screen's plan, builds a host with makeAll, and compares the tab captions in
// order and the window title.
void EditorHostTest::tabsFollowEachScreensTable()
{
    using H = CEditorHostPlan;
    struct Case {
        CLinkScreen::Kind screen;
        H::Host host;
        QStringList tabs;
        const char *title;
    } cases[] = {
        {CLinkScreen::Mdl4x8, H::Inputs, {"Gain", "Delay", "Noisegate"}, "InPutDlg"},
        {CLinkScreen::Mdl4x8, H::Outputs, {"Source", "Gain", "Delay", "Limit"}, "OutPutDlg"},
        {CLinkScreen::Mdl2x4, H::Inputs, {"Gain", "Delay"}, "InPut"},
        {CLinkScreen::Mdl2x4, H::Outputs, {"Mixer", "Gain", "Delay", "Limit"}, "OutPut"},
        {CLinkScreen::Mdl2x6, H::Outputs, {"Mixer", "Gain", "Delay", "Limit"}, "OutPut"},
        {CLinkScreen::Mdl3x6, H::Inputs, {"Gain", "Delay"}, "InPut"},
        {CLinkScreen::Mdl3x6, H::Outputs, {"Mixer", "Gain", "Delay", "Limit"}, "OutPut"},
        {CLinkScreen::Mdl2x6, H::InputChannel, {"Gain", "Delay", "EQ"}, "INPUT"},
        {CLinkScreen::Mdl3x6, H::OutputChannel, {"Xover", "Limit", "Gain", "Delay", "EQ"}, "OutPut"},
    };
    for (const Case &c : cases) {
        const CEditorHostPlan *plan = CEditorHosts::find(c.screen, c.host);
        QVERIFY(plan);
        CCorvaneDoc doc;
        CProcessorView view(CScreenRow::of(c.screen), &doc);
        CEditorHost host(view, *plan, &makeAll);
        QCOMPARE(captions(host), c.tabs);
        QCOMPARE(host.windowTitle(), QString::fromLatin1(c.title));
        // each tab carries the page of its kind
        for (int i = 0; i < host.tabCount(); ++i) {
            const Kind kind = plan->tabs[i].kind;
            // Mixer tabs must carry a real CMixerPage. Every other tab is a ProbePage whose
            // recorded kind must match the plan's.
            if (kind == CEditorPages::Mixer)
                QVERIFY(qobject_cast<CMixerPage *>(host.page(i)));
            else
                QCOMPARE(static_cast<ProbePage *>(host.page(i))->kind, kind);
        }
    }
    // the 4x8 screen has no per-channel windows; its source page opens the output editor
    QVERIFY(!CEditorHosts::find(CLinkScreen::Mdl4x8, H::InputChannel));
    // On 4x8, OutputEditor finds the Outputs host, whose first tab is Source.
    QCOMPARE(CEditorHosts::find(CLinkScreen::Mdl4x8, CScreenRow::OutputEditor)->host, H::Outputs);
    QVERIFY(!CEditorHosts::find(CLinkScreen::Mdl4x8, CScreenRow::InputEqEditor));
}

void EditorHostTest::aPageNotBuiltGivesNoTab()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    // The 4x8 input host is built without its Delay page, so Noisegate moves up to tab 1.
    CEditorHost host(view, *CEditorHosts::find(CLinkScreen::Mdl4x8, CScreenRow::InputEditor), &makeAllButDelay);
    QCOMPARE(captions(host), (QStringList{"Gain", "Noisegate"}));
    // tabOfListedTab maps a position in the plan's list to the shown tab: Gain goes 0 to 0, Delay
    // goes 1 to -1 because it has no tab, and Noisegate goes 2 to 1.
    QCOMPARE(host.tabOfListedTab(0), 0);
    QCOMPARE(host.tabOfListedTab(1), -1);
    QCOMPARE(host.tabOfListedTab(2), 1);
    // a host without a single built page is not made at all, rather than shown empty
    const CEditorHost::PageMaker none = [](Kind, CProcessorView &, QWidget *) -> CEditorPage * { return nullptr; };
    QVERIFY(!CEditorHost::make(view, CScreenRow::InputEditor, none));
    QVERIFY(!CEditorHost::make(view, CScreenRow::OutputEqEditor, &makeAll)); // not a tabbed editor
    // make hands the new host to the caller, kept here in a unique_ptr. The 4x8 output host has
    // all four of its tabs.
    std::unique_ptr<CEditorHost> outputs(CEditorHost::make(view, CScreenRow::OutputEditor, &makeAll));
    QVERIFY(outputs);
    QCOMPARE(outputs->tabCount(), 4);
}

void EditorHostTest::targetNamesTheTabAndTheChannel()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    installHosts(view);
    using E = CProcessorView;
    struct Case {
        E::Editor editor;
        CEditorTarget target;
        const char *tab;
    } cases[] = {
        {E::InputEditor, {1, 2, 1}, "Delay"},
        {E::InputEditor, {1, 0, 2}, "Noisegate"}, // opened again while it shows
        {E::InputEditor, {1, 3, 0}, "Gain"},
        {E::OutputEditor, {0, 5, 3}, "Limit"},
        {E::OutputEditor, {0, 7, 0}, "Source"},
        {E::OutputEditor, {0, 1, 2}, "Delay"},
        {E::OutputEditor, {0, 6, 1}, "Gain"},
    };
    // Cases read as {isInput, channel, listed tab}: {1, 2, 1} opens input channel 2 on Delay, the
    // second of Gain, Delay and Noisegate. The cases run in order on one view, so each may reopen
    // an editor that is already showing another tab and channel.
    for (const Case &c : cases) {
        view.openEditor(c.editor, c.target);
        CEditorHost *h = host(view, c.editor);
        QVERIFY(h && h->isVisible());
        const QString what = QStringLiteral("%1 channel %2").arg(QString::fromLatin1(c.tab)).arg(c.target.channel);
        QVERIFY2(h->tabs()->tabText(h->tabs()->currentIndex()) == QString::fromLatin1(c.tab), qPrintable(what));
        QVERIFY2(h->currentPage()->channel() == c.target.channel, qPrintable(what));
        QCOMPARE(h->currentPage()->isInputChannel(), c.target.isInput == 1);
    }
    // the strip's own buttons fill the same target
    view.outputStrip(4).button(CChannelStrip::Limit)->click();
    CEditorHost *outputs = host(view, E::OutputEditor);
    QCOMPARE(outputs->tabs()->tabText(outputs->tabs()->currentIndex()), QStringLiteral("Limit"));
    QCOMPARE(outputs->currentPage()->channel(), 4);

    // a target whose page is not built keeps the tab shown, for the target's channel
    CCorvaneDoc doc2;
    CMdlDView partial(&doc2);
    partial.show();
    installHosts(partial, &makeAllButDelay);
    // The first target shows Noisegate for channel 1. The second asks for Delay, which has no tab,
    // so the host stays on Noisegate and moves it to channel 3.
    partial.openEditor(E::InputEditor, {1, 1, 2});
    partial.openEditor(E::InputEditor, {1, 3, 1});
    CEditorHost *inputs = host(partial, E::InputEditor);
    QCOMPARE(inputs->tabs()->tabText(inputs->tabs()->currentIndex()), QStringLiteral("Noisegate"));
    QCOMPARE(inputs->currentPage()->channel(), 3);
}

void EditorHostTest::changingTheTabReloadsThePageForTheChannelLeft()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    installHosts(view);
    // Opens output channel 2 on listed tab 0, Source, which is the mixer.
    view.openEditor(CProcessorView::OutputEditor, {0, 2, 0});
    CEditorHost *h = host(view, CProcessorView::OutputEditor);
    auto *mixer = qobject_cast<CMixerPage *>(h->currentPage());
    QVERIFY(mixer);
    QVERIFY(mixer->outputButton(2)->isSelected());
    // the operator picks output 6 on the mixer, then the gain tab: it shows output 6
    QTest::mousePress(mixer->outputButton(5), Qt::LeftButton);
    // Listed tab 1 is Gain. Its load count is taken before the switch, so exactly one load must
    // follow.
    auto *gain = static_cast<ProbePage *>(h->page(h->tabOfListedTab(1)));
    const int loadsBefore = gain->loads;
    h->tabs()->setCurrentIndex(h->tabOfListedTab(1));
    QCOMPARE(gain->loads, loadsBefore + 1);
    // The gain page takes channel 5, the mixer's last pick, not channel 2 that the editor was
    // opened with.
    QCOMPARE(gain->channel(), 5);
    QVERIFY(!gain->isInputChannel());
    QVERIFY(gain->isVisible());
    QVERIFY(!mixer->isVisible());
    // and back: the mixer colours output 6
    h->tabs()->setCurrentIndex(h->tabOfListedTab(0));
    QVERIFY(mixer->outputButton(5)->isSelected());
    QVERIFY(!mixer->outputButton(2)->isSelected());
}

void EditorHostTest::openingHidesWhatItExcludes()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    installHosts(view);
    // the editors other screens' developers build: plain windows here
    std::array<QWidget, 3> others;
    // The other three editors are plain QWidgets from the array, so they can be shown and hidden
    // without any page behind them.
    view.setEditorFactory(CProcessorView::InputEqEditor, [&](CMdlDView *) { return &others[0]; });
    view.setEditorFactory(CProcessorView::OutputEqEditor, [&](CMdlDView *) { return &others[1]; });
    view.setEditorFactory(CProcessorView::OutputXoverEditor, [&](CMdlDView *) { return &others[2]; });

    using E = CProcessorView;
    const std::array<E::Editor, 5> all = {E::InputEditor, E::InputEqEditor, E::OutputEditor, E::OutputEqEditor,
                                          E::OutputXoverEditor};
    // Opening each editor once creates it, so every case below can show all five editors first.
    for (E::Editor e : all)
        view.openEditor(e, {});
    // The input and output hosts hide the three EQ and crossover editors but leave each other
    // showing. Any EQ or crossover editor hides every other editor.
    struct Case {
        E::Editor opened;
        std::vector<E::Editor> hidden;
    } cases[] = {
        {E::InputEditor, {E::InputEqEditor, E::OutputEqEditor, E::OutputXoverEditor}},
        {E::InputEqEditor, {E::OutputXoverEditor, E::OutputEqEditor, E::InputEditor, E::OutputEditor}},
        {E::OutputEditor, {E::InputEqEditor, E::OutputEqEditor, E::OutputXoverEditor}},
        {E::OutputXoverEditor, {E::InputEqEditor, E::OutputEqEditor, E::InputEditor, E::OutputEditor}},
        {E::OutputEqEditor, {E::OutputXoverEditor, E::InputEqEditor, E::InputEditor, E::OutputEditor}},
    };
    for (const Case &c : cases) {
        // Every editor is shown again, so each case starts from the same state.
        for (E::Editor e : all)
            view.editor(e)->show();
        // Input editors get isInput 1 and the rest 0, each at channel 1, listed tab 1.
        view.openEditor(c.opened, {c.opened == E::InputEditor || c.opened == E::InputEqEditor ? 1 : 0, 1, 1});
        for (E::Editor e : all) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), e) != c.hidden.end();
            QVERIFY2(view.editor(e)->isVisible() == !hidden,
                     qPrintable(QStringLiteral("opening editor %1, editor %2").arg(c.opened).arg(e)));
        }
    }
    // the hosts are real ones, kept: hidden, they are not made again
    QVERIFY(host(view, E::InputEditor));
    // Reopening after a hide must give back the same widget, not a new one.
    QWidget *outputs = view.editor(E::OutputEditor);
    view.openEditor(E::OutputEditor, {0, 0, 0});
    QCOMPARE(view.editor(E::OutputEditor), outputs);
}

void EditorHostTest::returnAndEscapeDoNotClose()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    installHosts(view);
    view.openEditor(CProcessorView::OutputEditor, {0, 0, 0});
    view.openEditor(CProcessorView::InputEditor, {1, 0, 0});
    CEditorHost *outputs = host(view, CProcessorView::OutputEditor);
    CEditorHost *inputs = host(view, CProcessorView::InputEditor);
    auto *mixer = qobject_cast<CMixerPage *>(outputs->currentPage());
    QCheckBox *focused = mixer->sourceButton(3, 1);
    focused->setFocus();
    // The source mask of output 3 is saved so that a key which toggled the focused box would show
    // up as a changed mask.
    const int mask = doc.program().output(3).sourceMask;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // to the window itself and through a focused control of a page
        QTest::keyClick(outputs, key);
        QTest::keyClick(focused, key);
        QTest::keyClick(inputs->currentPage(), key);
        QVERIFY(outputs->isVisible());
        QVERIFY(inputs->isVisible());
        // After each of Return, Enter and Escape, both hosts must still be visible and result()
        // must stay 0.
        QCOMPARE(outputs->result(), 0);
    }
    QCOMPARE(int(doc.program().output(3).sourceMask), mask);
    // closing hides; the window is kept and opens again
    outputs->close();
    QVERIFY(!outputs->isVisible());
    view.openEditor(CProcessorView::OutputEditor, {0, 1, 0});
    QCOMPARE(host(view, CProcessorView::OutputEditor), outputs);
    QVERIFY(outputs->isVisible());
}

void EditorHostTest::opensBesideTheMainWindowSizedByTheLayout()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    // The view is placed at a known spot. Editors open 100 pixels right of its frame's left edge,
    // the input host at y 450 and the output host at y 400.
    view.move(57, 30);
    view.show();
    installHosts(view);
    view.openEditor(CProcessorView::InputEditor, {1, 0, 0});
    view.openEditor(CProcessorView::OutputEditor, {0, 0, 0});
    CEditorHost *inputs = host(view, CProcessorView::InputEditor);
    CEditorHost *outputs = host(view, CProcessorView::OutputEditor);
    const int left = view.window()->frameGeometry().left() + 100;
    QCOMPARE(inputs->pos(), QPoint(left, 450));
    QCOMPARE(outputs->pos(), QPoint(left, 400));
    QVERIFY(inputs->width() >= 260 && inputs->height() >= 240);
    QVERIFY(outputs->height() >= 300);
    QVERIFY(outputs->width() >= CEditorHosts::widthForOutputs(8));
    const int wide = outputs->width();

    // the 2x4 layout opens it narrower; moved by the operator, it stays where it was put
    outputs->move(left + 40, 380);
    // Selecting the 2x4 layout hides the output host. When reopened it is sized for 4 outputs, so
    // it is narrower, but it keeps the position it was moved to.
    view.selectLayout(0x24);
    QVERIFY(!outputs->isVisible());
    view.openEditor(CProcessorView::OutputEditor, {0, 0, 0});
    QVERIFY(outputs->width() < wide);
    QVERIFY(outputs->width() >= CEditorHosts::widthForOutputs(4));
    QCOMPARE(outputs->pos(), QPoint(left + 40, 380));
    QVERIFY(CEditorHosts::widthForOutputs(4) < CEditorHosts::widthForOutputs(6));
}

void EditorHostTest::installOpensTheMixerFromTheSourceButtons()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    // After install, a Source button click opens the output host, as the end of this test checks.
    CScreenTools::install(view);
    // what the others register is stood in for; then no editor button stays disabled
    QWidget eqIn, eqOut, xover;
    view.setEditorFactory(CProcessorView::InputEqEditor, [&](CMdlDView *) { return &eqIn; });
    view.setEditorFactory(CProcessorView::OutputEqEditor, [&](CMdlDView *) { return &eqOut; });
    view.setEditorFactory(CProcessorView::OutputXoverEditor, [&](CMdlDView *) { return &xover; });
    // In both layouts, every strip button whose action is OpenEditor must be enabled on every
    // input and output strip.
    for (int layout : {0x24, 0x48}) {
        view.selectLayout(layout);
        for (bool isInput : {true, false})
            for (const CStripButton &b : isInput ? view.row().inputButtons : view.row().outputButtons) {
                if (b.action != CStripButton::OpenEditor)
                    continue;
                const int strips = isInput ? view.inputStripCount() : view.outputStripCount();
                for (int n = 0; n < strips; ++n) {
                    CChannelStrip &strip = isInput ? view.inputStrip(n) : view.outputStrip(n);
                    QVERIFY2(strip.button(static_cast<CChannelStrip::Button>(b.kind))->isEnabled(), b.caption);
                }
            }
    }

    // The Source button of output strip 2 must open the host on Source, with the mixer at channel
    // 2 and its output button selected.
    view.outputStrip(2).button(CChannelStrip::Source)->click();
    CEditorHost *outputs = host(view, CProcessorView::OutputEditor);
    QVERIFY(outputs && outputs->isVisible());
    QCOMPARE(outputs->tabs()->tabText(outputs->tabs()->currentIndex()), QStringLiteral("Source"));
    auto *mixer = qobject_cast<CMixerPage *>(outputs->currentPage());
    QVERIFY(mixer);
    QCOMPARE(mixer->channel(), 2);
    QVERIFY(mixer->outputButton(2)->isSelected());
}

// Guards an editor that stays live while the screen is disabled for a transfer: a click in
// it would change the program behind the transfer's back.
void EditorHostTest::aTransferDisablesTheOpenEditor()
{
    CVirtualUnitServer server;
    server.setPacing(false);
    // startPty opens the pseudo-terminal the virtual unit answers on; errorString explains a
    // failure.
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    QStringList messages;
    // Messages the view would show are collected here, and none may appear by the end of the test.
    view.setMessageSink([&messages](const QString &text) { messages << text; });
    installHosts(view);
    QVERIFY(view.connectSerial(server.ptyPath(), 1));
    // The test waits until the view is idle and enabled with at most one queued item, so the
    // transfer below starts from rest.
    QTRY_VERIFY_WITH_TIMEOUT(!view.isBusy() && view.isEnabled() && view.link().session().queue().count() <= 1,
                             kLinkTimeoutMs);

    view.outputStrip(0).button(CChannelStrip::Source)->click();
    CEditorHost *outputs = host(view, CProcessorView::OutputEditor);
    QVERIFY(outputs && outputs->isVisible() && outputs->isEnabled());
    auto *mixer = qobject_cast<CMixerPage *>(outputs->currentPage());
    const int mask = doc.program().output(0).sourceMask;

    // Queueing a program store starts a transfer at once. The view turns busy, its transfer window
    // shows, and the view, the open host and the mixer's boxes become disabled.
    QVERIFY(view.link().session().queueProgramStore(4));
    QVERIFY(view.isBusy());
    QVERIFY(view.transferWindow()->isVisible());
    QVERIFY(!view.isEnabled());
    QVERIFY(!outputs->isEnabled());
    QVERIFY(!mixer->sourceButton(0, 1)->isEnabled());
    // the operator's click and key reach nothing
    QTest::mouseClick(mixer->sourceButton(0, 1), Qt::LeftButton);
    QTest::keyClick(mixer->sourceButton(0, 2), Qt::Key_Space);
    QCOMPARE(int(doc.program().output(0).sourceMask), mask);
    // an editor opened while the transfer runs is disabled as well
    view.openEditor(CProcessorView::InputEditor, {1, 0, 0});
    QVERIFY(host(view, CProcessorView::InputEditor)->isVisible());
    QVERIFY(!host(view, CProcessorView::InputEditor)->isEnabled());

    // Once the transfer window hides, everything is enabled again. The same click then changes
    // source bit 1 of output 0, the value replaceSourceBit gives from the saved mask.
    QTRY_VERIFY_WITH_TIMEOUT(!view.transferWindow()->isVisible(), kLinkTimeoutMs);
    QVERIFY(view.isEnabled());
    QVERIFY(outputs->isEnabled());
    QVERIFY(host(view, CProcessorView::InputEditor)->isEnabled());
    QTest::mouseClick(mixer->sourceButton(0, 1), Qt::LeftButton);
    QCOMPARE(int(doc.program().output(0).sourceMask), CMixerPage::replaceSourceBit(mask, 1, true));
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    view.disconnectLink();
}

// The pictures of the README: CORVANE_EDITOR_PNG (4x8 layout) and CORVANE_EDITOR24_PNG
// (2x4 layout) name the files.
void EditorHostTest::grabsTheOutputEditor()
{
    CSkin skin;
    skin.initialise(qobject_cast<QApplication *>(QCoreApplication::instance()));
    skin.skinDialogs();
    struct Case {
        int layoutCode;
        const char *variable;
    } cases[] = {{0x48, "CORVANE_EDITOR_PNG"}, {0x24, "CORVANE_EDITOR24_PNG"}};
    for (const Case &c : cases) {
        CCorvaneDoc doc;
        CMdlDView view(&doc);
        skin.skinMainWindow(&view);
        view.selectLayout(c.layoutCode);
        view.show();
        CScreenTools::install(view);
        // One source mask for each output, 0 to 7, set through doc.edits(); output 2 gets 0x3.
        const int masks[] = {0x1, 0x2, 0x3, 0x1, 0x2, 0xF, 0x4, 0x8};
        for (int i = 0; i < 8; ++i)
            doc.edits().setSources(i, masks[i]);
        // Source on output 2 opens the host on the mixer for that output.
        view.outputStrip(2).button(CChannelStrip::Source)->click();
        CEditorHost *outputs = host(view, CProcessorView::OutputEditor);
        QVERIFY(outputs && outputs->isVisible());
        const QImage image = outputs->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), outputs->size());
        // the edited output's button shows in its colour, the others stay grey
        auto painted = [&image](const QColor &colour) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixelColor(x, y) == colour;
            return n;
        };
        // Output 2's colour must cover more than 50 pixels, and output 6's colour must not appear
        // at all.
        QVERIFY(painted(ControlColours::fromBgr(DataDefine::kOutputColours[2])) > 50);
        QCOMPARE(painted(ControlColours::fromBgr(DataDefine::kOutputColours[6])) > 0, false);
        // The picture is saved only when the named variable is set and not empty.
        const QString out = qEnvironmentVariable(c.variable);
        if (!out.isEmpty())
            QVERIFY(image.save(out));
    }
    skin.shutdown();
}

QTEST_MAIN(EditorHostTest)
#include "EditorHostTest.moc"
