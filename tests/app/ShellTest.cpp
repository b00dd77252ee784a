// The application shell's start-up state, its Device and Help menus and its preset files.

#include "ShellTestSupport.h"

#include "app/AboutDlg.h"
#include "app/ChildFrm.h"
#include "views/CorvaneDoc.h"
#include "app/MainFrm.h"
#include "app/RecentFiles.h"
#include "app/ScreenChooser.h"
#include "controls/XPStyleButton.h"
#include "files/PresetFile.h"
#include "views/MdlDView.h"
#include "views/ScreenViews.h"
#include "link/ScreenRow.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Returns the frame's view as a CMdlDView, or null when the frame is null or its view is of
// another type, so callers can QVERIFY the result before using it.
CMdlDView *viewOf(CChildFrame *frame)
{
    return frame ? qobject_cast<CMdlDView *>(frame->view()) : nullptr;
}

/// Writes a preset with a recognisable name and one changed channel, through the core.
bool writePreset(const QString &path, const std::string &name)
{
    // The program keeps CAudio_Data's default values except the name and output 2's on flag, and
    // the tests later check exactly those two fields to tell a loaded preset from the factory
    // program.
    CAudio_Data program;
    program.name = name;
    program.output(2).setOnFlag(1);
    // The path goes through QFile::encodeName so the core's std::string path uses the platform's
    // file-name encoding; the function returns true only when the save result reports ok.
    return CPresetFile::save(QFile::encodeName(path).toStdString(), program).ok();
}

} // namespace

// QtTest runs each private slot as a test case and calls init before every one of them.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    // Clearing before each case keeps settings written by one case, such as recent files or
    // addresses, from reaching the next.
    void init() { m_settings.clear(); }

    void startUpShowsTheFixedMainWindowWithThe4x8Screen();
    void startUpCreatesTheMusicFolderOnlyWhenNothingHasItsName();
    void deviceMenuOffersTheThreeScreens();
    void ardenGReplacesTheScreenWithAFreshDocument();
    void aboutBoxShowsTheVersion();
    void screenshotWritesTheWindowAsPngAndFinishes();
    void openOptionLoadsThePresetIntoTheFirstScreen();
    void unreadablePresetLeavesTheProgramAndTellsTheOperator();
    void savedPresetReadsBackAndJoinsTheRecentFiles();
    void chosenRecentFileThatIsGoneLeavesTheList();
    void networkAddressStartsFromTheSettings();
    void losingEditsIsAskedFirst();
    void fileCloseLeavesTheScreenChooser();
    void titleMarksAnUnsavedProgram();

private:
    // Scope over the application settings that init clears; the network-address case also clears
    // it itself before seeding each of its rows.
    CTestSettingsScope m_settings;
};

void ShellTest::startUpShowsTheFixedMainWindowWithThe4x8Screen()
{
    // Each case builds its own fixture, so files and the app instance are not shared between
    // cases; start returns false when start-up fails.
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CMainFrame *frame = fixture.app->mainFrame();
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Arden-D Ver3.6"));
    QCOMPARE(frame->size(), QSize(1027, 680));
    QCOMPARE(frame->pos(), QPoint(0, 0));
    // Neither resizable nor maximisable.
    QCOMPARE(frame->minimumSize(), frame->maximumSize());
    // A missing maximise hint, together with equal minimum and maximum sizes, keeps the window at
    // its fixed size.
    QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(frame->objectName(), QStringLiteral("MainFrame"));

    // Start-up must leave exactly one screen in the main window.
    const QList<CChildFrame *> screens = frame->screens();
    QCOMPARE(screens.size(), 1);
    CChildFrame *child = screens.first();
    // A maximised, frameless child with no system menu and no title fills the screen area with no
    // decoration of its own.
    QVERIFY(child->isMaximized());
    QVERIFY(child->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(child->systemMenu() == nullptr);
    QVERIFY(child->windowTitle().isEmpty());
    CMdlDView *view = viewOf(child);
    QVERIFY(view);
    // The view and its frame must refer to one document, or edits made in the view would not reach
    // the frame's document.
    QCOMPARE(view->document(), child->document());
    QCOMPARE(view->layoutCode(), 0x48);
    // The whole 4x8 form is inside the screen area.
    QVERIFY(frame->mdiArea()->viewport()->width() >= view->minimumWidth());
    QVERIFY(frame->mdiArea()->viewport()->height() >= view->minimumHeight());

    // The start-up time is polled for up to ten seconds rather than read once, because it may
    // still be below zero when start returns.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.app->startupMs() >= 0, 10000);
}

void ShellTest::startUpCreatesTheMusicFolderOnlyWhenNothingHasItsName()
{
    {
        CShellFixture fixture;
        // The folder must be absent before the first start, so finding it afterwards shows that
        // start created it.
        QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral("MusicFile"))));
        QVERIFY(fixture.start());
        QVERIFY(QFileInfo(fixture.path(QStringLiteral("MusicFile"))).isDir());
        // A second start leaves the folder and what it holds as they are.
        QFile kept(fixture.path(QStringLiteral("MusicFile/kept.dia1")));
        // An empty file inside the folder marks its contents; if the second start recreated or
        // emptied the folder, the file would be gone.
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        // Resetting app destroys the first instance, so the second start runs on the same
        // directory with the folder already present.
        fixture.app.reset();
        QVERIFY(fixture.start());
        QVERIFY(QFileInfo::exists(kept.fileName()));
    }
    {
        // A file of that name stays a file.
        CShellFixture fixture;
        // A one-byte regular file takes the folder's name; start must still succeed, and the size
        // check below shows the file was neither replaced nor emptied.
        QFile file(fixture.path(QStringLiteral("MusicFile")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        QVERIFY(fixture.start());
        QVERIFY(QFileInfo(file.fileName()).isFile());
        QCOMPARE(QFileInfo(file.fileName()).size(), 1);
    }
}

void ShellTest::deviceMenuOffersTheThreeScreens()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CMainFrame *frame = fixture.app->mainFrame();
    QCOMPARE(frame->deviceMenu()->title(), QStringLiteral("&Device"));
    // Each row pairs an item's text with its enabled state, in the order the menu's actions must
    // appear.
    struct Case {
        const char *text;
        bool enabled;
    };
    const Case cases[] = {{"Arden-E", true}, {"Arden-F", true}, {"Arden-G", true}};
    const QList<QAction *> actions = frame->deviceMenu()->actions();
    // QMenu::actions also counts separators, so a count of three allows no separators or extra
    // items.
    QCOMPARE(actions.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(actions[i]->text(), QString::fromLatin1(cases[i].text));
        QCOMPARE(actions[i]->isEnabled(), cases[i].enabled);
    }
    QCOMPARE(frame->helpMenu()->actions().first()->text(), QStringLiteral("&About Arden Ver3.6..."));
    // Each item replaces the screen with its own.
    CChildFrame *small = fixture.app->openModelScreen(CCorvaneApp::Screen2x4);
    QVERIFY(small);
    QCOMPARE(frame->screens().size(), 1);
    QCOMPARE(small->screen()->row().kind, CLinkScreen::Mdl2x4);
}

void ShellTest::ardenGReplacesTheScreenWithAFreshDocument()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CMainFrame *frame = fixture.app->mainFrame();
    // QPointer becomes null when the frame is deleted, which lets the test prove that the old
    // screen was destroyed rather than only hidden.
    QPointer<CChildFrame> first = frame->screens().first();
    CMdlDView *firstView = viewOf(first);
    // Switch input A on (the factory program has it muted): the fresh screen must not inherit it.
    QCOMPARE(first->document()->program().input(0).onFlag, 0);
    // The mute button toggles input A's onFlag from 0 to 1 in the document; this is the edit the
    // fresh screen must not carry.
    firstView->inputStrip(0).button(CChannelStrip::Mute)->click();
    QCOMPARE(first->document()->program().input(0).onFlag, 1);

    // The mute left an unsaved edit, so this goes through the close question; the fixture's
    // answer, untouched here, has to let it proceed for first to become null.
    frame->deviceAction(CCorvaneApp::Screen4x8)->trigger();
    QVERIFY(first.isNull());
    const QList<CChildFrame *> screens = frame->screens();
    QCOMPARE(screens.size(), 1);
    CChildFrame *second = screens.first();
    QVERIFY(second->isMaximized());
    QVERIFY(viewOf(second));
    // onFlag is back at 0, and the button caption follows it: "Mute" for 0 here, "On" for 1 in the
    // open-option case.
    QCOMPARE(second->document()->program().input(0).onFlag, 0);
    QCOMPARE(viewOf(second)->inputStrip(0).button(CChannelStrip::Mute)->text(), QStringLiteral("Mute"));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Arden-D Ver3.6"));
    // The screen's own layout switch retitles the main window, with no document name.
    viewOf(second)->selectLayout(0x24);
    QCOMPARE(frame->windowTitle(), QStringLiteral("Arden-A Ver3.6"));
    // The child stays untitled, so only the main window shows the model name.
    QVERIFY(second->windowTitle().isEmpty());

    // After File > Close the Device menu brings a screen back.
    frame->closeAction()->trigger();
    // With no screen left, the Device menu must still be able to create one.
    QVERIFY(frame->screens().isEmpty());
    frame->deviceAction(CCorvaneApp::Screen4x8)->trigger();
    QCOMPARE(frame->screens().size(), 1);
}

void ShellTest::aboutBoxShowsTheVersion()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    QString title;
    QStringList texts;
    bool hasOk = false;
    // A zero-delay single shot runs once the event loop turns, which is inside the modal dialog's
    // own loop started by trigger; the click on OK has to end that dialog, or trigger never
    // returns.
    QTimer::singleShot(0, this, [&] {
        // The dialog is found through activeModalWidget, so it must be shown modally.
        auto *about = qobject_cast<CAboutDlg *>(QApplication::activeModalWidget());
        QVERIFY(about);
        title = about->windowTitle();
        for (QLabel *label : about->findChildren<QLabel *>())
            texts << label->text();
        for (QPushButton *button : about->findChildren<QPushButton *>()) {
            // Both "&OK" and "OK" are accepted, so a mnemonic in the caption does not matter.
            if (button->text() == QStringLiteral("&OK") || button->text() == QStringLiteral("OK")) {
                hasOk = true;
                button->click();
            }
        }
    });
    fixture.app->mainFrame()->aboutAction()->trigger();
    // These values were captured by the lambda and are compared only after trigger returns, by
    // which time the dialog has run and closed.
    QCOMPARE(title, QStringLiteral("About Arden-D Ver3.6"));
    QVERIFY(texts.contains(QStringLiteral("Arden-H 1.0")));
    QVERIFY(hasOk);
}

void ShellTest::screenshotWritesTheWindowAsPngAndFinishes()
{
    CShellFixture fixture;
    CAppOptions options;
    options.screenshotPath = fixture.path(QStringLiteral("shot.png"));
    // create builds the app without starting it, so the spy can be attached before initInstance
    // runs.
    CCorvaneApp &app = fixture.create(options);
    QSignalSpy finished(&app, &CCorvaneApp::finished);
    QVERIFY(app.initInstance());
    // finished is awaited for up to fifteen seconds; its first argument is the exit code, 0 for a
    // written picture.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
    QCOMPARE(finished.first().first().toInt(), 0);

    QImage image(options.screenshotPath);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1027, 680));
    // A painted screen, not an empty one: the black graph and the lighter controls are both there.
    QSet<QRgb> colours;
    // Sampling every seventh pixel of a 1027 by 680 image reads 147 columns by 98 rows, about
    // 14,400 pixels; more than 20 distinct colours rules out a blank or single-colour picture.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
    QVERIFY(app.startupMs() >= 0);

    // A path that cannot be written ends the run with a failure code.
    CShellFixture second;
    // The same options are reused with only the path changed; a chain of folders that do not exist
    // makes the write fail, and finished must report exit code 1.
    options.screenshotPath = second.path(QStringLiteral("no/such/folder/shot.png"));
    CCorvaneApp &failing = second.create(options);
    QSignalSpy failed(&failing, &CCorvaneApp::finished);
    QVERIFY(failing.initInstance());
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
    QCOMPARE(failed.first().first().toInt(), 1);
}

void ShellTest::openOptionLoadsThePresetIntoTheFirstScreen()
{
    CShellFixture fixture;
    const QString preset = fixture.path(QStringLiteral("show.dia1"));
    QVERIFY(writePreset(preset, "Show"));
    CAppOptions options;
    options.openPath = preset;
    // openPath makes start load the preset into the single start-up screen rather than opening a
    // second one.
    QVERIFY(fixture.start(options));
    CChildFrame *screen = fixture.app->mainFrame()->activeScreen();
    QVERIFY(screen);
    QCOMPARE(fixture.app->mainFrame()->screens().size(), 1);
    QCOMPARE(QString::fromStdString(screen->document()->program().name), QStringLiteral("Show"));
    QCOMPARE(screen->document()->program().output(2).onFlag, 1);
    // output 2's onFlag of 1 shows as "On" on its mute button, so the view was refreshed from the
    // loaded program.
    QCOMPARE(viewOf(screen)->outputStrip(2).button(CChannelStrip::Mute)->text(), QStringLiteral("On"));
    QCOMPARE(screen->document()->title(), QFileInfo(preset).absoluteFilePath());
    // A successful open records the absolute path, which the document also uses as its title, as
    // the only recent file.
    QCOMPARE(fixture.app->recentFiles().files(), QStringList{QFileInfo(preset).absoluteFilePath()});
    // messages gathers what would have been shown to the operator; an empty list means no error
    // appeared.
    QVERIFY(fixture.messages.isEmpty());

    // A preset that cannot be read: the editor still starts, with the factory program and
    // the read error; a screenshot run of it ends with a failure instead of a picture.
    CShellFixture missing;
    // The path lies in a fresh fixture's directory where no such file was written, so the open
    // must fail.
    options.openPath = missing.path(QStringLiteral("missing.dia1"));
    QVERIFY(missing.start(options));
    QCOMPARE(missing.messages.size(), 1);
    QCOMPARE(missing.messages.first().section(QLatin1Char('\n'), 0, 0), QStringLiteral("File read Error!")); // then the file and why
    QCOMPARE(QString::fromStdString(missing.app->mainFrame()->activeScreen()->document()->program().name),
             QStringLiteral("NewProgram"));
    CShellFixture shot;
    options.screenshotPath = shot.path(QStringLiteral("shot.png"));
    // With a failing open and a screenshot requested, start returns false and the exit code is 1,
    // and the absent image shows nothing was written.
    QVERIFY(!shot.start(options));
    QCOMPARE(shot.app->exitCode(), 1);
    QVERIFY(!QFileInfo::exists(options.screenshotPath));
}

void ShellTest::unreadablePresetLeavesTheProgramAndTellsTheOperator()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CChildFrame *screen = fixture.app->mainFrame()->activeScreen();
    const QString truncated = fixture.path(QStringLiteral("short.dia1"));
    QVERIFY(writePreset(truncated, "Short"));
    // A full preset cut to 100 bytes is a file that exists but ends early, unlike the missing file
    // and the folder in the table below.
    QVERIFY(QFile::resize(truncated, 100));

    struct Case {
        QString path;
        const char *why;
        const char *reason; // how the third line starts
    };
    // Each reason is only the start of the third line; the truncated case's reason ends with ": "
    // because the reader's own detail follows it.
    const Case cases[] = {
        {fixture.path(QStringLiteral("missing.dia1")), "a file that is not there", "The file does not exist."},
        {truncated, "a file that ends early", "It is not a preset this screen can read: "},
        {fixture.path(QStringLiteral("MusicFile")), "a folder", "This is a folder, not a preset file."},
    };
    for (const Case &c : cases) {
        // Clearing before each attempt makes the size check count only the message from this open.
        fixture.messages.clear();
        QVERIFY2(!fixture.app->openPresetFile(c.path), c.why);
        QCOMPARE(fixture.messages.size(), 1);
        // The screen's own message first, then which file and why.
        const QStringList lines = fixture.messages.first().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("File read Error!"));
        // The second line names the path with native separators, as the operator's platform writes
        // it.
        QCOMPARE(lines.at(1), QStringLiteral("File: ") + QDir::toNativeSeparators(c.path));
        QVERIFY2(lines.at(2).startsWith(QString::fromLatin1(c.reason)), qPrintable(lines.at(2)));
        // After each failure the program is still the factory one and the recent list stays empty.
        QCOMPARE(QString::fromStdString(screen->document()->program().name), QStringLiteral("NewProgram"));
        QVERIFY(fixture.app->recentFiles().files().isEmpty());
    }
    // A save that cannot create its file says where and why as well.
    fixture.messages.clear();
    const QString nowhere = fixture.path(QStringLiteral("no-such-folder/show.dia1"));
    QVERIFY(!fixture.app->savePresetFile(nowhere));
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages.first().section(QLatin1Char('\n'), 0, 0), QStringLiteral("MusicFile Write Error!"));
    // section with only a start index returns the third line through to the end, so the reason
    // must be the whole rest of the message.
    QCOMPARE(fixture.messages.first().section(QLatin1Char('\n'), 2),
             QStringLiteral("The folder %1 does not exist.")
                 .arg(QDir::toNativeSeparators(fixture.path(QStringLiteral("no-such-folder")))));
}

void ShellTest::savedPresetReadsBackAndJoinsTheRecentFiles()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CChildFrame *screen = fixture.app->mainFrame()->activeScreen();
    // The name is set directly on the document's program, without making an edit through the view.
    screen->document()->program().name = "Saved";
    // No extension typed: the 4x8 preset extension is added.
    const QString chosen = fixture.path(QStringLiteral("MusicFile/saved"));
    // The chooser replaces the file dialog: it receives true for a save and returns the chosen
    // path, and an empty string for anything else.
    fixture.app->setFileChooser([&](bool save) { return save ? chosen : QString(); });
    fixture.app->mainFrame()->saveAction()->trigger();
    const QString written = chosen + QStringLiteral(".dia1");
    // The factory file less the five characters "Saved" is shorter than "NewProgram".
    QCOMPARE(QFileInfo(written).size(), qint64(CPresetFile::kFactorySize) - 5);
    QCOMPARE(screen->filePath(), written);
    QCOMPARE(fixture.app->recentFiles().files(), QStringList{written});
    // The recent-file menu holds one action per entry in the list.
    QCOMPARE(fixture.app->mainFrame()->recentFileActions().size(), 1);

    CAudio_Data back;
    // The file is read back through the core, apart from the shell, to confirm the name it holds.
    QVERIFY(CPresetFile::load(QFile::encodeName(written).toStdString(), back).ok());
    QCOMPARE(back.name, std::string("Saved"));

    // A folder that cannot hold the file: the write error, and the list is unchanged.
    fixture.messages.clear();
    QVERIFY(!fixture.app->savePresetFile(fixture.path(QStringLiteral("no/such/x.dia1"))));
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages.first().section(QLatin1Char('\n'), 0, 0), QStringLiteral("MusicFile Write Error!")); // then the file and why
    // A failed save leaves the recent list as the earlier successful save made it.
    QCOMPARE(fixture.app->recentFiles().files(), QStringList{written});
}

void ShellTest::chosenRecentFileThatIsGoneLeavesTheList()
{
    CShellFixture fixture;
    const QString kept = fixture.path(QStringLiteral("kept.dia1"));
    const QString gone = fixture.path(QStringLiteral("gone.dia1"));
    QVERIFY(writePreset(kept, "Kept"));
    QVERIFY(writePreset(gone, "Gone"));
    {
        QSettings settings(QStringLiteral("Corvane"), QStringLiteral("corvane"));
        // The inner block ends before start, so QSettings writes the seeded list when it is
        // destroyed and start reads it.
        CRecentFiles seed(settings);
        seed.add(kept);
        // gone is added last and must appear as the first entry, "&1", so the newest entry comes
        // first.
        seed.add(gone);
    }
    // The file is removed after seeding, so the list names a file that no longer exists.
    QVERIFY(QFile::remove(gone));
    QVERIFY(fixture.start());
    CMainFrame *frame = fixture.app->mainFrame();
    QList<QAction *> entries = frame->recentFileActions();
    QCOMPARE(entries.size(), 2);
    QVERIFY(entries[0]->text().startsWith(QStringLiteral("&1 ")));
    QVERIFY(entries[0]->text().endsWith(QStringLiteral("gone.dia1")));

    // Choosing the gone entry shows the read error and drops that entry, leaving only kept in both
    // the list and the menu.
    entries[0]->trigger();
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages.first().section(QLatin1Char('\n'), 0, 0), QStringLiteral("File read Error!")); // then the file and why
    QCOMPARE(fixture.app->recentFiles().files(), QStringList{kept});
    QCOMPARE(frame->recentFileActions().size(), 1);

    // The remaining entry still opens, loading the program named "Kept".
    frame->recentFileActions().first()->trigger();
    QCOMPARE(QString::fromStdString(frame->activeScreen()->document()->program().name), QStringLiteral("Kept"));
}

void ShellTest::networkAddressStartsFromTheSettings()
{
    struct Case {
        // An invalid QVariant means the key is left out of the settings for that row.
        QVariant factory; // invalid = not in the settings
        QVariant last;
        const char *expected;
        const char *why;
    };
    const Case cases[] = {
        {{}, {}, "192.168.1.100", "a first start offers the unit's factory address"},
        {QStringLiteral("10.0.0.7"), {}, "10.0.0.7", "the factory address is a setting"},
        {QStringLiteral("10.0.0.7"), QStringLiteral("172.16.3.4"), "172.16.3.4", "the last address used wins"},
        {QStringLiteral("not an address"), QStringLiteral("300.1.1.1"), "192.168.1.100", "edited nonsense is not offered"},
    };
    for (const Case &c : cases) {
        // Clearing per row keeps one row's seeded values from reaching the next.
        m_settings.clear();
        {
            QSettings settings(QStringLiteral("Corvane"), QStringLiteral("corvane"));
            if (c.factory.isValid())
                settings.setValue(QStringLiteral("connect/factoryIpAddress"), c.factory);
            if (c.last.isValid())
                settings.setValue(QStringLiteral("connect/ipAddress"), c.last);
        }
        CShellFixture fixture;
        QVERIFY(fixture.start());
        // The view's network address is what the screen offers for the connection.
        QVERIFY2(viewOf(fixture.app->mainFrame()->activeScreen())->networkAddress() == QLatin1String(c.expected), c.why);
    }
    // The factory value is written where the operator can find and change it.
    QSettings settings(QStringLiteral("Corvane"), QStringLiteral("corvane"));
    m_settings.clear();
    CShellFixture fixture;
    QVERIFY(fixture.start());
    // sync reloads this instance, made before the fixture started, with the values the app wrote
    // afterwards.
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("connect/factoryIpAddress")).toString(), QStringLiteral("192.168.1.100"));
}

void ShellTest::losingEditsIsAskedFirst()
{
    // Each way a screen goes, with an edit made and the question declined, then agreed.
    enum Way { FileClose, DeviceMenu, CloseBox, Exit };
    // Each way is paired with the first line of the question it must ask.
    struct Case {
        Way way;
        const char *question;
    };
    const Case cases[] = {
        {FileClose, "Close the 4x8 screen?"},
        {DeviceMenu, "Close the 4x8 screen and open a fresh 4x8 screen?"},
        {CloseBox, "Close the 4x8 screen?"},
        {Exit, "Exit Corvane?"},
    };
    for (const Case &c : cases) {
        // Each way runs twice, with a fresh fixture each time: first declined, then agreed.
        for (const bool agree : {false, true}) {
            CShellFixture fixture;
            QVERIFY(fixture.start());
            CMainFrame *frame = fixture.app->mainFrame();
            QPointer<CChildFrame> screen = frame->activeScreen();
            // Clicking output 2's mute button marks the document as modified, which is what makes
            // a question necessary.
            viewOf(screen)->outputStrip(2).button(CChannelStrip::Mute)->click();
            // answer sets what the fixture replies to the question.
            fixture.answer = agree;

            switch (c.way) {
            case FileClose: frame->closeAction()->trigger(); break;
            case DeviceMenu: frame->deviceAction(CCorvaneApp::Screen4x8)->trigger(); break;
            case CloseBox: screen->close(); break;
            case Exit: frame->close(); break;
            }
            // Exactly one question is asked: the way's own line, then a line naming the program
            // and saying its edits will be lost.
            QCOMPARE(fixture.questions.size(), 1);
            QCOMPARE(fixture.questions.first(),
                     QString::fromLatin1(c.question)
                         + QStringLiteral("\nThe program \"NewProgram\" has edits that are not saved; they will be lost."));
            // A declined question must leave everything as it was: the same single screen, still
            // modified, in a visible window.
            if (!agree) {
                QVERIFY(screen);
                QVERIFY(frame->isVisible());
                QCOMPARE(frame->screens(), QList<CChildFrame *>{screen.data()});
                QVERIFY(screen->document()->isModified());
                continue;
            }
            if (c.way == Exit) {
                QVERIFY(!frame->isVisible());
            } else {
                // Polled, because the frame may be deleted after the call returns; only the Device
                // menu leaves a fresh screen in its place.
                QTRY_VERIFY(!screen);
                QCOMPARE(frame->screens().size(), c.way == DeviceMenu ? 1 : 0);
            }
        }
    }

    // A screen with nothing to lose goes without a question.
    CShellFixture fixture;
    QVERIFY(fixture.start());
    // A screen with no edits closes straight away, with no question asked.
    fixture.app->mainFrame()->close();
    QVERIFY(fixture.questions.isEmpty());
    QVERIFY(!fixture.app->mainFrame()->isVisible());
}

void ShellTest::fileCloseLeavesTheScreenChooser()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CMainFrame *frame = fixture.app->mainFrame();
    CScreenChooser *chooser = frame->chooser();
    // The chooser stays hidden while a screen is showing.
    QVERIFY(!chooser->isVisible());

    frame->closeAction()->trigger();
    // The start-up program has no edits, so the close asks nothing.
    QVERIFY(fixture.questions.isEmpty());
    QVERIFY(frame->screens().isEmpty());
    QVERIFY(chooser->isVisible());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Arden-D Ver3.6"));
    // One button per screen that can be built, each saying what it opens.
    int built = 0;
    // The expected number of buttons is counted from the rows that can be built, not fixed.
    for (const CScreenRow &row : CScreenRow::all())
        built += CScreenViews::canMake(row) ? 1 : 0;
    QCOMPARE(chooser->buttons().size(), built);
    // in the table's order; the 2x6 screen, which no menu item opens, is offered here
    QStringList captions;
    for (QPushButton *b : chooser->buttons()) {
        captions << b->text();
        // Every button needs a tooltip saying what it opens.
        QVERIFY(!b->toolTip().isEmpty());
    }
    QCOMPARE(captions, (QStringList{QStringLiteral("2x4 screen (Arden-E)"), QStringLiteral("2x6 screen"),
                                    QStringLiteral("3x6 screen (Arden-F)"), QStringLiteral("4x8 screen (Arden-G)")}));
    // The chooser must fit inside the visible screen area.
    QVERIFY(frame->mdiArea()->viewport()->rect().contains(chooser->geometry()));

    // The last button opens the 4x8 screen, and the chooser hides again.
    chooser->buttons().last()->click();
    QCOMPARE(frame->screens().size(), 1);
    QVERIFY(viewOf(frame->activeScreen()));
    QVERIFY(!chooser->isVisible());

    // The close box leaves it too.
    frame->activeScreen()->close();
    // Polled, because the chooser may reappear only after the close has finished.
    QTRY_VERIFY(chooser->isVisible());
}

void ShellTest::titleMarksAnUnsavedProgram()
{
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CMainFrame *frame = fixture.app->mainFrame();
    CMdlDView *view = viewOf(frame->activeScreen());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Arden-D Ver3.6"));

    // The steps run in order, each starting from the state the previous one left; a leading "*" in
    // a title marks unsaved edits.
    struct Step {
        const char *what;
        std::function<void()> act;
        const char *title;
    };
    const QString path = fixture.path(QStringLiteral("show.dia1"));
    const Step steps[] = {
        {"showing a curve is no edit", [&] { view->inputStrip(1).selector()->click(); }, "Arden-D Ver3.6"},
        {"a mute is", [&] { view->inputStrip(1).button(CChannelStrip::Mute)->click(); }, "*Arden-D Ver3.6"},
        {"saved", [&] { QVERIFY(fixture.app->savePresetFile(path)); }, "Arden-D Ver3.6"},
        {"edited again", [&] { view->outputStrip(0).button(CChannelStrip::Pol)->click(); }, "*Arden-D Ver3.6"},
        {"a preset opened over it (the operator agreed)", [&] { QVERIFY(fixture.app->openPresetFile(path)); },
         "Arden-D Ver3.6"},
        {"a layout of the screen's model menu", [&] {
             // The mute makes the program modified first, yet the expected title carries no "*"
             // after the layout is chosen from the model menu.
             view->inputStrip(0).button(CChannelStrip::Mute)->click();
             view->chooseLayout(0x24);
         }, "Arden-A Ver3.6"},
    };
    for (const Step &step : steps) {
        step.act();
        // On failure the message names the step and the title it actually found.
        QVERIFY2(frame->windowTitle() == QString::fromLatin1(step.title),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(step.what), frame->windowTitle())));
    }
}

// QTEST_MAIN supplies main for this class; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
