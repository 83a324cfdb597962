// A driven vehicle's engine sound once the round's end has had the vehicle manager release the
// vehicles' sounds: it stays silent, occupant or not, on every later frame of the vehicle.
#include <gtest/gtest.h>

#include "Skurls/Sound/BaseSound.h"
#include "TankWorld.h"

namespace
{
using MV = MobileVehicle;

TEST(MobileVehicleEngineSound, AfterTheVehiclesAreSilencedTheEngineDoesNotStartAgain)
{
    TankWorld::Round r(TankWorld::TankText("EngineSound = \"Skurls/Vehicles/Engine\"; "));
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    // Seated as a turn's creature would be: the block's occupant index.
    const_cast<BaseVehicle::VehicleBlock&>(tank->GetVehicleBlock()).occupant = 0;
    ASSERT_TRUE(tank->HasOccupant());
    tank->UpdateSounds(0.0f);
    BaseSound* engine = tank->GetMobileSound(MV::kMobileSound_Engine);
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->IsPlaying()) << "occupied, the engine runs";
    r.world.vehicles->SilenceVehicles();
    EXPECT_FALSE(engine->IsPlaying()) << "released";
    for (int frame = 0; frame < 3; ++frame)
    {
        tank->UpdateSounds(0.0f);
        EXPECT_FALSE(engine->IsPlaying()) << "frame " << frame << " after the release";
    }
}
} // namespace
