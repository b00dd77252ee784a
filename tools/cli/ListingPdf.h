#pragma once

#include <QString>
#include <QStringList>

class CListingTable;

/// "listing FILE --pdf OUT": writes the printed listing as PDF pages, the pages the
/// editor's "Print" and "Export PDF..." make. Drawing text needs a QGuiApplication; the
/// tool makes one, on the offscreen platform, only for this command, so it runs without
/// a display.
class CListingPdf {
public:
    /// True when the command line asks for the PDF (the tool then needs a QGuiApplication).
    static bool wanted(int argc, char *argv[]);
    /// Selects the offscreen platform unless one is chosen (a PDF needs no display) and
    /// keeps Qt's warnings off standard error, so a failure is the command's one line.
    static void preparePlatform();
    /// Writes `table` to `path`; `source` names what was listed in the footer. False with
    /// the reason in `message` (one line, starting with the printer's "Error!").
    static bool write(const CListingTable &table, const QString &path, const QString &source, QString &message,
                      int *pageCount = nullptr);
};
