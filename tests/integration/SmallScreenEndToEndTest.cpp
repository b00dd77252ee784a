// The 2x4, 2x6 and 3x6 screens end to end, each in the editor's shell against a virtual unit
// of its own model on a pseudo-terminal at line rate and the screen's 200 ms timer: a gain
// typed into the input editor reaches the unit; the program dialog stores the edited program
// into a slot and recalls it; the File menu's preset commands and the all-programs dialog's
// data file carry programs out and back; the Unit menu opens the model's listing.
#include "ShellTestSupport.h"

#include "UnitSamplePrograms.h"
#include "VirtualUnitServer.h"
#include "app/ChildFrm.h"
#include "app/MainFrm.h"
#include "controls/CharEdit.h"
#include "controls/NumEdit.h"
#include "device/AllProgramDlg.h"
#include "device/ProgramDlg.h"
#include "device/ProgramOps.h"
#include "editors/EditorHost.h"
#include "editors/GainPage.h"
#include "files/DataFile.h"
#include "link/LinkSession.h"
#include "link/ScreenRow.h"
#include "link/transport/LinkRunner.h"
#include "model/DeviceStore.h"
#include "report/dialog/DataViewDlg.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kDeviceId = 2;
constexpr int kConnectMs = 120000; // about 9 s idle: 40 to 44 reads at one per 200 ms tick
constexpr int kEditMs = 30000;
constexpr int kAllProgramsMs = 300000; // 180 to 300 exchanges at one per tick: 36 to 60 s idle

/// A channel image's payload as the program builds it for `slot`.
std::vector<uint8_t> payload(const CSendData &frame)
{
    return std::vector<uint8_t>(frame.bytes.begin() + 9, frame.bytes.end() - 2);
}

/// A stored program's name as the editor keeps it: the unit's field holds up to 15
/// characters, the editor's names (and the data file's) the first 8.
std::string shownName(const CUnitProgram &stored) { return stored.nameText().substr(0, 8); }

/// Whether the unit holds `program` in `stored` for the channels the screen has: every
/// image byte for byte as the screen's own frames would write it.
QString differences(const CAudio_Data &program, const CUnitProgram &stored, const CLinkScreen &link)
{
    QStringList where;
    for (int i = 0; i < link.inputs; ++i) {
        const std::vector<uint8_t> image = payload(program.makeInputImage(1, i));
        if (image.size() != stored.inputs[i].size() || !std::equal(image.begin(), image.end(), stored.inputs[i].begin()))
            where << QStringLiteral("input %1").arg(QChar('A' + i));
    }
    for (int o = 0; o < link.outputs; ++o) {
        const std::vector<uint8_t> image = payload(program.makeOutputImage(1, o));
        if (image.size() != stored.outputs[o].size() || !std::equal(image.begin(), image.end(), stored.outputs[o].begin()))
            where << QStringLiteral("output %1").arg(o + 1);
    }
    if (shownName(stored) != program.name)
        where << QStringLiteral("name \"%1\" against \"%2\"")
                     .arg(QString::fromStdString(stored.nameText()), QString::fromStdString(program.name));
    return where.join(QStringLiteral(", "));
}

/// A request the unit saw and when.
struct Seen {
    CUnitFrame frame;
    qint64 atMs;
};

/// The shell with the screen of one model open, linked to a virtual unit of that model over
/// a pseudo-terminal; the messages of the shell and of the screen's program operations kept.
struct LinkedShell {
    explicit LinkedShell(const QString &model)
        : unit(kDeviceId, CUnitState::layoutOfModel(model.toStdString()))
    {
        clock.start();
        unit.engine().setFrameObserver(
            [this](const CUnitFrame &request, const CUnitFrame &) { seen.push_back({request, clock.elapsed()}); });
    }

    bool open(const QString &model)
    {
        CAppOptions options;
        options.model = model;
        if (!shell.start(options))
            return false;
        frame = shell.app->mainFrame()->activeScreen();
        if (!frame)
            return false;
        view = frame->screen();
        doc = frame->document();
        CProgramOps::of(*view).setMessageSink([this](const QString &text) { shell.messages << text; });
        return true;
    }
    bool link() { return unit.startPty() && view->connectSerial(unit.ptyPath(), kDeviceId); }
    /// Linked, no transfer running, nothing but a level poll queued, the screen enabled.
    bool idle() const
    {
        return view->isLinkOpen() && !view->isBusy() && view->isEnabled()
               && view->link().session().queue().count() <= 1;
    }
    const CLinkScreen &screen() const { return view->row().link(); }

    CVirtualUnitServer unit;
    QElapsedTimer clock;
    std::vector<Seen> seen;
    CShellFixture shell;
    CChildFrame *frame = nullptr;
    CProcessorView *view = nullptr;
    CCorvaneDoc *doc = nullptr;
};

#define OPEN_LINKED(s, model)                                                                         \
    QVERIFY((s).open(model));                                                                         \
    QVERIFY2((s).link(), qPrintable((s).unit.errorString()));                                         \
    QTRY_VERIFY_WITH_TIMEOUT((s).idle(), kConnectMs);                                                 \
    QVERIFY2((s).shell.messages.isEmpty(), qPrintable((s).shell.messages.join(QLatin1Char('\n'))))

void typeInto(CNumEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

int gainWord(const CUnitProgram::InputImage &image) { return CUnitProgram::word(&image[CUnitProgram::kInGain]); }

} // namespace

class SmallScreenEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_settings.clear(); }

    void editorGainReachesTheUnitAndASlotStoresAndRecalls_data() { models(); }
    void editorGainReachesTheUnitAndASlotStoresAndRecalls();
    void presetAndDataFileGoOutAndBack_data() { models(); }
    void presetAndDataFileGoOutAndBack();
    void unitMenuOpensTheModelsListing_data();
    void unitMenuOpensTheModelsListing();

private:
    static void models()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("gainOffset"); // the unit keeps input gains with this offset
        QTest::newRow("2x4") << QStringLiteral("2x4") << 740;
        QTest::newRow("2x6") << QStringLiteral("2x6") << 700;
        QTest::newRow("3x6") << QStringLiteral("3x6") << 700;
    }

    CTestSettingsScope m_settings;
};

void SmallScreenEndToEndTest::editorGainReachesTheUnitAndASlotStoresAndRecalls()
{
    QFETCH(QString, model);
    QFETCH(int, gainOffset);
    LinkedShell s(model);
    OPEN_LINKED(s, model);
    const int lastInput = s.screen().inputs - 1;

    // The last input's "Gain" button opens the input editor on its gain page; -6 dB typed
    // there reaches the unit's running program.
    s.view->inputStrip(lastInput).button(CChannelStrip::Gain)->click();
    auto *host = qobject_cast<CEditorHost *>(s.view->editor(CProcessorView::InputEditor));
    QVERIFY(host);
    QTRY_VERIFY(host->isVisible());
    auto *page = qobject_cast<CGainPage *>(host->currentPage());
    QVERIFY2(page, "the Gain button opens the gain page");
    QTRY_VERIFY(page->isVisible() && page->entry(lastInput)->isVisible());
    typeInto(page->entry(lastInput), QStringLiteral("-6"));
    QCOMPARE(s.doc->program().input(lastInput).gain, 340);
    QTRY_COMPARE_WITH_TIMEOUT(gainWord(s.unit.state().current().inputs[lastInput]), 340 + gainOffset, kEditMs);
    host->hide();

    // The program dialog stores the edited program into slot 7 under a name.
    s.doc->edits().setName(CEdit::Side::Output, 0, "Woofer");
    QTRY_VERIFY_WITH_TIMEOUT(s.idle(), kEditMs);
    {
        CProgramDlg dialog(*s.view);
        dialog.list()->selectRow(6);
        emit dialog.list()->cellClicked(6, 0);
        QCOMPARE(dialog.selectedSlot(), 7);
        dialog.setStoreMode(true);
        QCOMPARE(dialog.unitButton()->text(), QStringLiteral("Save"));
        dialog.nameBox()->setText(QStringLiteral("  Stage7"));
        dialog.unitButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(s.doc->title(), QStringLiteral("Stage7"));
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(s.unit.state().program(7).nameText()), QStringLiteral("Stage7"),
                              kConnectMs);
    QTRY_VERIFY_WITH_TIMEOUT(s.idle(), kConnectMs);
    const QString stored = differences(s.doc->program(), s.unit.state().program(7), s.screen());
    QVERIFY2(stored.isEmpty(), qPrintable(QStringLiteral("slot 7 differs from the screen in ") + stored));
    QCOMPARE(gainWord(s.unit.state().program(7).inputs[lastInput]), 340 + gainOffset);

    // The screen changes (the unit's running program with it) ...
    s.doc->edits().setGain(CEdit::Side::Input, lastInput, 420);
    s.doc->edits().setName(CEdit::Side::Output, 0, "Other");
    s.doc->program().name = "Scratch";
    s.doc->updateTitleFromProgram();
    QTRY_COMPARE_WITH_TIMEOUT(gainWord(s.unit.state().current().inputs[lastInput]), 420 + gainOffset, kEditMs);
    QTRY_VERIFY_WITH_TIMEOUT(s.idle(), kEditMs);

    // ... and the program dialog recalls slot 7: the screen shows what was stored and the
    // title names it, and the dialog opened again names the user program.
    {
        CProgramDlg dialog(*s.view);
        dialog.list()->selectRow(6);
        emit dialog.list()->cellClicked(6, 0);
        dialog.setStoreMode(false);
        QCOMPARE(dialog.unitButton()->text(), QStringLiteral("Load"));
        dialog.unitButton()->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(s.doc->program().input(lastInput).gain, 340, kConnectMs);
    QTRY_VERIFY_WITH_TIMEOUT(s.idle(), kConnectMs);
    QCOMPARE(QString::fromStdString(s.doc->program().output(0).name), QStringLiteral("Woofer"));
    QCOMPARE(s.doc->title(), QStringLiteral("Stage7"));
    QCOMPARE(s.doc->currentProgram(), 7);
    QCOMPARE(CProgramDlg(*s.view).windowTitle(), QStringLiteral("User Program:Stage7(7)"));
    // the input editor, opened again, shows the recalled gain
    s.view->inputStrip(lastInput).button(CChannelStrip::Gain)->click();
    QTRY_COMPARE(page->entry(lastInput)->text(), QStringLiteral("-6.0"));
    // the unit runs the recalled program
    QCOMPARE(gainWord(s.unit.state().current().inputs[lastInput]), 340 + gainOffset);
    QVERIFY2(s.shell.messages.isEmpty(), qPrintable(s.shell.messages.join(QLatin1Char('\n'))));
    QVERIFY(s.view->disconnectLink());
}

void SmallScreenEndToEndTest::presetAndDataFileGoOutAndBack()
{
    QFETCH(QString, model);
    QFETCH(int, gainOffset);
    LinkedShell s(model);
    CUnitSamplePrograms::fill(s.unit.state(), 13);
    OPEN_LINKED(s, model);
    const CScreenRow &row = s.view->row();
    const CLinkScreen &link = s.screen();

    // File > Save writes the screen's own preset kind; File > Open brings it back onto the
    // screen and, the screen being linked, into the unit's running program.
    s.doc->edits().setGain(CEdit::Side::Input, 1, 250);
    s.doc->edits().setName(CEdit::Side::Output, link.outputs - 1, "Fill");
    const QString typed = s.shell.path(QStringLiteral("show"));
    s.shell.app->setFileChooser([&](bool save) { return save ? typed : QString(); });
    QVERIFY(s.shell.app->savePresetFile());
    const QString preset = typed + QString::fromLatin1(row.presetFiles().extension);
    QVERIFY2(QFile::exists(preset), qPrintable(preset));
    s.doc->edits().setGain(CEdit::Side::Input, 1, 400);
    s.doc->edits().setName(CEdit::Side::Output, link.outputs - 1, "Gone");
    QTRY_VERIFY_WITH_TIMEOUT(s.idle(), kEditMs);
    QCOMPARE(gainWord(s.unit.state().current().inputs[1]), 400 + gainOffset);
    QVERIFY(s.shell.app->openPresetFile(preset));
    QCOMPARE(s.doc->program().input(1).gain, 250);
    QCOMPARE(QString::fromStdString(s.doc->program().output(link.outputs - 1).name), QStringLiteral("Fill"));
    QTRY_COMPARE_WITH_TIMEOUT(gainWord(s.unit.state().current().inputs[1]), 250 + gainOffset, kEditMs);
    QTRY_VERIFY_WITH_TIMEOUT(s.idle(), kEditMs);

    // "Upload" of the all-programs dialog writes the data file once all 30 programs are in:
    // each as the unit holds it, byte for byte in the screen's channel images.
    CProgramOps &ops = CProgramOps::of(*s.view);
    const QString dataTyped = s.shell.path(QStringLiteral("rack"));
    const QString dataFile = dataTyped + QString::fromLatin1(row.dataFiles().extension);
    // saved under a name typed without the extension; opened as the file dialog lists it
    ops.setFileChooser([&](CProgramOps::FileKind kind, bool save) {
        return kind == CProgramOps::DataFile ? (save ? dataTyped : dataFile) : QString();
    });
    QSignalSpy finished(&ops, &CProgramOps::uploadFinished);
    {
        CAllProgramDlg dialog(*s.view);
        dialog.uploadButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kAllProgramsMs);
    QVERIFY2(finished.at(0).at(0).toBool(), qPrintable(s.shell.messages.join(QLatin1Char('\n'))));
    QCOMPARE(finished.at(0).at(1).toString(), dataFile);
    auto store = std::make_unique<CDeviceStore>();
    QVERIFY(CDataFile::load(dataFile.toStdString(), *store).ok());
    std::vector<CUnitProgram> before;
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        auto program = std::make_unique<CAudio_Data>();
        program->setModel(link.modelCode);
        program->loadFromDevice(store->slot(slot));
        const QString diff = differences(*program, s.unit.state().program(slot), link);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("slot %1 of %2 differs from the unit in %3")
                                                .arg(slot)
                                                .arg(dataFile, diff)));
        before.push_back(s.unit.state().program(slot));
    }
    QTRY_VERIFY_WITH_TIMEOUT(s.idle(), kEditMs);

    // The unit forgets its programs; "Download" sends the file back, every frame at the
    // screen's pace: the measured time cannot beat the frames times the timer's period.
    s.unit.state().resetToFactory();
    QVERIFY(s.unit.state().slotIsEmpty(20));
    const std::size_t firstSeen = s.seen.size();
    const qint64 startMs = s.clock.elapsed();
    {
        CAllProgramDlg dialog(*s.view);
        dialog.downloadButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QVERIFY(s.view->isBusy());
    const int frames = CDeviceStore::kSlots * (1 + link.inputs + link.outputs);
    auto storeFrames = [&] {
        int count = 0;
        for (std::size_t n = firstSeen; n < s.seen.size(); ++n)
            count += s.seen[n].frame.kind != CUnitFrame::kRead && s.seen[n].frame.program >= 1;
        return count;
    };
    // Every input image of slot 30 ends the transfer, so the screen is handed back while
    // the last of them may still wait for its tick: wait for the frames themselves.
    QTRY_VERIFY_WITH_TIMEOUT(!s.view->isBusy() && storeFrames() >= frames, kAllProgramsMs);
    QTRY_VERIFY_WITH_TIMEOUT(s.idle(), kEditMs);
    int stores = 0;
    qint64 lastStoreMs = startMs;
    std::map<int, int> perSlot;
    for (std::size_t n = firstSeen; n < s.seen.size(); ++n)
        if (s.seen[n].frame.kind != CUnitFrame::kRead && s.seen[n].frame.program >= 1) {
            ++stores;
            ++perSlot[s.seen[n].frame.program];
            lastStoreMs = s.seen[n].atMs;
        }
    QStringList counts;
    for (const auto &[slot, count] : perSlot)
        counts << QStringLiteral("%1:%2").arg(slot).arg(count);
    QVERIFY2(stores >= frames, qPrintable(QStringLiteral("%1 store frames, %2 expected; per slot %3")
                                              .arg(stores)
                                              .arg(frames)
                                              .arg(counts.join(QLatin1Char(' ')))));
    const qint64 spanMs = lastStoreMs - startMs;
    const qint64 floorMs = static_cast<qint64>(frames) * link.periodMs;
    QVERIFY2(spanMs >= (floorMs - link.periodMs) * 9 / 10,
             qPrintable(QStringLiteral("%1 frames in %2 ms, faster than the %3 ms timer allows").arg(frames).arg(spanMs).arg(link.periodMs)));
    qInfo("%s store-all: %d frames in %lld ms (floor %lld ms, %.2fx)", qPrintable(model), frames,
          static_cast<long long>(spanMs), static_cast<long long>(floorMs), double(spanMs) / double(floorMs));
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        const CUnitProgram &now = s.unit.state().program(slot);
        QCOMPARE(now.nameText(), shownName(before[slot - 1]));
        for (int i = 0; i < link.inputs; ++i)
            QVERIFY2(now.inputs[i] == before[slot - 1].inputs[i], qPrintable(QStringLiteral("slot %1 input %2").arg(slot).arg(i)));
        for (int o = 0; o < link.outputs; ++o)
            QVERIFY2(now.outputs[o] == before[slot - 1].outputs[o], qPrintable(QStringLiteral("slot %1 output %2").arg(slot).arg(o)));
    }
    QCOMPARE(s.view->programNames().value(20), QString::fromStdString(shownName(before[19])));
    QVERIFY2(s.shell.messages.isEmpty(), qPrintable(s.shell.messages.join(QLatin1Char('\n'))));
    QVERIFY(s.view->disconnectLink());
}

void SmallScreenEndToEndTest::unitMenuOpensTheModelsListing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("barButton"); // only the 2x6 bar has "Data Display"
    QTest::newRow("2x4") << QStringLiteral("2x4") << 0 << false;
    QTest::newRow("2x6") << QStringLiteral("2x6") << 1 << true;
    QTest::newRow("3x6") << QStringLiteral("3x6") << 2 << false;
}

void SmallScreenEndToEndTest::unitMenuOpensTheModelsListing()
{
    QFETCH(QString, model);
    QFETCH(int, variant);
    QFETCH(bool, barButton);
    CShellFixture shell;
    CAppOptions options;
    options.model = model;
    QVERIFY(shell.start(options));
    CMainFrame *main = shell.app->mainFrame();
    CProcessorView *view = main->activeScreen()->screen();
    view->document()->edits().setName(CEdit::Side::Input, 1, "Choir");

    bool hasButton = false;
    for (const CBarButton &button : view->row().bar)
        hasButton = hasButton || (button.action == CBarButton::Dialog && button.dialog == CScreenRow::ListingDialog);
    QCOMPARE(hasButton, barButton);

    QMetaObject::invokeMethod(main->unitMenu(), "aboutToShow");
    QAction *item = main->unitAction(CScreenRow::ListingDialog);
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("&Data View..."));
    QVERIFY2(item->isEnabled(), "the Unit menu offers the listing on this screen");

    // The item runs the dialog modally; look at it once it is up, then close it.
    int seenVariant = -1, seenColumns = -1;
    bool listsTheProgram = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<CDataViewDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seenVariant = dialog->table().variant();
        seenColumns = dialog->list()->columnCount();
        for (int r = 0; r < dialog->list()->rowCount() && !listsTheProgram; ++r)
            for (int c = 0; c < dialog->list()->columnCount(); ++c)
                if (dialog->list()->item(r, c) && dialog->list()->item(r, c)->text().contains(QStringLiteral("Choir")))
                    listsTheProgram = true;
        dialog->reject();
    });
    item->trigger();
    QCOMPARE(seenVariant, variant);
    // a label column, then one per channel the model has
    QCOMPARE(seenColumns, 1 + view->row().inputs + view->row().outputs);
    QVERIFY2(listsTheProgram, "the listing shows the screen's program (input B named \"Choir\")");
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(SmallScreenEndToEndTest)
#include "SmallScreenEndToEndTest.moc"
