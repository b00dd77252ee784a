/*
 * Checks the password dialog against a CLockPassword store, opened on a password file written into
 * a temporary folder, and a CEditService whose lock state the dialog sets. init gives each test a
 * fresh folder, a fresh service and empty records, so no lock or stored password carries over
 * between tests. The open helper writes the file, opens the store on it, builds and shows the
 * dialog, and wires the message sink and the confirm prompt to the records. The prompt answers
 * with m_answer, which a test sets to false to refuse the lock.
 */
#include "DeviceSupport.h"

#include "controls/PWEdit.h"
#include "device/PassWordDlg.h"
#include "files/LockPassword.h"
#include "files/PasswordFile.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

/// The "PassWord" dialog over a password file in a fresh folder: the lock with its
/// "UnLockUp" caption, the master code, the change with its two checks, and a locked
/// dialog that only the password closes.
class PassWordDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void wrongPasswordChangesNothing();
    void lockHoldsTheDialogAndTheServiceUntilUnlocked();
    void theMasterCodeUnlocks();
    void cancelledLockOnlyEmptiesTheBox();
    void changeChecksOldAndConfirmThenNarrows();
    void boxesTakeEightLettersOrDigits();

private:
    /// A dialog over a password file holding `password`.
    std::unique_ptr<CPassWordDlg> open(const std::string &password);

    // Replaced in init, so each test writes its password file into a new, empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // One store for the whole run; open reopens it on the current folder, so it reads that test's
    // file.
    CLockPassword m_store;
    CAudio_Data m_program;
    // Rebuilt in init over m_program, so a lock set by one test is gone in the next.
    std::unique_ptr<CEditService> m_edits;
    // Texts given to the dialog's message sink, in order.
    QStringList m_said;
    // Questions given to the confirm prompt, which answers each with m_answer.
    QStringList m_asked;
    bool m_answer = true;
};

void PassWordDlgTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_edits = std::make_unique<CEditService>(m_program);
    m_said.clear();
    m_asked.clear();
    m_answer = true;
}

std::unique_ptr<CPassWordDlg> PassWordDlgTest::open(const std::string &password)
{
    const std::filesystem::path dir(m_dir->path().toStdString());
    // The file is saved before the store opens the folder, so the store reads this password.
    CPasswordFile::save(CPasswordFile::pathIn(dir), password);
    m_store.open(dir);
    auto dlg = std::make_unique<CPassWordDlg>(m_store, *m_edits);
    dlg->setMessageSink([this](const QString &text) { m_said << text; });
    dlg->setConfirmPrompt([this](const QString &text) {
        m_asked << text;
        return m_answer;
    });
    dlg->show();
    return dlg;
}

void PassWordDlgTest::wrongPasswordChangesNothing()
{
    auto dlg = open("door");
    // 212x230 is the narrow form; the change form widens it to 462x230.
    QCOMPARE(dlg->size(), QSize(212, 230));
    // "Door" against the stored "door": case counts, and a refused password asks nothing.
    dlg->passwordBox()->setText(QStringLiteral("Door"));
    dlg->lockOk()->click();
    QCOMPARE(m_said, QStringList{QStringLiteral("PassWord error!")});
    QVERIFY(m_asked.isEmpty());
    QVERIFY(!dlg->isLocked());
    QVERIFY(!m_edits->isLocked());
    QCOMPARE(dlg->lockGroup()->title(), QStringLiteral("LockUp"));
}

void PassWordDlgTest::lockHoldsTheDialogAndTheServiceUntilUnlocked()
{
    auto dlg = open("door");
    // Typed key by key, so it passes through the box's key filter as an operator's would.
    QTest::keyClicks(dlg->passwordBox(), QStringLiteral("door"));
    dlg->lockOk()->click();
    QCOMPARE(m_asked, QStringList{QStringLiteral("Do you want to LockUp Corvane?")});
    QVERIFY(dlg->isLocked());
    QVERIFY(m_edits->isLocked());
    QCOMPARE(dlg->lockGroup()->title(), QStringLiteral("UnLockUp"));
    QVERIFY(dlg->passwordBox()->text().isEmpty());

    // The close box, Escape and reject() leave it open; a wrong password too.
    QVERIFY(!dlg->close());
    QTest::keyClick(dlg->passwordBox(), Qt::Key_Escape);
    dlg->reject();
    QVERIFY(dlg->isVisible());
    dlg->passwordBox()->setText(QStringLiteral("window"));
    dlg->lockOk()->click();
    QCOMPARE(m_said, QStringList{QStringLiteral("PassWord error!")});
    QVERIFY(dlg->isVisible());
    QVERIFY(m_edits->isLocked());

    // Enter on the "OK" with the right password closes it and lifts the lock.
    dlg->passwordBox()->setText(QStringLiteral("door"));
    dlg->lockOk()->setFocus();
    // Return on the focused OK runs the unlock.
    QTest::keyClick(dlg->lockOk(), Qt::Key_Return);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(!m_edits->isLocked());
}

void PassWordDlgTest::theMasterCodeUnlocks()
{
    auto dlg = open("door");
    const QString master = QString::fromStdString(CLockPassword::masterCode());
    dlg->passwordBox()->setText(master); // it locks too
    dlg->lockOk()->click();
    QVERIFY(dlg->isLocked());
    dlg->passwordBox()->setText(master);
    dlg->lockOk()->click();
    QVERIFY(!dlg->isVisible());
    QVERIFY(!m_edits->isLocked());
    // An unlock with the master code says nothing.
    QVERIFY(m_said.isEmpty());
}

void PassWordDlgTest::cancelledLockOnlyEmptiesTheBox()
{
    auto dlg = open("door");
    // The prompt now answers no, so the right password still does not lock.
    m_answer = false;
    dlg->passwordBox()->setText(QStringLiteral("door"));
    dlg->lockOk()->click();
    QCOMPARE(m_asked.size(), 1);
    QVERIFY(!dlg->isLocked());
    QVERIFY(!m_edits->isLocked());
    QVERIFY(dlg->passwordBox()->text().isEmpty());
    QTest::keyClick(dlg->passwordBox(), Qt::Key_Escape); // Escape does nothing, even unlocked
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->close()); // unlocked, the close box closes it
}

void PassWordDlgTest::changeChecksOldAndConfirmThenNarrows()
{
    auto dlg = open("door");
    dlg->modifyButton()->click();
    QVERIFY(dlg->isWide());
    QCOMPARE(dlg->size(), QSize(462, 230));

    struct Case {
        QString oldText, newText, confirmText;
        QString said;
        bool oldEmptied, confirmEmptied;
    };
    const QString master = QString::fromStdString(CLockPassword::masterCode());
    // A wrong old password empties the old box and keeps the confirm box; a confirm that differs
    // from the new one does the opposite.
    const Case refused[] = {
        {QStringLiteral("Door"), "key1", "key1", "Old_PassWord is error!", true, false},
        {master, "key1", "key1", "Old_PassWord is error!", true, false}, // not taken as the old one
        {QStringLiteral("door"), "key1", "key2", "Confirm_PassWord is error!", false, true},
    };
    for (const Case &c : refused) {
        m_said.clear();
        dlg->oldBox()->setText(c.oldText);
        dlg->newBox()->setText(c.newText);
        dlg->confirmBox()->setText(c.confirmText);
        dlg->changeOk()->click();
        QCOMPARE(m_said, QStringList{c.said});
        QCOMPARE(dlg->oldBox()->text().isEmpty(), c.oldEmptied);
        QCOMPARE(dlg->confirmBox()->text().isEmpty(), c.confirmEmptied);
        // After every refusal the store still holds the first password.
        QCOMPARE(QString::fromStdString(m_store.password()), QStringLiteral("door"));
        QVERIFY(dlg->isWide());
    }

    m_said.clear();
    dlg->oldBox()->setText(QStringLiteral("door"));
    dlg->newBox()->setText(QStringLiteral("Gate7"));
    dlg->confirmBox()->setText(QStringLiteral("Gate7"));
    dlg->changeOk()->click();
    QVERIFY(m_said.isEmpty());
    // A successful change empties all three boxes and returns the dialog to its narrow form.
    QVERIFY(!dlg->isWide());
    QVERIFY(dlg->oldBox()->text().isEmpty() && dlg->newBox()->text().isEmpty() && dlg->confirmBox()->text().isEmpty());
    // the file holds it for the next start, and it locks now
    std::string stored;
    // Read straight from the file, not from the store.
    QVERIFY(CPasswordFile::load(m_store.path(), stored).ok());
    QCOMPARE(QString::fromStdString(stored), QStringLiteral("Gate7"));
    // The old password no longer locks.
    dlg->passwordBox()->setText(QStringLiteral("door"));
    dlg->lockOk()->click();
    QCOMPARE(m_said, QStringList{QStringLiteral("PassWord error!")});
    dlg->passwordBox()->setText(QStringLiteral("Gate7"));
    dlg->lockOk()->click();
    QVERIFY(dlg->isLocked());
}

void PassWordDlgTest::boxesTakeEightLettersOrDigits()
{
    // Opened with an empty password, since only the key filter is checked here.
    auto dlg = open("");
    for (CPWEdit *box : {dlg->passwordBox(), dlg->oldBox(), dlg->newBox(), dlg->confirmBox()}) {
        box->setFocus();
        // From "ab.c-1 2!3456789" the dot, dash, blank and "!" are dropped, leaving
        // "abc123456789", which is cut to its first eight, "abc12345".
        QTest::keyClicks(box, QStringLiteral("ab.c-1 2!3456789"));
        QCOMPARE(box->text(), QStringLiteral("abc12345"));
        QCOMPARE(box->echoMode(), QLineEdit::Password);
    }
}

QTEST_MAIN(PassWordDlgTest)
#include "PassWordDlgTest.moc"
