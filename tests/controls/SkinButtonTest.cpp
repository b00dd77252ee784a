#include "controls/SkinButton.h"

#include "app/Skin.h"

#include "ControlsSupport.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

using ControlsSupport::maxDifference;

namespace {

/// The form's background behind the buttons, so that anti-aliased corners are compared as
/// they show on the screen.
const QColor kBackground(212, 208, 200);

/// Another skin as a "Raveri.smf" may bring it: round corners of another radius, a wide
/// border, a gradient, and colours for every state.
const char kOtherSkin[] = R"(
QPushButton { color: rgb(20, 20, 20); border: 2px solid rgb(0, 90, 160); border-radius: 6px;
              background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 white, stop: 1 rgb(180, 200, 230)); }
QPushButton:hover { background: rgb(255, 230, 150); }
QPushButton:pressed { background: rgb(250, 120, 60); }
QPushButton:checked { background: rgb(60, 200, 90); }
QPushButton:disabled { color: rgb(140, 140, 140); border-color: rgb(160, 160, 160); }
QPushButton[lit="true"] { background: rgb(255, 0, 255); }
)";

QApplication &application()
{
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

QImage picture(QPushButton &button) { return ControlsSupport::pictureOver(button, kBackground); }

/// A kept face may differ from a face drawn straight onto the screen by a step or two of
/// rounding where a rounded border is anti-aliased (it is blended twice), never more.
constexpr int kTolerance = 2;

/// Moves the pointer over the button as the operator does: a push button shows its hover
/// only while the pointer is over it in a shown window.
void hoverOver(QPushButton &b)
{
    QWidget *window = b.window();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseMove(&b, b.rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(b.underMouse(), 10000);
}

/// A plain push button and a kept-face one side by side in one window, so that the pointer
/// can move from one to the other.
struct Pair {
    Pair()
    {
        plain = new QPushButton(&host);
        kept = new CSkinButton(&host);
        kept->move(80, 0);
        host.resize(160, 40);
    }
    QWidget host;
    QPushButton *plain;
    CSkinButton *kept;
};

/// One button state as the screen shows it.
enum class State { Normal, Hover, Pressed, Checked, CheckedHover, Disabled, Default, NameButton };

void configure(QPushButton &b, State state)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    b.setFont(font);
    b.setText(QStringLiteral("Mute"));
    b.resize(42, 18);
    switch (state) {
    case State::Normal:
        break;
    case State::Hover:
        hoverOver(b);
        break;
    case State::Pressed:
        b.setDown(true);
        break;
    case State::Checked:
        b.setCheckable(true);
        b.setChecked(true);
        break;
    case State::CheckedHover:
        b.setCheckable(true);
        b.setChecked(true);
        hoverOver(b);
        break;
    case State::Disabled:
        b.setEnabled(false);
        break;
    case State::Default:
        b.setDefault(true);
        break;
    case State::NameButton: // the strips' channel-name buttons: flat, disabled, a sheet of their own
        b.setText(QStringLiteral("Box_A"));
        b.setFlat(true);
        b.setEnabled(false);
        b.setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgb(128,128,128); background: #ece9d8; color: #000000; }"));
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(State)

/// The skin's push button drawn once per face: every face matches what the style sheet
/// paints on a plain push button, and a change of size, caption, state or skin is seen.
class SkinButtonTest : public QObject {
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

    void facesMatchTheSheetsPainting_data();
    void facesMatchTheSheetsPainting();
    void aChangedButtonIsPaintedAfresh_data();
    void aChangedButtonIsPaintedAfresh();
    void aNewSkinReplacesEveryFace();
    void switchedOffItDrawsEveryTime();
};

void SkinButtonTest::facesMatchTheSheetsPainting_data()
{
    QTest::addColumn<bool>("otherSkin");
    QTest::addColumn<State>("state");
    const struct {
        const char *name;
        State state;
    } states[] = {{"normal", State::Normal},   {"hover", State::Hover},
                  {"pressed", State::Pressed}, {"checked", State::Checked},
                  {"checked hover", State::CheckedHover}, {"disabled", State::Disabled},
                  {"default", State::Default}, {"name button", State::NameButton}};
    for (bool other : {false, true})
        for (const auto &s : states)
            QTest::addRow("%s, %s", other ? "other skin" : "built-in skin", s.name) << other << s.state;
}

void SkinButtonTest::facesMatchTheSheetsPainting()
{
    QFETCH(bool, otherSkin);
    QFETCH(State, state);
    if (otherSkin) {
        QApplication::setPalette(QPalette());
        application().setStyleSheet(QString::fromLatin1(kOtherSkin));
    }
    Pair pair;
    QPushButton &plain = *pair.plain;
    CSkinButton &kept = *pair.kept;
    QPushButton normalButton(&pair.host);
    normalButton.move(0, 20);
    configure(normalButton, State::Normal);
    const QImage normal = picture(normalButton);
    configure(plain, state);
    const QImage expected = picture(plain);

    configure(kept, state); // the pointer leaves the plain button for this one
    const int drawnBefore = kept.faceCache().facesDrawn();
    const QImage first = picture(kept);
    const QImage second = picture(kept);
    QVERIFY2(maxDifference(first, expected) <= kTolerance, "the face drawn differs from the sheet's");
    QCOMPARE(second, first);
    QCOMPARE(kept.faceCache().facesDrawn(), drawnBefore + 1); // the second paint blitted the kept face
    // the state shows, so the rows above compare different faces
    if (state != State::Normal && !(otherSkin && state == State::Default))
        QVERIFY(maxDifference(expected, normal) > 8);
}

void SkinButtonTest::aChangedButtonIsPaintedAfresh_data()
{
    QTest::addColumn<std::function<void(QPushButton &)>>("change");
    QTest::newRow("resized") << std::function<void(QPushButton &)>([](QPushButton &b) { b.resize(60, 22); });
    QTest::newRow("new caption") << std::function<void(QPushButton &)>([](QPushButton &b) { b.setText(QStringLiteral("On")); });
    QTest::newRow("pressed") << std::function<void(QPushButton &)>([](QPushButton &b) { b.setDown(true); });
    QTest::newRow("checked") << std::function<void(QPushButton &)>([](QPushButton &b) {
        b.setCheckable(true);
        b.setChecked(true);
    });
    QTest::newRow("disabled") << std::function<void(QPushButton &)>([](QPushButton &b) { b.setEnabled(false); });
    QTest::newRow("hovered") << std::function<void(QPushButton &)>([](QPushButton &b) { hoverOver(b); });
    QTest::newRow("recoloured by its own sheet") << std::function<void(QPushButton &)>([](QPushButton &b) {
        b.setStyleSheet(QStringLiteral("QPushButton { background: rgb(200, 40, 40); color: yellow; }"));
    });
    QTest::newRow("new font") << std::function<void(QPushButton &)>([](QPushButton &b) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(15);
        font.setBold(true);
        b.setFont(font);
    });
    // a sheet that selects on a property restyles once the button is polished again
    QTest::newRow("property the sheet selects on") << std::function<void(QPushButton &)>([](QPushButton &b) {
        application().setStyleSheet(CSkin::builtInStyleSheet() + QStringLiteral("QPushButton[lit=\"true\"] { background: rgb(255, 0, 255); }"));
        b.setProperty("lit", true);
        b.style()->unpolish(&b);
        b.style()->polish(&b);
    });
}

void SkinButtonTest::aChangedButtonIsPaintedAfresh()
{
    QFETCH(std::function<void(QPushButton &)>, change);
    Pair pair;
    QPushButton &plain = *pair.plain;
    CSkinButton &kept = *pair.kept;
    // both go through the same steps: painted once, changed, painted again
    configure(kept, State::Normal);
    configure(plain, State::Normal);
    const QImage before = picture(kept);
    QCOMPARE(picture(kept), before);
    QVERIFY(maxDifference(picture(plain), before) <= kTolerance);

    change(plain);
    const QImage expected = picture(plain);
    change(kept);
    const QImage after = picture(kept);
    QVERIFY2(maxDifference(after, expected) <= kTolerance, "the changed button shows a stale face");
    QVERIFY(after != before);
}

void SkinButtonTest::aNewSkinReplacesEveryFace()
{
    CSkinButton kept;
    configure(kept, State::Normal);
    const QImage builtIn = picture(kept);

    QApplication::setPalette(QPalette());
    application().setStyleSheet(QString::fromLatin1(kOtherSkin));
    QPushButton plain;
    configure(plain, State::Normal);
    const QImage other = picture(kept);
    QVERIFY(maxDifference(other, builtIn) > 8);
    QVERIFY(maxDifference(other, picture(plain)) <= kTolerance);

    // and back: the built-in skin's face again, not the other skin's kept one
    QApplication::setPalette(CSkin::builtInPalette());
    application().setStyleSheet(CSkin::builtInStyleSheet());
    QVERIFY(maxDifference(picture(kept), builtIn) <= kTolerance);
}

void SkinButtonTest::switchedOffItDrawsEveryTime()
{
    CSkinButton button;
    configure(button, State::Normal);
    button.faceCache().setEnabled(false);
    const QImage first = picture(button);
    QCOMPARE(picture(button), first);
    QCOMPARE(button.faceCache().facesDrawn(), 0);
    QCOMPARE(button.faceCache().faceCount(), 0);
    QPushButton plain;
    configure(plain, State::Normal);
    QCOMPARE(first, picture(plain)); // drawn straight onto the picture, as a plain button is
}

QTEST_MAIN(SkinButtonTest)
#include "SkinButtonTest.moc"
