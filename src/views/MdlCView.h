#pragma once

#include "views/ProcessorView.h"

/// The 3x6 processor screen: the processor view built from the 3x6 row - the selector row
/// above the response graph, three inputs and six outputs, the routing lines and the bottom
/// button bar - with its 200 ms link over a serial line. It has no model menu: its strips
/// never change.
///
/// The document must outlive the view.
class CMdlCView : public CProcessorView {
    Q_OBJECT
public:
    explicit CMdlCView(CCorvaneDoc *document, QWidget *parent = nullptr);
};
