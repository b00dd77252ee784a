#pragma once

class CProcessorView;

/// Gives a screen its block editors and its dialogs: for each editor its row names, how it
/// is made, and for each dialog of its button bar, how it runs. One table for every screen,
/// so a screen only chooses (in its row) which of them it has.
class CScreenTools {
public:
    static void install(CProcessorView &view);
};
