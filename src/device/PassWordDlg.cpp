/*
 * Builds the lock dialog with fixed pixel geometry: a lock group that is always shown and a
 * password-change group shown only when the dialog is widened. onLockOk checks the typed text with
 * the password store and then either unlocks and closes, or asks the question and locks the edit
 * service. onChangeOk asks the store to change the password and reports each refusal. While
 * locked, reject, closeEvent and Escape keep the dialog open, and the destructor unlocks the
 * service. Messages and the lock question go through replaceable callbacks, set to message boxes
 * here.
 */
#include "device/PassWordDlg.h"

#include "controls/PWEdit.h"
#include "files/LockPassword.h"
#include "model/EditService.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

QLabel *label(const QString &text, QWidget *parent, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, 110, 18);
    return l;
}

} // namespace

CPassWordDlg::CPassWordDlg(CLockPassword &password, CEditService &edits, QWidget *parent)
    : QDialog(parent), m_store(password), m_edits(edits)
{
    setWindowTitle(QStringLiteral("PassWord"));
    // Both callbacks can be replaced through the setters; say and onLockOk skip a callback that is
    // empty.
    m_message = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
    m_confirm = [this](const QString &text) {
        return QMessageBox::question(this, windowTitle(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                     QMessageBox::Cancel)
               == QMessageBox::Ok;
    };

    // The left group locks and unlocks; the right one, shown when widened, changes the password.
    m_lockGroup = new QGroupBox(QStringLiteral("LockUp"), this);
    // Pixel geometry: the lock group spans x 6..206, inside the narrow width 212; the change group
    // spans 216..456, inside the wide width 462.
    m_lockGroup->setGeometry(6, 6, 200, 212);
    label(QStringLiteral("PassWord:"), m_lockGroup, 14, 30);
    m_password = new CPWEdit(m_lockGroup);
    m_password->setGeometry(14, 52, 172, 24);
    m_lockOk = new QPushButton(QStringLiteral("OK"), m_lockGroup);
    m_lockOk->setGeometry(14, 100, 172, 28);
    m_lockOk->setDefault(true);
    m_modify = new QPushButton(QStringLiteral("Modify_PassWord"), m_lockGroup);
    m_modify->setGeometry(14, 150, 172, 28);

    m_changeGroup = new QGroupBox(QStringLiteral("Modify_PassWord"), this);
    m_changeGroup->setGeometry(216, 6, 240, 212);
    label(QStringLiteral("Old_PassWod"), m_changeGroup, 10, 30);
    label(QStringLiteral("New_PassWord"), m_changeGroup, 10, 68);
    label(QStringLiteral("Confirm_PassWord"), m_changeGroup, 10, 106);
    m_old = new CPWEdit(m_changeGroup);
    m_old->setGeometry(124, 28, 106, 24);
    m_new = new CPWEdit(m_changeGroup);
    m_new->setGeometry(124, 66, 106, 24);
    m_confirmBox = new CPWEdit(m_changeGroup);
    m_confirmBox->setGeometry(124, 104, 106, 24);
    m_changeOk = new QPushButton(QStringLiteral("OK"), m_changeGroup);
    m_changeOk->setGeometry(124, 150, 106, 28);

    for (QPushButton *b : {m_lockOk, m_modify, m_changeOk})
        b->setAutoDefault(false); // Enter is handled below, by where the focus is
    for (CPWEdit *box : {m_password, m_old, m_new, m_confirmBox})
        box->setMaxLength(CPWEdit::kMaxChars);
    m_password->setToolTip(QStringLiteral("The password, or the master code"));
    m_modify->setToolTip(QStringLiteral("Show the fields that change the password"));

    connect(m_lockOk, &QPushButton::clicked, this, &CPassWordDlg::onLockOk);
    connect(m_changeOk, &QPushButton::clicked, this, &CPassWordDlg::onChangeOk);
    connect(m_modify, &QPushButton::clicked, this, [this] { setWide(true); });

    // Starts narrow: setWide(false) hides the change group and fixes the size at 212 x 230.
    move(150, 450);
    setWide(false);
}

CPassWordDlg::~CPassWordDlg()
{
    // The lock belongs to the dialog's life: a dialog that goes (the application ends)
    // leaves no service locked behind it.
    m_edits.setLocked(false);
}

void CPassWordDlg::setWide(bool wide)
{
    m_changeGroup->setVisible(wide);
    // isWide compares the width with kWideWidth, so it follows the size set here.
    setFixedSize(wide ? kWideWidth : kNarrowWidth, kHeight);
}

void CPassWordDlg::say(const QString &text)
{
    if (m_message)
        m_message(text);
}

void CPassWordDlg::onLockOk()
{
    const std::string typed = m_password->text().toStdString();
    // A wrong password is refused whether locked or not, and the box keeps what was typed.
    if (!m_store.opensLock(typed)) {
        say(QString::fromLatin1(kWrong));
        return;
    }
    // Already locked: the right password unlocks the service, clears the box and closes the
    // dialog.
    if (m_locked) {
        m_locked = false;
        m_edits.setLocked(false);
        m_password->clear();
        accept();
        return;
    }
    // Not locked: the lock takes hold only when the question is answered OK, and never when no
    // prompt is set. The dialog stays open, retitled "UnLockUp".
    if (m_confirm && m_confirm(QString::fromLatin1(kAskLock))) {
        m_locked = true;
        m_edits.setLocked(true);
        m_lockGroup->setTitle(QStringLiteral("UnLockUp"));
    }
    m_password->clear();
}

void CPassWordDlg::onChangeOk()
{
    CFileResult saved;
    // `saved` receives the store's file result; only its detail is shown, and only for SaveFailed.
    switch (m_store.change(m_old->text().toStdString(), m_new->text().toStdString(),
                           m_confirmBox->text().toStdString(), &saved)) {
    case CLockPassword::Change::OldWrong:
        say(QString::fromLatin1(kOldWrong));
        m_old->clear();
        return;
    case CLockPassword::Change::ConfirmWrong:
        say(QString::fromLatin1(kConfirmWrong));
        m_confirmBox->clear();
        return;
    case CLockPassword::Change::SaveFailed:
        // In force for this run, but the next start would use the old one: say so.
        say(QStringLiteral("The new password could not be saved.\nFile: %1\n%2\nIt holds until Corvane ends; "
                           "check that the folder can be written and change it again.")
                .arg(QDir::toNativeSeparators(QString::fromStdString(m_store.path().string())),
                     QString::fromStdString(saved.detail)));
        break;
    case CLockPassword::Change::Saved:
        break;
    }
    // Reached for Saved and SaveFailed: all three fields clear and the dialog narrows. The two
    // refusals returned above, clearing only the field that was wrong.
    m_old->clear();
    m_new->clear();
    m_confirmBox->clear();
    setWide(false);
}

void CPassWordDlg::reject()
{
    // While locked, reject does nothing, so the dialog can't be dismissed that way.
    if (!m_locked)
        QDialog::reject();
}

void CPassWordDlg::closeEvent(QCloseEvent *event)
{
    if (m_locked)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CPassWordDlg::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept(); // does nothing, locked or not
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on an "OK" acts as that button; anywhere else it moves to the next control.
        if (focusWidget() == m_lockOk)
            onLockOk();
        else if (focusWidget() == m_changeOk)
            onChangeOk();
        else
            focusNextChild();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// When the view gives no password store, no dialog opens.
void CPassWordDlg::run(CProcessorView &view)
{
    CLockPassword *password = view.lockPassword();
    if (!password)
        return;
    view.hideAllEditors();
    // The lock holds the document's edit service, and the view is the dialog's parent.
    CPassWordDlg dialog(*password, view.document()->edits(), &view);
    dialog.exec();
}
