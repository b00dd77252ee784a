// The source mixer: one bit of an output's source mask per check button, through the edit
// service, with the routing lines of the screen following; rows and columns by the layout.

#include "controls/ControlColours.h"
#include "controls/OutSelLine.h"
#include "controls/XPStyleButton.h"
#include "editors/EditorPages.h"
#include "editors/MixerPage.h"
#include "scales/DataDefine.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include <QCheckBox>
#include <QtTest>

#include <memory>

using Side = CEdit::Side;

namespace {

/// Pixels of the routing picture within `tolerance` of the colour in every channel.
int countNear(const QImage &image, const QColor &colour, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

QImage routingPicture(CProcessorView &view)
{
    return view.routing()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// A 4x8 screen with its mixer page shown for output 1.
struct Screen {
    CCorvaneDoc doc;
    CMdlDView view{&doc};
    std::unique_ptr<CMixerPage> page;

    Screen()
    {
        view.show();
        page.reset(static_cast<CMixerPage *>(CEditorPages::make(CEditorPages::Mixer, view, nullptr)));
        page->showChannel(false, 0);
        page->show();
    }
    void setMasks(std::initializer_list<int> masks)
    {
        int n = 0;
        for (int mask : masks)
            doc.edits().setSources(n++, mask);
    }
};

} // namespace

class MixerPageTest : public QObject {
    Q_OBJECT
private slots:
    void replacingOneBitKeepsTheOthers();
    void clearingASourceRemovesItsLine();
    void anOutputWithoutSourcesHasNoLine();
    void layoutHidesRowsAndColumnsAndKeepsTheirBits();
    void smallerScreensNameTheirSources();
    void outputButtonSelectsAndColours();
    void showsEditsMadeElsewhere();
};

void MixerPageTest::replacingOneBitKeepsTheOthers()
{
    struct Case {
        int mask, input;
        bool on;
        int expected;
    } cases[] = {
        {3, 0, false, 2},      // "CHA" off from A+B
        {0, 0, true, 1},
        {2, 0, true, 3},
        {0xF, 1, false, 0xD},  // "CHB" off
        {0x5, 1, true, 0x7},
        {0x8, 2, true, 0xC},   // "CHC" on beside D
        {0xF, 3, false, 0x7},  // "CHD" off
        {0x7, 3, true, 0xF},
        {0x1, 0, true, 0x1},   // setting a set bit changes nothing
        {0x4, 2, false, 0x0},
        {0x13, 0, false, 0x2}, // only bits 0..3 are sources; the rest is not kept
    };
    for (const Case &c : cases)
        QVERIFY2(CMixerPage::replaceSourceBit(c.mask, c.input, c.on) == c.expected,
                 qPrintable(QStringLiteral("mask %1 input %2 %3").arg(c.mask).arg(c.input).arg(c.on)));
}

void MixerPageTest::clearingASourceRemovesItsLine()
{
    Screen s;
    // only output 3 is routed, from A and B: a red and a purple line
    s.setMasks({0, 0, 3, 0, 0, 0, 0, 0});
    s.page->showChannel(false, 2);
    QImage before = routingPicture(s.view);
    QVERIFY(countNear(before, COutSelLine::inputColour(0)) > 10);
    QVERIFY(countNear(before, COutSelLine::inputColour(1)) > 10);
    QVERIFY(s.page->sourceButton(2, 0)->isChecked());
    QVERIFY(s.page->sourceButton(2, 1)->isChecked());

    s.doc.program().clearChangeFlags();
    QTest::mouseClick(s.page->sourceButton(2, 0), Qt::LeftButton);

    QCOMPARE(int(s.doc.program().output(2).sourceMask), 2);
    QVERIFY(!s.view.routing()->flag(0, 2));
    QVERIFY(s.view.routing()->flag(1, 2));
    const QImage after = routingPicture(s.view);
    QCOMPARE(countNear(after, COutSelLine::inputColour(0)), 0);
    QVERIFY(countNear(after, COutSelLine::inputColour(1)) > 10);
    // the record is marked for the sender
    QCOMPARE(s.doc.program().firstChange().kind, CAudio_Data::Change::OutputMain);
    QCOMPARE(s.doc.program().firstChange().channel, 2);

    // and back on
    QTest::mouseClick(s.page->sourceButton(2, 0), Qt::LeftButton);
    QCOMPARE(int(s.doc.program().output(2).sourceMask), 3);
    QVERIFY(countNear(routingPicture(s.view), COutSelLine::inputColour(0)) > 10);
}

void MixerPageTest::anOutputWithoutSourcesHasNoLine()
{
    Screen s;
    s.setMasks({1, 0, 0, 0, 0, 0, 0, 0});
    QVERIFY(countNear(routingPicture(s.view), COutSelLine::inputColour(0)) > 10);
    // the last source of output 1 switched off through the page: nothing is drawn at all
    QTest::mouseClick(s.page->sourceButton(0, 0), Qt::LeftButton);
    QCOMPARE(int(s.doc.program().output(0).sourceMask), 0);
    const QImage picture = routingPicture(s.view);
    QCOMPARE(countNear(picture, COutSelLine::background(), 0), picture.width() * picture.height());
    for (int j = 0; j < 4; ++j)
        QVERIFY(!s.page->sourceButton(0, j)->isChecked());
}

void MixerPageTest::layoutHidesRowsAndColumnsAndKeepsTheirBits()
{
    struct Case {
        int layoutCode, rows, columns;
    } cases[] = {{0x24, 4, 2}, {0x26, 6, 2}, {0x48, 8, 4}};
    for (const Case &c : cases) {
        Screen s;
        s.view.selectLayout(c.layoutCode);
        s.setMasks({0xD, 0xE, 0xF, 0x3, 0x5, 0x9, 0xC, 0x2});
        s.page->showChannel(false, 0);
        QCOMPARE(s.page->outputRows(), 8);
        QCOMPARE(s.page->sourceColumns(), 4);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(s.page->outputButton(i)->isVisible(), i < c.rows);
            for (int j = 0; j < 4; ++j)
                QVERIFY2(s.page->sourceButton(i, j)->isVisible() == (i < c.rows && j < c.columns),
                         qPrintable(QStringLiteral("layout %1 output %2 input %3").arg(c.layoutCode, 0, 16).arg(i).arg(j)));
        }
        // a click on a shown source leaves the bits of the hidden inputs as they were
        QTest::mouseClick(s.page->sourceButton(0, 0), Qt::LeftButton); // 0xD: A off
        QTest::mouseClick(s.page->sourceButton(1, 1), Qt::LeftButton); // 0xE: B off
        QCOMPARE(int(s.doc.program().output(0).sourceMask), 0xC);
        QCOMPARE(int(s.doc.program().output(1).sourceMask), 0xC);
        // a row that was hidden shows again with the next layout
        if (c.layoutCode != 0x48) {
            s.view.selectLayout(0x48);
            s.page->showChannel(false, 0);
            QVERIFY(s.page->sourceButton(7, 3)->isVisible());
        }
    }
}

void MixerPageTest::smallerScreensNameTheirSources()
{
    struct Case {
        CLinkScreen::Kind screen;
        int rows, columns;
        const char *last;
    } cases[] = {{CLinkScreen::Mdl2x4, 4, 2, "CH_B"}, {CLinkScreen::Mdl2x6, 6, 2, "CH_B"},
                 {CLinkScreen::Mdl3x6, 6, 3, "CH_C"}, {CLinkScreen::Mdl4x8, 8, 4, "CHD"}};
    for (const Case &c : cases) {
        CCorvaneDoc doc;
        CProcessorView view(CScreenRow::of(c.screen), &doc);
        CMixerPage page(view);
        page.showChannel(false, 0);
        page.show();
        QCOMPARE(page.outputRows(), c.rows);
        QCOMPARE(page.sourceColumns(), c.columns);
        QCOMPARE(page.sourceButton(0, c.columns - 1)->text(), QString::fromLatin1(c.last));
        QCOMPARE(page.outputButton(c.rows - 1)->text(), QStringLiteral("CH%1").arg(c.rows));
        for (int i = 0; i < c.rows; ++i)
            for (int j = 0; j < c.columns; ++j)
                QVERIFY(page.sourceButton(i, j)->isVisible());
    }
}

void MixerPageTest::outputButtonSelectsAndColours()
{
    Screen s;
    QVERIFY(s.page->outputButton(0)->isSelected());
    QVERIFY(!s.page->outputButton(4)->isSelected());
    // a press is enough
    QTest::mousePress(s.page->outputButton(4), Qt::LeftButton);
    QCOMPARE(s.page->channel(), 4);
    QVERIFY(s.page->outputButton(4)->isSelected());
    QVERIFY(!s.page->outputButton(0)->isSelected());
    QTest::mouseRelease(s.page->outputButton(4), Qt::LeftButton);
    // each output's button in the output's graph colour
    for (int i = 0; i < 8; ++i)
        QCOMPARE(s.page->outputButton(i)->fillColour(), ControlColours::fromBgr(DataDefine::kOutputColours[i]));
}

void MixerPageTest::showsEditsMadeElsewhere()
{
    Screen s;
    // another editor (a copy, a file load) changes a routing the page shows
    const auto other = s.doc.edits().subscribe([](const CEdit &) {});
    s.doc.edits().setSources(6, 0x8, other);
    QVERIFY(s.page->sourceButton(6, 3)->isChecked());
    QVERIFY(!s.page->sourceButton(6, 0)->isChecked());
    s.doc.program().output(5).sourceMask = 0x2;
    s.doc.edits().programReplaced(other);
    QVERIFY(s.page->sourceButton(5, 1)->isChecked());
    QVERIFY(!s.page->sourceButton(5, 0)->isChecked());
    s.doc.edits().unsubscribe(other);
}

QTEST_MAIN(MixerPageTest)
#include "MixerPageTest.moc"
