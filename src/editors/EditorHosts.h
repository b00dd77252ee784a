#pragma once

#include "editors/EditorPages.h"
#include "link/LinkScreen.h"
#include "link/ScreenRow.h"

#include <vector>

/// One tab of a tabbed editor: its caption and the kind of page it carries.
struct CEditorHostTab {
    const char *caption;
    CEditorPages::Kind kind;
};

/// A tabbed editor of one screen, as data: whose target it reads, its title, its tabs in
/// order and where it opens.
struct CEditorHostPlan {
    /// The sides' editors show every channel of the side; the per-channel windows of the
    /// smaller screens one channel.
    enum Host { Inputs, Outputs, InputChannel, OutputChannel };

    CLinkScreen::Kind screen;
    Host host;
    CScreenRow::Editor editor; // whose target the window reads
    const char *title;
    std::vector<CEditorHostTab> tabs;
    bool pageFromTarget;       // the target's page names the tab (its position in `tabs`)
    int y;                     // the window's top on the screen; its left is the main window's + 100
    int width, height;         // at least; width 0: by the outputs the layout shows
};

/// The tabbed editors of every screen: which tabs the input and output editors carry on
/// each screen, and the per-channel windows of the smaller screens. A host takes the pages
/// of its tabs from `CEditorPages`.
class CEditorHosts {
public:
    /// Every host, screen by screen.
    static const std::vector<CEditorHostPlan> &all();
    /// The host a screen opens for one of its block editors; null when the screen has none.
    static const CEditorHostPlan *find(CLinkScreen::Kind screen, CScreenRow::Editor editor);
    /// A screen's host of that kind; null when the screen has none.
    static const CEditorHostPlan *find(CLinkScreen::Kind screen, CEditorHostPlan::Host host);
    /// The width of an editor sized by its layout: room for the outputs side by side.
    static int widthForOutputs(int outputs);
};
