// Probes of a vehicle's occupant beyond its own tests: letting out from a computer player's copy of
// a vehicle, an occupant the creatures no longer know, and a second creature getting in.
#include <gtest/gtest.h>

#include "../Gadgets/GadgetFixture.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "VehicleTestKit.h"

namespace
{
using GadgetTesting::GadgetRound;

constexpr uint32_t kSlot = 7;

// Creatures 0 and 1 of team 0 made by class id, a vehicle in the pool's slot 7 and a grenade
// (three left) the gadget manager holds for creature 1.
struct Garage
{
    // Member initialisers have run before this body, so the round, the vehicle and the grenade's
    // index already exist here. A simulation of -1 makes the real vehicle, and 0 or above makes a
    // simulation's copy.
    explicit Garage(int32_t simulation = -1)
    {
        vehicles = round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
        vehicle->SetSimulationIndex(simulation);
        vehicles->SetVehicle(kSlot, vehicle.Get());
        for (int32_t id = 0; id < 2; ++id)
        {
            XVector2f at{float(id) * 40.0f, 0.0f};
            skurls[id] = round.harness.Attach<Skurl>(CLSID_Skurl);
            skurls[id]->SetUp(id, 0, id, &at);
            skurls[id]->Pause();
        }
        // Each creature sits at its own index, which is how the occupant is found again from the
        // number the vehicle keeps. Shortening this list makes creature 1 unknown.
        round.harness.skurls->bodies = {HuxPtr<BaseEntity>(skurls[0].Get()), HuxPtr<BaseEntity>(skurls[1].Get())};
        Select(grenade, 1);
    }
    // The slot is emptied while both handles are still held, since a destructor's body runs before
    // its members are destroyed.
    ~Garage() { vehicles->SetVehicle(kSlot, nullptr); }
    void Select(uint32_t equip, int32_t member)
    {
        round.harness.teamLogic.SetAmmo(0, equip, 3);
        ControlState control = GadgetRound::Standing();
        // One number serves as both team member and creature index, because SetUp gave each
        // creature the same value for the two.
        control.teamMemberIndex = member;
        control.skurlIndex = member;
        EXPECT_TRUE(round.gadgets->SelectEquip(int32_t(equip), &control)) << "equipment " << equip;
    }
    // Getting in sets these same marks, so call this after SetOccupant and before the step under
    // test. Otherwise a mark left by the first would pass for the second's.
    void ClearMarks()
    {
        for (uint32_t equip = 0; equip < kEquipCount; ++equip)
            round.harness.teamLogic.ClearEquipChanged(0, equip);
        vehicle->ClearOccupantChanged();
    }
    // Looks at the last entry only, so a marking loop that stops one short is noticed.
    bool PanelMarked() const { return round.harness.teamLogic.IsEquipChanged(0, kEquipCount - 1); }

    const uint32_t grenade = GetEquipIndex("Grenade");
    GadgetRound round;
    HuxPtr<VehicleMan> vehicles;
    HuxPtr<VehicleTesting::PartsVehicle> vehicle = VehicleTesting::PartsVehicle::Make();
    HuxPtr<Skurl> skurls[2];
};

// Release has two separate effects outside the vehicle, the panel marks and the returned
// equipment. A copy skips only the marks, while a lost occupant skips both. The vehicle's own
// fields are emptied in every case.
TEST(BaseVehicleReviewProbeTest, ACopysReleaseLeavesTheRealPanelAndALostOccupantStillEmptiesTheVehicle)
{
    struct Case
    {
        const char* what;
        int32_t simulation;
        bool forgotten; // the creatures no longer know the occupant
        bool panelMarked;
        bool givenBack;
    };
    const Case cases[] = {
        {"the real vehicle", -1, false, true, true},
        {"a simulation's copy", 0, false, false, true},
        {"an occupant no longer known", -1, true, false, false},
    };
    for (const Case& c : cases)
    {
        Garage g(c.simulation);
        g.vehicle->SetOccupant(g.skurls[1].Get());
        ASSERT_EQ(g.vehicle->GetStoredEquip(), g.grenade) << c.what;
        // Drops index 1 from the list. The fixture's own handle keeps the creature alive, so its
        // requested equipment can still be read afterwards.
        if (c.forgotten)
            g.round.harness.skurls->bodies.resize(1);
        g.ClearMarks();
        const int32_t before = g.skurls[1]->GetSkurlBlock().requestedEquip;
        g.vehicle->ReleaseOccupant();
        EXPECT_EQ(g.vehicle->GetOccupantIndex(), -1) << c.what;
        EXPECT_EQ(g.vehicle->GetStoredEquip(), kEquip_Nothing) << c.what;
        EXPECT_TRUE(g.vehicle->IsOccupantChanged()) << c.what;
        EXPECT_EQ(g.PanelMarked(), c.panelMarked) << c.what << ": every entry, the last too";
        const int32_t after = g.skurls[1]->GetSkurlBlock().requestedEquip;
        EXPECT_EQ(after, c.givenBack ? int32_t(g.grenade) : before) << c.what;
    }
}

// Nobody is let out in between: the second SetOccupant replaces creature 1 directly, and the
// stored equipment goes from the grenade to the bazooka.
TEST(BaseVehicleReviewProbeTest, ASecondCreatureGettingInTakesTheSeatWithItsOwnSelection)
{
    Garage g;
    g.vehicle->SetOccupant(g.skurls[1].Get());
    const uint32_t bazooka = GetEquipIndex("Bazooka");
    // The turn is ended at the gadget manager before creature 0 selects, so that the two
    // selections belong to different turns.
    g.round.gadgets->OnTurnEnding();
    g.Select(bazooka, 0);
    g.ClearMarks();
    g.vehicle->SetOccupant(g.skurls[0].Get());
    EXPECT_EQ(g.vehicle->GetOccupantIndex(), 0);
    EXPECT_EQ(g.vehicle->GetOccupant(), g.skurls[0].Get());
    EXPECT_EQ(g.vehicle->GetStoredEquip(), bazooka) << "what the new occupant had selected";
    EXPECT_TRUE(g.vehicle->IsOccupantChanged());
    EXPECT_TRUE(g.PanelMarked());
}
} // namespace
