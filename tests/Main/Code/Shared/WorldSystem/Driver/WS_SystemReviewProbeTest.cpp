// The world system's fixed sizes and its edges: the id pools and the registry a start-up makes,
// the 17 entries of the layer table and a baked building section longer than the registry.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../DiagnosticLog.h"
#include "../Ids/FreshRegistry.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

namespace
{
// Pushes the building registry and the layer table past their sizes and checks that the excess is
// refused while what fits stays in place; the id pools are only asked for their capacity. One test
// runs a full start-up in run mode 3 through Started, because the start-up is what sizes the pools
// and the registry. The other two work on bare objects of their own.
class WorldProbe : public FreshRegistry
{
protected:
    std::unique_ptr<WS_System> Started(int32_t mode)
    {
        auto world = std::make_unique<WS_System>();
        EXPECT_TRUE(world->Initialise(mode, "data:", 0));
        return world;
    }
};
} // namespace

TEST_F(WorldProbe, TheStartUpSizesThePoolsAndTheRegistry)
{
    auto world = Started(3);
    EXPECT_EQ(world->GetMainUID().GetCapacity(), 60000u);
    EXPECT_EQ(world->GetMouseSelectionUID().GetCapacity(), 499999u);
    WS_BuildingManager& buildings = world->GetBuildingManager();
    // The count is of buildings added, not of the highest id: after 1002 is taken and 1003 refused
    // it reads 1.
    EXPECT_EQ(buildings.Add(1002), 1002u) << "1,000 buildings make room for 1,002 ids";
    EXPECT_EQ(buildings.Add(1003), WS_BuildingManager::kNoBuilding);
    EXPECT_EQ(buildings.GetBuildingCount(), 1u);
}

TEST_F(WorldProbe, TheLayerTableHoldsSeventeenEntries)
{
    WS_System world;
    world.SetRenderLayer(16, 5);
    world.SetRenderLayer(17, 6);
    // UINT_MAX catches a range test that adds one to the index first and wraps to 0.
    world.SetRenderLayer(UINT_MAX, 7);
    EXPECT_EQ(world.GetRenderLayer(16), 5u);
    EXPECT_EQ(world.GetRenderLayer(17), 0u);
    world.SetDefaults();
    for (uint32_t entry = 0; entry < WS_System::kRenderLayerCount; ++entry)
        EXPECT_EQ(world.GetRenderLayer(entry), 0u) << entry;
    for (int32_t tier : {INT_MIN, -1, 0, 4, INT_MAX})
        EXPECT_EQ(WS_System::GetTierRenderLayer(tier), 17u) << tier;
}

TEST_F(WorldProbe, ABakedSectionLongerThanTheRegistryKeepsWhatFits)
{
    WS_BuildingManager registry;
    ASSERT_TRUE(registry.Initialise(WS_System::kBuildings));
    const uint32_t count = 1010;
    // The section is a four-byte count, then one byte a building: 1,010 entries for 1,002 places
    // leave 8 refused, with one report each.
    std::vector<uint8_t> bytes(sizeof(count) + count, 0);
    std::memcpy(bytes.data(), &count, sizeof(count));
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    DiagnosticLog log;
    EXPECT_TRUE(registry.ReadBaked(stream.Get(), 2));
    EXPECT_EQ(registry.GetBuildingCount(), 1002u);
    EXPECT_EQ(log.Texts(), std::vector<std::string>(8, "WS_BuildingManager::Add --> Cannot Add another Building"));
    for (uint32_t id : {1u, 1002u})
    {
        ASSERT_NE(registry.GetBuilding(id), nullptr) << id;
        EXPECT_EQ(registry.GetBuilding(id)->m_bSpawnFlagSet, 1) << id;
    }
}
