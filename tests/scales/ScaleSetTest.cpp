#include "scales/DataDefine.h"
#include "scales/ScaleSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

/// How closely a box's text names its code when it is read back.
enum class TextBack {
    Exact,      // the text reads back as the code itself
    SameText,   // as a code with the same text: the fine Q table repeats values
    OneBelowOk, // the code or the one below: typed delays are cut to whole steps, and the
                // rounded ms and distance texts may sit a hair under their code
    NearShown,  // a code within one step of the figure shown: the smaller units' distances
                // drop to one decimal from 10 ms, coarser than the 0.021 ms steps below it
};

struct TextBackRow {
    int kind;
    TextBack back;
};

const TextBackRow kTextBack[] = {
    {CValueScale::DelayMs, TextBack::OneBelowOk},
    {CValueScale::DelayMetres, TextBack::OneBelowOk},
    {CValueScale::DelayFeet, TextBack::OneBelowOk},
    {CValueScale::SmallDelayMs, TextBack::Exact},
    {CValueScale::SmallDelayMetres, TextBack::NearShown},
    {CValueScale::SmallDelayFeet, TextBack::NearShown},
    {CValueScale::FineQ, TextBack::SameText},
};

TextBack textBackOf(const CValueScale &scale)
{
    for (const TextBackRow &row : kTextBack)
        if (row.kind == scale.kind())
            return row.back;
    return TextBack::Exact;
}

/// The larger of the value steps on either side of a code.
double stepAround(const CValueScale &scale, int code)
{
    double step = 0.0;
    if (code > scale.minimum())
        step = std::fabs(scale.value(code) - scale.value(code - 1));
    if (code < scale.maximum())
        step = std::max(step, std::fabs(scale.value(code + 1) - scale.value(code)));
    return step;
}

const int kModels[] = {DataDefine::kModel2x4, DataDefine::kModel3x6, DataDefine::kModelDefault};
const int kTemperatures[] = {0, 20, 50}; // the distance scales read codes at the box's temperature

} // namespace

// Every code of every scale of every model: code -> value -> code, and code -> text -> code
// as closely as the scale's text names it.
TEST(ScaleSet, EveryCodeOfEveryScaleRoundTrips)
{
    for (int model : kModels) {
        for (const auto &[name, base] : CScaleSet::forModel(model).all()) {
            for (int tempC : kTemperatures) {
                const CValueScale scale = base->withTemperature(tempC);
                const std::string where = "model " + std::to_string(model) + ", " + name + " at " +
                                          std::to_string(tempC) + " C, code ";
                const TextBack back = textBackOf(scale);
                for (int code = scale.minimum(); code <= scale.maximum(); ++code) {
                    const std::optional<int> ofValue = scale.codeOf(scale.value(code));
                    ASSERT_TRUE(ofValue.has_value()) << where << code;
                    if (back == TextBack::SameText)
                        ASSERT_EQ(scale.value(*ofValue), scale.value(code)) << where << code;
                    else
                        ASSERT_EQ(*ofValue, code) << where << code;

                    const std::string text = scale.text(code);
                    const std::optional<int> ofText = scale.codeOfText(text);
                    ASSERT_TRUE(ofText.has_value()) << where << code;
                    switch (back) {
                    case TextBack::Exact:
                        ASSERT_EQ(*ofText, code) << where << code << " \"" << text << "\"";
                        break;
                    case TextBack::SameText:
                        ASSERT_EQ(scale.text(*ofText), text) << where << code;
                        break;
                    case TextBack::OneBelowOk:
                        ASSERT_TRUE(*ofText == code || *ofText == code - 1)
                            << where << code << " \"" << text << "\" -> " << *ofText;
                        break;
                    case TextBack::NearShown:
                        ASSERT_LE(std::fabs(scale.value(*ofText) - CValueScale::leadingNumber(text)),
                                  stepAround(scale, *ofText) + 1e-9)
                            << where << code << " \"" << text << "\" -> " << *ofText;
                        break;
                    }
                }
            }
        }
    }
}

// The ends of each range read as the unit's screens show them, and values past either end
// come back as that end.
TEST(ScaleSet, RangesHoldAtBothEnds)
{
    struct Case {
        int model;
        const char *scale;
        const char *lowest;  // text of the minimum code
        const char *highest; // text of the maximum code
        bool falling;        // a larger value is a smaller code (Q)
    };
    const Case cases[] = {
        {3, "input gain", "-40.0", "6.0", false},
        {3, "output gain", "-40.0", "15.0", false},
        {0, "input gain", "-40.0", "16.0", false},
        {2, "output gain", "-40.0", "16.0", false},
        {3, "delay ms", "0.0000", "1000.0000", false},
        {3, "delay metres", "0.0000", "331.0000", false},
        {3, "delay feet", "0.0000", "1085.6800", false},
        {0, "delay ms", "0.000", "999.0", false},
        {2, "delay metres", "0.000", "330.7", false},
        {0, "delay feet", "0.000", "1084.6", false},
        {3, "bandwidth", "0.05", "3.00", false},
        {0, "bandwidth", "0.05", "3.00", false},
        {3, "Q", "28.852", "0.404", true},
        {2, "Q", "28.852", "0.404", true},
        {3, "band gain", "-30.0", "15.0", false},
        {3, "frequency", "20", "20000", false},
        {3, "gate threshold", "-120.0", "10.0", false},
        {3, "limiter threshold", "-30.0", "20.0", false},
        {3, "clip limit", "2.0", "12.0", false},
        {3, "attack", "0.3", "100", false},
        {3, "ratio", "1:1", "1:maxmum", false},
        {3, "slope", "12", "48", false},
        {3, "temperature", "0C(32F)", "50C(122F)", false},
    };
    for (const Case &c : cases) {
        const CValueScale *scale = nullptr;
        for (const auto &[name, s] : CScaleSet::forModel(c.model).all())
            if (name == c.scale)
                scale = s;
        ASSERT_NE(scale, nullptr) << c.scale;
        const std::string where = "model " + std::to_string(c.model) + ", " + c.scale;
        EXPECT_EQ(scale->text(scale->minimum()), c.lowest) << where;
        EXPECT_EQ(scale->text(scale->maximum()), c.highest) << where;
        EXPECT_FALSE(scale->contains(scale->minimum() - 1)) << where;
        EXPECT_FALSE(scale->contains(scale->maximum() + 1)) << where;
        const int belowEnd = c.falling ? scale->maximum() : scale->minimum();
        const int aboveEnd = c.falling ? scale->minimum() : scale->maximum();
        EXPECT_EQ(scale->codeOfText("-1e6"), belowEnd) << where;
        EXPECT_EQ(scale->codeOfText("1e6"), aboveEnd) << where;
        EXPECT_EQ(scale->codeOf(scale->value(scale->minimum()) - (c.falling ? -1.0 : 1.0)), scale->minimum())
            << where;
    }
}

// The unit's words come back into the model's codes with the offsets and limits of the
// model's scales: the coarse bandwidth travels x 5 and the coarse gains sit 40 higher.
TEST(ScaleSet, ModelsDifferInOffsetsAndSteps)
{
    const CScaleSet &coarse = CScaleSet::forModel(DataDefine::kModel2x4);
    const CScaleSet &fine = CScaleSet::forModel(DataDefine::kModelDefault);
    EXPECT_EQ(&CScaleSet::forModel(DataDefine::kModel3x6), &coarse);
    EXPECT_EQ(coarse.unitGainOffset - fine.unitGainOffset, 40);
    EXPECT_EQ(coarse.bandwidthWireFactor, 5);
    EXPECT_EQ(fine.bandwidthWireFactor, 1);
    // one step of each bandwidth scale, in octaves
    EXPECT_NEAR(coarse.bandwidth.value(1) - coarse.bandwidth.value(0), 0.05, 1e-12);
    EXPECT_NEAR(fine.bandwidth.value(1) - fine.bandwidth.value(0), 0.01, 1e-12);
    // a model code no unit reports keeps the fine scales but adds no offset
    EXPECT_EQ(CScaleSet::forModel(1).unitGainOffset, 0);
    EXPECT_EQ(CScaleSet::forModel(1).bandwidth.maximum(), 295);
}
