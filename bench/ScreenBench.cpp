#include "views/CorvaneDoc.h"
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

    /// What keeps its faces: none (every face drawn afresh on each repaint, as the screen
    /// was painted before), the buttons, or the buttons and the drop-down lists. Returns how
    /// many controls keep them.
    enum Kept { None, Buttons, ButtonsAndLists };
    int keepFaces(Kept kept)
    {
        QList<CButtonFaceCache *> buttons;
        for (CSkinButton *b : view->findChildren<CSkinButton *>())
            buttons << &b->faceCache();
        for (CXPStyleButton *b : view->findChildren<CXPStyleButton *>())
            buttons << &b->faceCache();
        QList<CButtonFaceCache *> lists;
        for (CSkinComboBox *b : view->findChildren<CSkinComboBox *>())
            lists << &b->faceCache();
        for (CButtonFaceCache *cache : buttons)
            cache->setEnabled(kept != None);
        for (CButtonFaceCache *cache : lists)
            cache->setEnabled(kept == ButtonsAndLists);
        return static_cast<int>(kept == None ? 0 : kept == Buttons ? buttons.size() : buttons.size() + lists.size());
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

/// A full repaint of the 4x8 screen with nothing changed: 0 = every face drawn by the
/// style sheet on each repaint (the screen as it was), 1 = the buttons' faces kept and
/// blitted, 2 = the drop-down lists' faces kept too (the screen as it is).
void BM_ScreenRepaint(benchmark::State &state)
{
    static const char *const labels[] = {"faces drawn each time", "button faces kept", "button and list faces kept"};
    Screen screen;
    const auto kept = static_cast<Screen::Kept>(state.range(0));
    const int controls = screen.keepFaces(kept);
    screen.render(); // polished, laid out and every kept face drawn once
    for (auto _ : state)
        screen.render();
    state.counters["kept"] = controls;
    state.SetLabel(labels[kept]);
}
BENCHMARK(BM_ScreenRepaint)->ArgName("keep")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

/// The first paint after a restyle, a resize or the start: every face drawn and kept.
void BM_ScreenRepaintFacesDropped(benchmark::State &state)
{
    Screen screen;
    const int controls = screen.keepFaces(Screen::ButtonsAndLists);
    screen.render();
    for (auto _ : state) {
        screen.keepFaces(Screen::ButtonsAndLists); // drops every face held
        screen.render();
    }
    state.counters["kept"] = controls;
}
BENCHMARK(BM_ScreenRepaintFacesDropped)->Unit(benchmark::kMicrosecond);

} // namespace
