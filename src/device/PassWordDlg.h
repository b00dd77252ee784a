#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class CEditService;
class CLockPassword;
class CPWEdit;
class CProcessorView;
class QGroupBox;
class QPushButton;

/// The "PassWord" dialog: locks the editor, and changes the lock password. Locked, it
/// stays on screen - its close box and Escape do nothing - and the program's edit service
/// refuses every edit until the password or the master code is typed; then it closes.
/// Nothing is sent to the unit. The "Modify_PassWord" button widens it to show the change
/// fields; a change that is saved narrows it again.
class CPassWordDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kWrong = "PassWord error!";
    static constexpr const char *kAskLock = "Do you want to LockUp Corvane?";
    static constexpr const char *kOldWrong = "Old_PassWord is error!";
    static constexpr const char *kConfirmWrong = "Confirm_PassWord is error!";
    static constexpr int kNarrowWidth = 212, kWideWidth = 462, kHeight = 230;

    /// `edits` is the service that the lock holds; `password` outlives the dialog.
    CPassWordDlg(CLockPassword &password, CEditService &edits, QWidget *parent = nullptr);
    ~CPassWordDlg() override;

    void setMessageSink(std::function<void(const QString &)> sink) { m_message = std::move(sink); }
    /// Asks the lock question; OK/Cancel box unless replaced.
    void setConfirmPrompt(std::function<bool(const QString &)> prompt) { m_confirm = std::move(prompt); }

    bool isLocked() const { return m_locked; }
    bool isWide() const { return width() >= kWideWidth; }

    CPWEdit *passwordBox() const { return m_password; }
    CPWEdit *oldBox() const { return m_old; }
    CPWEdit *newBox() const { return m_new; }
    CPWEdit *confirmBox() const { return m_confirmBox; }
    QGroupBox *lockGroup() const { return m_lockGroup; }
    QPushButton *lockOk() const { return m_lockOk; }
    QPushButton *modifyButton() const { return m_modify; }
    QPushButton *changeOk() const { return m_changeOk; }

    /// Runs the dialog for the screen with the application's password.
    static void run(CProcessorView &view);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onLockOk();
    void onChangeOk();
    void setWide(bool wide);
    void say(const QString &text);

    CLockPassword &m_store;
    CEditService &m_edits;
    bool m_locked = false;
    std::function<void(const QString &)> m_message;
    std::function<bool(const QString &)> m_confirm;

    QGroupBox *m_lockGroup;
    QGroupBox *m_changeGroup;
    CPWEdit *m_password, *m_old, *m_new, *m_confirmBox;
    QPushButton *m_lockOk, *m_modify, *m_changeOk;
};
