// The touch-control button sets: the buttons each situation builds, in hit-test order; which
// show and with what picture and callback as the equipment and the reticle change; the ramps a
// finger on a direction area gives; the jet-pack pair thrusting straight up; the aim button's
// turn-around; and a release that ends every touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Input/TCtrlFootState.h"
#include "Skurls/Input/TCtrlGadgetState.h"
#include "Skurls/Input/TCtrlVehicleState.h"
#include "TouchControlSetsFixture.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
using Lines = std::vector<std::string>;
using TouchControlKit::TouchSetsTest;

// A vehicle set whose vehicle is of the type given, as the vehicle manager would answer.
class TypedVehicleState : public TCtrlVehicleState
{
public:
    // The base set receives the shared info record; only the type is kept here, so one class
    // covers every row of the vehicle table without a vehicle manager.
    TypedVehicleState(TouchControlInfo* info, uint32_t type) : TCtrlVehicleState(info), m_type(type) {}

protected:
    // Stands in for the lookup of the current vehicle, and so picks which movement, jump and aim
    // buttons Build makes.
    uint32_t CurrentType() const override { return m_type; }

private:
    uint32_t m_type;
};

// These golden lines hold for a scale of 1 and come from the layout keys and the info record of
// the fixture. Fire sits at FireBtnPos with the default 160 x 160 size; t1 is entry 1 of the icon
// table. A change to either source has to be carried over here.
const char* const kFire = "X (800,-400) 160x160 p2 t1";
const char* const kFireOnRelease = "XOnRelease (800,-400) 160x160 p2 t1";
const char* const kLeave = "Y (620,-420) 160x160 p2 t7";
// Position comes from info.aimButton and size from ReticuleBtnSize. The dash means no texture, and
// "keeps" that KeepsTouch() is true.
const char* const kAim = "Reticle (200,100) 100x100 p4 - keeps";
// Each walking area is a quarter of the 1920 wide screen and its full height: centred at -720 and
// 480 wide, it spans -960 to -480.
const char* const kWalkLeft = "Left (-720,0) 480x1080 p1 -";
const char* const kWalkRight = "Right (720,0) 480x1080 p1 -";
const char* const kRopeLeft = "Left (-820,-280) 200x400 p1 -";
const char* const kRopeRight = "Right (-600,-280) 200x400 p1 -";
const char* const kRopeUp = "Up (500,0) 400x200 p1 -";
const char* const kRopeDown = "Down (500,-240) 400x200 p1 -";

// Whole lists are compared, so a button that moves to another slot fails just as a wrong size or
// callback does. The other tests fetch buttons by slot and rely on this order.
TEST_F(TouchSetsTest, EachSituationBuildsItsButtonsInHitTestOrder)
{
    TCtrlFootState foot(&info);
    foot.Build();
    // Jump stands at info.creatureScreen, (10,20), with the 75 of SkurlJumpBtnSize. Other buttons
    // take fixed places from the layout keys or the info record.
    EXPECT_EQ(Describe(foot), (Lines{kWalkLeft, kWalkRight, "A (10,20) 75x75 p2 -", kFire, "RB (800,-200) 160x160 p1 t3",
                                     kLeave, kAim}));
    foot.Release();
    // A released set reports no buttons at all, rather than seven unplaced ones.
    EXPECT_TRUE(Describe(foot).empty());

    struct GadgetCase
    {
        uint32_t kind;
        Lines expected;
    };
    const char* const kSecond = "A (800,-200) 160x160 p1 t2";
    // In every row fire is slot 2 and the second button slot 3. Kind 21 has no movement buttons,
    // yet its first two slots remain as unplaced entries with no callback, which keeps the later
    // slot numbers the same. The jet-pack pair stands at 960 - 100 = 860 from the centre and takes
    // its 90 x 60 size from the icon.
    const GadgetCase gadgets[] = {
        {5, {"JetLeft (-860,0) 90x60 p1 t12", "JetRight (860,0) 90x60 p1 t13", kFireOnRelease, kSecond, kAim}},
        {22, {"JetLeft (-860,0) 90x60 p1 t12", "JetRight (860,0) 90x60 p1 t13", kFireOnRelease, kSecond, kAim}},
        {6, {kRopeLeft, kRopeRight, kFireOnRelease, kSecond, kAim, kRopeUp, kRopeDown}},
        {7, {kRopeLeft, kRopeRight, kFireOnRelease, kSecond, kAim, kRopeUp, kRopeDown}},
        {21, {"none unplaced", "none unplaced", kFireOnRelease, kSecond, kAim}},
    };
    for (const GadgetCase& c : gadgets)
    {
        SCOPED_TRACE(c.kind);
        info.gadgetKind = c.kind;
        // A new set is made for each kind, after the kind has been written to the info record it
        // reads.
        TCtrlGadgetState gadget(&info);
        gadget.Build();
        EXPECT_EQ(Describe(gadget), c.expected);
    }

    struct VehicleCase
    {
        const char* name;
        uint32_t type;
        Lines expected;
    };
    // The vehicle's jump button follows info.vehicleScreen, (30,40), and uses VehicleJumpBtnSize,
    // not the smaller size used on foot.
    const char* const kVehicleJump = "A (30,40) 125x125 p2 -";
    // Fire and leave come first for every type, unlike on foot. Types 1 and 8 get the wide walking
    // areas; 3 and 2 get the four smaller direction areas and no aim button, and only 3 of those
    // two can jump. Type 0 builds the same list as the static gun.
    const VehicleCase vehicles[] = {
        {"tank", 1, {kFire, kLeave, kWalkLeft, kWalkRight, kVehicleJump, kAim}},
        {"drill boat", 8, {kFire, kLeave, kWalkLeft, kWalkRight, kVehicleJump, kAim}},
        {"mech", 3, {kFire, kLeave, kRopeLeft, kRopeRight, kRopeUp, kRopeDown, kVehicleJump}},
        {"helicopter", 2, {kFire, kLeave, kRopeLeft, kRopeRight, kRopeUp, kRopeDown}},
        {"static gun", 5, {kFire, kLeave, kAim}},
        {"no vehicle", 0, {kFire, kLeave, kAim}},
    };
    for (const VehicleCase& c : vehicles)
    {
        SCOPED_TRACE(c.name);
        TypedVehicleState vehicle(&info, c.type);
        vehicle.Build();
        EXPECT_EQ(Describe(vehicle), c.expected);
    }
}

// Runs at a scale that differs in x and y, so that a mixed-up axis or a forgotten factor shows; at
// the fixture's scale of 1 neither would.
TEST_F(TouchSetsTest, TheJetPackButtonsSitTheOffsetInFromTheEdgesOnTheRealScreen)
{
    // The scale is worked out from the viewport only when asked, so it must be computed again
    // after the change and before Build places the buttons. Here it is 2732 / 1920 = 1.423 across
    // and 2048 / 1080 = 1.896 down, which puts the left button near -1223.7.
    ui.SetViewport(0.0f, 0.0f, 2732.0f, 2048.0f);
    TouchLayout::ComputeTouchScreenScale();
    info.gadgetKind = 5;
    TCtrlGadgetState gadget(&info);
    gadget.Build();
    const XVector2f scale = TouchLayout::GetTouchScreenScale();
    EXPECT_EQ(Button(gadget, 0)->GetX(), -860.0f * scale.x);
    EXPECT_EQ(Button(gadget, 1)->GetX(), 860.0f * scale.x);
    // The jet-pack buttons take their size from the icon, and that size is scaled, unlike the
    // default button size checked below.
    EXPECT_EQ(Button(gadget, 1)->GetWidth(), 90.0f * scale.x);
    EXPECT_EQ(Button(gadget, 1)->GetHeight(), 60.0f * scale.y);
    // The default button size is not scaled; positions are.
    EXPECT_EQ(Button(gadget, 2)->GetWidth(), 160.0f);
    EXPECT_EQ(Button(gadget, 2)->GetY(), -400.0f * scale.y);
}

TEST_F(TouchSetsTest, FootVisibilityFollowsTheEquipmentAndTheReticle)
{
    using F = TouchControlInfo;
    const uint16_t base = F::kFlag_Creature | F::kFlag_OnScreen;
    struct Case
    {
        const char* name;
        uint32_t equipment;
        uint16_t flags;
        const char* fire;
        const char* alternate; // texture, or "off"
        bool walk, jump, aim;
    };
    // Equipment decides the fire callback and the alternate button; the flags decide walking,
    // jumping and aiming. The last row shows that the target cursor bit counts only together with
    // the reticle bit.
    const Case cases[] = {
        {"bazooka", 0, base, "X", "off", true, true, false},
        {"jet pack fires on release", 7, base, "XOnRelease", "off", true, true, false},
        {"parachute fires on release", 8, base, "XOnRelease", "off", true, true, false},
        {"grenade: the fuse", 1, base, "X", "t3", true, true, false},
        {"W1 rocket: the fuse", 35, base, "X", "t3", true, true, false},
        {"air strike: the toggle", 20, base, "X", "t5", true, true, false},
        {"girder: rotate", 14, base, "X", "t4", true, true, false},
        {"nothing", 50, base, "X", "off", true, true, false},
        {"off screen: no jump", 0, F::kFlag_Creature, "X", "off", true, false, false},
        {"aim reticle", 0, base | F::kFlag_Reticle, "X", "off", true, true, true},
        {"target cursor: no walking or jumping", 20, base | F::kFlag_Reticle | F::kFlag_TargetCursor, "X", "t5",
         false, false, true},
        {"cursor bit without a reticle", 0, base | F::kFlag_TargetCursor, "X", "off", true, true, false},
    };
    // One set serves all the rows, so each UpdateVisibility must also undo what the row before
    // left: the final row needs walking and jumping back after the target cursor took them away.
    TCtrlFootState foot(&info);
    foot.Build();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        info.equipment = c.equipment;
        info.flags = c.flags;
        foot.UpdateVisibility();
        TouchButton* alternate = Button(foot, TCtrlFootState::kSlot_Alternate);
        // Compared as text, since CallbackName returns plain character pointers and EXPECT_EQ
        // would compare addresses.
        EXPECT_STREQ(TouchControlKit::CallbackName(Button(foot, TCtrlFootState::kSlot_Fire)->GetPrimaryCallback()),
                     c.fire);
        EXPECT_EQ(alternate->IsEnabled() ? TouchControlKit::TextureName(alternate->GetTexture()) : "off",
                  c.alternate);
        // The callback is checked only while the button shows; a hidden alternate may hold
        // anything.
        if (alternate->IsEnabled())
        {
            EXPECT_STREQ(TouchControlKit::CallbackName(alternate->GetPrimaryCallback()), "RB");
        }
        EXPECT_EQ(Button(foot, TCtrlFootState::kSlot_WalkLeft)->IsEnabled(), c.walk);
        EXPECT_EQ(Button(foot, TCtrlFootState::kSlot_WalkRight)->IsEnabled(), c.walk);
        EXPECT_EQ(Button(foot, TCtrlFootState::kSlot_Jump)->IsEnabled(), c.jump);
        EXPECT_EQ(Button(foot, TCtrlFootState::kSlot_Aim)->IsEnabled(), c.aim);
        EXPECT_TRUE(Button(foot, TCtrlFootState::kSlot_Fire)->IsEnabled());
        EXPECT_TRUE(Button(foot, TCtrlFootState::kSlot_Vehicle)->IsEnabled());
    }
}

// The slots run in the order the first test fixes: for the tank fire, leave, left, right, jump,
// aim.
TEST_F(TouchSetsTest, VehicleAndGadgetVisibilityFollowTheScreenAndTheReticle)
{
    TypedVehicleState tank(&info, 1);
    tank.Build();
    // Dropping the on-screen bit is what hides the movement, jump and aim buttons; the creature
    // bit alone does not keep them.
    info.flags = TouchControlInfo::kFlag_Creature;
    tank.UpdateVisibility();
    // Off screen only fire and leave-vehicle stay.
    std::vector<bool> enabled;
    for (uint32_t i = 0; i < 6; ++i)
        enabled.push_back(Button(tank, i)->IsEnabled());
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, false, false}));
    // Both bits are needed for all six: the aim button waits for the reticle.
    info.flags |= TouchControlInfo::kFlag_OnScreen | TouchControlInfo::kFlag_Reticle;
    tank.UpdateVisibility();
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_TRUE(Button(tank, i)->IsEnabled()) << i;

    // Without a gadget manager the second button never chains.
    info.gadgetKind = 6;
    TCtrlGadgetState rope(&info);
    rope.Build();
    rope.UpdateVisibility();
    EXPECT_FALSE(Button(rope, TCtrlGadgetState::kSlot_Second)->IsEnabled());
    EXPECT_TRUE(Button(rope, TCtrlGadgetState::kSlot_Up)->IsEnabled());
    // The reticle bit is still set from the tank's part above, and without it the cursor bit would
    // have no effect.
    info.flags |= TouchControlInfo::kFlag_TargetCursor;
    rope.UpdateVisibility();
    EXPECT_FALSE(Button(rope, TCtrlGadgetState::kSlot_MoveLeft)->IsEnabled());
    EXPECT_FALSE(Button(rope, TCtrlGadgetState::kSlot_Down)->IsEnabled());
    EXPECT_TRUE(Button(rope, TCtrlGadgetState::kSlot_Fire)->IsEnabled());
}

// The expected values follow from the ramp RecordingPad sets: 0.45 up to a tenth of the way
// across, 1 from eight tenths on, and a straight line between.
TEST_F(TouchSetsTest, AFingerOnADirectionAreaPushesHarderTowardsItsOuterEdge)
{
    TCtrlFootState foot(&info);
    foot.Build();
    // The first visibility disables the idle alternate and aim buttons, which stay silent.
    Frame(foot);
    EXPECT_TRUE(pad.Take().empty());
    TouchButton* left = Button(foot, TCtrlFootState::kSlot_WalkLeft);
    // The area spans x = -960 .. -480.
    struct Case
    {
        float x;
        const char* expected;
    };
    // Worked for -696: it lies 216 of 480 from the inner edge, or 0.45 of the width. (0.45 - 0.1)
    // / (0.8 - 0.1) = 0.5, and 0.45 + 0.5 * 0.55 = 0.725, negative because left is the minus side
    // of axis 0.
    const Case cases[] = {
        {-950.0f, "A0=-1"},     // the leftmost fifth
        {-865.0f, "A0=-1"},
        {-500.0f, "A0=-0.45"},  // the rightmost tenth
        {-696.0f, "A0=-0.725"}, // left + 0.55 w
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        left->TouchedBy(1, c.x, 0.0f);
        foot.UpdateVisibility();
        // Only this button is updated, so the list holds its event alone.
        left->Update();
        EXPECT_EQ(pad.Take(), (Lines{c.expected}));
    }
    // Ending the touch must send one last zero, or the axis would stay pushed.
    left->TouchEnded(-500.0f, 0.0f);
    left->Update();
    EXPECT_EQ(pad.Take(), (Lines{"A0=0"}));

    // A 400 x 200 up button reaches full value 160 above its bottom edge, along its height.
    TouchButton up;
    const float white[3] = {1.0f, 1.0f, 1.0f};
    // Centred at y = 100 with height 200, the button has its bottom edge at 0. Full value starts
    // at 0.8 * 200 = 160; at 159 the ramp gives about 0.996, which still differs from 1 in the
    // four digits recorded.
    up.Initialise(0.0f, 100.0f, {0.0f, 0.0f, 400.0f, 200.0f}, white, nullptr, 1.0f, 0.5f, 0.6f);
    up.SetPrimaryCallback(&TouchDpadUp, nullptr);
    up.TouchedBy(1, 0.0f, 160.5f);
    up.Update();
    up.TouchedBy(1, 0.0f, 159.0f);
    up.Update();
    const Lines values = pad.Take();
    // Stops here if an update sent nothing, since both entries are read next.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], "A1=-1");
    EXPECT_NE(values[1], "A1=-1");
}

TEST_F(TouchSetsTest, BothJetPackButtonsThrustOnlyUpAndLettingOneGoRestoresItsSidewaysPush)
{
    info.gadgetKind = 5;
    TCtrlGadgetState gadget(&info);
    gadget.Build();
    TouchButton* left = Button(gadget, 0);
    TouchButton* right = Button(gadget, 1);
    // True when any event drives axis 0; rfind with position 0 tests only the start of the text.
    auto hasSideways = [](const Lines& events) {
        for (const std::string& e : events)
            if (e.rfind("A0=", 0) == 0)
                return true;
        return false;
    };
    // Three frames, because the sideways push has to be absent from the very first one, not just
    // once both touches have been seen for a while.
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        left->TouchedBy(1, left->GetX(), 0.0f);
        right->TouchedBy(2, right->GetX(), 0.0f);
        Frame(gadget);
        const Lines events = pad.Take();
        EXPECT_FALSE(hasSideways(events));
        // Guards against passing on silence: the upward thrust must still be sent.
        EXPECT_FALSE(events.empty());
    }
    // The right finger lifts: the left thruster pushes sideways again.
    left->TouchedBy(1, left->GetX(), 0.0f);
    right->TouchEnded(right->GetX(), 0.0f);
    Frame(gadget);
    // Two frames run before the events are read, so the push may return in either of them.
    left->TouchedBy(1, left->GetX(), 0.0f);
    Frame(gadget);
    const Lines events = pad.Take();
    EXPECT_TRUE(hasSideways(events));
}

TEST_F(TouchSetsTest, DraggingTheAimAcrossTheCreatureTurnsItWithNoAngleInThoseCalls)
{
    // Without the reticle the aim button is disabled, and Frame would skip its update.
    info.flags |= TouchControlInfo::kFlag_Reticle;
    info.reticleWorld = {0.0f, 0.0f, 0.0f};
    TCtrlFootState foot(&info);
    foot.Build();
    Frame(foot);
    pad.Take();
    TouchButton* aim = Button(foot, TCtrlFootState::kSlot_Aim);
    // Moves one finger, runs one frame and returns just that frame's events.
    auto drag = [&](float x, float y) {
        aim->TouchedBy(7, x, y);
        Frame(foot);
        return pad.Take();
    };
    EXPECT_EQ(drag(50.0f, 50.0f), (Lines{"A5=0"}));
    EXPECT_TRUE(info.Has(TouchControlInfo::kFlag_Dragged));
    // The finger is now left of the creature while the pad still reports it facing right, so
    // button 36 is pressed and no angle goes out. The next call lets it go, still without an
    // angle.
    EXPECT_EQ(drag(-50.0f, 50.0f), (Lines{"B36=1"}));
    EXPECT_EQ(drag(-50.0f, 50.0f), (Lines{"B36=0"}));
    // The creature's turn is played by hand here; the angle on axis 5 comes back only once the
    // facing agrees with the finger's side.
    pad.facingRight = false;
    EXPECT_EQ(drag(-50.0f, 50.0f), (Lines{"B37=1", "A5=0.125"}));
    aim->TouchEnded(-50.0f, 50.0f);
    Frame(foot);
    // Lifting the finger releases both turn buttons, 36 too, though its release was already sent.
    EXPECT_EQ(pad.Take(), (Lines{"B37=0", "B36=0"}));
    EXPECT_FALSE(info.Has(TouchControlInfo::kFlag_Dragged));
}

// The press and its release come from different places: the button's update sends the 1, and
// FlushPendingReleases sends the 0.
TEST_F(TouchSetsTest, FireOnReleaseSendsXOnceWhenTheFingerLiftsAndLetsGoOnTheNextFrame)
{
    info.equipment = 7;
    TCtrlFootState foot(&info);
    foot.Build();
    // Equipment 7 gets its on-release callback from UpdateVisibility, so a frame has to run before
    // the touch.
    Frame(foot);
    pad.Take();
    TouchButton* fire = Button(foot, TCtrlFootState::kSlot_Fire);
    fire->TouchedBy(1, fire->GetX(), fire->GetY());
    Frame(foot);
    fire->TouchedBy(1, fire->GetX(), fire->GetY());
    Frame(foot);
    EXPECT_TRUE(pad.Take().empty());
    fire->TouchEnded(fire->GetX(), fire->GetY());
    Frame(foot);
    EXPECT_EQ(pad.Take(), (Lines{"B0=1"}));
    TouchButtonCallbacks::FlushPendingReleases();
    EXPECT_EQ(pad.Take(), (Lines{"B0=0"}));
    // A second flush finds nothing pending, so the release is sent once.
    TouchButtonCallbacks::FlushPendingReleases();
    EXPECT_TRUE(pad.Take().empty());
}

TEST_F(TouchSetsTest, ReleaseEndsEveryButtonsTouchAndGivesTheButtonsBack)
{
    TCtrlFootState foot(&info);
    foot.Build();
    // Read after Build has taken its buttons, so the check at the end needs only the difference
    // and not the pool's size.
    const uint32_t pooled = TouchButtonPool::GetCount();
    TouchButton* right = Button(foot, TCtrlFootState::kSlot_WalkRight);
    // x = 700 lies inside the right walking area, 480 to 960; the frame then pushes axis 0, and
    // Take drops that event.
    right->TouchedBy(1, 700.0f, 0.0f);
    Frame(foot);
    pad.Take();
    // The held button hears its end, so no control the set drove stays held; the idle ones stay
    // silent.
    foot.Release();
    // Release itself sends the zero, with no further Update.
    EXPECT_EQ(pad.Take(), (Lines{"A0=0"}));
    EXPECT_EQ(TouchButtonPool::GetCount(), pooled + TCtrlFootState::kSlotCount);
}
} // namespace

namespace
{
// The icon table borrows its entries from the resource system it was built from: once that
// system is gone, or another has replaced it, the old entries are never handed out.
TEST(TouchButtonIconsLifetimeTest, EntriesOfAResourceSystemThatIsGoneAreNeverHandedOut)
{
    // Starts from an empty table, whatever an earlier test built.
    TouchButtonIcons::Forget();
    {
        // Held by pointer so that the system can be destroyed in the middle of the test, while the
        // table still refers to it.
        auto first = std::make_unique<cRM_System>();
        ASSERT_TRUE(TouchControlKit::ListIcons());
        TouchButtonIcons::Build();
        ASSERT_NE(TouchButtonIcons::GetResource(1), nullptr);
        // The id is copied out while the resource is still alive, as it cannot be read through the
        // pointer after the reset.
        const uint32_t id = TouchButtonIcons::GetResource(1)->GetID()->GetFull();
        first.reset();
        // An earlier test may have left the process's own resource system, current again now:
        // the entry is then whatever that one holds under the id, never the gone one's.
        cRM_System* left = cRM_System::PeekInstance();
        EXPECT_EQ(TouchButtonIcons::GetResource(1), left != nullptr ? left->GetResource(id) : nullptr);
        if (left == nullptr)
        {
            EXPECT_EQ(TouchButtonIcons::Get(1), nullptr);
        }
        // The table counts as built only while some resource system is current.
        EXPECT_EQ(TouchButtonIcons::IsBuilt(), left != nullptr);
    }
    cRM_System second;
    ASSERT_TRUE(TouchControlKit::ListIcons());
    // Looked up in the second system directly, so the comparison below proves that the rebuilt
    // entry belongs to it.
    cRM_Resource* fire = second.GetResourceByName(TouchButtonIcons::kNames[1], cRM_System::kType_Texture);
    TouchButtonIcons::Build();
    EXPECT_EQ(TouchButtonIcons::GetResource(1), fire);
    TouchButtonIcons::Forget();
    // Forget empties the table even though the system behind it still lives.
    EXPECT_EQ(TouchButtonIcons::GetResource(1), nullptr);
}
} // namespace
