/*
 * Checks the contrast ratio against fixed colour pairs and in both argument orders. It then checks
 * that CCaptionColour::on picks the expected black or white caption for each input and output
 * channel colour. It also checks that each chosen caption reaches kReadable on its face.
 */
#include "scales/DataDefine.h"
#include "views/CaptionColour.h"

#include <QtTest>

/// Caption colours chosen for contrast on the channel colours.
class CaptionColourTest : public QObject {
    Q_OBJECT
private slots:
    void contrastRatioMatchesKnownPairs();
    void everyChannelColourGetsAReadableCaption();
};

namespace {

// The channel colours keep red in the low byte and blue in the high byte, so 0x0000FF becomes
// QColor(255, 0, 0).
QColor fromBgr(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

void CaptionColourTest::contrastRatioMatchesKnownPairs()
{
    struct Case {
        QColor a, b;
        double ratio;
    };
    // Each ratio must match to within 0.01. The grey-on-grey case pins the lower end at 1:1.
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0}, // either way round
        {QColor(128, 128, 128), QColor(128, 128, 128), 1.0},
        {QColor(255, 255, 255), QColor(0, 255, 255), 1.25}, // white on cyan: the unreadable case
        {QColor(0, 0, 0), QColor(128, 128, 128), 5.32},
    };
    // On failure, the computed ratio is printed so it can be compared with the expected one.
    for (const Case &c : cases)
        QVERIFY2(qAbs(CCaptionColour::contrast(c.a, c.b) - c.ratio) < 0.01,
                 qPrintable(QString::number(CCaptionColour::contrast(c.a, c.b))));
}

void CaptionColourTest::everyChannelColourGetsAReadableCaption()
{
    // The captions that were white on every colour; those below 4.5:1 must change.
    struct Case {
        const char *channel;
        uint32_t bgr;
        QColor caption;
    };
    using namespace DataDefine;
    const Case cases[] = {
        {"CHA", kInputColours[0], Qt::black}, {"CHB", kInputColours[1], Qt::white},
        {"CHC", kInputColours[2], Qt::black}, {"CHD", kInputColours[3], Qt::black},
        {"CH1", kOutputColours[0], Qt::white}, {"CH2", kOutputColours[1], Qt::black},
        {"CH3", kOutputColours[2], Qt::black}, {"CH4", kOutputColours[3], Qt::black},
        {"CH5", kOutputColours[4], Qt::black}, {"CH6", kOutputColours[5], Qt::black},
        {"CH7", kOutputColours[6], Qt::black}, {"CH8", kOutputColours[7], Qt::black},
    };
    // Two things are checked for each channel: which caption is chosen, and that its ratio against
    // the face reaches the readable threshold. A caption that is right by table but too faint
    // still fails.
    for (const Case &c : cases) {
        const QColor face = fromBgr(c.bgr);
        const QColor caption = CCaptionColour::on(face);
        QVERIFY2(caption == c.caption, c.channel);
        const double ratio = CCaptionColour::contrast(caption, face);
        QVERIFY2(ratio >= CCaptionColour::kReadable, qPrintable(QStringLiteral("%1: %2").arg(c.channel).arg(ratio)));
    }
}

QTEST_MAIN(CaptionColourTest)
#include "CaptionColourTest.moc"
