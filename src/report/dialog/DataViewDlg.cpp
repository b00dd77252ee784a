/*
 * Shows a CListingTable snapshot of one program in a read-only, row-selecting table widget inside
 * a modal dialog. The same table goes to a CListCtrlPrint job for printing or PDF export. The
 * constructor builds the table, fills the widget from it, then sizes the dialog in dialog units.
 * Each button builds a fresh job through makeJob, which copies the widget's current column widths
 * into the job, so widths the operator has dragged reach the paper. The print dialog, message sink
 * and file chooser replacements are passed on only when set, and each run stores its page count
 * for lastPageCount.
 */
#include "report/dialog/DataViewDlg.h"

#include "report/dialog/ListCtrlPrint.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The table's texts are UTF-8, which fromStdString decodes.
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

/// Dialog units of the dialog's font: a quarter of the average character width across, an
/// eighth of the character height down.
QSize dialogUnits(const QFont &font, int x, int y)
{
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double charWidth = metrics.horizontalAdvance(alphabet) / 52.0;
    return QSize(qRound(x * charWidth / 4.0), qRound(y * metrics.height() / 8.0));
}

/// A file name from the document title: characters a file system may refuse become "_".
QString fileNameFor(const QString &title)
{
    QString name = title.trimmed();
    for (QChar &c : name)
        if (c.isSpace() ? c != QLatin1Char(' ') : !c.isPrint() || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return (name.isEmpty() ? QStringLiteral("listing") : name) + QStringLiteral(".pdf");
}

} // namespace

// Both colours feed the list's style sheet and its palette in fillList.
const QColor CDataViewDlg::kBackground(0xF7, 0xF7, 0xFF);
const QColor CDataViewDlg::kText(0x00, 0x00, 0xFF);

CDataViewDlg::CDataViewDlg(const CAudio_Data &program, int variant, int layoutCode, const QString &documentTitle,
                           const QString &applicationTitle, QWidget *parent)
    : QDialog(parent), m_table(program, variant, layoutCode), m_documentTitle(documentTitle),
      m_applicationTitle(applicationTitle)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("DataView"));
    setModal(true);

    m_list = new QTableWidget(this);
    // This object name is what the style sheet selector "QTableWidget#listing" in fillList
    // matches; renaming one without the other drops the list's colours.
    m_list->setObjectName(QStringLiteral("listing"));
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setToolTip(QStringLiteral("Print the listing with its header and page numbers"));
    // Not auto-default, so neither button becomes the dialog's default button when it has focus.
    m_print->setAutoDefault(false);
    m_export = new QPushButton(QStringLiteral("Export PDF\u2026"), this);
    m_export->setToolTip(QStringLiteral("Write the printed pages of the listing to a PDF file"));
    m_export->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_export);
    buttons->addWidget(m_print);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // The list is filled before the buttons are connected; the size depends only on the dialog's
    // font, not on the table's content.
    fillList();
    resize(dialogUnits(font(), kWidthDlu, kHeightDlu));

    // The bool results of both slots are discarded here.
    connect(m_print, &QPushButton::clicked, this, [this] { printListing(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportPdf(); });
}

CDataViewDlg::~CDataViewDlg() = default;

void CDataViewDlg::fillList()
{
    // The table's widths are in list units and are used directly as pixels on screen; the print
    // job later scales whatever widths the list has at that time.
    const int columns = m_table.columnCount();
    const int rows = m_table.rowCount();
    m_list->setColumnCount(columns);
    m_list->setRowCount(rows);
    for (int c = 0; c < columns; ++c) {
        const CListingTable::Column &column = m_table.columns()[static_cast<std::size_t>(c)];
        auto *heading = new QTableWidgetItem(qt(column.title));
        heading->setTextAlignment(alignmentOf(column.align) | Qt::AlignVCenter);
        m_list->setHorizontalHeaderItem(c, heading);
        m_list->setColumnWidth(c, column.width);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem(qt(m_table.cell(r, c)));
            // Without Qt::ItemIsEditable a cell cannot be edited even if the edit triggers are
            // changed later.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(alignmentOf(m_table.columns()[static_cast<std::size_t>(c)].align) | Qt::AlignVCenter);
            m_list->setItem(r, c, item);
        }

    // a report list: grid lines, whole rows selected, no row numbers, read only
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->setVisible(false);
    // Each row is the list font's height plus 4 pixels, and word wrap is off, so every parameter
    // stays on one line.
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_list->font()).height() + 4);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->setWordWrap(false);

    // The list keeps its own colours under any skin: its sheet outranks the application's.
    m_list->setStyleSheet(QStringLiteral("QTableWidget#listing { background: %1; color: %2; gridline-color: rgb(192, 192, 208);"
                                         " selection-background-color: rgb(0, 0, 160); selection-color: white; }")
                              .arg(kBackground.name(), kText.name()));
    // The palette repeats the sheet's colours for styles that take the background and text from
    // the palette.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, kBackground);
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::Text, kText);
    m_list->setPalette(palette);
}

std::unique_ptr<CListCtrlPrint> CDataViewDlg::makeJob()
{
    // The footer's time is taken when the job is made, so each print or export stamps its own
    // time.
    auto job = std::make_unique<CListCtrlPrint>(m_table, CListCtrlPrint::footerFor(m_documentTitle,
                                                                                   QDateTime::currentDateTime()));
    // Widths are read from the widget rather than the table, so columns the operator resized print
    // in the same proportions.
    std::vector<int> widths;
    for (int c = 0; c < m_list->columnCount(); ++c)
        widths.push_back(m_list->columnWidth(c));
    job->setColumnWidths(widths);
    prepare(*job);
    return job;
}

void CDataViewDlg::prepare(CListCtrlPrint &job)
{
    job.setParentWidget(this);
    // With an empty application title the job is named by the document title alone. For example,
    // application "Editor" and document "NewProgram" give "Editor - NewProgram".
    job.setDocumentName(m_applicationTitle.isEmpty() ? m_documentTitle
                                                     : m_applicationTitle + QStringLiteral(" - ") + m_documentTitle);
    // A replacement that was never set is not passed, so the job keeps its own default.
    if (m_printDialog)
        job.setPrintDialog(m_printDialog);
    if (m_messageSink)
        job.setMessageSink(m_messageSink);
}

bool CDataViewDlg::printListing()
{
    const auto job = makeJob();
    // A new high-resolution printer is made on each press.
    QPrinter printer(QPrinter::HighResolution);
    const bool printed = job->print(printer);
    // The page count is taken whether or not printing succeeded.
    m_lastPageCount = job->lastPageCount();
    return printed;
}

bool CDataViewDlg::exportPdf()
{
    // The suggestion lies in the process's current directory.
    const QString suggested = QDir::current().filePath(fileNameFor(m_documentTitle));
    QString path = m_fileChooser
                       ? m_fileChooser(suggested)
                       : QFileDialog::getSaveFileName(this, QStringLiteral("Export PDF"), suggested,
                                                      QStringLiteral("PDF files (*.pdf)"));
    // An empty path from either chooser means cancel: nothing is written and the last page count
    // stays as it was.
    if (path.isEmpty())
        return false;
    // Only a path with no suffix gets ".pdf"; a path such as "out.txt" is kept as given.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const auto job = makeJob();
    const bool written = job->exportPdf(path);
    m_lastPageCount = job->lastPageCount();
    return written;
}
