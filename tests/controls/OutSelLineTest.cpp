#include "controls/OutSelLine.h"

#include <QImage>
#include <QtTest>

namespace {

/// Pixels of the colour on the vertical line x of the image.
int countColour(const QImage &image, int x, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == colour)
            ++n;
    return n;
}

} // namespace

/// The routing lines: one line per input an output takes, only within the layout's counts.
class OutSelLineTest : public QObject {
    Q_OBJECT

private slots:
    void anchorsSitAtTheStripMiddles();
    void drawsOneLinePerSelectedSource();
    void countsFollowTheLayout_data();
    void countsFollowTheLayout();
};

void OutSelLineTest::anchorsSitAtTheStripMiddles()
{
    QWidget parent;
    COutSelLine line(&parent);
    line.setGeometry(100, 50, 40, 300);
    line.setInputAnchor(60, 80, 0);   // strip 60..80 on the parent: middle 70, 20 below the top
    line.setOutputAnchor(341, 350, 7); // middle 345
    QCOMPARE(line.inputAnchor(0), QPoint(0, 20));
    QCOMPARE(line.outputAnchor(7), QPoint(40, 295));
    line.resize(60, 300);
    QCOMPARE(line.outputAnchor(7).x(), 60);
}

void OutSelLineTest::drawsOneLinePerSelectedSource()
{
    COutSelLine line;
    line.resize(40, 200);
    line.setInputAnchor(0, 20, 0);   // A at y 10
    line.setInputAnchor(180, 200, 3); // D at y 190
    line.setOutputAnchor(90, 110, 2); // output 3 at y 100
    line.setMask(0x9, 2);             // A and D
    QVERIFY(line.flag(0, 2) && line.flag(3, 2) && !line.flag(1, 2));

    QImage image = line.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // the background is the screen's, the two lines cross the middle column in their colours
    QCOMPARE(image.pixelColor(2, 150), COutSelLine::background());
    QVERIFY(countColour(image, 20, COutSelLine::inputColour(0)) > 0);
    QVERIFY(countColour(image, 20, COutSelLine::inputColour(3)) > 0);
    QCOMPARE(countColour(image, 20, COutSelLine::inputColour(1)), 0);

    // clearing input A's bit removes its line
    line.setFlag(false, 0, 2);
    image = line.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(countColour(image, 20, COutSelLine::inputColour(0)), 0);
    QVERIFY(countColour(image, 20, COutSelLine::inputColour(3)) > 0);
    // a mask of 0 leaves no line at all
    line.setMask(0, 2);
    image = line.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(countColour(image, 20, COutSelLine::background()), image.height());
}

void OutSelLineTest::countsFollowTheLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    QTest::newRow("2x4") << 0x24 << 2 << 4;
    QTest::newRow("2x6") << 0x26 << 2 << 6;
    QTest::newRow("4x8") << 0x48 << 4 << 8;
}

void OutSelLineTest::countsFollowTheLayout()
{
    QFETCH(int, layout);
    QFETCH(int, inputs);
    QFETCH(int, outputs);
    COutSelLine line;
    line.resize(40, 200);
    line.setCounts(layout);
    QCOMPARE(line.inputCount(), inputs);
    QCOMPARE(line.outputCount(), outputs);
    // output 5 fed by input C: drawn only where both exist
    line.setInputAnchor(0, 20, 2);
    line.setOutputAnchor(180, 200, 4);
    line.setMask(0x4, 4);
    const QImage image = line.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(countColour(image, 20, COutSelLine::inputColour(2)) > 0, inputs > 2 && outputs > 4);
}

QTEST_MAIN(OutSelLineTest)
#include "OutSelLineTest.moc"
