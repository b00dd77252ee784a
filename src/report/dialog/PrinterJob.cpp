/*
 * Prints a subclass's paged content to a printer chosen in a print dialog or to an A4 PDF file.
 * Both paths end in printTo, which starts a QPainter on the device, asks beginPages for the layout
 * and page count, and calls paintPage for each page with a newPage between pages. Each failure
 * message starts with kErrorMessage, then says what failed and what to check. report hands it to
 * the message sink or a warning box. m_lastPageCount holds a page count only after a job that
 * finished.
 */
#include "report/dialog/PrinterJob.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// With this resolution, beginPages gets a portrait A4 sheet of roughly 9900 x 14000 device pixels.
constexpr int kPdfDpi = 1200;

QString describePrinter(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("the PDF file %1").arg(QFileInfo(printer.outputFileName()).absoluteFilePath());
    const QString name = printer.printerName();
    return name.isEmpty() ? QStringLiteral("the default printer") : QStringLiteral("the printer %1").arg(name);
}

// Chooses the advice by the target's wording, so it relies on describePrinter and exportPdf
// starting PDF targets with "the PDF file". Any other text gets the printer advice.
QString whatToCheck(const QString &target)
{
    if (target.startsWith(QLatin1String("the PDF file")))
        return QStringLiteral("Check that its folder exists and is writable and that the disk is not full.");
    return QStringLiteral("Check that the printer is switched on, connected and ready, or choose another one.");
}

} // namespace

const char *const CPrinterJob::kErrorMessage = "Error!";

CPrinterJob::CPrinterJob() = default;
CPrinterJob::~CPrinterJob() = default;

bool CPrinterJob::print(QPrinter &printer)
{
    if (!hasContent())
        return false;
    // The job lays its pages out on the whole sheet, with its own margins.
    printer.setFullPage(true);
    if (prefersLandscape())
        printer.setPageOrientation(QPageLayout::Landscape);
    if (!m_documentName.isEmpty())
        printer.setDocName(m_documentName);
    // A replaced dialog takes the place of the QPrintDialog entirely. The built-in one is parented
    // to m_parent and counts only Accepted as going ahead.
    const bool accepted = m_printDialog ? m_printDialog(printer) : [&] {
        QPrintDialog dialog(&printer, m_parent);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted)
        return false;
    printer.setFullPage(true); // the dialog may have turned it off
    return printTo(printer, describePrinter(printer));
}

bool CPrinterJob::exportPdf(const QString &path)
{
    if (!hasContent())
        return false;
    QPdfWriter writer(path);
    writer.setResolution(kPdfDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     prefersLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Corvane"));
    if (!m_documentName.isEmpty())
        writer.setTitle(m_documentName);
    return printTo(writer, QStringLiteral("the PDF file %1").arg(QFileInfo(path).absoluteFilePath()));
}

bool CPrinterJob::printTo(QPagedPaintDevice &device, const QString &target)
{
    // Reset before anything else, so that an empty job or a failed one reads 0 afterwards.
    m_lastPageCount = 0;
    if (!hasContent())
        return false;
    QPainter painter;
    if (!painter.begin(&device)) {
        report(QStringLiteral("%1\nCould not start printing to %2.\n%3")
                   .arg(QLatin1String(kErrorMessage), target, whatToCheck(target)));
        return false;
    }
    const QRect sheet(0, 0, device.width(), device.height());
    const int pages = beginPages(painter, sheet, device.logicalDpiY());
    for (int page = 1; page <= pages; ++page) {
        // The painter begins on the first page, so newPage is called only before pages 2 and
        // later. On failure the painter is ended before the message is shown.
        if (page > 1 && !device.newPage()) {
            painter.end();
            report(QStringLiteral("%1\nCould not start page %2 of %3 on %4.\n%5")
                       .arg(QLatin1String(kErrorMessage)).arg(page).arg(pages).arg(target, whatToCheck(target)));
            return false;
        }
        paintPage(painter, page);
    }
    if (!painter.end()) {
        report(QStringLiteral("%1\nCould not finish printing to %2.\n%3")
                   .arg(QLatin1String(kErrorMessage), target, whatToCheck(target)));
        return false;
    }
    m_lastPageCount = pages;
    return true;
}

void CPrinterJob::report(const QString &message) const
{
    if (m_messageSink) {
        m_messageSink(message);
        return;
    }
    // The first line (kErrorMessage) becomes the box's main text, and the remaining lines become
    // its informative text.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Print"), message.section(QLatin1Char('\n'), 0, 0),
                    QMessageBox::Ok, m_parent);
    box.setObjectName(QStringLiteral("Dialog"));
    box.setInformativeText(message.section(QLatin1Char('\n'), 1));
    box.exec();
}
