#pragma once

#include "views/ProcessorView.h"

/// The 4x8 processor screen: the processor view built from the 4x8 row - command bar,
/// response graph, four input strips, the routing lines, eight output strips, the input
/// types and the link groups - with its 30 ms link over a serial line or the network. Its
/// model menu shows it as a 2x4 or 2x6 processor by hiding strips.
///
/// The document must outlive the view.
class CMdlDView : public CProcessorView {
    Q_OBJECT
public:
    explicit CMdlDView(CCorvaneDoc *document, QWidget *parent = nullptr);

    /// Registers how an editor is made, handed this screen; made on first use and kept.
    void setEditorFactory(Editor editor, std::function<QWidget *(CMdlDView *)> factory);
};
