// Mines from the data set's rows in the real turn round: when they arm, what sets them off and
// what does not, the fuse's ticks and its end, duds, sinking, the tank mine's vehicles, and the
// 24-byte block in front of the payload's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../../Vehicle/VehicleWorld.h"
#include "ObjectsTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

using namespace ObjectsTestKit;

namespace
{
const XVector2f kOnLowerFloor = {kLowerFloorX, float(kLowerTop) - kRestAbove};
// Beside the target (team 0's first creature, standing at 1620 on the lower floor).
const XVector2f kByTheTarget = {kTargetX + 25.0f, float(kLowerTop) - kRestAbove};

// A mine made with this is armed from its first frame, so a test can set it off without waiting
// out the arm delay.
PayloadSpawnDesc PreArmed(XVector2f at)
{
    PayloadSpawnDesc description = ObjectRound::Describe(kPayload_Mine, at);
    description.MinePreArmed = 1;
    return description;
}

TEST(MinePayloadTest, AMineArmsAtOnceWithNoDelayAndOtherwiseInTheFirstStillFrameAfterIt)
{
    struct Row
    {
        const char* delay;
        XVector2f at;
        XVector2f velocity;
        bool armedAtDeploy;
    };
    // A delay of zero or less arms the mine at deployment, even while it slides at speed 3. The
    // last two rows separate the two conditions for arming later: the timer running out and the
    // mine lying still.
    const Row rows[] = {
        {"0", kOnLowerFloor, {3.0f, 0.0f}, true},
        {"-1", kOnLowerFloor, {3.0f, 0.0f}, true},
        {"0.5", kOnLowerFloor, {0.0f, 0.0f}, false},
        // Dropped from high up: still falling when the delay has run out.
        {"0.1", {kLowerFloorX, float(kLowerTop) - 200.0f}, {0.0f, 0.0f}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "delay " << row.delay);
        ObjectRound r({{"Mine", {{"MineArmDelaySecs", row.delay}}}});
        MinePayload* mine = r.Place<MinePayload>(ObjectRound::Describe(kPayload_Mine, row.at, row.velocity));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->IsArmed(), row.armedAtDeploy);
        if (row.armedAtDeploy)
        {
            r.Frames(1);
            EXPECT_GT(mine->GetVelocity().x, 0.0f) << "armed while it still slides";
            continue;
        }
        int frame = 0;
        int ranOut = 0;
        // Arming ends the loop after one more increment, so frame then equals the number of frames
        // run. ranOut is counted from 1 as well, so a mine that arms in the frame its timer ends
        // has both numbers equal.
        for (; frame < 300 && !mine->IsArmed(); ++frame)
        {
            r.Frames(1);
            if (ranOut == 0 && !(mine->GetMineBlock().armTimer > 0.0f))
                ranOut = frame + 1;
            // This holds in every frame on the way: a mine that is not armed either has time left
            // or is still moving. It catches a mine that arms late, which the final checks alone
            // could miss.
            if (!mine->IsArmed())
            {
                EXPECT_TRUE(mine->GetMineBlock().armTimer > 0.0f || mine->IsMoving(MinePayload::kMovingSpeed))
                    << "not armed though still and out of time at frame " << frame + 1;
            }
        }
        ASSERT_TRUE(mine->IsArmed());
        ASSERT_GT(ranOut, 0);
        const float delay = float(std::atof(row.delay));
        // Half a second is 30 frames and a tenth is 6. This is only a lower bound, as a timer
        // counted down in floats may need a frame more.
        EXPECT_GE(ranOut, int(delay * 60.0f)) << "not before the delay";
        EXPECT_FALSE(mine->IsMoving(MinePayload::kMovingSpeed));
        if (row.at.y == kOnLowerFloor.y)
        {
            EXPECT_EQ(frame, ranOut) << "a mine at rest arms in the frame its delay runs out";
        }
        else
        {
            EXPECT_GT(frame, ranOut) << "a falling mine waits until it is still";
        }
    }
}

TEST(MinePayloadTest, AStandingCreatureSetsItOffAndItTicksEveryQuarterSecondUntilItExplodes)
{
    MissileTestKit::Ears ears;
    ObjectRound r;
    MatchSpec::SetMineFuseSecs(2);
    MinePayload* mine = r.Place<MinePayload>(PreArmed(kByTheTarget));
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->IsArmed());
    const int before = r.explosions();
    std::vector<int> ticks;
    std::vector<float> tickTimes;
    int setOff = 0;
    for (int frame = 1; frame <= 200 && IsAlive(mine); ++frame)
    {
        // The number of ticks heard before the frame is kept, so a rise after it shows that a tick
        // sounded in exactly this frame.
        const size_t heard = ears.Named("Skurls/Weapons/MineTick").size();
        r.Frames(1);
        if (setOff == 0 && mine->IsFuseRunning())
            setOff = frame;
        if (ears.Named("Skurls/Weapons/MineTick").size() > heard)
        {
            ticks.push_back(frame);
            tickTimes.push_back(TaskMan::GetInstance()->GetGameTime());
        }
    }
    ASSERT_EQ(setOff, 1) << "the creature beside it set it off at once";
    EXPECT_EQ(ears.Named("Skurls/Weapons/MineTrigger").size(), 1u);
    // Two seconds hold eight quarters, but each tick may come up to a frame late and the delays
    // add up. Seven is therefore the least to expect.
    ASSERT_GE(ticks.size(), 7u);
    EXPECT_EQ(ticks[0], setOff + 1) << "the first tick a frame after the trigger";
    // Each tick in the first frame whose game time is past a quarter second after the last.
    for (size_t i = 1; i < tickTimes.size(); ++i)
    {
        const float apart = tickTimes[i] - tickTimes[i - 1];
        // The small margin allows for rounding when two game times are subtracted.
        EXPECT_GT(apart, 0.25f - 1e-4f) << "tick " << i;
        EXPECT_LT(apart, 0.25f + 1.0f / 60.0f + 1e-4f) << "tick " << i;
    }
    EXPECT_FALSE(IsAlive(mine));
    EXPECT_EQ(r.explosions(), before + 1);
}

TEST(MinePayloadTest, WithAFuseOfNoSecondsTheMineExplodesTheFrameAfterItIsSetOff)
{
    ObjectRound r;
    // Even a fuse of zero takes two frames: the first starts it with the mine still alive, and the
    // second finds it run out and explodes the mine.
    MatchSpec::SetMineFuseSecs(0);
    MinePayload* mine = r.Place<MinePayload>(PreArmed(kByTheTarget));
    ASSERT_NE(mine, nullptr);
    r.Frames(1);
    ASSERT_TRUE(mine->IsFuseRunning());
    ASSERT_TRUE(IsAlive(mine));
    const int before = r.explosions();
    r.Frames(1);
    EXPECT_FALSE(IsAlive(mine));
    EXPECT_EQ(r.explosions(), before + 1);
}

TEST(MinePayloadTest, WhatBumpsAMineAndWhatDoesNot)
{
    ObjectRound r;
    r.round.Open();
    // The round is run into the turn itself, because the jet pack rows need a current creature to
    // put in the air.
    r.FramesUntil([&] { return r.round.state() == TurnLogic::kMainState_InTurn; }, 400);
    Skurl* current = r.round.Current();
    ASSERT_NE(current, nullptr);
    MinePayload* mine = r.Place<MinePayload>(ObjectRound::Describe(kPayload_Mine, kOnLowerFloor));
    TankMinePayload* tank = r.Place<TankMinePayload>(ObjectRound::Describe(kPayload_TankMine, {kLowerFloorX + 60.0f, kOnLowerFloor.y}));
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(tank, nullptr);
    struct Row
    {
        const char* what;
        bool tankMine;
        int32_t group;
        bool jetPack;
        bool bumps;
    };
    // For a plain mine only the jumping creature bumps, and the same group no longer does once the
    // jet pack is on. A tank mine turns every creature away, whatever its group.
    const Row rows[] = {
        {"a standing creature", false, kGroup_Skurl, false, false},
        {"a jumping creature", false, kGroup_SkurlJumping, false, true},
        {"the current creature on its jet pack", false, kGroup_SkurlJumping, true, false},
        {"a creature walking into a tank mine", true, kGroup_SkurlMoving, false, false},
        {"a creature roping into a tank mine", true, kGroup_SkurlRoping, false, false},
        {"the flier into a tank mine", true, kGroup_SkurlJumping, true, false},
    };
    // The creature's own group and mask are kept, since each row overwrites the group and both are
    // put back after the loop.
    const int32_t group = current->GetCollisionGroup();
    const uint32_t mask = current->GetPhysicsBlock().maskId;
    ControlState& control = current->GetControlState();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        current->SetCollision(row.group, mask);
        control.SetRequest(21, row.jetPack);
        control.SetGadgetFlag(11, row.jetPack);
        // The request and the gadget flag are switched together. This check makes sure that they
        // really put the creature in flight, or back out of it, before the hit is judged.
        EXPECT_EQ(current->IsJetPackFlying(), row.jetPack);
        MinePayload* hit = row.tankMine ? tank : mine;
        EXPECT_EQ(hit->OnHitBy(current, 4, true), row.bumps);
    }
    control.SetRequest(21, false);
    control.SetGadgetFlag(11, false);
    current->SetCollision(group, mask);
    // Anything else gets the plain response.
    HuxPtr<PhysicsTestKit::TestCrate> shell = r.Body(kGroup_Missile, {kLowerFloorX, 0.0f}, false);
    EXPECT_TRUE(mine->OnHitBy(shell.Get(), 3, true));
    EXPECT_TRUE(tank->OnHitBy(shell.Get(), 3, true));
}

TEST(MinePayloadTest, ADudExplodesWhenNothingIsNearAtTheEndOfItsFuseAndOtherwiseFizzlesOnceForGood)
{
    struct Row
    {
        const char* what;
        bool dudsEnabled;
        bool dud;
        bool creatureStays;
        bool explodes;
    };
    // A dud fizzles only when duds are enabled, the mine is a dud and a creature is still near at
    // the end of the fuse. Each of the other rows changes one of these three and must end in an
    // explosion.
    const Row rows[] = {
        {"a dud with the creature gone", true, true, false, true},
        {"a dud with the creature still there", true, true, true, false},
        {"a dud of a match without duds", false, true, true, true},
        {"a sound mine with the creature there", true, false, true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MissileTestKit::Ears ears;
        ObjectRound r;
        MatchSpec::SetMineFuseSecs(1);
        MatchSpec::SetDudMinesEnabled(row.dudsEnabled);
        PayloadSpawnDesc description = PreArmed(kByTheTarget);
        description.MineDud = row.dud ? 1 : 0;
        MinePayload* mine = r.Place<MinePayload>(description);
        ASSERT_NE(mine, nullptr);
        // The match setting outranks the mine's own mark: with duds disabled, a mine marked as one
        // counts as sound.
        EXPECT_EQ(mine->IsDud(), row.dud && row.dudsEnabled);
        // This frame lets the creature start the fuse while it is still beside the mine. Moving it
        // away any earlier would leave the mine untouched.
        r.Frames(1);
        ASSERT_TRUE(mine->IsFuseRunning());
        Skurl* target = r.round.Creature(0);
        if (!row.creatureStays)
        {
            // Carried off across the level: nothing of the trigger groups is near when the fuse ends.
            target->SetPosition({1180.0f, float(kFloorTop) - 20.0f});
            target->StorePreviousState();
        }
        const int before = r.explosions();
        // The fuse of one second is 60 frames, and the other 30 leave room for the trigger and the
        // explosion.
        r.Frames(90);
        EXPECT_EQ(!IsAlive(mine), row.explodes);
        EXPECT_EQ(r.explosions(), before + (row.explodes ? 1 : 0));
        if (row.explodes)
            continue;
        EXPECT_EQ(ears.Named("Skurls/Weapons/MineDud").size(), 1u);
        EXPECT_EQ(mine->GetMineBlock().dudEffectPlayed, 1);
        EXPECT_FALSE(mine->IsArmed());
        EXPECT_FALSE(mine->IsFuseRunning());
        EXPECT_FALSE(mine->HasActivity()) << "an inert dud holds no turn";
        // This is more than three further fuses long, with the creature still beside the mine, so
        // a dud that could be set off again would show it.
        r.Frames(200);
        EXPECT_TRUE(IsAlive(mine)) << "it stays on the land";
        EXPECT_FALSE(mine->IsFuseRunning()) << "and never reacts again";
        EXPECT_EQ(ears.Named("Skurls/Weapons/MineDud").size(), 1u);
        EXPECT_EQ(r.explosions(), before);
    }
}

TEST(MinePayloadTest, AMineBlownIntoTheSeaSinksAndIsRemovedUnderWaterWithoutExploding)
{
    ObjectRound r;
    MatchSpec::SetMineFuseSecs(1);
    // Blown out past the lower floor's end, deep into the sea.
    MinePayload* mine = r.Place<MinePayload>(ObjectRound::Describe(kPayload_Mine, {1960.0f, 1900.0f}, {2.0f, 0.0f}));
    MinePayload* other = r.Place<MinePayload>(ObjectRound::Describe(kPayload_Mine, {1990.0f, 1900.0f}));
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(other, nullptr);
    // The second mine is there only for this comparison. Two mines of the same kind must not share
    // one drag.
    EXPECT_NE(mine->GetPhysicsBlock().waterDrag, other->GetPhysicsBlock().waterDrag) << "each sinks at its own rate";
    const int before = r.explosions();
    bool sank = false;
    const int frames = r.FramesUntil([&] {
        // The flag is sampled every frame and remembered, because the mine passes through sinking
        // and is gone by the time the wait ends.
        sank = sank || (mine->GetMineBlock().flags & MinePayload::kFlag_Sinking) != 0;
        return !IsAlive(mine);
    }, 600);
    EXPECT_LT(frames, 600);
    EXPECT_TRUE(sank);
    // The fuse is set to one second and the wait may last ten, so a sinking mine that could still
    // go off would have time to raise this count.
    EXPECT_EQ(r.explosions(), before);
    EXPECT_TRUE(mine->IsExplosionSuppressed());
}

TEST(MinePayloadTest, ATankMineIgnoresCreaturesAndAnEmptyVehicleAndGoesOffForAMannedOne)
{
    for (const bool manned : {false, true})
    {
        SCOPED_TRACE(manned ? "manned" : "empty");
        VehicleWorld::World w{{}, true};
        // This world is built without ObjectRound, so the test prepares the tank mine's row
        // itself. The row is read, filled up from the defaults and registered before the payload
        // manager is attached and the mine created.
        const HuxPtr<HuxScript::Datum> defaults = MissileTestKit::MissileRound::ReadScript("Defaults");
        const std::string text = ShippedText("TankMine");
        HuxPtr<HuxScript::Datum> row = HuxScript::Datum::Load("TankMine", text.data(), text.data() + text.size());
        ASSERT_TRUE(row);
        MergeEquipDefaults(defaults.Get(), row.Get());
        SetEquipDefinition(GetEquipIndex("TankMine"), row.Get());
        HuxPtr<PayloadMan> payloads;
        {
            MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
            payloads = w.round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        }
        MatchSpec::SetMineFuseSecs(1);
        const XVector2f at = {FixtureLand::kFloorX, 300.0f};
        HuxPtr<VehicleWorld::TestVehicle> vehicle = w.Vehicle(GetVehicleTypeFromName("Tank"), 0, at, 1);
        ASSERT_TRUE(vehicle);
        // An occupant index of -1 leaves the vehicle empty, and that is the only difference
        // between the two passes.
        vehicle->SetOccupantIndex(manned ? 0 : -1);
        // The mine is placed 20 units to the side of the vehicle's first part, at the same height,
        // so in both passes the vehicle is equally near.
        const XVector2f beside = {vehicle->GetPart(0)->GetPosition().x + 20.0f, vehicle->GetPart(0)->GetPosition().y};
        PayloadSpawnDesc description = ObjectRound::Describe(kPayload_TankMine, beside);
        description.MinePreArmed = 1;
        auto* mine = static_cast<TankMinePayload*>(payloads->CreatePayload(description));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->GetTriggerGroups(), TankMinePayload::kTankTriggerGroups);
        EXPECT_EQ(mine->GetPhysicsBlock().maskId, 32u);
        for (int i = 0; i < 3; ++i)
            w.Frame();
        EXPECT_EQ(mine->IsFuseRunning(), manned);
        // The definition is taken out again before row goes out of scope, so the next pass and
        // later tests do not start with this one's entry.
        SetEquipDefinition(GetEquipIndex("TankMine"), nullptr);
    }
}

TEST(MinePayloadTest, TheMineBlockIsTwentyFourBytesInFrontOfThePayloadsAndComesBackAsSaved)
{
    ObjectRound r;
    // Three seconds is 180 frames, far more than the 15 this test runs, so the fuse is still
    // burning at the save and at the load.
    MatchSpec::SetMineFuseSecs(3);
    MinePayload* mine = r.Place<MinePayload>(PreArmed(kByTheTarget));
    ASSERT_NE(mine, nullptr);
    r.Frames(5);
    ASSERT_TRUE(mine->IsFuseRunning());
    MinePayload* prototype = r.Pooled<MinePayload>(kPayload_Mine, 5);
    // The live mine and another from the pool must give the same size. The size therefore cannot
    // depend on a mine's state, such as a running fuse.
    EXPECT_EQ(mine->GetSnapshotSize(0), prototype->GetSnapshotSize(0));
    std::vector<uint8_t> bytes(mine->GetSnapshotSize(0));
    ASSERT_EQ(mine->SaveSnapshot(bytes.data()), bytes.size());
    EXPECT_EQ(bytes.size() - 24, static_cast<BasePayload*>(mine)->BasePayload::GetSnapshotSize(0));
    // A copy is needed, as the getter refers to the live block, whose fuse timer goes on falling
    // in the frames below.
    const MinePayload::Block block = mine->GetMineBlock();
    // The flags lie at byte 0, the fuse timer at 8 and the camera interest at 16. Reading them
    // from the raw bytes fixes the saved layout, which a save and load alone would not notice
    // changing.
    EXPECT_EQ(bytes[0], block.flags);
    float fuse = 0.0f;
    std::memcpy(&fuse, bytes.data() + 8, 4);
    EXPECT_EQ(fuse, block.fuseTimer);
    uint32_t interest = 0;
    std::memcpy(&interest, bytes.data() + 16, 4);
    EXPECT_EQ(interest, block.interest);
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&block, 24));
    EXPECT_EQ(std::string(mine->DescribeSnapshot()).rfind(text, 0), 0u);
    const uint32_t checksum = mine->GetSnapshotChecksum();
    r.Frames(10);
    // The timer must have moved on first. Otherwise the comparison after the load would pass even
    // if loading did nothing.
    EXPECT_NE(mine->GetMineBlock().fuseTimer, block.fuseTimer);
    mine->LoadSnapshot(bytes.data());
    EXPECT_EQ(std::memcmp(&mine->GetMineBlock(), &block, sizeof(block)), 0);
    EXPECT_EQ(mine->GetSnapshotChecksum(), checksum);
}
} // namespace
