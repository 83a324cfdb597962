// A vehicle's occupant: the creature that gets in is kept with the equipment it had selected,
// and let out again with that equipment given back when the team and the turn allow it.
#include <gtest/gtest.h>

#include "../Gadgets/GadgetFixture.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "VehicleTestKit.h"

namespace
{
using GadgetTesting::GadgetRound;

constexpr uint32_t kSlot = 5;

// Creature 1 (team 0, member 1) made by class id beside a vehicle in the pool's slot 5, with the
// gadget manager holding the equipment the creature had selected.
struct VehicleRound
{
    // Left to its defaults, this builds a real vehicle and a rider who has selected a grenade with
    // three left.
    explicit VehicleRound(uint32_t selected = GetEquipIndex("Grenade"), int32_t simulation = -1)
    {
        vehicles = round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
        vehicle->SetSimulationIndex(simulation);
        vehicles->SetVehicle(kSlot, vehicle.Get());
        XVector2f at{0.0f, 0.0f};
        rider = round.harness.Attach<Skurl>(CLSID_Skurl);
        rider->SetUp(1, 0, 1, &at);
        rider->Pause();
        // Index 0 is left empty so that the rider stands at index 1, its own creature number.
        round.harness.skurls->bodies = {HuxPtr<BaseEntity>(), HuxPtr<BaseEntity>(rider.Get())};
        if (selected != kEquip_Nothing)
            round.harness.teamLogic.SetAmmo(0, selected, 3);
        ControlState control = GadgetRound::Standing();
        control.teamMemberIndex = 1;
        control.skurlIndex = 1;
        // With nothing selected the first half is already true, so SelectEquip is not called and
        // the gadget manager is left without a selection.
        const bool chosen = selected == kEquip_Nothing || round.gadgets->SelectEquip(int32_t(selected), &control);
        EXPECT_TRUE(chosen) << "equipment " << selected;
    }
    ~VehicleRound() { vehicles->SetVehicle(kSlot, nullptr); }
    void ClearMarks()
    {
        // Takes back any pending request to end the hot seat, so that one seen later comes from
        // the step being tested.
        round.turn->EndOfHotSeatRequested(false);
        for (uint32_t equip = 0; equip < kEquipCount; ++equip)
            round.harness.teamLogic.ClearEquipChanged(0, equip);
    }
    bool PanelMarked() const { return round.harness.teamLogic.IsEquipChanged(0, 0); }

    GadgetRound round;
    HuxPtr<VehicleMan> vehicles;
    HuxPtr<VehicleTesting::PartsVehicle> vehicle = VehicleTesting::PartsVehicle::Make();
    HuxPtr<Skurl> rider;
};

// The stored equipment, the occupant and the changed flag come out alike for the real vehicle and
// a copy. Only the effects on the turn and the team's panel depend on the simulation index, so -1
// expects them and 0 does not.
TEST(BaseVehicleTest, TheCreatureGettingInIsKeptWithItsSelectedEquipmentOnceAndOnlyInTheRealWorldEndsTheHotSeat)
{
    for (const int32_t simulation : {-1, 0})
    {
        VehicleRound r(GetEquipIndex("Grenade"), simulation);
        r.ClearMarks();
        r.vehicle->SetOccupant(r.rider.Get());
        ASSERT_EQ(r.vehicle->GetOccupantIndex(), 1) << "simulation " << simulation;
        EXPECT_TRUE(r.vehicle->HasOccupant());
        EXPECT_EQ(r.vehicle->GetStoredEquip(), GetEquipIndex("Grenade"));
        EXPECT_TRUE(r.vehicle->IsOccupantChanged());
        EXPECT_EQ(r.round.turn->IsEndOfHotSeatRequested(), simulation == -1) << "getting in starts the turn";
        EXPECT_EQ(r.PanelMarked(), simulation == -1) << "the team's weapon panel is rebuilt";
        EXPECT_EQ(r.vehicle->GetOccupant(), r.rider.Get()) << "simulation " << simulation;
        // The same occupant again changes nothing.
        r.ClearMarks();
        r.vehicle->ClearOccupantChanged();
        // The gadget manager's turn ends before the repeated call, so the grenade expected next is
        // the one stored the first time.
        r.round.gadgets->OnTurnEnding();
        r.vehicle->SetOccupant(r.rider.Get());
        EXPECT_EQ(r.vehicle->GetStoredEquip(), GetEquipIndex("Grenade"));
        EXPECT_FALSE(r.vehicle->IsOccupantChanged());
        EXPECT_FALSE(r.round.turn->IsEndOfHotSeatRequested());
    }
}

// Whether the equipment is returned is decided at release, from the ammunition and the turn's
// state at that moment. The seat is emptied and the panel marked in all five cases.
TEST(BaseVehicleTest, LettingTheOccupantOutGivesItsEquipmentBackWhenTheTeamHasItAndTheTurnIsNotRetreating)
{
    struct Case
    {
        const char* what;
        uint32_t selected;
        uint8_t ammoLeft;
        bool retreating;
        bool givenBack;
    };
    const uint32_t grenade = GetEquipIndex("Grenade");
    const Case cases[] = {
        {"a grenade with some left", grenade, 3, false, true},
        {"a grenade with none left", grenade, 0, false, false},
        {"a grenade in the retreat", grenade, 3, true, false},
        {"the golden bazooka", kEquip_GoldenBazooka, 3, false, false},
        {"nothing selected", kEquip_Nothing, 3, false, false},
    };
    for (const Case& c : cases)
    {
        VehicleRound r(c.selected);
        // Goes in through the creature, which is given only the slot number, so the vehicle must
        // already be in the pool.
        ASSERT_TRUE(r.rider->EnterVehicle(true, int32_t(kSlot))) << c.what;
        ASSERT_EQ(r.vehicle->GetOccupantIndex(), 1) << c.what << ": the creature told the vehicle";
        // The constructor selected with three left, and the count is changed only now. The second
        // row therefore has a grenade that was validly selected and has since run out.
        if (c.selected != kEquip_Nothing)
            r.round.harness.teamLogic.SetAmmo(0, c.selected, c.ammoLeft);
        if (c.retreating)
            r.round.turn->SetRetreatRequested(true);
        r.ClearMarks();
        r.vehicle->ClearOccupantChanged();
        // A copy, not a reference: the block is read again after the release, and a reference
        // would compare the new values with themselves.
        const Skurl::Block before = r.rider->GetSkurlBlock();
        r.vehicle->ReleaseOccupant();
        EXPECT_EQ(r.vehicle->GetOccupantIndex(), -1) << c.what;
        EXPECT_EQ(r.vehicle->GetOccupant(), nullptr) << c.what;
        EXPECT_EQ(r.vehicle->GetStoredEquip(), kEquip_Nothing) << c.what;
        EXPECT_TRUE(r.vehicle->IsOccupantChanged()) << c.what;
        EXPECT_TRUE(r.PanelMarked()) << c.what;
        const Skurl::Block& after = r.rider->GetSkurlBlock();
        if (c.givenBack)
        {
            // Giving back is a request left on the creature: the equipment's index together with a
            // flag set to 1. When nothing is returned, both must keep their earlier values.
            EXPECT_EQ(after.requestedEquip, int32_t(grenade)) << c.what;
            EXPECT_EQ(after.equipRequested, 1) << c.what;
        }
        else
        {
            EXPECT_EQ(after.requestedEquip, before.requestedEquip) << c.what;
            EXPECT_EQ(after.equipRequested, before.equipRequested) << c.what;
        }
    }
}
} // namespace
