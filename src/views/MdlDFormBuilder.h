#pragma once

#include "views/MdlDWidgets.h"

class QWidget;

/// Makes the 4x8 screen's controls on its form and places them where the form's dialog
/// units put them: the command bar, the response graph, the channel strips with their
/// selectors, the routing lines, the input-type drop-downs and the link box. It connects
/// nothing; the view wires what it builds.
class CMdlDFormBuilder {
public:
    /// The controls go onto `form`, which owns them and must outlive the builder's result.
    explicit CMdlDFormBuilder(QWidget *form) : m_form(form) {}

    /// Gives the form its font, colours and size and makes every control, in the form's
    /// tab order. Called once: the controls move out with the result.
    CMdlDWidgets build();

private:
    void styleForm();
    void buildCommandBar();
    void buildChannels();
    void buildInputTypes();
    void anchorRouting();

    QWidget *m_form;
    CMdlDWidgets m_ui;
};
