// The printed listing's pages: rows spread over pages without loss or waste, the header
// wrapped into its box, the margins kept, and the print job's failures and empty jobs.
#include "ListingPrintSupport.h"

#include "model/Audio_Data.h"
#include "report/ListingTable.h"
#include "report/dialog/ListCtrlPrint.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

/// A layout made on a PDF writer of the given paper, in memory.
struct PageFixture {
    // The PDF goes into memory only; nothing reaches the disk.
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    // At 1200 dpi one millimetre is about 47 device pixels, so the one- and two-pixel tolerances
    // below are a small fraction of a millimetre.
    int dpi = 1200;

    // Zero margins make sheet() the whole paper, so the job's own 10 mm margins are the only ones
    // measured.
    explicit PageFixture(const QPageSize &size, QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        buffer.open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setResolution(dpi);
        writer->setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0)));
        // The painter starts only after resolution and page layout are set, so the first page has
        // the chosen size.
        painter.begin(writer.get());
    }
    // Ending the painter finishes the PDF while the writer and buffer still exist, since the
    // destructor body runs before any member is destroyed.
    ~PageFixture() { painter.end(); }
    QRect sheet() const { return QRect(0, 0, writer->width(), writer->height()); }
    // For example, mm(10) = 10 × 1200 / 25.4 ≈ 472.4 device pixels.
    qreal mm(double value) const { return value * dpi / 25.4; }
};

/// A job that never has anything to print.
class EmptyJob : public CPrinterJob {
protected:
    bool hasContent() const override { return false; }
    int beginPages(QPainter &, const QRect &, int) override { return 1; }
    void paintPage(QPainter &, int) override {}
};

// A fresh default program, built for each test.
std::unique_ptr<CAudio_Data> factoryProgram() { return std::make_unique<CAudio_Data>(); }

} // namespace

class ListCtrlPrintTest : public QObject {
    Q_OBJECT
private slots:
    void pagesHoldEveryRowOnceWithoutWaste();
    void paperTooSmallForARowStillPrintsEveryRow();
    void columnsShareThePrintableWidthAsOnScreen();
    void headerWrapsIntoItsBox();
    void paintedPagesStayInsideTheMargins();
    void emptyJobDoesNothing();
    void printerThatCannotStartSaysError();
};

void ListCtrlPrintTest::pagesHoldEveryRowOnceWithoutWaste()
{
    const auto program = factoryProgram();
    struct Case {
        const char *what;
        int variant, layout;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        bool spansPages;
    } cases[] = {
        {"4x8 on A4 landscape", 3, 0x48, QPageSize::A4, QPageLayout::Landscape, true},
        {"4x8 as 2x4 on A5", 3, 0x24, QPageSize::A5, QPageLayout::Portrait, true},
        {"2x4 on A4 portrait", 0, 0x24, QPageSize::A4, QPageLayout::Portrait, false},
        {"3x6 on A6 landscape", 2, 0, QPageSize::A6, QPageLayout::Landscape, true},
    };
    for (const Case &c : cases) {
        qInfo("%s", c.what);
        // The table is built for the case's variant and layout, and the layout is worked out on a
        // fresh fixture of the case's paper.
        const CListingTable table(*program, c.variant, c.layout);
        CListCtrlPrint job(table, QStringLiteral("footer"));
        PageFixture page{QPageSize(c.paper), c.orientation};
        const CListCtrlPrint::Layout layout = job.layoutFor(page.painter, page.sheet(), page.dpi);

        // Of the four cases, only the small listing on A4 portrait fits one page.
        QCOMPARE(layout.pageCount > 1, c.spansPages);
        // 10 mm margins on every side
        QVERIFY(qAbs(layout.content.left() - page.mm(10)) < 1);
        // bottom() + 1 is the sheet's height because a QRect's bottom is top + height − 1; the
        // margin below the content must be 10 mm within two pixels.
        QVERIFY(qAbs(page.sheet().bottom() + 1 - layout.content.bottom() - page.mm(10)) < 2);
        // every row on exactly one page, in order; only the last page may be short
        int next = 0;
        for (int p = 1; p <= layout.pageCount; ++p) {
            const auto [first, count] = job.rowsOfPage(layout, p);
            QCOMPARE(first, next);
            QVERIFY(count > 0);
            if (p < layout.pageCount)
                QCOMPARE(count, layout.rowsPerPage);
            next += count;
        }
        QCOMPARE(next, table.rowCount());
        // A page past the last one holds no rows.
        QCOMPARE(job.rowsOfPage(layout, layout.pageCount + 1).second, 0);
        // the rows end above the footer, and one more row would not have fitted
        const qreal rowsEnd = layout.rowsTop + layout.rowsPerPage * layout.rowHeight;
        QVERIFY(rowsEnd <= layout.footerRect.top());
        // The space left between the last row and the footer is less than one row plus 2 mm, so a
        // full page is never cut short.
        QVERIFY(rowsEnd + layout.rowHeight > layout.footerRect.top() - page.mm(2) - 0.5);
        QVERIFY(layout.footerRect.bottom() <= layout.content.bottom() + 0.5);
    }
    // The label takes the 1-based page number and the page count.
    QCOMPARE(CListCtrlPrint::pageLabel(2, 3), QStringLiteral("Page 2 of 3"));
}

void ListCtrlPrintTest::paperTooSmallForARowStillPrintsEveryRow()
{
    // a page whose margins leave no room for a row must not divide by zero or lose rows:
    // each page then carries one row
    const auto program = factoryProgram();
    const CListingTable table(*program, 0, 0x24);
    CListCtrlPrint job(table, QStringLiteral("footer"));
    // After 10 mm margins, a 28 mm tall sheet leaves only 8 mm for header, headings, rows and
    // footer.
    PageFixture page{QPageSize(QSizeF(40, 28), QPageSize::Millimeter)};
    const CListCtrlPrint::Layout layout = job.layoutFor(page.painter, page.sheet(), page.dpi);
    // The row count per page is held at one or more, so pageCount equals the row count and the
    // last page holds the last row alone.
    QCOMPARE(layout.rowsPerPage, 1);
    QCOMPARE(layout.pageCount, table.rowCount());
    QCOMPARE(job.rowsOfPage(layout, layout.pageCount), std::make_pair(table.rowCount() - 1, 1));
}

void ListCtrlPrintTest::columnsShareThePrintableWidthAsOnScreen()
{
    const auto program = factoryProgram();
    const CListingTable table(*program, 3, 0x48);
    CListCtrlPrint job(table, QString());
    PageFixture page{QPageSize(QPageSize::A4), QPageLayout::Landscape};

    CListCtrlPrint::Layout layout = job.layoutFor(page.painter, page.sheet(), page.dpi);
    // n columns have n + 1 edges, running from the content's left edge to its right.
    QCOMPARE(layout.columnEdges.size(), std::size_t(table.columnCount() + 1));
    QCOMPARE(layout.columnEdges.front(), layout.content.left());
    QVERIFY(qAbs(layout.columnEdges.back() - layout.content.right()) < 0.5);
    const auto width = [&](int c) { return layout.columnEdges[c + 1] - layout.columnEdges[c]; };
    // By default the first two columns print in the ratio 100 to 80.
    QVERIFY(qAbs(width(0) / width(1) - 100.0 / 80.0) < 1e-6);

    // widths the operator dragged on screen are printed in their proportions
    std::vector<int> widths(static_cast<std::size_t>(table.columnCount()), 50);
    widths[0] = 150;
    job.setColumnWidths(widths);
    layout = job.layoutFor(page.painter, page.sheet(), page.dpi);
    // width() reads layout by reference, so it sees the new layout.
    QVERIFY(qAbs(width(0) / width(5) - 3.0) < 1e-6);
}

void ListCtrlPrintTest::headerWrapsIntoItsBox()
{
    auto program = factoryProgram();
    // A longer program name lengthens the header so it has to wrap on narrow paper.
    program->name = "Main Hall West";
    const CListingTable table(*program, 3, 0x48);
    CListCtrlPrint job(table, QString());
    // The header's words, with its CRLF line break counted as a space, form the list the wrapped
    // lines must give back unchanged.
    const QStringList words = QString::fromStdString(table.header()).replace(QLatin1String("\r\n"), QLatin1String(" "))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    struct Case {
        const char *what;
        QSizeF paperMm;
        int minLines, maxLines;
    } cases[] = {
        {"A4: the header's own two lines", {297, 210}, 2, 2},
        {"a 90 mm strip: wrapped between words", {90, 200}, 3, 7},
    };
    for (const Case &c : cases) {
        qInfo("%s", c.what);
        PageFixture page{QPageSize(c.paperMm, QPageSize::Millimeter)};
        const CListCtrlPrint::Layout layout = job.layoutFor(page.painter, page.sheet(), page.dpi);
        QVERIFY2(layout.headerLines.size() >= c.minLines && layout.headerLines.size() <= c.maxLines,
                 qPrintable(layout.headerLines.join(QLatin1Char('|'))));
        // Measured on the writer, so widths are in the same device pixels as headerTextRect.
        const QFontMetricsF metrics(CListCtrlPrint::headerFont(), page.writer.get());
        for (const QString &line : layout.headerLines)
            QVERIFY2(metrics.horizontalAdvance(line) <= layout.headerTextRect.width(), qPrintable(line));
        // nothing lost, nothing reordered
        QCOMPARE(layout.headerLines.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts), words);
        // the headings start below the whole header
        QVERIFY(layout.headingRect.top() >= layout.content.top() + layout.headerLines.size() * layout.headerLineHeight);
    }

    // a word wider than the line is broken where it must be, and nothing of it is lost
    PageFixture page{QPageSize(QPageSize::A4)};
    const QString longWord(40, QLatin1Char('W'));
    const QFontMetricsF metrics(CListCtrlPrint::headerFont(), page.writer.get());
    // Nine W's set the line width, so the 40 W's need at least five lines.
    const qreal width = metrics.horizontalAdvance(QStringLiteral("WWWWWWWWW"));
    const QStringList lines = CListCtrlPrint::wrapText(QStringLiteral("ab ") + longWord, CListCtrlPrint::headerFont(),
                                                       page.painter, width);
    QVERIFY(lines.size() >= 5);
    QCOMPARE(lines.front(), QStringLiteral("ab"));
    // Joined without separators the pieces give back the word exactly: breaking adds and drops no
    // character.
    QCOMPARE(lines.mid(1).join(QString()), longWord);
    for (const QString &line : lines)
        QVERIFY(metrics.horizontalAdvance(line) <= width);
}

void ListCtrlPrintTest::paintedPagesStayInsideTheMargins()
{
    const auto program = factoryProgram();
    const CListingTable table(*program, 3, 0x48);
    // A fixed date and time keep the footer text the same on every run.
    CListCtrlPrint job(table, CListCtrlPrint::footerFor(QStringLiteral("NewProgram"), QDateTime(QDate(2026, 12, 13), QTime(7, 5))));
    // A4 landscape at 100 dpi
    const int dpi = 100;
    // A4 landscape at 100 dpi: 297 / 25.4 × 100 ≈ 1169 by 210 / 25.4 × 100 ≈ 827 pixels.
    QImage image(QSize(qRound(297 / 25.4 * dpi), qRound(210 / 25.4 * dpi)), QImage::Format_RGB32);
    // 100 / 0.0254 ≈ 3937 dots per metre, so fonts drawn on the image scale as on a 100 dpi page.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    const CListCtrlPrint::Layout layout = job.layoutFor(painter, image.rect(), dpi);
    QVERIFY(layout.pageCount >= 2);
    for (int p = 1; p <= layout.pageCount; ++p) {
        // Each page is painted on a freshly whitened image, so ink from an earlier page cannot
        // count.
        image.fill(Qt::white);
        job.paintPageOf(painter, layout, p);
        const QRect content = layout.content.toAlignedRect().adjusted(-1, -1, 1, 1); // the rules' width
        // Ink inside the content equals all the ink, so nothing is drawn in the margins.
        QCOMPARE(inkedPixels(image, image.rect()) - inkedPixels(image, content), 0);
        QVERIFY(inkedPixels(image, layout.headerTextRect.toAlignedRect()) > 0);
        QVERIFY(inkedPixels(image, layout.headingRect.toAlignedRect()) > 0);
        QVERIFY(inkedPixels(image, layout.footerRect.toAlignedRect()) > 0);
        // the rows of this page, and nothing below them
        const int rows = job.rowsOfPage(layout, p).second;
        const qreal end = layout.rowsTop + rows * layout.rowHeight;
        // The strip runs from 2 pixels below the rows to 1 pixel above the footer, so the edges of
        // the last row and of the footer are left out.
        const QRectF below(layout.content.left(), end + 2, layout.content.width(), layout.footerRect.top() - end - 3);
        QVERIFY(inkedPixels(image, QRectF(layout.content.left(), layout.rowsTop, layout.content.width(), end - layout.rowsTop).toAlignedRect()) > 0);
        // On a full page the strip may have no height and is skipped.
        if (below.height() > 0)
            QCOMPARE(inkedPixels(image, below.toAlignedRect()), 0);
        // "Page p of n" at the right of the header line, as the header font draws it
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.setDotsPerMeterX(image.dotsPerMeterX());
        expected.setDotsPerMeterY(image.dotsPerMeterY());
        expected.fill(Qt::white);
        {
            QPainter label(&expected);
            label.setFont(CListCtrlPrint::headerFont());
            label.drawText(QRectF(layout.content.left(), layout.content.top(), layout.content.width(), layout.headerLineHeight),
                           Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("Page %1 of %2").arg(p).arg(layout.pageCount));
        }
        // The label area runs from the header text box's right edge to the content's right edge,
        // where wrapped header text never reaches.
        const QRect labelArea = QRectF(layout.headerTextRect.right(), layout.content.top(),
                                       layout.content.right() - layout.headerTextRect.right(), layout.headerLineHeight).toAlignedRect();
        QVERIFY(inkedPixels(expected, labelArea) > 0);
        QCOMPARE(image.copy(labelArea), expected.copy(labelArea));
        // Setting the environment variable saves the first page for a look by eye.
        if (p == 1 && qEnvironmentVariableIsSet("CORVANE_LISTING_PAGE_PNG"))
            QVERIFY(image.save(qEnvironmentVariable("CORVANE_LISTING_PAGE_PNG")));
    }
}

void ListCtrlPrintTest::emptyJobDoesNothing()
{
    EmptyJob job;
    int asked = 0;
    int messages = 0;
    job.setPrintDialog([&asked](QPrinter &) { ++asked; return true; });
    job.setMessageSink([&messages](const QString &) { ++messages; });
    // A default printer suffices, since the check expects the print dialog never to be asked.
    QPrinter printer;
    QVERIFY(!job.print(printer));
    QTemporaryDir dir;
    QVERIFY(!job.exportPdf(dir.filePath(QStringLiteral("empty.pdf"))));
    QCOMPARE(asked, 0);
    QCOMPARE(messages, 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("empty.pdf"))));
}

void ListCtrlPrintTest::printerThatCannotStartSaysError()
{
    const auto program = factoryProgram();
    const CListingTable table(*program, 3, 0x48);
    const QString unwritable = QStringLiteral("/nonexistent-corvane-folder/listing.pdf");
    struct Case {
        const char *what;
        bool viaPrinter;
    } cases[] = {{"a printer writing to a folder that does not exist", true},
                 {"a PDF export to a folder that does not exist", false}};
    for (const Case &c : cases) {
        qInfo("%s", c.what);
        CListCtrlPrint job(table, QString());
        QStringList messages;
        job.setMessageSink([&messages](const QString &text) { messages.push_back(text); });
        job.setPrintDialog([&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(unwritable);
            return true;
        });
        // The printer path goes through the print dialog above, while the export opens the
        // unwritable path itself.
        QPrinter printer(QPrinter::HighResolution);
        const bool done = c.viaPrinter ? job.print(printer) : job.exportPdf(unwritable);
        QVERIFY(!done);
        // A failed job leaves no page count behind.
        QCOMPARE(job.lastPageCount(), 0);
        QCOMPARE(messages.size(), 1);
        // The message's first line is "Error!", it names the path, and its last line starts with
        // "Check".
        const QStringList lines = messages.front().split(QLatin1Char('\n'));
        QCOMPARE(lines.front(), QStringLiteral("Error!"));
        QVERIFY2(messages.front().contains(unwritable), qPrintable(messages.front()));
        QVERIFY2(lines.back().startsWith(QLatin1String("Check")), qPrintable(messages.front()));
    }
}

QTEST_MAIN(ListCtrlPrintTest)
#include "ListCtrlPrintTest.moc"
