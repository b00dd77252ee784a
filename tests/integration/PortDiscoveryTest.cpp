// Port discovery: the post-processing of the records, probing, and the live listing.
#include "PtyPair.h"
#include "link/transport/PortDiscovery.h"

#include <QSerialPort>

#include <QtTest>

using Record = CPortDiscovery::Record;

// Each slot drives CPortDiscovery's static helpers, either on hand-built records or on a
// pseudo-terminal's slave path, so no real serial hardware is needed except in the live listing.
class PortDiscoveryTest : public QObject {
    Q_OBJECT
private slots:
    void recordsAreCompleted();
    void probingDropsPortsThatCannotBeOpened();
    void portInUseIsListedUnlessProbed();
    void liveListingIsConsistent();
};

void PortDiscoveryTest::recordsAreCompleted()
{
    // In each record the second field fills an empty display name (the third), and the last field
    // is the description being trimmed.
    struct Case {
        const char *what;
        Record in;
        QString displayName;
        QString description;
    };
    // Read together, the cases say a description ending in ')' is cut before its first " (",
    // unless that bracket opens the text; an empty description takes the display name. So "Dual
    // (A) port (COM3)" becomes "Dual", while "Port (A) rear" stays whole.
    const Case cases[] = {
        {"USB adapter named by its friendly name",
         {"\\\\.\\COM7", "COM7", "", 1, "USB Serial Port (COM7)"}, "COM7", "USB Serial Port"},
        {"description missing: the display name stands in",
         {"/dev/ttyS0", "ttyS0", "", 0, ""}, "ttyS0", "ttyS0"},
        {"display name already given is kept",
         {"/dev/ttyUSB0", "", "ttyUSB0", 1, "FT232R USB UART"}, "ttyUSB0", "FT232R USB UART"},
        {"a bracket at the very start is not a suffix",
         {"/dev/ttyS1", "ttyS1", "", 0, " (odd)"}, "ttyS1", " (odd)"},
        {"a bracket that does not end the text is kept",
         {"/dev/ttyS2", "ttyS2", "", 0, "Port (A) rear"}, "ttyS2", "Port (A) rear"},
        {"the description is cut at its first bracket",
         {"/dev/ttyS3", "ttyS3", "", 0, "Dual (A) port (COM3)"}, "ttyS3", "Dual"},
    };
    for (const Case &c : cases) {
        std::vector<Record> list{c.in};
        // Without probing nothing is dropped, so each case still yields one record, with its path
        // and USB flag untouched.
        CPortDiscovery::finishRecords(list, false);
        QCOMPARE(list.size(), size_t(1));
        QVERIFY2(list[0].displayName == c.displayName, c.what);
        QVERIFY2(list[0].description == c.description, c.what);
        QCOMPARE(list[0].devicePath, c.in.devicePath);
        QCOMPARE(list[0].isUsb, c.in.isUsb);
    }
}

void PortDiscoveryTest::probingDropsPortsThatCannotBeOpened()
{
    CPtyPair pty;
    QVERIFY(pty.isValid());
    std::vector<Record> list{{QStringLiteral("/dev/corvane-gone"), QStringLiteral("corvane-gone"), {}, 0, {}},
                             {pty.slavePath(), QStringLiteral("pty"), {}, 0, {}}};
    // finishRecords edits its vector in place, so the unprobed run works on a copy of the same two
    // records.
    std::vector<Record> unprobed = list;
    CPortDiscovery::finishRecords(unprobed, false);
    QCOMPARE(unprobed.size(), size_t(2));
    // Probing tries to open each path and drops the nonexistent one, keeping the pseudo-terminal.
    CPortDiscovery::finishRecords(list, true);
    QCOMPARE(list.size(), size_t(1));
    QCOMPARE(list[0].devicePath, pty.slavePath());
    QCOMPARE(list[0].displayName, QStringLiteral("pty"));
}

void PortDiscoveryTest::portInUseIsListedUnlessProbed()
{
    CPtyPair pty;
    QVERIFY(pty.isValid());
    QSerialPort holder;
    holder.setPortName(pty.slavePath());
    // The holder must already have the slave open before canOpen and the probe run; otherwise the
    // port would count as free.
    QVERIFY(holder.open(QIODevice::ReadWrite));
    QVERIFY(!CPortDiscovery::canOpen(pty.slavePath()));
    std::vector<Record> list{{pty.slavePath(), QStringLiteral("pty"), {}, 0, {}}};
    std::vector<Record> probed = list;
    CPortDiscovery::finishRecords(list, false);
    CPortDiscovery::finishRecords(probed, true);
    QCOMPARE(list.size(), size_t(1)); // listed anyway; opening it later fails
    QCOMPARE(probed.size(), size_t(0));
    holder.close();
    // Once the holder closes, the same path opens again, which shows the refusal came from the
    // holder.
    QVERIFY(CPortDiscovery::canOpen(pty.slavePath()));
}

void PortDiscoveryTest::liveListingIsConsistent()
{
    // The seeded "stale" record must be gone afterwards: enumeratePorts replaces the vector's
    // contents rather than appending to them.
    std::vector<Record> list{{QStringLiteral("stale"), {}, {}, 0, {}}};
    const QString error = CPortDiscovery::enumeratePorts(list, false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const Record &r : list) {
        QVERIFY(r.devicePath != QLatin1String("stale"));
        QVERIFY(!r.displayName.isEmpty());
        QVERIFY(!r.description.isEmpty());
        // Every listed description has already lost any trailing bracketed suffix.
        QVERIFY(!r.description.endsWith(QLatin1Char(')')) || !r.description.contains(QLatin1String(" (")));
    }
    std::vector<Record> probed;
    QVERIFY(CPortDiscovery::enumeratePorts(probed, true).isEmpty());
    // Probing only ever removes ports, so the probed listing can be no longer than the plain one.
    QVERIFY(probed.size() <= list.size());
}

QTEST_GUILESS_MAIN(PortDiscoveryTest)
#include "PortDiscoveryTest.moc"
