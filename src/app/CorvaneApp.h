#pragma once

#include "app/AppOptions.h"
#include "app/ChildFrm.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

struct CScreenRow;
class CDemoUnit;
class CLockPassword;
class CProcessorView;
class CMainFrame;
class CRecentFiles;
class CSkin;
class QApplication;
class QSettings;

/// The application: starts the skin, the settings and the main window, opens the 4x8 screen,
/// makes sure the "MusicFile" preset folder exists, and carries out the menu commands. With
/// the demo option it also runs a virtual unit for the screens to connect to.
class CCorvaneApp : public QObject {
    Q_OBJECT
public:
    /// The items of the "&Device" menu, in its order: the screen rows that name a menu
    /// text, in the table's order.
    enum Screen { Screen2x4, Screen3x6, Screen4x8, ScreenCount };
    static constexpr const char *kMusicFolder = "MusicFile";
    static constexpr const char *kOrganisation = "Corvane";
    static constexpr const char *kApplication = "corvane";

    /// `sinceStart` runs from the start of the process; the start-up time is read from it.
    CCorvaneApp(QApplication &app, const CAppOptions &options, QElapsedTimer sinceStart = {},
                QObject *parent = nullptr);
    ~CCorvaneApp() override;

    /// The start-up sequence; false when the program should end (the exit code is then in
    /// exitCode()).
    bool initInstance();
    /// Closes the screens, stops the demo unit and removes the skin.
    void exitInstance();

    /// Closes the active screen, then opens a fresh one of the kind with a new document.
    /// Null for a screen that does not exist yet, or when the operator keeps the open one
    /// (it has a link or unsaved edits, and the question was declined).
    CChildFrame *openModelScreen(Screen screen);
    CChildFrame *openScreen(const CScreenRow &row);
    /// File > Close: closes the active screen after asking when that would close its link
    /// or drop unsaved edits; the screen chooser takes its place. False when kept.
    bool closeActiveScreen();
    static bool isAvailable(Screen screen);
    /// The row behind a "&Device" menu item; null past the last item.
    static const CScreenRow *menuRow(int item);

    /// Loads a preset into the active screen (opening the 4x8 screen when none is open) and puts
    /// it first in the recent-file list. False, with the screen's read error shown, when
    /// the file cannot be read; the program is then unchanged.
    bool openPresetFile(const QString &path);
    /// Saves the active screen's program to `path` ("" = where it came from, else asks).
    bool savePresetFile(const QString &path = QString());

    CMainFrame *mainFrame() const { return m_mainFrame.get(); }
    CSkin &skin() { return *m_skin; }
    CRecentFiles &recentFiles() { return *m_recent; }
    QSettings &settings() { return *m_settings; }
    CDemoUnit *demoUnit() const { return m_demo.get(); }
    /// The lock password, read from (or created as) "sn.dia" beside the "MusicFile" folder.
    CLockPassword &lockPassword() { return *m_password; }
    /// Milliseconds from the start of the process to the first painted screen; -1 before.
    qint64 startupMs() const { return m_startupMs; }
    int exitCode() const { return m_exitCode; }

    /// Failures shown to the operator; message boxes unless replaced (tests record them).
    /// A file error's message is the screen's own first line, then the file and the reason.
    void setMessageSink(std::function<void(const QString &)> sink) { m_message = std::move(sink); }
    /// Where a file dialog would ask for a path; a dialog unless replaced.
    void setFileChooser(std::function<QString(bool save)> chooser) { m_chooseFile = std::move(chooser); }
    /// Asks whether to go on when a link would be closed or unsaved edits dropped (the
    /// screens ask through it too); an OK/Cancel box unless replaced.
    void setConfirmPrompt(std::function<bool(const QString &)> prompt) { m_confirm = std::move(prompt); }

signals:
    /// The first screen has been painted once; its start-up time is known.
    void firstScreenPainted(qint64 startupMs);
    /// A run with --screenshot is done: the program should end with this code.
    void finished(int exitCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMusicFolder();
    void openPasswordFile();
    void startDemo();
    void configureView(CProcessorView *view);
    void onFirstPaint();
    void takeScreenshot();
    void showAbout();
    void openChosenFile();
    /// Closes `frame` once the operator agrees to `question` (when anything would be lost).
    bool closeScreen(CChildFrame *frame, const QString &question);
    /// The main window's title: the screen's, marked with an asterisk while its program
    /// has unsaved edits.
    void refreshTitle();
    /// Whether the main window may close: every screen's link and edits given up.
    bool confirmExit();
    /// Opening a file drops the active program's unsaved edits: ask first.
    bool confirmReplaceProgram();
    void refreshRecentMenu();
    QString chooseFile(bool save);

    QApplication &m_app;
    CAppOptions m_options;
    QElapsedTimer m_sinceStart;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<CSkin> m_skin;
    std::unique_ptr<CRecentFiles> m_recent;
    std::unique_ptr<CDemoUnit> m_demo;
    std::unique_ptr<CLockPassword> m_password;
    std::unique_ptr<CMainFrame> m_mainFrame;
    QPointer<QWidget> m_firstView;
    qint64 m_startupMs = -1;
    int m_exitCode = 0;
    std::function<void(const QString &)> m_message;
    std::function<QString(bool)> m_chooseFile;
    std::function<bool(const QString &)> m_confirm;
};
