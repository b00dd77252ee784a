/*
 * Renders a CSxGroupBox at a fixed 240 by 80 size into an image and reads its pixels back with the
 * ControlsSupport helpers, locating the title through the box's own titleRect. Each render test
 * first runs prepare, so the frame lines and the background have known colours that exact pixel
 * compares can tell apart. The layout test instead shows the box and checks where a child lands.
 */
#include "controls/SxGroupBox.h"

#include "controls/ControlColours.h"

#include "ControlsSupport.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

using namespace ControlsSupport;

// The titled group box: the etched frame with its gap, the red title at each alignment,
// no title while disabled, and room for its children.
class SxGroupBoxTest : public QObject
{
    Q_OBJECT

private:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 80;
    // Each colour is a function-local static returned by reference. Both differ from the window
    // grey (200, 200, 200), so a pixel equal to either one is a frame line and never the
    // background.
    static const QColor &shadow()
    {
        static const QColor c(100, 100, 100);
        return c;
    }
    static const QColor &highlight()
    {
        static const QColor c(250, 250, 250);
        return c;
    }
    // Call this before render: the box fills its own background with the Window colour, so any
    // pixel off the lines and the title reads as the grey.
    static void prepare(CSxGroupBox &box)
    {
        box.setLineColours(shadow(), highlight());
        QPalette palette = box.palette();
        palette.setColor(QPalette::Window, QColor(200, 200, 200));
        box.setPalette(palette);
        box.setAutoFillBackground(true);
    }
    // the title's red pixels lie in this column range
    static QPair<int, int> titleColumns(const QImage &image)
    {
        // Columns are scanned left to right. A pixel with red above 180 and green below 90 counts
        // as title red, and the break ends the column at its first hit, since only the column
        // matters. With no red anywhere both stay -1, which the alignment test rejects through
        // first >= 0.
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qRed(image.pixel(x, y)) > 180 && qGreen(image.pixel(x, y)) < 90) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

private slots:
    void titleSitsInAGapOfTheEtchedTopEdge();
    void titleFollowsItsAlignment_data();
    void titleFollowsItsAlignment();
    void disabledBoxDrawsNoTitle();
    void childrenStayClearOfTheTitle();
};

void SxGroupBoxTest::titleSitsInAGapOfTheEtchedTopEdge()
{
    CSxGroupBox box(QStringLiteral("Link"));
    prepare(box);
    const QImage image = render(box, QSize(kWidth, kHeight));
    const QRect title = box.titleRect();
    QVERIFY(!title.isEmpty());
    QVERIFY(countNear(image, ControlColours::groupTitle(), 60, title) > 5);
    QCOMPARE(countNear(image, ControlColours::groupTitle(), 60, QRect(0, title.bottom() + 1, kWidth, kHeight)), 0);

    // The etched top edge runs through the middle of the title font's height: a 14-pixel font puts
    // the shadow on row 7 and the highlight on row 8.
    const int top = QFontMetrics(box.titleFont()).height() / 2;
    // etched: the shadow line and the highlight one pixel further in
    QCOMPARE(pixel(image, 2, top), shadow());
    QCOMPARE(pixel(image, 2, top + 1), highlight());
    QCOMPARE(pixel(image, kWidth - 20, top), shadow());
    QCOMPARE(pixel(image, 0, kHeight / 2), shadow());
    QCOMPARE(pixel(image, 1, kHeight / 2), highlight());
    QCOMPARE(pixel(image, kWidth / 2, kHeight - 2), shadow());
    QCOMPARE(pixel(image, kWidth / 2, kHeight - 1), highlight());
    // no line runs through the title
    QCOMPARE(countColour(image, shadow(), QRect(title.left(), top, title.width(), 1)), 0);

    box.setTitle(QStringLiteral("UnLockUp"));
    QCOMPARE(box.title(), QStringLiteral("UnLockUp"));
    // A longer caption widens titleRect, so the rect follows the text set after construction.
    QVERIFY(box.titleRect().width() > title.width());
}

void SxGroupBoxTest::titleFollowsItsAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("region"); // 0 left third, 1 middle third, 2 right third
    QTest::newRow("left") << int(Qt::AlignLeft) << 0;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << 1;
    QTest::newRow("right") << int(Qt::AlignRight) << 2;
}

void SxGroupBoxTest::titleFollowsItsAlignment()
{
    QFETCH(int, alignment);
    QFETCH(int, region);
    CSxGroupBox box(QStringLiteral("EQ"));
    prepare(box);
    box.setTitleAlignment(Qt::Alignment(alignment));
    const QImage image = render(box, QSize(kWidth, kHeight));
    const auto [first, last] = titleColumns(image);
    QVERIFY(first >= 0);
    // Each third is 80 columns wide, so "centre" must keep every red column within 80 to 159.
    QVERIFY(first >= region * kWidth / 3);
    QVERIFY(last < (region + 1) * kWidth / 3);
}

void SxGroupBoxTest::disabledBoxDrawsNoTitle()
{
    CSxGroupBox box(QStringLiteral("Link"));
    prepare(box);
    box.setEnabled(false);
    const QImage image = render(box, QSize(kWidth, kHeight));
    // Every pixel within 60 of the title colour counts, over the whole image.
    QCOMPARE(countNear(image, ControlColours::groupTitle(), 60), 0);
    // More shadow pixels than one row holds shows that the frame is still drawn.
    QVERIFY(countColour(image, shadow()) > kWidth); // the frame stays
}

void SxGroupBoxTest::childrenStayClearOfTheTitle()
{
    CSxGroupBox box(QStringLiteral("Link"));
    auto *layout = new QVBoxLayout(&box);
    auto *child = new QLabel(QStringLiteral("CHA"), &box);
    layout->addWidget(child);
    box.resize(kWidth, kHeight);
    box.show();
    // The child's geometry is read only after the box is shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(child->geometry().top() > box.titleRect().bottom());
    // Columns 0 and 1 and rows 78 and 79 hold the etched lines, so the child must lie inside them.
    QVERIFY(child->geometry().left() > 1);
    QVERIFY(child->geometry().bottom() < kHeight - 2);
}

QTEST_MAIN(SxGroupBoxTest)
#include "SxGroupBoxTest.moc"
