#pragma once

#include "report/ListingTable.h"
#include "report/dialog/PrinterJob.h"

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

/// Prints a listing as a ruled table: on each page the header block (the listing's header
/// text word-wrapped on the left, "Page n of m" on the right), the column headings in ruled
/// cells, as many rows as fit, and a footer line. Margins are 10 mm on every side; column
/// widths are the list's widths scaled to the printable width. The headings and rows are
/// Arial 8 pt, the header Arial 12 pt, the footer Times New Roman 6 pt; each line is the
/// font's height plus a small pad. The layout is computed per device, so the printer, the
/// PDF file and a picture of a page show the same pages.
class CListCtrlPrint : public CPrinterJob {
public:
    struct Column {
        QString title;
        int width = 0; // list units; only their proportions matter on paper
        Qt::Alignment align = Qt::AlignLeft;
    };

    /// Where each part of one page goes, in device pixels.
    struct Layout {
        QRectF content;             // the sheet inside the margins
        QStringList headerLines;    // the header text after wrapping
        qreal headerLineHeight = 0;
        QRectF headerTextRect;      // left of the page number
        QRectF headingRect;         // the ruled column headings
        qreal rowHeight = 0;
        qreal rowsTop = 0;
        int rowsPerPage = 0;
        std::vector<qreal> columnEdges; // columns + 1 x positions
        QRectF footerRect;
        int pageCount = 0;
    };

    static constexpr double kMarginMm = 10.0;

    /// The table's header, columns and rows; `footer` is printed at the bottom of each page.
    CListCtrlPrint(const CListingTable &table, const QString &footer);

    /// The widths the list shows now (the operator may have dragged them); one per column.
    void setColumnWidths(const std::vector<int> &widths);
    const std::vector<Column> &columns() const { return m_columns; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    /// Lays the pages out for a device of `dpi` dots per inch whose sheet is `pageRect`;
    /// `painter` must be active on it (fonts are measured on its device).
    Layout layoutFor(QPainter &painter, const QRect &pageRect, int dpi) const;
    /// The rows of page `page` (1-based) of `layout`: first index and count.
    std::pair<int, int> rowsOfPage(const Layout &layout, int page) const;
    /// The page label ("Page 2 of 3").
    static QString pageLabel(int page, int pageCount);
    /// The header text wrapped to `width` pixels in `font` as measured on `painter`'s device:
    /// its own line breaks kept, lines broken between words, a word wider than a line
    /// broken where it must.
    static QStringList wrapText(const QString &text, const QFont &font, QPainter &painter, qreal width);

    /// Paints page `page` of a layout made for the painter's device; used for pictures of
    /// a page as well as by the job.
    void paintPageOf(QPainter &painter, const Layout &layout, int page) const;

    /// The footer line: what was listed and when ("Corvane - NewProgram - printed 2026-12-13 07:05").
    static QString footerFor(const QString &source, const QDateTime &when);

    static QFont rowFont();
    static QFont headerFont();
    static QFont footerFont();

protected:
    bool hasContent() const override { return !m_rows.empty() && !m_columns.empty(); }
    bool prefersLandscape() const override;
    int beginPages(QPainter &painter, const QRect &pageRect, int dpi) override;
    void paintPage(QPainter &painter, int page) override { paintPageOf(painter, m_layout, page); }

private:
    void paintCell(QPainter &painter, const QRectF &cell, const QString &text, Qt::Alignment align,
                   qreal inset) const;

    QString m_header;
    QString m_footer;
    std::vector<Column> m_columns;
    std::vector<QStringList> m_rows;
    Layout m_layout;
};
