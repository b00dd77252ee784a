#pragma once

#include "link/LinkScreen.h"

#include <QString>

/// How one screen carries the equaliser of one side: the window's size in dialog units, the
/// tabs' caption prefix ("CH" gives "CHA", "CH1"; "CH_" gives "CH_A", "CH_1"), the graph's
/// mode while it shows and where the window first appears. The tabs themselves are the
/// channels of the layout the screen shows. Every screen finds its host here, so a screen
/// only lists the editor in its row.
struct CEqHost {
    CLinkScreen::Kind screen;
    bool isInput;
    int templateWidth, templateHeight; // dialog units
    const char *tabPrefix;
    int graphMode;                     // 1 input bands, 2 output bands
    int x, y;                          // pixels on the screen where the window first appears
    bool xFromMainWindow;              // x counts from the main window's left edge
    int width;                         // pixels; 0: the template's width

    /// The host of a screen's side; nullptr for a screen without one.
    static const CEqHost *of(CLinkScreen::Kind screen, bool isInput);
    /// The caption of the tab of channel n (0-based): "CHA", "CH_3" ...
    QString tabCaption(int channel) const;
};
