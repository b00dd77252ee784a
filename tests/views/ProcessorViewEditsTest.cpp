// The screen shows what the document's edit service announces, whoever made the edit, and
// showing the program changes nothing in it.

#include "views/CorvaneDoc.h"
#include "controls/XPStyleButton.h"
#include "controls/graph/FStatic.h"
#include "controls/OutSelLine.h"
#include "link/transport/LinkRunner.h"
#include "views/MdlDView.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Side = CEdit::Side;

class ProcessorViewEditsTest : public QObject {
    Q_OBJECT
private slots:
    void stripsShowEditsMadeElsewhere();
    void refreshAllChangesNothingInTheProgram();
    void aClosedViewNoLongerListensOrSends();
    void graphDragsReachTheOtherSubscribers();
};

void ProcessorViewEditsTest::stripsShowEditsMadeElsewhere()
{
    // An editor (here the test) edits through the service; the strips, the routing lines
    // and the selectors follow without the view being asked to refresh.
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    CEditService &edits = doc.edits();
    const auto editor = edits.subscribe([](const CEdit &) {});

    edits.setName(Side::Output, 4, "Sub L", editor);
    QCOMPARE(view.outputStrip(4).nameButton()->text(), QStringLiteral("Sub L"));

    edits.setSources(6, 0x9, editor);
    QVERIFY(view.routing()->flag(0, 6));
    QVERIFY(!view.routing()->flag(1, 6));
    QVERIFY(view.routing()->flag(3, 6));

    // polarity reaches the group, and every member's caption follows
    emit view.inputStrip(2).linkList()->activated(0);
    edits.setPolarity(Side::Input, 0, 1, editor);
    QCOMPARE(view.inputStrip(0).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    QCOMPARE(view.inputStrip(2).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    QCOMPARE(view.inputStrip(1).button(CChannelStrip::Pol)->text(), QStringLiteral("POL+"));

    edits.setMute(Side::Input, 3, true, editor);
    QCOMPARE(view.inputStrip(3).button(CChannelStrip::Mute)->text(), QStringLiteral("On"));

    edits.setShown(Side::Output, 1, false, editor);
    QVERIFY(!view.outputStrip(1).selector()->isSelected());

    edits.setInputType(1, 1, editor);
    QCOMPARE(view.inputTypeList(1)->currentIndex(), 1);

    // another caller's join shows on the channel's drop-down
    edits.joinGroup(Side::Output, 7, 3, editor);
    QCOMPARE(view.outputStrip(7).linkList()->currentIndex(), 3);

    // a copy shows the target's captions
    edits.togglePolarity(Side::Output, 0, editor);
    edits.copyChannel(Side::Output, 0, 5, editor);
    QCOMPARE(view.outputStrip(5).button(CChannelStrip::Pol)->text(), QStringLiteral("POL-"));
    edits.unsubscribe(editor);
}

void ProcessorViewEditsTest::refreshAllChangesNothingInTheProgram()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    CAudio_Data &p = doc.program();
    emit view.outputStrip(3).linkList()->activated(1);
    view.outputStrip(6).selector()->click();
    p.input(1).setGain(222);
    QCOMPARE(p.links.outputGroup(3), 1);
    QCOMPARE(p.output(6).enabled, 0);

    view.refreshAll();
    QCOMPARE(p.links.outputGroup(3), 1);
    QVERIFY(p.links.outputIsLinked(1));
    QCOMPARE(p.output(6).enabled, 0);
    QCOMPARE(p.firstChange().kind, CAudio_Data::Change::InputMain);
    // and it shows what is there
    QCOMPARE(view.outputStrip(3).linkList()->currentIndex(), 1);
    QVERIFY(!view.outputStrip(6).selector()->isSelected());

    // a replaced program starts afresh: alone in its groups, the layout's curves shown
    view.programReplaced();
    QCOMPARE(p.links.outputGroup(3), 3);
    QCOMPARE(p.output(6).enabled, 1);
    QCOMPARE(view.outputStrip(3).linkList()->currentIndex(), 3);
    QCOMPARE(p.firstChange().kind, CAudio_Data::Change::InputMain); // what was loaded stays to send
}

void ProcessorViewEditsTest::aClosedViewNoLongerListensOrSends()
{
    CCorvaneDoc doc;
    auto view = std::make_unique<CMdlDView>(&doc);
    QVERIFY(!doc.edits().sendProgramBlock(CEditService::BlockBacklight)); // no link open
    view.reset();
    // nothing may call into the view that is gone
    doc.edits().toggleMute(Side::Input, 0);
    doc.edits().programReplaced();
    QVERIFY(!doc.edits().sendProgramBlock(CEditService::BlockBacklight));
}

void ProcessorViewEditsTest::graphDragsReachTheOtherSubscribers()
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    std::vector<CEdit> heard;
    const auto editor = doc.edits().subscribe([&](const CEdit &e) { heard.push_back(e); });
    view.graph()->setMode(CFStatic::OutputEq);
    view.graph()->setOutput(5);
    emit view.graph()->bandDragged(2);
    QCOMPARE(heard.size(), size_t(1));
    QVERIFY(heard[0] == (CEdit{Side::Output, 5, CEdit::Aspect::Filter, 2}));
    view.graph()->setMode(CFStatic::InputEq);
    view.graph()->setInput(1);
    emit view.graph()->bandDragged(7);
    QCOMPARE(heard.size(), size_t(2));
    QVERIFY(heard[1] == (CEdit{Side::Input, 1, CEdit::Aspect::Filter, 7}));
    doc.edits().unsubscribe(editor);
}

QTEST_MAIN(ProcessorViewEditsTest)
#include "ProcessorViewEditsTest.moc"
