#pragma once

/// What a block editor is to show: the view fills it before showing the editor, and the
/// editor reads it each time it is shown.
struct CEditorTarget {
    int isInput = 1; // 1 = an input channel, 0 = an output
    int channel = 0; // 0-based
    int page = 0;    // tab of a tabbed editor; the channel for the EQ editors
};
