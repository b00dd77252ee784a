/*
 * Drives a CMdlDView over a fresh CCorvaneDoc in every test, with no unit attached, and checks
 * that the view and the document's program agree. Clicks on strip buttons, link-list activations
 * and device-menu actions go through the view into CAudio_Data. The test then reads back both the
 * program fields and the captions, lamps, tips and visibility the view shows. Each slot builds its
 * own document and view, so no state carries from one test to the next. The program's change
 * flags, read through firstChange, tell whether an edit is waiting for the link, and the
 * setConfirmPrompt and setEditorFactory hooks replace real dialogs and editors.
 */
#include "views/CorvaneDoc.h"
#include "controls/SLamp.h"
#include "controls/XPStyleButton.h"
#include "controls/graph/FStatic.h"
#include "controls/OutSelLine.h"
#include "link/transport/LinkRunner.h"
#include "link/ScreenRow.h"
#include "views/CaptionColour.h"
#include "views/MdlDView.h"
#include "views/ScreenViews.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Finds the device-menu entry whose visible text matches the caption exactly, or returns null.
// Most callers dereference the result at once, so they depend on that caption being in the menu.
QAction *menuAction(CMdlDView &view, const QString &caption)
{
    // Walks the actions in menu order, so if two entries share a caption the first one wins.
    for (QAction *a : view.deviceMenu()->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

/// The 4x8 screen without a unit: start-up, the in-place toggles, selectors, link groups
/// and layout switching.
class MdlDViewTest : public QObject {
    Q_OBJECT

private slots:
    void startsAsTheFourByEightScreen();
    void muteTogglesCaptionRecordAndLamp_data();
    void muteTogglesCaptionRecordAndLamp();
    void polarityFollowsTheLinkGroup();
    void selectorHidesAndShowsTheCurve();
    void selectorIgnoresTheChannelOfAnOpenEqEditor();
    void joiningALinkGroupCopiesTheLowestMember();
    void deviceMenuSwitchesLayout();
    void choosingTheActiveLayoutDoesNothing();
    void layoutSwitchAsksBeforeDroppingEdits();
    void everyButtonAndBoxOfEveryScreenHasATip();
    void toggleTipsSayWhatAClickWillDo();
    void selectorCaptionsReadOnTheirFaces();
    void editorsHideEachOtherAsTheyOpen();
    void sendingNeedsALink();
    void grabsTheForm();
};

// Checks the state right after construction: the 4x8 layout and its title, four input strips and
// eight output strips, link lists that start with each channel in its own group, and nothing
// waiting to be sent.
void MdlDViewTest::startsAsTheFourByEightScreen()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    QCOMPARE(view.title(), QStringLiteral("Arden-D Ver3.6"));
    QCOMPARE(view.windowTitle(), QStringLiteral("Arden-D Ver3.6"));
    QCOMPARE(view.layoutCode(), 0x48);
    QCOMPARE(doc.title(), QStringLiteral("NewProgram"));
    QCOMPARE(view.connectionButton()->text(), QStringLiteral("Connection"));
    QVERIFY(!view.isLinkOpen());
    // For each input, the name button shows the program's name but stays disabled, the mute
    // caption comes from onFlag, and the link list holds one entry per input.
    for (int n = 0; n < 4; ++n) {
        CChannelStrip &s = view.inputStrip(n);
        QVERIFY(s.isShown());
        QCOMPARE(s.label()->text(), s.caption());
        QCOMPARE(s.nameButton()->text(), QString::fromStdString(doc.program().input(n).name));
        QVERIFY(!s.nameButton()->isEnabled());
        QCOMPARE(s.button(CChannelStrip::Mute)->text(), CChannelStrip::muteCaption(doc.program().input(n).onFlag));
        QCOMPARE(s.button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));
        QCOMPARE(s.linkList()->count(), 4);
        // A current index equal to the strip's own index means every input starts alone in its own
        // group.
        QCOMPARE(s.linkList()->currentIndex(), n);
        // 'A' + n gives the letters A to D for n = 0..3; for example, n = 2 expects "Link C".
        QCOMPARE(s.linkList()->itemText(n), QStringLiteral("Link ") + QChar('A' + n));
        QVERIFY(s.selector()->isSelected());
        // Lamp 8 of the meter mirrors mute: it is lit exactly when onFlag is 0.
        QCOMPARE(s.meter()->isLit(8), doc.program().input(n).onFlag == 0);
        // the editors of later screens are present but not yet available
        QVERIFY(!s.button(CChannelStrip::Eq)->isEnabled());
        QVERIFY(!s.button(CChannelStrip::Noisegate)->isEnabled());
    }
    for (int n = 0; n < 8; ++n) {
        CChannelStrip &s = view.outputStrip(n);
        QVERIFY(s.isShown());
        // Output captions count from 1, so index n = 0 expects "CH1" and n = 7 expects "CH8".
        QCOMPARE(s.caption(), QStringLiteral("CH%1").arg(n + 1));
        QCOMPARE(s.linkList()->count(), 8);
        QCOMPARE(s.linkList()->currentIndex(), n);
        QCOMPARE(s.button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));
        QVERIFY(!s.button(CChannelStrip::Xover)->isEnabled());
    }
    QCOMPARE(view.inputTypeList(0)->currentText(), QStringLiteral("Analog"));
    // On this layout the second input-type list is not hidden; deviceMenuSwitchesLayout checks
    // that it is hidden on the smaller layouts.
    QVERIFY(!view.inputTypeList(1)->isHidden());
    // The first half of the condition guards against a null button before isEnabled is called, and
    // the caption passed as the message names the button that failed.
    for (const char *caption : {"Data View", "Program", "Ch Setup", "Copy", "System"})
        QVERIFY2(view.commandButton(QString::fromLatin1(caption)) && !view.commandButton(QString::fromLatin1(caption))->isEnabled(), caption);
    QVERIFY(view.commandButton(QStringLiteral("Device"))->isEnabled());
    QCOMPARE(view.routing()->inputCount(), 4);
    QCOMPARE(view.routing()->outputCount(), 8);
    // output 1 takes input A by default: a line to its Source button
    QVERIFY(view.routing()->flag(0, 0));
    QCOMPARE(view.graph()->program(), &doc.program());
    // Building the view must not raise any change flag, so nothing waits for the unit after
    // start-up.
    QCOMPARE(doc.program().firstChange().kind, CAudio_Data::Change::None);
}

// Covers the first and the last channel on each side, so an off-by-one index into either strip
// array fails one of the rows.
void MdlDViewTest::muteTogglesCaptionRecordAndLamp_data()
{
    QTest::addColumn<bool>("isInput");
    QTest::addColumn<int>("channel");
    QTest::newRow("input A") << true << 0;
    QTest::newRow("input D") << true << 3;
    QTest::newRow("output 1") << false << 0;
    QTest::newRow("output 8") << false << 7;
}

void MdlDViewTest::muteTogglesCaptionRecordAndLamp()
{
    QFETCH(bool, isInput);
    QFETCH(int, channel);
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    CChannelStrip &strip = isInput ? view.inputStrip(channel) : view.outputStrip(channel);
    // Reads the flag afresh on each call, so each check sees the value after the latest click.
    auto onFlag = [&] { return isInput ? doc.program().input(channel).onFlag : doc.program().output(channel).onFlag; };
    const int before = onFlag();

    strip.button(CChannelStrip::Mute)->click();
    // Compares only zero against non-zero: after one click the flag is non-zero exactly when it
    // was zero before, whatever non-zero value the view stores.
    QCOMPARE(int(onFlag() != 0), int(before == 0));
    QCOMPARE(strip.button(CChannelStrip::Mute)->text(), onFlag() ? QStringLiteral("On") : QStringLiteral("Mute"));
    QCOMPARE(strip.meter()->isLit(8), onFlag() == 0);
    // the edit waits for the link as a raised change flag
    const CAudio_Data::Change change = doc.program().firstChange();
    // The change names the side (InputMain or OutputMain) and the zero-based channel; the "output
    // 8" row therefore expects channel 7.
    QCOMPARE(change.kind, isInput ? CAudio_Data::Change::InputMain : CAudio_Data::Change::OutputMain);
    QCOMPARE(change.channel, channel);

    // A second click must restore the exact starting value, caption and lamp, so the toggle undoes
    // itself.
    strip.button(CChannelStrip::Mute)->click();
    QCOMPARE(int(onFlag()), before);
    QCOMPARE(strip.button(CChannelStrip::Mute)->text(), CChannelStrip::muteCaption(before));
    QCOMPARE(strip.meter()->isLit(8), before == 0);
}

// A polarity click reaches every member of the clicked strip's link group, in the program and in
// the captions, and leaves channels in other groups alone.
void MdlDViewTest::polarityFollowsTheLinkGroup()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    // output 3 joins output 1's group, output 2 stays alone
    view.outputStrip(2).linkList()->setCurrentIndex(0);
    // Setting the current index does not emit activated in Qt (only a user choice does), so the
    // test emits it to run the view's handler that moves output 3 into group 0.
    emit view.outputStrip(2).linkList()->activated(0);
    QCOMPARE(doc.program().links.outputGroup(2), 0);

    view.outputStrip(0).button(CChannelStrip::Pol)->click();
    QCOMPARE(view.outputStrip(0).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    // Output 3 (index 2) takes polarity 1 and the POL- caption from output 1's click, while output
    // 2 (index 1), in its own group, stays at 0 and POL+.
    QCOMPARE(doc.program().output(2).polarity, 1);
    QCOMPARE(view.outputStrip(2).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    QCOMPARE(doc.program().output(1).polarity, 0);
    QCOMPARE(view.outputStrip(1).button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));

    // back from the other member of the group
    view.outputStrip(2).button(CChannelStrip::Pol)->click();
    QCOMPARE(view.outputStrip(0).button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));
    QCOMPARE(view.outputStrip(2).button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));

    // inputs: an unlinked toggle touches only its own caption
    view.inputStrip(1).button(CChannelStrip::Pol)->click();
    QCOMPARE(view.inputStrip(1).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    QCOMPARE(view.inputStrip(0).button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));
}

// Each selector click flips the program's enabled field between 1 and 0 and the button's selected
// state with it; the channel starts enabled and selected.
void MdlDViewTest::selectorHidesAndShowsTheCurve()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    CXPStyleButton *selector = view.outputStrip(4).selector();
    selector->click();
    QCOMPARE(doc.program().output(4).enabled, 0);
    QVERIFY(!selector->isSelected());
    selector->click();
    QCOMPARE(doc.program().output(4).enabled, 1);
    QVERIFY(selector->isSelected());
}

// While the input EQ editor is open on input C, that input's selector click leaves it enabled and
// selected. Other inputs, and the output with the same index, still toggle.
void MdlDViewTest::selectorIgnoresTheChannelOfAnOpenEqEditor()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    QWidget editor;
    // The factory hook swaps the real editor for a plain widget. Installing it is what enables the
    // EQ button, which is disabled at start-up when no factory is set.
    view.setEditorFactory(CMdlDView::InputEqEditor, [&editor](CMdlDView *) { return &editor; });
    QVERIFY(view.inputStrip(2).button(CChannelStrip::Eq)->isEnabled());
    view.inputStrip(2).button(CChannelStrip::Eq)->click();
    QCOMPARE(view.editor(CMdlDView::InputEqEditor), &editor);
    // The target records the side (isInput 1), channel 2 and page 2 for an EQ opened from input C.
    QCOMPARE(view.editorTarget(CMdlDView::InputEqEditor).isInput, 1);
    QCOMPARE(view.editorTarget(CMdlDView::InputEqEditor).channel, 2);
    QCOMPARE(view.editorTarget(CMdlDView::InputEqEditor).page, 2);

    view.inputStrip(2).selector()->click();
    QCOMPARE(doc.program().input(2).enabled, 1);
    QVERIFY(view.inputStrip(2).selector()->isSelected());
    // another input, and the output of the same number, still toggle
    view.inputStrip(1).selector()->click();
    QCOMPARE(doc.program().input(1).enabled, 0);
    view.outputStrip(2).selector()->click();
    QCOMPARE(doc.program().output(2).enabled, 0);
}

// A channel that joins a link group copies gain, polarity, delay and EQ bands from the group's
// lowest-numbered member, not from the last one edited. It keeps its own mute and sources, and
// joining a group with no other member copies nothing.
void MdlDViewTest::joiningALinkGroupCopiesTheLowestMember()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    CAudio_Data &p = doc.program();
    // Indices are zero-based: p.output(1) is "output 2" in the comments below.
    p.output(1).setGain(300);
    p.output(1).setPolarity(1);
    p.output(3).setGain(350);
    p.output(5).onFlag = 0;
    p.output(5).setDelay(10);
    p.output(5).setSourceMask(4);
    // Saved after onFlag is set to 0, so the later check shows whether joining overwrote it.
    const int mute5 = p.output(5).onFlag;
    // outputs 2 and 4 form group 1 (output 2 is its lowest member)...
    emit view.outputStrip(3).linkList()->activated(1);
    QCOMPARE(p.output(3).gain, 300);
    QCOMPARE(p.output(3).polarity, 1);
    QCOMPARE(view.outputStrip(3).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    // ...and output 6 joining copies output 2 although output 4 was edited last. Gain,
    // polarity and delay follow the group, so the two members are told apart by a band,
    // which no link follows: copying output 4 instead would bring its 5000 Hz band.
    p.output(3).setGain(320);
    QCOMPARE(p.output(1).gain, 320); // the group follows gain edits
    p.output(1).setGain(310);
    p.output(1).eq.filter(0).setFrequency(200);
    p.output(1).eq.filter(0).setGainIndex(360);
    p.output(3).eq.filter(0).setFrequency(5000);
    p.output(3).eq.filter(0).setGainIndex(240);
    QCOMPARE(p.output(3).eq.filter(0).freq, 5000); // the members differ
    // Output 6 joins group 1; the expected gain 310 and band frequency 200 come from output 2, the
    // lowest member, not from output 4 with its 5000 Hz band.
    emit view.outputStrip(5).linkList()->activated(1);
    QCOMPARE(p.output(5).gain, 310);
    QCOMPARE(p.output(5).delay, p.output(1).delay);
    QCOMPARE(p.output(5).eq.filter(0).freq, 200);
    QCOMPARE(p.output(5).eq.filter(0).gain, 6.0);
    QCOMPARE(int(p.output(5).onFlag), mute5);      // mute is not copied
    QCOMPARE(int(p.output(5).sourceMask), 4);      // nor the sources
    QCOMPARE(p.links.outputGroup(5), 1);
    // a group no other channel is in copies nothing: input D leaves group D first
    emit view.inputStrip(3).linkList()->activated(1);
    p.input(2).setGain(123);
    emit view.inputStrip(2).linkList()->activated(3);
    QCOMPARE(p.input(2).gain, 123);
    QCOMPARE(p.links.inputGroup(2), 3);
}

// For each smaller layout, edits are made, the prompt agrees and the menu entry fires. The test
// checks the new code and a single title signal, then the strips, meters, link lists and source
// buttons beyond the new counts are hidden and their enabled fields cleared. The program must be
// back at factory values with nothing pending, and the last step switches back to the full screen.
void MdlDViewTest::deviceMenuSwitchesLayout()
{
    struct Case {
        const char *caption;
        int code;
        int inputs, outputs;
        const char *title;
    };
    const Case cases[] = {
        {"Arden-A", 0x24, 2, 4, "Arden-A Ver3.6"},
        {"Arden-B", 0x26, 2, 6, "Arden-B Ver3.6"},
    };
    for (const Case &c : cases) {
        CCorvaneDoc doc;
        CMdlDView view(&doc);
        // Shown so that isVisible on child widgets can be true; in Qt, isVisible is false for any
        // widget whose window is not shown.
        view.show();
        QSignalSpy titles(&view, &CMdlDView::titleChanged);
        CAudio_Data &p = doc.program();
        view.inputStrip(0).button(CChannelStrip::Mute)->click();
        view.outputStrip(1).button(CChannelStrip::Pol)->click();
        p.output(2).setGain(111);
        p.input(0).setName("Kick");
        QStringList asked;
        // The stub records each question and always agrees, so the switch goes ahead despite the
        // pending edits.
        view.setConfirmPrompt([&asked](const QString &text) {
            asked << text;
            return true;
        });

        QAction *action = menuAction(view, QString::fromLatin1(c.caption));
        QVERIFY(action);
        action->trigger();

        QCOMPARE(view.layoutCode(), c.code);
        QCOMPARE(view.title(), QString::fromLatin1(c.title));
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(0).toString(), QString::fromLatin1(c.title));
        QCOMPARE(asked.size(), 1); // the edits above would be lost: the operator agreed
        for (int n = 0; n < 4; ++n) {
            // For "Arden-A" (2 inputs), strips 0 and 1 stay shown and enabled, and strips 2 and 3
            // are hidden with enabled set to 0.
            QCOMPARE(view.inputStrip(n).isShown(), n < c.inputs);
            QCOMPARE(view.inputStrip(n).meter()->isVisible(), n < c.inputs);
            QCOMPARE(view.inputStrip(n).linkList()->isVisible(), n < c.inputs);
            QCOMPARE(p.input(n).enabled, n < c.inputs ? 1 : 0);
        }
        for (int n = 0; n < 8; ++n) {
            QCOMPARE(view.outputStrip(n).isShown(), n < c.outputs);
            QCOMPARE(view.outputStrip(n).button(CChannelStrip::Source)->isVisible(), n < c.outputs);
            // Link-list sizes are checked only on strips that are still shown; for "Arden-B", each
            // of the 6 shown output lists holds 6 entries.
            if (n < c.outputs)
                QCOMPARE(view.outputStrip(n).linkList()->count(), c.outputs);
        }
        QCOMPARE(view.inputStrip(0).linkList()->count(), c.inputs);
        QVERIFY(!view.inputTypeList(1)->isVisible());
        QVERIFY(view.inputTypeList(0)->isVisible());
        QCOMPARE(view.routing()->outputCount(), c.outputs);
        // factory values, nothing waiting for the unit
        CAudio_Data factory;
        QCOMPARE(p.output(2).gain, factory.output(2).gain);
        QCOMPARE(p.output(1).polarity, factory.output(1).polarity);
        QCOMPARE(p.input(0).onFlag, factory.input(0).onFlag);
        QCOMPARE(p.input(0).name, factory.input(0).name);
        QCOMPARE(view.inputStrip(0).button(CChannelStrip::Mute)->text(), CChannelStrip::muteCaption(factory.input(0).onFlag));
        QCOMPARE(view.outputStrip(1).button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));
        QCOMPARE(p.firstChange().kind, CAudio_Data::Change::None);

        // and back to the full screen
        menuAction(view, QStringLiteral("Arden-D"))->trigger();
        QCOMPARE(view.title(), QStringLiteral("Arden-D Ver3.6"));
        for (int n = 0; n < 8; ++n)
            QVERIFY(view.outputStrip(n).isShown());
        QVERIFY(view.inputTypeList(1)->isVisible());
    }
}

// Choosing the layout already in use changes nothing: no title signal, no link signal, and the
// pending mute edit and its change flag survive.
void MdlDViewTest::choosingTheActiveLayoutDoesNothing()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    QSignalSpy titles(&view, &CMdlDView::titleChanged);
    QSignalSpy link(&view, &CMdlDView::linkOpenChanged);
    view.outputStrip(2).button(CChannelStrip::Mute)->click();
    const int onFlag = doc.program().output(2).onFlag;
    menuAction(view, QStringLiteral("Arden-D"))->trigger();
    QCOMPARE(titles.count(), 0);
    QCOMPARE(link.count(), 0); // not even a disconnect
    QCOMPARE(int(doc.program().output(2).onFlag), onFlag);
    QCOMPARE(doc.program().firstChange().kind, CAudio_Data::Change::OutputMain);
}

// The prompt appears only when the document is modified. Declining keeps the layout, the modified
// state and the edit; agreeing resets the program on the new layout.
void MdlDViewTest::layoutSwitchAsksBeforeDroppingEdits()
{
    struct Case {
        bool edited;
        bool answer;
        bool asked;
        bool switched;
        const char *why;
    };
    const Case cases[] = {
        {false, false, false, true, "nothing to lose: no question"},
        {true, false, true, false, "edits, declined: the screen and its program stay"},
        {true, true, true, true, "edits, agreed: factory values on the new layout"},
    };
    for (const Case &c : cases) {
        CCorvaneDoc doc;
        CMdlDView view(&doc);
        QStringList asked;
        // Captures c by reference, which is sound because the prompt is called only within this
        // iteration.
        view.setConfirmPrompt([&](const QString &text) {
            asked << text;
            return c.answer;
        });
        if (c.edited)
            view.outputStrip(2).button(CChannelStrip::Mute)->click();
        // A single mute click is enough to mark the fresh document as modified.
        QCOMPARE(doc.isModified(), c.edited);

        menuAction(view, QStringLiteral("Arden-A"))->trigger();
        QCOMPARE(asked.size(), c.asked ? 1 : 0);
        if (c.asked) {
            // The question names the target layout and the program title that doc.title() reports.
            QCOMPARE(asked.first(), QStringLiteral("Switch the screen to the 2x4 layout with factory values?\n"
                                                   "The program \"NewProgram\" has edits that are not saved; they "
                                                   "will be lost."));
        }
        QVERIFY2((view.layoutCode() == 0x24) == c.switched, c.why);
        QVERIFY2(doc.isModified() == (c.edited && !c.switched), c.why);
        // The mute flag equals its factory value exactly when nothing was edited or the switch
        // reset the program.
        QCOMPARE(doc.program().output(2).onFlag == CAudio_Data().output(2).onFlag, !c.edited || c.switched);
    }
}

// Builds every screen that CScreenViews can make from the CScreenRow table and checks that each
// button and combo box on it has a non-empty tip.
void MdlDViewTest::everyButtonAndBoxOfEveryScreenHasATip()
{
    int built = 0;
    for (const CScreenRow &row : CScreenRow::all()) {
        if (!CScreenViews::canMake(row))
            continue;
        ++built;
        CCorvaneDoc doc;
        std::unique_ptr<CProcessorView> view(CScreenViews::make(row, &doc, nullptr));
        const QList<QWidget *> controls = view->findChildren<QWidget *>();
        int checked = 0;
        for (QWidget *w : controls) {
            // Only QAbstractButton and QComboBox descendants are counted; labels, meters and other
            // widgets are skipped.
            if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QComboBox *>(w))
                continue;
            ++checked;
            // The failure message names the widget class, its button text (empty for a combo box)
            // and the screen's model.
            QVERIFY2(!w->toolTip().isEmpty(), qPrintable(QStringLiteral("%1 \"%2\" on the %3 screen has no tip")
                                                             .arg(QString::fromLatin1(w->metaObject()->className()),
                                                                  qobject_cast<QAbstractButton *>(w)
                                                                      ? qobject_cast<QAbstractButton *>(w)->text()
                                                                      : QString(),
                                                                  view->modelText())));
        }
        // strips (buttons, name, selector, link list), and the bar were all looked at
        const int perInput = int(row.inputButtons.size()) + 2 + (row.linkBox.known() ? 1 : 0);
        const int perOutput = int(row.outputButtons.size()) + 2 + (row.linkBox.known() ? 1 : 0);
        // A lower bound: a strip counts its row buttons, plus 2, plus a link list when the row
        // knows one, and the bar adds its own buttons. For example, 4 inputs of 8, 8 outputs of 9
        // and a bar of 5 need at least 32 + 72 + 5 = 109.
        QVERIFY2(checked >= row.inputs * perInput + row.outputs * perOutput + int(row.bar.size()),
                 qPrintable(QStringLiteral("%1 controls on the %2 screen").arg(checked).arg(view->modelText())));
        // Editor buttons name their channel.
        QCOMPARE(view->outputStrip(2).button(CChannelStrip::Xover)->toolTip(), QStringLiteral("Open the crossover of output 3"));
        // Inputs are named by letter and outputs by number, so index 1 reads "input B" and index 2
        // reads "output 3".
        QCOMPARE(view->inputStrip(1).button(CChannelStrip::Eq)->toolTip(), QStringLiteral("Open the equaliser of input B"));
    }
    // Guards against a table from which no screen can be built, which would let the loop pass
    // without checking anything.
    QVERIFY(built >= 1);
}

void MdlDViewTest::toggleTipsSayWhatAClickWillDo()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    doc.program().output(2).setOnFlag(1);
    doc.program().input(0).setOnFlag(1);
    // Values written straight into the program reach the strips' captions and tips only after
    // refreshAll.
    view.refreshAll();
    struct Case {
        QAbstractButton *button;
        QString before, after;
    };
    const Case cases[] = {
        {view.outputStrip(2).button(CChannelStrip::Mute), QStringLiteral("Mute output 3"), QStringLiteral("Unmute output 3")},
        {view.inputStrip(0).button(CChannelStrip::Mute), QStringLiteral("Mute input A"), QStringLiteral("Unmute input A")},
        {view.outputStrip(7).button(CChannelStrip::Pol), QStringLiteral("Invert the polarity of output 8"),
         QStringLiteral("Set the polarity of output 8 back to normal")},
        {view.inputStrip(3).selector(), QStringLiteral("Hide the curve of input D on the graph"),
         QStringLiteral("Show the curve of input D on the graph")},
    };
    // Each button is clicked twice, so its tip must flip to the other action and then come back.
    for (const Case &c : cases) {
        QCOMPARE(c.button->toolTip(), c.before);
        c.button->click();
        QCOMPARE(c.button->toolTip(), c.after);
        c.button->click();
        QCOMPARE(c.button->toolTip(), c.before);
    }
    QCOMPARE(view.connectionButton()->toolTip(),
             QStringLiteral("Link the screen to a unit over a serial port or the network"));
}

// For every strip, the selector's caption colour must be the one CCaptionColour::on picks for its
// fill and must reach kReadable contrast. Once the channel is hidden, the caption is black on the
// grey face.
void MdlDViewTest::selectorCaptionsReadOnTheirFaces()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    std::vector<CChannelStrip *> strips;
    for (int n = 0; n < view.inputStripCount(); ++n)
        strips.push_back(&view.inputStrip(n));
    for (int n = 0; n < view.outputStripCount(); ++n)
        strips.push_back(&view.outputStrip(n));
    for (CChannelStrip *strip : strips) {
        CXPStyleButton *selector = strip->selector();
        // the channel colours stay; the caption is the better of black and white on them
        QCOMPARE(selector->textColour(), CCaptionColour::on(selector->fillColour()));
        QVERIFY2(CCaptionColour::contrast(selector->textColour(), selector->fillColour()) >= CCaptionColour::kReadable,
                 qPrintable(strip->caption()));
        selector->click(); // hidden: grey face
        QCOMPARE(selector->textColour(), QColor(0, 0, 0));
    }
}

void MdlDViewTest::editorsHideEachOtherAsTheyOpen()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    // One placeholder widget per editor kind, indexed by the Editor value; the lambda captures e
    // by value, so each factory returns its own widget.
    std::array<QWidget, CMdlDView::EditorCount> editors;
    for (int e = 0; e < CMdlDView::EditorCount; ++e)
        view.setEditorFactory(CMdlDView::Editor(e), [&editors, e](CMdlDView *) { return &editors[e]; });

    // Limit opens the output editor on page 3 for output 5 (index 4).
    view.outputStrip(4).button(CChannelStrip::Limit)->click();
    QVERIFY(editors[CMdlDView::OutputEditor].isVisible());
    QCOMPARE(view.editorTarget(CMdlDView::OutputEditor).page, 3);
    QCOMPARE(view.editorTarget(CMdlDView::OutputEditor).channel, 4);
    view.inputStrip(1).button(CChannelStrip::Gain)->click();
    // the input editor leaves the output editor open
    QVERIFY(editors[CMdlDView::InputEditor].isVisible());
    QVERIFY(editors[CMdlDView::OutputEditor].isVisible());
    // Opening the crossover editor hides both the input and the output editors, and it gets the
    // title "Xover".
    view.outputStrip(6).button(CChannelStrip::Xover)->click();
    QVERIFY(editors[CMdlDView::OutputXoverEditor].isVisible());
    QCOMPARE(editors[CMdlDView::OutputXoverEditor].windowTitle(), QStringLiteral("Xover"));
    QVERIFY(!editors[CMdlDView::InputEditor].isVisible());
    QVERIFY(!editors[CMdlDView::OutputEditor].isVisible());
    // Delay opens the input editor on page 1 and hides the crossover editor.
    view.inputStrip(3).button(CChannelStrip::Delay)->click();
    QVERIFY(!editors[CMdlDView::OutputXoverEditor].isVisible());
    QCOMPARE(view.editorTarget(CMdlDView::InputEditor).page, 1);
    view.hideAllEditors();
    for (const QWidget &e : editors)
        QVERIFY(!e.isVisible());
}

// With no link open, sendBlock and deleteProgram return false and disconnectLink reports false. An
// input-type change is still stored in the program but queues nothing on the session.
void MdlDViewTest::sendingNeedsALink()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    QVERIFY(!view.sendBlock(CMdlDView::BlockBacklight));
    QVERIFY(!view.deleteProgram(3));
    view.inputTypeList(0)->setCurrentIndex(1);
    QCOMPARE(doc.program().inputTypeAB, 1);
    QCOMPARE(view.link().session().queue().count(), 0);
    QVERIFY(!view.disconnectLink());
}

void MdlDViewTest::grabsTheForm()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    // grab renders the shown view at its own size.
    const QImage image = view.grab().toImage();
    QCOMPARE(image.size(), view.size());
    QVERIFY(image.width() >= 1000 && image.height() >= 630);
    // When CORVANE_VIEW_PNG is set, the image is written there, and a failed save fails the test.
    const QString out = qEnvironmentVariable("CORVANE_VIEW_PNG");
    if (!out.isEmpty())
        QVERIFY(image.save(out));
}

QTEST_MAIN(MdlDViewTest)
#include "MdlDViewTest.moc"
