// The world's share of a game snapshot: nothing before the start-up, the sections in their
// order each only after the one before succeeded, and a world read back writes the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverLog.h"
#include "WorldStateBytes.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
typedef std::vector<std::string> Steps;

// A snapshot writer whose stream takes nothing.
class RefusingWriter final : public StreamWriter
{
public:
    HRESULT Write(const void*, uint32_t) override { return E_FAIL; }
};

using WorldStateBytes::Written;

bool Read(WS_System& world, const std::vector<uint8_t>& bytes)
{
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    StreamReader reader;
    EXPECT_EQ(reader.Attach(stream.Get()), S_OK);
    return world.ReadState(&reader);
}

const Steps kAllSections = {"runtime graph state", "buildings state", "destruction state"};

class WorldState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Initialise(3, "data:", 0));
        WS_BuildingManager& buildings = world.GetBuildingManager();
        for (uint32_t id : {1u, 3u, 6u})
            ASSERT_EQ(buildings.Add(id), id);
        buildings.SetFadingOut(3, 1);
        buildings.SetFadingOut(6, 1);
        world.Update(0.1f);
        world.Update(0.1f);
        buildings.SetFadingOut(6, 0);
        log.Clear();
    }
    WS_System world;
    DriverLog log;
};
} // namespace

TEST(WorldStateUnstarted, NothingIsWrittenOrReadBeforeTheStartUp)
{
    WS_System world;
    DriverLog log;
    RefusingWriter writer;
    EXPECT_TRUE(world.WriteState(&writer)) << "no runtime graph yet";
    StreamReader reader;
    EXPECT_TRUE(world.ReadState(&reader));
    EXPECT_TRUE(log.TakeSteps().empty());
}

TEST_F(WorldState, AWorldReadBackWritesTheSameBytes)
{
    const std::vector<uint8_t> first = Written(world);
    EXPECT_EQ(log.TakeSteps(), kAllSections);
    EXPECT_EQ(first.size(), (4800u + 4u + 8u) + (4u + 4u) + 2u + 3u * 5u + 8u)
        << "the run-time graph without listed triggers, the event system's length and empty sequence count, the "
           "mark, fade and flag of three buildings, then the destruction's counter and empty queue";

    // The world moves on, then goes back to the snapshot.
    world.Update(0.1f);
    world.GetBuildingManager().SetFadingOut(1, 1);
    ASSERT_NE(Written(world), first);
    log.Clear();
    ASSERT_TRUE(Read(world, first));
    EXPECT_EQ(log.TakeSteps(), kAllSections);
    EXPECT_EQ(Written(world), first);
}

TEST_F(WorldState, AFailingSectionStopsTheOnesAfterIt)
{
    RefusingWriter writer;
    EXPECT_FALSE(world.WriteState(&writer));
    EXPECT_EQ(log.TakeSteps(), Steps({"runtime graph state", "buildings state"}));

    // Cut into the buildings' bytes, before the destruction's counter and empty queue.
    std::vector<uint8_t> cut = Written(world);
    cut.resize(cut.size() - 8 - 1);
    log.Clear();
    EXPECT_FALSE(Read(world, cut));
    EXPECT_EQ(log.TakeSteps(), Steps({"runtime graph state", "buildings state"}));
}
