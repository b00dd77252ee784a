#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

/// One print job: asks for the printer (a print dialog, replaceable), starts a painter on
/// it and hands each page to the subclass, which lays its pages out for the device it is
/// given. The same pages go to a printer or, through a PDF writer, to a file.
///
/// A printer that cannot start, or a device that fails while the pages are painted, is
/// reported through the message sink as "Error!" followed by what failed and what to
/// check. A job with nothing to print does nothing.
class CPrinterJob {
public:
    /// Lets the operator choose and set up the printer; false: cancelled.
    using PrintDialog = std::function<bool(QPrinter &printer)>;
    using MessageSink = std::function<void(const QString &message)>;

    /// The message every failure starts with.
    static const char *const kErrorMessage;

    CPrinterJob();
    virtual ~CPrinterJob();
    CPrinterJob(const CPrinterJob &) = delete;
    CPrinterJob &operator=(const CPrinterJob &) = delete;

    /// A QPrintDialog over `parent` unless replaced.
    void setPrintDialog(PrintDialog dialog) { m_printDialog = std::move(dialog); }
    /// A warning box unless replaced.
    void setMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }
    void setParentWidget(QWidget *parent) { m_parent = parent; }
    /// The job's name in the printer's queue.
    void setDocumentName(const QString &name) { m_documentName = name; }

    /// Sets the printer up for the job (full page, the job's orientation), asks the print
    /// dialog, then prints. False when cancelled, when there is nothing to print or on a
    /// failure (already reported).
    bool print(QPrinter &printer);
    /// Prints every page on an already set-up device; `target` names it in a failure
    /// ("the printer X", "the PDF file Y"). False when there is nothing to print or on a
    /// failure (reported).
    bool printTo(QPagedPaintDevice &device, const QString &target);
    /// Writes the pages as a PDF file at `path` (A4, the job's orientation, 1200 dpi).
    bool exportPdf(const QString &path);

    /// Pages of the last job laid out; 0 before any.
    int lastPageCount() const { return m_lastPageCount; }

protected:
    /// False when there is nothing to print: the job is then skipped without a word.
    virtual bool hasContent() const = 0;
    /// Wide tables ask for landscape paper before the print dialog is shown.
    virtual bool prefersLandscape() const { return false; }
    /// Lays the pages out for `painter`'s device, whose whole sheet is `pageRect` (device
    /// pixels) at `dpi` dots per inch; returns the page count (at least 1).
    virtual int beginPages(QPainter &painter, const QRect &pageRect, int dpi) = 0;
    /// Paints page `page` (1-based) of the layout made by beginPages.
    virtual void paintPage(QPainter &painter, int page) = 0;

private:
    void report(const QString &message) const;

    PrintDialog m_printDialog;
    MessageSink m_messageSink;
    QWidget *m_parent = nullptr;
    QString m_documentName;
    int m_lastPageCount = 0;
};
