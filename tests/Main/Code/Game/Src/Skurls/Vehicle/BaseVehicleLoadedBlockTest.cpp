// A vehicle block read from a save or a peer with values its tables cannot hold: the slot index
// the damage phase schedules by, the queued damage a frame turns into health, the wake count of
// a settled vehicle, the damage stage, the channels and the particle counts. Each is held where
// the frame would read it, and the frames after run as for an intact block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include "../GameTestKit.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};
using Block = BaseVehicle::VehicleBlock;

// The vehicle's saved bytes with the changes written in, loaded back as a snapshot load does.
template <class Change> void LoadChanged(TestVehicle& v, Change change)
{
    std::vector<uint8_t> saved(v.GetSnapshotSize(0));
    ASSERT_EQ(v.SaveSnapshot(saved.data()), saved.size());
    change(*reinterpret_cast<Block*>(saved.data()));
    GameTestKit::Log().text.clear();
    v.PreSnapshotLoad();
    v.LoadSnapshot(saved.data());
    v.PostSnapshotLoad();
}

bool Logged()
{
    return GameTestKit::Log().text.find("outside its tables") != std::string::npos;
}
} // namespace

TEST(BaseVehicleLoadedBlockTest, AnIndexPastTheSlotsIsPutBackAndTheVehicleStillExplodesInItsSlot)
{
    for (const int32_t index : {36, 1000, -2, std::numeric_limits<int32_t>::min()})
    {
        World w;
        HuxPtr<TestVehicle> v = w.Vehicle(1, 2, kHigh);
        ASSERT_TRUE(v);
        LoadChanged(*v, [index](Block& b) { b.vehicleIndex = index; });
        EXPECT_EQ(v->GetVehicleIndex(), 2) << index;
        EXPECT_TRUE(Logged()) << index;
        // The damage phase finds the vehicle at no health by its slot and schedules it there.
        v->SetHealth(0);
        EXPECT_EQ(TurnServices::Get().FindDyingVehicle(), 2) << index;
        TurnServices::Get().Tell(TurnServices::kNotice_VehicleStartDeath, TurnServices::Get().FindDyingVehicle());
        EXPECT_TRUE(v->IsExplosionScheduled()) << index;
    }
}

TEST(BaseVehicleLoadedBlockTest, TheDamagePhaseSchedulesTheSlotItFoundWhateverIndexTheVehicleCarries)
{
    // An index inside the slots but not the vehicle's own (a copy's, say) is kept as loaded;
    // the phase still names the slot, not the other vehicle.
    World w;
    HuxPtr<TestVehicle> other = w.Vehicle(1, 0, kHigh);
    HuxPtr<TestVehicle> v = w.Vehicle(1, 3, {FixtureLand::kFloorX + 60.0f, 300.0f});
    ASSERT_TRUE(other && v);
    v->SetVehicleIndex(0);
    v->SetHealth(0);
    EXPECT_EQ(w.vehicles->FindVehicleDueToExplode(), 3);
    w.vehicles->ScheduleVehicleExplosion(w.vehicles->FindVehicleDueToExplode());
    EXPECT_TRUE(v->IsExplosionScheduled());
    EXPECT_FALSE(other->IsExplosionScheduled());
    EXPECT_EQ(w.vehicles->FindVehicleDueToExplode(), -1) << "found once";
}

TEST(BaseVehicleLoadedBlockTest, AQueuedDamageThatIsNoCountOfHealthIsHeldBeforeTheFrameDealsIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float loaded;
        float held;
        bool logged;
    } cases[] = {
        {10.0f, 10.0f, false}, {0.0f, 0.0f, false},         {nan, 0.0f, true},
        {-inf, 0.0f, true},    {-5.0f, 0.0f, true},          {1e30f, 2147483520.0f, true},
        {inf, 2147483520.0f, true},
    };
    for (const Case& c : cases)
    {
        World w;
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh, 1);
        ASSERT_TRUE(v);
        ExplosionDesc queued;
        queued.idOwner = 3;
        queued.idSerial = 1;
        v->MutableBlock().queued[0] = queued;
        LoadChanged(*v, [&c](Block& b) { b.queuedDamage[0] = c.loaded; });
        EXPECT_EQ(v->MutableBlock().queuedDamage[0], c.held) << c.loaded;
        EXPECT_EQ(Logged(), c.logged) << c.loaded;
        const int32_t health = v->GetHealth();
        w.Frame();
        // No hit ever heals: the pending damage is what was held, never below 0.
        EXPECT_GE(v->GetPendingDamage(), 0) << c.loaded;
        if (c.held >= float(health))
        {
            EXPECT_GE(v->GetPendingDamage(), health) << c.loaded;
        }
        else
        {
            EXPECT_EQ(v->GetPendingDamage(), int32_t(c.held)) << c.loaded;
        }
    }
}

TEST(BaseVehicleLoadedBlockTest, ASettledVehiclesWakeCountOutsideItsFramesIsHeldSoItWakesAgain)
{
    struct Case
    {
        int32_t loaded;
        int32_t held;
    } cases[] = {{0, 0}, {15, 15}, {-1, 15}, {16, 15}, {std::numeric_limits<int32_t>::min(), 15},
                 {std::numeric_limits<int32_t>::max(), 15}};
    for (const Case& c : cases)
    {
        World w;
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        LoadChanged(*v, [&c](Block& b) { b.restCheck = c.loaded; });
        EXPECT_EQ(v->GetRestCheckCounter(), c.held) << c.loaded;
        // Settled, the count runs down to a wake within its sixteen frames.
        bool woke = false;
        for (int frame = 0; frame < 17 && !woke; ++frame)
        {
            v->SetStateBit(BaseVehicle::kBit_AtRest, true);
            w.Frame();
            woke = v->GetRestCheckCounter() == int32_t(BaseVehicle::kRestCheckFrames);
        }
        EXPECT_TRUE(woke) << c.loaded;
    }
}

TEST(BaseVehicleLoadedBlockTest, StagesChannelsAndParticleCountsOutOfRangeAreHeldAndTheFramesRun)
{
    World w(Files{{"Tank", "Tank = { VehicleMeshes = { S = { Mesh = \"TankBody\"; HealthFactor = 1.0; "
                           "ParticleList = { P = { Particle = \"Smoke\"; Locator = \"a\"; } } } } }"}});
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    LoadChanged(*v, [](Block& b) {
        b.damageStage = 77;
        b.stages[0].slotCount = 1000;
        b.events[3].pending = 99;
        b.events[4].running = -4;
        std::memset(b.events[5].effect, 'e', sizeof b.events[5].effect);
        for (BaseVehicle::AnimChannel& channel : b.channels)
        {
            channel.animation = std::numeric_limits<int32_t>::max();
            channel.duration = -3.0f;
            channel.speed = std::numeric_limits<float>::infinity();
            channel.loop = 0xC3;
            channel.autoClear = 0x11;
        }
        b.facing = 9;
        b.vehicleType = 40;
    });
    EXPECT_TRUE(Logged());
    const Block& b = v->MutableBlock();
    EXPECT_EQ(b.damageStage, 0);
    EXPECT_EQ(b.stages[0].slotCount, BaseVehicle::kSlotsPerStage);
    EXPECT_EQ(b.events[3].pending, int32_t(BaseVehicle::kEffectsPerSlot));
    EXPECT_EQ(b.events[4].running, 0);
    EXPECT_EQ(b.events[5].effect[BaseVehicle::kNameSize - 1], '\0');
    EXPECT_EQ(v->GetVehicleType(), 1u);
    EXPECT_EQ(v->GetFacing(), 1);
    // The frame, the render and a new stage read all of it without leaving the tables.
    for (int frame = 0; frame < 3; ++frame)
    {
        w.Frame();
        v->RenderUpdate(float(frame) / 60.0f);
    }
    v->SetDamageStage(1);
    v->SetDamageStage(0);
    v->ResetPartEffects();
    w.Frame();
}
