#pragma once

#include "views/ProcessorView.h"

/// The 2x6 processor screen: the processor view built from the 2x6 row - the selector row
/// above the response graph, two inputs and six outputs, the routing lines and the bottom
/// button bar - with its 200 ms link over a serial line. It has no model menu: its strips
/// never change. The only screen with the signal generator, the password dialog and "Data Display".
///
/// The document must outlive the view.
class CMdlBView : public CProcessorView {
    Q_OBJECT
public:
    explicit CMdlBView(CCorvaneDoc *document, QWidget *parent = nullptr);
};
