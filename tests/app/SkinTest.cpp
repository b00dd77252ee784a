// The skin: built in unless a readable style-sheet file replaces it, drawn on the main
// window and on every dialog, removed at exit.

#include "ShellTestSupport.h"

#include "app/MainFrm.h"
#include "app/Skin.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The running application as a QApplication; the skin reads and sets the style sheet and palette
// through it.
QApplication &application()
{
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

// True only when the file opened and every byte was written, so a short write fails the check
// instead of leaving a truncated skin behind.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Two rules the probes can tell apart from the built-in sheet: dialogs whose object name is Dialog
// turn near-white, and the menu bar of the window named MainFrame turns red.
const QByteArray kLightSkin = "QDialog#Dialog { background: rgb(250, 250, 250); }\n"
                              "QMainWindow#MainFrame QMenuBar { background: rgb(200, 10, 10); }\n";

} // namespace

class SkinTest : public QObject {
    Q_OBJECT
private slots:
    // Each case starts with empty editor settings, so nothing stored by an earlier case can decide
    // which skin start-up picks.
    void init() { m_settings.clear(); }
    // Runs after every case: each case must finish with the skin shut down, which empties the
    // application style sheet; a leftover sheet would colour the next case's grabs.
    void cleanup() { QCOMPARE(application().styleSheet(), QString()); }

    void fileThatCannotServeLeavesTheBuiltInSkin_data();
    void fileThatCannotServeLeavesTheBuiltInSkin();
    void readableFileReplacesTheBuiltInSkin();
    void startUpTakesTheSkinFileOfTheCurrentDirectory();
    void dialogsAreTheDialogSkinObject();
    void builtInSkinIsDarkAndLegible();

private:
    // Built with the test object, so it is in place before any QSettings of the process, as the
    // scope requires.
    CTestSettingsScope m_settings;
};

// Each row gives a path that loadSkinFile must refuse: nothing at the path, a directory at the
// path, or a file whose content or size rules it out.
void SkinTest::fileThatCannotServeLeavesTheBuiltInSkin_data()
{
    QTest::addColumn<QByteArray>("content"); // null = no file at all
    QTest::addColumn<bool>("directory");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("a folder of that name") << QByteArray() << true;
    // A binary skin of another program must not be handed to the style-sheet parser.
    static const char binary[] = "SMF\0\x01\x02 body";
    QTest::newRow("binary with NUL bytes") << QByteArray(binary, sizeof binary - 1) << false;
    QTest::newRow("not UTF-8") << QByteArray("QWidget { color: \xff\xfe red; }") << false;
    // One byte over the limit, and only spaces, so size is the only reason to refuse it.
    QTest::newRow("larger than any skin") << QByteArray(CSkin::kMaxSkinFileBytes + 1, ' ') << false;
}

void SkinTest::fileThatCannotServeLeavesTheBuiltInSkin()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, directory);
    // A fresh directory for each row, with the file named as start-up looks for it in the current
    // directory.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Raveri.smf"));
    if (directory)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Raveri.smf")));
    else if (!content.isNull())
        QVERIFY(writeFile(path, content));

    CSkin skin;
    skin.initialise(&application());
    // After the refusal the skin stays built in; the application sheet is checked only after
    // skinMainWindow draws it, and the built-in palette then shows Window as (48, 54, 68).
    QVERIFY(!skin.loadSkinFile(path));
    QVERIFY(skin.isBuiltIn());
    QCOMPARE(skin.styleSheet(), CSkin::builtInStyleSheet());
    QMainWindow window;
    skin.skinMainWindow(&window);
    QCOMPARE(application().styleSheet(), CSkin::builtInStyleSheet());
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(48, 54, 68));
    skin.shutdown();
}

void SkinTest::readableFileReplacesTheBuiltInSkin()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Raveri.smf"));
    QVERIFY(writeFile(path, kLightSkin));
    // Read before any skin is drawn, so this is the platform's colour, used for comparison once
    // the file sheet replaces the built-in one and again after shutdown.
    const QColor platformWindow = QApplication::palette().color(QPalette::Window);

    CSkin skin;
    skin.initialise(&application());
    QMainWindow window;
    skin.skinMainWindow(&window);
    QCOMPARE(application().styleSheet(), CSkin::builtInStyleSheet());
    // Loaded after the skin is drawn: the file's sheet takes over at once, over the
    // platform's palette.
    QVERIFY(skin.loadSkinFile(path));
    QVERIFY(!skin.isBuiltIn());
    QCOMPARE(application().styleSheet(), QString::fromLatin1(kLightSkin));
    QCOMPARE(QApplication::palette().color(QPalette::Window), platformWindow);

    // A later file that cannot serve keeps the file skin already loaded.
    QVERIFY(!skin.loadSkinFile(dir.filePath(QStringLiteral("none.smf"))));
    // none.smf was never written, so this is the missing-file case arriving after a good file.
    QCOMPARE(skin.styleSheet(), QString::fromLatin1(kLightSkin));

    // Shutdown must empty the application sheet and leave the platform palette as it was before
    // the skin was drawn.
    skin.shutdown();
    QCOMPARE(application().styleSheet(), QString());
    QCOMPARE(QApplication::palette().color(QPalette::Window), platformWindow);
}

void SkinTest::startUpTakesTheSkinFileOfTheCurrentDirectory()
{
    {
        // The skin file is written into the fixture's temporary current directory before start, so
        // initInstance finds it there.
        CShellFixture fixture;
        QVERIFY(writeFile(fixture.path(QStringLiteral("Raveri.smf")), kLightSkin));
        QVERIFY(fixture.start());
        QVERIFY(!fixture.app->skin().isBuiltIn());
        QCOMPARE(application().styleSheet(), QString::fromLatin1(kLightSkin));
        // The main window is drawn with the file's "MainFrame" rule.
        const QImage image = fixture.app->mainFrame()->grab().toImage();
        // Two pixels in from the top-right corner of the main frame, a spot the menu bar covers;
        // red there shows the file's MainFrame rule reached the window.
        QCOMPARE(QColor(image.pixel(image.width() - 2, 2)), QColor(200, 10, 10));
        QVERIFY(fixture.messages.isEmpty());
    }
    {
        // A new fixture has its own empty current directory, so there is no skin file and the
        // built-in skin serves.
        CShellFixture fixture;
        QVERIFY(fixture.start());
        QVERIFY(fixture.app->skin().isBuiltIn());
        QCOMPARE(application().styleSheet(), CSkin::builtInStyleSheet());
        QVERIFY(fixture.messages.isEmpty());
        // exitInstance is the exit path; the empty sheet afterwards shows that it removed the skin
        // before the fixture destroys the app.
        fixture.app->exitInstance();
        QCOMPARE(application().styleSheet(), QString());
    }
}

void SkinTest::dialogsAreTheDialogSkinObject()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Raveri.smf"));
    QVERIFY(writeFile(path, kLightSkin));
    CSkin skin;
    skin.initialise(&application());
    QVERIFY(skin.loadSkinFile(path));
    // skinDialogs is called after the file is loaded; dialogs are named when they are polished,
    // and grab polishes them.
    skin.skinDialogs();

    QDialog plain;
    plain.resize(60, 40);
    QDialog named;
    named.setObjectName(QStringLiteral("CopyDlg"));
    named.resize(60, 40);
    const QImage plainImage = plain.grab().toImage();
    const QImage namedImage = named.grab().toImage();
    QCOMPARE(plain.objectName(), QStringLiteral("Dialog"));
    // (30, 20) is the centre of the 60×40 dialog.
    QCOMPARE(QColor(plainImage.pixel(30, 20)), QColor(250, 250, 250));
    // A dialog with a name of its own keeps it, and the "#Dialog" rule passes it by.
    QCOMPARE(named.objectName(), QStringLiteral("CopyDlg"));
    QVERIFY(QColor(namedImage.pixel(30, 20)) != QColor(250, 250, 250));

    skin.shutdown();
    QDialog after;
    // Without polishing, the name would be empty whether or not dialogs were still being named, so
    // the check would prove nothing.
    after.ensurePolished();
    QVERIFY(after.objectName().isEmpty());
}

void SkinTest::builtInSkinIsDarkAndLegible()
{
    CSkin skin;
    skin.initialise(&application());
    skin.skinDialogs();
    QDialog dialog;
    auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
    button->setGeometry(10, 10, 60, 24);
    dialog.resize(120, 60);
    const QImage image = dialog.grab().toImage();
    // (100, 50) lies in the dialog but right of and below the button, which ends at x = 70 and y =
    // 34, so it shows the built-in dialog background.
    QCOMPARE(QColor(image.pixel(100, 50)), QColor(48, 54, 68));
    // The caption stands out from the button face.
    const QColor face = image.pixel(14, 14);
    // The lightest pixel anywhere in the button rectangle 10..69 × 10..33 is taken as the
    // caption's; lightness runs from 0 to 255, so a gap over 100 is a strong contrast.
    int brightest = 0;
    for (int y = 10; y < 34; ++y)
        for (int x = 10; x < 70; ++x)
            brightest = std::max(brightest, QColor(image.pixel(x, y)).lightness());
    QVERIFY2(brightest - face.lightness() > 100, qPrintable(QStringLiteral("%1 vs %2").arg(brightest).arg(face.lightness())));
    skin.shutdown();
}

QTEST_MAIN(SkinTest)
#include "SkinTest.moc"
