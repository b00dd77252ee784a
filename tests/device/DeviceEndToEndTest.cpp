#include "DeviceSupport.h"

#include "controls/CharEdit.h"
#include "device/CopyDlg.h"
#include "device/InterfaceDlg.h"

#include "VirtualUnitServer.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <cstring>

namespace {
constexpr int kLinkTimeoutMs = 30000; // a connect read takes about 1.5 s on an idle machine

int outputGain(const CUnitProgram &program, int n)
{
    return CUnitProgram::word(program.outputs[n].data() + CUnitProgram::kOutGain);
}
} // namespace

/// The dialogs against the virtual unit over a pseudo-terminal: what they send ends up in
/// the unit's memory.
class DeviceEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void copyAndSystemSettingsReachTheUnit();
};

void DeviceEndToEndTest::copyAndSystemSettingsReachTheUnit()
{
    CVirtualUnitServer server;
    QVERIFY2(server.startPty(), qPrintable(server.errorString()));
    CUnitProgram &unit = server.state().current();
    unit.setNameText("Arena");
    // output 1 differs from output 6 in gain and polarity; output 6 is muted
    const int gain6 = outputGain(unit, 5);
    unit.outputs[0][CUnitProgram::kOutGain] = static_cast<uint8_t>(unit.outputs[0][CUnitProgram::kOutGain] - 120);
    unit.outputs[0][CUnitProgram::kOutPolarity] = 1;
    unit.outputs[5][CUnitProgram::kOutOn] = 0;
    std::array<uint8_t, CUnitProgram::kChannelNameSize> name6{};
    std::memcpy(name6.data(), unit.outputs[5].data() + CUnitProgram::kOutName, name6.size());

    DeviceScreen s;
    s.view->show();
    QVERIFY(s.view->connectSerial(server.ptyPath(), 1));
    // the unit's program is in once the document takes its name and the transfer is over
    QTRY_COMPARE_WITH_TIMEOUT(s.doc.title(), QStringLiteral("Arena"), kLinkTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!s.view->isBusy() && s.view->isEnabled(), kLinkTimeoutMs);
    QCOMPARE(s.doc.program().output(0).polarity, 1);

    // Copy output 1 onto output 6.
    {
        CCopyDlg copy(*s.view);
        copy.setMessageSink([&s](const QString &text) { s.messages << text; });
        copy.outputTo()->setCurrentIndex(5);
        copy.outputOk()->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(outputGain(unit, 5), outputGain(unit, 0), kLinkTimeoutMs);
    QVERIFY(outputGain(unit, 5) != gain6);
    QCOMPARE(int(unit.outputs[5][CUnitProgram::kOutPolarity]), 1);
    QCOMPARE(int(unit.outputs[5][CUnitProgram::kOutOn]), 0); // the mute switch stays
    QVERIFY(std::memcmp(unit.outputs[5].data() + CUnitProgram::kOutName, name6.data(), name6.size()) == 0);

    // The system settings; the two lines not typed keep what the unit showed.
    std::array<uint8_t, CUnitState::kTextBlockSize> lines{};
    {
        CInterfaceDlg system(*s.view);
        system.setMessageSink([&s](const QString &text) { s.messages << text; });
        system.show();
        system.temperatureList()->setCurrentIndex(38);
        system.backlightList()->setCurrentIndex(1);
        system.lineBox(0)->setText(QStringLiteral("Arena"));
        system.lineBox(3)->setText(QStringLiteral("Zone 4 Delay"));
        for (int n = 0; n < 4; ++n)
            CUnitState::writeCentred(lines.data() + n * CUnitState::kTextFieldSize, CUnitState::kTextFieldSize,
                                     system.lineBox(n)->text().toStdString());
        system.updateButton()->click();
        QVERIFY(!system.isVisible());
    }
    QTRY_COMPARE_WITH_TIMEOUT(server.state().airTemp, 38, kLinkTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(server.state().backlight, 1, kLinkTimeoutMs);
    QCOMPARE(std::string(lines.begin(), lines.begin() + 20), std::string("       Arena        "));
    QTRY_VERIFY_WITH_TIMEOUT(server.state().interfaceText == lines, kLinkTimeoutMs);
    QCOMPARE(s.messages, QStringList({QStringLiteral("Copy data successfully!"), QStringLiteral("   Update Success!    ")}));
    QVERIFY(s.view->disconnectLink());
    server.stop();
}

QTEST_MAIN(DeviceEndToEndTest)
#include "DeviceEndToEndTest.moc"
