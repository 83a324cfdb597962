// The binding prompt's searches over binding datums: the map of a range or over an axis as a
// path that finds the same place in another tree of that shape, the "Get" a device reads, and a
// tree from save data nested deeper than the binder loads, which finds nothing.
#include <gtest/gtest.h>

#include <string>

#include "InputTestKit.h"
#include "Skurls/Input/BindingPaths.h"
#include "Skurls/Input/InputBinder.h"

namespace
{
using InputTestKit::Parse;

const char* const kHalfAxes = "SkurlLeft = Xor { MapperA = Map { Imin = 0; Imax = 1; Omin = 0; Omax = 1;"
                              " Mapper = Get { Source = \"GamePad2\"; Action = \"DpadLeft\"; } }"
                              " MapperB = Xor { MapperA = Map { Imin = -1; Imax = 0; Omin = 1; Omax = 0;"
                              " Mapper = Get { Source = \"GamePad2\"; Action = \"LeftX\"; } }"
                              " MapperB = Get { Source = \"Keyboard\"; Action = \"Left\"; } } }";

// A Get inside `levels` Xors.
std::string Nested(uint32_t levels)
{
    // Zero levels gives the bare Get; each pass wraps the text once more, so the tree is levels +
    // 1 mappers deep.
    std::string text = "Get { Source = \"GamePad0\"; Action = \"LeftX\"; }";
    for (uint32_t i = 0; i < levels; ++i)
        text = "Xor { MapperA = " + text + " }";
    return "Deep = " + text;
}

using BindingPathsTest = InputTestKit::BootedInput;
} // namespace

TEST_F(BindingPathsTest, PathsFindTheMapOfARangeOrOfAnAxisUnderXors)
{
    HuxPtr<HuxScript::Datum> action = Parse(kHalfAxes);
    ASSERT_TRUE(action);
    std::string path;
    ASSERT_TRUE(BindingPaths::BuildMapPath(action, 0.0f, 1.0f, &path));
    EXPECT_EQ(path, "MapperA");
    ASSERT_TRUE(BindingPaths::BuildMapPath(action, -1.0f, 0.0f, &path));
    EXPECT_EQ(path, "MapperB.MapperA");
    // The range has to match one map; the two halves 0..1 and -1..0 are not joined into -1..1.
    EXPECT_FALSE(BindingPaths::BuildMapPath(action, -1.0f, 1.0f, &path));
    // "GamePad" matches the source "GamePad2". The DpadLeft map comes first but reads no axis, so
    // the search goes on to LeftX.
    ASSERT_TRUE(BindingPaths::BuildAxisMapPath(action, "GamePad", &path));
    EXPECT_EQ(path, "MapperB.MapperA");
    EXPECT_EQ(BindingPaths::Resolve(action, path), BindingPaths::FindMapWithRange(action, -1.0f, 0.0f));
    EXPECT_FALSE(BindingPaths::BuildAxisMapPath(action, "Keyboard", &path));
    // The action that is itself the map has the empty path.
    HuxPtr<HuxScript::Datum> whole = Parse("CameraAxisX = Map { Imin = -1; Imax = 1; Omin = -1; Omax = 1;"
                                           " Mapper = Get { Source = \"GamePad0\"; Action = \"RightX\"; } }");
    ASSERT_TRUE(BindingPaths::BuildMapPath(whole, -1.0f, 1.0f, &path));
    // An empty path is a valid answer, so only the return value tells it from a search that found
    // nothing.
    EXPECT_EQ(path, "");
    EXPECT_EQ(BindingPaths::Resolve(whole, path), whole.Get());
}

TEST_F(BindingPathsTest, TheDeviceIsMatchedByItsSourceName)
{
    HuxPtr<HuxScript::Datum> action = Parse(kHalfAxes);
    // Keyboard has a control but no map around it, so the map and axis answers are false while the
    // control is still found. For the pad the first Get in tree order wins, DpadLeft before LeftX.
    const struct
    {
        const char* device;
        bool map, axis;
        const char* control;
    } cases[] = {
        {"GamePad", true, true, "DpadLeft"},
        {"Keyboard", false, false, "Left"},
        {"Mouse", false, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(BindingPaths::HasMapForSource(action, c.device), c.map);
        EXPECT_EQ(BindingPaths::IsAxisBinding(action, c.device), c.axis);
        const HuxScript::Datum* control = BindingPaths::FindActionForSource(action, c.device);
        EXPECT_EQ(control != nullptr ? std::string(control->GetValueText()) : std::string("none"),
                  c.control != nullptr ? c.control : "none");
    }
}

TEST_F(BindingPathsTest, ATreeDeeperThanTheBinderLoadsFindsNothing)
{
    // One Xor fewer than the limit plus the Get makes exactly kMaxMapperDepth mappers, the deepest
    // tree still searched. The next tree is one deeper.
    HuxPtr<HuxScript::Datum> loadable = Parse(Nested(InputBinder::kMaxMapperDepth - 1));
    HuxPtr<HuxScript::Datum> deep = Parse(Nested(InputBinder::kMaxMapperDepth));
    ASSERT_TRUE(loadable && deep);
    // No Map is needed for this answer: a Get of LeftX under Xors already counts as an axis.
    EXPECT_TRUE(BindingPaths::IsAxisBinding(loadable, "GamePad"));
    EXPECT_NE(BindingPaths::FindActionForSource(loadable, "GamePad"), nullptr);
    EXPECT_FALSE(BindingPaths::IsAxisBinding(deep, "GamePad"));
    EXPECT_EQ(BindingPaths::FindActionForSource(deep, "GamePad"), nullptr);
}
