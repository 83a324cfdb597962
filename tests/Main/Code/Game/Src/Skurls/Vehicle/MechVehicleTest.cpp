// The game's mech on the fixture land, made by its class id with its mech part, with the pound
// state written into its control state as the slam gadget writes it: the glide animation
// states row by row, the pound animations, the rules that keep pounding, gliding, idling and
// firing apart, the pound taking the glide away from the part, the foot-angle pose, and a
// loaded glide state it cannot hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Vehicle/MechVehicle.h"
#include "Skurls/Vehicle/MechVehiclePart.h"
#include "TankWorld.h"

using TankWorld::Round;
using MV = MechVehicle;

namespace
{
// The mech shares the tank's definition text with the glide values added. The first four letters,
// the definition's name, are exchanged for a name of the same length, and the result is copied
// before the temporary string goes away.
const std::string kMech = TankWorld::TankText("GlideControl = 0.2; GlideDrag = 0.97; GlideWindFactor = 0.5; "
                                              "GlideGravityFactor = 0.25; LandAngleUpdatePeriodSecs = 0.5;")
                              .replace(0, 4, "Mech");

// Made-up animation ids of a mesh the data set does not hold.
constexpr int32_t kGlide = 20;
constexpr int32_t kGlideStart = 21;
constexpr int32_t kGlideEnd = 22;
constexpr int32_t kGlidePoundStart = 23;
constexpr int32_t kGlidePoundLoop = 24;
constexpr int32_t kPoundStart = 25;
constexpr int32_t kPound = 26;
constexpr int32_t kFootAngle = 27;

// Gives each test its own round and a mech with all its animations set, so animation choices can
// be checked by id without a real mesh.
struct MechRound
{
    MechRound() : r(VehicleWorld::Files{{"Mech", kMech}}, false) {}
    HuxPtr<MechVehicle> Make(const XVector2f& at)
    {
        HuxPtr<MechVehicle> mech = r.Make<MechVehicle>(CLSID_MechVehicle, at, 1, VehicleMan::SlotOf(kVehicle_Mech, 0), kVehicle_Mech);
        // An empty pointer is handed back before anything is set on it, and the calling test stops
        // at its ASSERT_TRUE.
        if (!mech)
            return mech;
        // The position in this array is the animation's index, so the order has to follow the
        // mech's own. If the count grew, the missing entries would be filled with 0 without a
        // compile error.
        const int32_t ids[MV::kMechAnimCount] = {kGlide, kGlideStart, kGlideEnd, kGlidePoundStart,
                                                 kGlidePoundLoop, kPoundStart, kPound, kFootAngle};
        for (uint32_t i = 0; i < MV::kMechAnimCount; ++i)
            mech->SetMechAnimation(i, ids[i]);
        mech->SetWeaponActive(true);
        return mech;
    }
    Round r;
};

// 300 units above the floor, so the single part updates made by these tests happen in the air.
const XVector2f kHigh{FixtureLand::kFloorX, -(FixtureLand::kFloorTop - 300.0f)};

// Channel 0 showing the animation, still playing or at its end.
void ShowOnBase(MechVehicle& mech, int32_t animation, bool playing)
{
    BaseVehicle::AnimRequest request{};
    request.animation = animation;
    request.duration = 1.0f;
    // Against a duration of 1, a time of 0.5 is halfway through and a time of 1 is the end. The
    // time alone decides whether the animation counts as finished.
    request.time = playing ? 0.5f : 1.0f;
    request.weight = 1.0f;
    request.speed = 1.0f;
    mech.SetChannel(0, request);
}

// One update of the part in the air with up held (gliding) or not.
void SetGliding(MechVehicle& mech, bool gliding)
{
    auto* part = dynamic_cast<MechVehiclePart*>(mech.GetMainPart());
    // A failed ASSERT leaves only this helper and not the test that called it; the test is marked
    // as failed but runs on.
    ASSERT_NE(part, nullptr);
    part->SetVelocity({0.0f, 1.0f});
    part->SetDriveInput(0.0f, gliding ? 1.0f : 0.0f);
    part->UpdatePart(0.0f);
    // Confirms through the mech that the update had the wanted effect, so later checks do not rest
    // on a glide that never started.
    ASSERT_EQ(mech.IsGliding(), gliding);
}

TEST(MechVehicle, IsMadeByItsClassIdOnItsMechPart)
{
    MechRound m;
    HuxPtr<MechVehicle> mech = m.Make(kHigh);
    ASSERT_TRUE(mech);
    ASSERT_EQ(mech->GetPartCount(), 1u);
    auto* part = dynamic_cast<MechVehiclePart*>(mech->GetMainPart());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetPartBlock().maskId, int32_t(MV::kMask_Mech));
    // The mech adds 20 bytes of its own to the base class's snapshot. The test of a loaded glide
    // state relies on this size.
    EXPECT_EQ(mech->GetSnapshotSize(0), 20u + mech->MobileVehicle::GetSnapshotSize(0));
    EXPECT_EQ(mech->GetMechBlock().glideAnimState, MV::kGlide_None);
    for (uint32_t i = 0; i < MV::kFootstepSlots; ++i)
        EXPECT_EQ(mech->GetFootstepEffect(i), -1);
}

TEST(MechVehicle, TheGlideAnimationStatesFollowGlidingAndTheAnimationsEnds)
{
    struct Row
    {
        const char* what;
        int32_t state;
        bool gliding;
        int32_t onBase;
        bool playing;
        int32_t answer;
        bool loops;
        int32_t stateAfter;
    };
    // The state moves on when the animation shown on channel 0 reaches its end, not after a count
    // of frames. In the end state it also matters which animation shows: while the glide is still
    // on the channel the end is asked for again, and only the finished end animation leads back to
    // none.
    const Row rows[] = {
        {"none, gliding starts", MV::kGlide_None, true, -1, false, kGlideStart, false, MV::kGlide_Start},
        {"start still playing", MV::kGlide_Start, true, kGlideStart, true, kGlideStart, false, MV::kGlide_Start},
        {"start finished: the glide loops", MV::kGlide_Start, true, kGlideStart, false, kGlide, true, MV::kGlide_Gliding},
        {"gliding ends during the start", MV::kGlide_Start, false, kGlideStart, true, kGlideEnd, false, MV::kGlide_End},
        {"gliding on", MV::kGlide_Gliding, true, kGlide, true, kGlide, true, MV::kGlide_Gliding},
        {"gliding ends", MV::kGlide_Gliding, false, kGlide, true, kGlideEnd, false, MV::kGlide_End},
        {"the glide still shows: the end waits", MV::kGlide_End, false, kGlide, true, kGlideEnd, false, MV::kGlide_End},
        {"the end plays", MV::kGlide_End, false, kGlideEnd, true, kGlideEnd, false, MV::kGlide_End},
        {"the end finished: back to none", MV::kGlide_End, false, kGlideEnd, false, -1, false, MV::kGlide_None},
    };
    MechRound m;
    HuxPtr<MechVehicle> mech = m.Make(kHigh);
    ASSERT_TRUE(mech);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SetGliding(*mech, row.gliding);
        // Written after SetGliding, because that runs a part update; the row's state then holds
        // whatever the update did.
        mech->MutableMechBlock().glideAnimState = row.state;
        ShowOnBase(*mech, row.onBase, row.playing);
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the check.
        bool loop = !row.loops;
        const int32_t answer = mech->SelectJumpAnimation(false, -1, &loop);
        // The row that ends in none has no animation to expect, so only its state is checked.
        if (row.answer != -1)
        {
            EXPECT_EQ(answer, row.answer);
            EXPECT_EQ(loop, row.loops);
        }
        EXPECT_EQ(mech->GetMechBlock().glideAnimState, row.stateAfter);
    }
}

TEST(MechVehicle, APoundChoosesNoJumpAnimationNoIdleAndHoldsTheFire)
{
    MechRound m;
    HuxPtr<MechVehicle> mech = m.Make(kHigh);
    ASSERT_TRUE(mech);
    struct Row
    {
        int32_t pound;
        bool pounding;
    };
    // Only 1, 2 and 3 count as pounding. The values just outside, 0 and 4, and the negative -1 are
    // there to hold both ends of that range.
    for (const Row& row : {Row{0, false}, Row{1, true}, Row{2, true}, Row{3, true}, Row{4, false}, Row{-1, false}})
    {
        SCOPED_TRACE(row.pound);
        // Gliding when the pound begins.
        mech->GetControlState().gadgetValue40 = 0;
        // The pound value has to be cleared first, as above: a pound left from the row before
        // would take the glide away, and the helper would fail.
        SetGliding(*mech, true);
        mech->GetControlState().gadgetValue40 = row.pound;
        EXPECT_EQ(mech->IsPounding(), row.pounding);
        EXPECT_EQ(mech->IsFiringHeld(), row.pounding) << "the weapon is not ready: only the pound holds fire";
        if (row.pounding)
        {
            mech->MutableMechBlock().glideAnimState = MV::kGlide_Gliding;
            bool loop = true;
            // The glide is passed in as the current animation, yet the answer is -1 and the loop
            // flag is cleared, so a pound does not let the glide run on.
            EXPECT_EQ(mech->SelectJumpAnimation(true, kGlide, &loop), -1);
            EXPECT_FALSE(loop);
            EXPECT_EQ(mech->GetMechBlock().glideAnimState, MV::kGlide_Gliding) << "untouched";
            EXPECT_FALSE(mech->ShouldPlayIdle());
        }
    }
}

TEST(MechVehicle, ThePoundAnimationsFollowThePoundState)
{
    struct Row
    {
        const char* what;
        int32_t pound;
        bool imminent;
        bool onGround;
        int32_t onBase;
        bool playing;
        int32_t after;
    };
    // Being close to the ground outranks the phase: both charging and dropping then go straight to
    // the pound. The drop's loop waits until the start animation is at its end, so a start at 0.5
    // stays. A finished pound, 4, leaves the channel as it is.
    const Row rows[] = {
        {"charging on the ground", 1, false, true, -1, false, kPoundStart},
        {"charging in the air", 1, false, false, -1, false, kGlidePoundStart},
        {"dropping once the air start ended", 2, false, false, kGlidePoundStart, false, kGlidePoundLoop},
        {"dropping while the air start plays", 2, false, false, kGlidePoundStart, true, kGlidePoundStart},
        {"close to the ground while dropping", 2, true, false, kGlidePoundLoop, true, kPound},
        {"close to the ground while charging", 1, true, false, -1, false, kPound},
        {"the impact", 3, false, true, kGlidePoundLoop, true, kPound},
        {"finished: nothing new", 4, false, true, kPound, true, kPound},
    };
    MechRound m;
    HuxPtr<MechVehicle> mech = m.Make(kHigh);
    ASSERT_TRUE(mech);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ShowOnBase(*mech, row.onBase, row.playing);
        ControlState& c = mech->GetControlState();
        // The pound value, the request bit and the status bit stay in the control state between
        // rows, so all three are written in each row.
        c.gadgetValue40 = row.pound;
        c.SetRequest(30, row.imminent);
        c.SetStatus(0, row.onGround);
        mech->UpdateFiringAnimation();
        EXPECT_EQ(mech->GetChannelAnimation(0), row.after);
    }
}

// The same velocity and held up input glide before the pound and do not glide during it, so the
// pound is the only difference between the two updates.
TEST(MechVehicle, APoundTakesTheGlideAwayFromThePartAndStopsTheWalk)
{
    MechRound m;
    HuxPtr<MechVehicle> mech = m.Make(kHigh);
    ASSERT_TRUE(mech);
    auto* part = dynamic_cast<MechVehiclePart*>(mech->GetMainPart());
    ASSERT_NE(part, nullptr);
    SetGliding(*mech, true);
    EXPECT_TRUE(mech->IsAirborne()) << "gliding counts as airborne";
    mech->GetControlState().gadgetValue40 = MV::kPound_Dropping;
    // Starts above zero, so that the zero checked below shows the update stopping the walk.
    part->MutableWalkBlock().walkSpeed = 0.5f;
    part->SetVelocity({0.0f, 1.0f});
    part->SetDriveInput(0.0f, 1.0f);
    part->UpdatePart(0.0f);
    EXPECT_FALSE(part->IsGliding());
    EXPECT_EQ(part->GetWalkBlock().walkSpeed, 0.0f);
}

// The foot animation is used as a set of poses: its speed is 0 and its time is chosen from the
// ground normal's x. With x at 0.25 that is 2 - 1.25 = 0.75 facing right and 1.25 facing left; on
// level ground both give 1.
TEST(MechVehicle, TheFootAngleFollowsTheGroundNormalByFacing)
{
    MechRound m;
    HuxPtr<MechVehicle> mech = m.Make(kHigh);
    ASSERT_TRUE(mech);
    auto* part = dynamic_cast<MechVehiclePart*>(mech->GetMainPart());
    ASSERT_NE(part, nullptr);
    part->MutableWalkBlock().groundNormal[0] = 0.25f;
    mech->UpdateMoveAnimation();
    const BaseVehicle::AnimChannel* c = mech->GetChannel(MV::kFootAngleChannel);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->animation, kFootAngle);
    EXPECT_FLOAT_EQ(c->time, 0.75f) << "2 - (x + 1) facing right";
    EXPECT_EQ(c->speed, 0.0f);
    mech->SetFacing(0);
    mech->UpdateMoveAnimation();
    EXPECT_FLOAT_EQ(mech->GetChannel(MV::kFootAngleChannel)->time, 1.25f) << "x + 1 facing left";
}

TEST(MechVehicle, ALoadedGlideStateItCannotHoldStartsAgainFromNone)
{
    MechRound m;
    HuxPtr<MechVehicle> mech = m.Make(kHigh);
    ASSERT_TRUE(mech);
    m.r.Frames(2);
    std::vector<uint8_t> bytes(mech->GetSnapshotSize(0));
    ASSERT_EQ(mech->SaveSnapshot(bytes.data()), bytes.size());
    const int32_t seven = 7;
    // The glide state is the last four bytes of the mech's 20-byte block, hence offset 16. Seven
    // is none of the glide states, as a damaged snapshot might hold.
    std::memcpy(bytes.data() + 16, &seven, 4);
    // The three calls follow the order of a real load. The state is read only after the last of
    // them, when the value has to have been put back to none.
    mech->PreSnapshotLoad();
    mech->LoadSnapshot(bytes.data());
    mech->PostSnapshotLoad();
    EXPECT_EQ(mech->GetMechBlock().glideAnimState, MV::kGlide_None);
    // From none the glide starts again as it should.
    SetGliding(*mech, true);
    bool loop = true;
    EXPECT_EQ(mech->SelectJumpAnimation(true, -1, &loop), kGlideStart);
    EXPECT_EQ(mech->GetMechBlock().glideAnimState, MV::kGlide_Start);
}
} // namespace
