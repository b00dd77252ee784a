#include "controls/SkinComboBox.h"

#include "app/Skin.h"

#include "ControlsSupport.h"

#include <QApplication>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

using ControlsSupport::maxDifference;

namespace {

const QColor kBackground(48, 54, 68);

/// Another skin: a wide rounded frame and its own colours for hover and disabled boxes.
const char kOtherSkin[] = R"(
QComboBox { color: rgb(10, 10, 10); background: rgb(240, 240, 200); border: 2px solid rgb(0, 90, 160); border-radius: 5px; }
QComboBox:hover { background: rgb(255, 220, 120); }
QComboBox:disabled { color: rgb(150, 150, 150); background: rgb(210, 210, 210); }
)";

QApplication &application()
{
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

QImage picture(QComboBox &box) { return ControlsSupport::pictureOver(box, kBackground); }

/// Rounding of the anti-aliased corners, blended once into the face and once onto the screen.
constexpr int kTolerance = 2;

using Change = std::function<void(QComboBox &)>;

void hoverOver(QComboBox &box)
{
    QWidget *window = box.window();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseMove(&box, box.rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(box.underMouse(), 10000);
}

} // namespace

/// The skin's drop-down list drawn once per face: it looks as a plain drop-down does under
/// either skin, and a new current item, size, state or skin is seen.
class SkinComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QApplication::setPalette(CSkin::builtInPalette());
        application().setStyleSheet(CSkin::builtInStyleSheet());
    }
    void cleanup()
    {
        application().setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    void facesFollowEveryChange_data();
    void facesFollowEveryChange();
};

void SkinComboBoxTest::facesFollowEveryChange_data()
{
    QTest::addColumn<bool>("otherSkin");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("shows"); // the change shows on the face under this skin
    const struct {
        const char *name;
        Change change;
    } changes[] = {
        {"another item", [](QComboBox &b) { b.setCurrentIndex(1); }},
        {"item renamed", [](QComboBox &b) { b.setItemText(0, QStringLiteral("Link D")); }},
        {"no item, placeholder", [](QComboBox &b) {
             b.setPlaceholderText(QStringLiteral("none"));
             b.setCurrentIndex(-1);
         }},
        {"resized", [](QComboBox &b) { b.resize(90, 26); }},
        {"disabled", [](QComboBox &b) { b.setEnabled(false); }},
        {"hovered", [](QComboBox &b) { hoverOver(b); }},
        {"new font", [](QComboBox &b) {
             QFont font(QStringLiteral("Arial"));
             font.setPixelSize(15);
             b.setFont(font);
         }},
    };
    for (bool other : {false, true})
        for (const auto &c : changes)
            // the built-in skin gives a hovered drop-down no look of its own
            QTest::addRow("%s, %s", other ? "other skin" : "built-in skin", c.name)
                << other << c.change << (other || std::string(c.name) != "hovered");
}

void SkinComboBoxTest::facesFollowEveryChange()
{
    QFETCH(bool, otherSkin);
    QFETCH(Change, change);
    QFETCH(bool, shows);
    if (otherSkin) {
        QApplication::setPalette(QPalette());
        application().setStyleSheet(QString::fromLatin1(kOtherSkin));
    }
    QWidget host;
    host.resize(200, 40);
    auto *plain = new QComboBox(&host);
    auto *kept = new CSkinComboBox(&host);
    kept->move(100, 0);
    for (QComboBox *b : {plain, static_cast<QComboBox *>(kept)}) {
        b->addItems({QStringLiteral("Link A"), QStringLiteral("Link B")});
        b->resize(62, 22);
    }
    const QImage before = picture(*kept);
    QCOMPARE(picture(*kept), before);
    QCOMPARE(kept->faceCache().facesDrawn(), 1);
    QVERIFY2(maxDifference(before, picture(*plain)) <= kTolerance, "the face drawn differs from the sheet's");

    change(*plain);
    const QImage expected = picture(*plain);
    change(*kept); // the pointer leaves the plain box for this one
    const QImage after = picture(*kept);
    QVERIFY2(maxDifference(after, expected) <= kTolerance, "the changed drop-down shows a stale face");
    QCOMPARE(after != before, shows);
}

QTEST_MAIN(SkinComboBoxTest)
#include "SkinComboBoxTest.moc"
