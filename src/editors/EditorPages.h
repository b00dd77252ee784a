#pragma once

class CEditorPage;
class CProcessorView;
class QWidget;

/// Makes the pages the editor hosts carry, by kind: one table, so a host of any screen only
/// lists the kinds it shows (its row of data) and each page is built from the view's row
/// and layout.
class CEditorPages {
public:
    enum Kind { Gain, Delay, Gate, Limit, Mixer, Crossover, Eq, KindCount };

    /// A new page of that kind, a child of `parent`; null for a kind not built.
    static CEditorPage *make(Kind kind, CProcessorView &view, QWidget *parent);
    static bool canMake(Kind kind);
};
