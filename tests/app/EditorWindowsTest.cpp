// Every block editor of every screen, opened from its strip button as an operator does:
// it shows the screen's channels, and under the built-in skin every control lies inside the
// window, none cut off. With CORVANE_EDITORS_DIR set, each editor is saved there as a PNG
// (the 4x8 ones with a sample program, the others as each strip button of the first channels
// opens them).

#include "app/ScreenTools.h"
#include "app/Skin.h"
#include "controls/XPStyleButton.h"
#include "editors/ChannelsPage.h"
#include "editors/EditorHost.h"
#include "editors/EqEditor.h"
#include "editors/MixerPage.h"
#include "editors/ModeDlg.h"
#include "editors/XoverEditor.h"
#include "link/ScreenRow.h"
#include "views/ChannelStrip.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"
#include "views/ScreenViews.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

/// A screen of one row with its editors, shown.
struct Screen {
    // `doc` is declared before `view`, so the view, which was given `&doc`, is destroyed first.
    CCorvaneDoc doc;
    std::unique_ptr<CProcessorView> view;

    explicit Screen(CLinkScreen::Kind kind)
    {
        // `make` returns null for a row whose screen is not built. `view` then stays null, and
        // nothing is installed or shown; the tests check `s.view`.
        view.reset(CScreenViews::make(CScreenRow::of(kind), &doc, nullptr));
        if (!view)
            return;
        CScreenTools::install(*view);
        view->show();
    }
    ~Screen()
    {
        // Hides the editors before the `unique_ptr` destroys the view.
        if (view)
            view->hideAllEditors();
    }
};

/// Lets the posted work run as it does before the operator sees a window: children added
/// to a shown widget are shown by a posted call, and layouts settle on posted requests.
void settle()
{
    // Repeated, because each pass can post further work, such as a show or a layout request.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool hasVisibleChildWidget(const QWidget *w)
{
    // Direct children only; separate windows do not count.
    for (const QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            return true;
    return false;
}

/// The visible controls of `window` that reach outside it, by class and name. Only what is
/// drawn counts: a panel wider than its window is fine while its shown controls fit.
QStringList cutOffControls(QWidget *window)
{
    settle();
    QStringList cut;
    const QRect inside = window->rect();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Hidden widgets and separate windows are skipped. So is any widget that has a visible
        // child, so only leaf controls are measured.
        if (!w->isVisible() || w->isWindow() || hasVisibleChildWidget(w))
            continue;
        // The control's rectangle in window coordinates. For example, a 100-wide button at x 10 in
        // a panel at x 300 spans 310 to 410. That is cut off in a 400-wide window, but an 80-wide
        // one fits.
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inside.contains(at)) {
            QString text;
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                text = button->text();
            // Reads, for example: `QPushButton "OK" at 310,45 100x24 in a window of 400x300`.
            cut << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 in a window of %7x%8")
                       .arg(QString::fromLatin1(w->metaObject()->className()), text)
                       .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                       .arg(inside.width()).arg(inside.height());
        }
    }
    return cut;
}

/// The visible controls of `window` too low for their text: a caption whose lower part
/// (an underscore, a descender) would be cut off.
QStringList squeezedControls(QWidget *window)
{
    settle();
    QStringList squeezed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        int needed = 0;
        QString text;
        // Tab bars need their size-hint height, and buttons need their font's line height. For any
        // other widget `needed` stays 0, so it is never reported.
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            needed = bar->sizeHint().height();
            text = bar->count() > 0 ? bar->tabText(0) : QString();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            needed = button->fontMetrics().height();
            text = button->text();
        }
        if (w->height() < needed)
            squeezed << QStringLiteral("%1 \"%2\" is %3 pixels high, its text needs %4")
                            .arg(QString::fromLatin1(w->metaObject()->className()), text)
                            .arg(w->height())
                            .arg(needed);
    }
    return squeezed;
}

/// How many channels an editor window shows: the columns, rows or tabs of its channels.
int shownChannels(QWidget *editor)
{
    // An EQ editor counts its tabs, and a crossover editor its visible channel buttons. A host
    // counts its mixer's visible output buttons or its channels page's visible columns. Anything
    // else gives -1, which matches no channel count.
    if (auto *eq = qobject_cast<CEqEditor *>(editor))
        return eq->tabs()->count();
    if (auto *xover = qobject_cast<CXoverEditor *>(editor)) {
        int shown = 0;
        for (int n = 0; n < xover->columnCount(); ++n)
            shown += xover->channelButton(n)->isVisible() ? 1 : 0;
        return shown;
    }
    auto *host = qobject_cast<CEditorHost *>(editor);
    if (!host)
        return -1;
    if (auto *mixer = qobject_cast<CMixerPage *>(host->currentPage())) {
        int shown = 0;
        for (int n = 0; n < mixer->outputRows(); ++n)
            shown += mixer->outputButton(n)->isVisible() ? 1 : 0;
        return shown;
    }
    if (auto *page = qobject_cast<CChannelsPage *>(host->currentPage())) {
        int shown = 0;
        for (int c = 0; c < page->columnCount(); ++c)
            shown += page->columnBox(c)->isVisible() ? 1 : 0;
        return shown;
    }
    return -1;
}

/// The mixer's visible source columns (checks of the first output).
int shownSources(CMixerPage *mixer)
{
    int shown = 0;
    // Columns are counted on the first output's row of checks.
    for (int j = 0; j < mixer->sourceColumns(); ++j)
        shown += mixer->sourceButton(0, j)->isVisible() ? 1 : 0;
    return shown;
}

/// The editor the view shows, if exactly one.
QWidget *openEditor(CProcessorView &view, CProcessorView::Editor *which)
{
    // Returns null both when no editor is visible and as soon as a second one is. `*which` is left
    // alone when none is visible.
    QWidget *open = nullptr;
    for (int e = 0; e < CProcessorView::EditorCount; ++e) {
        QWidget *w = view.editor(static_cast<CProcessorView::Editor>(e));
        if (w && w->isVisible()) {
            if (open)
                return nullptr;
            open = w;
            *which = static_cast<CProcessorView::Editor>(e);
        }
    }
    return open;
}

// The strip buttons that open editors, tried in this order on each strip.
const CChannelStrip::Button kEditorButtons[] = {CChannelStrip::Gain, CChannelStrip::Delay, CChannelStrip::Eq,
                                                CChannelStrip::Noisegate, CChannelStrip::Source,
                                                CChannelStrip::Xover, CChannelStrip::Limit};

QString buttonName(CChannelStrip::Button b)
{
    switch (b) {
    case CChannelStrip::Gain: return QStringLiteral("Gain");
    case CChannelStrip::Delay: return QStringLiteral("Delay");
    case CChannelStrip::Eq: return QStringLiteral("EQ");
    case CChannelStrip::Noisegate: return QStringLiteral("Noisegate");
    case CChannelStrip::Source: return QStringLiteral("Source");
    case CChannelStrip::Xover: return QStringLiteral("Xover");
    case CChannelStrip::Limit: return QStringLiteral("Limit");
    // Any other button is named by its number, for messages only.
    default: return QStringLiteral("button %1").arg(int(b));
    }
}

} // namespace

class EditorWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyStripButtonOpensTheScreensChannels_data();
    void everyStripButtonOpensTheScreensChannels();
    void everyTabFitsItsHost_data();
    void everyTabFitsItsHost();
    void hostFollowsALayoutSwitch();
    void grabsThe4x8Editors_data();
    void grabsThe4x8Editors();
    void grabsTheSignalGenerator();

private:
    CSkin m_skin;
};

void EditorWindowsTest::initTestCase()
{
    // The skin is set up once for all tests, dialogs included, and shut down in `cleanupTestCase`.
    m_skin.initialise(qobject_cast<QApplication *>(QCoreApplication::instance()));
    m_skin.skinDialogs();
}

void EditorWindowsTest::cleanupTestCase() { m_skin.shutdown(); }

void EditorWindowsTest::everyStripButtonOpensTheScreensChannels_data()
{
    QTest::addColumn<int>("kind");
    // One row per screen kind. The data tag also starts the PNG file names.
    QTest::newRow("2x4") << int(CLinkScreen::Mdl2x4);
    QTest::newRow("2x6") << int(CLinkScreen::Mdl2x6);
    QTest::newRow("3x6") << int(CLinkScreen::Mdl3x6);
    QTest::newRow("4x8") << int(CLinkScreen::Mdl4x8);
}

void EditorWindowsTest::everyStripButtonOpensTheScreensChannels()
{
    QFETCH(int, kind);
    Screen s(static_cast<CLinkScreen::Kind>(kind));
    QVERIFY2(s.view, "the screen is not built");
    CProcessorView &view = *s.view;
    const CScreenRow &row = view.row();
    // Falls back to the row's start layout when the current layout code has none. `shown` gives
    // the expected input and output counts.
    const CScreenLayout *layout = row.layout(view.layoutCode());
    const CScreenLayout &shown = layout ? *layout : row.startLayout();

    int opened = 0;
    for (const bool isInput : {true, false}) {
        const int strips = isInput ? view.inputStripCount() : view.outputStripCount();
        for (int n = 0; n < strips; ++n) {
            CChannelStrip &strip = isInput ? view.inputStrip(n) : view.outputStrip(n);
            // Strips the layout hides, and buttons that are not visible, are skipped.
            if (!strip.isShown())
                continue;
            for (const CChannelStrip::Button b : kEditorButtons) {
                QPushButton *button = strip.button(b);
                if (!button || !button->isVisible())
                    continue;
                const QString what = QStringLiteral("%1 %2 \"%3\"")
                                         .arg(isInput ? QStringLiteral("input") : QStringLiteral("output"))
                                         .arg(n)
                                         .arg(buttonName(b));
                // Closing every editor first lets `openEditor` find only the one this click opens.
                view.hideAllEditors();
                QVERIFY2(button->isEnabled(), qPrintable(what + QStringLiteral(" is disabled: no editor registered")));
                QTest::mouseClick(button, Qt::LeftButton);
                // Lets the new window show and lay out before it is inspected.
                settle();
                CProcessorView::Editor which{};
                QWidget *editor = openEditor(view, &which);
                QVERIFY2(editor, qPrintable(what + QStringLiteral(" opened no editor, or more than one")));
                ++opened;

                // It shows the screen's channels of the strip's side; the mixer its sources too.
                QVERIFY2(shownChannels(editor) == (isInput ? shown.inputs : shown.outputs),
                         qPrintable(what + QStringLiteral(" shows %1 channels").arg(shownChannels(editor))));
                // Each output's source checks must match the layout's input count.
                if (auto *host = qobject_cast<CEditorHost *>(editor))
                    if (auto *mixer = qobject_cast<CMixerPage *>(host->currentPage()))
                        QCOMPARE(shownSources(mixer), shown.inputs);
                // ... opened on the strip's channel.
                if (auto *eq = qobject_cast<CEqEditor *>(editor))
                    QCOMPARE(eq->channel(), n);
                if (auto *xover = qobject_cast<CXoverEditor *>(editor))
                    QCOMPARE(xover->currentOutput(), n);
                if (auto *host = qobject_cast<CEditorHost *>(editor))
                    if (auto *page = qobject_cast<CChannelsPage *>(host->currentPage()))
                        QCOMPARE(page->currentChannel(), n);

                const QStringList cut = cutOffControls(editor);
                QVERIFY2(cut.isEmpty(), qPrintable(what + QStringLiteral(": controls cut off: ") + cut.join(QStringLiteral("; "))));
                const QStringList squeezed = squeezedControls(editor);
                QVERIFY2(squeezed.isEmpty(), qPrintable(what + QStringLiteral(": ") + squeezed.join(QStringLiteral("; "))));
                const QString dir = qEnvironmentVariable("CORVANE_EDITORS_DIR");
                // Only channel 0's editors are saved, one file per side and button. For example,
                // tag `2x4`, an input strip and `EQ` give `2x4-input-eq.png`.
                if (!dir.isEmpty() && n == 0) {
                    const QString file = QStringLiteral("%1-%2-%3.png")
                                             .arg(QString::fromLatin1(QTest::currentDataTag()),
                                                  isInput ? QStringLiteral("input") : QStringLiteral("output"),
                                                  buttonName(b).toLower());
                    QVERIFY(editor->grab().save(QDir(dir).filePath(file)));
                }
            }
        }
    }
    // Stops a screen with no usable buttons from passing silently.
    QVERIFY2(opened > 0, "no strip button opened an editor");
}

void EditorWindowsTest::everyTabFitsItsHost_data()
{
    // The same four screen kinds.
    everyStripButtonOpensTheScreensChannels_data();
}

void EditorWindowsTest::everyTabFitsItsHost()
{
    // The host opens at the size of its largest page, on whichever tab it opens: it does not
    // grow after it shows, nor when another tab is chosen, and no tab's controls are cut off.
    QFETCH(int, kind);
    // Both host editors, each opened on each of the first four tabs in turn, with a fresh screen
    // every time.
    for (const auto editor : {CProcessorView::InputEditor, CProcessorView::OutputEditor}) {
        for (int firstTab = 0; firstTab < 4; ++firstTab) {
            Screen s(static_cast<CLinkScreen::Kind>(kind));
            QVERIFY(s.view);
            // The view's editor value is used as the row's. A row without this editor has nothing
            // to test for any tab.
            if (!s.view->row().hasEditor(static_cast<CScreenRow::Editor>(editor)))
                break;
            // The last value picks the tab it opens on, as `grabsThe4x8Editors` checks against the
            // current index.
            s.view->openEditor(editor, {editor == CProcessorView::InputEditor ? 1 : 0, 1, firstTab});
            auto *host = qobject_cast<CEditorHost *>(s.view->editor(editor));
            QVERIFY(host && host->isVisible());
            // Higher `firstTab` values are out of range too, so the loop stops.
            if (firstTab >= host->tabCount())
                break;
            const QSize opened = host->size();
            for (int tab = 0; tab < host->tabCount(); ++tab) {
                // Visits every tab starting from `firstTab` and wrapping. With 3 tabs and
                // `firstTab` 2, the order is 2, 0, 1.
                host->tabs()->setCurrentIndex((firstTab + tab) % host->tabCount());
                const QString where = QStringLiteral("tab \"%1\" of \"%2\", opened on \"%3\"")
                                          .arg(host->tabs()->tabText(host->tabs()->currentIndex()), host->windowTitle(),
                                               host->tabs()->tabText(firstTab));
                const QStringList cut = cutOffControls(host);
                QVERIFY2(cut.isEmpty(), qPrintable(where + QStringLiteral(": controls cut off: ")
                                                   + cut.join(QStringLiteral("; "))));
                QVERIFY2(host->size() == opened,
                         qPrintable(where + QStringLiteral(": the window grew from %1x%2 to %3x%4")
                                               .arg(opened.width()).arg(opened.height())
                                               .arg(host->width()).arg(host->height())));
            }
        }
    }
}

void EditorWindowsTest::hostFollowsALayoutSwitch()
{
    // The 4x8 screen switched to the 2x4 layout: the output editor, opened again, shows four
    // outputs on every tab, nothing cut off, and keeps its size from tab to tab.
    Screen s(CLinkScreen::Mdl4x8);
    QVERIFY(s.view);
    // Opened first under 4x8 on tab 3, so the host is built and sized for that screen. `host` is
    // kept and used after the reopen below.
    s.view->openEditor(CProcessorView::OutputEditor, {0, 0, 3});
    auto *host = qobject_cast<CEditorHost *>(s.view->editor(CProcessorView::OutputEditor));
    QVERIFY(host);
    settle();
    s.view->hideAllEditors();
    s.view->selectLayout(0x24);
    s.view->openEditor(CProcessorView::OutputEditor, {0, 0, 0});
    settle();
    const int width = host->width();
    for (int tab = 0; tab < host->tabCount(); ++tab) {
        host->tabs()->setCurrentIndex(tab);
        QCOMPARE(shownChannels(host), 4);
        const QStringList cut = cutOffControls(host);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        // Only the width must stay fixed from tab to tab.
        QCOMPARE(host->width(), width);
    }
}

void EditorWindowsTest::grabsThe4x8Editors_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<bool>("isInput");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");
    // Columns: which editor, its side, the page or tab it opens on, and the file to save.
    QTest::newRow("input gain") << int(CProcessorView::InputEditor) << true << 0 << "editor-input-gain.png";
    QTest::newRow("input delay") << int(CProcessorView::InputEditor) << true << 1 << "editor-input-delay.png";
    QTest::newRow("input gate") << int(CProcessorView::InputEditor) << true << 2 << "editor-input-gate.png";
    QTest::newRow("output source") << int(CProcessorView::OutputEditor) << false << 0 << "editor-output-source.png";
    QTest::newRow("output gain") << int(CProcessorView::OutputEditor) << false << 1 << "editor-output-gain.png";
    QTest::newRow("output delay") << int(CProcessorView::OutputEditor) << false << 2 << "editor-output-delay.png";
    QTest::newRow("output limit") << int(CProcessorView::OutputEditor) << false << 3 << "editor-output-limit.png";
    QTest::newRow("input EQ") << int(CProcessorView::InputEqEditor) << true << 0 << "editor-input-eq.png";
    QTest::newRow("output EQ") << int(CProcessorView::OutputEqEditor) << false << 0 << "editor-output-eq.png";
    QTest::newRow("crossover") << int(CProcessorView::OutputXoverEditor) << false << 0 << "editor-xover.png";
}

void EditorWindowsTest::grabsThe4x8Editors()
{
    QFETCH(int, editor);
    QFETCH(bool, isInput);
    QFETCH(int, page);
    QFETCH(QString, file);
    Screen s(CLinkScreen::Mdl4x8);
    QVERIFY(s.view);
    m_skin.skinMainWindow(s.view.get());
    // Sets values away from the defaults, so the saved images show settings in use.
    CAudio_Data &program = s.doc.program();
    program.input(0).gain = 340;
    program.input(1).delay = 480;
    program.input(2).gateOff = 0;
    program.input(2).gateThreshold = 60;
    program.output(1).gain = 550;
    program.output(2).dynType = 1;
    program.output(2).limThreshold = 380;
    program.output(4).delay = 9600;
    program.output(3).sourceMask = 3;
    const auto which = static_cast<CProcessorView::Editor>(editor);
    s.view->openEditor(which, {isInput ? 1 : 0, 2, page});
    QWidget *window = s.view->editor(which);
    QVERIFY(window && window->isVisible());
    // Waiting for exposure lets the grab paint real content.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    settle();
    // Only hosts have tabs; the EQ and crossover editors skip this check.
    if (auto *host = qobject_cast<CEditorHost *>(window))
        QCOMPARE(host->tabs()->currentIndex(), page);

    const QStringList cut = cutOffControls(window);
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("controls cut off: ") + cut.join(QStringLiteral("; "))));
    const QImage image = window->grab().toImage();
    QVERIFY(!image.isNull());
    const QString dir = qEnvironmentVariable("CORVANE_EDITORS_DIR");
    if (!dir.isEmpty())
        QVERIFY2(image.save(QDir(dir).filePath(file)), qPrintable(QDir(dir).filePath(file)));
}

void EditorWindowsTest::grabsTheSignalGenerator()
{
    Screen s(CLinkScreen::Mdl4x8);
    QVERIFY(s.view);
    QPushButton *button = s.view->commandButton(QStringLiteral("Signal Gen"));
    QVERIFY(button && button->isEnabled());
    QStringList cut;
    bool seen = false;
    QImage image;
    // Queued before the click, this runs inside the dialog's modal loop. It measures and grabs the
    // dialog while it is open, then rejects it so `click()` returns.
    QTimer::singleShot(0, s.view.get(), [&] {
        auto *dialog = qobject_cast<CModeDlg *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (!dialog)
            return;
        cut = cutOffControls(dialog);
        image = dialog->grab().toImage();
        dialog->reject();
    });
    button->click();
    // False when the button opened no `CModeDlg`.
    QVERIFY(seen);
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("controls cut off: ") + cut.join(QStringLiteral("; "))));
    const QString dir = qEnvironmentVariable("CORVANE_EDITORS_DIR");
    if (!dir.isEmpty())
        QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("editor-signal-gen.png"))));
}

QTEST_MAIN(EditorWindowsTest)
#include "EditorWindowsTest.moc"
