// The crossover window on the 4x8 screen: the high-pass-not-above-low-pass refusal, linked
// outputs following an edit, a drag of the graph's "H" handle showing in the output's
// column, and the columns and size the layout asks for.
#include "app/ScreenTools.h"
#include "app/Skin.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SkinComboBox.h"
#include "controls/XPStyleButton.h"
#include "controls/graph/FStatic.h"
#include "editors/XoverEditor.h"
#include "model/Audio_Data.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include <QtTest>

#include <memory>

namespace {

constexpr int kTimeoutMs = 10000; // the graph reports drags every 100 ms; CI machines are loaded

using Part = CEditService::CrossoverPart;

/// A 4x8 screen with its editors, the crossover window opened on one output.
struct Screen {
    CCorvaneDoc doc;
    CMdlDView view{&doc};

    Screen()
    {
        CScreenTools::install(view);
        view.show();
    }
    CAudio_Data &program() { return doc.program(); }
    CFilter &highPass(int n) { return program().output(n).eq.highPass(); }
    CFilter &lowPass(int n) { return program().output(n).eq.lowPass(); }
    CXoverEditor *open(int output)
    {
        view.openEditor(CProcessorView::OutputXoverEditor, {0, output, 0});
        return qobject_cast<CXoverEditor *>(view.editor(CProcessorView::OutputXoverEditor));
    }
};

/// Types a frequency into an entry and commits it with Return, as an operator does.
void typeInto(CNumEdit *entry, int hz)
{
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, QString::number(hz));
    QTest::keyClick(entry, Qt::Key_Return);
}

void drag(QWidget *widget, QPoint from, QPoint to, int steps = 8)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

QPoint centreOf(const CFilterHandles &h)
{
    return QPoint((h.handle.left + h.handle.right) / 2, (h.handle.top + h.handle.bottom) / 2);
}

} // namespace

class XoverEditorTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheTargetInGraphMode3();
    void frequencyRefusalAndReset_data();
    void frequencyRefusalAndReset();
    void linkedOutputsFollow();
    void linkedOutputKeepsItsOrder();
    void dragOfHighPassShowsInTheColumn();
    void sizeFollowsTheLayout_data();
    void sizeFollowsTheLayout();
    void channelButtonMovesTheGraph();
    void closingHidesAndFreesTheGraph();
    void grabsTheWindowAndItsHandles();
};

void XoverEditorTest::opensOnTheTargetInGraphMode3()
{
    Screen s;
    s.highPass(4).setFrequency(120);
    s.lowPass(4).setFrequency(3000);
    s.lowPass(4).setSlope(3);
    s.lowPass(4).setFamily(CFilter::Butterworth);
    // the strip's "Xover" button opens the window on its output
    s.view.outputStrip(4).button(CChannelStrip::Xover)->click();
    auto *w = qobject_cast<CXoverEditor *>(s.view.editor(CProcessorView::OutputXoverEditor));
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Xover"));
    QCOMPARE(w->currentOutput(), 4);
    QCOMPARE(s.view.graph()->mode(), int(CFStatic::Crossover));
    QCOMPARE(s.view.graph()->output(), 4);
    QCOMPARE(s.view.graph()->owner(), static_cast<QObject *>(w));
    QVERIFY(w->channelButton(4)->isSelected());
    QVERIFY(!w->channelButton(3)->isSelected());
    QCOMPARE(w->frequencyEntry(4, true)->text(), QStringLiteral("120"));
    QCOMPARE(w->frequencyEntry(4, false)->text(), QStringLiteral("3000"));
    QCOMPARE(w->slopeList(4, false)->currentText(), QStringLiteral("48dB"));
    QCOMPARE(w->familyList(4, false)->currentText(), QStringLiteral("BTWorth"));
    QCOMPARE(w->familyList(4, true)->currentText(), QStringLiteral("L_R"));
    // every output's column holds its own filters
    QCOMPARE(w->frequencyEntry(0, false)->text(), QStringLiteral("20000"));
}

void XoverEditorTest::frequencyRefusalAndReset_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("taken");
    // output 2 starts with its high-pass at 200 Hz and its low-pass at 2000 Hz
    QTest::newRow("high-pass above the low-pass") << true << 2500 << false;
    QTest::newRow("high-pass at the low-pass") << true << 2000 << true;
    QTest::newRow("high-pass below") << true << 80 << true;
    QTest::newRow("low-pass below the high-pass") << false << 150 << false;
    QTest::newRow("low-pass at the high-pass") << false << 200 << true;
    QTest::newRow("low-pass above") << false << 12000 << true;
}

void XoverEditorTest::frequencyRefusalAndReset()
{
    QFETCH(bool, highPass);
    QFETCH(int, typed);
    QFETCH(bool, taken);
    Screen s;
    s.highPass(2).setFrequency(200);
    s.lowPass(2).setFrequency(2000);
    s.program().clearChangeFlags();
    CXoverEditor *w = s.open(2);
    CFilter &edited = highPass ? s.highPass(2) : s.lowPass(2);
    CFilter &other = highPass ? s.lowPass(2) : s.highPass(2);
    const int before = edited.freq;

    typeInto(w->frequencyEntry(2, highPass), typed);

    QCOMPARE(edited.freq, taken ? typed : before);
    QCOMPARE(edited.changed, taken ? 1 : 0);
    QCOMPARE(other.freq, highPass ? 2000 : 200);
    QCOMPARE(other.changed, 0);
    // a refused value is replaced by the old one, and the operator told why
    QCOMPARE(w->frequencyEntry(2, highPass)->text(), QString::number(edited.freq));
    QCOMPARE(w->message().isEmpty(), taken);
    if (!taken)
        QVERIFY2(w->message().contains(QString::number(other.freq)), qPrintable(w->message()));
    // the spin refuses the same way: a step up from the low-pass itself is no step
    if (highPass) {
        s.highPass(2).setFrequency(2000);
        w->frequencySpin(2, true)->setPosition(2000);
        w->frequencySpin(2, true)->stepBy(1);
        QCOMPARE(s.highPass(2).freq, 2000);
        QCOMPARE(w->frequencyEntry(2, true)->text(), QStringLiteral("2000"));
    }
}

void XoverEditorTest::linkedOutputsFollow()
{
    Screen s;
    CEditService &edits = s.doc.edits();
    edits.joinGroup(CEdit::Side::Output, 3, 1); // outputs 2 and 4 (indices 1 and 3) linked
    s.program().clearChangeFlags();
    CXoverEditor *w = s.open(1);

    // slope: list and filter of the linked output follow, its change flag raised for the link
    w->slopeList(1, true)->activated(2);
    QCOMPARE(s.highPass(1).slope, 2);
    QCOMPARE(s.highPass(3).slope, 2);
    QCOMPARE(s.highPass(3).changed, 1);
    QCOMPARE(w->slopeList(3, true)->currentText(), QStringLiteral("24dB"));
    // characteristic
    w->familyList(1, false)->activated(CFilter::Bessel);
    QCOMPARE(s.lowPass(3).family, int(CFilter::Bessel));
    QCOMPARE(w->familyList(3, false)->currentText(), QStringLiteral("Bessel"));
    // frequency, typed
    typeInto(w->frequencyEntry(1, true), 90);
    QCOMPARE(s.highPass(3).freq, 90);
    QCOMPARE(w->frequencyEntry(3, true)->text(), QStringLiteral("90"));
    // an output outside the group is left alone
    QCOMPARE(s.highPass(2).freq, 20);
    QCOMPARE(s.highPass(2).slope, 0);
    QCOMPARE(s.highPass(2).changed, 0);
    // an edit on the other member comes back the same way
    typeInto(w->frequencyEntry(3, false), 4000);
    QCOMPARE(s.lowPass(1).freq, 4000);
}

void XoverEditorTest::linkedOutputKeepsItsOrder()
{
    // Guards a copy that would leave a linked output with its high-pass above its
    // low-pass (a channel that passes nothing): that output keeps its frequency.
    Screen s;
    s.doc.edits().joinGroup(CEdit::Side::Output, 1, 0);
    s.doc.edits().setCrossover(1, false, Part::Frequency, 500, false); // only output 2
    CXoverEditor *w = s.open(0);
    typeInto(w->frequencyEntry(0, true), 1000);
    QCOMPARE(s.highPass(0).freq, 1000);
    QCOMPARE(s.highPass(1).freq, 20);
    QCOMPARE(w->frequencyEntry(1, true)->text(), QStringLiteral("20"));
}

void XoverEditorTest::dragOfHighPassShowsInTheColumn()
{
    Screen s;
    s.doc.edits().joinGroup(CEdit::Side::Output, 6, 5); // outputs 6 and 7 linked
    s.lowPass(5).setFrequency(8000);
    s.lowPass(6).setFrequency(8000);
    CXoverEditor *w = s.open(5);
    CFStatic *graph = s.view.graph();
    QVERIFY(QTest::qWaitForWindowExposed(&s.view));

    const QPoint from = centreOf(graph->handlesOf(s.highPass(5)));
    drag(graph, from, QPoint(graph->map().x(150), from.y()));

    const int hz = s.highPass(5).freq;
    QVERIFY2(std::abs(hz - 150) <= 3, qPrintable(QString::number(hz)));
    // the graph reports the drag; the column and the linked output follow
    QTRY_COMPARE_WITH_TIMEOUT(w->frequencyEntry(5, true)->text(), QString::number(hz), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(s.highPass(6).freq, hz, kTimeoutMs);
    QCOMPARE(w->frequencyEntry(6, true)->text(), QString::number(hz));
    QCOMPARE(s.highPass(6).changed, 1);
    QCOMPARE(s.highPass(4).freq, 20);
}

void XoverEditorTest::sizeFollowsTheLayout_data()
{
    QTest::addColumn<int>("layoutCode");
    QTest::addColumn<int>("shown");
    QTest::newRow("2x4") << 0x24 << 4;
    QTest::newRow("2x6") << 0x26 << 6;
    QTest::newRow("4x8") << 0x48 << 8;
}

void XoverEditorTest::sizeFollowsTheLayout()
{
    QFETCH(int, layoutCode);
    QFETCH(int, shown);
    Screen s;
    s.view.selectLayout(layoutCode);
    CXoverEditor *w = s.open(0);
    QCOMPARE(w->columnCount(), 8);
    QCOMPARE(w->shownColumns(), shown);
    for (int n = 0; n < 8; ++n) {
        QCOMPARE(w->channelButton(n)->isVisible(), n < shown);
        QCOMPARE(w->frequencyEntry(n, false)->isVisible(), n < shown);
        QCOMPARE(w->slopeList(n, true)->isVisible(), n < shown);
    }
    // the last shown column fits, and nothing is left over to its right
    const QRect last = w->slopeList(shown - 1, false)->geometry();
    QVERIFY(last.right() < w->width());
    QVERIFY(w->width() - last.right() < last.width());
    // an output beyond the layout cannot be chosen
    w->selectOutput(shown);
    QCOMPARE(w->currentOutput(), 0);

    // the window of a smaller layout is narrower than that of a larger one
    if (shown > 4) {
        Screen smaller;
        smaller.view.selectLayout(0x24);
        QVERIFY(w->width() > smaller.open(0)->width());
    }
}

void XoverEditorTest::channelButtonMovesTheGraph()
{
    Screen s;
    CXoverEditor *w = s.open(0);
    QTest::mousePress(w->channelButton(3), Qt::LeftButton); // on the press, not the release
    QCOMPARE(w->currentOutput(), 3);
    QCOMPARE(s.view.graph()->output(), 3);
    QVERIFY(w->channelButton(3)->isSelected());
    QVERIFY(!w->channelButton(0)->isSelected());
    QTest::mouseRelease(w->channelButton(3), Qt::LeftButton);
    // editing another column brings the graph to that output, its filter shaded
    w->slopeList(6, false)->activated(1);
    QCOMPARE(s.view.graph()->output(), 6);
    QCOMPARE(s.view.graph()->selectedBand(), 7);
    QVERIFY(w->channelButton(6)->isSelected());
}

void XoverEditorTest::closingHidesAndFreesTheGraph()
{
    Screen s;
    CXoverEditor *w = s.open(2);
    // Return and Escape do not close it
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(w->isVisible());
    // the frame's close button does
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(s.view.graph()->mode(), int(CFStatic::Plain));
    QVERIFY(!s.view.graph()->owner());
    // it is kept, and opens again on the output it is asked for
    s.open(1);
    QCOMPARE(s.view.editor(CProcessorView::OutputXoverEditor), static_cast<QWidget *>(w));
    QVERIFY(w->isVisible());
    QCOMPARE(w->currentOutput(), 1);
}

void XoverEditorTest::grabsTheWindowAndItsHandles()
{
    // The window and the graph as the editor draws them, with its skin, on a three-way
    // program: 100 Hz / 800 Hz / 5 kHz on outputs 1-2, 3-4 and 5-6.
    CSkin skin;
    skin.initialise(qobject_cast<QApplication *>(QCoreApplication::instance()));
    Screen s;
    skin.skinMainWindow(&s.view);
    skin.skinDialogs();
    const int splits[4] = {20, 100, 800, 5000};
    for (int n = 0; n < 6; ++n) {
        const int way = n / 2;
        s.highPass(n).setFrequency(splits[way]);
        s.lowPass(n).setFrequency(way == 2 ? 20000 : splits[way + 1]);
        s.highPass(n).setSlope(2);
        s.lowPass(n).setSlope(2);
    }
    s.lowPass(0).setFamily(CFilter::Butterworth);
    s.highPass(4).setFamily(CFilter::Bessel);
    CXoverEditor *w = s.open(2);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    const QImage window = w->grab().toImage();
    const QImage graph = s.view.graph()->grab().toImage();
    QCOMPARE(window.size(), w->size());
    // the current output's button is drawn in the output's colour
    const QColor face = window.pixelColor(w->channelButton(2)->geometry().center() + QPoint(0, 3));
    const QColor colour = w->channelButton(2)->fillColour();
    QVERIFY2(std::abs(face.red() - colour.red()) + std::abs(face.green() - colour.green())
                     + std::abs(face.blue() - colour.blue()) < 60,
             qPrintable(face.name() + QLatin1Char(' ') + colour.name()));
    const QString windowPng = qEnvironmentVariable("CORVANE_XOVER_PNG");
    if (!windowPng.isEmpty())
        QVERIFY(window.save(windowPng));
    const QString graphPng = qEnvironmentVariable("CORVANE_XOVER_GRAPH_PNG");
    if (!graphPng.isEmpty())
        QVERIFY(graph.save(graphPng));
    skin.shutdown();
}

QTEST_MAIN(XoverEditorTest)
#include "XoverEditorTest.moc"
