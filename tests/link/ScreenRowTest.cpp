/*
 * Tests the per-model screen table that CScreenRow::all() returns and CScreenRow::of() looks up.
 * The first test fixes the table's order and checks that lookup by kind lands on the same entries.
 * The second pins each model's values against a case table. The third checks rules every row must
 * keep, built or not: unique strip buttons, editor links, one connection button, dialog buttons
 * matching the row's dialogs, and layouts that fit the row's channels. The last requires that
 * built rows give every control a real position. Two helpers reduce button lists to caption
 * vectors so that whole bars and strips compare in one expectation.
 */
#include "link/ScreenRow.h"
#include "scales/DataDefine.h"
#include "report/ListingTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Captions come back in bar order, so comparing against an expected vector also catches a
// reordered bar.
std::vector<std::string> barCaptions(const CScreenRow &row)
{
    std::vector<std::string> captions;
    for (const CBarButton &b : row.bar)
        captions.push_back(b.caption);
    return captions;
}

// Takes a plain vector so the same helper serves a row's inputButtons and its outputButtons.
std::vector<std::string> stripCaptions(const std::vector<CStripButton> &buttons)
{
    std::vector<std::string> captions;
    for (const CStripButton &b : buttons)
        captions.push_back(b.caption);
    return captions;
}

} // namespace

TEST(ScreenRow, OneRowPerScreenInMenuOrder)
{
    const auto &rows = CScreenRow::all();
    // Adding a model means updating both this count and the order array below, which follows the
    // menu order.
    ASSERT_EQ(rows.size(), 4u);
    const CLinkScreen::Kind order[] = {CLinkScreen::Mdl2x4, CLinkScreen::Mdl2x6, CLinkScreen::Mdl3x6,
                                       CLinkScreen::Mdl4x8};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].kind, order[i]);
        // Compares addresses, so of() must hand back a reference into the same storage that all()
        // exposes, not a copy.
        EXPECT_EQ(&CScreenRow::of(order[i]), &rows[i]);
    }
}

// What each model's main view is, as the unit family's screens have it.
TEST(ScreenRow, RowsSayWhatEachScreenIs)
{
    // One field per checked property; layoutCodes follow the order of row.layouts and bar follows
    // the order of row.bar.
    struct Case {
        CLinkScreen::Kind kind;
        const char *viewClass;
        const char *menuText; // nullptr: no menu item
        bool built;
        int formW, formH;
        int inputs, outputs;
        int timerId, periodMs;
        bool network;
        const char *preset, *data;
        int variant;
        std::vector<int> layoutCodes;
        std::vector<std::string> bar;
        const char *sourceCaption, *xoverCaption;
        bool noisegate, inputTypes, linkBox, progress, fileCommands;
        int barY;
    };
    // The 4x8 row stands apart: network link, 30 ms period, noise gate, input types, link box and
    // progress placed, no file commands in the view, and the bar at y 3 rather than near the
    // form's bottom.
    const Case cases[] = {
        {CLinkScreen::Mdl2x4, "CMdlAView", "Arden-E", true, 578, 352, 2, 4, 1, 200, false, ".dia24", ".dat24",
         CListingTable::Report2x4, {0x24}, {"Connection", "Program", "Ch_Setup", "Copy", "All Program", "Device"},
         "Mixer", "XOver", false, false, false, false, true, 330},
        {CLinkScreen::Mdl2x6, "CMdlBView", nullptr, true, 579, 351, 2, 6, 2, 200, false, ".dia26", ".dat26",
         CListingTable::Report2x6, {0x26},
         {"Connection", "Program", "Ch_Setup", "Signal Gen", "Copy", "All Program", "PassWord", "Data Display",
          "Device"},
         "Mixer", "XOver", false, false, false, false, true, 331},
        {CLinkScreen::Mdl3x6, "CMdlCView", "Arden-F", true, 579, 351, 3, 6, 4, 200, false, ".dia36", ".dat36",
         CListingTable::Report3x6, {0}, {"Connection", "Program", "Ch_Setup", "Copy", "All Program", "Device"},
         "Mixer", "XOver", false, false, false, false, true, 327},
        {CLinkScreen::Mdl4x8, "CMdlDView", "Arden-G", true, 581, 352, 4, 8, 2, 30, true, ".dia1", ".add",
         CListingTable::Report4x8, {0x24, 0x26, 0x48},
         {"Data View", "Program", "Ch Setup", "Copy", "System", "Device", "Signal Gen", "Connection"}, "Source",
         "Xover", true,
         true, true, true, false, 3},
    };
    for (const Case &c : cases) {
        const CScreenRow &row = CScreenRow::of(c.kind);
        SCOPED_TRACE(row.viewClass);
        EXPECT_STREQ(row.viewClass, c.viewClass);
        // A null menuText in the case means the row itself must hold a null deviceMenuText, as the
        // 2x6 row does.
        if (c.menuText)
            EXPECT_STREQ(row.deviceMenuText, c.menuText);
        else
            EXPECT_EQ(row.deviceMenuText, nullptr);
        EXPECT_EQ(row.built, c.built);
        EXPECT_EQ(row.formWidth, c.formW);
        EXPECT_EQ(row.formHeight, c.formH);
        EXPECT_EQ(row.inputs, c.inputs);
        EXPECT_EQ(row.outputs, c.outputs);
        EXPECT_EQ(row.link().timerId, c.timerId);
        EXPECT_EQ(row.link().periodMs, c.periodMs);
        EXPECT_EQ(row.link().hasNetwork, c.network);
        EXPECT_STREQ(row.presetFiles().extension, c.preset);
        EXPECT_STREQ(row.dataFiles().extension, c.data);
        EXPECT_EQ(row.listingVariant, c.variant);
        std::vector<int> codes;
        for (const CScreenLayout &l : row.layouts)
            codes.push_back(l.layoutCode);
        EXPECT_EQ(codes, c.layoutCodes);
        EXPECT_EQ(barCaptions(row), c.bar);
        for (const CBarButton &b : row.bar)
            EXPECT_EQ(b.place.y, c.barY) << b.caption;
        // Asserted because the next line dereferences the Source button pointer.
        ASSERT_NE(row.outputButton(CStripButton::Source), nullptr);
        EXPECT_STREQ(row.outputButton(CStripButton::Source)->caption, c.sourceCaption);
        EXPECT_STREQ(row.outputButton(CStripButton::Xover)->caption, c.xoverCaption);
        EXPECT_EQ(row.inputButton(CStripButton::Noisegate) != nullptr, c.noisegate);
        // An inputTypeY of zero means the screen shows no input-type controls.
        EXPECT_EQ(row.inputTypeY != 0, c.inputTypes);
        EXPECT_EQ(row.linkBox.known(), c.linkBox);
        EXPECT_EQ(row.progress.known(), c.progress);
        EXPECT_EQ(row.fileCommandsInView, c.fileCommands);
        // Every model except the 4x8 places its selectors above the graph.
        EXPECT_EQ(row.selectors.aboveGraph, c.kind != CLinkScreen::Mdl4x8);
    }
    // every strip: the same buttons in the same order, the 4x8 adding the noise gate
    EXPECT_EQ(stripCaptions(CScreenRow::of(CLinkScreen::Mdl2x4).inputButtons),
              (std::vector<std::string>{"Mute", "Gain", "POL", "Delay", "EQ"}));
    EXPECT_EQ(stripCaptions(CScreenRow::of(CLinkScreen::Mdl4x8).outputButtons),
              (std::vector<std::string>{"Source", "Gain", "POL", "Delay", "EQ", "Xover", "Limit", "Mute"}));
    // the 2x6 reaches the password dialog and the signal generator from its bar; the 4x8 the
    // generator from its bar and the password dialog from the shell's "&Unit" menu
    for (const CScreenRow &row : CScreenRow::all()) {
        // Each of the four dialogs is checked against every row, so a dialog added to or removed
        // from any row shows up here.
        EXPECT_EQ(row.hasDialog(CScreenRow::PasswordDialog),
                  row.kind == CLinkScreen::Mdl2x6 || row.kind == CLinkScreen::Mdl4x8);
        EXPECT_EQ(row.hasDialog(CScreenRow::SignalGenerator),
                  row.kind == CLinkScreen::Mdl2x6 || row.kind == CLinkScreen::Mdl4x8);
        EXPECT_EQ(row.hasDialog(CScreenRow::AllProgramDialog), row.kind != CLinkScreen::Mdl4x8);
        EXPECT_EQ(row.hasDialog(CScreenRow::SystemDialog), row.kind == CLinkScreen::Mdl4x8);
    }
    // the 2x4 screen is the one that puts its own model code into the program
    EXPECT_EQ(CScreenRow::of(CLinkScreen::Mdl2x4).link().modelCode, DataDefine::kModel2x4);
}

// A row that names something its screen cannot have is a broken row: every row, built or
// not, must hold together.
TEST(ScreenRow, EveryRowIsConsistent)
{
    for (const CScreenRow &row : CScreenRow::all()) {
        SCOPED_TRACE(row.viewClass);
        // Both strips go through the same checks; the pointer comparison further down picks the
        // routing anchor, EQ for inputs and Source for outputs.
        for (const auto *side : {&row.inputButtons, &row.outputButtons}) {
            std::set<int> kinds;
            for (const CStripButton &b : *side) {
                SCOPED_TRACE(b.caption);
                // insert reports false in .second when the kind is already in the set, which is
                // how a repeated button kind is caught.
                EXPECT_TRUE(kinds.insert(b.kind).second) << "a strip carries each button once";
                EXPECT_GT(std::string(b.caption).size(), 0u);
                // Only OpenEditor buttons may name an editor, and it must be one the row has, with
                // page from -1 to 3; any other button must hold -1.
                if (b.action == CStripButton::OpenEditor) {
                    EXPECT_TRUE(row.hasEditor(static_cast<CScreenRow::Editor>(b.editor)));
                    EXPECT_GE(b.page, -1);
                    EXPECT_LT(b.page, 4);
                } else {
                    EXPECT_EQ(b.editor, -1);
                }
            }
            // the routing lines are anchored at the inputs' "EQ" and the outputs' "Source"
            EXPECT_NE(kinds.count(side == &row.inputButtons ? CStripButton::Eq : CStripButton::Source), 0u);
            EXPECT_NE(kinds.count(CStripButton::Mute), 0u);
            EXPECT_NE(kinds.count(CStripButton::Pol), 0u);
        }
        for (const CStripButton &b : row.inputButtons)
            EXPECT_TRUE(b.kind != CStripButton::Source && b.kind != CStripButton::Xover && b.kind != CStripButton::Limit)
                << b.caption << " is an output button";
        for (const CStripButton &b : row.outputButtons)
            EXPECT_NE(b.kind, CStripButton::Noisegate);

        // The boolean comparisons add 0 or 1, so these count the Connection and ModelMenu buttons
        // on the bar.
        int connections = 0, modelMenus = 0;
        std::multiset<int> barDialogs;
        for (const CBarButton &b : row.bar) {
            connections += b.action == CBarButton::Connection;
            modelMenus += b.action == CBarButton::ModelMenu;
            if (b.action == CBarButton::Dialog)
                barDialogs.insert(b.dialog);
            else
                EXPECT_EQ(b.dialog, -1) << b.caption;
            if (!row.built)
                EXPECT_FALSE(b.enabled) << b.caption << " is enabled on a screen not built";
        }
        // Each bar carries exactly one Connection button.
        EXPECT_EQ(connections, 1);
        std::multiset<int> rowDialogs;
        for (CScreenRow::Dialog d : row.dialogs)
            rowDialogs.insert(d);
        // Each dialog button runs one of the row's dialogs, and no dialog has two buttons; a
        // dialog without a button (the 4x8 password dialog) is run from the shell's "&Unit" menu.
        for (int d : barDialogs) {
            // A dialog on two buttons sits twice in the multiset, so this fails once for each of
            // its entries.
            EXPECT_EQ(barDialogs.count(d), 1u) << "dialog " << d << " has two buttons";
            EXPECT_EQ(rowDialogs.count(d), 1u) << "a button runs dialog " << d << ", which the row does not list";
        }

        // Asserted because startLayout() and the widest-layout scan below need at least one
        // layout.
        ASSERT_FALSE(row.layouts.empty());
        int menuItems = 0, widestInputs = 0, widestOutputs = 0;
        for (const CScreenLayout &l : row.layouts) {
            menuItems += l.menuText != nullptr;
            EXPECT_LE(l.inputs, row.inputs);
            EXPECT_LE(l.outputs, row.outputs);
            // Zero is allowed besides the codes DataDefine accepts; the 3x6 row's only layout uses
            // it.
            EXPECT_TRUE(l.layoutCode == 0 || DataDefine::isLayoutCode(l.layoutCode));
            widestInputs = std::max(widestInputs, l.inputs);
            widestOutputs = std::max(widestOutputs, l.outputs);
        }
        // No layout may exceed the row's channels, and at least one must span them all.
        EXPECT_EQ(widestInputs, row.inputs);
        EXPECT_EQ(widestOutputs, row.outputs);
        // A model menu button exists exactly when the layouts carry menu text, and then every
        // layout must carry it, never only some.
        EXPECT_EQ(modelMenus, menuItems > 0 ? 1 : 0) << "a model menu needs its layouts, and they their menu";
        EXPECT_TRUE(menuItems == 0 || menuItems == static_cast<int>(row.layouts.size()));
        EXPECT_EQ(row.startLayout().inputs, row.inputs);
        EXPECT_EQ(row.link().inputs, row.inputs);
        EXPECT_EQ(row.link().outputs, row.outputs);
        EXPECT_TRUE(row.link().kind == row.kind);
        // The graph's and the routing area's right edges must stay inside the form width.
        EXPECT_LE(row.graph.x + row.graph.w, row.formWidth);
        EXPECT_LE(row.routing.x + row.routing.w, row.formWidth);
    }
}

// A built screen is placed completely: nothing of it may rest on a guessed position.
TEST(ScreenRow, BuiltRowsPlaceEveryControl)
{
    for (const CScreenRow &row : CScreenRow::all()) {
        // Rows not built may keep unknown positions, so only built rows are held to full
        // placement.
        if (!row.built)
            continue;
        SCOPED_TRACE(row.viewClass);
        EXPECT_TRUE(row.graph.known());
        EXPECT_TRUE(row.routing.known());
        // A built row needs one selector x position for each input.
        EXPECT_EQ(static_cast<int>(row.selectors.inputX.size()), row.inputs);
        EXPECT_GT(row.selectors.outputStep, 0);
        EXPECT_GT(row.selectors.width, 0);
        for (const CBarButton &b : row.bar)
            EXPECT_TRUE(b.place.known()) << b.caption;
        for (const auto *side : {&row.inputButtons, &row.outputButtons})
            for (const CStripButton &b : *side)
                EXPECT_TRUE(b.x > 0 && b.width > 0) << b.caption;
        // Each strip needs a positive first row, row step, name column and meter column.
        for (const CStripPlace *place : {&row.inputPlace, &row.outputPlace})
            EXPECT_TRUE(place->rowY > 0 && place->rowStep > 0 && place->nameX > 0 && place->meterX > 0);
    }
}
