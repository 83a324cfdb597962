// The building registry: ids handed out and reserved, an id listed twice, the fades stepped and
// handed to the foreground land (buildings 1 to 7 only) through the world update, the baked
// building section read whole or stopped at a short read, and the snapshot section.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../DiagnosticLog.h"
#include "../Nodes/NodeTestKit.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Buildings/WS_BuildingManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"

namespace
{
using NodeTest::Bits;

// Callers pass temporaries that are gone by the next statement, so the stream must hold its own
// copy of the bytes.
HuxPtr<XMemoryStream> Bytes(const std::vector<uint8_t>& bytes)
{
    return HuxPtr<XMemoryStream>(XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

// Lays out a baked building section: a 32-bit count in the machine's byte order, then one byte per
// id. The count is not tied to the size of ids, so a test can promise more than it supplies:
// Baked(1000000, {1, 2}) is only 6 bytes long.
std::vector<uint8_t> Baked(uint32_t count, const std::vector<uint8_t>& ids)
{
    std::vector<uint8_t> bytes(sizeof(count));
    std::memcpy(bytes.data(), &count, sizeof(count));
    bytes.insert(bytes.end(), ids.begin(), ids.end());
    return bytes;
}

// Each test gets a fresh, started registry, so ids handed out in one test never count in another.
class Buildings : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(registry.Initialise(WS_System::kBuildings)); }
    WS_BuildingManager registry;
};
} // namespace

TEST_F(Buildings, IdsAreHandedOutFromOneAndAGivenIdTakesItsSlot)
{
    EXPECT_EQ(registry.Add(0), 1u);
    EXPECT_EQ(registry.Add(0), 2u);
    EXPECT_EQ(registry.Add(5), 5u);
    // Slots count from 0 and ids from 1, so id 5 sits at index 4.
    ASSERT_NE(registry.GetBuildingAt(4), nullptr);
    EXPECT_EQ(registry.GetBuildingAt(4)->m_ID, 5u);
    EXPECT_EQ(registry.GetBuildingAt(4), registry.GetBuilding(5));
    EXPECT_EQ(registry.GetBuildingAt(5), nullptr) << "the highest id's slot is highest - 1";
    EXPECT_EQ(registry.GetBuilding(3), nullptr);
    EXPECT_EQ(Bits(registry.GetFade(3)), Bits(1.0f)) << "no record";
    EXPECT_EQ(registry.Add(0), 3u) << "the lowest free id";
    // Counts the records 1, 2, 3 and 5, not the highest id.
    EXPECT_EQ(registry.GetBuildingCount(), 4u);

    WS_BuildingManager unstarted;
    EXPECT_EQ(unstarted.Add(0), WS_BuildingManager::kNoBuilding);
    EXPECT_EQ(unstarted.GetBuilding(1), nullptr);
}

TEST_F(Buildings, AFullTableRefusesTheIdsItsAllocatorStillHas)
{
    // The table takes two ids more than the number given to Initialise, and each must come out in
    // turn.
    for (uint32_t id = 1; id <= WS_System::kBuildings + 2; ++id)
        ASSERT_EQ(registry.Add(0), id);
    DiagnosticLog log;
    EXPECT_EQ(registry.Add(0), WS_BuildingManager::kNoBuilding) << "the allocator's word holds ids past the table";
    EXPECT_EQ(registry.Add(0), WS_BuildingManager::kNoBuilding);
    // Each refused Add logs its own line, so two refusals give two.
    EXPECT_EQ(log.Texts(), std::vector<std::string>(2, "WS_BuildingManager::Add --> Cannot Add another Building"));
    EXPECT_EQ(registry.GetBuildingCount(), WS_System::kBuildings + 2) << "nothing kept for them";
    EXPECT_EQ(registry.GetBuildingAt(WS_System::kBuildings + 2), nullptr);
}

TEST_F(Buildings, AnIdAddedTwiceKeepsItsRecord)
{
    ASSERT_EQ(registry.Add(3), 3u);
    WS_Building* first = registry.GetBuilding(3);
    // The flag serves as a marker: the same pointer alone would not show a record that was reset
    // in place.
    registry.SetFadingOut(3, 1);
    EXPECT_EQ(registry.Add(3), 3u);
    EXPECT_EQ(registry.GetBuilding(3), first);
    EXPECT_EQ(first->m_bFadingOut, 1) << "the record stays as it was";
}

TEST_F(Buildings, FadesStepDownToZeroAndBackUpToOne)
{
    ASSERT_EQ(registry.Add(0), 1u);
    EXPECT_FALSE(registry.SetFadingOut(1, 1));
    EXPECT_TRUE(registry.SetFadingOut(1, 1)) << "answers whether it was set";
    std::vector<float> down;
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(registry.Update(nullptr));
        down.push_back(registry.GetFade(1));
    }
    // Each update takes off about 0.1, so down[0] is near 0.9 and down[7] near 0.2. Repeated float
    // steps are not exact, hence the tolerance; the end values are snapped and can be compared
    // exactly.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(down[i], 0.9f - 0.1f * static_cast<float>(i), 1e-5f) << i;
    EXPECT_EQ(Bits(down[9]), Bits(0.0f)) << "0.1 - 0.1 lies below 0.03";

    // Clearing the flag turns the same fade round from the 0 it has reached: the first update
    // gives about 0.1, the ninth about 0.9.
    registry.SetFadingOut(1, 0);
    std::vector<float> up;
    for (int i = 0; i < 10; ++i)
    {
        registry.Update(nullptr);
        up.push_back(registry.GetFade(1));
    }
    EXPECT_NEAR(up[8], 0.9f, 1e-5f);
    EXPECT_EQ(Bits(up[9]), Bits(1.0f)) << "above 0.97 it snaps to 1";
}

TEST_F(Buildings, AnUnstartedRegistryStartsInItsUpdate)
{
    WS_BuildingManager lazy;
    // Update starts the registry itself, with a size of its own whose last id is 1002, and it runs
    // without a land to write to.
    EXPECT_TRUE(lazy.Update(nullptr));
    EXPECT_TRUE(lazy.IsInitialised());
    EXPECT_EQ(lazy.Add(1002), 1002u);
    EXPECT_EQ(lazy.Add(1003), WS_BuildingManager::kNoBuilding);
}

TEST_F(Buildings, TheForegroundLandSeesTheFadesOfBuildingsOneToSeven)
{
    HuxRegisterClasses();
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XLandscapeGeomSet);
    ASSERT_NE(made, nullptr);
    // These casts are unchecked; they hold only because the class id asked for is that of
    // XLandscapeGeomSet.
    HuxPtr<XLandscapeGeomSet> land(static_cast<XLandscapeGeomSet*>(static_cast<IXTypedObject*>(made)));
    ASSERT_TRUE(land->m_buildingFadeData.Allocate(12));
    // No fade is ever -1, since they run from 0 to 1, so an entry still at -1 was not written.
    float* fades = land->m_buildingFadeData.GetData();
    for (uint32_t i = 0; i < 12; ++i)
        fades[i] = -1.0f;

    // Through the world update, as the game's frame reaches it.
    WS_System world;
    ASSERT_TRUE(world.Initialise(3, "data:", 0));
    world.GetBakedLayer(3)->GetLayerGeometry().SetGeometrySet(land.Get());
    WS_BuildingManager& buildings = world.GetBuildingManager();
    // Ids 1, 2 and 7 lie within the land's range, 8 and 9 beyond it; 2 is left unfaded to show a
    // plain 1.0.
    for (uint32_t id : {1u, 2u, 7u, 8u, 9u})
        ASSERT_EQ(buildings.Add(id), id);
    for (uint32_t id : {1u, 7u, 9u})
        buildings.SetFadingOut(id, 1);

    world.Update(0.1f);
    EXPECT_EQ(Bits(fades[1]), Bits(1.0f)) << "written before the step";
    world.Update(0.1f);
    // The land lags the registry by one step: after two updates it holds about 0.9 while the
    // registry is at about 0.8. A building's entry is its id, not its slot.
    EXPECT_EQ(Bits(fades[1]), Bits(buildings.GetFade(1) + 0.1f));
    EXPECT_EQ(Bits(fades[7]), Bits(fades[1]));
    EXPECT_EQ(Bits(fades[2]), Bits(1.0f));
    for (uint32_t entry : {0u, 3u, 4u, 5u, 6u, 8u, 9u, 10u, 11u})
        EXPECT_EQ(Bits(fades[entry]), Bits(-1.0f)) << entry << ": no building of the land there";
    EXPECT_LT(buildings.GetFade(9), 1.0f) << "id 9 fades all the same";
}

TEST_F(Buildings, TheBakedSectionAddsEachIdItLists)
{
    HuxPtr<XMemoryStream> twice = Bytes(Baked(2, {3, 3}));
    EXPECT_TRUE(registry.ReadBaked(twice.Get(), 2));
    EXPECT_EQ(registry.GetBuildingCount(), 1u) << "one record for an id listed twice";
    ASSERT_NE(registry.GetBuilding(3), nullptr);
    EXPECT_EQ(registry.GetBuilding(3)->m_bSpawnFlagSet, 1);
    EXPECT_EQ(registry.GetBuilding(3)->m_VehicleSpawns, 0);

    // A listed 0 asks for the lowest free id, as in Add(0), so 0, 0, 4 becomes buildings 1, 2 and
    // 4.
    HuxPtr<XMemoryStream> allocating = Bytes(Baked(3, {0, 0, 4}));
    EXPECT_TRUE(registry.ReadBaked(allocating.Get(), 2));
    EXPECT_EQ(registry.GetBuilding(3), nullptr) << "emptied first";
    for (uint32_t id : {1u, 2u, 4u})
        EXPECT_NE(registry.GetBuilding(id), nullptr) << id;

    DiagnosticLog log;
    // Reading has to end at the first id that is missing, whatever the count says; ids 1 and 2 are
    // added before that.
    HuxPtr<XMemoryStream> beyond = Bytes(Baked(1000000, {1, 2}));
    EXPECT_FALSE(registry.ReadBaked(beyond.Get(), 2)) << "a count beyond the stream";
    EXPECT_EQ(registry.GetBuildingCount(), 2u) << "what was read before the short read stays";
    // Two bytes cannot fill the four-byte count.
    HuxPtr<XMemoryStream> noCount = Bytes({1, 0});
    EXPECT_FALSE(registry.ReadBaked(noCount.Get(), 2));

    // Version 1 succeeds without taking the listed id 5, and still leaves the registry empty.
    HuxPtr<XMemoryStream> old = Bytes(Baked(1, {5}));
    EXPECT_TRUE(registry.ReadBaked(old.Get(), 1));
    EXPECT_EQ(registry.GetBuildingCount(), 0u) << "an older file has no building section";
    EXPECT_TRUE(registry.ReadBaked(nullptr, 2));
}

TEST_F(Buildings, TheSnapshotSectionKeepsFadeAndFlagOfEachBuilding)
{
    for (uint32_t id : {1u, 2u, 4u})
        registry.Add(id);
    registry.SetFadingOut(2, 1);
    // One step brings building 2 to about 0.9 while 1 and 4 stay at 1, so its record can be told
    // from theirs.
    registry.Update(nullptr);

    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    StreamWriter writer;
    ASSERT_EQ(writer.Attach(stream.Get(), 0), S_OK);
    ASSERT_TRUE(registry.WriteState(&writer));
    const uint32_t mark = 2;
    // The records carry no id and the gap at id 3 takes no room: 2 + 15 = 17 bytes. They can only
    // be matched by order, so the reading registry must already hold the same buildings.
    ASSERT_EQ(stream->GetSize(), mark + 3 * 5) << "4 bytes of fade and 1 of flag a building";
    const std::vector<uint8_t> bytes(stream->GetData(), stream->GetData() + stream->GetSize());
    float fade = 0.0f;
    // Building 2 is the second record: its fade starts at byte 7 and its flag is byte 11.
    std::memcpy(&fade, bytes.data() + mark + 5, sizeof(fade));
    EXPECT_EQ(Bits(fade), Bits(registry.GetFade(2)));
    EXPECT_EQ(bytes[mark + 9], 1);

    // Moves the live fade and flag away from the saved ones, so the read below has something to
    // restore.
    registry.SetFadingOut(2, 0);
    registry.Update(nullptr);
    StreamReader reader;
    HuxPtr<XMemoryStream> copy = Bytes(bytes);
    ASSERT_EQ(reader.Attach(copy.Get()), S_OK);
    ASSERT_TRUE(registry.ReadState(&reader));
    EXPECT_EQ(Bits(registry.GetFade(2)), Bits(fade));
    EXPECT_EQ(registry.GetBuilding(2)->m_bFadingOut, 1);

    StreamReader shortReader;
    // Dropping the last byte takes away building 4's flag, and a partly read record must make the
    // whole read fail.
    HuxPtr<XMemoryStream> cut = Bytes(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    ASSERT_EQ(shortReader.Attach(cut.Get()), S_OK);
    EXPECT_FALSE(registry.ReadState(&shortReader));
}
