#include "link/ScreenRow.h"

#include "scales/DataDefine.h"

#include <stdexcept>
#include <string>

namespace {

using B = CStripButton;
using R = CScreenRow;

static_assert(int(CFileFormats::View2x4) == int(CLinkScreen::Mdl2x4) && int(CFileFormats::View2x6) == int(CLinkScreen::Mdl2x6)
                  && int(CFileFormats::View3x6) == int(CLinkScreen::Mdl3x6)
                  && int(CFileFormats::View4x8) == int(CLinkScreen::Mdl4x8),
              "a screen's file kinds are looked up by its kind");

// ---- strips -------------------------------------------------------------------------------
// The 4x8 strips: every button placed; the Gain, Delay and Noisegate buttons open pages of
// the input editor, Source, Gain, Delay and Limit pages of the output editor.
std::vector<CStripButton> inputs4x8()
{
    return {
        {B::Mute, "Mute", B::ToggleMute, -1, 0, 116, 24, 0},
        {B::Gain, "Gain", B::OpenEditor, R::InputEditor, 0, 141, 24, 0, "Open the gain page of %1"},
        {B::Pol, "POL", B::TogglePolarity, -1, 0, 167, 24, 0},
        {B::Delay, "Delay", B::OpenEditor, R::InputEditor, 1, 192, 24, 0, "Open the delay page of %1"},
        {B::Eq, "EQ", B::OpenEditor, R::InputEqEditor, -1, 217, 24, 0, "Open the equaliser of %1"},
        {B::Noisegate, "Noisegate", B::OpenEditor, R::InputEditor, 2, 102, 50, 14, "Open the noise gate page of %1"},
    };
}

std::vector<CStripButton> outputs4x8()
{
    return {
        {B::Source, "Source", B::OpenEditor, R::OutputEditor, 0, 266, 24, 0, "Open the source mix of %1"},
        {B::Gain, "Gain", B::OpenEditor, R::OutputEditor, 1, 292, 24, 0, "Open the gain page of %1"},
        {B::Pol, "POL", B::TogglePolarity, -1, 0, 317, 24, 0},
        {B::Delay, "Delay", B::OpenEditor, R::OutputEditor, 2, 342, 24, 0, "Open the delay page of %1"},
        {B::Eq, "EQ", B::OpenEditor, R::OutputEqEditor, -1, 367, 24, 0, "Open the equaliser of %1"},
        {B::Xover, "Xover", B::OpenEditor, R::OutputXoverEditor, 0, 392, 24, 0, "Open the crossover of %1"},
        {B::Limit, "Limit", B::OpenEditor, R::OutputEditor, 3, 417, 24, 0,
         "Open the limiter and compressor page of %1"},
        {B::Mute, "Mute", B::ToggleMute, -1, 0, 442, 24, 0},
    };
}

// The smaller screens: no noise-gate button, "Mixer" for the source page and the caption
// "XOver"; the buttons' places on these forms are not fixed yet.
std::vector<CStripButton> inputsSmall()
{
    return {
        {B::Mute, "Mute", B::ToggleMute, -1, 0, 0, 0, 0},
        {B::Gain, "Gain", B::OpenEditor, R::InputEditor, 0, 0, 0, 0, "Open the gain page of %1"},
        {B::Pol, "POL", B::TogglePolarity, -1, 0, 0, 0, 0},
        {B::Delay, "Delay", B::OpenEditor, R::InputEditor, 1, 0, 0, 0, "Open the delay page of %1"},
        {B::Eq, "EQ", B::OpenEditor, R::InputEqEditor, -1, 0, 0, 0, "Open the equaliser of %1"},
    };
}

std::vector<CStripButton> outputsSmall()
{
    return {
        {B::Source, "Mixer", B::OpenEditor, R::OutputEditor, 0, 0, 0, 0, "Open the source mix of %1"},
        {B::Gain, "Gain", B::OpenEditor, R::OutputEditor, 1, 0, 0, 0, "Open the gain page of %1"},
        {B::Pol, "POL", B::TogglePolarity, -1, 0, 0, 0, 0},
        {B::Delay, "Delay", B::OpenEditor, R::OutputEditor, 2, 0, 0, 0, "Open the delay page of %1"},
        {B::Eq, "EQ", B::OpenEditor, R::OutputEqEditor, -1, 0, 0, 0, "Open the equaliser of %1"},
        {B::Xover, "XOver", B::OpenEditor, R::OutputXoverEditor, 0, 0, 0, 0, "Open the crossover of %1"},
        {B::Limit, "Limit", B::OpenEditor, R::OutputEditor, 3, 0, 0, 0, "Open the limiter and compressor page of %1"},
        {B::Mute, "Mute", B::ToggleMute, -1, 0, 0, 0, 0},
    };
}

const std::vector<R::Editor> kAllEditors = {R::InputEditor, R::InputEqEditor, R::OutputEditor, R::OutputEqEditor,
                                            R::OutputXoverEditor};

// ---- button bars ----------------------------------------------------------------------------

/// A bar button of a screen not built yet: caption, action and row; only the first button's
/// x is fixed.
CBarButton smallBar(const char *caption, CBarButton::Action action, int dialog, int x, int y, const char *tip)
{
    return {caption, action, dialog, {x, y, 0, 0}, false, tip};
}

/// The bar of the 2x4 and 3x6 screens: "Connection" at `connectX`, then the five dialogs
/// that end with "Device".
std::vector<CBarButton> deviceDialogBar(int connectX, int y)
{
    return {smallBar("Connection", CBarButton::Connection, -1, connectX, y,
                     "Link the screen to a unit over a serial port or the network"),
            smallBar("Program", CBarButton::Dialog, R::ProgramDialog, 0, y,
                     "Store, recall and delete the programs in the unit's memory"),
            smallBar("Ch_Setup", CBarButton::Dialog, R::ChannelSetupDialog, 0, y, "Name the channels"),
            smallBar("Copy", CBarButton::Dialog, R::CopyDialog, 0, y, "Copy one channel onto another"),
            smallBar("All Program", CBarButton::Dialog, R::AllProgramDialog, 0, y,
                     "Load or store all 30 programs of the unit's memory"),
            smallBar("Device", CBarButton::Dialog, R::DeviceDialog, 0, y, "Set the unit's device settings")};
}

const std::vector<R::Dialog> kDeviceDialogs = {R::ProgramDialog, R::ChannelSetupDialog, R::CopyDialog,
                                               R::AllProgramDialog, R::DeviceDialog};

std::vector<CScreenRow> makeRows()
{
    using namespace DataDefine;
    std::vector<CScreenRow> rows;

    // 2x4: serial only, its own file kinds, the device settings dialog on "Device".
    {
        CScreenRow r{};
        r.kind = CLinkScreen::Mdl2x4;
        r.viewClass = "CMdlAView";
        r.deviceMenuText = "Arden-E";
        r.built = false;
        r.formWidth = 578;
        r.formHeight = 352;
        r.graph = {9, 20, 0, 0};
        r.routing = {217, 169, 0, 0};
        r.selectors = {4, 0, 0, {}, 0, 0, true};
        r.inputs = 2;
        r.outputs = 4;
        r.inputButtons = inputsSmall();
        r.outputButtons = outputsSmall();
        r.layouts = {{kLayout24, 2, 4, nullptr}};
        const int y = 330;
        r.bar = deviceDialogBar(1, y);
        r.editors = kAllEditors;
        r.dialogs = kDeviceDialogs;
        r.fileCommandsInView = true;
        r.listingVariant = 0;
        rows.push_back(r);
    }
    // 2x6: registered, but no menu item opens it; the only screen with the password dialog
    // and the signal generator.
    {
        CScreenRow r{};
        r.kind = CLinkScreen::Mdl2x6;
        r.viewClass = "CMdlBView";
        r.deviceMenuText = nullptr;
        r.built = false;
        r.formWidth = 579;
        r.formHeight = 351;
        r.graph = {10, 21, 558, 134};
        r.routing = {221, 168, 57, 117};
        r.selectors = {4, 36, 12, {}, 0, 0, true};
        r.inputs = 2;
        r.outputs = 6;
        r.inputButtons = inputsSmall();
        r.outputButtons = outputsSmall();
        r.layouts = {{kLayout26, 2, 6, nullptr}};
        const int y = 331;
        r.bar = {smallBar("Connection", CBarButton::Connection, -1, 5, y,
                          "Link the screen to a unit over a serial port or the network"),
                 smallBar("Program", CBarButton::Dialog, R::ProgramDialog, 0, y,
                          "Store, recall and delete the programs in the unit's memory"),
                 smallBar("Ch_Setup", CBarButton::Dialog, R::ChannelSetupDialog, 0, y, "Name the channels"),
                 smallBar("Signal Gen", CBarButton::Dialog, R::SignalGenerator, 0, y,
                          "Run the unit's test-signal generator"),
                 smallBar("Copy", CBarButton::Dialog, R::CopyDialog, 0, y, "Copy one channel onto another"),
                 smallBar("All Program", CBarButton::Dialog, R::AllProgramDialog, 0, y,
                          "Load or store all 30 programs of the unit's memory"),
                 smallBar("PassWord", CBarButton::Dialog, R::PasswordDialog, 0, y,
                          "Lock the editor behind a password"),
                 smallBar("Data Display", CBarButton::Dialog, R::ListingDialog, 0, y,
                          "Show the listing of every parameter of the program"),
                 smallBar("Device", CBarButton::Dialog, R::DeviceDialog, 0, y, "Set the unit's device settings")};
        r.editors = kAllEditors;
        r.dialogs = {R::ProgramDialog, R::ChannelSetupDialog, R::SignalGenerator, R::CopyDialog,
                     R::AllProgramDialog, R::PasswordDialog, R::ListingDialog, R::DeviceDialog};
        r.fileCommandsInView = true;
        r.listingVariant = 1;
        rows.push_back(r);
    }
    // 3x6: no layout code of its own.
    {
        CScreenRow r{};
        r.kind = CLinkScreen::Mdl3x6;
        r.viewClass = "CMdlCView";
        r.deviceMenuText = "Arden-F";
        r.built = false;
        r.formWidth = 579;
        r.formHeight = 351;
        r.graph = {0, 21, 577, 135};
        r.routing = {219, 166, 62, 126};
        r.selectors = {4, 32, 12, {}, 0, 0, true};
        r.inputs = 3;
        r.outputs = 6;
        r.inputButtons = inputsSmall();
        r.outputButtons = outputsSmall();
        r.layouts = {{0, 3, 6, nullptr}};
        const int y = 327;
        r.bar = deviceDialogBar(5, y);
        r.editors = kAllEditors;
        r.dialogs = kDeviceDialogs;
        r.fileCommandsInView = true;
        r.listingVariant = 2;
        rows.push_back(r);
    }
    // 4x8: built. Its model menu shows it as a 2x4 or 2x6 too, by hiding strips; its bar's
    // dialogs come with later screens and start disabled.
    {
        CScreenRow r{};
        r.kind = CLinkScreen::Mdl4x8;
        r.viewClass = "CMdlDView";
        r.deviceMenuText = "Arden-G";
        r.built = true;
        r.formWidth = 581;
        r.formHeight = 352;
        r.graph = {4, 18, 574, 124};
        r.routing = {241, 157, 24, 154};
        r.selectors = {144, 27, 11, {4, 43, 82, 121}, 266, 40, false};
        r.progress = {380, 3, 130, 14};
        r.linkBox = {3, 312, 574, 40};
        r.inputTypeY = 284;
        r.status = {3, 296, 236, 15}; // under the input types, left of the routing lines
        r.inputs = 4;
        r.outputs = 8;
        r.inputButtons = inputs4x8();
        r.outputButtons = outputs4x8();
        r.inputPlace = {160, 32, 159, 3, 22, 72};
        r.outputPlace = {159, 20, 159, 562, 512, 468};
        r.layouts = {{kLayout24, 2, 4, "Arden-A"}, {kLayout26, 2, 6, "Arden-B"}, {kLayout48, 4, 8, "Arden-D"}};
        const int y = 3, h = 12;
        r.bar = {{"Data View", CBarButton::Dialog, R::ListingDialog, {4, y, 48, h}, false,
                  "Show the listing of every parameter of the program"},
                 {"Program", CBarButton::Dialog, R::ProgramDialog, {63, y, 41, h}, false,
                  "Store, recall and delete the programs in the unit's memory"},
                 {"Ch Setup", CBarButton::Dialog, R::ChannelSetupDialog, {122, y, 41, h}, false, "Name the channels"},
                 {"Copy", CBarButton::Dialog, R::CopyDialog, {181, y, 41, h}, false, "Copy one channel onto another"},
                 {"System", CBarButton::Dialog, R::SystemDialog, {240, y, 41, h}, false,
                  "Set the unit's display texts, backlight and temperature"},
                 {"Device", CBarButton::ModelMenu, -1, {299, y, 41, h}, true, "Choose the layout of the screen"},
                 // in the gap between "Device" (ends at 340) and the progress bar (380)
                 {"Signal Gen", CBarButton::Dialog, R::SignalGenerator, {341, y, 38, h}, false,
                  "Switch the unit's test signal: its inputs, pink noise or a tone"},
                 {"Connection", CBarButton::Connection, -1, {513, y, 55, h}, true,
                  "Link the screen to a unit over a serial port or the network"}};
        r.editors = kAllEditors;
        r.dialogs = {R::ListingDialog, R::ProgramDialog, R::ChannelSetupDialog, R::CopyDialog, R::SystemDialog,
                     R::SignalGenerator, R::PasswordDialog};
        r.fileCommandsInView = false;
        r.listingVariant = 3;
        rows.push_back(r);
    }
    return rows;
}

const CStripButton *findButton(const std::vector<CStripButton> &buttons, CStripButton::Kind kind)
{
    for (const CStripButton &b : buttons)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

} // namespace

const std::vector<CScreenRow> &CScreenRow::all()
{
    static const std::vector<CScreenRow> rows = makeRows();
    return rows;
}

const CScreenRow &CScreenRow::of(CLinkScreen::Kind kind)
{
    for (const CScreenRow &row : all())
        if (row.kind == kind)
            return row;
    throw std::out_of_range("no screen row for link kind " + std::to_string(static_cast<int>(kind)));
}

const CScreenLayout *CScreenRow::layout(int layoutCode) const
{
    for (const CScreenLayout &l : layouts)
        if (l.layoutCode == layoutCode)
            return &l;
    return nullptr;
}

const CScreenLayout &CScreenRow::startLayout() const
{
    const CScreenLayout *start = layout(link().layoutCode);
    return start ? *start : layouts.front();
}

const CStripButton *CScreenRow::inputButton(CStripButton::Kind kind) const { return findButton(inputButtons, kind); }

const CStripButton *CScreenRow::outputButton(CStripButton::Kind kind) const { return findButton(outputButtons, kind); }

bool CScreenRow::hasEditor(Editor editor) const
{
    for (Editor e : editors)
        if (e == editor)
            return true;
    return false;
}

bool CScreenRow::hasDialog(Dialog dialog) const
{
    for (Dialog d : dialogs)
        if (d == dialog)
            return true;
    return false;
}
