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

/// Settings in the test scope, emptied before each case.
inline void clearTestSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings settings(QString::fromLatin1(CCorvaneApp::kOrganisation), QString::fromLatin1(CCorvaneApp::kApplication));
    settings.clear();
    settings.sync();
}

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

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
