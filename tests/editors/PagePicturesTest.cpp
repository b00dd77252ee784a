// The pages under the built-in skin: the selected channel's button keeps the channel's
// colour (the skin's sheet must not paint over it). With CORVANE_PAGES_DIR set, each page
// is saved there as a PNG at the size of the editor that carries it.

#include "PagesSupport.h"

#include "app/Skin.h"
#include "controls/ControlColours.h"
#include "editors/ChannelsPage.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

class PagePicturesTest : public QObject {
    Q_OBJECT
private slots:
    void selectedButtonKeepsTheChannelColourUnderTheSkin_data();
    void selectedButtonKeepsTheChannelColourUnderTheSkin();
};

void PagePicturesTest::selectedButtonKeepsTheChannelColourUnderTheSkin_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("isInput");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QSize>("hostSize");
    QTest::addColumn<QString>("file");
    // the input editor is 260 x 240 pixels, the output editor 300 pixels high
    QTest::newRow("input gain") << int(CEditorPages::Gain) << true << 0 << QSize(260, 240) << "page-input-gain.png";
    QTest::newRow("input delay") << int(CEditorPages::Delay) << true << 1 << QSize(260, 240) << "page-input-delay.png";
    QTest::newRow("input gate") << int(CEditorPages::Gate) << true << 2 << QSize(260, 240) << "page-input-gate.png";
    QTest::newRow("output gain") << int(CEditorPages::Gain) << false << 0 << QSize(520, 300) << "page-output-gain.png";
    QTest::newRow("output delay") << int(CEditorPages::Delay) << false << 4 << QSize(520, 300)
                                  << "page-output-delay.png";
    QTest::newRow("output limit") << int(CEditorPages::Limit) << false << 2 << QSize(520, 300)
                                  << "page-output-limit.png";
}

void PagePicturesTest::selectedButtonKeepsTheChannelColourUnderTheSkin()
{
    QFETCH(int, kind);
    QFETCH(bool, isInput);
    QFETCH(int, channel);
    QFETCH(QSize, hostSize);
    QFETCH(QString, file);

    CSkin skin;
    skin.initialise(qobject_cast<QApplication *>(QCoreApplication::instance()));
    skin.skinDialogs();
    PageScreen screen;
    CAudio_Data &program = screen.program();
    program.output(2).dynType = 1;
    program.output(2).limThreshold = 380;
    program.output(3).dynTiming = 1;
    program.output(4).delay = 9600;
    program.input(1).delay = 480;
    program.input(0).gain = 340;
    program.input(2).gateOff = 0;
    program.input(2).gateThreshold = 60;
    // in a dialog, as the editor that carries it is: the skin draws dialogs
    QDialog host;
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto page = screen.page<CChannelsPage>(CEditorPages::Kind(kind), isInput, channel);
    QVERIFY(page);
    layout->addWidget(page.get());
    host.show();
    host.resize(host.sizeHint().expandedTo(hostSize));
    const QImage image = host.grab().toImage();

    const QString dir = qEnvironmentVariable("CORVANE_PAGES_DIR");
    if (!dir.isEmpty())
        QVERIFY(image.save(QDir(dir).filePath(file)));

    QPushButton *button = page->channelButton(channel);
    const QPoint inside = button->mapTo(&host, QPoint(3, button->height() / 2));
    const uint32_t bgr = isInput ? program.input(channel).curveColour : program.output(channel).curveColour;
    QCOMPARE(image.pixelColor(inside), ControlColours::fromBgr(bgr));
    QPushButton *other = page->channelButton(channel == 0 ? 1 : 0);
    QVERIFY(image.pixelColor(other->mapTo(&host, QPoint(3, other->height() / 2))) != ControlColours::fromBgr(bgr));

    layout->removeWidget(page.get());
    page->setParent(nullptr);
    skin.shutdown();
}

QTEST_MAIN(PagePicturesTest)
#include "PagePicturesTest.moc"
