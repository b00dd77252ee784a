// "listing FILE --pdf OUT": the printed pages as a PDF, written without a display, and a
// one-line "Error!" with exit 1 when the file cannot be written.
#include "CliRunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

/// Runs corvane-cli in `folder` as on a machine without any display.
CCliRun runHeadless(const QString &folder, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(CORVANE_CLI_PATH), arguments);
    CCliRun result;
    if (!process.waitForStarted(60000) || !process.waitForFinished(120000)
        || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

int pdfPages(const QByteArray &bytes)
{
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(bytes)); it.hasNext(); it.next())
        ++count;
    return count;
}

QString folderOf(const CCliRunner &cli) { return cli.path(QStringLiteral(".")); }

} // namespace

TEST(CliListingPdf, WritesThePrintedPagesWithoutADisplay)
{
    CCliRunner cli;
    ASSERT_EQ(cli.run({"new", "factory.dia1"}).exitCode, 0);
    struct Case {
        QStringList options;
        bool spansPages; // the 4x8 listing's 73 rows take more than one A4 page
    } cases[] = {
        {{}, true},
        {{"--variant", "3", "--layout", "0x24"}, true},
        {{"--variant", "0"}, false},
        {{"--variant", "2"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const CCliRun run = runHeadless(folderOf(cli), QStringList{"listing", "factory.dia1", "--pdf", "out.pdf"} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, ""); // the pages go to the file, not the terminal
        const int pages = pdfPages(cli.readFile("out.pdf"));
        ASSERT_GT(pages, 0) << "not a whole PDF";
        EXPECT_EQ(pages > 1, c.spansPages) << pages << " pages";
    }
}

TEST(CliListingPdf, UnwritableOutputFailsWithOneLine)
{
    CCliRunner cli;
    ASSERT_EQ(cli.run({"new", "factory.dia1"}).exitCode, 0);
    const CCliRun run = runHeadless(folderOf(cli), {"listing", "factory.dia1", "--pdf", "/nonexistent-corvane-folder/out.pdf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err; // one line
    EXPECT_NE(run.err.find("Error!"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("/nonexistent-corvane-folder/out.pdf"), std::string::npos) << run.err;

    // an unreadable preset is still the file's own error, before any PDF is started
    const CCliRun missing = runHeadless(folderOf(cli), {"listing", "missing.dia1", "--pdf", "out.pdf"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(cli.exists("out.pdf"));
}
