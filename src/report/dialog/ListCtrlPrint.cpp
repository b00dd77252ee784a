/*
 * Turns a CListingTable into printed pages. The constructor copies the header, columns and rows
 * into Qt strings, and setColumnWidths may then replace the widths. beginPages computes one Layout
 * for the target device, and every later paintPage call draws from that layout. layoutFor measures
 * fonts on the painter's device and converts the millimetre constants with the device's dpi, so a
 * printer, a PDF and a picture get the same page structure; rowsOfPage splits the rows into
 * fixed-size slices per page. paintPageOf draws the wrapped header with its page label, the shaded
 * heading row, that page's rows with every cell ruled and elided, and the footer.
 */
#include "report/dialog/ListCtrlPrint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

/// Lines are padded by four dots of a 600 dpi printer, whatever the device's resolution.
constexpr double kLinePadDots = 4.0;
// The pad is 4 px at 600 dpi, 8 px at 1200 dpi and 2 px at 300 dpi, so the gap is the same on
// paper.
constexpr double kLinePadDpi = 600.0;
constexpr double kHeaderGapMm = 3.0;  // between the header block and the headings
constexpr double kPageLabelGapMm = 4.0; // between the wrapped header and "Page n of m"
constexpr double kFooterGapMm = 2.0;  // between the last row and the footer
constexpr double kCellInsetMm = 0.8;  // text inside a ruled cell
constexpr double kRuleMm = 0.1;       // the width of the cell rules
/// More columns than this do not fit A4 portrait at a readable width.
constexpr int kPortraitColumns = 10;
// Light grey under the headings, filled before the rules so the rules stay visible.
const QColor kHeadingFill(232, 232, 232);

QString qt(const std::string &text) { return QString::fromStdString(text); }

Qt::Alignment alignmentOf(CListingTable::Align align)
{
    switch (align) {
    case CListingTable::Align::Centre: return Qt::AlignHCenter;
    case CListingTable::Align::Right: return Qt::AlignRight;
    case CListingTable::Align::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

// Widths start as the table's own, and alignments are converted once here so painting uses Qt
// flags directly.
CListCtrlPrint::CListCtrlPrint(const CListingTable &table, const QString &footer)
    : m_header(qt(table.header())), m_footer(footer)
{
    for (const CListingTable::Column &column : table.columns())
        m_columns.push_back({qt(column.title), column.width, alignmentOf(column.align)});
    for (const auto &row : table.rows()) {
        QStringList cells;
        for (const std::string &cell : row)
            cells.push_back(qt(cell));
        m_rows.push_back(cells);
    }
}

void CListCtrlPrint::setColumnWidths(const std::vector<int> &widths)
{
    // Extra widths are ignored, and missing ones leave the current widths in place. Negative
    // widths become 0, so the running sums in layoutFor never decrease.
    for (std::size_t i = 0; i < widths.size() && i < m_columns.size(); ++i)
        m_columns[i].width = std::max(0, widths[i]);
}

QFont CListCtrlPrint::rowFont() { return QFont(QStringLiteral("Arial"), 8); }
QFont CListCtrlPrint::headerFont() { return QFont(QStringLiteral("Arial"), 12); }
QFont CListCtrlPrint::footerFont() { return QFont(QStringLiteral("Times New Roman"), 6); }

QString CListCtrlPrint::footerFor(const QString &source, const QDateTime &when)
{
    // The time is written as year-month-day and 24-hour hours:minutes.
    return QStringLiteral("Corvane - %1 - printed %2").arg(source, when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

QString CListCtrlPrint::pageLabel(int page, int pageCount)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(pageCount);
}

bool CListCtrlPrint::prefersLandscape() const
{
    // The count includes the label column, so a table with eleven or more columns asks for
    // landscape.
    return static_cast<int>(m_columns.size()) > kPortraitColumns;
}

QStringList CListCtrlPrint::wrapText(const QString &text, const QFont &font, QPainter &painter, qreal width)
{
    // Widths are measured on the painter's device so they match what will be drawn there.
    const QFontMetricsF metrics(font, painter.device());
    const auto fits = [&](const QString &line) { return metrics.horizontalAdvance(line) <= width; };
    QString normalised = text;
    // The header's "\r\n" joins become plain line breaks, so each of its lines starts its own
    // paragraph.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines;
    for (const QString &paragraph : normalised.split(QLatin1Char('\n'))) {
        QString line;
        // Runs of spaces collapse because empty parts are skipped.
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // For example, with "Program" on the line and "Name:" next, "Program Name:" is kept if
            // it fits. Otherwise "Program" is pushed and "Name:" starts the next line.
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines.push_back(line);
            // a word wider than the whole line is broken where it must be
            line.clear();
            // take starts at 1, so each pass removes at least one character even when that
            // character alone is too wide. A single character that does not fit is left as the
            // line.
            while (!fits(word) && word.size() > 1) {
                int take = 1;
                while (take < word.size() && fits(word.left(take + 1)))
                    ++take;
                lines.push_back(word.left(take));
                word = word.mid(take);
            }
            // The remainder fits and starts the next line, so the following words can join it.
            line = word;
        }
        // Pushed even when empty, so blank header lines and an empty text each keep one line.
        lines.push_back(line);
    }
    return lines;
}

CListCtrlPrint::Layout CListCtrlPrint::layoutFor(QPainter &painter, const QRect &pageRect, int dpi) const
{
    // Converts millimetres to device pixels; 10 mm at 600 dpi is about 236 px.
    const auto mm = [dpi](double value) { return value * dpi / 25.4; };
    const qreal pad = kLinePadDots * dpi / kLinePadDpi;
    const QFontMetricsF headerMetrics(headerFont(), painter.device());
    const QFontMetricsF rowMetrics(rowFont(), painter.device());
    const QFontMetricsF footerMetrics(footerFont(), painter.device());

    Layout layout;
    const qreal margin = mm(kMarginMm);
    layout.content = QRectF(pageRect).adjusted(margin, margin, -margin, -margin);

    // The page number takes the right of the header; the widest it can be is "Page n of n"
    // with one page per row.
    const qreal labelWidth = headerMetrics.horizontalAdvance(pageLabel(rowCount(), rowCount()));
    // The header text never gets less than a third of the content width, even when the page label
    // takes more than the rest.
    const qreal textWidth = std::max(layout.content.width() - labelWidth - mm(kPageLabelGapMm),
                                     layout.content.width() / 3);
    layout.headerLines = wrapText(m_header, headerFont(), painter, textWidth);
    layout.headerLineHeight = headerMetrics.height() + pad;
    layout.headerTextRect = QRectF(layout.content.left(), layout.content.top(), textWidth,
                                   layout.headerLines.size() * layout.headerLineHeight);

    // The heading row and the data rows share one height, and the headings sit 3 mm below the last
    // header line.
    layout.rowHeight = rowMetrics.height() + pad;
    layout.headingRect = QRectF(layout.content.left(), layout.headerTextRect.bottom() + mm(kHeaderGapMm),
                                layout.content.width(), layout.rowHeight);
    layout.rowsTop = layout.headingRect.bottom();

    const qreal footerHeight = footerMetrics.height() + pad;
    layout.footerRect = QRectF(layout.content.left(), layout.content.bottom() - footerHeight,
                               layout.content.width(), footerHeight);
    const qreal rowsBottom = layout.footerRect.top() - mm(kFooterGapMm);
    // For example, 2000 px between rowsTop and rowsBottom with a 55 px row gives 36 rows a page.
    // At least one row is kept even when none fits.
    layout.rowsPerPage = std::max(1, static_cast<int>(std::floor((rowsBottom - layout.rowsTop) / layout.rowHeight)));
    // Ceiling division: 72 rows at 36 a page make 2 pages, and 73 rows make 3. A table with no
    // rows still counts as one page.
    layout.pageCount = std::max(1, (rowCount() + layout.rowsPerPage - 1) / layout.rowsPerPage);

    // The list's widths scaled to the printable width; edges are the running sums.
    long total = 0;
    for (const Column &column : m_columns)
        total += column.width;
    layout.columnEdges.push_back(layout.content.left());
    long sum = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        sum += m_columns[i].width;
        // When every width is zero, the columns split the page equally. Widths 100, 80 and 80
        // (total 260) on 2600 px give edges at +0, +1000, +1800 and +2600, so the last edge lands
        // on the right margin.
        const qreal share = total > 0 ? qreal(sum) / total : qreal(i + 1) / m_columns.size();
        layout.columnEdges.push_back(layout.content.left() + layout.content.width() * share);
    }
    return layout;
}

std::pair<int, int> CListCtrlPrint::rowsOfPage(const Layout &layout, int page) const
{
    // For example, with 36 rows a page and 72 rows, page 2 is {36, 36}, and page 3 starts at 72
    // with a count of 0.
    const int first = (page - 1) * layout.rowsPerPage;
    if (page < 1 || first >= rowCount())
        return {std::min(std::max(first, 0), rowCount()), 0};
    return {first, std::min(layout.rowsPerPage, rowCount() - first)};
}

int CListCtrlPrint::beginPages(QPainter &painter, const QRect &pageRect, int dpi)
{
    // paintPage draws from this stored layout, so it follows the device of the latest beginPages
    // call.
    m_layout = layoutFor(painter, pageRect, dpi);
    return m_layout.pageCount;
}

void CListCtrlPrint::paintCell(QPainter &painter, const QRectF &cell, const QString &text, Qt::Alignment align,
                               qreal inset) const
{
    // The rule uses the painter's current pen with no brush, as paintPageOf sets them.
    painter.drawRect(cell);
    const QRectF inner = cell.adjusted(inset, 0, -inset, 0);
    // A text wider than its column is cut with an ellipsis, so a cut value is seen as cut.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, qRound(inner.width()));
    painter.drawText(inner, int(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

void CListCtrlPrint::paintPageOf(QPainter &painter, const Layout &layout, int page) const
{
    // Millimetre sizes on the page use the device's vertical logical dpi.
    const int dpi = painter.device()->logicalDpiY();
    const auto mm = [dpi](double value) { return value * dpi / 25.4; };
    // save and restore keep the pen, brush and font changes from reaching the caller's painter.
    painter.save();
    painter.setPen(QPen(Qt::black, mm(kRuleMm)));
    painter.setBrush(Qt::NoBrush);

    // header block: the wrapped header on the left, the page number on the right
    painter.setFont(headerFont());
    for (int i = 0; i < layout.headerLines.size(); ++i) {
        const QRectF line(layout.headerTextRect.left(), layout.headerTextRect.top() + i * layout.headerLineHeight,
                          layout.headerTextRect.width(), layout.headerLineHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, layout.headerLines[i]);
    }
    // The label spans the width of the first header line but is right-aligned, while the header
    // text stays inside headerTextRect, which ends before the label.
    const QRectF labelRect(layout.content.left(), layout.content.top(), layout.content.width(),
                           layout.headerLineHeight);
    painter.drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     pageLabel(page, layout.pageCount));

    // column headings and rows, each cell ruled
    painter.setFont(rowFont());
    const qreal inset = mm(kCellInsetMm);
    const auto cellRect = [&](std::size_t column, qreal top) {
        return QRectF(layout.columnEdges[column], top, layout.columnEdges[column + 1] - layout.columnEdges[column],
                      layout.rowHeight);
    };
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const QRectF cell = cellRect(c, layout.headingRect.top());
        // The fill goes first, and paintCell's rule and text are painted over it.
        painter.fillRect(cell, kHeadingFill);
        paintCell(painter, cell, m_columns[c].title, m_columns[c].align, inset);
    }
    const auto [first, count] = rowsOfPage(layout, page);
    for (int r = 0; r < count; ++r) {
        const QStringList &cells = m_rows[static_cast<std::size_t>(first + r)];
        const qreal top = layout.rowsTop + r * layout.rowHeight;
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            paintCell(painter, cellRect(c, top), cells.value(static_cast<int>(c)), m_columns[c].align, inset);
    }

    painter.setFont(footerFont());
    // The footer sits at the bottom of the content area, 2 mm below the lowest row a page can
    // hold.
    painter.drawText(layout.footerRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_footer);
    painter.restore();
}
