// Buildings and who is inside them, over fake baked buildings (building b spans world x 100 b to
// 100 b + 99) and fake creatures, with the world's own building records: for a scene, the open
// flags frame by frame, the creatures' shown flags and the tally events. Leaving with the
// timeout, two buildings left in a row, a breach that shows an enemy, a fifth viewer building,
// held-map mode, holding every building, more creatures than slots, the turn's notices, the
// speech on entering and the snapshot block.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "WorldSystem/Buildings/WS_BuildingManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"

using namespace MatchHarness;

namespace
{
// Spots (whole world x) whose building is breached.
std::set<int32_t> g_breached;

class TestBuildings : public BuildingMan
{
public:
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestBuildings); }
    static HuxClass* GetStaticClass();

protected:
    TestBuildings() : BuildingMan(GetStaticClass()) {}
    int32_t GetBuildingAt(const XVector2f& world) const override
    {
        const int32_t b = int32_t(world.x) / 100;
        return world.x >= 100.0f && b <= 7 ? b : 0;
    }
    bool IsSpotBreached(const XVector2f& world, int32_t building) const override
    {
        return building == 0 || g_breached.count(int32_t(world.x)) != 0;
    }
};

class TestSkurl : public Skurl
{
public:
    TestSkurl(int32_t slot, int32_t team) : m_slot(slot), m_team(team) { SetShown(true); }
    XVector2f GetWorldPosition() override { return at; }
    int32_t GetTeamIndex() override { return m_team; }
    int32_t GetSkurlIndex() override { return m_slot; }
    bool IsDead() override { return dead; }
    XVector2f at = {0.0f, 0.0f};
    bool dead = false;

private:
    int32_t m_slot;
    int32_t m_team;
};

class TestSkurls : public SkurlMan
{
public:
    BaseEntity* GetCurrentSkurl(int32_t) override { return current; }
    uint32_t GetCount() const override { return uint32_t(bodies.size()); }
    BaseEntity* GetSkurl(uint32_t index, int32_t) override
    {
        return index < bodies.size() ? bodies[index].Get() : nullptr;
    }
    std::vector<HuxPtr<TestSkurl>> bodies;
    TestSkurl* current = nullptr;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestSkurls); }
    static HuxClass* GetStaticClass();

protected:
    TestSkurls() : SkurlMan(GetStaticClass()) {}
};

class TestTallies : public TallyMan
{
public:
    void OnGameEvent(const TallyGameEvent& e) override
    {
        Record("Tally %d slot %d team %d building %d of %d", e.m_Kind, e.m_SkurlID, e.m_TeamIndex, e.m_BuildingID,
               e.m_BuildingCount);
    }
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestTallies); }
    static HuxClass* GetStaticClass();

protected:
    TestTallies() : TallyMan(GetStaticClass()) {}
};

class TestSpeech : public SkurlSpeechMan
{
public:
    void OnEnterBuilding(int32_t creature, int32_t building) override
    {
        Record("Speech enter %d building %d", creature, building);
    }
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestSpeech); }
    static HuxClass* GetStaticClass();

protected:
    TestSpeech() : SkurlSpeechMan(GetStaticClass()) {}
};

// Landscape-object payloads by handle: owner team, collision group, world x (-1: gone).
class TestPayloads : public PayloadMan
{
public:
    struct Object
    {
        uint32_t handle;
        int32_t team;
        int32_t group;
        float x;
    };
    uint32_t GetListedPayloadCount() override { return uint32_t(objects.size()); }
    uint32_t GetListedPayload(uint32_t i) override
    {
        return i < objects.size() ? objects[i].handle : 0;
    }
    int32_t GetPayloadTeam(uint32_t handle) override { return Find(handle) ? Find(handle)->team : 4; }
    int32_t GetPayloadCollisionGroup(uint32_t handle) override
    {
        return Find(handle) ? Find(handle)->group : 0;
    }
    bool GetPayloadWorldPosition(uint32_t handle, XVector2f* at) override
    {
        const Object* object = Find(handle);
        if (object == nullptr || object->x < 0.0f)
            return false;
        *at = {object->x, 0.0f};
        return true;
    }
    std::vector<Object> objects;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestPayloads); }
    static HuxClass* GetStaticClass();

protected:
    TestPayloads() : PayloadMan(GetStaticClass()) {}

private:
    const Object* Find(uint32_t handle) const
    {
        for (const Object& object : objects)
            if (object.handle == handle)
                return &object;
        return nullptr;
    }
};

HARNESS_FAKE_RECORD(TestBuildings, XEntityClass, BuildingMan, CLSID_BuildingMan)
HARNESS_FAKE_RECORD(TestSkurls, XEntityClass, SkurlMan, CLSID_SkurlMan)
HARNESS_FAKE_RECORD(TestTallies, XEntityClass, TallyMan, CLSID_TallyMan)
HARNESS_FAKE_RECORD(TestSpeech, XEntityClass, SkurlSpeechMan, CLSID_SkurlSpeechMan)
HARNESS_FAKE_RECORD(TestPayloads, XEntityClass, PayloadMan, CLSID_PayloadMan)

HarnessOptions Quiet()
{
    HarnessOptions options;
    options.physics = false;
    options.skurls = false;
    options.commentary = false;
    options.gameVars = "GameVars = { BuildingLeftTimeoutSecs = 0.5; }";
    return options;
}

// Where a creature stands in building b (0 outside), at its own spot k.
float In(int32_t b, int32_t k = 0)
{
    return b == 0 ? 20.0f + float(k) : float(100 * b + 10 + k);
}

class BuildingManTest : public ::testing::Test
{
protected:
    BuildingManTest() : harness(Quiet()) {}
    void SetUp() override
    {
        g_breached.clear();
        WS_BuildingManager& world = WS_System::GetInstance()->GetBuildingManager();
        world.Clear();
        ASSERT_TRUE(world.Initialise(WS_BuildingManager::kDefaultCapacity));
        // Team 0 human (alliance 0), team 1 computer (alliance 1), match type 0.
        MatchSpec::Invalidate();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(2);
        MatchSpec::SetNumAlliances(2);
        for (uint32_t t = 0; t < 2; ++t)
        {
            MatchSpec::SetAllianceTeamCount(t, 1);
            MatchSpec::SetAllianceTeam(t, 0, t);
        }
        MatchSpec::SetTeamAICharacter(1, XString("Brute"));
        MatchSpec::SetMatchType(0);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        skurls = harness.Attach<TestSkurls>(CLSID_SkurlMan);
        tallies = harness.Attach<TestTallies>(CLSID_TallyMan);
        speech = harness.Attach<TestSpeech>(CLSID_SkurlSpeechMan);
        payloads = harness.Attach<TestPayloads>(CLSID_PayloadMan);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        turn->SetCurrentTeam(0);
    }
    void TearDown() override
    {
        WS_System::GetInstance()->GetBuildingManager().Clear();
        g_breached.clear();
    }
    // World buildings 1..n, owned by the alliances given (else none).
    static void Buildings(uint32_t n, std::vector<int32_t> owners = {})
    {
        WS_BuildingManager& world = WS_System::GetInstance()->GetBuildingManager();
        for (uint32_t id = 1; id <= n; ++id)
        {
            ASSERT_EQ(world.Add(id), id);
            world.GetBuilding(id)->m_OwnerAlliance = id <= owners.size() ? owners[id - 1] : -1;
        }
    }
    TestSkurl* Creature(int32_t team, float x)
    {
        skurls->bodies.push_back(HuxPtr<TestSkurl>(new TestSkurl(int32_t(skurls->bodies.size()), team)));
        skurls->bodies.back()->at = {x, 0.0f};
        return skurls->bodies.back().Get();
    }
    // The manager as the round makes it, then the turn starting (hot seat).
    BuildingMan* Start()
    {
        // One manager in the tree at a time: a test that starts again lets the last one go.
        if (buildings)
            TaskMan::DetachChild(harness.root.Get(), buildings.Get());
        buildings = harness.Attach<BuildingMan>(CLSID_BuildingMan);
        TurnServices::Get().Tell(TurnServices::kNotice_BuildingsHotSeat, 0);
        return buildings.Get();
    }
    // The open flags of buildings 1..n and the creatures' shown flags, e.g. "10|011".
    std::string State(uint32_t n) const
    {
        std::string text;
        for (uint32_t id = 1; id <= n; ++id)
            text +=
                WS_System::GetInstance()->GetBuildingManager().GetBuilding(id)->m_bFadingOut != 0 ? '1' : '0';
        text += '|';
        for (const HuxPtr<TestSkurl>& body : skurls->bodies)
            text += body->IsShown() ? '1' : '0';
        return text;
    }
    // The state after each of the frames.
    std::vector<std::string> Run(int frames, uint32_t n)
    {
        std::vector<std::string> states;
        for (int i = 0; i < frames; ++i)
        {
            harness.Frame();
            states.push_back(State(n));
        }
        return states;
    }

    Harness harness;
    ClassSwap buildingSwap{TestBuildings::GetStaticClass(), BuildingMan::GetStaticClass()};
    ClassSwap skurlSwap{TestSkurls::GetStaticClass(), SkurlMan::GetStaticClass()};
    ClassSwap tallySwap{TestTallies::GetStaticClass(), TallyMan::GetStaticClass()};
    ClassSwap speechSwap{TestSpeech::GetStaticClass(), SkurlSpeechMan::GetStaticClass()};
    ClassSwap payloadSwap{TestPayloads::GetStaticClass(), PayloadMan::GetStaticClass()};
    HuxPtr<TestSkurls> skurls;
    HuxPtr<TestTallies> tallies;
    HuxPtr<TestSpeech> speech;
    HuxPtr<TestPayloads> payloads;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<BuildingMan> buildings;
};

TEST_F(BuildingManTest, ALeftBuildingStaysOpenForTheTimeoutThenCloses)
{
    Buildings(2);
    TestSkurl* mine = Creature(0, In(1));
    Creature(1, In(2));
    Start();
    EXPECT_FLOAT_EQ(buildings->GetLeftTimeout(), 0.5f);
    ClearLog();
    // Frame 1 is the turn's reset pass: every creature is looked at, but only the rotating slot
    // (0) has its building looked up, and the slot stays; frame 3 finds the enemy in closed 2.
    EXPECT_EQ(Run(3, 2), (std::vector<std::string>{"10|11", "10|11", "10|10"}));
    mine->at = {In(0), 0.0f};
    // Frame 4 looks at slot 0 again: it has left; half a second later the building closes.
    std::vector<std::string> states = Run(32, 2);
    EXPECT_EQ(states[0], "10|10");
    EXPECT_EQ(buildings->GetLeavingBuilding(), 0);
    EXPECT_EQ(states[29], "10|10");
    EXPECT_EQ(states[31], "00|10");
    EXPECT_EQ(Text(), "Tally 9 slot 0 team 0 building 1 of 2\nTally 10 slot 0 team 0 building 1 of 2\n");
}

TEST_F(BuildingManTest, TimeoutsMissingOrNegativeAreZero)
{
    for (const char* vars : {"GameVars = { }", "GameVars = { BuildingLeftTimeoutSecs = -3.0; }"})
    {
        Harness::SetGameVars(vars);
        EXPECT_EQ(Start()->GetLeftTimeout(), 0.0f) << vars;
    }
    // With no timeout the building closes at the first check after it was left.
    Buildings(1);
    TestSkurl* mine = Creature(0, In(1));
    Start();
    EXPECT_EQ(Run(1, 1), std::vector<std::string>{"1|1"});
    mine->at = {In(0), 0.0f};
    EXPECT_EQ(Run(2, 1), (std::vector<std::string>{"1|1", "0|1"}));
}

TEST_F(BuildingManTest, TwoBuildingsLeftInARowCloseTheFirstAtOnce)
{
    Harness::SetGameVars("GameVars = { BuildingLeftTimeoutSecs = 10.0; }");
    Buildings(2);
    TestSkurl* a = Creature(0, In(1));
    TestSkurl* b = Creature(0, In(2));
    Start();
    EXPECT_EQ(Run(3, 2), (std::vector<std::string>{"10|11", "10|11", "11|11"}));
    a->at = {In(0), 0.0f};
    b->at = {In(0), 0.0f};
    // Slot 0 leaves 1 (its timer runs); slot 1 leaves 2: 1 closes now, 2 at the next check.
    EXPECT_EQ(Run(3, 2), (std::vector<std::string>{"11|11", "01|11", "00|11"}));
}

TEST_F(BuildingManTest, ABreachShowsAnEnemyInAClosedBuilding)
{
    Buildings(3);
    Creature(0, In(0));
    TestSkurl* enemy = Creature(1, In(3, 5));
    Start();
    EXPECT_EQ(Run(4, 3), (std::vector<std::string>{"000|11", "000|11", "000|10", "000|10"}));
    g_breached.insert(int32_t(enemy->at.x));
    EXPECT_EQ(Run(1, 3), std::vector<std::string>{"000|11"});
    // The scan after the blast: the enemy stands in 3 but is not protected there.
    buildings->ScanAllCreatures();
    EXPECT_TRUE(buildings->IsSkurlInBuilding(1));
    EXPECT_FALSE(buildings->IsSkurlProtected(1));
}

TEST_F(BuildingManTest, OnlyFourViewerBuildingsShowTheEnemiesInThem)
{
    struct Case
    {
        int32_t enemyBuilding;
        const char* shown;
    };
    for (const Case& c : {Case{4, "111111"}, Case{5, "111110"}})
    {
        SCOPED_TRACE(c.enemyBuilding);
        skurls->bodies.clear();
        for (int32_t b = 1; b <= 5; ++b)
            Creature(0, In(b));
        Creature(1, In(c.enemyBuilding, 7));
        if (WS_System::GetInstance()->GetBuildingManager().GetBuildingCount() == 0)
            Buildings(5);
        Start();
        // Every creature's building has been looked up once; then a reset pass looks at all.
        Run(6, 5);
        buildings->RequestReset();
        harness.Frame();
        EXPECT_EQ(State(5).substr(6), c.shown);
    }
}

TEST_F(BuildingManTest, HeldMapModeKeepsAFlagPerBuilding)
{
    Buildings(3, {0, 1, 0});
    TestSkurl* mine = Creature(0, In(2));
    Start();
    buildings->EnableHeldMap();
    buildings->SetAllBuildingsHeld(0, false);
    EXPECT_EQ(State(3), "101|1");
    EXPECT_TRUE(buildings->IsBuildingHeldByAlliance(3, 1));
    EXPECT_FALSE(buildings->IsBuildingHeldByAlliance(0, 2));
    // An unknown building is added as not held.
    EXPECT_FALSE(buildings->IsBuildingHeldByAlliance(0, 6));
    buildings->SetBuildingHeld(6, true, true);
    EXPECT_TRUE(buildings->IsBuildingHeldByAlliance(1, 6));
    // Nothing follows the creatures meanwhile.
    EXPECT_EQ(Run(3, 3), (std::vector<std::string>(3, "101|1")));
    mine->at = {In(1), 0.0f};
    buildings->ScanAllCreatures();
    EXPECT_EQ(buildings->GetSkurlBuilding(mine), 2);
    buildings->SetAllBuildingsHeld(1, true);
    EXPECT_EQ(State(3), "101|1");
    EXPECT_TRUE(buildings->IsBuildingHeldByAlliance(0, 2));
    buildings->ClearAllBuildingsHeld();
    EXPECT_EQ(State(3), "000|1");
    buildings->DisableHeldMap();
    buildings->SetBuildingHeld(1, true, false);
    EXPECT_EQ(State(3), "000|1");
    buildings->ScanAllCreatures();
    EXPECT_TRUE(buildings->IsBuildingHeldByAlliance(0, 1));
    EXPECT_FALSE(buildings->IsBuildingHeldByAlliance(1, 1));
    EXPECT_FALSE(buildings->IsBuildingHeldByAlliance(0, 0));
}

TEST_F(BuildingManTest, AnAllianceHoldsAllWithTwoCreaturesInOneBuilding)
{
    struct Case
    {
        const char* name;
        uint32_t buildings;
        std::vector<float> mine;
        int32_t count;
        bool holds;
        bool allIn;
    };
    const Case cases[] = {
        {"two in one, one in the other", 2, {In(1), In(1, 3), In(2)}, 2, true, true},
        {"all in one", 2, {In(1), In(1, 3)}, 1, false, true},
        {"one outside", 2, {In(1), In(2), In(0)}, 2, true, false},
        {"no buildings", 0, {In(1)}, 1, false, true},
        {"no creatures", 2, {}, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Buildings(c.buildings);
        skurls->bodies.clear();
        for (const float x : c.mine)
            Creature(0, x);
        // An enemy in building 2 and a dead one of ours in 3 count for nothing.
        Creature(1, In(2, 5));
        Creature(0, In(3))->dead = true;
        Start();
        EXPECT_EQ(buildings->CountOccupiedBuildings(0), c.count);
        EXPECT_EQ(RoundServices::Get().CountOccupiedBuildings(0), c.count);
        EXPECT_EQ(buildings->DoesAllianceHoldAllBuildings(0), c.holds);
        EXPECT_EQ(buildings->AreAllAllianceSkurlsInBuildings(0), c.allIn);
        EXPECT_EQ(RoundServices::Get().AreAllInBuildings(0), c.allIn);
    }
}

TEST_F(BuildingManTest, CreaturesPastTheSixteenthSlotAreNotFollowed)
{
    Buildings(2);
    for (int i = 0; i < 17; ++i)
        Creature(0, In(0));
    Creature(1, In(1));
    Creature(1, In(2));
    Start();
    Run(20, 2);
    EXPECT_EQ(buildings->FindEnemyInBuilding(0, 1), -1);
    EXPECT_EQ(buildings->FindEnemyInBuilding(0, 0), -1);
    skurls->bodies[3]->at = {In(1), 0.0f};
    buildings->ScanAllCreatures();
    EXPECT_EQ(buildings->FindEnemyInBuilding(1, 1), 3);
    EXPECT_EQ(buildings->FindEnemyInBuilding(0, 1), -1);
}

TEST_F(BuildingManTest, TheTurnMovesTheCurrentCreatureAndItsSpeech)
{
    Buildings(2);
    TestSkurl* mine = Creature(0, In(0));
    Start();
    skurls->current = mine;
    mine->SetActive(true);
    mine->at = {In(2), 0.0f};
    ClearLog();
    harness.Frame();
    EXPECT_EQ(LinesWith("Speech"), std::vector<std::string>{"Speech enter 0 building 2"});
    EXPECT_EQ(buildings->GetSkurlBuilding(mine), 2);
    EXPECT_TRUE(buildings->IsSkurlProtected(0));
    // No team playing: the creature is not followed.
    turn->SetCurrentTeam(-1);
    mine->at = {In(1), 0.0f};
    harness.Frame();
    EXPECT_EQ(buildings->GetSkurlBuilding(mine), 2);
    // The turn's end makes the scan stale; in match type 0 the next turn forgets what was open.
    turn->SetCurrentTeam(0);
    TurnServices::Get().Tell(TurnServices::kNotice_BuildingsTurnEnd, 0);
    EXPECT_EQ(buildings->GetBlock().scanValid, 0);
    harness.Frame();
    EXPECT_EQ(buildings->GetRecordedBuilding(0), 0);
}

TEST_F(BuildingManTest, ViewerPayloadsOpenBuildingsAndShowTheirEnemies)
{
    Buildings(3);
    Creature(0, In(0));
    Creature(1, In(2, 4));
    payloads->objects = {{7, 0, 0, In(2)}, {8, 1, 0, In(3)}, {9, 0, 20, In(1)}};
    Start();
    Run(4, 3);
    // Ours opens 2 and shows the enemy there; theirs and one of group 20 open nothing.
    EXPECT_EQ(State(3), "010|11");
    EXPECT_EQ(buildings->GetPayloadRecords()[0].building, 2);
    // Gone from the list: its record goes, the building is left and closes after the timeout.
    payloads->objects.erase(payloads->objects.begin());
    const std::vector<std::string> states = Run(32, 3);
    // The records change after the creatures in a pass: the enemy is hidden again when its slot
    // next comes round (frame 3); the building waits out the timeout.
    EXPECT_EQ(states[1], "010|11");
    EXPECT_EQ(states[2], "010|10");
    EXPECT_EQ(states[29], "010|10");
    EXPECT_EQ(states[31], "000|10");
    EXPECT_EQ(buildings->GetPayloadRecords()[0].handle, 8u);
}

TEST_F(BuildingManTest, TheSnapshotCarriesTheBlockAndALoadAsksForAReset)
{
    Buildings(1);
    Creature(0, In(1));
    Start();
    const BuildingMan::Block& block = buildings->GetBlock();
    EXPECT_EQ(block.creatureBuilding[0], 1);
    EXPECT_EQ(block.scanValid, 1);
    EXPECT_EQ(block.initial, 0);
    HuxPtr<BaseManager> plain = harness.Attach<BaseManager>(CLSID_BaseManager);
    const uint32_t size = buildings->GetSnapshotSize(0);
    ASSERT_EQ(size, plain->GetSnapshotSize(0) + 132);
    std::vector<uint8_t> bytes(size, 0xAB);
    ASSERT_EQ(buildings->SaveSnapshot(bytes.data()), size);
    EXPECT_EQ(std::memcmp(bytes.data(), &block, 132), 0);
    EXPECT_STREQ(buildings->GetSnapshotFieldName(131), "TestBuildings");
    harness.Frame();
    ASSERT_EQ(State(1), "1|1");
    buildings->PostSnapshotLoad();
    turn->SetCurrentTeam(-1);
    harness.Frame();
    EXPECT_EQ(State(1), "0|1");
    EXPECT_EQ(buildings->GetRecordedBuilding(0), 0);
}
} // namespace

namespace
{
// Who is on the viewer's side: the turn's alliance when it has a human team (match type 0), any
// alliance with a human team otherwise, and on a computer team's turn every human team's
// creature; never a dead one.
TEST_F(BuildingManTest, TheViewersSideFollowsTheMatchTypeAndAComputersTurnShowsTheHumans)
{
    struct Case
    {
        uint32_t matchType;
        int32_t currentTeam;
        int32_t creatureTeam;
        bool dead;
        bool viewer;
    };
    const Case cases[] = {
        {0, 0, 0, false, true},  {0, 0, 1, false, false}, {0, 1, 0, false, true},
        {0, 1, 1, false, false}, {2, 0, 0, false, true},  {2, 0, 1, false, false},
        {2, 1, 0, false, true},  {2, 1, 1, false, false}, {0, 0, 0, true, false},
    };
    Buildings(1);
    Creature(0, In(0));
    Creature(1, In(0));
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.matchType << " turn " << c.currentTeam << " creature "
                                        << c.creatureTeam << (c.dead ? " dead" : ""));
        MatchSpec::BeginEdit();
        MatchSpec::SetMatchType(c.matchType);
        MatchSpec::EndEdit();
        turn->SetCurrentTeam(c.currentTeam);
        TestSkurl* creature = skurls->bodies[size_t(c.creatureTeam)].Get();
        creature->dead = c.dead;
        EXPECT_EQ(buildings->IsViewerCreature(MatchSpec::GetTeamAlliance(uint32_t(c.currentTeam)), creature,
                                              c.creatureTeam,
                                              MatchSpec::GetTeamAlliance(uint32_t(c.creatureTeam))),
                  c.viewer);
        creature->dead = false;
    }
}

// A building counts as taken only when it is a new hold for the alliance: a team-mate walking
// into the building its alliance already holds is told as a leave.
TEST_F(BuildingManTest, EnteringABuildingTheAllianceAlreadyHoldsIsNoNewHold)
{
    Buildings(2);
    Creature(0, In(1));
    TestSkurl* mate = Creature(0, In(0));
    Start();
    Run(4, 2);
    ClearLog();
    mate->at = {In(1, 2), 0.0f};
    Run(4, 2);
    EXPECT_EQ(LinesWith("Tally"), std::vector<std::string>{"Tally 10 slot 1 team 0 building 1 of 2"});
}

// A viewer's creature that walks from one building straight into another opens the second at
// once and leaves the first, which closes after the timeout.
TEST_F(BuildingManTest, WalkingFromOneBuildingIntoAnotherOpensItAndLeavesTheFirst)
{
    Buildings(2);
    TestSkurl* mine = Creature(0, In(1));
    Start();
    EXPECT_EQ(Run(2, 2).back(), "10|1");
    ClearLog();
    mine->at = {In(2), 0.0f};
    EXPECT_EQ(Run(1, 2).back(), "11|1");
    EXPECT_EQ(buildings->GetLeavingBuilding(), 1);
    EXPECT_EQ(buildings->GetRecordedBuilding(0), 2);
    EXPECT_EQ(LinesWith("Tally"), std::vector<std::string>{"Tally 9 slot 0 team 0 building 2 of 2"});
    const std::vector<std::string> states = Run(32, 2);
    EXPECT_EQ(states.front(), "11|1");
    EXPECT_EQ(states.back(), "01|1");
}

// Coming back into a building before its timer ran out keeps it open: the timer is cleared.
TEST_F(BuildingManTest, ComingBackBeforeTheTimeoutKeepsTheBuildingOpen)
{
    Buildings(1);
    TestSkurl* mine = Creature(0, In(1));
    Start();
    EXPECT_EQ(Run(2, 1).back(), "1|1");
    mine->at = {In(0), 0.0f};
    Run(10, 1);
    ASSERT_EQ(buildings->GetLeavingBuilding(), 1);
    mine->at = {In(1, 4), 0.0f};
    EXPECT_EQ(Run(1, 1).back(), "1|1");
    EXPECT_EQ(buildings->GetLeavingBuilding(), 0);
    EXPECT_EQ(buildings->GetCloseTime(), 0.0f);
    EXPECT_EQ(Run(40, 1), std::vector<std::string>(40, "1|1"));
}
} // namespace
