// Defining types, looking them up by number, and resolving ids through their types' resolvers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../DiagnosticLog.h"
#include "FreshRegistry.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
using TypeIDSystemTest = FreshRegistry;

// One call of DefineType. Number 0 asks for the lowest free number, an expected result of 0 means
// the definition is refused, and diagnostics lists the exact messages in order, empty where the
// call must stay silent.
struct DefineCase
{
    const char* label;
    const char* name;
    const char* description;
    uint32_t family;
    uint32_t number;
    uint16_t expected;
    std::vector<std::string> diagnostics;
};

TEST_F(TypeIDSystemTest, DefineType)
{
    // The cases share one registry, so their order matters: the first automatic request gets 1,
    // and the next gets 2 because 1 is then taken.
    const DefineCase cases[] = {
        {"out of range",
         "Far",
         "d",
         20,
         16000,
         0,
         {"User Trying to define a Type Index Out of Range --> Far 16000"}},
        {"last in range", "Near", "d", 20, 15999, 15999, {}},
        {"already used",
         "Again",
         "d",
         20,
         2012,
         0,
         {"User Trying to define an already used Type index --> Again"}},
        {"lowest free", "Free", "d", 20, 0, 1, {}},
        {"next lowest free", "Free2", "d", 20, 0, 2, {}},
        {"no name", nullptr, "d", 20, 500, 0, {}},
        {"empty name", "", "d", 20, 501, 0, {}},
        {"no description", "N", nullptr, 20, 502, 0, {}},
        {"family 0", "N", "d", 0, 503, 0, {}},
        {"far past the entries",
         "Huge",
         "d",
         20,
         70000,
         0,
         {"User Trying to define a Type Index Out of Range --> Huge 70000"}},
    };
    for (const DefineCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Declared inside the loop so that each case is compared with its own messages only.
        DiagnosticLog log;
        EXPECT_EQ(m_registry->DefineType(c.name, c.description, c.family, nullptr, nullptr, c.number),
                  c.expected);
        EXPECT_EQ(log.Texts(), c.diagnostics);
        for (const DiagnosticLog::Entry& entry : log.Entries())
            EXPECT_TRUE(entry.error);
    }
    // Failures left their entries as they were.
    EXPECT_STREQ(m_registry->GetEntry(2012)->name, "WS_TYPE_NODE_RANDOM");
    // Family 0 marks an entry as undefined, which is why a definition with family 0 is refused.
    // The entry itself exists, so GetEntry returns it rather than null.
    EXPECT_EQ(m_registry->GetEntry(500)->family, 0u);
    EXPECT_EQ(m_registry->GetEntry(15999)->family, 20u);
    EXPECT_STREQ(m_registry->GetEntry(1)->name, "Free");
}

TEST_F(TypeIDSystemTest, LongNamesAndDescriptionsKeep127Characters)
{
    const std::string name(200, 'n');
    const std::string description(300, 'd');
    // Overlong texts are cut, not refused: the call still returns the requested number.
    ASSERT_EQ(m_registry->DefineType(name.c_str(), description.c_str(), 5, nullptr, nullptr, 600), 600);
    // Building a string from the stored text reads up to its terminator, so this also checks that
    // the cut text is terminated.
    EXPECT_EQ(std::string(m_registry->GetEntry(600)->name), name.substr(0, 127));
    EXPECT_EQ(std::string(m_registry->GetEntry(600)->description), description.substr(0, 127));
}

TEST_F(TypeIDSystemTest, AutomaticNumbersRunOutWithoutPassingTheEntries)
{
    // Fill every free number; the pool then has none left and the entries are never overrun.
    uint32_t defined = 0;
    // The loop ends only because an exhausted pool returns 0.
    while (m_registry->DefineType("Filler", "f", 30, nullptr, nullptr, 0) != 0)
        ++defined;
    EXPECT_EQ(defined, XID_TypeIDSystem::kPoolCapacity - 200);
    // Automatic numbers reach 16001, although an explicit request is refused from 16000 upwards.
    EXPECT_EQ(m_registry->GetEntry(16001)->family, 30u);
    EXPECT_EQ(m_registry->GetEntry(XID_TypeIDSystem::kEntryCount), nullptr);
}

TEST_F(TypeIDSystemTest, NumbersWithoutAnEntryGiveNullObjectsAndEmptyTexts)
{
    // 16002 and 65535 lie past the entries, while 8031 is within them but left undefined here.
    for (uint16_t number : {uint16_t(0), uint16_t(16002), uint16_t(65535), uint16_t(8031)})
    {
        SCOPED_TRACE(number);
        const XID id(number, 7);
        EXPECT_EQ(id.GetObject(), nullptr);
        EXPECT_EQ(id.GetDataObject(), nullptr);
        // EXPECT_STREQ tells an empty text from a null pointer, so callers may use the result as a
        // string without a null check.
        EXPECT_STREQ(id.GetTypeName(), "");
        EXPECT_STREQ(id.GetTypeDescription(), "");
    }
    EXPECT_EQ(m_registry->GetEntry(16002), nullptr);
    EXPECT_EQ(m_registry->GetEntry(65535), nullptr);
}

// Records what the mission resolver was asked.
const XID* g_askedObject = nullptr;
// The pointers keep the address of the id passed in, not its value, so a test can tell whether the
// resolver received the caller's own object or a copy.
const XID* g_askedData = nullptr;
// Only the addresses of these two matter: they differ, so an object lookup cannot be mistaken for
// a data lookup.
int g_mission = 0;
int g_missionData = 0;

// The id is recorded before it is judged, so a call that ends in null still leaves a trace. Ids of
// another type and ids with index 0 resolve to null.
void* MissionResolver(const XID* id)
{
    g_askedObject = id;
    return (id->GetType() == 13004 && id->GetIndex() != 0) ? &g_mission : nullptr;
}

void* MissionDataResolver(const XID* id)
{
    g_askedData = id;
    return (id->GetType() == 13004 && id->GetIndex() != 0) ? &g_missionData : nullptr;
}

TEST_F(TypeIDSystemTest, TheOverridePicksTheResolverAndTheIdGoesUnchanged)
{
    m_registry->SetObjectResolver(13004, &MissionResolver);
    m_registry->SetDataResolver(13004, &MissionDataResolver);

    const XID team(13007, 3);
    // These globals outlive a test, so they are cleared before they are checked.
    g_askedObject = g_askedData = nullptr;
    // The override 13004 only chooses which resolver runs. The id still carries type 13007, which
    // the resolver turns down.
    EXPECT_EQ(team.GetObject(13004), nullptr); // the mission resolver sees a team id
    EXPECT_EQ(g_askedObject, &team);
    EXPECT_EQ(team.GetDataObject(13004), nullptr);
    EXPECT_EQ(g_askedData, &team);

    const XID mission(13004, 2);
    EXPECT_EQ(mission.GetObject(), &g_mission);
    EXPECT_EQ(g_askedObject, &mission);
    EXPECT_EQ(mission.GetDataObject(), &g_missionData);
    EXPECT_EQ(XID(13004, 0).GetObject(), nullptr);

    // Type 0 resolves to nothing whatever the index; without an override nothing runs.
    g_askedObject = nullptr;
    EXPECT_EQ(XID(0, 9).GetObject(), nullptr);
    EXPECT_EQ(team.GetObject(), nullptr);
    EXPECT_EQ(g_askedObject, nullptr);

    // A null resolver puts the default back.
    m_registry->SetObjectResolver(13004, nullptr);
    // The same id resolved to g_mission above, so the null here comes from the default resolver.
    EXPECT_EQ(mission.GetObject(), nullptr);
}

TEST(XIDTest, HalvesPackAndCompare)
{
    const XID id(2012, 5);
    EXPECT_EQ(id.GetFull(), 2012u * 65536u + 5u);
    EXPECT_EQ(id.GetType(), 2012);
    EXPECT_EQ(id.GetIndex(), 5);
    EXPECT_TRUE(id == XID(2012, 5));
    EXPECT_TRUE(id != XID(2012, 6));
    EXPECT_TRUE(id != XID(2013, 5));
    XID other;
    EXPECT_EQ(other.GetFull(), 0u);
    // Setting the full value fills both halves at once.
    other.SetFull(0xFFFFFFFFu);
    EXPECT_EQ(other.GetType(), 0xFFFF);
    EXPECT_EQ(other.GetIndex(), 0xFFFF);
}

TEST(XIDTest, PrefabResources)
{
    // The range covers both edges and the gap: 3000, 3002, 3014 and 3015 are not prefab types.
    for (uint16_t type = 3000; type <= 3015; ++type)
    {
        const bool prefab = type == 3001 || (type >= 3003 && type <= 3013);
        EXPECT_EQ(XID(type, 1).IsPrefabResource(), prefab) << type;
    }
    EXPECT_FALSE(XID(2008, 1).IsPrefabResource());
}

TEST(XIDTypeNumbersTest, LegacyNumbers)
{
    struct LegacyCase
    {
        uint32_t legacy;
        uint16_t current;
    };
    // The samples sit where the mapping changes: 4 gives 1004 but 5 gives 2001, and 22 gives 2018
    // but 23 gives 2020, skipping 2019. From 29 on the result is 0, as it is for a current number
    // such as 2019.
    const LegacyCase cases[] = {{0, 0},     {1, 1001},  {4, 1004}, {5, 2001}, {16, 2012}, {22, 2018},
                                {23, 2020}, {28, 2025}, {29, 0},   {999, 0},  {1000, 0},  {2019, 0}};
    for (const LegacyCase& c : cases)
        EXPECT_EQ(XID_TypeNumbers::FromLegacyNumber(c.legacy), c.current) << c.legacy;
    // Being in the legacy range does not promise a mapping: 999 counts as legacy, yet converts to
    // 0 above.
    EXPECT_TRUE(XID_TypeNumbers::IsLegacyNumber(999));
    EXPECT_FALSE(XID_TypeNumbers::IsLegacyNumber(1000));
}
} // namespace
