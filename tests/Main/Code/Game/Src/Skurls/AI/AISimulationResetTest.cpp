// A used simulation world returned to its made state: the vehicle copy a trial drove and the
// payload manager are byte for byte as the world made them once its kind gives it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Vehicle/TankWorld.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "Skurls/Vehicle/VehiclePart.h"

namespace
{
// The task's own measure sizes the buffer. SaveSnapshot is given no length, so what it writes must
// fit what GetSnapshotSize(0) reported.
std::vector<uint8_t> Bytes(TaskObject* task)
{
    std::vector<uint8_t> bytes(task->GetSnapshotSize(0));
    task->SaveSnapshot(bytes.data());
    return bytes;
}

// The world's tank copy, each of its parts and its payload manager.
std::vector<std::vector<uint8_t>> CopiesOf(AISimulationState& world)
{
    // The order is fixed: the vehicle first, its parts by index, the payload manager last. The
    // test's failure messages name an entry by that position. A world without a tank copy gives an
    // empty list.
    std::vector<std::vector<uint8_t>> state;
    BaseVehicle* copy = world.GetVehicleCopy(kVehicle_Tank);
    if (copy == nullptr)
        return state;
    state.push_back(Bytes(copy));
    for (uint32_t i = 0; i < copy->GetPartCount(); ++i)
        state.push_back(Bytes(copy->GetPart(i)));
    if (world.GetPayloadMan() != nullptr)
        state.push_back(Bytes(world.GetPayloadMan()));
    return state;
}

std::string WorldVars()
{
    std::string vars = TankWorld::kVars;
    // Goes in just after the first brace, ahead of the settings already there. The larger count,
    // 2, makes two worlds; with Shot = 1 only world 0 has a payload manager.
    vars.insert(vars.find('{') + 1, " AIMaxSimulations = { Traversal = 2; Shot = 1; } ");
    return vars;
}

TEST(AISimulationReset, ADrivenVehicleCopyAndThePayloadsAreAsTheWorldMadeThem)
{
    TankWorld::Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    r.Frames(30);
    // Set before Initialise, which reads the counts to make the worlds.
    MatchHarness::Harness::SetGameVars(WorldVars().c_str());
    HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager(false);
    manager->Initialise();
    AISimulationState* world = manager->GetWorld(0);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->GetPayloadMan(), nullptr) << "a shot world";
    BaseVehicle* copy = world->GetVehicleCopy(kVehicle_Tank);
    ASSERT_NE(copy, nullptr);
    ASSERT_GT(copy->GetPartCount(), 0u);
    // Taken before any kind is selected, and never retaken: both passes compare with it, so
    // anything the first pass left behind fails the second too.
    const std::vector<std::vector<uint8_t>> made = CopiesOf(*world);

    for (const bool keepTables : {false, true})
    {
        SCOPED_TRACE(keepTables ? "tables kept" : "tables restored");
        manager->SelectKind(kSimulationKind_Shot);
        ASSERT_EQ(manager->CopyVehicleIntoWorld(tank.Get(), 0), 0);
        ASSERT_EQ(world->GetCurrentVehicle(), copy);
        // Without this difference the comparison after the release would prove nothing.
        EXPECT_NE(CopiesOf(*world), made) << "the copy took the match's tank";
        // The copy driven for a second.
        if (auto* mobile = dynamic_cast<MobileVehicle*>(copy))
            mobile->SetInput(3, 1.0f);
        for (int step = 0; step < 30; ++step)
        {
            manager->BeginWorld(0);
            manager->UpdateWorld(0, 1.0f / 30.0f);
            manager->StepWorldPhysics(0);
            manager->EndWorld(0);
        }
        manager->ReleaseKind(keepTables);
        const std::vector<std::vector<uint8_t>> used = CopiesOf(*world);
        // Stops the test on a mismatch, as the loop below indexes made by used's size.
        ASSERT_EQ(used.size(), made.size());
        for (size_t i = 0; i < used.size(); ++i)
            EXPECT_EQ(used[i], made[i]) << (i == 0 ? "the vehicle" : i + 1 == used.size() ? "the payloads" : "a part");
        // The release lets go of the current vehicle whether or not the tables are kept.
        EXPECT_EQ(world->GetCurrentVehicle(), nullptr);
    }
    manager->Finish();
}
} // namespace
