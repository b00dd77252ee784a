#include "views/CorvaneDoc.h"
#include "app/Skin.h"
#include "controls/SkinButton.h"
#include "controls/SkinComboBox.h"
#include "controls/XPStyleButton.h"
#include "views/MdlDView.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {

/// The 4x8 screen under the built-in skin, in a frameless child window as the editor shows it.
struct Screen {
    Screen()
    {
        skin.initialise(qApp);
        auto *mdi = new QMdiArea;
        window.setCentralWidget(mdi);
        view = new CMdlDView(&document);
        QMdiSubWindow *child = mdi->addSubWindow(view, Qt::SubWindow | Qt::FramelessWindowHint);
        skin.skinMainWindow(&window);
        window.resize(view->minimumSize() + QSize(10, 40));
        window.show();
        child->showMaximized();
        view->resize(view->minimumSize());
    }
    ~Screen() { skin.shutdown(); }

    QList<CButtonFaceCache *> caches() const
    {
        QList<CButtonFaceCache *> all;
        for (CSkinButton *b : view->findChildren<CSkinButton *>())
            all << &b->faceCache();
        for (CXPStyleButton *b : view->findChildren<CXPStyleButton *>())
            all << &b->faceCache();
        for (CSkinComboBox *b : view->findChildren<CSkinComboBox *>())
            all << &b->faceCache();
        return all;
    }
    void keepFaces(bool on)
    {
        for (CButtonFaceCache *c : caches())
            c->setEnabled(on);
    }
    int facesDrawn() const
    {
        int n = 0;
        for (CButtonFaceCache *c : caches())
            n += c->facesDrawn();
        return n;
    }
    QImage picture() const
    {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        view->render(&image);
        return image.convertToFormat(QImage::Format_RGB32);
    }

    CCorvaneDoc document;
    CSkin skin;
    QMainWindow window;
    CMdlDView *view = nullptr;
};

/// How many pixels differ, and by how much at most in one colour channel.
struct Difference {
    int pixels = 0;
    int worst = 0;
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q))});
            if (channel > 0)
                ++d.pixels;
            d.worst = std::max(d.worst, channel);
        }
    return d;
}

} // namespace

/// The 4x8 screen looks the same whether its buttons draw each face on every repaint or
/// keep it: only anti-aliased corner pixels may differ, by a rounding step.
class MdlDViewPaintTest : public QObject {
    Q_OBJECT

private slots:
    void keptFacesLookAsDrawnOnes();
};

void MdlDViewPaintTest::keptFacesLookAsDrawnOnes()
{
    Screen screen;
    // strip, name, command-bar and selector buttons, link and input-type drop-downs
    QVERIFY(screen.caches().size() >= 100);

    screen.keepFaces(false);
    const QImage drawn = screen.picture();
    screen.keepFaces(true);
    const QImage kept = screen.picture();
    QCOMPARE(kept.size(), drawn.size());
    const Difference first = compare(kept, drawn);
    QVERIFY2(first.worst <= 2, qPrintable(QStringLiteral("worst channel difference %1").arg(first.worst)));
    // the screen's buttons and drop-downs have four rounded corners each; nothing else may differ
    QVERIFY2(first.pixels < 16 * screen.caches().size(), qPrintable(QStringLiteral("%1 pixels differ").arg(first.pixels)));

    // a repaint with nothing changed draws no face again
    const int drawnOnce = screen.facesDrawn();
    QCOMPARE(screen.picture(), kept);
    QCOMPARE(screen.facesDrawn(), drawnOnce);

    // a caption changed on the screen (input A muted) shows in the kept face too
    QPushButton *mute = screen.view->inputStrip(0).button(CChannelStrip::Mute);
    const QString caption = mute->text();
    mute->click();
    QVERIFY(mute->text() != caption);
    const QImage keptAfter = screen.picture();
    QVERIFY(keptAfter != kept);
    screen.keepFaces(false);
    QVERIFY(compare(keptAfter, screen.picture()).worst <= 2);
}

QTEST_MAIN(MdlDViewPaintTest)
#include "MdlDViewPaintTest.moc"
