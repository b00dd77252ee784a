#pragma once

#include "editors/EqBandRow.h"
#include "editors/EqEditor.h"
#include "editors/EqHost.h"
#include "editors/EqPanel.h"
#include "link/ScreenRow.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include <QString>

#include <memory>

class QComboBox;
class CNumEdit;

/// A screen of one model with its editors installed, shown offscreen, and the equaliser
/// editors it opens.
struct EqScreen {
    explicit EqScreen(CLinkScreen::Kind kind = CLinkScreen::Mdl4x8);

    /// Opens the side's equaliser on a channel as the strip's "EQ" button does.
    CEqEditor &open(bool isInput, int channel);
    CEqEditor *editor(bool isInput) const;
    CEqPanel &panel(bool isInput) const;
    CEqBandRow &row(bool isInput, int band) const { return panel(isInput).row(band); }
    CFilter &band(bool isInput, int channel, int band);
    /// Puts the channel into the group of another (the link drop-down).
    void link(bool isInput, int channel, int group);

    CCorvaneDoc doc;
    std::unique_ptr<CProcessorView> view;
};

/// Types into an entry over what it shows and presses Return.
void typeInto(CNumEdit *edit, const QString &text);
/// Picks an item of a list as the user does.
void choose(QComboBox *list, int index);
