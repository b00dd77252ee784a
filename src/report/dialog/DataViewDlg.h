#pragma once

#include "report/ListingTable.h"
#include "report/dialog/PrinterJob.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <memory>

class CAudio_Data;
class CListCtrlPrint;
class QPushButton;
class QTableWidget;

/// The "DataView" dialog: the whole program as a table, one column per channel and one row
/// per parameter, in the listing variant of the screen that opens it, light with blue
/// text and grid lines. "Print" prints the table with its header and page numbers;
/// "Export PDF..." writes the same pages to a PDF file.
///
/// The table is a snapshot of the program when the dialog opens (it runs modally).
class CDataViewDlg : public QDialog {
    Q_OBJECT
public:
    /// Background and text background 0xFFF7F7 and text 0xFF0000 as the unit's software
    /// writes them (blue, green, red bytes): a light background with blue text.
    static const QColor kBackground;
    static const QColor kText;
    /// 639 x 352 dialog units.
    static constexpr int kWidthDlu = 639;
    static constexpr int kHeightDlu = 352;

    /// Where a PDF goes; an empty path cancels.
    using FileChooser = std::function<QString(const QString &suggestedPath)>;

    /// variant and layoutCode as CListingTable takes them (the screen row's listing variant
    /// and the layout shown); the document title names the printout and the PDF file, the
    /// application title the print job.
    CDataViewDlg(const CAudio_Data &program, int variant, int layoutCode, const QString &documentTitle,
                 const QString &applicationTitle, QWidget *parent = nullptr);
    ~CDataViewDlg() override;

    const CListingTable &table() const { return m_table; }
    QTableWidget *list() const { return m_list; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *exportButton() const { return m_export; }

    /// The print dialog (a QPrintDialog unless replaced) and the failure messages of both
    /// buttons (a warning box unless replaced).
    void setPrintDialog(CPrinterJob::PrintDialog dialog) { m_printDialog = std::move(dialog); }
    void setMessageSink(CPrinterJob::MessageSink sink) { m_messageSink = std::move(sink); }
    /// A save-file dialog unless replaced.
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    /// The print job over the list as it is shown (its column widths).
    std::unique_ptr<CListCtrlPrint> makeJob();

    /// The buttons' work: false when cancelled, with nothing to print or on a failure.
    bool printListing();
    bool exportPdf();
    /// Pages of the last print or export.
    int lastPageCount() const { return m_lastPageCount; }

private:
    void fillList();
    void prepare(CListCtrlPrint &job);

    CListingTable m_table;
    QString m_documentTitle;
    QString m_applicationTitle;
    QTableWidget *m_list = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_export = nullptr;
    CPrinterJob::PrintDialog m_printDialog;
    CPrinterJob::MessageSink m_messageSink;
    FileChooser m_fileChooser;
    int m_lastPageCount = 0;
};
