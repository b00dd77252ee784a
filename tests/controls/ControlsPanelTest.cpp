/*
 * Builds one window holding every custom control, set up with the values the screens use, then
 * shows it and grabs it as a single RGB picture. buildPanel lays out a command bar, a row of
 * selectors, level meters, delay and limiter number boxes made by entry, and name, password and
 * radio boxes. It records the meters, selectors and edits in the Panel so the test can find them
 * later. panelShowsEveryControl checks the texts the number boxes show for their spin codes and
 * counts colours inside each widget's rectangle of the picture. It also saves the picture to the
 * path in CORVANE_CONTROLS_PNG when that variable is set.
 */
#include "controls/ButtonRadio.h"
#include "controls/CharEdit.h"
#include "controls/ControlColours.h"
#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/PWEdit.h"
#include "controls/SLamp.h"
#include "controls/SxGroupBox.h"
#include "controls/XPStyleButton.h"
#include "scales/DataDefine.h"

#include "ControlsSupport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtTest>

using namespace ControlsSupport;

// Every control together as the screens set them up. Set CORVANE_CONTROLS_PNG to a file name
// to keep the picture (docs/controls.png is made this way).
class ControlsPanelTest : public QObject
{
    Q_OBJECT

private:
    // root owns every widget through the layouts; the lists only point into it, in the order the
    // widgets were added, and the checks index them by that order.
    struct Panel {
        QWidget root;
        QList<CSLamp *> meters;
        QList<CXPStyleButton *> selectors;
        QList<CNumEdit *> edits;
    };
    static void buildPanel(Panel &p);
    static QWidget *entry(Panel &p, QGridLayout *grid, int row, const QString &label, int kind, int minimum,
                          int maximum, int code, double step = 0.0, double offset = 0.0);

private slots:
    void panelShowsEveryControl();
};

// Makes one row of caption, number box and spin; the spin is the box's buddy and holds the raw
// code, while the box turns it into text using its kind, step, offset and temperature. For
// example, the test expects code 400 with step 0.1 and offset 40.0 to show 0.0.
QWidget *ControlsPanelTest::entry(Panel &p, QGridLayout *grid, int row, const QString &label, int kind, int minimum,
                                  int maximum, int code, double step, double offset)
{
    auto *edit = new CNumEdit;
    edit->setKind(kind);
    edit->setStep(step);
    edit->setOffset(offset);
    edit->setTemperature(20);
    auto *spin = new CNumSpin;
    spin->setBuddy(edit);
    spin->setRange(minimum, maximum);
    spin->setPosition(code);
    edit->setFixedWidth(84);
    auto *caption = new CFontStatic(label);
    caption->setFaceName(QStringLiteral("Arial"));
    caption->setFontHeight(9);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(spin, row, 2);
    p.edits.append(edit);
    return edit;
}

void ControlsPanelTest::buildPanel(Panel &p)
{
    // Light grey window and button colours with auto fill, so the panel paints its own background
    // instead of the application's.
    QPalette palette = p.root.palette();
    palette.setColor(QPalette::Window, QColor(212, 208, 200));
    palette.setColor(QPalette::Button, QColor(212, 208, 200));
    p.root.setPalette(palette);
    p.root.setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(&p.root);

    // command bar: the progress bar and the connection button
    auto *bar = new QHBoxLayout;
    auto *progress = new CGradientProgressCtrl;
    progress->setRange(0, 40);
    progress->setPosition(26);
    progress->setShowPercentage(true);
    progress->setFixedSize(195, 21);
    auto *connection = new CXPStyleButton(QStringLiteral("Connection"));
    connection->setColourMode(false);
    connection->setTextColour(Qt::black);
    connection->setFixedSize(100, 22);
    bar->addWidget(progress);
    bar->addWidget(connection);
    bar->addStretch();
    outer->addLayout(bar);

    // the selector row: inputs in their graph colours, one hidden
    auto *selectors = new QHBoxLayout;
    // One selector per input, captioned from 'A' + i as CHA, CHB and so on, in the colour from the
    // input table; the one at index 2 is left unselected, and its rectangle is checked for grey
    // later.
    for (int i = 0; i < DataDefine::kInputCount; ++i) {
        auto *b = new CXPStyleButton(QStringLiteral("CH") + QChar('A' + i));
        b->setFillColour(ControlColours::fromBgr(DataDefine::kInputColours[i]));
        b->setSelected(i != 2);
        b->setFixedSize(44, 20);
        selectors->addWidget(b);
        p.selectors.append(b);
    }
    // Four output selectors in the output-table colours, whose selected state is left as built.
    for (int i = 0; i < 4; ++i) {
        auto *b = new CXPStyleButton(QStringLiteral("CH%1").arg(i + 1));
        b->setFillColour(ControlColours::fromBgr(DataDefine::kOutputColours[i]));
        b->setFixedSize(44, 20);
        selectors->addWidget(b);
        p.selectors.append(b);
    }
    selectors->addStretch();
    outer->addLayout(selectors);

    // input strips: label, meter and mute state
    auto *strips = new QGridLayout;
    // One level per meter; the expected green and yellow lamp counts in the test follow from these
    // levels.
    const int levels[] = {3, 8, 9, 25};
    for (int i = 0; i < 4; ++i) {
        auto *label = new CFontStatic(QStringLiteral("CH") + QChar('A' + i));
        label->setFaceName(QStringLiteral("Arial"));
        label->setFontHeight(9);
        label->setBold(true);
        auto *meter = new CSLamp;
        meter->setFixedSize(65, 14);
        meter->setLevel(levels[i]);
        // Only the second meter is muted, and the test expects red lamps on that one alone.
        meter->setMute(i == 1);
        strips->addWidget(label, i, 0);
        strips->addWidget(meter, i, 1);
        p.meters.append(meter);
    }
    auto *stripsBox = new CSxGroupBox(QStringLiteral("Levels"));
    stripsBox->setLayout(strips);

    // a delay editor's boxes and a limiter's
    auto *delayGrid = new QGridLayout;
    // The three delay boxes share the range 0..52800 and code 3840, shown in ms, metres and feet;
    // the test expects 40.0000, 13.7200 and 45.0016.
    entry(p, delayGrid, 0, QStringLiteral("ms"), CValueScale::DelayMs, 0, 52800, 3840);
    entry(p, delayGrid, 1, QStringLiteral("m"), CValueScale::DelayMetres, 0, 52800, 3840);
    entry(p, delayGrid, 2, QStringLiteral("ft"), CValueScale::DelayFeet, 0, 52800, 3840);
    entry(p, delayGrid, 3, QStringLiteral("Temp"), CValueScale::Temperature, 0, 50, 25);
    auto *delayBox = new CSxGroupBox(QStringLiteral("Delay"));
    delayBox->setLayout(delayGrid);

    auto *limitGrid = new QGridLayout;
    entry(p, limitGrid, 0, QStringLiteral("Gain dB"), CValueScale::Scaled, 0, 460, 400, 0.1, 40.0);
    entry(p, limitGrid, 1, QStringLiteral("Attack ms"), CValueScale::Attack, 0, 106, 56);
    entry(p, limitGrid, 2, QStringLiteral("Ratio"), CValueScale::Ratio, 0, 7, 7);
    entry(p, limitGrid, 3, QStringLiteral("Q"), CValueScale::FineQ, 0, 295, 95);
    auto *limitBox = new CSxGroupBox(QStringLiteral("Limit"));
    limitBox->setTitleAlignment(Qt::AlignHCenter);
    limitBox->setLayout(limitGrid);

    auto *middle = new QHBoxLayout;
    middle->addWidget(stripsBox);
    middle->addWidget(delayBox);
    middle->addWidget(limitBox);
    outer->addLayout(middle);

    // names, password, and the crossover characteristic
    auto *bottom = new QHBoxLayout;
    auto *name = new CCharEdit;
    name->setMaxLength(DataDefine::kChannelNameLength);
    name->setText(QStringLiteral("Box_A"));
    auto *password = new CPWEdit;
    password->setText(QStringLiteral("abc123"));
    auto *nameBox = new CSxGroupBox(QStringLiteral("UnLockUp"));
    auto *nameLayout = new QHBoxLayout(nameBox);
    nameLayout->addWidget(name);
    nameLayout->addWidget(password);
    auto *radioBox = new CSxGroupBox(QStringLiteral("Hpf"));
    radioBox->setTitleAlignment(Qt::AlignRight);
    auto *radioLayout = new QHBoxLayout(radioBox);
    const QString families[] = {QStringLiteral("L_R"), QStringLiteral("BTWorth"), QStringLiteral("Bessel")};
    for (const QString &f : families) {
        auto *r = new CButtonRadio(f);
        r->setFixedHeight(22);
        radioLayout->addWidget(r);
        // Only BTWorth is checked; the three buttons are already in radioBox's layout, so they
        // share one parent.
        r->setChecked(f == families[1]);
    }
    bottom->addWidget(nameBox);
    bottom->addWidget(radioBox);
    outer->addLayout(bottom);
}

void ControlsPanelTest::panelShowsEveryControl()
{
    Panel p;
    buildPanel(p);
    // The size hint, widened to at least 760 px.
    p.root.resize(p.root.sizeHint().expandedTo(QSize(760, 0)));
    p.root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.root));
    // Converted to RGB32, so countColour compares plain RGB values of the grab.
    const QImage image = p.root.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QByteArray path = qgetenv("CORVANE_CONTROLS_PNG");
    if (!path.isEmpty())
        QVERIFY(image.save(QString::fromLocal8Bit(path)));

    // the boxes hold what the screens would show
    const QStringList texts = {"40.0000", "13.7200", "45.0016", "25C(77F)", "0.0", "50", "1:maxmum", "1.414"};
    QCOMPARE(p.edits.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(p.edits[i]->text(), texts[i]);

    // every meter painted where it sits: levels 3, 8, 9 and 25, the second one muted
    const int lampPixels = (65 / 10 - 2) * (14 - 1);
    const int green[] = {3, 7, 7, 7};
    const bool yellow[] = {false, false, true, true};
    for (int i = 0; i < p.meters.size(); ++i) {
        // Each meter's rectangle in root coordinates, so the counts look only at that meter.
        const QRect at(p.meters[i]->mapTo(&p.root, QPoint(0, 0)), p.meters[i]->size());
        QCOMPARE(countColour(image, ControlColours::meterGreen(), at), green[i] * lampPixels);
        QCOMPARE(countColour(image, ControlColours::meterYellow(), at), yellow[i] ? lampPixels : 0);
        QCOMPARE(countColour(image, ControlColours::meterRed(), at), i == 1 ? lampPixels : 0);
    }
    const QRect hidden(p.selectors[2]->mapTo(&p.root, QPoint(0, 0)), p.selectors[2]->size());
    // The hidden selector must be more than one third grey.
    QVERIFY(countColour(image, ControlColours::selectorGrey(), hidden) > hidden.width() * hidden.height() / 3);
    const QRect shown(p.selectors[0]->mapTo(&p.root, QPoint(0, 0)), p.selectors[0]->size());
    QVERIFY(countColour(image, ControlColours::fromBgr(DataDefine::kInputColours[0]), shown) > 0);
    // Searched over the whole picture: the checked radio button shows the lit colour somewhere.
    QVERIFY(countColour(image, ControlColours::radioLit()) > 0);
}

QTEST_MAIN(ControlsPanelTest)
#include "ControlsPanelTest.moc"
