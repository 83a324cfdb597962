// The touch widget with its creature in a vehicle: the vehicle set is built, and the creature's
// world position the widget keeps (where a tap glides the camera) is the vehicle's while inside.
#include <gtest/gtest.h>

#include "../Creature/SkurlTestKit.h"
#include "../Match/Harness/FakeSkurlManTurn.h"
#include "../Vehicle/VehicleTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Input/SkurlHUDMobileTouchControl.h"
#include "Skurls/Input/TCtrlFootState.h"
#include "Skurls/Input/TCtrlVehicleState.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "TouchControlKit.h"

using namespace SkurlTestKit;

namespace
{
// A tank at (-790, -80), its seat 12 above it.
class SeatedTank : public VehicleTesting::PartsVehicle
{
public:
    SeatedTank() : PartsVehicle(1)
    {
        seat = HuxScript::Datum::Load("seat", kSeat, kSeat + sizeof(kSeat) - 1);
        Place(seat.Get(), {-790.0f, -80.0f}, 0);
    }
    bool IsBusy() override { return false; }

    static constexpr char kSeat[] = "Tank = { SkurlOffsetX = 0.0; SkurlOffsetY = 12.0; }";
    HuxPtr<HuxScript::Datum> seat;
};

TEST(TouchControlVehicleTest, InsideAVehicleTheCreatureIsWhereItsVehicleIs)
{
    TouchControlKit::RecordingPad pad;
    MatchHarness::CurrentFollowsTurn follows;
    CreatureWorld w;
    HuxPtr<VehicleMan> vehicles = w.world.round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    HuxPtr<Skurl> creature = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    HuxPtr<SeatedTank> tank = VehicleTesting::PartsVehicle::Make<SeatedTank>();
    vehicles->SetVehicle(3, tank.Get());
    // The creature manager names the creature the turn names.
    w.world.round.harness.skurls->bodies = {creature};
    w.world.round.turn->SetCurrentSkurl(0);
    creature->SetIsCurrent(true);
    w.Frame();

    SkurlHUDMobileTouchControl control;
    control.Initialise();
    control.Update();
    EXPECT_EQ(control.GetCurrentSet(), static_cast<TouchControlStateInterface*>(control.GetFootSet()));
    EXPECT_EQ(control.GetInfo().creatureWorld.x, creature->GetWorldPosition().x);

    ASSERT_TRUE(creature->EnterVehicle(true, 3));
    control.Update();
    EXPECT_EQ(control.GetCurrentSet(), static_cast<TouchControlStateInterface*>(control.GetVehicleSet()));
    const XVector2f at = tank->GetWorldPosition();
    EXPECT_EQ(control.GetInfo().vehicle, 3);
    EXPECT_EQ(control.GetInfo().vehicleWorld.x, at.x);
    EXPECT_EQ(control.GetInfo().creatureWorld.x, at.x);
    EXPECT_EQ(control.GetInfo().creatureWorld.y, at.y);
    control.Shutdown();
    creature->LeaveVehicle(kSkurlState_Standing);
    vehicles->SetVehicle(3, nullptr);
}
} // namespace
