// The target helper as the gadgets drive it: its input events reach the state bytes through
// node 4, one update a frame steers the cursor with the ramp, the pointer places it, the world
// clamps it, a confirm is taken or refused, and its 304-byte block saves and loads with the
// handler id and the node it listens on kept as this machine's.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "../Match/Harness/FakeRoundServices.h"
#include "HelperTestKit.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Camera/TargetCursor.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "WorldSystem/Driver/WS_System.h"

using namespace HelperTestKit;
namespace Events = InputChannelBits;

namespace
{
using H = TargetHelper;

// The game's own helper is under test here, so the harness must not put its scripted fake in its
// place.
MatchHarness::HarnessOptions TargetOptions()
{
    MatchHarness::HarnessOptions options = Options();
    options.realTargetHelper = true;
    return options;
}

// Stands in for the gadget that decides whether a point may be chosen. It ignores the point and
// gives back `answer`, so a test switches between accepting and refusing without moving the
// cursor.
struct Judge : TargetHelperCallback
{
    bool IsTargetValid(const XVector2f&) override { return answer; }
    bool answer = true;
};

// The world from (-1000, -500) to (1000, 500), the camera's limits as wide; team 0 to play.
class TargetHelperTest : public ::testing::Test
{
public:
    TargetHelperTest() : TargetHelperTest(TargetOptions()) {}
    // Takes the options as an argument because they are needed when the harness is built, which is
    // before the constructor body runs. The pad speed fixture passes its game variables in this
    // way.
    explicit TargetHelperTest(const MatchHarness::HarnessOptions& options) : harness(options)
    {
        for (const char* name : H::kActionNames)
            Action(name);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        settings = harness.Attach<UISettings>(CLSID_UISettings);
        activities = harness.Attach<ActivityMan>(CLSID_ActivityMan);
        camera = harness.Attach<CameraMan>(CLSID_CameraMan);
        // The camera takes two corners, lowest first, while the world rectangle below is left,
        // top, right, bottom. Both describe the same area, so the limits in the tests (-999 to 999
        // across, -499 at the bottom) come out one unit inside either.
        camera->SetBounds({-1000.0f, -500.0f}, {1000.0f, 500.0f});
        WS_System::GetInstance()->SetWorldBounds(WS_Rect{-1000.0f, 500.0f, 1000.0f, -500.0f}, 0.0f);
        turn->SetCurrentTeam(0);
        helper = harness.Attach<TargetHelper>(CLSID_TargetHelper);
    }

    // Begins a choice at the origin with `judge` as the callback. `locked` forbids turning the
    // strike direction, and `alliance` names whose target it is, which decides who may see the
    // cursor online; -1 names none.
    void Start(const std::string& keys = "", bool locked = false, int32_t alliance = -1)
    {
        // Without keys the definition still needs some text, and this one has no TargetHelper
        // section, so the helper runs on its defaults.
        definition = Gadget(keys.empty() ? "DeploymentLimit = 1;" : keys);
        helper->SetUp(definition.Get(), {0.0f, 0.0f});
        helper->StartTargeting(&judge, false, locked, alliance);
    }
    // One frame: the update, then the end of the input frame.
    bool Update()
    {
        const bool ended = helper->UpdateTargeting();
        // Clear drops the bits that tell what happened this frame and keeps whether the key is
        // down. Sent after the update, it lets an event be seen as new by exactly one update: a
        // press reads 0x84 during the update and 0x04 afterwards.
        Send(Events::kEvent_Clear, nullptr, 0.0f);
        return ended;
    }
    void Press(const char* action, float value = 1.0f) { Send(Events::kEvent_PressedPositive, action, value); }
    void Release(const char* action)
    {
        // Both events are needed, in this order. Released moves the key from down to up, while the
        // signed release only adds its own bit: in the state table below ReleasedNegative turns
        // 0x21 into 0x29 and leaves the down bit 0x01 standing.
        Send(Events::kEvent_Released, action, 0.0f);
        Send(Events::kEvent_ReleasedPositive, action, 0.0f);
    }
    // Carries an axis or pointer amount. Such an event leaves the action's state byte as it was,
    // so it never counts as a press.
    void Value(const char* action, float value) { Send(Events::kEvent_Value, action, value); }
    XVector2f Target() { return helper->GetTargetPosition(); }
    uint8_t State(uint32_t action) const { return helper->GetBlock().states[action]; }
    TargetCursor* Cursor() { return SkurlHUDMan::GetInstance()->GetTargetCursor(); }
    bool Listening() const
    {
        // Asks for this helper's own handler id, so a second helper listening on the same node is
        // not mistaken for it.
        return LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "TargetHelper", helper->GetBlock().handlerId);
    }

    // Declared first so that it is built before the objects attached to it and destroyed after the
    // pointers to them are released.
    MatchHarness::Harness harness;
    MatchHarness::FakeRoundServices services;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<UISettings> settings;
    HuxPtr<ActivityMan> activities;
    HuxPtr<CameraMan> camera;
    HuxPtr<TargetHelper> helper;
    HuxPtr<HuxScript::Datum> definition;
    Judge judge;
};

TEST_F(TargetHelperTest, InitialiseLeavesTheDocumentedDefaults)
{
    const H::Block& b = helper->GetBlock();
    // The direction starts at 2, neither of the two real directions 0 and 1, which is why the
    // first toggle yields 0 and not 1.
    EXPECT_EQ(b.strikeDirection, 2);
    EXPECT_EQ(b.activityId, -1);
    EXPECT_EQ(b.ownerAlliance, -1);
    EXPECT_EQ(Bits(b.deadzone[0]), Bits(0.2f));
    EXPECT_EQ(Bits(b.deadzone[1]), Bits(0.2f));
    EXPECT_EQ(Bits(b.trackingSpeed), Bits(600.0f));
    EXPECT_EQ(b.ramp, 0.0f);
    EXPECT_NE(b.handlerId, -1);
    EXPECT_FALSE(helper->HasDefinition());
    EXPECT_FALSE(Listening()) << "on a node only while targeting";
    // The position of a name in kActionNames is also its index into the state and value arrays.
    // Reordering the names without the kAction_ constants would make an event land on another
    // action's byte.
    for (uint32_t i = 0; i < H::kActionCount; ++i)
        EXPECT_EQ(H::GetTargetAction(FindInputAction(H::kActionNames[i])), i) << H::kActionNames[i];
}

TEST_F(TargetHelperTest, EventsThroughTheGadgetNodeSetTheStateBitsInTurn)
{
    Start();
    ASSERT_TRUE(Listening());
    struct Step
    {
        int32_t kind;
        uint8_t expected;
    };
    // The rows build on one another, with no update in between. The low three bits hold one
    // position at a time: 0x01 down negative, 0x02 up, 0x04 down positive. The higher bits gather
    // events until Clear. So 0x84 on Released loses 0x04 and gains 0x42, giving 0xC2; later 0x29
    // on PressedPositive loses 0x01 and gains 0x84, giving 0xAC. Reset wipes both groups.
    const Step steps[] = {
        {Events::kEvent_PressedPositive, 0x84}, {Events::kEvent_Released, 0xC2},
        {Events::kEvent_ReleasedPositive, 0xD2}, {Events::kEvent_Clear, 0x02},
        {Events::kEvent_PressedNegative, 0x21}, {Events::kEvent_ReleasedNegative, 0x29},
        {Events::kEvent_Value, 0x29},           {Events::kEvent_PressedPositive, 0xAC},
        {Events::kEvent_Reset, 0x00},
    };
    for (const Step& s : steps)
    {
        Send(s.kind, "TargetRight", 0.75f);
        EXPECT_EQ(State(H::kAction_Right), s.expected) << "kind " << s.kind;
    }
    EXPECT_EQ(helper->GetBlock().enableMask[0], 0xFF);
    EXPECT_EQ(helper->GetBlock().enableMask[1], 0xFF);
}

TEST_F(TargetHelperTest, ActionsOutsideTheMapAndUnmappedOnesChangeNothing)
{
    Start();
    const H::Block before = helper->GetBlock();
    // Action ids come in as plain integers, so negative, borderline and huge ones must be turned
    // away before they index the map. Comparing the whole block afterwards shows a stray write
    // wherever it lands, not just in the state bytes.
    for (int32_t action : {-1, -1000, 127, 129, 130, 255, 100000, FindInputAction("SkurlJump")})
        helper->OnInputEvent(Events::kEvent_PressedPositive, action, 1.0f);
    EXPECT_EQ(std::memcmp(&before, &helper->GetBlock(), sizeof(before)), 0);
    for (int32_t action : {-1, 130, 4096})
        EXPECT_EQ(H::GetTargetAction(action), H::kNoAction);
}

TEST_F(TargetHelperTest, NonFiniteValuesReadZeroWhereTheyEnter)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Start();
    Update();
    // The pointer coordinates count only in a frame that also reports a mouse move, so this goes
    // along with them.
    Value("MouseMoved", 1.0f);
    Value("TargetWorldX", nan);
    Value("TargetWorldY", -inf);
    Update();
    EXPECT_TRUE(std::isfinite(Target().x) && std::isfinite(Target().y));
    EXPECT_EQ(Target().x, 0.0f) << "the pointer at x 0";

    // SetInputValue derives the state from the value's sign, so a value that is not a number has
    // to be made 0 first. From an untouched byte, a release then gives 0x40 plus the up bit 0x02,
    // 0x42.
    helper->SetInputValue(H::kAction_LeftRight, nan);
    EXPECT_EQ(Bits(helper->GetBlock().values[H::kAction_LeftRight]), Bits(0.0f));
    EXPECT_EQ(State(H::kAction_LeftRight), 0x42) << "read as a release";
    helper->SetInputValue(H::kAction_Select, 1.0f);
    EXPECT_EQ(State(H::kAction_Select), 0x84);
    helper->SetInputValue(H::kAction_Select, 5e-10f);
    EXPECT_EQ(State(H::kAction_Select), 0xC2) << "within 1e-9 of 0 is a release";
    // The press has just made the byte 0x84. The tiny value counts as zero, so the down bit goes
    // and 0x42 is added. The negative value after it swaps the up bit 0x02 for 0x21, and 0xC0 with
    // 0x21 is 0xE1.
    helper->SetInputValue(H::kAction_Select, -1.0f);
    EXPECT_EQ(State(H::kAction_Select), 0xE1) << "down negative over the release";
    helper->SetInputValue(H::kActionCount, 1.0f); // ignored
}

// A position that enters past the events (a computer player's, a replay's "Pos2", a loaded
// block) and is not a number lands on the world's limits at the next update, never outside.
TEST_F(TargetHelperTest, ANonFinitePositionSetOrLoadedIsClampedIntoTheWorld)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        XVector2f set;
        XVector2f expected;
    };
    // Infinities go to the limit on their own side. NaN compares false with everything, so the way
    // the clamp is written decides where it ends up; these rows fix that as the lower limit. The
    // last row shows that the two axes are treated apart: a good x of 12 survives a bad y.
    const Row rows[] = {
        {{nan, nan}, {-999.0f, -499.0f}},
        {{inf, -inf}, {999.0f, -499.0f}},
        {{-inf, inf}, {-999.0f, 599.0f}},
        {{12.0f, nan}, {12.0f, -499.0f}},
    };
    for (const Row& r : rows)
    {
        Start();
        Update();
        TrackedVector2 in{r.set.x, r.set.y, 0};
        helper->SetTrackedValue(kTrackKey_Pos2, &in);
        Update();
        EXPECT_EQ(Bits(Target().x), Bits(r.expected.x)) << r.set.x << "," << r.set.y;
        EXPECT_EQ(Bits(Target().y), Bits(r.expected.y)) << r.set.x << "," << r.set.y;
        // The steered position has to be pulled in as well as the target, since the next update
        // would otherwise steer on from a value that is not a number.
        EXPECT_EQ(Bits(helper->GetSteeredPosition().y), Bits(r.expected.y));
        helper->EndTargeting();
    }

    // A hostile block: targeting, both positions and the ramp not numbers, the right key held.
    Start();
    Update();
    std::vector<uint8_t> saved = Saved(helper.Get());
    // Offsets into the saved bytes: 152 to 164 are the four floats of the two positions, 284 is
    // the ramp.
    for (size_t offset : {size_t(152), size_t(156), size_t(160), size_t(164), size_t(284)})
        std::memcpy(saved.data() + offset, &nan, sizeof(nan));
    // Down positive with no event bit, as for a key held since an earlier frame. It makes the
    // update multiply by the spoilt ramp instead of passing it by.
    saved[108 + H::kAction_Right] = 0x04;
    HuxPtr<TargetHelper> fresh = harness.Attach<TargetHelper>(CLSID_TargetHelper);
    ASSERT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    fresh->ListenAsLoaded();
    // StartTargeting was not called on this helper: it is targeting only because the loaded block
    // says so, and false means the choice is still going on.
    EXPECT_FALSE(fresh->UpdateTargeting());
    EXPECT_TRUE(std::isfinite(fresh->GetTargetPosition().x) && std::isfinite(fresh->GetTargetPosition().y));
    EXPECT_TRUE(std::isfinite(fresh->GetBlock().ramp));
    EXPECT_GE(fresh->GetTargetPosition().x, -999.0f);
    EXPECT_LE(fresh->GetTargetPosition().y, 599.0f);
}

TEST_F(TargetHelperTest, HoldingRightRampsFromAThirdOfAUnitToTheFullPadSpeed)
{
    Start();
    Update();
    Press("TargetRight");
    float last = Target().x;
    for (int k = 1; k <= 24; ++k)
    {
        Update();
        const float step = Target().x - last;
        last = Target().x;
        // The ramp grows by 0.05 an update up to 1 and the full speed is 6 units an update. Update
        // 1 moves 0.3, update 10 moves 3, update 20 moves 6, and the last four stay at 6 to show
        // the ceiling. The tolerance is there because each step is the difference of two summed
        // floats.
        EXPECT_NEAR(step, 0.3f * float(std::min(k, 20)), 1e-4f) << "update " << k;
    }
    EXPECT_EQ(helper->GetBlock().ramp, 1.0f);
    EXPECT_EQ(helper->GetBlock().consumed, 0x08);
    EXPECT_TRUE(turn->IsGadgetBusy());
    Release("TargetRight");
    Update();
    // Letting go stops the cursor at once and throws the ramp away, so the next press starts
    // slowly again.
    EXPECT_EQ(Target().x, last);
    EXPECT_EQ(helper->GetBlock().ramp, 0.0f);
}

// The pad speed is the game variable's: a file's value moves the cursor at its pace; one that does
// not read as a number (the reader takes no "nan" and no value past a float) keeps the default.
struct PadSpeedCase
{
    const char* vars;
    // The first held update moves a twentieth of the speed: 3.0 gives 0.15, and the default of 6
    // gives 0.3.
    float firstStep;
};
// The last row's 1e39 lies beyond the largest float, about 3.4e38, so it must fall back to the
// default just as the row with nan does.
const PadSpeedCase kPadSpeedCases[] = {
    {"GameVars = { }", 0.3f},
    {"GameVars = { TargetHelper_PadSpeed = 3.0; }", 0.15f},
    {"GameVars = { TargetHelper_PadSpeed = nan; }", 0.3f},
    {"GameVars = { TargetHelper_PadSpeed = 1e39; }", 0.3f},
};

MatchHarness::HarnessOptions PadSpeedOptions(int row)
{
    MatchHarness::HarnessOptions options = TargetOptions();
    options.gameVars = kPadSpeedCases[row].vars;
    return options;
}

class TargetHelperPadSpeedTest : public TargetHelperTest, public ::testing::WithParamInterface<int>
{
public:
    // GetParam is static in GoogleTest, so it can be called here although the parameter interface
    // is a later base than TargetHelperTest.
    TargetHelperPadSpeedTest() : TargetHelperTest(PadSpeedOptions(GetParam())) {}
};

TEST_P(TargetHelperPadSpeedTest, TheFirstHeldUpdateStepsAtATwentiethOfThePadSpeed)
{
    const PadSpeedCase& c = kPadSpeedCases[GetParam()];
    Start();
    Update();
    Press("TargetRight");
    Update();
    EXPECT_EQ(Bits(Target().x), Bits(c.firstStep)) << c.vars;
}
// The parameter is a row index taken from the table's size, so a row added to the table is run
// without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, TargetHelperPadSpeedTest, ::testing::Range(0, int(std::size(kPadSpeedCases))));

struct SteerCase
{
    const char* name;
    std::function<void(TargetHelperTest&)> input;
    float dx;
    float dy;
    // One bit for each direction that was used, 1 up, 2 down, 4 left, 8 right, whether or not the
    // cursor moved that way.
    uint8_t consumed;
};

class TargetHelperSteerTest : public TargetHelperTest, public ::testing::WithParamInterface<int>
{
};

// Opposite keys cancel, but both are still marked as used. An axis beats a key instead of adding
// to it: half left against the right key gives -0.5 x 0.3 = -0.15, where a sum would give +0.15.
// The lambdas are not members of the fixture, so what they call has to be public there.
const SteerCase kSteerCases[] = {
    {"both side keys", [](TargetHelperTest& t) { t.Press("TargetLeft"), t.Press("TargetRight"); }, 0.0f, 0.0f, 0x0C},
    {"up and down", [](TargetHelperTest& t) { t.Press("TargetUp"), t.Press("TargetDown"); }, 0.0f, 0.0f, 0x03},
    {"axis left against the right key",
     [](TargetHelperTest& t) { t.Value("TargetLeftRight", -0.5f), t.Press("TargetRight"); }, -0.15f, 0.0f, 0x0C},
    {"half an axis right", [](TargetHelperTest& t) { t.Value("TargetLeftRight", 0.5f); }, 0.15f, 0.0f, 0x08},
    {"axis up against the down key",
     [](TargetHelperTest& t) { t.Value("TargetUpDown", 1.0f), t.Press("TargetDown"); }, 0.0f, 0.3f, 0x03},
    {"the down key", [](TargetHelperTest& t) { t.Press("TargetDown"); }, 0.0f, -0.3f, 0x02},
};

TEST_P(TargetHelperSteerTest, OneUpdateMovesAsTheKeysAndAxesSay)
{
    const SteerCase& c = kSteerCases[GetParam()];
    Start();
    Update();
    c.input(*this);
    Update();
    EXPECT_NEAR(Target().x, c.dx, 1e-6f) << c.name;
    EXPECT_NEAR(Target().y, c.dy, 1e-6f) << c.name;
    EXPECT_EQ(helper->GetBlock().consumed, c.consumed) << c.name;
    EXPECT_EQ(Bits(helper->GetBlock().ramp), Bits(0.05f)) << c.name << ": the ramp grows all the same";
    // All four start at 1 so that the call can be seen to clear only the directions the cursor
    // used and to leave the others as they were passed in.
    uint8_t up = 1, down = 1, left = 1, right = 1;
    helper->MaskSteeringInputs(&up, &down, &left, &right);
    EXPECT_EQ(up, (c.consumed & 1) ? 0 : 1) << c.name;
    EXPECT_EQ(down, (c.consumed & 2) ? 0 : 1) << c.name;
    EXPECT_EQ(left, (c.consumed & 4) ? 0 : 1) << c.name;
    EXPECT_EQ(right, (c.consumed & 8) ? 0 : 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetHelperSteerTest, ::testing::Range(0, int(std::size(kSteerCases))));

TEST_F(TargetHelperTest, ThePointerPlacesTheCursorAndTheWorldClampsIt)
{
    struct Row
    {
        XVector2f pointer;
        XVector2f expected;
    };
    // Above an open landscape the cursor may go 20 % over the top: 500 x 1.2 - 1.
    const Row rows[] = {
        {{123.0f, 45.0f}, {123.0f, 45.0f}},
        {{-5000.0f, 0.0f}, {-999.0f, 0.0f}},
        {{5000.0f, 0.0f}, {999.0f, 0.0f}},
        {{0.0f, 10000.0f}, {0.0f, 599.0f}},
        {{0.0f, -10000.0f}, {0.0f, -499.0f}},
        {{0.0f, 550.0f}, {0.0f, 550.0f}},
    };
    Start();
    Update();
    for (const Row& r : rows)
    {
        Value("MouseMoved", 1.0f);
        Value("TargetWorldX", r.pointer.x);
        Value("TargetWorldY", r.pointer.y);
        Update();
        EXPECT_EQ(Bits(Target().x), Bits(r.expected.x)) << r.pointer.x << "," << r.pointer.y;
        EXPECT_EQ(Bits(Target().y), Bits(r.expected.y)) << r.pointer.x << "," << r.pointer.y;
        EXPECT_EQ(helper->GetBlock().ramp, 0.0f) << "the pointer feeds no ramp";
    }
    EXPECT_EQ(Cursor()->GetPosition().x, Target().x);
}

// In a cavern there is no headroom over the top, and the point is held inside the world
// rectangle even where the camera's limits reach further.
TEST_F(TargetHelperTest, InACavernTheCursorStaysInsideTheWorldRectangle)
{
    // The cavern flag is set before the landscape manager is attached, and the assertion after it
    // confirms that the manager reports a cavern before the rows rely on it.
    WS_System::GetInstance()->GetWorldInfo().SetCavern(true, true);
    HuxPtr<LandscapeMan> land = harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
    ASSERT_TRUE(land->IsCavern());
    // The landscape's rectangle inside the world system's, the camera's limits outside both.
    const float rectangle[4] = {-800.0f, 400.0f, 800.0f, -400.0f};
    // The cast holds because the harness makes its fake for this class id. The numbers are left,
    // top, right, bottom, in the order of the world rectangle.
    std::copy(std::begin(rectangle), std::end(rectangle), static_cast<MatchHarness::FakeLandscapeMan*>(land.Get())->bounds);
    camera->SetBounds({-3000.0f, -500.0f}, {3000.0f, 500.0f});
    struct Row
    {
        XVector2f pointer;
        XVector2f expected;
    };
    // Here the landscape's own edges are the limits, with neither the 20 % on top nor the one unit
    // taken off: 550 comes down to 400, and a point exactly on the corner stays. An x of 2500 lies
    // within the camera's 3000 and is still brought back to 800.
    const Row rows[] = {
        {{123.0f, 45.0f}, {123.0f, 45.0f}},
        {{0.0f, 550.0f}, {0.0f, 400.0f}},
        {{-5000.0f, 0.0f}, {-800.0f, 0.0f}},
        {{2500.0f, -10000.0f}, {800.0f, -400.0f}},
        {{800.0f, 400.0f}, {800.0f, 400.0f}},
    };
    Start();
    Update();
    for (const Row& r : rows)
    {
        Value("MouseMoved", 1.0f);
        Value("TargetWorldX", r.pointer.x);
        Value("TargetWorldY", r.pointer.y);
        Update();
        EXPECT_EQ(Bits(Target().x), Bits(r.expected.x)) << r.pointer.x << "," << r.pointer.y;
        EXPECT_EQ(Bits(Target().y), Bits(r.expected.y)) << r.pointer.x << "," << r.pointer.y;
    }
    // The world system is shared between tests and the fixture's constructor resets only its
    // bounds, so a cavern left on here would change the limits in later tests.
    WS_System::GetInstance()->GetWorldInfo().SetCavern(false, false);
}

TEST_F(TargetHelperTest, AComputerTeamsTurnIsNotSteeredByTheKeys)
{
    Teams({0, 1}, false, 0);
    Start();
    Update();
    Press("TargetRight");
    Update();
    Update();
    EXPECT_EQ(Target().x, 0.0f);
    // A set bit therefore does not prove that the cursor moved.
    EXPECT_EQ(helper->GetBlock().consumed, 0x08) << "the steering is still recorded";
}

TEST_F(TargetHelperTest, AHiddenTargetOnlineIsNeverShownToAnotherAlliance)
{
    Teams({0, 1}, true);
    services.localPlayer = 0;
    // The target belongs to alliance 1 while the local player is on the other side. Besides hiding
    // the cursor, the helper must start no camera activity, since a camera moving to the spot
    // would give the target away.
    Start("", false, 1);
    EXPECT_TRUE(Cursor()->IsHiddenFromViewer());
    EXPECT_EQ(helper->GetBlock().activityId, -1) << "no camera interest";
    helper->EndTargeting();
    Start("", false, 0);
    EXPECT_FALSE(Cursor()->IsHiddenFromViewer());
    EXPECT_NE(helper->GetBlock().activityId, -1);
}

TEST_F(TargetHelperTest, AnEquippingPressNeverConfirms)
{
    Start();
    // The press comes before the first update, as when the button that took the gadget also
    // confirms. Neither that update nor the next may read it as a choice.
    Press("TargetSelect");
    EXPECT_FALSE(Update());
    EXPECT_FALSE(Update());
    EXPECT_FALSE(helper->IsTargetConfirmed());
    EXPECT_TRUE(helper->IsTargeting());
}

TEST_F(TargetHelperTest, TheFirstToggleGivesDirectionZeroThenOne)
{
    Start("TargetHelper = { RequiresStrikeDirection = true; }");
    Update();
    EXPECT_EQ(Cursor()->GetMode(), 2u) << "the strike arrow";
    // The direction starts at 2, so the first press gives 0, and after that it alternates. The
    // arrow only knows two sides and shows zero against non-zero.
    for (int32_t expected : {0, 1, 0})
    {
        Press("TargetDirection");
        Update();
        EXPECT_EQ(helper->GetStrikeDirection(), expected);
        EXPECT_EQ(Cursor()->GetArrowDirection(), expected != 0);
    }
    helper->EndTargeting();
    // The loop ended on 0, so if the lock failed the press would show up as 1.
    Start("TargetHelper = { RequiresStrikeDirection = true; }", true);
    Update();
    Press("TargetDirection");
    Update();
    EXPECT_EQ(helper->GetStrikeDirection(), 0) << "locked: no toggle";
}

TEST_F(TargetHelperTest, ARefusedConfirmIsSwallowedAndAValidOneEndsTheChoice)
{
    judge.answer = false;
    Start();
    Update();
    const uint32_t goBefore = Cursor()->GetGoAnimationCount();
    Press("TargetSelect");
    EXPECT_FALSE(Update());
    EXPECT_TRUE(helper->IsConfirmRejected());
    // Not even the down bit is left, so a button still held cannot ask again at the next update
    // and be refused over and over.
    EXPECT_EQ(State(H::kAction_Select), 0) << "the press is consumed";
    // The cursor's animation plays for a refused confirm as well.
    EXPECT_EQ(Cursor()->GetGoAnimationCount(), goBefore + 1);
    EXPECT_FALSE(Cursor()->IsHighlighted());
    EXPECT_TRUE(helper->IsTargeting());

    judge.answer = true;
    Value("MouseMoved", 1.0f);
    Value("TargetWorldX", 40.0f);
    Value("TargetWorldY", 30.0f);
    Update();
    EXPECT_FALSE(helper->IsConfirmRejected()) << "set for one update only";
    EXPECT_TRUE(Cursor()->IsHighlighted()) << "styled again when the answer changes";
    Press("TargetSelect");
    // A valid confirm takes two updates. This one records the point and locks the cursor but
    // returns false with the confirm pending; the next returns true and clears the pending mark.
    EXPECT_FALSE(Update());
    EXPECT_TRUE(helper->IsTargetConfirmed());
    EXPECT_TRUE(helper->IsConfirmPending());
    EXPECT_TRUE(Cursor()->IsLocked());
    EXPECT_EQ(helper->GetBlock().activityId, -1);
    EXPECT_TRUE(settings->HasTarget());
    EXPECT_EQ(settings->GetTarget().x, 40.0f);
    EXPECT_TRUE(Listening()) << "a valid confirm leaves the handler on";
    EXPECT_TRUE(Update());
    EXPECT_FALSE(helper->IsConfirmPending());
    // Only completion takes the handler off the node after a confirm, so a caller that leaves it
    // out keeps the helper listening.
    helper->OnCompletion();
    EXPECT_FALSE(Listening());
}

TEST_F(TargetHelperTest, CancelEndsWithTheMarkAndRestartOnlyFromTheEnd)
{
    Start();
    // Restarting works only once the choice has ended; while it is running the call must refuse
    // and change nothing.
    EXPECT_FALSE(helper->RestartTargeting()) << "not ended";
    Update();
    Press("TargetCancel");
    Update();
    EXPECT_TRUE(helper->WasCancelledByInput());
    // Unlike a confirm, a cancel takes the handler off the node within the same update.
    EXPECT_FALSE(Listening());
    EXPECT_FALSE(Cursor()->IsVisible());
    EXPECT_TRUE(helper->UpdateTargeting());
    EXPECT_TRUE(helper->RestartTargeting());
    // The restart must clear the cancel mark, or the new choice would look cancelled from the
    // beginning.
    EXPECT_FALSE(helper->WasCancelledByInput());
    EXPECT_NE(helper->GetBlock().activityId, -1);
    EXPECT_EQ(helper->GetBlock().state, H::kState_Starting);
}

TEST_F(TargetHelperTest, Pos2ReadsTheTargetAndWritesBothPositions)
{
    Start();
    TrackedVector2 in{7.0f, -3.0f, 0};
    // No update runs between the write and the reads, so the value has to reach the steered
    // position and the target directly. Were only the target written, the next update could steer
    // it back to the old place.
    helper->SetTrackedValue(kTrackKey_Pos2, &in);
    EXPECT_EQ(helper->GetSteeredPosition().x, 7.0f);
    TrackedVector2 out{0.0f, 0.0f, 0};
    helper->GetTrackedValue(kTrackKey_Pos2, &out);
    EXPECT_EQ(out.x, 7.0f);
    EXPECT_EQ(out.y, -3.0f);
    EXPECT_NE(out.answered, 0);
}

TEST_F(TargetHelperTest, TheBlockSavesAndLoadsWithThisMachinesHandlerAndNode)
{
    Start();
    Update();
    Press("TargetRight");
    Update();
    std::vector<uint8_t> saved = Saved(helper.Get());
    ASSERT_EQ(saved.size(), 304u + helper->BaseEntity::GetSnapshotSize(0));
    EXPECT_EQ(saved[121], 0xFF);
    EXPECT_EQ(saved[122], 0xFF);
    // The form is a space, eight lower-case hexadecimal digits and a space, so the text is at
    // least ten characters long.
    const std::string description = static_cast<const char*>(helper->DescribeSnapshot());
    ASSERT_GE(description.size(), 10u);
    EXPECT_EQ(description[0], ' ');
    EXPECT_EQ(description[9], ' ');
    EXPECT_EQ(description.substr(1, 8).find_first_not_of("0123456789abcdef"), std::string::npos) << description;

    HuxPtr<TargetHelper> fresh = harness.Attach<TargetHelper>(CLSID_TargetHelper);
    const int32_t ownId = fresh->GetBlock().handlerId;
    // Both helpers are registered at once and must have different ids, or the check that the load
    // keeps the own id would pass even if the id were overwritten.
    ASSERT_NE(ownId, helper->GetBlock().handlerId);
    EXPECT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(fresh->GetBlock().handlerId, ownId) << "the handler id is this machine's";
    // The two blocks still differ in their handler ids, so equal checksums also show that the id
    // is not counted. If it were, two machines in the same state would disagree.
    EXPECT_EQ(fresh->GetSnapshotChecksum(), helper->GetSnapshotChecksum());
    // Loading restores the state, and this call then brings the node into line with it using the
    // helper's own id. It has to follow the load, because it goes by the loaded block.
    fresh->ListenAsLoaded();
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "TargetHelper", ownId));
    EXPECT_EQ(Bits(fresh->GetTargetPosition().x), Bits(Target().x));

    // The same has to work the other way: the fresh helper is listening now, and loading a state
    // in which the choice has ended must take it off the node.
    helper->EndTargeting();
    saved = Saved(helper.Get());
    fresh->LoadSnapshot(saved.data());
    fresh->ListenAsLoaded();
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "TargetHelper", ownId));
}
} // namespace
