// The parameter listing on paper: laying out and writing the 4x8 listing's pages as a PDF
// (what "Export PDF..." and corvane-cli listing --pdf do), and opening the listing dialog.
#include "model/Audio_Data.h"
#include "report/ListingTable.h"
#include "report/dialog/DataViewDlg.h"
#include "report/dialog/ListCtrlPrint.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// The whole 4x8 listing (73 rows, 13 columns, two A4 landscape pages) into a PDF in memory.
void BM_ListingPdfPages(benchmark::State &state)
{
    const auto program = std::make_unique<CAudio_Data>();
    const CListingTable table(*program, CListingTable::Report4x8, 0x48);
    CListCtrlPrint job(table, QStringLiteral("Corvane - NewProgram"));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        benchmark::DoNotOptimize(job.printTo(writer, QStringLiteral("memory")));
        bytes = buffer.size();
    }
    state.counters["pages"] = job.lastPageCount();
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ListingPdfPages)->Unit(benchmark::kMillisecond);

/// The listing dialog built for the 4x8 program: the table and its 949 list items.
void BM_ListingDialogOpen(benchmark::State &state)
{
    const auto program = std::make_unique<CAudio_Data>();
    for (auto _ : state) {
        CDataViewDlg dialog(*program, CListingTable::Report4x8, 0x48, QStringLiteral("NewProgram"),
                            QStringLiteral("Arden-D Ver3.6"));
        benchmark::DoNotOptimize(dialog.list());
    }
}
BENCHMARK(BM_ListingDialogOpen)->Unit(benchmark::kMillisecond);

} // namespace
