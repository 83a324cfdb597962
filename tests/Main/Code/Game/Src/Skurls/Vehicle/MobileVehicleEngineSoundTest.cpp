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

namespace
{
// References held on a task: the holders besides the one this call adds and takes back.
uint32_t Holders(IXUnknown* object)
{
    const uint32_t held = object->AddRef() - 1;
    object->Release();
    return held;
}

// A vehicle's sound is held by the vehicle's member alone, as every gadget's is, so it goes with
// the vehicle and a later match numbers its objects as the first did.
TEST(MobileVehicleEngineSound, ANamedSoundIsHeldOnlyByItsVehicleAndItsNode)
{
    TankWorld::Round r(TankWorld::TankText("EngineSound = \"Skurls/Vehicles/Engine\"; "));
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    BaseSound* engine = tank->GetMobileSound(MV::kMobileSound_Engine);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Holders(engine), 1u);
}
} // namespace
