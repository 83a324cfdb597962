// What the three mappers give for the values of the controls they read, and the order in
// which a Xor reads its members.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "InputTestKit.h"
#include "Skurls/Input/InputBinder.h"

namespace
{
using InputTestKit::BootedInput;

// NaN compares unequal to itself, so a case expecting it is checked with isnan instead of by
// value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Comparing bits is stricter than ==, which takes 0.0f and -0.0f as equal although their bits
// differ. A case expecting 0.0f therefore fails on a negative zero.
uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Two controls of one pad: the mappers read "LeftX" as a and "RightX" as b.
struct Controls
{
    HuxPtr<InputSource> pad;
    HuxPtr<InputMapper> a;
    HuxPtr<InputMapper> b;
};

// A case holds a function that makes its mapper, not the mapper itself: the case table is built
// before a fixture's SetUp runs, when there is no booted pad to read from.
typedef std::function<HuxPtr<InputMapper>(const Controls&)> MapperMaker;

struct MapperCase
{
    const char* name;
    MapperMaker make;
    // Written to LeftX before the mapper is read; b goes to RightX. A case whose mapper reads just
    // one of them ignores the other.
    float a;
    float b;
    float expected;
};

// Named in the test's output by its case name.
void PrintTo(const MapperCase& c, std::ostream* out)
{
    *out << c.name;
}

// The line runs from (iMin, oMin) to (iMax, oMax), with input outside the range held at the nearer
// end. The inner mapper may be null and then counts as 0.
HuxPtr<InputMapper> Map(InputMapper* inner, float iMin, float iMax, float oMin, float oMax)
{
    return HuxPtr<InputMapper>(new InputMapMap(inner, iMin, iMax, oMin, oMax));
}

HuxPtr<InputMapper> Xor(InputMapper* a, InputMapper* b)
{
    return HuxPtr<InputMapper>(new InputMapXor(a, b));
}

// The output falls as the input rises: -0.5 gives 1 + (-0.5 + 1) * -1 = 0.5, and 0.5 is held at
// the input's upper end, 0, giving 0.
MapperMaker LeftHalf()
{
    return [](const Controls& c) { return Map(c.a, -1.0f, 0.0f, 1.0f, 0.0f); };
}

// Within 0 .. 1 the line gives back its input, so a difference between input and output comes from
// the clamping alone.
MapperMaker Unit()
{
    return [](const Controls& c) { return Map(c.a, 0.0f, 1.0f, 0.0f, 1.0f); };
}

class InputMapperTest : public BootedInput, public ::testing::WithParamInterface<MapperCase>
{
};

TEST_P(InputMapperTest, TheMapperGivesTheValueForItsInputs)
{
    Controls controls;
    controls.pad = InputTestKit::AddSource("GamePad0", GamePad());
    controls.a = new InputMapGet(controls.pad, "LeftX");
    controls.b = new InputMapGet(controls.pad, "RightX");
    // SetValue takes a control's index, not its code: LeftX is control 14 with code 0, RightX
    // control 16 with code 3.
    controls.pad->SetValue(14, GetParam().a);
    controls.pad->SetValue(16, GetParam().b);
    // The made mapper is a temporary that lives to the end of this statement, long enough for the
    // one read.
    const float value = GetParam().make(controls)->GetValue();
    if (std::isnan(GetParam().expected))
        EXPECT_TRUE(std::isnan(value)) << value;
    else
        EXPECT_EQ(Bits(value), Bits(GetParam().expected)) << value;
}

// Where a member is null, the case's inputs are chosen to show it. MapOfAnEmptyInner sets a to 1,
// which would give 10 if it were read; the empty inner's 0 is halfway along -1 .. 1 and gives 5.
// XorWithAnEmptyMember likewise passes b's -0.5 on and ignores a's 0.75.
INSTANTIATE_TEST_SUITE_P(
    Mappers, InputMapperTest,
    ::testing::Values(
        MapperCase{"Get", [](const Controls& c) { return c.a; }, 0.25f, 0.0f, 0.25f},
        MapperCase{"GetOfAControlTheDeviceLacks",
                   [](const Controls& c) { return HuxPtr<InputMapper>(new InputMapGet(c.pad, "Trigger")); }, 0.25f,
                   0.0f, 0.0f},
        MapperCase{"GetWithoutSource",
                   [](const Controls&) { return HuxPtr<InputMapper>(new InputMapGet(nullptr, 0u)); }, 1.0f, 0.0f, 0.0f},
        // A stick's left half as 0 .. 1, anything right of centre as 0.
        MapperCase{"LeftHalfAtTheLeft", LeftHalf(), -1.0f, 0.0f, 1.0f},
        MapperCase{"LeftHalfMidway", LeftHalf(), -0.5f, 0.0f, 0.5f},
        MapperCase{"LeftHalfAtTheCentre", LeftHalf(), 0.0f, 0.0f, 0.0f},
        MapperCase{"LeftHalfRightOfCentre", LeftHalf(), 0.5f, 0.0f, 0.0f},
        MapperCase{"UnitClampsAbove", Unit(), 1.5f, 0.0f, 1.0f},
        MapperCase{"UnitClampsBelow", Unit(), -0.2f, 0.0f, 0.0f},
        MapperCase{"UnitInside", Unit(), 0.75f, 0.0f, 0.75f},
        // An input range of one point divides by nothing: at the point the start is given.
        MapperCase{"OnePointRange", [](const Controls& c) { return Map(c.a, 0.5f, 0.5f, 2.0f, 3.0f); }, 0.5f, 0.0f,
                   2.0f},
        MapperCase{"OnePointRangeAbove", [](const Controls& c) { return Map(c.a, 0.5f, 0.5f, 2.0f, 3.0f); }, 0.6f,
                   0.0f, 3.0f},
        MapperCase{"NaNFallsThroughTheLine", Unit(), kNaN, 0.0f, kNaN},
        MapperCase{"MapOfAnEmptyInner", [](const Controls&) { return Map(nullptr, -1.0f, 1.0f, 0.0f, 10.0f); }, 1.0f,
                   0.0f, 5.0f},
        MapperCase{"XorOfNothingAndB", [](const Controls& c) { return Xor(c.a, c.b); }, 0.0f, -0.5f, -0.5f},
        MapperCase{"XorOfAAndNothing", [](const Controls& c) { return Xor(c.a, c.b); }, 0.75f, 0.0f, 0.75f},
        MapperCase{"XorOfBothCancels", [](const Controls& c) { return Xor(c.a, c.b); }, 0.75f, -0.5f, 0.0f},
        MapperCase{"XorOfNeither", [](const Controls& c) { return Xor(c.a, c.b); }, 0.0f, 0.0f, 0.0f},
        MapperCase{"XorWithAnEmptyMember", [](const Controls& c) { return Xor(nullptr, c.b); }, 0.75f, -0.5f, -0.5f}),
    [](const ::testing::TestParamInfo<MapperCase>& info) { return std::string(info.param.name); });

// A mapper that notes each read.
class NotingMapper : public InputMapper
{
public:
    // The list belongs to the test and is just pointed to, so it must outlive the mapper. The name
    // is kept as a pointer too, which suits the literals passed here.
    NotingMapper(const char* name, float value, std::vector<std::string>* reads)
        : m_name(name), m_value(value), m_pReads(reads)
    {
    }
    float GetValue() const override
    {
        m_pReads->push_back(m_name);
        return m_value;
    }
    // From here on the overrides do the least the interface allows, as the order test calls
    // nothing but GetValue. Save still hands back an empty datum instead of null.
    void CollectSources(InputSourceList*) const override {}
    HuxPtr<HuxScript::Datum> Save() const override { return HuxPtr<HuxScript::Datum>(HuxScript::Datum::Create()); }
    void ReplaceSource(InputSource*) override {}
    bool PollConnectionChange(bool*, bool*, int32_t*) override { return false; }
    void CollectControlNames(const InputSource*, std::vector<XString>*) const override {}

private:
    const char* m_name;
    float m_value;
    std::vector<std::string>* m_pReads;
};

using InputMapperOrderTest = BootedInput;

TEST_F(InputMapperOrderTest, AXorReadsBothMembersAFirstWhateverAGives)
{
    // Both values matter: with A at 0 the result is B's, and with A at 1 B decides whether the two
    // cancel. Skipping B after a nonzero A would leave "B" out of the second list.
    for (float a : {0.0f, 1.0f})
    {
        // Declared ahead of the mappers so that it is destroyed after them, since they hold a
        // pointer to it.
        std::vector<std::string> reads;
        HuxPtr<InputMapper> first(new NotingMapper("A", a, &reads));
        HuxPtr<InputMapper> second(new NotingMapper("B", 1.0f, &reads));
        InputMapXor either(first, second);
        either.GetValue();
        EXPECT_EQ(reads, (std::vector<std::string>{"A", "B"})) << a;
    }
}

// The sources a mapper reads, once each in reading order, and a switch to another pad of the
// same device that leaves other devices' Gets where they are.
TEST_F(InputMapperOrderTest, SourcesAreCollectedOnceAndReplacedOnlyWithinTheirDevice)
{
    HuxPtr<InputSource> pad0 = InputTestKit::AddSource("GamePad0", GamePad());
    HuxPtr<InputSource> pad1 = InputTestKit::AddSource("GamePad1", GamePad());
    HuxPtr<InputSource> mouse = InputTestKit::AddSource("Mouse", FindInputDevice("Mouse"));
    HuxPtr<InputMapper> left(new InputMapGet(pad0, "LeftX"));
    HuxPtr<InputMapper> click(new InputMapGet(mouse, "MouseLeft"));
    HuxPtr<InputMapper> again(new InputMapGet(pad0, "A"));
    // The inner Map and Xor are temporaries released at the end of this statement, so the tree has
    // to hold its own references to them. Three Gets read two sources, with pad0 on both sides of
    // the mouse.
    HuxPtr<InputMapper> tree = Xor(Map(left, -1.0f, 1.0f, -1.0f, 1.0f), Xor(click, again));

    InputSourceList sources;
    tree->CollectSources(&sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].Get(), pad0.Get());
    EXPECT_EQ(sources[1].Get(), mouse.Get());

    std::vector<XString> names;
    // Asking for pad0 leaves out MouseLeft, and the names come in reading order through the nested
    // mappers.
    tree->CollectControlNames(pad0, &names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0], "LeftX");
    EXPECT_STREQ(names[1], "A");

    // Both pad Gets move to pad1 because it shares their device. The mouse's Get stays, as its
    // control belongs to another device.
    tree->ReplaceSource(pad1);
    sources.clear();
    tree->CollectSources(&sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].Get(), pad1.Get());
    EXPECT_EQ(sources[1].Get(), mouse.Get()) << "the mouse is another device";
    // Control 14 is LeftX. Its 0.5 passes unchanged through the -1 .. 1 line, the inner Xor of two
    // zeros gives 0, and the outer one yields 0.5, so the Get now reads pad1.
    pad1->SetValue(14, 0.5f);
    EXPECT_EQ(tree->GetValue(), 0.5f);
}

// A Xor takes both members' changes: connected only when both are, reassigned when either
// is, A's argument unless it has none.
TEST_F(InputMapperOrderTest, AXorCombinesTheChangesOfBothMembers)
{
    HuxPtr<InputSource> pad0 = InputTestKit::AddSource("GamePad0", GamePad());
    HuxPtr<InputSource> pad1 = InputTestKit::AddSource("GamePad1", GamePad());
    InputMapXor either(new InputMapGet(pad0, "A"), new InputMapGet(pad1, "B"));
    pad0->SetConnected(true);
    pad1->MarkReassigned(3);
    // The three start at values other than the expected ones, so each must really be written by
    // the poll.
    bool connected = true;
    bool reassigned = false;
    int32_t argument = -1;
    EXPECT_TRUE(either.PollConnectionChange(&connected, &reassigned, &argument));
    EXPECT_FALSE(connected) << "the second pad never said it is connected";
    EXPECT_TRUE(reassigned);
    // A's source has no argument, so B's 3 is given.
    EXPECT_EQ(argument, 3);
    EXPECT_FALSE(either.PollConnectionChange(&connected, &reassigned, &argument)) << "both were taken";

    InputMapXor lone(new InputMapGet(pad0, "A"), nullptr);
    // The pad was already connected, yet a fresh report after the last take counts as a change
    // again.
    pad0->SetConnected(true);
    EXPECT_TRUE(lone.PollConnectionChange(&connected, &reassigned, &argument));
    EXPECT_TRUE(connected) << "an empty member changes nothing";
    EXPECT_FALSE(reassigned);
}
} // namespace
