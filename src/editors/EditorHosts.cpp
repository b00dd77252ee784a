/*
 * Holds the table of tabbed-editor plans. It is built once on the first call to all() and looked
 * up by screen and block editor, or by screen and host kind. The 4x8 screen has one input editor
 * and one output editor. Each of the three smaller screens also has per-channel windows that share
 * the side editors' editor values. Because the table never changes after it is built, the pointers
 * that find returns stay valid.
 */
#include "editors/EditorHosts.h"

namespace {

using H = CEditorHostPlan;

// Each side opens at its own height. Width and height are minimums that a larger page grows past.
constexpr int kInputY = 450;
constexpr int kOutputY = 400;
constexpr int kInputWidth = 260, kInputHeight = 240;
constexpr int kOutputHeight = 300;

// A tab's place in its list is the position the target's page names when the plan has
// pageFromTarget set.
const std::vector<CEditorHostTab> kInputs4x8 = {{"Gain", CEditorPages::Gain},
                                                {"Delay", CEditorPages::Delay},
                                                {"Noisegate", CEditorPages::Gate}};
const std::vector<CEditorHostTab> kOutputs4x8 = {{"Source", CEditorPages::Mixer},
                                                 {"Gain", CEditorPages::Gain},
                                                 {"Delay", CEditorPages::Delay},
                                                 {"Limit", CEditorPages::Limit}};
// The smaller screens' inputs have no noise gate; their outputs call the source page "Mixer".
const std::vector<CEditorHostTab> kInputsSmall = {{"Gain", CEditorPages::Gain}, {"Delay", CEditorPages::Delay}};
const std::vector<CEditorHostTab> kOutputsSmall = {{"Mixer", CEditorPages::Mixer},
                                                   {"Gain", CEditorPages::Gain},
                                                   {"Delay", CEditorPages::Delay},
                                                   {"Limit", CEditorPages::Limit}};
// The per-channel windows: one input with its gain, delay and equaliser; one output with its
// crossover, limiter, gain, delay and equaliser.
const std::vector<CEditorHostTab> kInputChannel = {{"Gain", CEditorPages::Gain},
                                                   {"Delay", CEditorPages::Delay},
                                                   {"EQ", CEditorPages::Eq}};
const std::vector<CEditorHostTab> kOutputChannel = {{"Xover", CEditorPages::Crossover},
                                                    {"Limit", CEditorPages::Limit},
                                                    {"Gain", CEditorPages::Gain},
                                                    {"Delay", CEditorPages::Delay},
                                                    {"EQ", CEditorPages::Eq}};

std::vector<CEditorHostPlan> makeHosts()
{
    // The output editors have width 0, so they are sized by the outputs the layout shows rather
    // than by a fixed width.
    std::vector<CEditorHostPlan> hosts = {
        {CLinkScreen::Mdl4x8, H::Inputs, CScreenRow::InputEditor, "InPutDlg", kInputs4x8, true, kInputY, kInputWidth,
         kInputHeight},
        {CLinkScreen::Mdl4x8, H::Outputs, CScreenRow::OutputEditor, "OutPutDlg", kOutputs4x8, true, kOutputY, 0,
         kOutputHeight},
    };
    // Each smaller screen gets four plans: both side editors and both per-channel windows.
    for (CLinkScreen::Kind screen : {CLinkScreen::Mdl2x4, CLinkScreen::Mdl2x6, CLinkScreen::Mdl3x6}) {
        hosts.push_back({screen, H::Inputs, CScreenRow::InputEditor, "InPut", kInputsSmall, true, kInputY,
                         kInputWidth, kInputHeight});
        hosts.push_back({screen, H::Outputs, CScreenRow::OutputEditor, "OutPut", kOutputsSmall, true, kOutputY, 0,
                         kOutputHeight});
        // The per-channel windows keep the tab the operator chose; they edit the channel of
        // the side's editor.
        hosts.push_back({screen, H::InputChannel, CScreenRow::InputEditor, "INPUT", kInputChannel, false, kInputY,
                         kInputWidth, kInputHeight});
        // The per-channel output window has a fixed width, unlike the side's output editor, which
        // sizes by outputs.
        hosts.push_back({screen, H::OutputChannel, CScreenRow::OutputEditor, "OutPut", kOutputChannel, false,
                         kOutputY, kInputWidth, kOutputHeight});
    }
    return hosts;
}

} // namespace

const std::vector<CEditorHostPlan> &CEditorHosts::all()
{
    // A function-local static is built on the first call only, so the table is made once.
    static const std::vector<CEditorHostPlan> hosts = makeHosts();
    return hosts;
}

const CEditorHostPlan *CEditorHosts::find(CLinkScreen::Kind screen, CScreenRow::Editor editor)
{
    // The per-channel windows carry the same editor value as their side's editor. Limiting the
    // match to Inputs and Outputs returns the side editor, which is the first such plan in table
    // order.
    for (const CEditorHostPlan &plan : all())
        if (plan.screen == screen && plan.editor == editor && (plan.host == H::Inputs || plan.host == H::Outputs))
            return &plan;
    return nullptr;
}

const CEditorHostPlan *CEditorHosts::find(CLinkScreen::Kind screen, CEditorHostPlan::Host host)
{
    // Returns the first plan in table order whose screen and host kind both match.
    for (const CEditorHostPlan &plan : all())
        if (plan.screen == screen && plan.host == host)
            return &plan;
    return nullptr;
}

// For example, 8 outputs give 100 + 60 × 8 = 580 pixels.
int CEditorHosts::widthForOutputs(int outputs)
{
    // a column of about 60 pixels per output beside the channel labels
    return 100 + 60 * outputs;
}
