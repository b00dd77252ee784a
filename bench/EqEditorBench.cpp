#include "app/ScreenTools.h"
#include "controls/NumEdit.h"
#include "controls/graph/FStatic.h"
#include "editors/EqBandRow.h"
#include "editors/EqEditor.h"
#include "editors/EqPanel.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

/// A band's gain typed into the input equaliser and committed with Return, until the
/// screen's graph (at its form size) has drawn the new curve: the band and the same band
/// of each linked input recomputed, the edit announced, the graph painted with the band
/// shaded. The argument is how many other inputs are linked to the edited one.
void BM_EqEntryToGraphRepaint(benchmark::State &state)
{
    CCorvaneDoc doc;
    CMdlDView view(&doc);
    CScreenTools::install(view);
    for (int n = 1; n <= state.range(0); ++n)
        doc.edits().joinGroup(CEdit::Side::Input, n, 0);
    view.show();
    view.openEditor(CProcessorView::InputEqEditor, {1, 0, 0});
    auto *editor = qobject_cast<CEqEditor *>(view.editor(CProcessorView::InputEqEditor));
    CNumEdit *gain = qobject_cast<CEqPanel *>(editor->panel())->row(4).gain;
    CFStatic *graph = view.graph();
    QImage image(graph->size(), QImage::Format_RGB32);

    const CFilter &band = doc.program().input(0).eq.filter(4);
    int step = 0;
    for (auto _ : state) {
        gain->setText(++step % 2 ? QStringLiteral("6.0") : QStringLiteral("-3.5"));
        gain->setTextChanged(true);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(gain, &enter);
        graph->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (band.gainIndex() != (step % 2 ? 360 : 265))
        state.SkipWithError("the typed gain did not reach the band");
    state.counters["graph_w"] = graph->width();
    state.counters["graph_h"] = graph->height();
}
BENCHMARK(BM_EqEntryToGraphRepaint)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
