#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CChildFrame;
class CScreenChooser;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;

/// The main window: a fixed 1027 x 680 window at the screen's top-left that cannot be
/// maximised or resized, an area for the processor screens, and the menus. Its title is the
/// application's title only. The menu commands are signals; the application acts on them.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 1027;
    static constexpr int kHeight = 680;
    static constexpr const char *kTitle = "Arden-D Ver3.6";

    /// One entry of the "&Device" menu: its text and whether its screen exists.
    struct DeviceEntry {
        QString text;
        bool available;
    };

    explicit CMainFrame(const std::vector<DeviceEntry> &devices, QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdi; }
    /// Adds the screen maximised and makes it the active one.
    void addScreen(CChildFrame *frame);
    CChildFrame *activeScreen() const;
    QList<CChildFrame *> screens() const;

    /// Rebuilds the recent-file entries of the File menu ("&1 path" ...).
    void setRecentFiles(const QStringList &files);
    QList<QAction *> recentFileActions() const { return m_recentActions; }
    /// A short note at the right of the menu bar (the demo unit's lines); empty hides it.
    void setNote(const QString &text);
    QString note() const;

    /// The panel shown in the empty screen area while no screen is open.
    CScreenChooser *chooser() const { return m_chooser; }
    /// Shows the chooser when no screen is open and hides it otherwise.
    void updateChooser();
    /// Asked before the window closes (File > Exit, the close box); false keeps it open.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *deviceMenu() const { return m_deviceMenu; }
    QMenu *helpMenu() const { return m_helpMenu; }
    /// The "&Unit" menu: every dialog a screen can run, enabled for the ones the active
    /// screen has (the 4x8 screen reaches its password dialog only here).
    QMenu *unitMenu() const { return m_unitMenu; }
    /// The "&Unit" item of a dialog (CScreenRow::Dialog).
    QAction *unitAction(int dialog) const { return m_unitActions.value(dialog); }
    /// Says which dialogs the active screen has; asked each time the "&Unit" menu opens.
    void setDialogAvailability(std::function<bool(int dialog)> available) { m_dialogAvailable = std::move(available); }
    QAction *deviceAction(int index) const { return m_deviceActions.at(index); }
    QAction *openAction() const { return m_open; }
    QAction *closeAction() const { return m_close; }
    QAction *saveAction() const { return m_save; }
    QAction *saveAsAction() const { return m_saveAs; }
    QAction *aboutAction() const { return m_about; }

signals:
    void openChosen();
    void closeChosen();
    void saveChosen();
    void saveAsChosen();
    void recentFileChosen(const QString &path);
    void deviceChosen(int index);
    void aboutChosen();
    void dialogChosen(int dialog);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus(const std::vector<DeviceEntry> &devices);

    void updateUnitMenu();

    QMdiArea *m_mdi;
    QMenu *m_unitMenu = nullptr;
    QList<QAction *> m_unitActions;
    std::function<bool(int)> m_dialogAvailable;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_deviceMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_open = nullptr;
    QAction *m_close = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_recentSeparator = nullptr;
    QAction *m_exitSeparator = nullptr;
    QAction *m_about = nullptr;
    QList<QAction *> m_deviceActions;
    QList<QAction *> m_recentActions;
    QLabel *m_note = nullptr;
    CScreenChooser *m_chooser = nullptr;
    std::function<bool()> m_closeGuard;
};
