// The "DataView" dialog: the listing of each screen's variant in a light list with blue
// text (whatever the skin), its Print and Export PDF buttons writing the same pages, their
// failures, and the screen's "Data View" button opening it for the layout shown.
#include "ListingPrintSupport.h"

#include "app/ScreenTools.h"
#include "app/Skin.h"
#include "model/Audio_Data.h"
#include "report/dialog/DataViewDlg.h"
#include "report/dialog/ListCtrlPrint.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing output file
// reaches the page-count comparison as empty data instead of stopping the test here.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A print dialog that sends the job to a PDF file on A4 landscape, as the export does.
CPrinterJob::PrintDialog printToPdf(const QString &path, int *asked = nullptr)
{
    // The path is captured by value and the counter by pointer, so the dialog outlives this call,
    // and a null counter just skips counting. Returning true stands for an accepted dialog;
    // cancelledDialogsWriteNothing returns false for a cancelled one.
    return [path, asked](QPrinter &printer) {
        if (asked)
            ++*asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Zero printer margins make the page rect the whole sheet, so only the job's own margins
        // shape the pages and the printed count can equal the exported one.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        return true;
    };
}

} // namespace

// Each slot builds its own dialog over a default CAudio_Data and swaps the print dialog, file
// chooser and message sink for lambdas, so no real dialog or message box ever opens.
class DataViewDlgTest : public QObject {
    Q_OBJECT
private slots:
    void listShowsTheVariantsColumnsAndRows();
    void listKeepsItsColoursUnderTheSkin();
    void printAndExportWriteTheSamePages();
    void cancelledDialogsWriteNothing();
    void unwritableTargetsSayError();
    void dataViewButtonListsTheLayoutShown();
};

void DataViewDlgTest::listShowsTheVariantsColumnsAndRows()
{
    // Input 1 is renamed before any dialog is built, so its name must appear in row 0, column 2 of
    // every listing below.
    auto program = std::make_unique<CAudio_Data>();
    program->input(1).setName("Vox");
    struct Case {
        int variant, layout;
        int columns, rows;
        const char *firstTitle, *secondTitle, *lastTitle;
    } cases[] = {
        {3, 0x48, 13, 73, "Args", "Input A", "Output8"},
        {3, 0x26, 9, 72, "Args", "Input A", "Output6"},
        {3, 0x24, 7, 72, "Args", "Input A", "Output4"},
        {0, 0x24, 7, 41, "", "CH_A", "CH_4"},
        {1, 0x26, 9, 41, "", "CH_A", "CH_6"},
        {2, 0, 10, 41, "", "CH_A", "CH_6"},
    };
    // For example, case {3, 0x48} expects 13 columns titled Args, Input A … Output8 over 73 rows,
    // while variants 0 to 2 leave the first title empty.
    for (const Case &c : cases) {
        // Each case is named in the log, so a failing comparison inside the loop can be traced to
        // its row of cases.
        qInfo("variant %d layout 0x%x", c.variant, c.layout);
        CDataViewDlg dialog(*program, c.variant, c.layout, QStringLiteral("NewProgram"), QStringLiteral("Arden-D Ver3.6"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("DataView"));
        QTableWidget *list = dialog.list();
        QCOMPARE(list->columnCount(), c.columns);
        QCOMPARE(list->rowCount(), c.rows);
        QCOMPARE(list->horizontalHeaderItem(0)->text(), QString::fromLatin1(c.firstTitle));
        QCOMPARE(list->horizontalHeaderItem(1)->text(), QString::fromLatin1(c.secondTitle));
        QCOMPARE(list->horizontalHeaderItem(c.columns - 1)->text(), QString::fromLatin1(c.lastTitle));
        QCOMPARE(list->columnWidth(0), CListingTable::kLabelWidth);
        QCOMPARE(list->columnWidth(1), CListingTable::kChannelWidth);
        // Every cell on screen must carry the text of the dialog's table at the same place, so the
        // widget mirrors the listing cell for cell.
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.columns; ++col)
                QCOMPARE(list->item(r, col)->text(), QString::fromStdString(dialog.table().cell(r, col)));
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("Vox"));
        // a report list: grid lines, whole rows selected, nothing edited in place
        QVERIFY(list->showGrid());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!list->verticalHeader()->isVisible());
    }
}

void DataViewDlgTest::listKeepsItsColoursUnderTheSkin()
{
    // the built-in skin paints lists dark; the listing stays light with blue text
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(CSkin::builtInStyleSheet());
    const auto program = std::make_unique<CAudio_Data>();
    CDataViewDlg dialog(*program, 3, 0x48, QStringLiteral("NewProgram"), QStringLiteral("Arden-D Ver3.6"));
    dialog.show();
    // The viewport is grabbed only once the window is exposed, so the image holds painted pixels.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = dialog.list()->viewport()->grab().toImage();
    // Setting the environment variable saves a picture of the whole dialog for a look by eye; when
    // it is unset, nothing is written.
    if (qEnvironmentVariableIsSet("CORVANE_LISTING_PNG"))
        QVERIFY(dialog.grab().save(qEnvironmentVariable("CORVANE_LISTING_PNG")));
    qApp->setStyleSheet(before);

    const int area = image.width() * image.height();
    // A majority rather than every pixel, since text and grid lines cover part of the viewport.
    QVERIFY2(pixelsNear(image, image.rect(), CDataViewDlg::kBackground) > area / 2, "the background is not 0xFFF7F7");
    // blue text in the first rows: blue channel high, red and green low
    QVERIFY(pixelsNear(image, QRect(0, 0, image.width(), 60), CDataViewDlg::kText) > 20);
    QCOMPARE(pixelsNear(image, image.rect(), QColor(28, 32, 41)), 0); // the skin's list colour
}

void DataViewDlgTest::printAndExportWriteTheSamePages()
{
    QTemporaryDir dir;
    const auto program = std::make_unique<CAudio_Data>();
    CDataViewDlg dialog(*program, 3, 0x48, QStringLiteral("NewProgram"), QStringLiteral("Arden-D Ver3.6"));
    QStringList messages;
    // Every message is kept, so the check after both clicks can show them if any appeared.
    dialog.setMessageSink([&messages](const QString &text) { messages.push_back(text); });
    int asked = 0;
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    dialog.setPrintDialog(printToPdf(printed, &asked));
    QString suggested;
    // The chooser records the suggested path and answers a name without a suffix; the export is
    // then looked for as exported.pdf.
    dialog.setFileChooser([&](const QString &path) {
        suggested = path;
        return dir.filePath(QStringLiteral("exported")); // no suffix: ".pdf" is added
    });

    dialog.printButton()->click();
    QCOMPARE(asked, 1);
    // The count is read after each click, before the next job runs.
    const int printedPages = dialog.lastPageCount();
    dialog.exportButton()->click();
    const int exportedPages = dialog.lastPageCount();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));

    QVERIFY(suggested.endsWith(QLatin1String("NewProgram.pdf")));
    // Two or more pages make the equal counts meaningful: both paths must split the rows in the
    // same places, not merely each write one page.
    QVERIFY(printedPages >= 2); // 73 rows do not fit one A4 landscape page
    QCOMPARE(exportedPages, printedPages);
    // The counts the dialog reports are checked against the PDF files actually written.
    QCOMPARE(pdfPageCount(readAll(printed)), printedPages);
    QCOMPARE(pdfPageCount(readAll(dir.filePath(QStringLiteral("exported.pdf")))), printedPages);
}

void DataViewDlgTest::cancelledDialogsWriteNothing()
{
    QTemporaryDir dir;
    const auto program = std::make_unique<CAudio_Data>();
    // An empty second string: the dialog must still build without the driver text.
    CDataViewDlg dialog(*program, 1, 0x26, QStringLiteral("NewProgram"), QString());
    int messages = 0;
    dialog.setMessageSink([&messages](const QString &) { ++messages; });
    // The printer is pointed at a real file but the dialog answers false, as when cancelled; that
    // file must not appear.
    dialog.setPrintDialog([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("cancelled.pdf")));
        return false;
    });
    // An empty path stands for a cancelled save dialog.
    dialog.setFileChooser([](const QString &) { return QString(); });
    QVERIFY(!dialog.printListing());
    QVERIFY(!dialog.exportPdf());
    // A cancel is not an error, so no message is shown.
    QCOMPARE(messages, 0);
    // Any file at all in the folder fails the test, not just cancelled.pdf.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void DataViewDlgTest::unwritableTargetsSayError()
{
    const auto program = std::make_unique<CAudio_Data>();
    CDataViewDlg dialog(*program, 3, 0x24, QStringLiteral("NewProgram"), QStringLiteral("Arden-A Ver3.6"));
    // The folder does not exist, so both print and export fail to open their output.
    const QString unwritable = QStringLiteral("/nonexistent-corvane-folder/listing.pdf");
    QStringList messages;
    dialog.setMessageSink([&messages](const QString &text) { messages.push_back(text); });
    dialog.setPrintDialog(printToPdf(unwritable));
    dialog.setFileChooser([&](const QString &) { return unwritable; });

    QVERIFY(!dialog.printListing());
    QVERIFY(!dialog.exportPdf());
    // One message for each failed action.
    QCOMPARE(messages.size(), 2);
    for (const QString &message : messages) {
        QCOMPARE(message.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Error!"));
        QVERIFY2(message.contains(unwritable), qPrintable(message));
    }
}

void DataViewDlgTest::dataViewButtonListsTheLayoutShown()
{
    CCorvaneDoc doc;
    doc.program().name = "Stage";
    doc.updateTitleFromProgram();
    CMdlDView view(&doc);
    QPushButton *button = view.commandButton(QStringLiteral("Data View"));
    QVERIFY(button);
    // The button stays disabled until CScreenTools::install connects it to a command.
    QVERIFY(!button->isEnabled()); // nothing runs it yet
    CScreenTools::install(view);
    QVERIFY(button->isEnabled());
    // Layout 0x24 is chosen before the click; the dialog must list it with 7 columns, as the first
    // test expects for that layout.
    view.selectLayout(0x24);
    view.show();

    int columns = -1;
    QString header;
    // The click opens a modal dialog and blocks in its event loop, so the checks are queued first.
    // This callback runs inside that loop, waits up to 20 s for the dialog, reads it and rejects
    // it, which returns control to click().
    QTimer::singleShot(0, &view, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<CDataViewDlg *>(QApplication::activeModalWidget()), 20000);
        auto *dialog = qobject_cast<CDataViewDlg *>(QApplication::activeModalWidget());
        columns = dialog->list()->columnCount();
        header = QString::fromStdString(dialog->table().header());
        dialog->reject();
    });
    button->click();
    // If the wait gave up, the callback returned early and columns is still -1, so the failure
    // shows here.
    QCOMPARE(columns, 7);
    // The header starts with the driver type after a full-width colon and ends with the program
    // name set on the document.
    QVERIFY2(header.startsWith(QStringLiteral("Driver Type\uFF1A" "Arden-A Ver3.6")), qPrintable(header));
    QVERIFY2(header.endsWith(QStringLiteral("Program Name:Stage")), qPrintable(header));
}

QTEST_MAIN(DataViewDlgTest)
#include "DataViewDlgTest.moc"
