// The File menu's preset commands on each screen: its own extension on save, its program
// back on open, its own failure text; the screen the options name at start; the Device
// menu opening every screen it lists; the demo unit following the open screen's model.

#include "ShellTestSupport.h"

#include "app/ChildFrm.h"
#include "app/DemoUnit.h"
#include "VirtualUnitServer.h"
#include "app/MainFrm.h"
#include "files/FileFormats.h"
#include "link/ScreenRow.h"
#include "link/transport/LinkRunner.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTcpServer>
#include <QtTest>

namespace {

CChildFrame *active(CShellFixture &fixture) { return fixture.app->mainFrame()->activeScreen(); }

/// A port nobody listens on right now.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

class ScreenFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_settings.clear(); }
    void presetsRoundTripWithTheScreensExtension_data();
    void presetsRoundTripWithTheScreensExtension();
    void optionsPickTheFirstScreen();
    void deviceMenuOpensEveryListedScreen();
    void demoUnitFollowsTheOpenScreen();

private:
    CTestSettingsScope m_settings;
};

void ScreenFilesTest::presetsRoundTripWithTheScreensExtension_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("readError");
    QTest::newRow("2x4") << QStringLiteral("2x4") << QStringLiteral(".dia24") << QStringLiteral("  File read Error!  ");
    QTest::newRow("2x6") << QStringLiteral("2x6") << QStringLiteral(".dia26") << QStringLiteral("File read Error");
    QTest::newRow("3x6") << QStringLiteral("3x6") << QStringLiteral(".dia36") << QStringLiteral("File read Error");
}

void ScreenFilesTest::presetsRoundTripWithTheScreensExtension()
{
    QFETCH(QString, model);
    QFETCH(QString, extension);
    QFETCH(QString, readError);
    CShellFixture fixture;
    CAppOptions options;
    options.model = model;
    QVERIFY(fixture.start(options));
    CChildFrame *frame = active(fixture);
    QCOMPARE(QString::fromLatin1(frame->screen()->row().link().label), model);

    // An edit, then File > Save with a name typed without the extension.
    CCorvaneDoc *doc = frame->document();
    doc->edits().setGain(CEdit::Side::Output, 2, 321);
    doc->edits().setName(CEdit::Side::Input, 1, "Vocal");
    QVERIFY(doc->isModified());
    const QString typed = fixture.path(QStringLiteral("live"));
    fixture.app->setFileChooser([&](bool save) { return save ? typed : QString(); });
    QVERIFY(fixture.app->savePresetFile());
    const QString saved = typed + extension;
    QVERIFY2(QFileInfo::exists(saved), qPrintable(saved));
    QVERIFY(!doc->isModified());
    QVERIFY(!QFileInfo::exists(typed)); // nothing under the name as typed

    // A fresh screen of the same model, then File > Open of what was saved.
    QVERIFY(fixture.app->openScreen(frame->screen()->row()));
    frame = active(fixture);
    doc = frame->document();
    QCOMPARE(doc->program().output(2).gain, 400);
    QVERIFY(fixture.app->openPresetFile(saved));
    QCOMPARE(doc->program().output(2).gain, 321);
    QCOMPARE(QString::fromStdString(doc->program().input(1).name), QStringLiteral("Vocal"));
    QCOMPARE(doc->title(), QFileInfo(saved).absoluteFilePath());
    // the screen's own model code stays what the screen set (the file does not carry it)
    QCOMPARE(doc->program().modelCode, frame->screen()->row().link().modelCode);

    // A file that is not there: the screen's own text first, then which file and why.
    fixture.messages.clear();
    QVERIFY(!fixture.app->openPresetFile(fixture.path(QStringLiteral("gone")) + extension));
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].section(QLatin1Char('\n'), 0, 0), readError);
    QVERIFY(fixture.messages[0].contains(QStringLiteral("gone") + extension));
    QVERIFY(fixture.messages[0].contains(QStringLiteral("does not exist")));
    QCOMPARE(doc->program().output(2).gain, 321); // unchanged
}

void ScreenFilesTest::optionsPickTheFirstScreen()
{
    const QStringList models = {QStringLiteral("2x4"), QStringLiteral("2x6"), QStringLiteral("3x6"),
                                QStringLiteral("4x8")};
    for (const QString &model : models) {
        CShellFixture fixture;
        CAppOptions options;
        options.model = model;
        QVERIFY(fixture.start(options));
        QCOMPARE(fixture.app->mainFrame()->screens().size(), 1);
        QCOMPARE(QString::fromLatin1(active(fixture)->screen()->row().link().label), model);
        QCOMPARE(fixture.app->mainFrame()->windowTitle(), active(fixture)->screen()->title());
    }
}

void ScreenFilesTest::deviceMenuOpensEveryListedScreen()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    const QList<QAction *> items = fixture.app->mainFrame()->deviceMenu()->actions();
    QCOMPARE(items.size(), 3);
    const char *expected[] = {"2x4", "3x6", "4x8"}; // "Arden-E", "Arden-F", "Arden-G"
    for (int i = 0; i < items.size(); ++i) {
        QVERIFY2(items[i]->isEnabled(), qPrintable(items[i]->text()));
        items[i]->trigger();
        QCOMPARE(fixture.app->mainFrame()->screens().size(), 1);
        QCOMPARE(QString::fromLatin1(active(fixture)->screen()->row().link().label), QString::fromLatin1(expected[i]));
    }
    // A screen with a link or unsaved edits is kept unless the operator agrees.
    CVirtualUnitServer unit;
    QVERIFY2(unit.startPty(), qPrintable(unit.errorString()));
    CProcessorView *linked = active(fixture)->screen();
    QVERIFY(linked->connectSerial(unit.ptyPath(), 1));
    active(fixture)->document()->edits().setGain(CEdit::Side::Input, 0, 100);
    fixture.answer = false;
    fixture.questions.clear();
    items[0]->trigger();
    QCOMPARE(fixture.questions.size(), 1);
    QVERIFY2(fixture.questions[0].contains(QStringLiteral("will be closed")), qPrintable(fixture.questions[0]));
    QVERIFY(fixture.questions[0].contains(QStringLiteral("not saved")));
    QCOMPARE(active(fixture)->screen(), linked);
    QVERIFY(linked->isLinkOpen() || linked->link().isConnecting());
    // agreed: the link closes with the screen and the 2x4 screen opens
    fixture.answer = true;
    items[0]->trigger();
    QCOMPARE(QString::fromLatin1(active(fixture)->screen()->row().link().label), QStringLiteral("2x4"));
    unit.stop();
}

void ScreenFilesTest::demoUnitFollowsTheOpenScreen()
{
    CShellFixture fixture;
    CAppOptions options;
    options.demo = true;
    options.demoTcpPort = freePort();
    options.model = QStringLiteral("2x6");
    QVERIFY(fixture.start(options));
    CDemoUnit *demo = fixture.app->demoUnit();
    QVERIFY(demo);
    QCOMPARE(demo->model(), QStringLiteral("2x6"));
    CUnitState &state = demo->server().engine().state();
    QCOMPARE(state.outputCount(), 6);
    state.program(9).setNameText("Kept2x6");
    for (const CScreenRow *row : {&CScreenRow::of(CLinkScreen::Mdl3x6), &CScreenRow::of(CLinkScreen::Mdl2x4),
                                  &CScreenRow::of(CLinkScreen::Mdl4x8)}) {
        QVERIFY(fixture.app->openScreen(*row));
        QCOMPARE(demo->model(), QString::fromLatin1(row->link().label));
        QCOMPARE(state.inputCount(), row->inputs);
        QCOMPARE(state.outputCount(), row->outputs);
        QVERIFY(state.slotIsEmpty(9)); // another model's unit, with its own memory
    }
    // The 2x6 unit comes back with what was stored on it.
    QVERIFY(fixture.app->openScreen(CScreenRow::of(CLinkScreen::Mdl2x6)));
    QCOMPARE(QString::fromStdString(state.program(9).nameText()), QStringLiteral("Kept2x6"));
}

QTEST_MAIN(ScreenFilesTest)
#include "ScreenFilesTest.moc"
