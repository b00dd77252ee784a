// Every screen the table holds: a built screen is made from its row and must show exactly
// the strips, buttons and bar its row gives, doing what the row says; a screen not built
// yet must not be reachable from the Device menu.

#include "ShellTestSupport.h"

#include "views/CorvaneDoc.h"
#include "app/MainFrm.h"
#include "controls/SLamp.h"
#include "controls/XPStyleButton.h"
#include "controls/graph/FStatic.h"
#include "controls/OutSelLine.h"
#include "link/ScreenRow.h"
#include "views/ProcessorForm.h"
#include "views/ProcessorView.h"
#include "views/ScreenViews.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The row's view class name, used to label failures.
QString rowName(const CScreenRow &row) { return QString::fromLatin1(row.viewClass); }

/// The rectangle the row gives a strip button of channel n.
QRect placeOf(const CScreenRow &row, const CStripButton &b, bool isInput, int n)
{
    // Input and output strips each have their own placement. A row's y advances by rowStep per
    // channel; for example rowY 10, rowStep 20 and channel 2 give 50.
    const CStripPlace &at = isInput ? row.inputPlace : row.outputPlace;
    const int rowY = at.rowY + at.rowStep * n;
    // A button with a nonzero dy sits dy below its channel's row. Otherwise channel 0 uses
    // firstRowButtonY and later channels use their row's y.
    const int y = b.dy ? rowY + b.dy : (n == 0 ? at.firstRowButtonY : rowY);
    // Converts dialog units to pixels with the form's fixed button height.
    return ProcessorForm::dlu(b.x, y, b.width, ProcessorForm::kButtonHeight);
}

/// Checks one strip's buttons against the row: present exactly as listed, placed where the
/// row puts them, captioned as the row says, and doing the row's action.
void checkStrip(CProcessorView &view, const CScreenRow &row, bool isInput, int n)
{
    CChannelStrip &strip = isInput ? view.inputStrip(n) : view.outputStrip(n);
    CAudio_Data &program = view.document()->program();
    const std::vector<CStripButton> &buttons = isInput ? row.inputButtons : row.outputButtons;
    // Walks every button kind, not only those listed, so a strip that shows a button its row lacks
    // fails as surely as a missing one.
    for (int kind = 0; kind < CStripButton::KindCount; ++kind) {
        const CStripButton *b = isInput ? row.inputButton(CStripButton::Kind(kind))
                                        : row.outputButton(CStripButton::Kind(kind));
        QPushButton *button = strip.button(CChannelStrip::Button(kind));
        QCOMPARE(button != nullptr, b != nullptr);
    }
    // The loop above has already matched presence to the list, so each button looked up here
    // exists.
    for (const CStripButton &b : buttons) {
        QPushButton *button = strip.button(CChannelStrip::Button(b.kind));
        QCOMPARE(button->geometry(), placeOf(row, b, isInput, n));
        switch (b.action) {
        case CStripButton::ToggleMute: {
            // The flag must flip between 0 and 1, and the caption must follow the new state. A
            // nonzero start must become 0.
            const int before = isInput ? program.input(n).onFlag : program.output(n).onFlag;
            button->click();
            const int after = isInput ? program.input(n).onFlag : program.output(n).onFlag;
            QCOMPARE(after, before ? 0 : 1);
            QCOMPARE(button->text(), CChannelStrip::muteCaption(after));
            break;
        }
        case CStripButton::TogglePolarity: {
            const int before = isInput ? program.input(n).polarity : program.output(n).polarity;
            button->click();
            const int after = isInput ? program.input(n).polarity : program.output(n).polarity;
            QCOMPARE(after, before ? 0 : 1);
            QCOMPARE(button->text(), CChannelStrip::polarityCaption(after));
            break;
        }
        case CStripButton::OpenEditor: {
            QCOMPARE(button->text(), QString::fromLatin1(b.caption));
            const auto editor = static_cast<CProcessorView::Editor>(b.editor);
            QVERIFY(view.editor(editor) != nullptr); // registered by the caller
            QVERIFY(button->isEnabled());
            button->click();
            QVERIFY(view.editor(editor)->isVisible());
            QCOMPARE(view.editorTarget(editor).isInput, isInput ? 1 : 0);
            QCOMPARE(view.editorTarget(editor).channel, n);
            // A negative page in the row means the editor opens on the channel's own page, so page
            // -1 on channel 3 expects page 3.
            QCOMPARE(view.editorTarget(editor).page, b.page < 0 ? n : b.page);
            break;
        }
        }
    }
    const CSelectorRow &sel = row.selectors;
    // Input selectors take their x from a per-channel list. Output selectors step from a base,
    // e.g. outputX 100 and outputStep 30 put channel 2 at 160.
    const int selectorX = isInput ? sel.inputX.at(n) : sel.outputX + sel.outputStep * n;
    QCOMPARE(strip.selector()->geometry(), ProcessorForm::dlu(selectorX, sel.y, sel.width, sel.height));
    // The strip has a link list only when the row gives the link box a known place.
    QCOMPARE(strip.linkList() != nullptr, row.linkBox.known());
}

} // namespace

class ScreenTableTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_settings.clear(); }
    void builtScreensShowTheirRow();
    void screensNotBuiltAreListedButDisabled();
    void controlsLieOnTheFormWithoutOverlap();

private:
    CTestSettingsScope m_settings;
};

void ScreenTableTest::builtScreensShowTheirRow()
{
    // Asserted above zero at the end, so the loop cannot pass by skipping every row.
    int built = 0;
    for (const CScreenRow &row : CScreenRow::all()) {
        if (!row.built)
            continue;
        ++built;
        qInfo("screen %s", row.viewClass);
        CCorvaneDoc doc;
        // Built with no parent and owned by the unique_ptr, and given the local document as its
        // program.
        std::unique_ptr<CProcessorView> view(CScreenViews::make(row, &doc, nullptr));
        QVERIFY2(view, qPrintable(rowName(row)));
        QCOMPARE(&view->row(), &row);
        QCOMPARE(view->size(), ProcessorForm::formSize(row));
        QCOMPARE(view->inputStripCount(), row.inputs);
        QCOMPARE(view->outputStripCount(), row.outputs);
        QCOMPARE(view->graph()->geometry(), ProcessorForm::dlu(row.graph));
        QCOMPARE(view->routing()->geometry(), ProcessorForm::dlu(row.routing));
        QCOMPARE(view->progressBar() != nullptr, row.progress.known());
        // Input type lists exist only when the row gives them a nonzero y.
        QCOMPARE(view->inputTypeList(0) != nullptr, row.inputTypeY != 0);
        // The view is shown so the isVisible checks on editors opened from strip buttons can
        // succeed.
        view->show();

        // the bar, in the row's order; "Connection" is the connection's own button
        int command = 0;
        for (const CBarButton &b : row.bar) {
            // "Connection" is taken from its own accessor. Every other bar entry consumes the next
            // command button in order, and value() gives null past the end, which the QVERIFY2
            // reports.
            QPushButton *button = b.action == CBarButton::Connection ? view->connectionButton()
                                                                      : view->commandButtons().value(command++);
            QVERIFY2(button, b.caption);
            QCOMPARE(button->text(), QString::fromLatin1(b.caption));
            QCOMPARE(button->isEnabled(), b.enabled);
            QCOMPARE(button->geometry(), ProcessorForm::dlu(b.place));
            if (b.action == CBarButton::ModelMenu) {
                QVERIFY(view->deviceMenu());
                const QList<QAction *> items = view->deviceMenu()->actions();
                QCOMPARE(items.size(), static_cast<int>(row.layouts.size()));
                for (int i = 0; i < items.size(); ++i) {
                    QCOMPARE(items[i]->text(), QString::fromLatin1(row.layouts[i].menuText));
                    QCOMPARE(items[i]->data().toInt(), row.layouts[i].layoutCode);
                }
            }
        }
        // Every command button must correspond to a bar entry, with none left over.
        QCOMPARE(command, view->commandButtons().size());
        // each dialog button runs the dialog registered for it, and only then is enabled
        command = 0;
        for (const CBarButton &b : row.bar) {
            if (b.action == CBarButton::Connection)
                continue;
            QPushButton *button = view->commandButtons().value(command++);
            if (b.action != CBarButton::Dialog)
                continue;
            int runs = 0;
            // With a runner installed the button must be enabled and run it exactly once. After
            // the runner is removed, the button returns to the row's own enabled state.
            view->setDialogRunner(static_cast<CScreenRow::Dialog>(b.dialog), [&runs] { ++runs; });
            QVERIFY2(button->isEnabled(), b.caption);
            button->click();
            QCOMPARE(runs, 1);
            view->setDialogRunner(static_cast<CScreenRow::Dialog>(b.dialog), nullptr);
            QCOMPARE(button->isEnabled(), b.enabled);
        }

        // the strips: every editor registered, then every button of every strip
        std::vector<std::unique_ptr<QWidget>> editors;
        // Each editor the row names is backed by a plain QWidget owned by `editors`. Opening it
        // once makes the view hold it, and hiding all of them lets checkStrip prove a strip button
        // reopened it.
        for (CScreenRow::Editor e : row.editors) {
            editors.push_back(std::make_unique<QWidget>());
            QWidget *editor = editors.back().get();
            view->setEditorFactory(static_cast<CProcessorView::Editor>(e), [editor](CProcessorView *) { return editor; });
            view->openEditor(static_cast<CProcessorView::Editor>(e), {});
        }
        view->hideAllEditors();
        for (int n = 0; n < row.inputs; ++n) {
            checkStrip(*view, row, true, n);
            // QVERIFY failures in checkStrip return only from it, so the slot stops here.
            if (QTest::currentTestFailed())
                return;
        }
        for (int n = 0; n < row.outputs; ++n) {
            checkStrip(*view, row, false, n);
            if (QTest::currentTestFailed())
                return;
        }
        // each layout shows its strips, and the title of its code
        for (const CScreenLayout &layout : row.layouts) {
            // A layout shows its first `inputs` and `outputs` strips and hides the rest, and the
            // routing shows as many outputs as the layout does.
            view->selectLayout(layout.layoutCode);
            QCOMPARE(view->layoutCode(), layout.layoutCode);
            for (int n = 0; n < row.inputs; ++n)
                QCOMPARE(view->inputStrip(n).isShown(), n < layout.inputs);
            for (int n = 0; n < row.outputs; ++n)
                QCOMPARE(view->outputStrip(n).isShown(), n < layout.outputs);
            QCOMPARE(view->routing()->outputCount(), layout.outputs);
        }
        view.reset(); // the view goes before the document
    }
    QVERIFY(built > 0);
}

void ScreenTableTest::screensNotBuiltAreListedButDisabled()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CMainFrame *frame = fixture.app->mainFrame();
    const QList<QAction *> items = frame->deviceMenu()->actions();
    // Menu items are walked only for rows with menu text, so menu order must follow table order
    // for the pairing to hold.
    int item = 0;
    for (const CScreenRow &row : CScreenRow::all()) {
        qInfo("screen %s", row.viewClass);
        CCorvaneDoc doc;
        // canMake must agree with the row's built flag, and an unbuilt row must make no view.
        QCOMPARE(CScreenViews::canMake(row), row.built);
        if (!row.built)
            QVERIFY(CScreenViews::make(row, &doc, nullptr) == nullptr);
        if (!row.deviceMenuText)
            continue;
        QVERIFY(item < items.size());
        QCOMPARE(items[item]->text(), QString::fromLatin1(row.deviceMenuText));
        QCOMPARE(items[item]->isEnabled(), row.built);
        // Maps a menu position back to its table row, which must be this very row.
        QCOMPARE(CCorvaneApp::menuRow(item), &row);
        if (!row.built) {
            // asked anyway, nothing opens and the open screen stays
            items[item]->trigger();
            QCOMPARE(frame->screens().size(), 1);
            QVERIFY(fixture.app->openScreen(row) == nullptr);
        }
        ++item;
    }
    // Every menu item matched a table row, with none left over.
    QCOMPARE(item, items.size());
}

// Guards a row placed by hand: a control pushed off the form, or two controls on one spot
// (a strip button over the routing lines, a bar button over its neighbour), shows no error
// until someone looks at the screen.
void ScreenTableTest::controlsLieOnTheFormWithoutOverlap()
{
    for (const CScreenRow &row : CScreenRow::all()) {
        if (!row.built)
            continue;
        CCorvaneDoc doc;
        std::unique_ptr<CProcessorView> view(CScreenViews::make(row, &doc, nullptr));
        QVERIFY(view);
        struct Placed {
            QString what;
            QRect rect;
        };
        std::vector<Placed> placed{{QStringLiteral("graph"), view->graph()->geometry()},
                                   {QStringLiteral("routing"), view->routing()->geometry()},
                                   {QStringLiteral("Connection"), view->connectionButton()->geometry()}};
        for (QPushButton *b : view->commandButtons())
            placed.push_back({b->text(), b->geometry()});
        // Records each button the strip has, plus its meter, name button, selector and optional
        // label, each named after the strip's caption for messages.
        auto addStrip = [&placed](CChannelStrip &strip) {
            const QString name = strip.caption();
            for (int kind = 0; kind < CStripButton::KindCount; ++kind)
                if (QPushButton *b = strip.button(CChannelStrip::Button(kind)))
                    placed.push_back({name + QLatin1Char(' ') + b->text(), b->geometry()});
            placed.push_back({name + QStringLiteral(" meter"), strip.meter()->geometry()});
            placed.push_back({name + QStringLiteral(" name"), strip.nameButton()->geometry()});
            placed.push_back({name + QStringLiteral(" selector"), strip.selector()->geometry()});
            if (strip.label())
                placed.push_back({name + QStringLiteral(" label"), strip.label()->geometry()});
        };
        for (int n = 0; n < view->inputStripCount(); ++n)
            addStrip(view->inputStrip(n));
        for (int n = 0; n < view->outputStripCount(); ++n)
            addStrip(view->outputStrip(n));

        // The form spans from the origin to the row's form size. Every control must lie fully
        // inside it.
        const QRect form(QPoint(0, 0), ProcessorForm::formSize(row));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            QVERIFY2(form.contains(placed[i].rect), qPrintable(rowName(row) + QStringLiteral(": ") + placed[i].what
                                                                + QStringLiteral(" is off the form")));
            // Each pair is compared once, with j above i. Even touching-free adjacency passes, but
            // any shared pixel fails and names both controls.
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                QVERIFY2(!placed[i].rect.intersects(placed[j].rect),
                         qPrintable(rowName(row) + QStringLiteral(": ") + placed[i].what + QStringLiteral(" overlaps ")
                                    + placed[j].what));
        }
    }
}

QTEST_MAIN(ScreenTableTest)
#include "ScreenTableTest.moc"
