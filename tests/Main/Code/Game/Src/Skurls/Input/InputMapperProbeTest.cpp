// Map bindings as save data may hold them: any finite bound passes the reader, so the line
// between the bounds must stay a number for bounds near the float limits, and deep nests of
// either combining kind are refused alike.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "InputTestKit.h"
#include "Skurls/Input/InputBinder.h"

namespace
{
using InputTestKit::Parse;

class InputMapperProbeTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        pad = InputTestKit::AddSource("GamePad0", GamePad());
        FindInputSource("GamePad0")->FindControlIndex("LeftX", &leftX);
    }

    HuxPtr<InputSource> pad;
    uint32_t leftX = 0;
};

struct WideCase
{
    const char* name;
    float bounds[4];
    float input;
    float expected;
};

// The bounds as a saved binder writes them ("%f").
std::string BoundsText(const float (&bounds)[4])
{
    const char* const names[4] = {"Imin", "Imax", "Omin", "Omax"};
    std::string text;
    for (uint32_t i = 0; i < 4; ++i)
    {
        char number[64];
        std::snprintf(number, sizeof(number), "%f", static_cast<double>(bounds[i]));
        text += std::string(names[i]) + " = " + number + "; ";
    }
    return text;
}

class InputMapperWideBoundsTest : public InputMapperProbeTest, public ::testing::WithParamInterface<WideCase>
{
};

// 3e38 is finite, but twice it is not: the spans of these lines overflow a float. The bounds
// go through the text a saved binder holds, as they come back from save data.
TEST_P(InputMapperWideBoundsTest, TheLineStaysOnItsOutputRange)
{
    const WideCase& c = GetParam();
    HuxPtr<HuxScript::Datum> binding = Parse("Select = Map { " + BoundsText(c.bounds) +
                                             "Mapper = Get { Source = GamePad0; Action = LeftX; } }");
    ASSERT_TRUE(binding);
    HuxPtr<InputBinder> binder(new InputBinder);
    ASSERT_EQ(binder->LoadBinding(binding), S_OK);
    pad->SetValue(leftX, c.input);
    float value = -1.0f;
    ASSERT_EQ(binder->GetActionValueByName("Select", &value), S_OK);
    EXPECT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(c.expected))
        << value << " for " << c.expected;
}

constexpr float kWide = 3e38f;

INSTANTIATE_TEST_SUITE_P(
    Bounds, InputMapperWideBoundsTest,
    ::testing::Values(WideCase{"WideInAndOutAtTheCentre", {-kWide, kWide, -kWide, kWide}, 0.0f, 0.0f},
                      WideCase{"WideInToUnitAtTheCentre", {-kWide, kWide, 0.0f, 1.0f}, 0.0f, 0.5f},
                      WideCase{"UnitToWideAtTheTop", {0.0f, 2.0f, 0.0f, kWide}, 2.0f, kWide},
                      WideCase{"UnitToWideMidway", {0.0f, 2.0f, 0.0f, kWide}, 1.0f, kWide / 2.0f},
                      WideCase{"WideOutBothWaysMidway", {0.0f, 1.0f, -kWide, kWide}, 0.5f, 0.0f},
                      // An ordinary line keeps its float result to the bit.
                      WideCase{
                          "AnOrdinaryLine", {-1.0f, 0.0f, 1.0f, 0.0f}, -0.3f, 1.0f + (-0.3f + 1.0f) * -1.0f}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

// A Xor nest is refused at the same depth as a Map nest.
TEST_F(InputMapperProbeTest, AXorNestedDeeperThanSixteenLevelsFails)
{
    for (uint32_t levels : {16u, 17u})
    {
        std::string text = "Get { Source = GamePad0; Action = LeftX; }";
        for (uint32_t level = 1; level < levels; ++level)
            text = "Xor { MapperA = " + text + " }";
        HuxPtr<HuxScript::Datum> binding = Parse("Select = " + text);
        ASSERT_TRUE(binding) << levels;
        HuxPtr<InputBinder> binder(new InputBinder);
        EXPECT_EQ(binder->LoadBinding(binding), levels <= InputBinder::kMaxMapperDepth ? S_OK : E_FAIL)
            << levels;
    }
}
} // namespace
