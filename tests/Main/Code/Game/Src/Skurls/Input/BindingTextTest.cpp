// The remap screens' walkers over binding datums: the text of a binding's controls, unbound
// bindings, the copy of chosen controls, and the groups of actions that may share a control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestKit.h"
#include "Skurls/Input/BindingText.h"
#include "Skurls/Input/UserMan.h"

namespace
{
using InputTestKit::Parse;

// Feeds small bindings, written as script text and parsed into datum trees, to the functions that
// describe, test and copy controls. The describing function takes its scheme by name, while the
// other two take a number, where 0 selects keyboard sources and 1 pad sources. Most checks are
// tables of one binding per row, but the copy test reuses its trees from step to step, so its
// order matters. This binding, the negative half of an axis, serves both the description and the
// copy tests.
const char* const kLeftNegative = "Select = Map { Imin = -1; Imax = 0; Omin = 1; Omax = 0; "
                                  "Mapper = Get { Source = \"GamePad0\"; Action = \"LeftX\"; } }";

// Holds the return value and the outputs of one call side by side, since they vary independently:
// an unbound control returns true with noControl set, and a bare axis returns false with
// axisPending set.
struct Described
{
    bool result;
    std::string text;
    bool noControl;
    bool axisPending;
};

Described Describe(const char* binding, const char* scheme, bool translate = false)
{
    HuxPtr<HuxScript::Datum> datum = Parse(binding);
    // ASSERT_TRUE works only in a function returning void, so a binding that fails to parse is
    // reported here with its text.
    EXPECT_TRUE(datum) << binding;
    XString text;
    XString scratch;
    Described out{false, "", false, false};
    out.result = DescribeBinding(datum, scheme, &text, &scratch, &out.noControl, &out.axisPending, translate);
    // Copies the characters out, because the XString ends with this function.
    out.text = static_cast<const char*>(text);
    return out;
}

using BindingTextTest = InputTestKit::BootedInput;

TEST_F(BindingTextTest, DescriptionsNameEachControlOfTheScheme)
{
    struct Case
    {
        const char* binding;
        const char* scheme;
        bool translate;
        bool result;
        const char* text;
        bool noControl;
        bool axisPending;
    };
    // The input range picks the suffix of an axis: -1..0 gives ".Negative", 0..1 gives
    // ".Positive", and the full -1..1 gives none. The pad's number does not matter, as GamePad0
    // and GamePad1 both belong to "GamePad". A control of another scheme adds no text and makes
    // the result false, whereas an unbound one succeeds with the NoControl key. Two controls under
    // a Xor are joined by two spaces.
    const Case cases[] = {
        {"Select = Get { Source = \"GamePad0\"; Action = \"A\"; }", "GamePad", false, true, "Gui.GamePad.A", false, false},
        {"Select = Get { Source = \"GamePad0\"; Action = \"A\"; }", "Keyboard", false, false, "", false, false},
        {"Select = Get { Source = \"Keyboard\"; Action = \"Q\"; }", "Keyboard", true, true, "Q", false, false},
        {"Select = Get { Source = \"GamePad1\"; Action = \"DUPLICATE\"; }", "GamePad", false, true,
         "Gui.Control.NoControl", true, false},
        {"Select = Get { Source = \"GamePad1\"; Action = \"\"; }", "GamePad", false, true, "Gui.Control.NoControl",
         true, false},
        {kLeftNegative, "GamePad", false, true, "Gui.GamePad.LeftX.Negative", false, false},
        {"Select = Map { Imin = 0; Imax = 1; Omin = 0; Omax = 1; "
         "Mapper = Get { Source = \"GamePad0\"; Action = \"LeftY\"; } }",
         "GamePad", false, true, "Gui.GamePad.LeftY.Positive", false, false},
        {"Select = Map { Imin = -1; Imax = 1; Omin = 1; Omax = 0; "
         "Mapper = Get { Source = \"GamePad0\"; Action = \"LeftX\"; } }",
         "GamePad", false, true, "Gui.GamePad.LeftX", false, false},
        // A bare axis waits for a Map that never comes.
        {"Select = Get { Source = \"GamePad0\"; Action = \"RightX\"; }", "GamePad", false, false, "", false, true},
        {"Select = Xor { A = Get { Source = \"GamePad0\"; Action = \"A\"; } "
         "B = Get { Source = \"GamePad1\"; Action = \"B\"; } }",
         "GamePad", false, true, "Gui.GamePad.A  Gui.GamePad.B", false, false},
        {"Select = Xor { }", "GamePad", false, false, "", false, false},
        {"Select = Other { Source = \"GamePad0\"; Action = \"A\"; }", "GamePad", false, false, "", false, false},
        // A Map of the save data that lost its bounds is read as nothing.
        {"Select = Map { Imin = -1; Mapper = Get { Source = \"GamePad0\"; Action = \"LeftX\"; } }", "GamePad",
         false, false, "", false, false},
    };
    for (const Case& c : cases)
    {
        const Described d = Describe(c.binding, c.scheme, c.translate);
        EXPECT_EQ(d.result, c.result) << c.binding;
        EXPECT_EQ(d.text, c.text) << c.binding;
        EXPECT_EQ(d.noControl, c.noControl) << c.binding;
        EXPECT_EQ(d.axisPending, c.axisPending) << c.binding;
    }
}

// A chain of Maps deeper than the binder loads: every walker gives up instead of recursing on.
TEST_F(BindingTextTest, TreesDeeperThanTheBinderLoadsAnswerFalse)
{
    std::string deep = "Get { Source = \"GamePad0\"; Action = \"A\"; }";
    // Sixteen Maps around the Get make 17 nested mappers. Each Map carries its four bounds, so
    // none is turned down for a missing child.
    for (int level = 0; level < 16; ++level)
        deep = "Map { Imin = 0; Imax = 1; Omin = 0; Omax = 1; Mapper = " + deep + " }";
    HuxPtr<HuxScript::Datum> datum = Parse("Select = " + deep);
    // Parsed separately from the same text, so the destination has a matching place at every level
    // and shares no datum with the source.
    HuxPtr<HuxScript::Datum> copy = Parse("Select = " + deep);
    ASSERT_TRUE(datum);
    XString text;
    XString scratch;
    bool noControl = false;
    bool axis = false;
    EXPECT_FALSE(DescribeBinding(datum, "GamePad", &text, &scratch, &noControl, &axis, false));
    // Giving up leaves no partial text behind.
    EXPECT_STREQ(static_cast<const char*>(text), "");
    EXPECT_FALSE(HasUnboundControl(datum, 1));
    EXPECT_FALSE(CopyBoundControls(copy, datum, 1));
}

TEST_F(BindingTextTest, UnboundMeansDuplicateOnAPadAndEmptyElsewhere)
{
    struct Case
    {
        const char* binding;
        uint32_t scheme;
        bool unbound;
    };
    // The marker depends on the scheme: for 1 it is "DUPLICATE" on a pad source, for 0 an empty
    // action on the keyboard. An empty pad action is therefore not unbound here, although its
    // description is NoControl. Scheme 2 matches neither. One unbound branch is enough for a whole
    // Xor, and a Map without its bounds is not looked into, so the last row is false despite its
    // "DUPLICATE".
    const Case cases[] = {
        {"Select = Get { Source = \"GamePad0\"; Action = \"\"; }", 1, false},
        {"Select = Get { Source = \"GamePad0\"; Action = \"DUPLICATE\"; }", 1, true},
        {"Select = Get { Source = \"Keyboard\"; Action = \"\"; }", 0, true},
        {"Select = Get { Source = \"GamePad0\"; Action = \"DUPLICATE\"; }", 0, false},
        {"Select = Get { Source = \"GamePad0\"; Action = \"DUPLICATE\"; }", 2, false},
        {"Select = Xor { A = Get { Source = \"GamePad0\"; Action = \"A\"; } "
         "B = Get { Source = \"GamePad0\"; Action = \"DUPLICATE\"; } }",
         1, true},
        {"Select = Map { Imin = 0; Imax = 1; Omin = 0; Omax = 1; "
         "Mapper = Get { Source = \"GamePad0\"; Action = \"DUPLICATE\"; } }",
         1, true},
        {"Select = Map { Mapper = Get { Source = \"GamePad0\"; Action = \"DUPLICATE\"; } }", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasUnboundControl(Parse(c.binding), c.scheme), c.unbound) << c.binding << " " << c.scheme;
}

TEST_F(BindingTextTest, CopiesFillTheSamePlacesOfTheScheme)
{
    // A Map copies its bounds only when its inner control was copied.
    HuxPtr<HuxScript::Datum> to = Parse(kLeftNegative);
    HuxPtr<HuxScript::Datum> from = Parse("Select = Map { Imin = 0; Imax = 1; Omin = 0; Omax = 1; "
                                          "Mapper = Get { Source = \"GamePad3\"; Action = \"RightY\"; } }");
    // False does not mean that nothing was copied: the action goes from LeftX to RightY and Imin
    // from -1 to 0. For a Map, look at the tree and not at the result.
    EXPECT_FALSE(CopyBoundControls(to, from, 1));
    EXPECT_STREQ(to->Find("Mapper.Action")->GetValueText(), "RightY");
    EXPECT_STREQ(to->Find("Imin")->GetValueText(), "0");

    HuxPtr<HuxScript::Datum> keyboard = Parse("Select = Map { Imin = -1; Imax = 0; Omin = 1; Omax = 0; "
                                              "Mapper = Get { Source = \"Keyboard\"; Action = \"Q\"; } }");
    // Scheme 1 covers pad sources, so the keyboard Get is passed over, and with no inner copy the
    // bounds stay as well.
    EXPECT_FALSE(CopyBoundControls(keyboard, from, 1));
    EXPECT_STREQ(keyboard->Find("Mapper.Action")->GetValueText(), "Q") << "another scheme's control stays";
    EXPECT_STREQ(keyboard->Find("Imin")->GetValueText(), "-1") << "and so do its bounds";

    HuxPtr<HuxScript::Datum> get = Parse("Select = Get { Source = \"GamePad0\"; Action = \"A\"; }");
    // A single Get of the scheme is the case that returns true. The pads differ, GamePad1 into
    // GamePad0, and the action is still copied.
    EXPECT_TRUE(CopyBoundControls(get, Parse("Select = Get { Source = \"GamePad1\"; Action = \"B\"; }"), 1));
    EXPECT_STREQ(get->Find("Action")->GetValueText(), "B");
    EXPECT_FALSE(CopyBoundControls(get, nullptr, 1));

    // Save data with a two-child Map: nothing is read past its end, nothing copied.
    HuxPtr<HuxScript::Datum> shortMap = Parse("Select = Map { Imin = 0; Mapper = Get { Source = \"GamePad0\"; Action = \"A\"; } }");
    // The short Map is tried as the source and then as the destination, since either side may come
    // from save data. The RightY checked at the end is left from the first copy above.
    EXPECT_FALSE(CopyBoundControls(to, shortMap, 1));
    EXPECT_FALSE(CopyBoundControls(shortMap, from, 1));
    EXPECT_STREQ(shortMap->Find("Mapper.Action")->GetValueText(), "A");
    EXPECT_STREQ(to->Find("Mapper.Action")->GetValueText(), "RightY");

    HuxPtr<HuxScript::Datum> xorTo = Parse("Select = Xor { A = Get { Source = \"GamePad0\"; Action = \"A\"; } }");
    HuxPtr<HuxScript::Datum> xorFrom = Parse("Select = Xor { A = Get { Source = \"GamePad0\"; Action = \"X\"; } "
                                             "B = Get { Source = \"GamePad0\"; Action = \"Y\"; } }");
    // Children are paired by place: A takes X, while the source's B has no partner and is not
    // added. The result is false although A was filled.
    EXPECT_FALSE(CopyBoundControls(xorTo, xorFrom, 1));
    EXPECT_STREQ(xorTo->GetChild(0)->Find("Action")->GetValueText(), "X");
    EXPECT_EQ(xorTo->GetChildCount(), 1u);
}

TEST_F(BindingTextTest, TheAxisNamesAreExact)
{
    for (const char* name : {"LeftX", "LeftY", "RightX", "RightY", "ZAxis", "RZAxis"})
        EXPECT_TRUE(IsAxisControlName(name)) << name;
    // Wrong case, a plain button, an empty name and a trailing blank are all refused.
    for (const char* name : {"leftx", "A", "", "LeftX "})
        EXPECT_FALSE(IsAxisControlName(name)) << name;
    // Null is a permitted argument and simply names no axis.
    EXPECT_FALSE(IsAxisControlName(nullptr));
}

TEST_F(BindingTextTest, RemapRulesComeFromTheirFile)
{
    // Kinds past the pad, as save data may name, are never remappable.
    EXPECT_FALSE(UserMan::IsRemappable("A", 2));
    EXPECT_FALSE(UserMan::IsRemappable("A", 7));
    EXPECT_FALSE(UserMan::IsRemappable(nullptr, 1));
    std::vector<HuxPtr<HuxScript::Datum>> groups;
    // The expected answers depend on whether the remap data is loaded, so the test has a branch
    // for each; this one returns before the checks that need the lists.
    if (UserMan::GetControlRemap() == nullptr)
    {
        // No data mounted: no lists, every control of a real kind may change, and no groups.
        EXPECT_TRUE(UserMan::IsRemappable("Start", 1));
        FindShareableActionGroups("Select", &groups);
        EXPECT_TRUE(groups.empty());
        return;
    }
    // With the data loaded, "Start" is held back for kind 1 alone; the same name under kind 0 may
    // still change.
    EXPECT_FALSE(UserMan::IsRemappable("Start", 1));
    EXPECT_TRUE(UserMan::IsRemappable("start", 1)) << "the lists compare exactly";
    EXPECT_TRUE(UserMan::IsRemappable("Start", 0));
    FindShareableActionGroups("select", &groups);
    EXPECT_EQ(groups.size(), 1u);
}
} // namespace
