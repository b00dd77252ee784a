/*
 * Drives the Connect dialog directly through its accessors. The table-driven test fixes which
 * ports are listed and which one is preselected from discovered records, extra paths and the last
 * port. Other tests cover the unit id list, and the serial and network OK buttons with the port,
 * id, typed device path or parsed address they yield. The last test covers both Cancel buttons. A
 * message sink collects refusals, so no box blocks the test.
 */
#include "views/ConnectDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Each fake record is named after the port, lives under /dev/ and is USB only when asked. An empty
// name gives a record with no display name, which the dialog must skip.
CPortDiscovery::Record port(const char *name, bool usb = false)
{
    CPortDiscovery::Record r;
    r.portName = r.displayName = QString::fromLatin1(name);
    r.devicePath = QStringLiteral("/dev/") + r.portName;
    r.isUsb = usb ? 1 : 0;
    return r;
}

// Collects the combo box's texts in order, so listing order can be compared as well as content.
QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

/// The Connect dialog's lists, its preselection and the two ways it closes.
class ConnectDlgTest : public QObject {
    Q_OBJECT

private slots:
    void preselectsAPort_data();
    void preselectsAPort();
    void offersUnitIdsOneTo250();
    void serialOkWithoutAPortIsRefused();
    void serialOkTakesThePortAndId();
    void networkOkTakesTheAddress();
    void aTypedDevicePathIsTaken();
    void cancelClosesWithoutChoice();
};

// Each row gives the discovered ports, the extra paths, the remembered last port, then the
// expected list and the preselected entry.
void ConnectDlgTest::preselectsAPort_data()
{
    QTest::addColumn<std::vector<CPortDiscovery::Record>>("ports");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("lastPort");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("selected");

    // COM1 is not USB while COM7 and COM9 are, so COM7 is the first USB port and COM1 the first
    // port overall.
    const std::vector<CPortDiscovery::Record> three = {port("COM1"), port("COM7", true), port("COM9", true)};
    // With nothing to offer, the list holds "NULL" and a remembered port that is not present is
    // ignored.
    QTest::newRow("no ports: NULL") << std::vector<CPortDiscovery::Record>{} << QStringList{} << QString("COM3")
                                    << QStringList{"NULL"} << "NULL";
    QTest::newRow("last port listed") << three << QStringList{} << "COM9" << QStringList{"COM1", "COM7", "COM9"}
                                      << "COM9";
    // COM4 is not listed, so the choice falls through to the first USB port, COM7.
    QTest::newRow("else the first USB port") << three << QStringList{} << "COM4"
                                             << QStringList{"COM1", "COM7", "COM9"} << "COM7";
    QTest::newRow("else the first") << std::vector<CPortDiscovery::Record>{port("COM2"), port("COM5")} << QStringList{}
                                    << QString() << QStringList{"COM2", "COM5"} << "COM2";
    // Extra paths are listed before the discovered ports, yet with no last port the first USB port
    // is still chosen over them.
    QTest::newRow("extra ports first, USB still wins")
        << three << QStringList{"/tmp/unit"} << QString() << QStringList{"/tmp/unit", "COM1", "COM7", "COM9"} << "COM7";
    QTest::newRow("extra port as last port") << three << QStringList{"/tmp/unit"} << "/tmp/unit"
                                             << QStringList{"/tmp/unit", "COM1", "COM7", "COM9"} << "/tmp/unit";
    QTest::newRow("only an extra port") << std::vector<CPortDiscovery::Record>{} << QStringList{"/tmp/unit"}
                                        << QString() << QStringList{"/tmp/unit"} << "/tmp/unit";
    // a record without a display name is not offered
    QTest::newRow("unnamed record skipped") << std::vector<CPortDiscovery::Record>{port(""), port("COM3")}
                                            << QStringList{} << QString() << QStringList{"COM3"} << "COM3";
}

void ConnectDlgTest::preselectsAPort()
{
    QFETCH(std::vector<CPortDiscovery::Record>, ports);
    QFETCH(QStringList, extra);
    QFETCH(QString, lastPort);
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);
    // The arguments are the discovered ports, the last port, the IP address to show and the extra
    // paths.
    CConnectDlg dlg(ports, lastPort, QStringLiteral("10.0.0.2"), extra);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Connect"));
    QCOMPARE(items(dlg.portList()), listed);
    QCOMPARE(dlg.portList()->currentText(), selected);
    QCOMPARE(dlg.portName(), selected);
}

void ConnectDlgTest::offersUnitIdsOneTo250()
{
    CConnectDlg dlg({port("COM1")}, QString(), QString::fromLatin1(CConnectDlg::kFactoryIpAddress));
    QCOMPARE(dlg.idList()->count(), 250);
    QCOMPARE(dlg.idList()->itemText(0), QStringLiteral("1"));
    QCOMPARE(dlg.idList()->itemText(249), QStringLiteral("250"));
    QCOMPARE(dlg.deviceId(), 1);
    // Ids start at 1, so combo index 41 is unit id 42.
    dlg.idList()->setCurrentIndex(41);
    QCOMPARE(dlg.deviceId(), 42);
    QCOMPARE(dlg.ipEdit()->text(), QStringLiteral("192.168.1.100"));
}

void ConnectDlgTest::serialOkWithoutAPortIsRefused()
{
    CConnectDlg dlg({}, QString(), QStringLiteral("192.168.1.100"));
    QStringList shown;
    // The sink replaces the message box, so the refusal text can be checked without a modal
    // window.
    dlg.setMessageSink([&shown](const QString &text) { shown << text; });
    dlg.show();
    dlg.serialOkButton()->click();
    QCOMPARE(shown, QStringList{"Unable to open COM-port!"});
    QVERIFY(dlg.isVisible()); // the dialog stays
    // A result of 0 means the dialog was neither accepted nor rejected.
    QCOMPARE(dlg.result(), 0);
}

void ConnectDlgTest::serialOkTakesThePortAndId()
{
    CConnectDlg dlg({port("COM1"), port("COM4")}, QString(), QStringLiteral("192.168.1.100"));
    dlg.show();
    dlg.portList()->setCurrentIndex(1);
    // Index 249 is the last id, 250.
    dlg.idList()->setCurrentIndex(249);
    dlg.serialOkButton()->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.mode(), CConnectDlg::Serial);
    QCOMPARE(dlg.portName(), QStringLiteral("COM4"));
    QCOMPARE(dlg.deviceId(), 250);
}

void ConnectDlgTest::networkOkTakesTheAddress()
{
    // Guards an address box that rewrote what was typed ("127.0.0.1:18899" became
    // 127.0.0.118) and then dialled the rewritten address.
    struct Case {
        const char *typed;
        const char *host; // nullptr: refused, the dialog stays
        quint16 port;
        const char *reason;
    };
    // An address without a port gets 8899. Leading and trailing spaces are trimmed but leading
    // zeros stay. A bracketed IPv6 address loses its brackets. Each refusal is matched by a part
    // of its error text.
    const Case cases[] = {
        {"10.1.2.30", "10.1.2.30", 8899, ""},
        {"127.0.0.1:18899", "127.0.0.1", 18899, ""},
        {" 192.168.001.100 ", "192.168.001.100", 8899, ""},
        {"unit-3.local", "unit-3.local", 8899, ""},
        {"localhost:9000", "localhost", 9000, ""},
        {"[::1]:8900", "::1", 8900, ""},
        {"300.1.2.3", nullptr, 0, "'300' in 300.1.2.3 is not a number from 0 to 255"},
        {"10.1.2", nullptr, 0, "not an address of four numbers"},
        {"10.1.2.3:0", nullptr, 0, "the port '0' is not a number from 1 to 65535"},
        {"10.1.2.3:http", nullptr, 0, "the port 'http'"},
        {"unit_3", nullptr, 0, "'_' cannot stand in a host name"},
        {"", nullptr, 0, "no address is given"},
    };
    for (const Case &c : cases) {
        // the network button works even when there is no serial port
        CConnectDlg dlg({}, QString(), QStringLiteral("192.168.1.100"));
        dlg.show();
        dlg.ipEdit()->clear();
        // keyClicks types one character at a time, as an operator would, so any rewriting done
        // while typing would show in the next check.
        QTest::keyClicks(dlg.ipEdit(), QString::fromLatin1(c.typed));
        QCOMPARE(dlg.ipEdit()->text(), QString::fromLatin1(c.typed)); // nothing is rewritten
        dlg.networkOkButton()->click();
        if (c.host) {
            QVERIFY2(dlg.result() == QDialog::Accepted, c.typed);
            QCOMPARE(dlg.mode(), CConnectDlg::Network);
            QCOMPARE(dlg.ipAddress(), QString::fromLatin1(c.host));
            QCOMPARE(dlg.tcpPort(), c.port);
            // addressText is the typed text trimmed, not the parsed host and port.
            QCOMPARE(dlg.addressText(), QString::fromLatin1(c.typed).trimmed());
        } else {
            QVERIFY2(dlg.result() == 0 && dlg.isVisible(), c.typed);
            QVERIFY2(dlg.addressError().contains(QString::fromLatin1(c.reason)), qPrintable(dlg.addressError()));
            QVERIFY(dlg.addressErrorLabel()->isVisible());
        }
    }
}

void ConnectDlgTest::aTypedDevicePathIsTaken()
{
    CConnectDlg dlg({port("COM1")}, QString(), QStringLiteral("192.168.1.100"));
    dlg.show();
    dlg.setDeviceId(7);
    // setEditText puts a path that is not in the list into the editable combo box, and the serial
    // OK must still take it.
    dlg.portList()->setEditText(QStringLiteral("/tmp/ttyCorvane"));
    dlg.serialOkButton()->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.portName(), QStringLiteral("/tmp/ttyCorvane"));
    QCOMPARE(dlg.deviceId(), 7);
}

void ConnectDlgTest::cancelClosesWithoutChoice()
{
    // The test runs once for each Cancel button, in the order findChildren returns them.
    for (int which = 0; which < 2; ++which) {
        CConnectDlg dlg({port("COM1")}, QString(), QStringLiteral("192.168.1.100"));
        dlg.show();
        QList<QPushButton *> cancels;
        for (QPushButton *b : dlg.findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Cancel"))
                cancels << b;
        // Exactly two Cancel buttons are expected.
        QCOMPARE(cancels.size(), 2);
        cancels.at(which)->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
    }
}

QTEST_MAIN(ConnectDlgTest)
#include "ConnectDlgTest.moc"
