#include "app/CorvaneDoc.h"
#include "app/Skin.h"
#include "controls/ButtonFaceCache.h"
#include "controls/SkinButton.h"
#include "controls/SkinComboBox.h"
#include "controls/XPStyleButton.h"
#include "views/MdlDView.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

namespace {

/// The 4x8 screen as the editor shows it: the view in a frameless child of the main
/// window's MDI area, at its form size, under the built-in skin.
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
        image = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~Screen() { skin.shutdown(); }

    /// Off: every button and drop-down draws its face afresh on each repaint, as the screen
    /// did before the faces were kept. Returns how many controls were switched.
    int keepFaces(bool on)
    {
        QList<CButtonFaceCache *> caches;
        for (CSkinButton *b : view->findChildren<CSkinButton *>())
            caches << &b->faceCache();
        for (CXPStyleButton *b : view->findChildren<CXPStyleButton *>())
            caches << &b->faceCache();
        for (CSkinComboBox *b : view->findChildren<CSkinComboBox *>())
            caches << &b->faceCache();
        for (CButtonFaceCache *cache : caches)
            cache->setEnabled(on);
        return static_cast<int>(caches.size());
    }

    void render()
    {
        view->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    CCorvaneDoc document;
    CSkin skin;
    QMainWindow window;
    CMdlDView *view = nullptr;
    QImage image;
};

/// A full repaint of the 4x8 screen with nothing changed: 0 = every button face drawn by
/// the style sheet on each repaint (the screen as it was), 1 = the faces kept and blitted.
void BM_ScreenRepaint(benchmark::State &state)
{
    Screen screen;
    const int buttons = screen.keepFaces(state.range(0) != 0);
    screen.render(); // polished, laid out and (with faces kept) every face drawn once
    for (auto _ : state)
        screen.render();
    state.counters["controls"] = buttons;
    state.SetLabel(state.range(0) ? "faces kept" : "faces drawn each time");
}
BENCHMARK(BM_ScreenRepaint)->ArgName("keep")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The first paint after a restyle, a resize or the start: every face drawn and kept.
void BM_ScreenRepaintFacesDropped(benchmark::State &state)
{
    Screen screen;
    const int buttons = screen.keepFaces(true);
    screen.render();
    for (auto _ : state) {
        screen.keepFaces(true); // drops every face held
        screen.render();
    }
    state.counters["controls"] = buttons;
}
BENCHMARK(BM_ScreenRepaintFacesDropped)->Unit(benchmark::kMicrosecond);

} // namespace
