// File > Open on a screen linked to the virtual unit: the opened preset becomes the unit's
// running program; a preset that cannot be read changes neither the screen nor the unit.
#include "ShellTestSupport.h"

#include "app/ChildFrm.h"
#include "app/MainFrm.h"
#include "app/RecentFiles.h"
#include "files/PresetFile.h"
#include "link/transport/LinkRunner.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include "VirtualUnitServer.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// Twice the demo test's limit. Both waits here cover a full link session, one of them a program
// store.
constexpr int kLinkTimeoutMs = 60000;

// Reads a fixed 8-byte name field as Latin-1 and trims surrounding whitespace, so "Delay" padded
// with spaces still compares equal.
QString imageName(const uint8_t *field)
{
    return QString::fromLatin1(reinterpret_cast<const char *>(field), 8).trimmed();
}

} // namespace

class PresetWhileLinkedTest : public QObject {
    Q_OBJECT

private slots:
    void openedPresetReachesTheRunningProgram();

private:
    CTestSettingsScope m_settings;
};

void PresetWhileLinkedTest::openedPresetReachesTheRunningProgram()
{
    // Cleared so the recent-file list starts empty. The last check expects exactly the one good
    // preset in it.
    m_settings.clear();
    CShellFixture fixture;
    QVERIFY(fixture.start());
    CProcessorView *view = fixture.app->mainFrame()->activeScreen()->screen();
    CCorvaneDoc *doc = fixture.app->mainFrame()->activeScreen()->document();
    CVirtualUnitServer server;
    QVERIFY2(server.startTcp(), qPrintable(server.errorString()));
    view->connectNetwork(QStringLiteral("127.0.0.1"), server.tcpPort());
    // The link counts as idle when it is open, not busy, and has at most one request queued. A
    // lone queued request is tolerated.
    const auto idle = [&] { return view->isLinkOpen() && !view->isBusy() && view->link().session().queue().count() <= 1; };
    QTRY_VERIFY_WITH_TIMEOUT(idle(), kLinkTimeoutMs);

    auto preset = std::make_unique<CAudio_Data>();
    preset->name = "Arena";
    preset->output(6).name = "Delay";
    preset->input(3).name = "Crowd";
    const QString path = fixture.path(QStringLiteral("arena.dia1"));
    QVERIFY(CPresetFile::save(path.toStdString(), *preset).ok());
    QVERIFY(fixture.app->openPresetFile(path));
    // Busy right after openPresetFile returns: the store to the unit continues under the transfer
    // window, so the wait below is needed before reading the unit.
    QVERIFY(view->isBusy()); // the store runs under the transfer window
    QTRY_VERIFY_WITH_TIMEOUT(idle(), kLinkTimeoutMs);
    const CUnitProgram &running = server.state().current();
    QCOMPARE(imageName(running.outputs[6].data() + CUnitProgram::kOutName), QStringLiteral("Delay"));
    QCOMPARE(imageName(running.inputs[3].data() + CUnitProgram::kInName), QStringLiteral("Crowd"));
    QCOMPARE(QString::fromStdString(running.nameText()), QStringLiteral("Arena"));
    QCOMPARE(doc->currentProgram(), 0);
    QVERIFY(fixture.messages.isEmpty());

    // cut short: refused, and neither side changes
    const QString broken = fixture.path(QStringLiteral("broken.dia1"));
    QFile out(broken);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const std::vector<uint8_t> bytes = CPresetFile::toBytes(*preset);
    // Only the first 3000 bytes of the serialized preset are written, giving a file cut short.
    out.write(reinterpret_cast<const char *>(bytes.data()), 3000);
    out.close();
    // The screen and the unit are both snapshotted before the failing open, so the checks after it
    // prove neither changed.
    const std::vector<uint8_t> screenBefore = CPresetFile::toBytes(doc->program());
    const CUnitProgram unitBefore = running;
    QVERIFY(!fixture.app->openPresetFile(broken));
    QCOMPARE(fixture.messages.size(), 1);
    // Only the first line of the message is compared, since the message may go on with further
    // lines after it.
    QCOMPARE(fixture.messages.at(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("File read Error!"));
    QVERIFY(CPresetFile::toBytes(doc->program()) == screenBefore);
    QVERIFY(!view->isBusy());
    QVERIFY(view->link().session().queue().count() <= 1);
    QVERIFY(server.state().current() == unitBefore);
    // Only the preset that opened is listed; the refused file is not added.
    QCOMPARE(fixture.app->recentFiles().files(), QStringList{QFileInfo(path).absoluteFilePath()});
}

QTEST_MAIN(PresetWhileLinkedTest)
#include "PresetWhileLinkedTest.moc"
