// The equaliser editors of a screen: what they show when opened, their tabs, the graph's
// mode and drag reports while they show, and their pictures.

#include "EqTestSupport.h"

#include "app/Skin.h"
#include "controls/NumEdit.h"
#include "controls/XPStyleButton.h"
#include "controls/graph/FStatic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QtTest>

class EqEditorTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheChannelsValuesAtOnce();
    void tabsAreTheLayoutsChannels_data();
    void tabsAreTheLayoutsChannels();
    void aTabEditsItsChannel();
    void hidingOrClosingPutsTheGraphBack();
    void aBandDraggedOnTheGraphShowsInItsRow();
    void everyScreenHasBothHosts();
    void grabsTheEditors();
};

void EqEditorTest::opensOnTheChannelsValuesAtOnce()
{
    EqScreen s;
    CFilter &band = s.band(true, 2, 4);
    band.setType(CFilter::HighShelf);
    band.setFrequency(5000);
    band.setGainIndex(330);
    band.setSlope(1);

    CEqEditor &editor = s.open(true, 2);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.windowTitle(), QStringLiteral("EQ"));
    QCOMPARE(editor.tabs()->currentIndex(), 2);
    CEqBandRow &r = s.row(true, 4);
    QCOMPARE(r.freq->text(), QStringLiteral("5000"));
    QCOMPARE(r.gain->text(), QStringLiteral("3.0"));
    QVERIFY(!r.bypass->isChecked());
    QCOMPARE(r.type->currentText(), QStringLiteral("Hi -- Shf"));
    QCOMPARE(r.slope->currentText(), QStringLiteral("12"));
    QCOMPARE(r.unit->text(), QStringLiteral("dB"));
    QCOMPARE(s.row(true, 0).freq->text(), QStringLiteral("43")); // the input's first band
    QCOMPARE(s.panel(true).bandCount(), 8);
    QVERIFY(!s.row(true, 7).freq->isHidden());

    CFStatic *graph = s.view->graph();
    QCOMPARE(graph->mode(), int(CFStatic::InputEq));
    QCOMPARE(graph->input(), 2);
    QCOMPARE(graph->owner(), &editor);

    // an output has six bands: the last two columns stay empty
    CEqEditor &outputs = s.open(false, 5);
    QVERIFY(!editor.isVisible()); // one equaliser at a time
    QCOMPARE(s.panel(false).bandCount(), 6);
    QCOMPARE(s.row(false, 0).freq->text(), QStringLiteral("53"));
    QVERIFY(!s.row(false, 5).freq->isHidden());
    QVERIFY(s.row(false, 6).freq->isHidden());
    QVERIFY(s.row(false, 7).bypass->isHidden());
    QCOMPARE(graph->mode(), int(CFStatic::OutputEq));
    QCOMPARE(graph->output(), 5);
    QCOMPARE(graph->owner(), &outputs);
    // every shown column lies inside the window
    const QRect lastShown = s.row(false, 5).bypass->geometry().translated(s.panel(false).pos());
    QVERIFY(outputs.rect().contains(lastShown));
}

void EqEditorTest::tabsAreTheLayoutsChannels_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("inputTabs");
    QTest::addColumn<QStringList>("outputTabs");

    QTest::newRow("0x24") << 0x24 << QStringList{"CHA", "CHB"} << QStringList{"CH1", "CH2", "CH3", "CH4"};
    QTest::newRow("0x26") << 0x26 << QStringList{"CHA", "CHB"}
                          << QStringList{"CH1", "CH2", "CH3", "CH4", "CH5", "CH6"};
    QTest::newRow("0x48") << 0x48 << QStringList{"CHA", "CHB", "CHC", "CHD"}
                          << QStringList{"CH1", "CH2", "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"};
}

void EqEditorTest::tabsAreTheLayoutsChannels()
{
    QFETCH(int, layout);
    QFETCH(QStringList, inputTabs);
    QFETCH(QStringList, outputTabs);

    EqScreen s;
    s.open(true, 0); // made before the switch: the tabs follow on the next opening
    s.view->selectLayout(layout);
    auto captions = [](QTabBar *tabs) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts;
    };
    QCOMPARE(captions(s.open(true, 1).tabs()), inputTabs);
    QCOMPARE(captions(s.open(false, 3).tabs()), outputTabs);
    QCOMPARE(s.editor(false)->tabs()->currentIndex(), 3);
}

void EqEditorTest::aTabEditsItsChannel()
{
    EqScreen s;
    s.band(true, 3, 0).setFrequency(777);
    CEqEditor &editor = s.open(true, 0);
    QTest::mouseClick(editor.tabs(), Qt::LeftButton, Qt::NoModifier, editor.tabs()->tabRect(3).center());
    QCOMPARE(editor.channel(), 3);
    QCOMPARE(s.panel(true).channel(), 3);
    QCOMPARE(s.row(true, 0).freq->text(), QStringLiteral("777"));
    QCOMPARE(s.view->graph()->input(), 3);
    QCOMPARE(s.view->graph()->mode(), int(CFStatic::InputEq));
    // the screen's mark moves: the selector of the edited channel keeps its curve
    QCOMPARE(s.view->editorTarget(CProcessorView::InputEqEditor).channel, 3);
    s.view->inputStrip(3).selector()->click();
    QCOMPARE(s.doc.program().input(3).enabled, 1);
    s.view->inputStrip(0).selector()->click();
    QCOMPARE(s.doc.program().input(0).enabled, 0);

    // edits go to the tab's channel
    typeInto(s.row(true, 0).freq, "800");
    QCOMPARE(s.band(true, 3, 0).freq, 800);
    QCOMPARE(s.band(true, 0, 0).freq, 43);
}

void EqEditorTest::hidingOrClosingPutsTheGraphBack()
{
    EqScreen s;
    CFStatic *graph = s.view->graph();
    CEqEditor &inputs = s.open(true, 1);
    QCOMPARE(graph->mode(), int(CFStatic::InputEq));

    inputs.hide();
    QCOMPARE(graph->mode(), int(CFStatic::Plain));
    QCOMPARE(graph->owner(), nullptr);

    // Escape and Return leave it open
    s.open(true, 1);
    QTest::keyClick(&inputs, Qt::Key_Escape);
    QTest::keyClick(&inputs, Qt::Key_Return);
    QVERIFY(inputs.isVisible());

    // opening the other side's equaliser hides this one and takes the graph
    CEqEditor &outputs = s.open(false, 0);
    QVERIFY(!inputs.isVisible());
    QCOMPARE(graph->mode(), int(CFStatic::OutputEq));
    QCOMPARE(graph->owner(), &outputs);

    QVERIFY(outputs.close());
    QVERIFY(!outputs.isVisible());
    QCOMPARE(graph->mode(), int(CFStatic::Plain));
    QCOMPARE(graph->owner(), nullptr);
    QCOMPARE(graph->selectedBand(), -1);
    // the closed editor no longer holds its channel's curve on the graph
    s.view->outputStrip(0).selector()->click();
    QCOMPARE(s.doc.program().output(0).enabled, 0);

    // a layout switch hides it the same way
    s.open(false, 0);
    s.view->selectLayout(0x24);
    QCOMPARE(graph->mode(), int(CFStatic::Plain));
}

void EqEditorTest::aBandDraggedOnTheGraphShowsInItsRow()
{
    EqScreen s;
    s.link(true, 2, 0); // A and C linked, B alone
    CEqEditor &editor = s.open(true, 0);
    Q_UNUSED(editor);
    CFStatic *graph = s.view->graph();
    CFilter &band = s.band(true, 0, 2); // 200 Hz, bypassed

    const auto &h = graph->handlesOf(band).handle;
    const QPoint from((h.left + h.right) / 2, (h.top + h.bottom) / 2);
    const QPoint to(graph->map().x(1000), graph->map().y(6.0));
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(graph, from + (to - from) * i / 8);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(band.freq > 900 && band.freq < 1100);
    QCOMPARE(band.bypass, 0);

    // the graph reports within its period; the row shows the band and C follows it
    CEqBandRow &r = s.row(true, 2);
    QTRY_COMPARE_WITH_TIMEOUT(r.freq->text(), QString::number(band.freq), 5000);
    QCOMPARE(r.gain->value(), band.gainIndex());
    QVERIFY(!r.bypass->isChecked());
    QCOMPARE(s.band(true, 2, 2).freq, band.freq);
    QCOMPARE(s.band(true, 2, 2).gainIndex(), band.gainIndex());
    QCOMPARE(s.band(true, 2, 2).bandwidthIndex(), band.bandwidthIndex());
    QCOMPARE(s.band(true, 1, 2).freq, 200);
    QCOMPARE(graph->selectedBand(), 2);
}

void EqEditorTest::everyScreenHasBothHosts()
{
    // a screen that lists the editor in its row gets it without code of its own
    for (const CScreenRow &row : CScreenRow::all()) {
        for (bool isInput : {true, false}) {
            const CEqHost *host = CEqHost::of(row.kind, isInput);
            QVERIFY2(host, row.viewClass);
            QCOMPARE(host->graphMode, isInput ? int(CFStatic::InputEq) : int(CFStatic::OutputEq));
            QCOMPARE(host->tabCaption(0), QString::fromLatin1(row.kind == CLinkScreen::Mdl4x8 ? "CH" : "CH_")
                                              + (isInput ? "A" : "1"));
        }
    }
    EqScreen s(CLinkScreen::Mdl3x6);
    CEqEditor &editor = s.open(true, 2);
    QCOMPARE(editor.tabs()->count(), 3);
    QCOMPARE(editor.tabs()->tabText(2), QStringLiteral("CH_C"));
    // every band of the side lies inside the window, whatever its template's width
    const QRect last = s.row(true, 7).bypass->geometry().translated(s.panel(true).pos());
    QVERIFY(editor.rect().contains(last));
}

void EqEditorTest::grabsTheEditors()
{
    CSkin skin;
    skin.initialise(qApp);
    skin.skinDialogs();
    EqScreen s;
    CAudio_Data &p = s.doc.program();
    p.input(0).eq.filter(1).setGainIndex(360);
    p.input(0).eq.filter(4).setType(CFilter::HighShelf);
    p.input(0).eq.filter(4).setGainIndex(260);
    p.output(2).eq.filter(3).setBandwidthIndex(150);
    p.output(2).eq.filter(3).setGainIndex(390);

    struct Shot { bool isInput; int channel; const char *env; };
    for (const Shot &shot : {Shot{true, 0, "CORVANE_EQ_INPUT_PNG"}, Shot{false, 2, "CORVANE_EQ_OUTPUT_PNG"}}) {
        CEqEditor &editor = s.open(shot.isInput, shot.channel);
        const QImage image = editor.grab().toImage();
        QCOMPARE(image.size(), editor.size());
        // the skin's dark face, not a blank window
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), QColor(48, 54, 68));
        const QString out = qEnvironmentVariable(shot.env);
        if (!out.isEmpty())
            QVERIFY(image.save(out));
    }
    skin.shutdown();
}

QTEST_MAIN(EqEditorTest)
#include "EqEditorTest.moc"
