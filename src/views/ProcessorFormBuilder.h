#pragma once

#include "views/ProcessorWidgets.h"

struct CScreenRow;
class QWidget;

/// Makes a processor screen's controls on its form from the screen's row and places them
/// where the row's dialog units put them: the button bar, the response graph, the channel
/// strips with their selectors, the routing lines and, where the row has them, the progress
/// bar, the input-type drop-downs and the link box. It connects nothing; the view wires
/// what it builds.
class CProcessorFormBuilder {
public:
    /// The controls go onto `form`, which owns them and must outlive the builder's result.
    CProcessorFormBuilder(const CScreenRow &row, QWidget *form) : m_row(row), m_form(form) {}

    /// Gives the form its font, colours and size and makes every control, in the form's
    /// tab order. Called once: the controls move out with the result.
    CProcessorWidgets build();

private:
    void styleForm();
    void buildCommandBar();
    void buildChannels();
    void buildInputTypes();
    void anchorRouting();

    const CScreenRow &m_row;
    QWidget *m_form;
    CProcessorWidgets m_ui;
};
