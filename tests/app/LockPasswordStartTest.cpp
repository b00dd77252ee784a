#include "ShellTestSupport.h"

#include "app/MainFrm.h"
#include "files/LockPassword.h"
#include "files/PasswordFile.h"
#include "views/ProcessorView.h"

#include <QFileInfo>
#include <QPushButton>
#include <QMenu>
#include <QtTest>

/// The application keeps the lock password in "sn.dia" in the folder it starts in, and its
/// screens lock with it.
class LockPasswordStartTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartCreatesTheFileAndTheNextReadsIt();

private:
    CTestSettingsScope m_settings;
};

void LockPasswordStartTest::firstStartCreatesTheFileAndTheNextReadsIt()
{
    CShellFixture fixture;
    const QString file = fixture.path(QStringLiteral("sn.dia"));
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(fixture.start());
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(fixture.app->lockPassword().password(), std::string()); // this run: the empty one
    CProcessorView *view = fixture.app->mainFrame()->activeScreen()->screen();
    QCOMPARE(view->lockPassword(), &fixture.app->lockPassword());
    // The 4x8 screen reaches the password dialog from the "&Unit" menu.
    QVERIFY(view->hasDialogRunner(CScreenRow::PasswordDialog));
    emit fixture.app->mainFrame()->unitMenu()->aboutToShow();
    QVERIFY(fixture.app->mainFrame()->unitAction(CScreenRow::PasswordDialog)->isEnabled());
    QVERIFY(!fixture.app->mainFrame()->unitAction(CScreenRow::DeviceDialog)->isEnabled());

    // The next start takes the factory default; a changed password after that.
    fixture.app.reset();
    QVERIFY(fixture.start());
    QCOMPARE(fixture.app->lockPassword().password(), CLockPassword::factoryDefault());
    QCOMPARE(fixture.app->lockPassword().change(CLockPassword::factoryDefault(), "Hall2", "Hall2"),
             CLockPassword::Change::Saved);
    fixture.app.reset();
    QVERIFY(fixture.start());
    QCOMPARE(fixture.app->lockPassword().password(), std::string("Hall2"));
}

QTEST_MAIN(LockPasswordStartTest)
#include "LockPasswordStartTest.moc"
