// The recent-file list: newest first, four at most, one entry per file, kept in the
// settings between runs.

#include "ShellTestSupport.h"

#include "app/RecentFiles.h"

#include <QSettings>
#include <QtTest>

namespace {

// Uses the same organization and application names as the direct read in removedFileLeaves, so
// both see the same stored values.
QSettings *makeSettings(QObject *parent)
{
    return new QSettings(QStringLiteral("Corvane"), QStringLiteral("corvane"), parent);
}

// Builds "/presets/<name>". No file at that path has to exist for the list to accept it.
QString abs(const QString &name)
{
    return QDir(QStringLiteral("/presets")).filePath(name);
}

} // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_settings.clear(); }

    void keepsTheNewestFourWithoutRepeats();
    void survivesARestart();
    void handEditedListIsTidiedOnRead();
    void removedFileLeaves();

private:
    CTestSettingsScope m_settings;
};

void RecentFilesTest::keepsTheNewestFourWithoutRepeats()
{
    QSettings *settings = makeSettings(this);
    // Each test process keeps its settings apart, so parallel tests cannot disturb each other.
    QVERIFY2(settings->fileName().startsWith(m_settings.path()), qPrintable(settings->fileName()));
    CRecentFiles recent(*settings);
    QCOMPARE(recent.maxFiles(), 4);
    struct Step {
        const char *add;
        QStringList expected;
    };
    const Step steps[] = {
        {"a.dia1", {abs("a.dia1")}},
        {"b.dia1", {abs("b.dia1"), abs("a.dia1")}},
        {"c.dia1", {abs("c.dia1"), abs("b.dia1"), abs("a.dia1")}},
        {"d.dia1", {abs("d.dia1"), abs("c.dia1"), abs("b.dia1"), abs("a.dia1")}},
        // The fifth pushes the oldest out.
        {"e.dia1", {abs("e.dia1"), abs("d.dia1"), abs("c.dia1"), abs("b.dia1")}},
        // A file already listed moves to the top instead of appearing twice.
        {"c.dia1", {abs("c.dia1"), abs("e.dia1"), abs("d.dia1"), abs("b.dia1")}},
        // The same file by another spelling of its path is the same entry.
        {"/presets/sub/../e.dia1", {abs("e.dia1"), abs("c.dia1"), abs("d.dia1"), abs("b.dia1")}},
    };
    // Names starting with '/' are added as written, so the non-normalized path in the last step
    // reaches add() unchanged. Other names go through abs.
    for (const Step &step : steps) {
        recent.add(QString::fromLatin1(step.add).startsWith(QLatin1Char('/')) ? QString::fromLatin1(step.add)
                                                                               : abs(QString::fromLatin1(step.add)));
        QCOMPARE(recent.files(), step.expected);
    }
    // An empty path is ignored: the list keeps its four entries.
    recent.add(QString());
    QCOMPARE(recent.files().size(), 4);
}

void RecentFilesTest::survivesARestart()
{
    {
        QSettings *settings = makeSettings(this);
        CRecentFiles recent(*settings);
        for (const char *name : {"1.dia1", "2.dia1", "3.dia1", "4.dia1", "5.dia1"})
            recent.add(abs(QString::fromLatin1(name)));
        // Deleting the QSettings writes its changes out. The second instance then reads what the
        // first stored.
        delete settings;
    }
    QSettings *settings = makeSettings(this);
    CRecentFiles again(*settings);
    // Five were added, so "1.dia1" fell off and the rest come back newest first.
    QCOMPARE(again.files(), (QStringList{abs("5.dia1"), abs("4.dia1"), abs("3.dia1"), abs("2.dia1")}));
}

void RecentFilesTest::handEditedListIsTidiedOnRead()
{
    QSettings *settings = makeSettings(this);
    // Writes the stored key directly, with an empty entry, a repeat of "a" and five distinct
    // files.
    settings->setValue(QStringLiteral("recentFiles"),
                       QStringList{abs("a"), QString(), abs("a"), abs("b"), abs("c"), abs("d"), abs("e")});
    CRecentFiles recent(*settings);
    // On read the empty entry is dropped, the second "a" collapses into the first, and the cap of
    // four drops "e".
    QCOMPARE(recent.files(), (QStringList{abs("a"), abs("b"), abs("c"), abs("d")}));
}

void RecentFilesTest::removedFileLeaves()
{
    QSettings *settings = makeSettings(this);
    CRecentFiles recent(*settings);
    recent.add(abs("a"));
    recent.add(abs("b"));
    recent.remove(abs("a"));
    QCOMPARE(recent.files(), QStringList{abs("b")});
    // A separate QSettings with the same names sees the updated list, showing that remove() writes
    // through to the settings.
    QSettings reread(QStringLiteral("Corvane"), QStringLiteral("corvane"));
    QCOMPARE(reread.value(QStringLiteral("recentFiles")).toStringList(), QStringList{abs("b")});
    recent.clear();
    // clear() also persists: a new CRecentFiles on the same settings reads an empty list.
    QVERIFY(CRecentFiles(*settings).files().isEmpty());
}

QTEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
