#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

/// The editor's skin: one Qt style sheet for every window. A built-in dark skin (a sheet
/// and the matching palette, for the controls that paint from the palette) is used unless
/// a readable skin file replaces it; a skin file's sheet is drawn over the platform's palette. The sheet addresses the main window as the skin
/// object "#MainFrame" and every dialog as "#Dialog" (dialogs that carry no name of their
/// own are given that name as they are polished).
class CSkin : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kSkinFileName = "Raveri.smf";
    static constexpr const char *kMainFrameObject = "MainFrame";
    static constexpr const char *kDialogObject = "Dialog";
    /// No skin comes near this; a larger file is not a skin.
    static constexpr qint64 kMaxSkinFileBytes = 1 << 20;

    explicit CSkin(QObject *parent = nullptr);
    ~CSkin() override;

    /// Takes the application the skin is drawn on and selects the built-in skin.
    void initialise(QApplication *app);
    /// Replaces the skin by the style sheet in `path`. A missing, unreadable or non-text file
    /// (such as a skin of another program) leaves the skin as it was and returns false; the
    /// operator is not told.
    bool loadSkinFile(const QString &path);
    /// Names the main window as the skin object and draws the application with the skin.
    void skinMainWindow(QWidget *window, const QString &objectName = QString::fromLatin1(kMainFrameObject));
    /// Names every unnamed dialog as the skin object from now on.
    void skinDialogs(const QString &objectName = QString::fromLatin1(kDialogObject));
    /// Removes the skin from the application.
    void shutdown();

    QString styleSheet() const { return m_styleSheet; }
    bool isBuiltIn() const { return m_builtIn; }
    static QString builtInStyleSheet();
    static QPalette builtInPalette();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QApplication *m_app = nullptr;
    QPalette m_platformPalette;
    QString m_styleSheet;
    bool m_builtIn = true;
    bool m_applied = false;
    QString m_dialogObject;
};
