#include "controls/graph/FStatic.h"
#include "controls/graph/GraphColours.h"
#include "model/Audio_Data.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// A program with every channel bent somewhere, drawn by a graph of the given size.
struct Scene {
    Scene(int width, int height)
    {
        for (int n = 0; n < DataDefine::kInputCount; ++n) {
            CEQ &eq = program.input(n).eq;
            for (int b = 0; b < eq.bandCount(); ++b)
                eq.filter(b).setGainIndex(300 + (b % 2 ? 40 : -60) + 10 * n);
        }
        for (int n = 0; n < DataDefine::kOutputCount; ++n) {
            CEQ &eq = program.output(n).eq;
            eq.filter(1).setGainIndex(350);
            eq.highPass().setFrequency(40 + 100 * n);
            eq.lowPass().setFrequency(2000 + 2000 * n);
        }
        graph.resize(width, height);
        graph.setProgram(&program);
        image = QImage(graph.size(), QImage::Format_RGB32);
    }

    void render() { graph.render(&image); }

    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, graph.mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&graph, &event);
    }

    CAudio_Data program;
    CFStatic graph;
    QImage image;
};

QPoint centreOf(const CRect &r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

/// One step of a band drag as the operator sees it: a mouse move that sets the band's
/// frequency and gain (one filter recomputed, the channel re-summed), then a full repaint.
void BM_GraphBandDragStep(benchmark::State &state)
{
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.graph.setMode(CFStatic::InputEq);
    CFilter &band = scene.program.input(0).eq.filter(4);
    const QPoint start = centreOf(scene.graph.handlesOf(band).handle);
    scene.send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // alternate between two spots so every step changes the band
        const QPoint to = start + (++step % 2 ? QPoint(30, -20) : QPoint(-30, 20));
        scene.send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        scene.render();
        benchmark::DoNotOptimize(scene.image.constBits());
    }
    scene.send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    state.counters["gain_dB"] = band.gain;
}
BENCHMARK(BM_GraphBandDragStep)
    ->Args({GraphColours::kFormWidth, GraphColours::kFormHeight})
    ->Args({700, 300})
    ->Unit(benchmark::kMicrosecond);

/// An editor setting a band gain and repainting with the band selected.
void BM_GraphSetGainAndRepaint(benchmark::State &state)
{
    Scene scene(GraphColours::kFormWidth, GraphColours::kFormHeight);
    scene.graph.setMode(CFStatic::OutputEq);
    CFilter &band = scene.program.output(0).eq.filter(2);
    int step = 0;
    for (auto _ : state) {
        band.setGainIndex(++step % 2 ? 380 : 220);
        scene.graph.repaint(2);
        scene.render();
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}
BENCHMARK(BM_GraphSetGainAndRepaint)->Unit(benchmark::kMicrosecond);

/// Repaint with nothing changed: the main view's graph with all twelve curves.
void BM_GraphRepaintIdle(benchmark::State &state)
{
    Scene scene(GraphColours::kFormWidth, GraphColours::kFormHeight);
    for (auto _ : state) {
        scene.render();
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}
BENCHMARK(BM_GraphRepaintIdle)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
