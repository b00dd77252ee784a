// The command line of corvane.

#include "app/AppOptions.h"

#include <QtTest>

class AppOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void parsesEachOption();
    void refusesWhatItDoesNotKnow();
};

void AppOptionsTest::parsesEachOption()
{
    CAppOptions options;
    QString error;
    // Only the program name is given: this checks every default.
    QVERIFY(CAppOptions::parse({QStringLiteral("corvane")}, options, error));
    QVERIFY(!options.demo);
    QCOMPARE(options.demoTcpPort, quint16(8899));
    QVERIFY(options.screenshotPath.isEmpty() && options.openPath.isEmpty() && !options.timing);
    QCOMPARE(options.model, QStringLiteral("4x8"));

    // The same `options` object is reused. Each value checked below therefore shows that `parse`
    // replaced the defaults read above.
    QVERIFY(CAppOptions::parse({QStringLiteral("corvane"), QStringLiteral("--demo"), QStringLiteral("--demo-port"),
                                QStringLiteral("9001"), QStringLiteral("--screenshot"), QStringLiteral("a.png"),
                                QStringLiteral("--open"), QStringLiteral("b.dia1"), QStringLiteral("--timing"),
                                QStringLiteral("--model"), QStringLiteral("3x6")},
                               options, error));
    QVERIFY(options.demo);
    QCOMPARE(options.demoTcpPort, quint16(9001));
    QCOMPARE(options.screenshotPath, QStringLiteral("a.png"));
    QCOMPARE(options.openPath, QStringLiteral("b.dia1"));
    QVERIFY(options.timing);
    QCOMPARE(options.model, QStringLiteral("3x6"));
}

void AppOptionsTest::refusesWhatItDoesNotKnow()
{
    // Each line must be refused: ports 0 and 65536, a port that is not a number, `--screenshot`
    // with no value, two models it does not take, an unknown option and a stray argument.
    const QStringList cases[] = {
        {QStringLiteral("--demo-port"), QStringLiteral("0")},
        {QStringLiteral("--demo-port"), QStringLiteral("65536")},
        {QStringLiteral("--demo-port"), QStringLiteral("port")},
        {QStringLiteral("--screenshot")},
        {QStringLiteral("--model"), QStringLiteral("4x4")},
        {QStringLiteral("--model"), QStringLiteral("0x24")},
        {QStringLiteral("--frobnicate")},
        {QStringLiteral("stray.dia1")},
    };
    for (const QStringList &arguments : cases) {
        CAppOptions options;
        // `timing` starts at true, which no case asks for.
        options.timing = true; // a refused line leaves what the caller had
        QString error;
        // The program name goes first, as in a real argument list. A failure names the case's own
        // arguments.
        QVERIFY2(!CAppOptions::parse(QStringList{QStringLiteral("corvane")} + arguments, options, error),
                 qPrintable(arguments.join(QLatin1Char(' '))));
        QVERIFY(!error.isEmpty());
        // Still true, so the refused parse did not reset the caller's options.
        QVERIFY(options.timing);
    }
}

QTEST_MAIN(AppOptionsTest)
#include "AppOptionsTest.moc"
