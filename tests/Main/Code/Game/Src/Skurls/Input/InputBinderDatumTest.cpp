// The "Binder" datum as the save data keeps it: its text, a round trip into a new binder,
// bindings from save data that must not be trusted, and the connection poll.
#include <gtest/gtest.h>

#include <string>

#include "InputTestKit.h"
#include "Skurls/Input/InputBinder.h"

namespace
{
using InputTestKit::Parse;
using InputTestKit::SaveToText;

class InputBinderDatumTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        pad = InputTestKit::AddSource("GamePad0", GamePad());
    }

    // Select on "A"; CameraAxisX on the left stick's left half; SkurlLeft on the pad's "X"
    // against nothing; SkurlRight on a Get that reads no source.
    HuxPtr<InputBinder> MakeBinder() const
    {
        HuxPtr<InputBinder> binder(new InputBinder);
        binder->EnsureSlot(GetInputActionCount());
        binder->SetMapping("Select", new InputMapGet(pad, "A"));
        binder->SetMapping("CameraAxisX", new InputMapMap(new InputMapGet(pad, "LeftX"), -1.0f, 0.0f, 1.0f, 0.0f));
        binder->SetMapping("SkurlLeft", new InputMapXor(new InputMapGet(pad, "X"), nullptr));
        binder->SetMapping("SkurlRight", new InputMapGet(nullptr, 0u));
        return binder;
    }

    HuxPtr<InputSource> pad;
};

// In action order (CameraAxisX 7, Select 13, SkurlLeft 15, SkurlRight 16); an absent member
// and a Get of no source are written without values.
const char kGolden[] = "Binder =\r\n"
                       "{\r\n"
                       "    CameraAxisX = \"Map\"\r\n"
                       "    {\r\n"
                       "        Imin = -1.000000;\r\n"
                       "        Imax = 0.000000;\r\n"
                       "        Omin = 1.000000;\r\n"
                       "        Omax = 0.000000;\r\n"
                       "        Mapper = \"Get\"\r\n"
                       "        {\r\n"
                       "            Source = \"GamePad0\";\r\n"
                       "            Action = \"LeftX\";\r\n"
                       "        }\r\n"
                       "    }\r\n"
                       "    Select = \"Get\"\r\n"
                       "    {\r\n"
                       "        Source = \"GamePad0\";\r\n"
                       "        Action = \"A\";\r\n"
                       "    }\r\n"
                       "    SkurlLeft = \"Xor\"\r\n"
                       "    {\r\n"
                       "        MapperA = \"Get\"\r\n"
                       "        {\r\n"
                       "            Source = \"GamePad0\";\r\n"
                       "            Action = \"X\";\r\n"
                       "        }\r\n"
                       "        MapperB;\r\n"
                       "    }\r\n"
                       "    SkurlRight = \"Get\"\r\n"
                       "    {\r\n"
                       "        Source;\r\n"
                       "        Action;\r\n"
                       "    }\r\n"
                       "}\r\n";

TEST_F(InputBinderDatumTest, TheBinderIsWrittenInActionOrderWithTheBoundsAsSixDecimals)
{
    HuxPtr<HuxScript::Datum> saved = MakeBinder()->Save();
    EXPECT_EQ(SaveToText(saved), kGolden);
}

// Read back into a binder of its own, the text gives the same mappers: the same values for
// the same inputs and the same text again. The Get of no source comes back unbound.
TEST_F(InputBinderDatumTest, TheSavedTextLoadsIntoTheSameBindings)
{
    HuxPtr<InputBinder> original = MakeBinder();
    original->SetMapping("Cancel", new InputMapMap(nullptr, -1.0f, 1.0f, 0.0f, 0.5f));
    const std::string text = SaveToText(original->Save());
    HuxPtr<HuxScript::Datum> parsed = Parse(text);
    ASSERT_TRUE(parsed);
    HuxPtr<InputBinder> loaded(new InputBinder);
    loaded->EnsureSlot(GetInputActionCount());
    ASSERT_EQ(loaded->Load(parsed), S_OK) << text;
    EXPECT_EQ(loaded->GetMapping(FindInputAction("SkurlRight")), nullptr);
    original->SetMapping("SkurlRight", nullptr);
    EXPECT_EQ(SaveToText(loaded->Save()), SaveToText(original->Save()));

    for (float stick : {-1.0f, -0.25f, 0.0f, 0.6f})
    {
        pad->SetValue(14, stick);
        pad->SetValue(4, stick < 0.0f ? 1.0f : 0.0f);
        pad->SetValue(6, -stick);
        for (uint32_t action = 0; action < GetInputActionCount(); ++action)
        {
            float expected = -1.0f;
            float value = -2.0f;
            EXPECT_EQ(loaded->GetActionValue(action, &value), original->GetActionValue(action, &expected));
            EXPECT_EQ(value, expected) << GetInputActionName(action) << " at " << stick;
        }
    }
}

// Save data may nest mappers at any depth; the readers recurse once a level and stop at 16.
TEST_F(InputBinderDatumTest, ABindingNestedDeeperThanSixteenLevelsFails)
{
    for (uint32_t levels : {16u, 17u, 200u})
    {
        std::string text = "Get { Source = GamePad0; Action = LeftX; }";
        for (uint32_t level = 1; level < levels; ++level)
            text = "Map { Imin = -1; Imax = 1; Omin = -1; Omax = 1; Mapper = " + text + " }";
        HuxPtr<HuxScript::Datum> binding = Parse("Select = " + text);
        ASSERT_TRUE(binding) << levels;
        HuxPtr<InputBinder> binder(new InputBinder);
        EXPECT_EQ(binder->LoadBinding(binding), levels <= InputBinder::kMaxMapperDepth ? S_OK : E_FAIL) << levels;
        EXPECT_EQ(binder->GetMapping(FindInputAction("Select")) != nullptr, levels <= 16) << levels;
    }
}

// A bound that is not a finite number would carry NaN or infinity into every frame's value: the
// binding fails and the mapper it had stays.
TEST_F(InputBinderDatumTest, ABoundThatIsNotFiniteFailsTheBinding)
{
    for (const char* bound : {"nan", "inf", "-inf", "1e39"})
    {
        HuxPtr<HuxScript::Datum> binding =
            Parse("Select = Map { Imin = 0; Imax = 1; Omin = 0; Omax = 1; Mapper = Get { Source = GamePad0; Action = "
                  "A; } }");
        ASSERT_TRUE(binding);
        binding->Find("Imax")->SetValue(HuxScript::Token(HuxScript::kToken_Real, bound));
        HuxPtr<InputBinder> binder(new InputBinder);
        HuxPtr<InputMapper> before(new InputMapGet(pad, "X"));
        binder->SetMapping("Select", before);
        EXPECT_EQ(binder->Load(binding), E_FAIL) << bound;
        EXPECT_EQ(binder->GetMapping(FindInputAction("Select")), before.Get()) << bound;
    }
}

// Half a Xor unbound (its member's source emptied) is saved as a valueless member and comes
// back as the same half binding.
TEST_F(InputBinderDatumTest, AXorWithAnUnboundHalfSurvivesItsSave)
{
    HuxPtr<HuxScript::Datum> binding = Parse(
        "SkurlLeft = Xor { MapperA = Get { Source = \"\"; Action = \"\"; } MapperB = Get { Source = GamePad0; "
        "Action = B; } }");
    ASSERT_TRUE(binding);
    HuxPtr<InputBinder> binder(new InputBinder);
    ASSERT_EQ(binder->Load(binding), S_OK);
    HuxPtr<HuxScript::Datum> saved = binder->Save();
    HuxPtr<InputBinder> again(new InputBinder);
    EXPECT_EQ(again->Load(Parse(SaveToText(saved))), S_OK) << SaveToText(saved);
    pad->SetValue(7, 0.25f);
    float value = 0.0f;
    EXPECT_EQ(again->GetActionValueByName("SkurlLeft", &value), S_OK);
    EXPECT_EQ(value, 0.25f);
}

// The poll takes the first source with a change, in slot order, and leaves the later ones
// pending; with none pending the outputs stay as they were.
TEST_F(InputBinderDatumTest, ThePollStopsAtTheFirstChangedSource)
{
    HuxPtr<InputSource> pad1 = InputTestKit::AddSource("GamePad1", GamePad());
    HuxPtr<InputSource> pad2 = InputTestKit::AddSource("GamePad2", GamePad());
    InputBinder binder;
    binder.SetMapping("Pause", new InputMapGet(pad, "Start"));
    binder.SetMapping("Select", new InputMapGet(pad1, "A"));
    binder.SetMapping("Cancel", new InputMapXor(new InputMapGet(pad2, "B"), new InputMapGet(pad1, "B")));
    bool connected = false;
    bool reassigned = true;
    int32_t argument = 0;
    pad->SetConnected(true);
    pad->TakeConnectionChange(&connected, &reassigned, &argument);
    pad2->MarkReassigned(7);
    pad1->SetConnected(true);

    ASSERT_TRUE(binder.PollConnectionChange(&connected, &reassigned, &argument));
    EXPECT_TRUE(connected) << "the second pad's, read before the third";
    EXPECT_FALSE(reassigned);
    EXPECT_EQ(argument, -1);
    ASSERT_TRUE(binder.PollConnectionChange(&connected, &reassigned, &argument));
    EXPECT_FALSE(connected) << "the third pad's, kept for this poll";
    EXPECT_TRUE(reassigned);
    EXPECT_EQ(argument, 7);
    connected = true;
    reassigned = true;
    argument = 12;
    EXPECT_FALSE(binder.PollConnectionChange(&connected, &reassigned, &argument));
    EXPECT_TRUE(connected);
    EXPECT_TRUE(reassigned);
    EXPECT_EQ(argument, 12);
}
// The binder keeps the sources it reads between polls; every change to what it reads (its own
// slots, or a mapper it shares with a copy moved to another pad) is seen by the next poll.
TEST_F(InputBinderDatumTest, ThePollFollowsEveryChangeToTheSourcesRead)
{
    HuxPtr<InputSource> pad1 = InputTestKit::AddSource("GamePad1", GamePad());
    HuxPtr<InputSource> pad2 = InputTestKit::AddSource("GamePad2", GamePad());
    bool connected = false;
    bool reassigned = false;
    int32_t argument = -1;
    const auto polled = [&](InputBinder& polledBinder)
    { return polledBinder.PollConnectionChange(&connected, &reassigned, &argument); };
    InputBinder binder;
    binder.SetMapping("Select", new InputMapGet(pad, "A"));
    EXPECT_FALSE(polled(binder));
    EXPECT_EQ(binder.GetSources().size(), 1u);

    binder.SetMapping("Cancel", new InputMapGet(pad1, "B"));
    pad1->MarkReassigned(3);
    ASSERT_TRUE(polled(binder)) << "a slot set after the last poll";
    EXPECT_EQ(argument, 3);

    // A copy shares the mappers: moving it moves the original's Gets too.
    HuxPtr<InputBinder> copy(new InputBinder(binder));
    EXPECT_EQ(copy->GetSources().size(), 2u);
    copy->ReplaceSource(pad2);
    pad2->MarkReassigned(5);
    ASSERT_TRUE(polled(binder)) << "the shared Gets read the new pad";
    EXPECT_EQ(argument, 5);
    EXPECT_EQ(binder.GetSources().size(), 1u);
    EXPECT_EQ(binder.GetActionsReading(pad2), (std::vector<uint32_t>{uint32_t(FindInputAction("Select")),
                                                                     uint32_t(FindInputAction("Cancel"))}));
    EXPECT_TRUE(binder.GetActionsReading(pad).empty());

    binder.Clear();
    pad2->MarkReassigned(6);
    EXPECT_FALSE(polled(binder)) << "a cleared binder reads nothing";
    EXPECT_TRUE(binder.GetActionsReading(pad2).empty());
}
} // namespace
