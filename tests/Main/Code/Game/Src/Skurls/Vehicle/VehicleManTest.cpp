// The vehicle manager on a round: the pool it makes by each type's class id (a class that
// cannot be made leaves its own four slots empty), the match's vehicles it places within the
// limits, the lookups the crates, the creature and the damage phase use, its relays and its
// one-byte snapshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
// The default place of a described vehicle and also the point the enterable lookup is asked from,
// so a vehicle described by type alone is at distance zero from the asker.
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};

// Every pooled vehicle counts the times its sounds were let go.
struct Released
{
    // A single count for the process, shared by every CountingVehicle whatever its class id. It
    // carries over from test to test, so readers should compare differences rather than totals.
    static int& Count()
    {
        static int count = 0;
        return count;
    }
};
template <const CLSID* Id> class CountingVehicle : public PoolVehicle<Id>
{
public:
    // Counts in place of the base's release and does not call it, so one call to the vehicle is
    // exactly one step of the count.
    void ReleaseResources() override { Released::Count() += 1; }
};

// The classes of the types given, registered under their own class ids while the world lasts.
class PoolClasses
{
public:
    explicit PoolClasses(const std::vector<uint32_t>& types)
    {
        for (uint32_t type : types)
            if (HuxClass* record = ClassOf(type))
                m_records.push_back(std::make_unique<StandInClass>(record));
    }

private:
    // The class id is a template argument, so each type gets a C++ class of its own and with it a
    // separate class record to register.
    static HuxClass* ClassOf(uint32_t type)
    {
        switch (type)
        {
        case 1: return PoolVehicle<&CLSID_TankVehicle>::GetStaticClass();
        case 2: return PoolVehicle<&CLSID_HelicopterVehicle>::GetStaticClass();
        case 3: return PoolVehicle<&CLSID_MechVehicle>::GetStaticClass();
        case 4: return PoolVehicle<&CLSID_StaticMachineGun>::GetStaticClass();
        case 5: return PoolVehicle<&CLSID_StaticMortar>::GetStaticClass();
        case 6: return PoolVehicle<&CLSID_StaticFlameThrower>::GetStaticClass();
        case 7: return PoolVehicle<&CLSID_StaticSniper>::GetStaticClass();
        case 8: return PoolVehicle<&CLSID_DrillBoatVehicle>::GetStaticClass();
        default: return nullptr;
        }
    }
    std::vector<std::unique_ptr<StandInClass>> m_records;
};

// A described vehicle: its type and where it stands.
struct Described
{
    uint32_t type;
    XVector2f at = kHigh;
    // Zero does not place a vehicle with no health: right after placement the explosion test finds
    // none due, though its vehicles are all described with 0.
    uint32_t health = 0;
};

// Writes to the match's shared description, which outlives the test. An empty list still matters,
// because it sets the count to 0 and so hides the rows an earlier test left behind.
void Describe(const std::vector<Described>& vehicles)
{
    MatchSpec::SetNumVehicles(uint32_t(vehicles.size()));
    for (uint32_t i = 0; i < vehicles.size(); ++i)
    {
        MatchSpec::SetVehicleType(i, vehicles[i].type);
        MatchSpec::SetVehiclePosition(i, vehicles[i].at);
        MatchSpec::SetVehicleFacing(i, 1);
        MatchSpec::SetVehicleHealth(i, vehicles[i].health);
        MatchSpec::SetVehicleMaxHealth(i, 0);
    }
}

// A round whose manager pools the registered types and places the described vehicles.
struct PoolWorld
{
    // The callback describes the vehicles from within the world's construction, before the manager
    // places them. It holds the list by reference, so it is good only while this constructor runs.
    // The default file gives the tank an entry distance of 100, which the enterable cases are
    // measured against.
    PoolWorld(const std::vector<uint32_t>& types, const std::vector<Described>& described,
              Files files = {{"Tank", "Tank = { EntryDistance = 100.0; }"}})
        : classes(types), world(files, false, MatchHarness::kDefaultGameVars, [&described] { Describe(described); })
    {
    }
    VehicleMan& man() { return *world.vehicles; }
    // Which slots hold an alive vehicle.
    std::string Alive()
    {
        // One character a slot, so a position in the text is a slot number: '_' for an empty slot,
        // 'A' for a vehicle in play, 'f' for a pooled one still free. Type t starts at slot (t -
        // 1) * 4, which puts the first machine gun (type 4) at 12 and the first mortar (type 5) at
        // 16.
        std::string alive;
        for (uint32_t i = 0; i < VehicleMan::kPooledVehicles; ++i)
            alive += man().GetVehicle(i) == nullptr ? '_' : man().GetVehicle(i)->IsAlive() ? 'A' : 'f';
        return alive;
    }

    PoolClasses classes;
    World world;
};

const std::vector<uint32_t> kAllTypes = {1, 2, 3, 4, 5, 6, 7, 8};

// The game's classes of the types given taken out while the object lives.
class WithoutClasses
{
public:
    explicit WithoutClasses(std::initializer_list<const CLSID*> ids)
    {
        // Leaving a type out of PoolWorld's list is not enough to make it unmakeable, since the
        // game's own class may answer to the id. Taking that class out is what leaves the slots
        // empty.
        for (const CLSID* id : ids)
            m_without.push_back(std::make_unique<WithoutClass>(id));
    }

private:
    std::vector<std::unique_ptr<WithoutClass>> m_without;
};
// The classes of the helicopter, the mech and the guns but the mortar.
const std::initializer_list<const CLSID*> kFlyingWalkingAndGuns = {&CLSID_HelicopterVehicle, &CLSID_MechVehicle,
                                                                   &CLSID_StaticMachineGun, &CLSID_StaticFlameThrower,
                                                                   &CLSID_StaticSniper};
} // namespace

TEST(VehicleManTest, ThePoolHoldsFourOfEachMadeTypeInItsOwnSlotsFreeAndPausedAndAnUnmadeTypesSlotsStayEmpty)
{
    // Without their classes helicopters, mechs, the other guns and drill boats cannot be made:
    // the mortars still sit in slots 16-19.
    const WithoutClass noBoat(&CLSID_DrillBoatVehicle);
    // Like the line before it, this has to come ahead of the world, because the pool is made while
    // the world is constructed.
    const WithoutClasses unmade(kFlyingWalkingAndGuns);
    PoolWorld w({1, 5}, {});
    EXPECT_EQ(w.Alive(), "ffff____________ffff________________");
    // The first and last slot of the two groups that were made.
    for (uint32_t slot : {0u, 3u, 16u, 19u})
    {
        BaseVehicle* vehicle = w.man().GetVehicle(slot);
        ASSERT_NE(vehicle, nullptr) << slot;
        EXPECT_EQ(vehicle->GetVehicleIndex(), int32_t(slot));
        EXPECT_EQ(vehicle->GetVehicleType(), slot < 4 ? 1u : 5u);
        EXPECT_NE(vehicle->GetFlags() & kTaskFlag_Paused, 0) << slot;
        EXPECT_EQ(w.man().GetVehicleTypeAt(slot), vehicle->GetVehicleType());
    }
    EXPECT_EQ(w.man().FindPooledVehicle(5, false), w.man().GetVehicle(16)) << "the mortar's own, not another type's";
    EXPECT_EQ(w.man().FindPooledVehicle(2, false), nullptr);
    // Slot 4 is inside the pool but empty, and 36 is one past its end; both report type 0.
    EXPECT_EQ(w.man().GetVehicleTypeAt(4), 0u);
    EXPECT_EQ(w.man().GetVehicleTypeAt(36), 0u);
    EXPECT_EQ(w.man().GetVehicle(36), nullptr);
}

TEST(VehicleManTest, NoClassRegisteredMakesAnEmptyPoolThatPlacesNothing)
{
    const WithoutClass noTank(&CLSID_TankVehicle);
    const WithoutClass noBoat(&CLSID_DrillBoatVehicle);
    const WithoutClasses unmade(kFlyingWalkingAndGuns);
    const WithoutClass noMortar(&CLSID_StaticMortar);
    // The tank and the gun are described, yet neither has a pooled vehicle to place, so the match
    // starts with none.
    PoolWorld w({}, {{1}, {4}});
    EXPECT_EQ(w.Alive(), std::string(36, '_'));
    EXPECT_EQ(w.man().CountVehicles(true) + w.man().CountVehicles(false), 0u);
}

TEST(VehicleManTest, PlacementKeepsToFourDriveableAndFourOthersAndStopsAtTheFirstItCannotPlace)
{
    // Eight types of four fill slots 0 to 31, so the last four characters are empty in every row.
    // In the first row the fifth tank breaks the limit and ends the placement: the gun after it
    // stays free at slot 12 although no gun was placed yet. In the third row the mech still fits
    // after four guns, because it counts against the driveable four. Vehicles described at the
    // same point do not keep each other out.
    struct Case
    {
        const char* name;
        std::vector<Described> described;
        const char* alive;
    } cases[] = {
        {"five tanks place four, and nothing after the fifth", {{1}, {1}, {1}, {1}, {1}, {4}},
         "AAAAffffffffffffffffffffffffffff____"},
        {"the driveable limit counts every driveable type", {{1}, {1}, {1}, {2}, {2}},
         "AAAfAfffffffffffffffffffffffffff____"},
        {"four guns of different types and a mech", {{4}, {5}, {6}, {7}, {3}},
         "ffffffffAfffAfffAfffAfffAfffffff____"},
        {"a described type 0 stops the placement", {{1}, {0}, {1}}, "Afffffffffffffffffffffffffffffff____"},
        {"a described type 9 stops the placement", {{1}, {9}, {1}}, "Afffffffffffffffffffffffffffffff____"},
        {"a described type far past the table", {{4}, {0x7FFFFFFFu}, {4}}, "ffffffffffffAfffffffffffffffffff____"},
    };
    for (const Case& c : cases)
    {
        // A world for each case, since placement happens only while one is constructed.
        PoolWorld w(kAllTypes, c.described);
        EXPECT_EQ(w.Alive(), c.alive) << c.name;
        for (uint32_t i = 0; i < VehicleMan::kPooledVehicles; ++i)
        {
            // The four slots past the last type are empty even with every class registered.
            BaseVehicle* vehicle = w.man().GetVehicle(i);
            if (vehicle != nullptr && vehicle->IsAlive())
            {
                EXPECT_FALSE(vehicle->IsHeld()) << c.name << " slot " << i << " is released into play";
            }
        }
    }
}

TEST(VehicleManTest, ThePooledVehicleOfATypeAndTheCountsFollowWhatWasPlaced)
{
    {
        // Kept in a block of its own so that this world and its registered classes are gone before
        // the next one is made.
        PoolWorld fresh(kAllTypes, {});
        EXPECT_EQ(fresh.man().FindPooledVehicle(1, false), fresh.man().GetVehicle(0));
        EXPECT_EQ(fresh.man().FindPooledVehicle(1, true), nullptr);
        // No type has these numbers, so neither lookup may turn them into a slot: 0 would land
        // before the first group and 9 after the last type's.
        for (uint32_t type : {0u, 9u, 0xFFFFFFFFu})
        {
            EXPECT_EQ(fresh.man().FindPooledVehicle(type, false), nullptr) << type;
            EXPECT_EQ(fresh.man().GetFreeVehicle(type), nullptr) << type;
        }
    }
    PoolWorld w(kAllTypes, {{1}, {1, {FixtureLand::kFloorX + 60.0f, 300.0f}}, {4}});
    // The flag asks for a vehicle in play or a free one. Two tanks were placed in slots 0 and 1,
    // so the first free is 2 and the first in play is 0.
    EXPECT_EQ(w.man().FindPooledVehicle(1, false), w.man().GetVehicle(2));
    EXPECT_EQ(w.man().FindPooledVehicle(1, true), w.man().GetVehicle(0));
    // True counts the driveable vehicles, here the two tanks, and false the others, here the one
    // gun.
    EXPECT_EQ(w.man().CountVehicles(true), 2u);
    EXPECT_EQ(w.man().CountVehicles(false), 1u);
}

TEST(VehicleManTest, TheEnterableVehicleIsTheNearestInFrontElseTheNearestBehindTheLowerSlotOnATie)
{
    const float x = FixtureLand::kFloorX;
    struct Case
    {
        const char* name;
        std::vector<Described> described;
        bool facingRight;
        // The slot expected, or -1 for none. -2 also expects none, but first turns the vehicle in
        // slot 0 into a wreck.
        int32_t want;
    } cases[] = {
        {"30 behind, 50 in front", {{1, {x - 30.0f, 300.0f}}, {1, {x + 50.0f, 300.0f}}}, true, 1},
        {"the same facing left", {{1, {x - 30.0f, 300.0f}}, {1, {x + 50.0f, 300.0f}}}, false, 0},
        {"only behind", {{1, {x - 30.0f, 300.0f}}}, true, 0},
        {"a tie in front", {{1, {x + 40.0f, 300.0f}}, {1, {x + 40.0f, 300.0f}}}, true, 0},
        {"out of reach", {{1, {x + 300.0f, 300.0f}}}, true, -1},
        // The creature's world position is measured against the parts where they stand, not
        // against the mirror of it across the landscape's top.
        {"a vehicle at the mirrored height", {{1, {x + 10.0f, -300.0f}}}, true, -1},
        {"a wreck cannot be entered", {{1, {x + 10.0f, 300.0f}}}, true, -2},
    };
    // The side faced outranks distance: facing right, the tank 50 ahead beats the one 30 behind,
    // and facing left the same pair gives slot 0. With a reach of 100, the tank 300 away is
    // refused, and so is the one at height -300, which is 600 below the asker.
    for (const Case& c : cases)
    {
        PoolWorld w(kAllTypes, c.described);
        if (c.want == -2)
            w.man().GetVehicle(0)->SetDamageStage(int32_t(BaseVehicle::kWreckStage));
        BaseVehicle* found = w.man().FindEnterableVehicle(kHigh, c.facingRight);
        EXPECT_EQ(found, c.want < 0 ? nullptr : w.man().GetVehicle(uint32_t(c.want))) << c.name;
    }
}

TEST(VehicleManTest, TheVehicleDueToExplodeIsTheFirstAtHealthZeroNotScheduledSinkingOrAWreck)
{
    PoolWorld w(kAllTypes, {{1}, {1, {FixtureLand::kFloorX + 60.0f, 300.0f}}, {4}});
    EXPECT_EQ(w.man().FindVehicleDueToExplode(), -1);
    BaseVehicle* first = w.man().GetVehicle(0);
    BaseVehicle* second = w.man().GetVehicle(1);
    BaseVehicle* gun = w.man().GetVehicle(12);
    // Emptied before the tank in slot 1, so the next lookup shows that the slot decides and not
    // the order in which health ran out.
    gun->SetHealth(0);
    second->SetHealth(0);
    EXPECT_EQ(w.man().FindVehicleDueToExplode(), 1) << "slot order";
    w.man().ScheduleVehicleExplosion(1);
    EXPECT_TRUE(second->IsExplosionScheduled());
    EXPECT_EQ(w.man().FindVehicleDueToExplode(), 12) << "one at a time: the scheduled one is passed";
    gun->Sink();
    EXPECT_EQ(w.man().FindVehicleDueToExplode(), -1) << "a sinking vehicle does not explode";
    // Health alone would make this tank due again; the wreck stage set next is what keeps it out.
    first->SetHealth(0);
    first->SetDamageStage(int32_t(BaseVehicle::kWreckStage));
    EXPECT_EQ(w.man().FindVehicleDueToExplode(), -1) << "nor a wreck";
    // Indices on either side of the 36 slots. Nothing is expected of them but that the calls
    // return.
    w.man().ScheduleVehicleExplosion(-1);
    w.man().ScheduleVehicleExplosion(36);
}

TEST(VehicleManTest, TheTurnsDamageCallsReachThePooledVehicles)
{
    PoolWorld w(kAllTypes, {{1}, {4}});
    BaseVehicle* tank = w.man().GetVehicle(0);
    TurnServices& services = TurnServices::Get();
    EXPECT_FALSE(services.IsAnyVehicleDamagePending());
    // Damage equal to the whole health only waits at first. It is taken off when the apply notice
    // arrives, and that is what brings the tank to 0 and makes it the dying vehicle.
    tank->AddPendingDamage(tank->GetHealth(), 0);
    EXPECT_TRUE(services.IsAnyVehicleDamagePending());
    services.Tell(TurnServices::kNotice_VehiclesApplyDamage, 0);
    EXPECT_FALSE(services.IsAnyVehicleDamagePending());
    EXPECT_EQ(tank->GetHealth(), 0);
    EXPECT_EQ(services.FindDyingVehicle(), 0);
    float x = 0.0f, y = 0.0f;
    EXPECT_TRUE(services.GetVehiclePosition(0, &x, &y));
    EXPECT_EQ(x, tank->GetWorldPosition().x);
    // An index of -1, the lookup's answer for no vehicle, is refused rather than read as a slot.
    EXPECT_FALSE(services.GetVehiclePosition(-1, &x, &y));
    // The second argument is the slot of the vehicle whose death starts.
    services.Tell(TurnServices::kNotice_VehicleStartDeath, 0);
    EXPECT_TRUE(tank->IsExplosionScheduled());
}

TEST(VehicleManTest, TheTurnsStartEndingAndEndNoticesReachEveryPooledVehicle)
{
    // Each notice as the turn logic sends it, and what it leaves on a placed tank and gun and on
    // a free pooled one.
    struct Case
    {
        const char* name;
        TurnServices::Notice notice;
        uint32_t bit;
        bool after;
    } cases[] = {
        {"the hot seat makes the weapon ready", TurnServices::kNotice_VehiclesHotSeat, BaseVehicle::kBit_WeaponReady,
         true},
        {"the hot seat clears the settled mark", TurnServices::kNotice_VehiclesHotSeat, BaseVehicle::kBit_Settled,
         false},
        {"the ending turn settles again", TurnServices::kNotice_VehiclesTurnEnding, BaseVehicle::kBit_Settling, true},
        {"the turn's end stops the settling", TurnServices::kNotice_VehiclesTurnEnds, BaseVehicle::kBit_Settling,
         false},
    };
    for (const Case& c : cases)
    {
        PoolWorld w(kAllTypes, {{1}, {4}});
        // A placed tank, a placed gun and a tank still free in the pool: a notice has to reach all
        // three alike.
        for (uint32_t slot : {0u, 12u, 1u})
        {
            BaseVehicle* vehicle = w.man().GetVehicle(slot);
            // The bit starts as the opposite of what the notice should leave, so a notice that
            // never arrives fails the check.
            vehicle->SetStateBit(c.bit, !c.after);
            // A marker in the control state. It survives as long as the state is kept and is gone
            // once the vehicle is handed a fresh one.
            vehicle->GetControlState().SetRequest(8, true);
        }
        TurnServices::Get().Tell(c.notice, 0);
        for (uint32_t slot : {0u, 12u, 1u})
        {
            BaseVehicle* vehicle = w.man().GetVehicle(slot);
            EXPECT_EQ(vehicle->GetStateBit(c.bit), c.after) << c.name << " slot " << slot;
            // Only the ending turn hands the vehicle a fresh control state.
            EXPECT_EQ(vehicle->GetControlState().TestRequest(8), c.notice != TurnServices::kNotice_VehiclesTurnEnding)
                << c.name << " slot " << slot;
            if (c.notice == TurnServices::kNotice_VehiclesTurnEnds)
            {
                // The turn's end also puts the settle timer at -1, on the free vehicle as well as
                // the placed ones.
                EXPECT_EQ(vehicle->GetSettleTimer(), -1.0f) << slot;
            }
        }
    }
}

TEST(VehicleManTest, SilencingStopsTheVehiclesOnceARoundAndIsTheSnapshotsOneByte)
{
    const std::vector<uint32_t> tanks = {1};
    Released::Count() = 0;
    HuxClass* record = nullptr;
    {
        // Carries the tank's class id, so when the pool asks for a tank it is given a counting
        // one. The descriptor and the record are static because the registration refers to them
        // beyond this block.
        static constexpr HuxClassDescriptor descriptor = {
            "CountingVehicle", 0, sizeof(CountingVehicle<&CLSID_TankVehicle>), &CLSID_TankVehicle, &g_GameModule,
            0, 0, 0, nullptr};
        static XEntityClass counting(&descriptor, TestVehicle::GetStaticClass(),
                                     [] { return static_cast<IXUnknown*>(static_cast<IXSerializable*>(
                                              new CountingVehicle<&CLSID_TankVehicle>)); });
        record = &counting;
    }
    {
        StandInClass standIn(record);
        // No vehicle is described, so the four counting tanks all stay free in the pool, and the
        // count below shows that silencing reaches vehicles that were never placed.
        World w({}, false, MatchHarness::kDefaultGameVars, [] { Describe({}); });
        VehicleMan& man = *w.vehicles;
        // The base manager's share is taken off, which leaves the manager's own single byte.
        EXPECT_EQ(man.GetSnapshotSize(0) - man.BaseManager::GetSnapshotSize(0), 1u);
        // Read after the world is made, so any release during its construction is left out of the
        // difference.
        const int before = Released::Count();
        EXPECT_FALSE(man.IsRoundEnded());
        RoundServices::Get().Tell(RoundServices::kNotice_VehiclesEndUse, 0);
        EXPECT_TRUE(man.IsRoundEnded());
        // One for each of the four pooled tanks; the other types are not counting classes and add
        // nothing.
        EXPECT_EQ(Released::Count() - before, 4);
        // A direct call after the notice: the round is already marked as ended, so the vehicles
        // are not told again.
        man.SilenceVehicles();
        EXPECT_EQ(Released::Count() - before, 4) << "once";
        const XString text = man.DescribeSnapshot();
        const std::string described = static_cast<const char*>(text);
        EXPECT_EQ(described.substr(0, 1), " ");
        // The size is tested first so that index 9 exists. With the check above it, this fixes the
        // start of the text as a space, eight characters and another space.
        EXPECT_EQ(described.size() >= 10 && described[9] == ' ', true) << described;
    }
}
