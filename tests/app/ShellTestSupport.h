#pragma once

#include "app/AppOptions.h"
#include "app/CorvaneApp.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

/// Settings in the test scope: Qt's test mode, and a folder of this test process's own,
/// since the test executables run in parallel and would otherwise share one settings file.
/// Make one before the first QSettings of the process.
class CTestSettingsScope {
public:
    CTestSettingsScope()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    /// Empties the editor's settings before a case.
    void clear() const
    {
        QSettings settings(QString::fromLatin1(CCorvaneApp::kOrganisation), QString::fromLatin1(CCorvaneApp::kApplication));
        settings.clear();
        settings.sync();
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

/// The editor started in a fresh temporary current directory, as a user starts it in a
/// folder; the directory and the previous current directory come back afterwards.
class CShellFixture {
public:
    CShellFixture() : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
    }
    ~CShellFixture()
    {
        app.reset();
        QDir::setCurrent(m_previous);
    }
    CShellFixture(const CShellFixture &) = delete;
    CShellFixture &operator=(const CShellFixture &) = delete;

    /// Creates the application; start() runs its start-up.
    CCorvaneApp &create(const CAppOptions &options = {})
    {
        app = std::make_unique<CCorvaneApp>(*static_cast<QApplication *>(QCoreApplication::instance()), options);
        app->setMessageSink([this](const QString &text) { messages << text; });
        app->setConfirmPrompt([this](const QString &text) {
            questions << text;
            return answer;
        });
        return *app;
    }
    bool start(const CAppOptions &options = {})
    {
        return create(options).initInstance();
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QDir dir() const { return QDir(m_dir.path()); }

    std::unique_ptr<CCorvaneApp> app;
    QStringList messages;
    /// The questions asked before something would be lost, and the answer each gets.
    QStringList questions;
    bool answer = true;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
