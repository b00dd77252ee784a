#pragma once

#include "files/FileFormats.h"
#include "link/LinkScreen.h"

#include <vector>

/// A rectangle on a form, in the form's dialog units; zero width and height where the
/// screen does not fix it.
struct CDluRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool known() const { return w > 0 && h > 0; }
};

/// One button of a channel strip: what it is, its caption, what it does and where it sits.
struct CStripButton {
    /// The buttons a strip can carry; a screen's row says which of them its strips have.
    enum Kind { Mute, Gain, Pol, Delay, Eq, Noisegate, Source, Xover, Limit, KindCount };
    enum Action { ToggleMute, TogglePolarity, OpenEditor };

    Kind kind;
    const char *caption;  // as the form shows it before the record sets it ("Mute", "POL")
    Action action;
    int editor;           // CScreenRow::Editor for OpenEditor, else -1
    int page;             // editor page; -1: the channel itself (the EQ editors)
    int x, width;         // dialog units; 0: not fixed for this screen
    int dy;               // below the strip's button row (the "Noisegate" button)
    /// What an editor button opens, "%1" standing for the channel ("input A", "output 3");
    /// the toggles' tips say what a click will do and follow the channel's state.
    const char *tip = nullptr;
};

/// One button of a screen's button bar.
struct CBarButton {
    enum Action { Connection, ModelMenu, Dialog };

    const char *caption;
    Action action;
    int dialog;           // CScreenRow::Dialog for Dialog, else -1
    CDluRect place;       // x, y known; w, h zero where the screen does not fix them
    bool enabled;         // false while what it opens is not built
    const char *tip = nullptr; // what the button does ("Connection" follows the link's state)
};

/// One set of strips a screen can show: the layout code it stands for, the inputs and
/// outputs shown (the first ones), and the text of its model-menu item.
struct CScreenLayout {
    int layoutCode;       // 0: the screen has no layout code (3x6)
    int inputs, outputs;
    const char *menuText; // item of the screen's own model menu; nullptr: none
};

/// Where the strips' rows and fixed columns are.
struct CStripPlace {
    int rowY, rowStep;
    int firstRowButtonY;  // the first strip's buttons may sit off its row (input A: one unit up)
    int labelX, nameX, meterX; // labelX below 0: the strips carry no label
};

/// The channel selector buttons ("CHA".."CH8") that show and hide the curves.
struct CSelectorRow {
    int y, width, height;        // width, height 0: not fixed
    std::vector<int> inputX;     // per input; empty: not fixed
    int outputX, outputStep;     // output i at outputX + outputStep x i; 0: not fixed
    bool aboveGraph;
};

/// Everything that one processor screen is made of, as data: its strips and their buttons,
/// the button bar and what each button does, the form's rectangles, the link it drives,
/// its model and layout codes, its listing variant and file kinds, and which editors and
/// dialogs it has. One view builds itself from a row; the shell lists the rows in its
/// "&Device" menu and opens the built ones.
struct CScreenRow {
    /// The block editors a screen opens (modeless, made once).
    enum Editor { InputEditor, InputEqEditor, OutputEditor, OutputEqEditor, OutputXoverEditor, EditorCount };
    /// The modal dialogs a screen can reach.
    enum Dialog { ProgramDialog, ChannelSetupDialog, CopyDialog, SystemDialog, AllProgramDialog,
                  PasswordDialog, SignalGenerator, ListingDialog, DeviceDialog, DialogCount };

    CLinkScreen::Kind kind;       // also the screen's key: 2x4, 2x6, 3x6, 4x8
    const char *viewClass;        // "CMdlDView"
    const char *deviceMenuText;   // the shell's "&Device" item; nullptr: no item opens it
    bool built;                   // false: the screen is described but cannot be opened yet

    // ---- form ----
    int formWidth, formHeight;    // dialog units, Arial 9
    CDluRect graph;
    CDluRect routing;
    CSelectorRow selectors;
    CDluRect progress;            // the transfer progress bar; unknown: none
    CDluRect linkBox;             // the "Link" box with the link-group drop-downs; unknown: none
    int inputTypeY;               // the "Mode_Sel" drop-downs' row; 0: none
    CDluRect status;              // the link's status line; unknown: none

    // ---- strips ----
    int inputs, outputs;          // strips the form carries
    std::vector<CStripButton> inputButtons;
    std::vector<CStripButton> outputButtons;
    CStripPlace inputPlace, outputPlace; // zero where not fixed
    std::vector<CScreenLayout> layouts;  // in the order of the screen's model menu
    std::vector<CBarButton> bar;

    // ---- what the screen has ----
    std::vector<Editor> editors;
    std::vector<Dialog> dialogs;
    bool fileCommandsInView;      // the view handles the menu's open and save of presets
    int listingVariant;           // the parameter listing's variant

    /// Timer, pacing and connect reads of the screen's link; model and layout codes.
    const CLinkScreen &link() const { return CLinkScreen::of(kind); }
    CFileFormats::View fileView() const { return static_cast<CFileFormats::View>(kind); }
    const CFileFormats::Entry &presetFiles() const { return CFileFormats::entry(fileView(), CFileFormats::Preset); }
    const CFileFormats::Entry &dataFiles() const { return CFileFormats::entry(fileView(), CFileFormats::Data); }

    /// The layout with this code; nullptr when the screen does not offer it.
    const CScreenLayout *layout(int layoutCode) const;
    /// The layout the screen starts with: its link's layout code, else its only one.
    const CScreenLayout &startLayout() const;
    const CStripButton *inputButton(CStripButton::Kind kind) const;
    const CStripButton *outputButton(CStripButton::Kind kind) const;
    bool hasEditor(Editor editor) const;
    bool hasDialog(Dialog dialog) const;

    /// Every screen, in the order 2x4, 2x6, 3x6, 4x8 (the order of the "&Device" menu).
    static const std::vector<CScreenRow> &all();
    static const CScreenRow &of(CLinkScreen::Kind kind);
};
