// The gain page: the unit's ranges and the dB readings at their ends, typed values held to
// the range, the fader, linked channels, and a page that follows the channel it is shown
// for and the edits others make.

#include "PagesSupport.h"

#include "editors/GainPage.h"
#include "editors/PageFader.h"
#include "controls/ControlColours.h"

#include <QPushButton>

using Side = CEdit::Side;

namespace {
/// The button wears the channel's curve colour (the selected channel's button does).
bool wearsColour(const QPushButton *button, uint32_t bgr)
{
    // Matches on the colour's name anywhere in the style sheet, so any rule carrying that colour
    // counts.
    return button->styleSheet().contains(ControlColours::fromBgr(bgr).name());
}
} // namespace

class GainPageTest : public QObject {
    Q_OBJECT
private slots:
    void codesReadAsDecibelsAtTheEndsOfEachRange_data();
    void codesReadAsDecibelsAtTheEndsOfEachRange();
    void typedGainsAreHeldToTheRange_data();
    void typedGainsAreHeldToTheRange();
    void faderStepsAndDragsSetTheGain();
    void linkedChannelFollowsAGainEdit();
    void showsTheChannelItIsShownForAndEditsMadeElsewhere();
    void oneChannelFormEditsTheChannelItShows();
    void columnsFollowTheScreensLayout();
};

// In each range 0 dB is code 400 and each code is 0.1 dB. The fader runs from the top down, so its
// position is maxCode minus code. For example, a 4x8 output at 400 sits at 550 - 400 = 150.
void GainPageTest::codesReadAsDecibelsAtTheEndsOfEachRange_data()
{
    QTest::addColumn<bool>("isInput");
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("maxCode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    const int all = CChannelsPage::AllChannels;
    const int one = CChannelsPage::OneChannel;
    QTest::newRow("4x8 input, bottom") << true << 3 << all << 460 << 0 << "-40.0" << 460;
    QTest::newRow("4x8 input, 0 dB") << true << 3 << all << 460 << 400 << "0.0" << 60;
    QTest::newRow("4x8 input, top +6 dB") << true << 3 << all << 460 << 460 << "6.0" << 0;
    QTest::newRow("4x8 output, top +15 dB") << false << 3 << all << 550 << 550 << "15.0" << 0;
    QTest::newRow("4x8 output, 0 dB") << false << 3 << all << 550 << 400 << "0.0" << 150;
    QTest::newRow("2x4 input, top +16 dB") << true << 0 << all << 560 << 560 << "16.0" << 0;
    // Code 399 is one step under 0 dB, so it reads -0.1 and sits at position 560 - 399 = 161.
    QTest::newRow("2x4 output, -0.1 dB") << false << 0 << all << 560 << 399 << "-0.1" << 161;
    // the per-channel form takes the unit's range too, so it shows a gain set on the other
    // form as it is
    QTest::newRow("one channel, 2x4, top +16 dB") << true << 0 << one << 560 << 560 << "16.0" << 0;
    QTest::newRow("one channel, 4x8 input") << true << 3 << one << 460 << 460 << "6.0" << 0;
    QTest::newRow("one channel, 4x8 output +15 dB") << false << 3 << one << 550 << 550 << "15.0" << 0;
}

void GainPageTest::codesReadAsDecibelsAtTheEndsOfEachRange()
{
    QFETCH(bool, isInput);
    QFETCH(int, modelCode);
    QFETCH(int, form);
    QFETCH(int, maxCode);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, position);

    PageScreen screen;
    // The model code is set before the page is built and shown, so the page takes this model's
    // range.
    screen.program().modelCode = modelCode;
    if (isInput)
        screen.program().input(1).gain = code;
    else
        screen.program().output(1).gain = code;
    // The page is built directly so that the form from the data row can be chosen.
    CGainPage page(*screen.view, CChannelsPage::Form(form));
    page.showChannel(isInput, 1);
    // The all-channels form has one column per channel, so channel 1 is column 1. The one-channel
    // form has only column 0.
    const int column = form == CChannelsPage::AllChannels ? 1 : 0;
    QCOMPARE(page.maxCode(), maxCode);
    QCOMPARE(page.entry(column)->maximum(), maxCode);
    QCOMPARE(page.entry(column)->text(), text);
    QCOMPARE(page.fader(column)->value(), position);
    QCOMPARE(page.fader(column)->maximum(), maxCode);
}

void GainPageTest::typedGainsAreHeldToTheRange_data()
{
    QTest::addColumn<bool>("isInput");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    // 20 dB is above +6, so it is held to the top code 460. -55.5 dB is held to code 0.
    QTest::newRow("input above +6 dB") << true << "20" << 460 << "6.0";
    QTest::newRow("input below -40 dB") << true << "-55.5" << 0 << "-40.0";
    // -3.2 dB is 32 codes under 400, which gives 368.
    QTest::newRow("input in range") << true << "-3.2" << 368 << "-3.2";
    QTest::newRow("output above +15 dB") << false << "99" << 550 << "15.0";
    // +12.5 dB is 125 codes above 400, which gives 525.
    QTest::newRow("output +12.5 dB") << false << "12.5" << 525 << "12.5";
}

void GainPageTest::typedGainsAreHeldToTheRange()
{
    QFETCH(bool, isInput);
    QFETCH(QString, typed);
    QFETCH(int, code);
    QFETCH(QString, shown);

    PageScreen screen;
    auto page = screen.page<CGainPage>(CEditorPages::Gain, isInput, 2);
    // page<>() can return null, and the steps below dereference it.
    QVERIFY(page);
    typeInto(page->entry(2), typed);
    const int gain = isInput ? screen.program().input(2).gain : screen.program().output(2).gain;
    QCOMPARE(gain, code);
    QCOMPARE(page->entry(2)->text(), shown);
    // The fader must move with the entry, to the same code.
    QCOMPARE(page->fader(2)->code(), code);
    const int mainDirty = isInput ? screen.program().input(2).mainDirty : screen.program().output(2).mainDirty;
    QVERIFY(mainDirty != 0); // the record raised its flag: the link sends it
}

void GainPageTest::faderStepsAndDragsSetTheGain()
{
    PageScreen screen;
    auto page = screen.page<CGainPage>(CEditorPages::Gain, false, 0);
    CPageFader *fader = page->fader(0);
    fader->setStepPeriodMs(0);

    // One step up from 0 dB (code 400) stores 401, which reads 0.1.
    QTest::keyClick(fader, Qt::Key_Up);
    QCOMPARE(screen.program().output(0).gain, 401);
    QCOMPARE(page->entry(0)->text(), QStringLiteral("0.1"));

    fader->setSliderDown(true);
    fader->setSliderPosition(0); // the top: +15 dB
    fader->setSliderDown(false);
    QCOMPARE(screen.program().output(0).gain, 550);
    QCOMPARE(page->entry(0)->text(), QStringLiteral("15.0"));
    // At the top, an Up step stores nothing higher and the gain stays 550.
    QTest::keyClick(fader, Qt::Key_Up);
    QCOMPARE(screen.program().output(0).gain, 550);
}

void GainPageTest::linkedChannelFollowsAGainEdit()
{
    PageScreen screen;
    CEditService &edits = screen.edits();
    // The group is read from channel 0's link, so channel 2 ends up with channel 0. Channel 1 is
    // left out as the control.
    edits.joinGroup(Side::Input, 2, screen.program().links.inputGroup(0)); // C joins A
    auto page = screen.page<CGainPage>(CEditorPages::Gain, true, 0);

    typeInto(page->entry(0), QStringLiteral("-6"));
    // -6 dB is 60 codes under 400, giving 340, and the same code is copied to linked channel 2.
    QCOMPARE(screen.program().input(0).gain, 340);
    QCOMPARE(screen.program().input(2).gain, 340);
    QCOMPARE(screen.program().input(1).gain, 400);
    // the page was the editor, yet it shows the linked channel moved
    QCOMPARE(page->entry(2)->text(), QStringLiteral("-6.0"));
    QCOMPARE(page->fader(2)->code(), 340);
    QCOMPARE(page->entry(1)->text(), QStringLiteral("0.0"));
}

void GainPageTest::showsTheChannelItIsShownForAndEditsMadeElsewhere()
{
    PageScreen screen;
    auto page = screen.page<CGainPage>(CEditorPages::Gain, true, 1);
    // Shown for an input on this screen, the page lays out four columns.
    QCOMPARE(page->columnCount(), 4);
    CAudio_Data &program = screen.program();
    QVERIFY(wearsColour(page->channelButton(1), program.input(1).curveColour)); // the current input
    QVERIFY(!wearsColour(page->channelButton(0), program.input(0).curveColour));

    // An empty subscriber supplies a source other than the page, so the edit below counts as one
    // made elsewhere.
    const auto other = screen.edits().subscribe([](const CEdit &) {});
    screen.edits().setGain(Side::Input, 3, 250, other);
    // 250 is 150 codes under 400, so it reads -15.0.
    QCOMPARE(page->entry(3)->text(), QStringLiteral("-15.0"));

    screen.program().output(5).gain = 500;
    // Switching to output 5 lays the page out for outputs: eight columns, a range up to 550, and
    // 500 reading 10.0.
    page->showChannel(false, 5);
    QCOMPARE(page->columnCount(), 8);
    // Buttons are numbered from one, so index 5 is CH6.
    QCOMPARE(page->channelButton(5)->text(), QStringLiteral("CH6"));
    QVERIFY(wearsColour(page->channelButton(5), program.output(5).curveColour));
    QCOMPARE(page->entry(5)->text(), QStringLiteral("10.0"));
    QCOMPARE(page->entry(5)->maximum(), 550);

    // the operator picks another output with its button
    QSignalSpy selected(page.get(), &CChannelsPage::channelSelected);
    QTest::mouseClick(page->channelButton(2), Qt::LeftButton);
    QCOMPARE(page->channel(), 2);
    // One click emits channelSelected once and moves the colour from output 5's button to output
    // 2's.
    QCOMPARE(selected.count(), 1);
    QVERIFY(wearsColour(page->channelButton(2), program.output(2).curveColour));
    QVERIFY(!wearsColour(page->channelButton(5), program.output(5).curveColour));
}

void GainPageTest::oneChannelFormEditsTheChannelItShows()
{
    PageScreen screen;
    screen.program().input(2).gain = 300;
    screen.program().input(3).gain = 450;
    // The one-channel form keeps a single column that follows the channel it is shown for.
    CGainPage page(*screen.view, CChannelsPage::OneChannel);
    page.showChannel(true, 2);
    page.show();
    QCOMPARE(page.columnCount(), 1);
    // 300 is 100 codes under 400, so it reads -10.0.
    QCOMPARE(page.entry(0)->text(), QStringLiteral("-10.0"));

    QTest::mouseClick(page.channelButton(3), Qt::LeftButton);
    QCOMPARE(page.channel(), 3);
    // Picking input 3 refills the same column, where 450 reads 5.0.
    QCOMPARE(page.entry(0)->text(), QStringLiteral("5.0"));
    typeInto(page.entry(0), QStringLiteral("1"));
    // The typed 1 dB goes to input 3 as 410, and input 2 keeps its 300.
    QCOMPARE(screen.program().input(3).gain, 410);
    QCOMPARE(screen.program().input(2).gain, 300);
}

void GainPageTest::columnsFollowTheScreensLayout()
{
    PageScreen screen;
    auto page = screen.page<CGainPage>(CEditorPages::Gain, false, 0);
    screen.view->selectLayout(0x24); // two inputs, four outputs
    // With two inputs and four outputs, output columns 0 to 3 show and columns 4 to 7 are hidden.
    QVERIFY(page->columnBox(3)->isVisible());
    QVERIFY(!page->columnBox(4)->isVisible());
    QVERIFY(!page->columnBox(7)->isVisible());
    screen.view->selectLayout(0x48);
    // The other layout brings the eighth output column back.
    QVERIFY(page->columnBox(7)->isVisible());
}

QTEST_MAIN(GainPageTest)
#include "GainPageTest.moc"
