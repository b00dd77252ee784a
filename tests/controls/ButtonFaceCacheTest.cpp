/*
 * Checks that CXPStyleButton and CButtonRadio, which paint through a CButtonFaceCache, show the
 * same picture as a twin whose cache is switched off, both before and after each kind of change.
 * Each data row applies one change to both twins. The cached picture must stay within kTolerance
 * of the freshly drawn one and must differ from its own earlier picture, while facesDrawn counts
 * how often the cache really drew. Two further cases bound how many faces one button stores and
 * show that an empty key paints nothing.
 */
#include "controls/ButtonFaceCache.h"
#include "controls/ButtonRadio.h"
#include "controls/XPStyleButton.h"

#include "ControlsSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

using ControlsSupport::maxDifference;

namespace {

// One fixed backdrop for every picture; kept and drawn twins must be rendered over the same
// colour, or their blended corners would differ.
const QColor kBackground(48, 54, 68);

QImage picture(QWidget &button) { return ControlsSupport::pictureOver(button, kBackground); }

/// Rounding of the anti-aliased corners, blended once into the face and once onto the screen.
constexpr int kTolerance = 2;

// Sends an enter event at (5, 5) straight to the widget without moving the mouse, so the hover
// change reaches both twins the same way without showing them.
void enter(QWidget &w)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&w, &event);
}

using SelectorChange = std::function<void(CXPStyleButton &)>;
using RadioChange = std::function<void(CButtonRadio &)>;

} // namespace

/// The buttons that paint themselves keep each face: after any change the kept face is
/// the one the button would draw afresh, and an unchanged button draws nothing again.
class ButtonFaceCacheTest : public QObject {
    Q_OBJECT

private slots:
    void selectorRepaintsWhatChanged_data();
    void selectorRepaintsWhatChanged();
    void radioRepaintsWhatChanged_data();
    void radioRepaintsWhatChanged();
    void keepsAHandfulOfFacesPerButton();
    void emptyButtonDrawsNothing();
};

// Each row changes one thing that must give a new face, starting from a blue, selected, 48×20
// button captioned CHA; the hovered row combines two changes.
void ButtonFaceCacheTest::selectorRepaintsWhatChanged_data()
{
    QTest::addColumn<SelectorChange>("change");
    QTest::newRow("channel colour") << SelectorChange([](CXPStyleButton &b) { b.setFillColour(QColor(0xD3, 0xBC, 0x22)); });
    QTest::newRow("curve hidden") << SelectorChange([](CXPStyleButton &b) { b.setSelected(false); });
    QTest::newRow("caption colour") << SelectorChange([](CXPStyleButton &b) { b.setTextColour(Qt::yellow); });
    QTest::newRow("plain look") << SelectorChange([](CXPStyleButton &b) { b.setColourMode(false); });
    QTest::newRow("plain look hovered") << SelectorChange([](CXPStyleButton &b) {
        b.setColourMode(false);
        enter(b);
    });
    QTest::newRow("pressed") << SelectorChange([](CXPStyleButton &b) { b.setDown(true); });
    QTest::newRow("disabled") << SelectorChange([](CXPStyleButton &b) { b.setEnabled(false); });
    QTest::newRow("resized") << SelectorChange([](CXPStyleButton &b) { b.resize(70, 30); });
    QTest::newRow("caption") << SelectorChange([](CXPStyleButton &b) { b.setText(QStringLiteral("CH8")); });
    QTest::newRow("font") << SelectorChange([](CXPStyleButton &b) {
        QFont font = b.font();
        font.setPixelSize(9);
        b.setFont(font);
    });
}

void ButtonFaceCacheTest::selectorRepaintsWhatChanged()
{
    QFETCH(SelectorChange, change);
    CXPStyleButton kept(QStringLiteral("CHA"));
    CXPStyleButton drawn(QStringLiteral("CHA"));
    // With its cache off, the drawn twin paints afresh every time and serves as the reference
    // picture.
    drawn.faceCache().setEnabled(false);
    for (CXPStyleButton *b : {&kept, &drawn}) {
        b->resize(48, 20);
        b->setFillColour(QColor(0, 0, 255));
    }
    const QImage before = picture(kept);
    // A second picture of the unchanged button equals the first while facesDrawn stays 1, so the
    // second paint reused the stored face.
    QCOMPARE(picture(kept), before);
    QCOMPARE(kept.faceCache().facesDrawn(), 1);
    QVERIFY(maxDifference(before, picture(drawn)) <= kTolerance);

    change(kept);
    change(drawn);
    const QImage after = picture(kept);
    QVERIFY2(maxDifference(after, picture(drawn)) <= kTolerance, "the changed selector shows a stale face");
    // Catches a row that changes nothing visible; without this check, the comparison with the twin
    // would pass trivially.
    QVERIFY(after != before);
    // Exactly one more face for the changed state: 1 would mean the stale face was reused, and a
    // higher count would mean the change drew more than once.
    QCOMPARE(kept.faceCache().facesDrawn(), 2);
}

void ButtonFaceCacheTest::radioRepaintsWhatChanged_data()
{
    QTest::addColumn<RadioChange>("change");
    QTest::newRow("checked") << RadioChange([](CButtonRadio &b) { b.setChecked(true); });
    QTest::newRow("lit colour") << RadioChange([](CButtonRadio &b) {
        b.setChecked(true);
        b.setLitColour(QColor(0, 200, 120));
    });
    QTest::newRow("pressed") << RadioChange([](CButtonRadio &b) { b.setDown(true); });
    QTest::newRow("caption colour from the palette") << RadioChange([](CButtonRadio &b) {
        QPalette palette = b.palette();
        palette.setColor(QPalette::ButtonText, Qt::red);
        b.setPalette(palette);
    });
    QTest::newRow("caption") << RadioChange([](CButtonRadio &b) { b.setText(QStringLiteral("Bessel")); });
    QTest::newRow("resized") << RadioChange([](CButtonRadio &b) { b.resize(80, 26); });
}

void ButtonFaceCacheTest::radioRepaintsWhatChanged()
{
    QFETCH(RadioChange, change);
    // each on its own parent, so that checking one does not uncheck the other
    QWidget keptParent;
    QWidget drawnParent;
    auto *kept = new CButtonRadio(QStringLiteral("Linkwitz"), &keptParent);
    auto *drawn = new CButtonRadio(QStringLiteral("Linkwitz"), &drawnParent);
    drawn->faceCache().setEnabled(false);
    kept->resize(60, 20);
    drawn->resize(60, 20);
    // The radio case compares pictures only; it does not check facesDrawn.
    const QImage before = picture(*kept);
    QVERIFY(maxDifference(before, picture(*drawn)) <= kTolerance);

    change(*kept);
    change(*drawn);
    const QImage after = picture(*kept);
    QVERIFY2(maxDifference(after, picture(*drawn)) <= kTolerance, "the changed radio button shows a stale face");
    QVERIFY(after != before);
}

void ButtonFaceCacheTest::keepsAHandfulOfFacesPerButton()
{
    // a button flicking between states blits its faces; a long run of new captions does
    // not pile faces up
    CXPStyleButton button(QStringLiteral("CH1"));
    button.resize(48, 20);
    for (int round = 0; round < 3; ++round)
        for (bool selected : {true, false}) {
            button.setSelected(selected);
            picture(button);
        }
    // Six paints across two states draw only two faces, because from the second round on both
    // states are found in the cache.
    QCOMPARE(button.faceCache().facesDrawn(), 2);
    QCOMPARE(button.faceCache().faceCount(), 2);
    // Each of the 3 × kMaxFaces captions needs a new face, yet the count stops at kMaxFaces, so
    // older faces are dropped rather than piled up.
    for (int n = 0; n < 3 * CButtonFaceCache::kMaxFaces; ++n) {
        button.setText(QString::number(n));
        picture(button);
    }
    QCOMPARE(button.faceCache().faceCount(), CButtonFaceCache::kMaxFaces);
}

void ButtonFaceCacheTest::emptyButtonDrawsNothing()
{
    CButtonFaceCache cache;
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    bool called = false;
    // A default Key stands for an empty button: the painting callback never runs and nothing is
    // stored.
    cache.paint(painter, CButtonFaceCache::Key{}, [&called](QPainter &) { called = true; });
    QVERIFY(!called);
    QCOMPARE(cache.faceCount(), 0);
}

QTEST_MAIN(ButtonFaceCacheTest)
#include "ButtonFaceCacheTest.moc"
