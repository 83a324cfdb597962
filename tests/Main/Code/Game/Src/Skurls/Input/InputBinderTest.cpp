// A user's binder: its slots and values, its "Binder" datum read and written, and the
// connection changes it passes on from the sources it reads.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "InputTestKit.h"
#include "Skurls/Input/InputBinder.h"

namespace
{
using InputTestKit::Parse;
using InputTestKit::SaveToText;

// The pad's "X", "A" and "B" hold 1, 0.5 and 0.25; "Select" is bound to "X" before each load.
class InputBinderTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        pad = InputTestKit::AddSource("GamePad0", GamePad());
        // Values are set by control index: 4 is "X", 6 is "A" and 7 is "B". They differ, so the
        // value an action reads tells which control its mapper reaches.
        pad->SetValue(4, 1.0f);
        pad->SetValue(6, 0.5f);
        pad->SetValue(7, 0.25f);
        binder = new InputBinder;
        // EnsureSlot takes an index, not a count: asking for slot 120 gives 121 slots.
        binder->EnsureSlot(GetInputActionCount());
        ASSERT_EQ(binder->SetMapping("Select", new InputMapGet(pad, "X")), S_OK);
    }

    float Value(const char* action) const
    {
        // Starts at a value no control here holds, so a read that left the output alone would be
        // noticed. An action without a mapper still succeeds and reads 0, so this cannot tell
        // unbound from at rest.
        float value = -1.0f;
        EXPECT_EQ(binder->GetActionValueByName(action, &value), S_OK) << action;
        return value;
    }

    HuxPtr<InputSource> pad;
    HuxPtr<InputBinder> binder;
};

TEST_F(InputBinderTest, SlotsGrowOnDemandAndAnswerForWhatTheyHold)
{
    EXPECT_EQ(binder->GetSlotCount(), 121u) << "one beyond the actions";
    float value = -1.0f;
    EXPECT_EQ(binder->GetActionValue(120, &value), S_OK) << "the extra slot is an empty one";
    EXPECT_EQ(value, 0.0f);
    // Set back to -1 to show that a failed read still writes 0 to the output.
    value = -1.0f;
    EXPECT_EQ(binder->GetActionValue(121, &value), E_FAIL);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(binder->GetMapping(121), nullptr);
    HuxPtr<InputMapper> spare(new InputMapGet(pad, "A"));
    EXPECT_EQ(binder->SetMapping("NoSuchAction", spare), E_FAIL);
    // A count of one means the refused call kept no reference and the test is the only owner
    // again.
    EXPECT_EQ(spare->GetRefCount(), 1u);
    EXPECT_EQ(binder->GetActionValueByName("NoSuchAction", &value), E_FAIL);
    EXPECT_EQ(Value("select"), 1.0f);

    // No EnsureSlot call first: setting index 30 grows the binder to 31 slots by itself.
    InputBinder small;
    small.SetMappingAt(30, new InputMapGet(pad, "B"));
    EXPECT_EQ(small.GetSlotCount(), 31u);
    small.EnsureSlot(5);
    EXPECT_EQ(small.GetSlotCount(), 31u) << "an existing slot grows nothing";
    // No action index reaches 128: a wild one grows nothing instead of the whole address space.
    HuxPtr<InputMapper> wild(new InputMapGet(pad, "B"));
    small.SetMappingAt(1u << 30, wild);
    small.EnsureSlot(0xFFFFFFFFu);
    EXPECT_EQ(small.GetSlotCount(), 31u);
    EXPECT_EQ(wild->GetRefCount(), 1u);
    // Clearing drops the mappers but keeps the slots, so the count stays at 31.
    small.Clear();
    EXPECT_EQ(small.GetSlotCount(), 31u);
    EXPECT_EQ(small.GetMapping(30), nullptr);
}

// Copies share the mappers but not the slots: a user's segment rebinds its copy only.
TEST_F(InputBinderTest, ACopySharesTheMappersButNotTheSlots)
{
    HuxPtr<InputBinder> copy(new InputBinder(*binder));
    const int32_t select = FindInputAction("Select");
    EXPECT_EQ(copy->GetMapping(select), binder->GetMapping(select));
    // This replaces the copy's slot and leaves the shared mapper as it was. A change made to a
    // shared mapper itself, such as moving it to another source, would show in both binders.
    copy->SetMapping("Select", new InputMapGet(pad, "A"));
    EXPECT_EQ(Value("Select"), 1.0f) << "the original keeps its mapper";
    float value = 0.0f;
    copy->GetActionValueByName("Select", &value);
    EXPECT_EQ(value, 0.5f);
}

struct LoadCase
{
    // Doubles as the suffix of the generated test's name, so it must be unique and hold only
    // letters and digits.
    const char* name;
    const char* text;
    HRESULT result;
    // Select's value afterwards (1: the mapper it had, kept) or -1 when it is left unbound;
    // Cancel's value (0 while unbound).
    float select;
    float cancel;
};

// Named in the test's output by its case name.
void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

// Every case runs on a fresh fixture, with "Select" on "X" and "Cancel" unbound. That is why 1
// means the old mapper was kept and a "Cancel" of 0 means nothing was bound there.
class InputBinderLoadTest : public InputBinderTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(InputBinderLoadTest, TheDatumBindsWhatItCan)
{
    // The text has to parse even where the load is expected to fail, so that E_FAIL comes from the
    // binder and not from bad syntax.
    HuxPtr<HuxScript::Datum> datum = Parse(GetParam().text);
    ASSERT_TRUE(datum) << GetParam().text;
    EXPECT_EQ(binder->Load(datum), GetParam().result);
    // A negative expectation stands for no mapper at all. The slot itself is looked at, since
    // reading an unbound action gives 0 and S_OK, just like a control at rest.
    if (GetParam().select < 0.0f)
        EXPECT_EQ(binder->GetMapping(FindInputAction("Select")), nullptr);
    else
        EXPECT_EQ(Value("Select"), GetParam().select);
    EXPECT_EQ(Value("Cancel"), GetParam().cancel);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, InputBinderLoadTest,
    ::testing::Values(
        LoadCase{"AnUnknownActionFailsAndTheRestBind",
                 "Binder = { Select = Get { Source = GamePad0; Action = A; } "
                 "Unknown = Get { Source = GamePad0; Action = A; } "
                 "Cancel = Get { Source = GamePad0; Action = B; } }",
                 E_FAIL, 0.5f, 0.25f},
        LoadCase{"ALoneBindingBindsJustItsAction", "Cancel = Get { Source = GamePad0; Action = B; }", S_OK, 1.0f,
                 0.25f},
        LoadCase{"AnEmptySourceUnbinds", "Select = Get { Source = \"\"; Action = \"\"; }", S_OK, -1.0f, 0.0f},
        LoadCase{"AnEmptyBinderChangesNothing", "Binder;", S_OK, 1.0f, 0.0f},
        LoadCase{"AMapMissingABoundKeepsThePreviousMapper",
                 "Select = Map { Imin = -1.0; Omin = 0.0; Omax = 1.0; Mapper = Get { Source = GamePad0; Action = A; } }",
                 E_FAIL, 1.0f, 0.0f},
        LoadCase{"AMapMissingItsMapper", "Select = Map { Imin = 0; Imax = 1; Omin = 0; Omax = 1; }", E_FAIL, 1.0f,
                 0.0f},
        LoadCase{"AMapRescales",
                 "Select = Map { Imin = 0; Imax = 1; Omin = 0; Omax = 0.5; Mapper = Get { Source = GamePad0; Action = "
                 "A; } }",
                 S_OK, 0.25f, 0.0f},
        LoadCase{"KindsAreMatchedExactly", "Select = get { Source = GamePad0; Action = A; }", E_FAIL, 1.0f, 0.0f},
        LoadCase{"ChildNamesAreMatchedIgnoringCase", "binder = { SELECT = Get { source = gamepad0; ACTION = a; } }",
                 S_OK, 0.5f, 0.0f},
        LoadCase{"AnUnknownSource", "Select = Get { Source = GamePad9; Action = A; }", E_FAIL, 1.0f, 0.0f},
        LoadCase{"AnUnknownControl", "Select = Get { Source = GamePad0; Action = Z; }", E_FAIL, 1.0f, 0.0f},
        LoadCase{"AGetWithoutAction", "Select = Get { Source = GamePad0; }", E_FAIL, 1.0f, 0.0f},
        LoadCase{"AXorMissingAMemberReadsTheOther", "Select = Xor { MapperB = Get { Source = GamePad0; Action = B; } }",
                 S_OK, 0.25f, 0.0f},
        LoadCase{"AXorWithAFailedMember",
                 "Select = Xor { MapperA = Get { Source = GamePad0; Action = Z; } MapperB = Get { Source = GamePad0; "
                 "Action = B; } }",
                 E_FAIL, 1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });
} // namespace
