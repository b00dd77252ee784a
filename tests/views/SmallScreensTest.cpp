// The 2x4, 2x6 and 3x6 screens where they differ from the 4x8 beyond their rows' controls:
// the 2x4's model code, which level slots each screen's meters show, titles, and a link
// that is serial only.

#include "controls/SLamp.h"
#include "link/transport/LinkRunner.h"
#include "model/ReplyDecoder.h"
#include "scales/DataDefine.h"
#include "views/ConnectDlg.h"
#include "views/CorvaneDoc.h"
#include "views/MdlAView.h"
#include "views/MdlBView.h"
#include "views/MdlCView.h"
#include "views/MdlDView.h"
#include "views/ScreenViews.h"

#include "UnitFrame.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

/// A level reply as the unit sends it: twelve raw level bytes.
std::vector<uint8_t> levelReply(const std::array<uint8_t, 12> &levels)
{
    CUnitFrame frame;
    frame.kind = CUnitFrame::kReply;
    frame.deviceId = 1;
    frame.block = CUnitFrame::kSystemBlock;
    frame.code = 0x02;
    frame.data.assign(levels.begin(), levels.end());
    return frame.encode();
}

std::unique_ptr<CProcessorView> make(CLinkScreen::Kind kind, CCorvaneDoc &doc)
{
    return std::unique_ptr<CProcessorView>(CScreenViews::make(CScreenRow::of(kind), &doc, nullptr));
}

} // namespace

class SmallScreensTest : public QObject {
    Q_OBJECT
private slots:
    void modelCodeOnFirstShow_data();
    void modelCodeOnFirstShow();
    void metersShowTheirOwnLevelSlots_data();
    void metersShowTheirOwnLevelSlots();
    void titleAndNoModelMenu();
    void networkIsRefusedOnSerialOnlyScreens();
    void aUnitOfAnotherModelIsNamed();
};

void SmallScreensTest::modelCodeOnFirstShow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<int>("inputsOn");  // channels whose curves the screen shows
    QTest::addColumn<int>("outputsOn");
    // Only the 2x4 screen has a model code of its own; the 2x6 and 3x6 keep model code 3
    // (fine bandwidth scale, +700 gains) and show the curves of their own channels.
    QTest::newRow("2x4") << int(CLinkScreen::Mdl2x4) << 0 << 2 << 4;
    QTest::newRow("2x6") << int(CLinkScreen::Mdl2x6) << 3 << 2 << 6;
    QTest::newRow("3x6") << int(CLinkScreen::Mdl3x6) << 3 << 3 << 6;
    QTest::newRow("4x8") << int(CLinkScreen::Mdl4x8) << 3 << 4 << 8;
}

void SmallScreensTest::modelCodeOnFirstShow()
{
    QFETCH(int, kind);
    QFETCH(int, modelCode);
    QFETCH(int, inputsOn);
    QFETCH(int, outputsOn);
    CCorvaneDoc doc;
    auto view = make(CLinkScreen::Kind(kind), doc);
    QVERIFY(view);
    CAudio_Data &program = doc.program();
    QCOMPARE(program.modelCode, modelCode);
    // the program the link receives into decodes with the same model's clamps
    QCOMPARE(view->link().session().command().receivedProgram().modelCode, modelCode);
    for (int i = 0; i < DataDefine::kInputCount; ++i) {
        QCOMPARE(program.input(i).modelCode, modelCode);
        QCOMPARE(program.input(i).enabled != 0, i < inputsOn);
    }
    for (int o = 0; o < DataDefine::kOutputCount; ++o)
        QCOMPARE(program.output(o).enabled != 0, o < outputsOn);
    // nothing of this is an edit for the unit or the operator
    QVERIFY(!doc.isModified());
}

void SmallScreensTest::metersShowTheirOwnLevelSlots_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("meterSlots"); // meter slots, inputs then outputs
    QTest::newRow("2x4") << int(CLinkScreen::Mdl2x4) << QList<int>{0, 1, 4, 5, 6, 7};
    QTest::newRow("2x6") << int(CLinkScreen::Mdl2x6) << QList<int>{0, 1, 4, 5, 6, 7, 8, 9};
    QTest::newRow("3x6") << int(CLinkScreen::Mdl3x6) << QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9};
}

// Guards meters numbered by position rather than by slot: on a 2x4 screen output 1 is
// slot 4, not slot 2 (which is input C's).
void SmallScreensTest::metersShowTheirOwnLevelSlots()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, meterSlots);
    CCorvaneDoc doc;
    auto view = make(CLinkScreen::Kind(kind), doc);
    QVERIFY(view);
    QCOMPARE(view->inputStripCount() + view->outputStripCount(), meterSlots.size());

    // Every slot lit with a different number of lamps: slot s lights (s % 7) + 1.
    std::array<uint8_t, 12> raw{};
    std::array<int, 12> lit{};
    CSLamp probe;
    for (int s = 0; s < 12; ++s) {
        // the unit's level byte for a given lamp count, found through the decoder and the meter
        for (int byte = 0; byte < 256; ++byte) {
            probe.setLevel(ReplyDecoder::levelCode(byte));
            if (probe.litLevelLamps() == (s % 7) + 1) {
                raw[s] = static_cast<uint8_t>(byte);
                lit[s] = (s % 7) + 1;
                break;
            }
        }
        QVERIFY(lit[s] > 0);
    }
    const std::vector<uint8_t> frame = levelReply(raw);
    QVERIFY(view->link().session().command().processFrame(frame.data(), static_cast<int>(frame.size())));
    int meter = 0;
    for (int n = 0; n < view->inputStripCount(); ++n, ++meter)
        QCOMPARE(view->inputStrip(n).meter()->litLevelLamps(), lit[meterSlots[meter]]);
    for (int n = 0; n < view->outputStripCount(); ++n, ++meter)
        QCOMPARE(view->outputStrip(n).meter()->litLevelLamps(), lit[meterSlots[meter]]);
}

void SmallScreensTest::titleAndNoModelMenu()
{
    struct Case {
        CLinkScreen::Kind kind;
        const char *title;
        int layoutCode;
    };
    // the 3x6 screen has no layout code: it goes by its menu name
    const Case cases[] = {{CLinkScreen::Mdl2x4, "Arden-A Ver3.6", 0x24},
                          {CLinkScreen::Mdl2x6, "Arden-B Ver3.6", 0x26},
                          {CLinkScreen::Mdl3x6, "Arden-F Ver3.6", 0}};
    for (const Case &c : cases) {
        CCorvaneDoc doc;
        auto view = make(c.kind, doc);
        QCOMPARE(view->title(), QString::fromLatin1(c.title));
        QCOMPARE(view->layoutCode(), c.layoutCode);
        QVERIFY(view->deviceMenu() == nullptr);
        // "Device" is the device settings dialog, not a model menu
        QPushButton *device = view->commandButton(QStringLiteral("Device"));
        QVERIFY(device);
        QVERIFY(!device->isEnabled()); // until the dialog is registered
        // no strip for a channel the model lacks, and no input types or link groups
        QCOMPARE(view->inputStripCount(), c.kind == CLinkScreen::Mdl3x6 ? 3 : 2);
        QVERIFY(view->inputTypeList(0) == nullptr);
        QVERIFY(view->inputStrip(0).linkList() == nullptr);
        QVERIFY(view->inputStrip(0).button(CChannelStrip::Noisegate) == nullptr);
        QCOMPARE(view->outputStrip(0).button(CChannelStrip::Source)->text(), QStringLiteral("Mixer"));
        QCOMPARE(view->outputStrip(0).button(CChannelStrip::Xover)->text(), QStringLiteral("XOver"));
        QVERIFY(view->progressBar() == nullptr);
    }
}

void SmallScreensTest::networkIsRefusedOnSerialOnlyScreens()
{
    for (CLinkScreen::Kind kind : {CLinkScreen::Mdl2x4, CLinkScreen::Mdl2x6, CLinkScreen::Mdl3x6}) {
        CCorvaneDoc doc;
        auto view = make(kind, doc);
        QStringList messages;
        view->setMessageSink([&messages](const QString &text) { messages << text; });
        QSignalSpy opened(view.get(), &CProcessorView::linkOpenChanged);
        view->connectNetwork(QStringLiteral("127.0.0.1"), 1);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].section(QLatin1Char('\n'), 0, 0), QStringLiteral("Unable to Open NetWork!"));
        QVERIFY(messages[0].contains(QStringLiteral("serial port only")));
        QVERIFY(!view->isLinkOpen());
        QVERIFY(!view->link().isConnecting());
        QVERIFY(!view->connectionButton()->isChecked());
        QCOMPARE(opened.count(), 0);

        // The Connect dialog offers the serial ports alone.
        view->show();
        bool seen = false, serialOnly = false;
        QTimer::singleShot(0, view.get(), [&] {
            auto *dialog = qobject_cast<CConnectDlg *>(QApplication::activeModalWidget());
            seen = dialog != nullptr;
            if (!dialog)
                return;
            serialOnly = !dialog->networkOffered() && !dialog->networkOkButton()->isVisible()
                         && dialog->serialOkButton()->isVisible();
            dialog->reject();
        });
        view->connectionButton()->click();
        QVERIFY(seen);
        QVERIFY(serialOnly);
        QVERIFY(!view->isLinkOpen());
    }
    // the 4x8 screen keeps its network part
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    view.show();
    bool offered = false;
    QTimer::singleShot(0, &view, [&] {
        if (auto *dialog = qobject_cast<CConnectDlg *>(QApplication::activeModalWidget())) {
            offered = dialog->networkOffered() && dialog->networkOkButton()->isVisible();
            dialog->reject();
        }
    });
    view.connectionButton()->click();
    QVERIFY(offered);
}

// The 4x8 screen reads the unit's layout: a 3x6 unit answers 0x36, which the screen shows
// as 4x8, and the operator is told what the unit is and which screen edits it.
void SmallScreensTest::aUnitOfAnotherModelIsNamed()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    QSignalSpy notices(&view, &CProcessorView::notice);
    CUnitFrame reply;
    reply.kind = CUnitFrame::kReply;
    reply.deviceId = 1;
    reply.block = CUnitFrame::kSystemBlock;
    reply.code = 0x19;
    for (const int code : {0x48, 0x26, 0x36, 0x99}) {
        reply.data = {static_cast<uint8_t>(code)};
        const std::vector<uint8_t> frame = reply.encode();
        view.link().session().command().processFrame(frame.data(), static_cast<int>(frame.size()));
    }
    // 0x48 and 0x26 are layouts of this screen: no notice (0x26 switches the layout)
    QCOMPARE(notices.count(), 2);
    const QString threeBySix = notices.at(0).at(0).toString();
    QVERIFY2(threeBySix.contains(QStringLiteral("3x6 processor")), qPrintable(threeBySix));
    QVERIFY(threeBySix.contains(QStringLiteral("0x36")));
    QVERIFY(threeBySix.contains(QStringLiteral("shows it as 4x8")));
    QCOMPARE(view.layoutCode(), 0x48);
    QVERIFY(threeBySix.contains(QStringLiteral("\"Arden-F\"")));
    const QString unknown = notices.at(1).at(0).toString();
    QVERIFY2(unknown.contains(QStringLiteral("0x99, which no screen has")), qPrintable(unknown));
}

QTEST_MAIN(SmallScreensTest)
#include "SmallScreensTest.moc"
