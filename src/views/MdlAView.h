#pragma once

#include "views/ProcessorView.h"

/// The 2x4 processor screen: the processor view built from the 2x4 row - the selector row
/// above the response graph, two inputs and four outputs, the routing lines and the bottom
/// button bar - with its 200 ms link over a serial line. It has no model menu: its strips
/// never change. It puts model code 0 into the program when it first shows (its link's model
/// code), which switches off inputs C, D and outputs 5-8.
///
/// The document must outlive the view.
class CMdlAView : public CProcessorView {
    Q_OBJECT
public:
    explicit CMdlAView(CCorvaneDoc *document, QWidget *parent = nullptr);
};
