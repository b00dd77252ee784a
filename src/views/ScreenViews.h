#pragma once

struct CScreenRow;
class CCorvaneDoc;
class CProcessorView;
class QWidget;

/// Which class builds each screen of the table: one entry per built screen. A row that is
/// marked built must have one, and only built rows have one.
class CScreenViews {
public:
    /// The screen's view on the document, a child of `parent`; null for a row whose
    /// screen is not built.
    static CProcessorView *make(const CScreenRow &row, CCorvaneDoc *document, QWidget *parent);
    /// A class builds this row's screen.
    static bool canMake(const CScreenRow &row);
};
