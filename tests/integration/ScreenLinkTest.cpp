// Every screen against a virtual unit of its own model on a pseudo-terminal at line rate:
// the connect reads arrive in the screen's order and at its timer's pace, a mute button
// reaches the unit, and a program stored into a slot is there as the screen holds it.
#include "VirtualUnitServer.h"
#include "link/ScreenRow.h"
#include "link/transport/LinkRunner.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"
#include "views/ScreenViews.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int kDeviceId = 3;
constexpr int kConnectMs = 120000; // 44 frames at one per 200 ms tick take about 9 s idle
constexpr int kEditMs = 30000;

/// A request as the unit saw it, and when.
struct Seen {
    CUnitFrame frame;
    qint64 atMs;
};

/// The frames a screen's connect reads are, in order: (block, code, slot, param).
struct Read {
    int block, code, program, param;
};

std::vector<Read> connectReads(const CLinkScreen &link)
{
    std::vector<Read> reads;
    for (int slot = 0; slot <= 30; ++slot)
        reads.push_back({CUnitFrame::kSystemBlock, 0x00, slot, 0});
    for (int i = 0; i < link.settingsReadCount; ++i)
        reads.push_back({CUnitFrame::kSystemBlock, link.settingsReads[i], 0, 0});
    for (int i = 0; i < link.inputs; ++i)
        reads.push_back({CUnitFrame::kInputBlock, i, 0, link.currentReadParam});
    for (int o = 0; o < link.outputs; ++o)
        reads.push_back({CUnitFrame::kOutputBlock, o, 0, link.currentReadParam});
    return reads;
}

std::vector<uint8_t> payload(const CSendData &frame)
{
    return std::vector<uint8_t>(frame.bytes.begin() + 9, frame.bytes.end() - 2);
}

} // namespace

class ScreenLinkTest : public QObject {
    Q_OBJECT
private slots:
    void connectEditAndStore_data();
    void connectEditAndStore();
};

void ScreenLinkTest::connectEditAndStore_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("model");
    QTest::newRow("2x4") << int(CLinkScreen::Mdl2x4) << QStringLiteral("2x4");
    QTest::newRow("2x6") << int(CLinkScreen::Mdl2x6) << QStringLiteral("2x6");
    QTest::newRow("3x6") << int(CLinkScreen::Mdl3x6) << QStringLiteral("3x6");
    QTest::newRow("4x8") << int(CLinkScreen::Mdl4x8) << QStringLiteral("4x8");
}

void ScreenLinkTest::connectEditAndStore()
{
    QFETCH(int, kind);
    QFETCH(QString, model);
    const CScreenRow &row = CScreenRow::of(CLinkScreen::Kind(kind));
    const CLinkScreen &link = row.link();

    CVirtualUnitServer unit(kDeviceId, CUnitState::layoutOfModel(model.toStdString()));
    unit.state().current().setNameText("Live" + model.toStdString());
    unit.state().program(5).setNameText("Slot5");
    std::vector<Seen> seen;
    QElapsedTimer clock;
    clock.start();
    unit.engine().setFrameObserver(
        [&](const CUnitFrame &request, const CUnitFrame &) { seen.push_back({request, clock.elapsed()}); });
    QVERIFY2(unit.startPty(), qPrintable(unit.errorString()));

    CCorvaneDoc doc;
    std::unique_ptr<CProcessorView> view(CScreenViews::make(row, &doc, nullptr));
    QVERIFY(view);
    view->setMessageSink([](const QString &text) { QFAIL(qPrintable(text)); });
    view->show();
    QVERIFY(view->connectSerial(unit.ptyPath(), kDeviceId));
    // The program arrives (its name becomes the title) and the settings with the names.
    QTRY_COMPARE_WITH_TIMEOUT(doc.title(), QStringLiteral("Live") + model, kConnectMs);
    QTRY_COMPARE_WITH_TIMEOUT(view->programNames().value(5), QStringLiteral("Slot5"), kConnectMs);
    QTRY_VERIFY_WITH_TIMEOUT(!view->isBusy(), kConnectMs);

    // The unit saw the screen's connect reads, in the screen's order, before anything else.
    const std::vector<Read> expected = connectReads(link);
    QVERIFY(seen.size() >= expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const CUnitFrame &f = seen[n].frame;
        const Read &r = expected[n];
        const QString where = QStringLiteral("read %1: block %2 code 0x%3 slot %4 param 0x%5")
                                  .arg(n)
                                  .arg(f.block)
                                  .arg(f.code, 0, 16)
                                  .arg(f.program)
                                  .arg(f.param, 0, 16);
        QVERIFY2(f.kind == CUnitFrame::kRead && f.deviceId == kDeviceId, qPrintable(where));
        QVERIFY2(f.block == r.block && f.code == r.code && f.program == r.program && f.param == r.param,
                 qPrintable(where));
    }
    // One frame per timer tick at most: the reads cannot come faster than the screen's
    // period (a loaded machine only makes them slower). Qt's timers may fire up to 5% early.
    const qint64 spanMs = seen[expected.size() - 1].atMs - seen[0].atMs;
    const qint64 floorMs = static_cast<qint64>(expected.size() - 1) * link.periodMs;
    QVERIFY2(spanMs >= floorMs * 9 / 10, qPrintable(QStringLiteral("%1 reads in %2 ms, the %3 ms timer allows no "
                                                                 "fewer than %4 ms")
                                                      .arg(expected.size())
                                                      .arg(spanMs)
                                                      .arg(link.periodMs)
                                                      .arg(floorMs)));
    qInfo("%s connect: %d reads in %lld ms (floor %lld ms)", qPrintable(model), int(expected.size()),
          static_cast<long long>(spanMs), static_cast<long long>(floorMs));

    // A mute button reaches the unit through the link timer, once the transfer window has
    // handed the screen back to the operator.
    QTRY_VERIFY_WITH_TIMEOUT(view->isEnabled(), kEditMs);
    const int lastOutput = link.outputs - 1;
    QCOMPARE(int(unit.state().current().outputs[lastOutput][CUnitProgram::kOutOn]), 1);
    view->outputStrip(lastOutput).button(CChannelStrip::Mute)->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(unit.state().current().outputs[lastOutput][CUnitProgram::kOutOn]), 0, kEditMs);

    // A program stored into slot 3 is there as the screen holds it: every channel the
    // model has, with the name.
    doc.edits().setGain(CEdit::Side::Input, 1, 333);
    doc.edits().setName(CEdit::Side::Output, 0, "Woofer");
    doc.program().name = "Stored" + model.toStdString();
    QTRY_VERIFY_WITH_TIMEOUT(view->link().session().queue().count() <= 1, kEditMs); // edits sent first
    QVERIFY(view->link().session().queueProgramStore(3));
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(unit.state().program(3).nameText()),
                              QStringLiteral("Stored") + model, kConnectMs);
    QTRY_VERIFY_WITH_TIMEOUT(!view->isBusy() && view->link().session().queue().count() <= 1, kConnectMs);
    const CUnitProgram &stored = unit.state().program(3);
    for (int i = 0; i < link.inputs; ++i) {
        const std::vector<uint8_t> image = payload(doc.program().makeInputImage(3, i));
        QVERIFY2(std::equal(image.begin(), image.end(), stored.inputs[i].begin()), qPrintable(QString::number(i)));
    }
    for (int o = 0; o < link.outputs; ++o) {
        const std::vector<uint8_t> image = payload(doc.program().makeOutputImage(3, o));
        QVERIFY2(std::equal(image.begin(), image.end(), stored.outputs[o].begin()), qPrintable(QString::number(o)));
    }
    // the 2x4 unit keeps its gains with its own offset (+740), the others +700
    const int offset = model == QLatin1String("2x4") ? 740 : 700;
    QCOMPARE(CUnitProgram::word(&stored.inputs[1][CUnitProgram::kInGain]), 333 + offset);

    QVERIFY(view->disconnectLink());
    view.reset();
    unit.stop();
}

QTEST_MAIN(ScreenLinkTest)
#include "ScreenLinkTest.moc"
