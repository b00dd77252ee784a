// The "Program" dialog on a 4x8 screen, without a link and linked to the virtual unit:
// its title rule, the name box, the refusals, delete and the keys that must not close it.
#include "app/ScreenTools.h"
#include "controls/CharEdit.h"
#include "device/ProgramDlg.h"
#include "device/ProgramOps.h"
#include "link/LinkSession.h"
#include "link/transport/LinkRunner.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include "VirtualUnitServer.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// The longest wait for work that goes over the pseudo-terminal link.
constexpr int kLinkTimeoutMs = 30000;

} // namespace

class ProgramDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleNamesTheRunningProgram_data();
    void titleNamesTheRunningProgram();
    void unitActionsWithoutALinkSayPleaseLink();
    void listShowsTheUnitsProgramCountAndNames();
    void nameBoxFollowsTheModeAndTakesEightCharacters();
    void blankNamesAreRefused_data();
    void blankNamesAreRefused();
    void storeNamesTheSlotAndClosesTheDialog();
    void deletingTheCurrentProgramResetsTheTitle();
    void returnAndEscapeMoveTheFocusInsteadOfClosing();
    void screenToolsEnableTheProgramButton();
    void grabsTheDialog();

private:
    /// A fresh dialog over the linked screen, its messages recorded.
    std::unique_ptr<CProgramDlg> openDialog();

    // Started once in initTestCase and shared by every slot. The slots run in declared order over
    // this one screen, so slot 6 stored by the store test and slots 4 and 5 emptied by the delete
    // test stay that way for the tests after them.
    CVirtualUnitServer m_server;
    // Held by pointer so that cleanupTestCase can destroy the view, which was built on a pointer
    // to this document, before the document itself.
    std::unique_ptr<CCorvaneDoc> m_doc;
    std::unique_ptr<CMdlDView> m_view;
    QStringList m_messages;
};

void ProgramDlgTest::initTestCase()
{
    QVERIFY2(m_server.startPty(), qPrintable(m_server.errorString()));
    m_server.setPacing(false);
    // These names are read back later: slot 4 shows in row 3 and slot 5 in row 4 of the list.
    m_server.state().program(4).setNameText("Choir");
    m_server.state().program(5).setNameText("Band");
    m_doc = std::make_unique<CCorvaneDoc>();
    m_view = std::make_unique<CMdlDView>(m_doc.get());
    m_view->show();
    m_view->setMessageSink([this](const QString &text) { m_messages << text; });
    // The view and its program operations each get a sink, and both write into m_messages, so the
    // dialog's messages are recorded whichever one sends them.
    CProgramOps::of(*m_view).setMessageSink([this](const QString &text) { m_messages << text; });
    QVERIFY(m_view->connectSerial(m_server.ptyPath(), 1));
    // Waits until the view is idle and has read slot 4's name, so the unit's names are in before
    // any test opens a dialog.
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->isBusy() && m_view->programNames().at(4) == QStringLiteral("Choir"),
                             kLinkTimeoutMs);
}

void ProgramDlgTest::cleanupTestCase()
{
    m_view.reset();
    m_doc.reset();
}

std::unique_ptr<CProgramDlg> ProgramDlgTest::openDialog()
{
    // Cleared on every open, so a check sees only the messages that follow.
    m_messages.clear();
    return std::make_unique<CProgramDlg>(*m_view);
}

void ProgramDlgTest::titleNamesTheRunningProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("title");
    // Current 0 gives "Current Program:name"; a slot n gives "User Program:name(n)", for example 7
    // with "Show7" gives "User Program:Show7(7)".
    QTest::newRow("an unsaved program runs") << "Live" << 0 << "Current Program:Live";
    QTest::newRow("program 7 was recalled") << "Show7" << 7 << "User Program:Show7(7)";
    QTest::newRow("program 30") << "Last" << 30 << "User Program:Last(30)";
}

void ProgramDlgTest::titleNamesTheRunningProgram()
{
    QFETCH(QString, name);
    QFETCH(int, current);
    QFETCH(QString, title);
    QCOMPARE(CProgramDlg::titleFor(name, current), title);

    // the dialog takes it from the screen's document when it opens
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    doc.program().name = name.toStdString();
    doc.setCurrentProgram(current);
    CProgramDlg dialog(view);
    QCOMPARE(dialog.windowTitle(), title);
}

void ProgramDlgTest::unitActionsWithoutALinkSayPleaseLink()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    // Slot 3 is made current so that the later check shows no action changed it.
    doc.setCurrentProgram(3);
    QStringList messages;
    CProgramOps::of(view).setMessageSink([&messages](const QString &text) { messages << text; });
    int choices = 0;
    // Counts every file choice and would hand back a path that does not exist.
    CProgramOps::of(view).setFileChooser([&choices](CProgramOps::FileKind, bool) {
        ++choices;
        return QStringLiteral("/nonexistent/never.add");
    });
    // Compared with its blanks, exactly as it is shown.
    const QString pleaseLink = QStringLiteral("       Please Link!       ");

    struct Case {
        const char *what;
        std::function<void(CProgramDlg &)> act;
    };
    // Save also types a name, so the refusal comes from the missing link and not from a blank
    // name.
    const Case cases[] = {
        {"Load", [](CProgramDlg &d) { d.setStoreMode(false); d.runUnitAction(); }},
        {"Save", [](CProgramDlg &d) { d.setStoreMode(true); d.nameBox()->setText("Show"); d.runUnitAction(); }},
        {"Delete", [](CProgramDlg &d) { d.runDelete(); }},
        {"Load all program from PC", [](CProgramDlg &d) { d.setPcAction(CProgramDlg::LoadAll); d.runPcAction(); }},
        {"Store all program to PC", [](CProgramDlg &d) { d.setPcAction(CProgramDlg::StoreAll); d.runPcAction(); }},
    };
    for (const Case &c : cases) {
        messages.clear();
        CProgramDlg dialog(view);
        // A slot is chosen first, so no case can be refused for lack of one.
        dialog.selectSlot(3);
        c.act(dialog);
        QVERIFY2(messages == QStringList{pleaseLink}, c.what);
        QVERIFY2(dialog.result() == QDialog::Rejected, c.what);
    }
    // nothing changed, and no file dialog was opened before the link was checked
    QCOMPARE(doc.currentProgram(), 3);
    // A fresh document's program name, still unchanged after every case.
    QCOMPARE(doc.program().name, std::string("NewProgram"));
    QCOMPARE(choices, 0);
}

void ProgramDlgTest::listShowsTheUnitsProgramCountAndNames()
{
    auto dialog = openDialog();
    // The unit lists 30 slots, and row 3 is slot 4, shown as "4".
    QCOMPARE(dialog->list()->rowCount(), 30);
    QCOMPARE(dialog->list()->item(3, 0)->text(), QStringLiteral("4"));
    QCOMPARE(dialog->list()->item(3, 1)->text(), QStringLiteral("Choir"));
    QCOMPARE(dialog->list()->item(4, 1)->text(), QStringLiteral("Band"));
    // Slot 1 has no name, so its name cell is empty.
    QCOMPARE(dialog->list()->item(0, 1)->text(), QString());

    // a unit that keeps fewer programs lists fewer rows
    m_doc->program().programCount = 12;
    auto smaller = openDialog();
    m_doc->program().programCount = 30;
    QCOMPARE(smaller->list()->rowCount(), 12);
}

void ProgramDlgTest::nameBoxFollowsTheModeAndTakesEightCharacters()
{
    auto dialog = openDialog();
    dialog->show();
    // Load mode comes first: the name box is hidden and the button reads "Load".
    QVERIFY(!dialog->nameBox()->isVisible());
    QCOMPARE(dialog->unitButton()->text(), QStringLiteral("Load"));
    dialog->setStoreMode(true);
    QVERIFY(dialog->nameBox()->isVisible());
    QCOMPARE(dialog->unitButton()->text(), QStringLiteral("Save"));

    // clicking a row copies its name into the box and, in store mode, puts the focus there
    dialog->selectSlot(4);
    QCOMPARE(dialog->selectedSlot(), 4);
    QCOMPARE(dialog->nameBox()->text(), QStringLiteral("Choir"));
    // Retried, since the focus arrives through the event loop.
    QTRY_VERIFY(dialog->nameBox()->hasFocus());

    dialog->nameBox()->clear();
    // Twelve characters are typed and the box keeps the first eight, "Overture".
    QTest::keyClicks(dialog->nameBox(), QStringLiteral("Overture1234"));
    QCOMPARE(dialog->nameBox()->text(), QStringLiteral("Overture"));
    // The stored name is trimmed and cut to eight: "   Show  " gives "Show" and "ABCDEFGHIJ" gives
    // "ABCDEFGH".
    QCOMPARE(CProgramOps::storedName(QStringLiteral("   Show  ")), QStringLiteral("Show"));
    QCOMPARE(CProgramOps::storedName(QStringLiteral("ABCDEFGHIJ")), QStringLiteral("ABCDEFGH"));

    dialog->setStoreMode(false);
    QVERIFY(!dialog->nameBox()->isVisible());
    QCOMPARE(dialog->unitButton()->text(), QStringLiteral("Load"));
}

void ProgramDlgTest::blankNamesAreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "        ";
}

void ProgramDlgTest::blankNamesAreRefused()
{
    QFETCH(QString, typed);
    // Slot 9 on the unit is copied first, so the last check can show it was left as it was.
    const CUnitProgram before = m_server.state().program(9);
    const std::string programName = m_doc->program().name;
    auto dialog = openDialog();
    dialog->setStoreMode(true);
    dialog->selectSlot(9);
    dialog->nameBox()->setText(typed);
    dialog->runUnitAction();
    // Empty text and blanks only are both refused with this one message.
    QCOMPARE(m_messages, QStringList{QStringLiteral("Program Name is not empty!")});
    QCOMPARE(dialog->result(), int(QDialog::Rejected)); // the dialog stays open
    QVERIFY(!m_view->isBusy());
    QCOMPARE(m_doc->program().name, programName);
    QCOMPARE(m_view->programNames().at(9), QString());
    QVERIFY(m_server.state().program(9) == before);
}

void ProgramDlgTest::storeNamesTheSlotAndClosesTheDialog()
{
    auto dialog = openDialog();
    dialog->setStoreMode(true);
    dialog->selectSlot(6);
    // The leading blanks are dropped, so the slot is stored as "Gala".
    dialog->nameBox()->setText(QStringLiteral("  Gala"));
    dialog->runUnitAction();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_doc->program().name, std::string("Gala"));
    // The stored slot becomes the current program, and the document's title takes its name.
    QCOMPARE(m_doc->currentProgram(), 6);
    QCOMPARE(m_doc->title(), QStringLiteral("Gala"));
    QCOMPARE(m_view->programNames().at(6), QStringLiteral("Gala"));
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(m_server.state().program(6).nameText()), QStringLiteral("Gala"),
                              kLinkTimeoutMs);
    // Waits until the link is idle, so the next test's work does not overlap this store.
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->isBusy(), kLinkTimeoutMs);
    // A new dialog takes its title from the updated document.
    QCOMPARE(openDialog()->windowTitle(), QStringLiteral("User Program:Gala(6)"));
}

void ProgramDlgTest::deletingTheCurrentProgramResetsTheTitle()
{
    m_doc->program().name = "Band";
    m_doc->setCurrentProgram(5);
    // Waits until the view is idle before any delete is started.
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->isBusy(), kLinkTimeoutMs);

    // deleting another slot leaves the current program as it is
    auto dialog = openDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("User Program:Band(5)"));
    // Slot 4 is not the current program: its row and the name box are emptied, and the current
    // program stays 5.
    dialog->selectSlot(4);
    dialog->runDelete();
    QCOMPARE(m_doc->currentProgram(), 5);
    QCOMPARE(dialog->list()->item(3, 1)->text(), QString());
    QCOMPARE(dialog->nameBox()->text(), QString());

    // Deleting the current slot sets the current program to 0. The title then falls back to
    // "Current Program:Band", because the program keeps its name.
    dialog->selectSlot(5);
    dialog->runDelete();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_doc->currentProgram(), 0);
    QCOMPARE(dialog->list()->item(4, 1)->text(), QString());
    QCOMPARE(m_view->programNames().at(5), QString());
    QCOMPARE(dialog->result(), int(QDialog::Rejected)); // delete keeps the dialog open
    QCOMPARE(openDialog()->windowTitle(), QStringLiteral("Current Program:Band"));
    // the unit's slots are empty
    QTRY_VERIFY_WITH_TIMEOUT(m_server.state().slotIsEmpty(4) && m_server.state().slotIsEmpty(5), kLinkTimeoutMs);
}

void ProgramDlgTest::returnAndEscapeMoveTheFocusInsteadOfClosing()
{
    auto dialog = openDialog();
    dialog->setStoreMode(true);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // For each of Return, Enter and Escape, the key moves the focus out of the name box, and the
    // dialog stays open and unaccepted.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        dialog->nameBox()->setFocus();
        QTRY_VERIFY(dialog->nameBox()->hasFocus());
        QTest::keyClick(dialog->nameBox(), key);
        QVERIFY2(dialog->isVisible(), qPrintable(QString::number(key)));
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->nameBox()->hasFocus());
        // nor on a button that has the focus: Return presses none of them
        dialog->deleteButton()->setFocus();
        QTest::keyClick(dialog->deleteButton(), key);
        QVERIFY(dialog->isVisible());
    }
    QVERIFY(m_messages.isEmpty()); // no slot selected, yet nothing ran
}

void ProgramDlgTest::screenToolsEnableTheProgramButton()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    // The button exists before install, and is enabled once the screen tools are installed.
    QPushButton *button = view.commandButton(QStringLiteral("Program"));
    QVERIFY(button);
    CScreenTools::install(view);
    QVERIFY(button->isEnabled());
}

void ProgramDlgTest::grabsTheDialog()
{
    // The picture of the README: the unit's names listed, a slot chosen for storing.
    m_doc->program().name = "Gala";
    m_doc->setCurrentProgram(6);
    const char *names[] = {"Speech", "Band", "Choir", "Theatre", "Organ"};
    // Slots are numbered from 1, so names[2] lands in slot 3, which is row 2.
    for (int n = 0; n < 5; ++n)
        m_view->setProgramName(n + 1, QString::fromLatin1(names[n]));
    auto dialog = openDialog();
    QCOMPARE(dialog->list()->item(2, 1)->text(), QStringLiteral("Choir"));
    dialog->setStoreMode(true);
    dialog->selectSlot(6);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QPixmap picture = dialog->grab();
    QCOMPARE(picture.size(), dialog->size());
    // every control lies inside the dialog
    for (QWidget *child : dialog->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(dialog->rect().contains(child->geometry()), qPrintable(child->metaObject()->className()));
    const QString path = qEnvironmentVariable("CORVANE_PROGRAM_PNG");
    // The picture is saved only when the variable names a path.
    if (!path.isEmpty())
        QVERIFY(picture.save(path, "PNG"));
}

QTEST_MAIN(ProgramDlgTest)
#include "ProgramDlgTest.moc"
