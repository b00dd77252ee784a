/*
 * Renders the channel selector button to images and counts pixels of given colours to check how it
 * draws. Selection state, pressed state, hover state, colour mode and enabled state change between
 * renders of the same button. Rendering, pixel reads and colour counts come from the
 * ControlsSupport helpers. Each render uses the fixed 60 × 24 size, so 1440 pixels in all.
 */
#include "controls/XPStyleButton.h"

#include "controls/ControlColours.h"

#include "ControlsSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QtTest>

using namespace ControlsSupport;

// The channel selector button: channel colour while shown, grey while hidden, the plain
// look's press and hover frames, and its caption.
class XPStyleButtonTest : public QObject
{
    Q_OBJECT

private:
    static const QSize &size()
    {
        // 60 × 24 gives 1440 pixels, so "more than half" in the tests means more than 720.
        static const QSize s(60, 24);
        return s;
    }
    static void hover(QWidget &w, bool in)
    {
        if (in) {
            // The local, window and screen positions all sit at (5, 5), inside the button. The
            // Leave event in the other branch needs no position.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&w, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&w, &leave);
        }
    }

private slots:
    void hiddenChannelPaintsGreyWhateverItsColour();
    void pressShowsOnTheColouredFace();
    void plainLookPressesToItsOwnBrush();
    void plainLookFramesHover();
    void captionIsWhiteAndGreyedWhenDisabled();
};

void XPStyleButtonTest::hiddenChannelPaintsGreyWhateverItsColour()
{
    CXPStyleButton button(QStringLiteral("CHA"));
    const QColor channel(0xD3, 0xBC, 0x22);
    button.setFillColour(channel);
    const int area = size().width() * size().height();

    const QImage shown = render(button, size());
    // The channel colour fills most of the face, and the selector grey is absent while the channel
    // is shown.
    QVERIFY(countColour(shown, channel) > area / 2);
    QCOMPARE(countColour(shown, ControlColours::selectorGrey()), 0);

    // Deselecting swaps the face to grey, so none of the channel colour remains.
    button.setSelected(false);
    const QImage hidden = render(button, size());
    QCOMPARE(countColour(hidden, channel), 0);
    QVERIFY(countColour(hidden, ControlColours::selectorGrey()) > area / 2);

    button.setSelected(true);
    // Selecting again gives exactly the first image, so no state is left over from the hidden
    // render.
    QCOMPARE(render(button, size()), shown);
    // the outline is black in both states
    QCOMPARE(pixel(shown, size().width() / 2, 0), QColor(Qt::black));
}

void XPStyleButtonTest::pressShowsOnTheColouredFace()
{
    CXPStyleButton button(QStringLiteral("CH1"));
    button.setFillColour(QColor(0, 0, 255));
    const QImage released = render(button, size());
    button.setDown(true);
    const QImage pressed = render(button, size());
    QVERIFY(countColour(released, QColor(0, 0, 255)) > 0);
    QCOMPARE(countColour(pressed, QColor(0, 0, 255)), 0);
    // Pressing darkens the face with QColor::darker(130), which divides the value by 1.3. Pure
    // blue 255 therefore becomes about 196, which is why no pixel of the original blue remains.
    QCOMPARE(pixel(pressed, 4, size().height() / 2).rgb(), QColor(0, 0, 255).darker(130).rgb());
}

void XPStyleButtonTest::plainLookPressesToItsOwnBrush()
{
    CXPStyleButton button(QStringLiteral("Mute"));
    // False switches to the plain look, which uses the fixed plain brushes instead of a fill
    // colour.
    button.setColourMode(false);
    button.setTextColour(Qt::black);
    const QImage released = render(button, size());
    QCOMPARE(pixel(released, 3, 4), ControlColours::plainBrushNormal());
    QCOMPARE(countColour(released, ControlColours::plainBrushPressed()), 0);

    button.setDown(true);
    const QImage pressed = render(button, size());
    // the press frame runs round the edge; the face inside it takes the pressed brush
    QCOMPARE(pixel(pressed, 1, size().height() / 2), QColor(153, 198, 252));
    QVERIFY(countColour(pressed, ControlColours::plainBrushPressed()) > 0);
    // While pressed, the normal brush must be fully replaced, not just framed.
    QCOMPARE(countColour(pressed, ControlColours::plainBrushNormal()), 0);
}

void XPStyleButtonTest::plainLookFramesHover()
{
    CXPStyleButton button(QStringLiteral("EQ"));
    button.setColourMode(false);
    const QColor hoverOuter(250, 196, 88);
    // In the plain look the hover frame appears only between an enter and a leave event.
    QCOMPARE(countColour(render(button, size()), hoverOuter), 0);
    hover(button, true);
    QVERIFY(button.isHovered());
    const QImage hovered = render(button, size());
    QCOMPARE(pixel(hovered, 1, size().height() / 2), hoverOuter);
    QVERIFY(countColour(hovered, QColor(229, 151, 0)) > 0); // the innermost hover pen
    hover(button, false);
    QVERIFY(!button.isHovered());
    QCOMPARE(countColour(render(button, size()), hoverOuter), 0);
}

void XPStyleButtonTest::captionIsWhiteAndGreyedWhenDisabled()
{
    CXPStyleButton button(QStringLiteral("CH8"));
    button.setFillColour(QColor(0, 0, 255));
    // With a tolerance of 30 per channel, the default caption paints more than ten near-white
    // pixels on the blue face.
    QVERIFY(countNear(render(button, size()), Qt::white, 30) > 10);
    const QColor caption(255, 255, 0);
    button.setTextColour(caption);
    QVERIFY(countNear(render(button, size()), caption, 30) > 10);
    button.setEnabled(false);
    const QImage disabled = render(button, size());
    // Disabling replaces the custom caption colour entirely with the disabled text colour.
    QCOMPARE(countNear(disabled, caption, 30), 0);
    QVERIFY(countNear(disabled, ControlColours::selectorDisabledText(), 30) > 10);
    QCOMPARE(button.font().weight(), QFont::Black);
    QCOMPARE(button.font().pixelSize(), 14);
}

QTEST_MAIN(XPStyleButtonTest)
#include "XPStyleButtonTest.moc"
