// corvane: the editor and live remote control of the loudspeaker processors.

#include "app/AppOptions.h"
#include "app/CorvaneApp.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

/// Qt ends the process when it finds no display; say how to start without one instead.
bool displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // A variable counts as set only when it is present and not empty.
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    // QT_QPA_PLATFORM also counts, so a run with the offscreen platform passes the check.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    // On other platforms a display is assumed.
    return true;
#endif
}

} // namespace

int main(int argc, char **argv)
{
    // Started before anything else and handed to the application, which receives the time elapsed
    // since launch.
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Checked before QApplication is built, so the hint is printed instead of Qt ending the
    // process.
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "corvane: no display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "  Start it under a virtual X server:  xvfb-run corvane --demo\n"
                     "  or without any screen:              QT_QPA_PLATFORM=offscreen corvane --screenshot FILE.png\n");
        return 1;
    }

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(CCorvaneApp::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(CCorvaneApp::kApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    CAppOptions options;
    QString error;
    // Exit code 2 means bad options and 1 means no display.
    if (!CAppOptions::parse(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "corvane: %s\n", qPrintable(error));
        return 2;
    }

    CCorvaneApp corvane(app, options, sinceStart);
    // finished(code) ends the event loop with that code.
    QObject::connect(&corvane, &CCorvaneApp::finished, &app, [](int code) { QCoreApplication::exit(code); });
    // If initialisation fails, its exit code is returned without running the loop or calling
    // exitInstance.
    if (!corvane.initInstance())
        return corvane.exitCode();
    const int rc = app.exec();
    // Runs after the loop returns; the loop's exit code becomes the process's.
    corvane.exitInstance();
    return rc;
}
