/*
 * Backs the listing command's PDF output. main calls wanted on the raw arguments to choose between
 * a QGuiApplication and a QCoreApplication, and calls preparePlatform before building the former.
 * write later renders the table through CListCtrlPrint and turns any failure into one line of
 * text.
 */
#include "ListingPdf.h"

#include "report/dialog/ListCtrlPrint.h"

#include <QDateTime>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

// Runs before any Qt application exists, so it reads argv itself. It is true only when the first
// argument is exactly "listing" and some later argument is "--pdf" or starts with "--pdf=".
bool CListingPdf::wanted(int argc, char *argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "listing") != 0)
        return false;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0)
            return true;
    return false;
}

namespace {

/// Qt's own notes ("XDG_RUNTIME_DIR not set", "QPainter::begin(): Returned false") are not
/// the tool's messages: the command says itself, on one line, what failed.
void dropQtNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Critical and fatal messages still reach standard error in Qt's format; debug, info and
    // warning notes are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

void CListingPdf::preparePlatform()
{
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropQtNotes);
}

bool CListingPdf::write(const CListingTable &table, const QString &path, const QString &source, QString &message,
                        int *pageCount)
{
    // Guards against a call under a plain QCoreApplication, which main builds for every other
    // command.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        message = QStringLiteral("%1 the PDF needs the tool's graphics; run it as corvane-cli listing FILE --pdf OUT")
                      .arg(QLatin1String(CPrinterJob::kErrorMessage));
        return false;
    }
    CListCtrlPrint job(table, CListCtrlPrint::footerFor(source, QDateTime::currentDateTime()));
    job.setDocumentName(source);
    QString failure;
    job.setMessageSink([&failure](const QString &text) { failure = text; });
    const bool written = job.exportPdf(path);
    // Each message from the job overwrites the previous one, so only the last is reported. The
    // page count is filled even when writing fails.
    if (pageCount)
        *pageCount = job.lastPageCount();
    if (!written)
        message = failure.isEmpty() ? QStringLiteral("%1 nothing to print").arg(QLatin1String(CPrinterJob::kErrorMessage))
                                    : failure.split(QLatin1Char('\n')).join(QLatin1Char(' '));
    return written;
}
