// The fort-mode set-up against a fort theme of our own: two land prefabs (one with a fort root,
// a spawn zone, one land object of each kind, a building and a "Banner" engine object; one with
// two fort roots), a template with fort roots at locations 0, 1 and 2, and the lobby answered by
// a fake of the game's services.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/PrefabTestKit.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Nodes/WS_SGNodeFortRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeLandObject.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodeSkurlSpawnZone.h"
#include "WorldSystem/Random/WS_FortSetupServices.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "XBase/XDefaultStorage.h"
#include "XMath/XMatrix4.h"
#include "ios/XDefaultIOSStorage.h"

using namespace PrefabTest;

namespace
{
// Node type numbers for the entries written below; the typed lookups in the tests find a node when
// its number creates the class that the lookup asks for.
constexpr uint16_t kFortRoot = 2023;
constexpr uint16_t kSpawnZone = 2024;
constexpr uint16_t kHUXObject = 2018;

// Gives a bare member without braces, so callers can put other members in front of it with a
// comma, as the spawn zone does with its bounds and NamedObject with its name.
std::string At(float x, float y)
{
    return "\"m_Translation\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"z\": 0}";
}

// The node index and the location are separate numbers: the world template gives nodes 1, 2 and 3
// the locations 0, 1 and 2, so WorldRoot(1) is the root of location 0.
std::string FortRootEntry(uint16_t index, uint32_t location, float x, float y)
{
    return Entry(kFortRoot, index, "WS_SGNodeFortRoot", "{\"m_nFortLocationIndex\": " + std::to_string(location) + "}",
                 At(x, y));
}

// Kind and crate type together identify the object later: Kinds() reads a record back as kind * 10
// + crate, so kind 3 with crate 3 shows as 33.
std::string LandObjectEntry(uint16_t index, int kind, int crate, float x)
{
    return Entry(kLandObject, index, "WS_SGNodeLandObject",
                 "{\"eType\": " + std::to_string(kind) + ", \"nCrateType\": " + std::to_string(crate) + "}",
                 At(x, 40.0f));
}

// The name goes among the entry's general members and not into the class member, which stays
// empty; Banners() picks its nodes by this name.
std::string NamedObject(uint16_t index, const char* name, float x)
{
    return Entry(kHUXObject, index, "WS_RSGNodeHUXObject", "{}", std::string("\"m_Name\": \"") + name + "\", " + At(x, 60.0f));
}

// The lobby as a test sets it.
struct FakeLobby : WS_FortSetupServices
{
    // The player number in each of the two fort slots; -1 leaves a slot empty.
    int32_t slots[2] = {0, 1};
    std::map<int32_t, int32_t> alliance = {{0, 0}, {1, 1}};
    std::map<int32_t, int32_t> extra;
    // Index into forts for each player. A player without an entry gets 0, so both players build
    // "FortRed" unless a test says otherwise.
    std::map<int32_t, uint32_t> fort;
    // These must equal the names given to AddLand, since a name is all that links a lobby choice
    // to a land prefab.
    std::vector<std::string> forts = {"FortRed", "FortTwin"};
    bool session = false;
    std::map<int32_t, bool> ai;
    std::map<int32_t, std::string> gamerImage, localImage;

    void GetFortPlayers(int32_t (&players)[2]) override
    {
        players[0] = slots[0];
        players[1] = slots[1];
    }
    // The count test keeps a player without an entry apart from one in alliance 0: operator[]
    // alone would insert 0, while the tests need -1 for "no alliance".
    int32_t GetPlayerAlliance(int32_t p) override { return alliance.count(p) ? alliance[p] : -1; }
    uint32_t GetPlayerFortIndex(int32_t p) override { return fort.count(p) ? fort[p] : 0; }
    int32_t GetPlayerFortExtraType(int32_t p) override { return extra.count(p) ? extra[p] : 0; }
    bool GetFortName(uint32_t index, XString& name) override
    {
        // An index past the list fails and leaves name untouched, which is how a test asks for a
        // fort that does not exist.
        if (index >= forts.size())
            return false;
        name = forts[index].c_str();
        return true;
    }
    bool IsInSession() override { return session; }
    // A player without an entry yields an empty name, which stands for a picture that is not
    // cached; the generator is then expected to fall back to a "ProfileImageAI" picture.
    XString GetPlayerGamerImageName(int32_t p) override { return XString(gamerImage[p].c_str()); }
    bool IsPlayerAI(int32_t p) override { return ai[p]; }
    XString GetLocalPlayerImageName(int32_t p) override { return XString(localImage[p].c_str()); }
};

struct Banner
{
    std::string file, picture, texture;
    // The texture is compared first, so sorted banners come out with "Qyv1" before "Qyv2".
    // Expected lists have to be written in that order.
    bool operator<(const Banner& o) const { return std::tie(texture, file, picture) < std::tie(o.texture, o.file, o.picture); }
    bool operator==(const Banner& o) const { return file == o.file && picture == o.picture && texture == o.texture; }
};

// The fort theme joins the resources already started (the generator's tests keep theirs for the
// whole run) and leaves again after each test.
class FortSetup : public ::testing::Test
{
protected:
    // Also called by hand for each row of the table test, so it must work on a world and resource
    // tables that are already set up.
    void SetUp() override
    {
        ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
        if (!World().IsInitialised())
            World().Initialise();
        World().Clear();
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        m_resources = WSRM_System::GetInstance();
        // Tables that already have storage are kept, because other tests in the same run may still
        // be using the resources in them.
        if (WSRM_Manager* table = m_resources->GetManager(kLand); table == nullptr || !table->HasStorage())
            m_resources->CreateKindTables();
        // The fort root stands at (30, -10), away from the origin, so a placement that ignored it
        // would show. The zone's bounds have fractions so that the conversion to whole numbers can
        // be checked, and two crates of different type check that the crate type is matched as
        // well as the kind.
        const std::vector<std::string> red = {
            FortRootEntry(1, 0, 30.0f, -10.0f),
            Entry(kSpawnZone, 2, "WS_SGNodeSkurlSpawnZone", "{}",
                  "\"m_Bounds\": {\"Left\": -20, \"Top\": 15.7, \"Right\": 20.9, \"Bottom\": -15.3}, " + At(-60.0f, 5.0f)),
            LandObjectEntry(3, 0, 0, -40.0f), LandObjectEntry(4, 1, 0, -20.0f), LandObjectEntry(5, 2, 0, 0.0f),
            LandObjectEntry(6, 3, 3, 20.0f), LandObjectEntry(7, 3, 1, 40.0f),
            PrefabEntry(kBuilding, 8, XID()),
            NamedObject(9, "Banner", 10.0f), NamedObject(10, "Flag", 12.0f)};
        // Has two fort roots and no engine objects, so a test can tell this fort from "FortRed" by
        // the lack of a banner or flag.
        const std::vector<std::string> twin = {FortRootEntry(1, 0, 10.0f, 0.0f), FortRootEntry(2, 1, -10.0f, 0.0f),
                                               Entry(kSpawnZone, 3, "WS_SGNodeSkurlSpawnZone", "{}", At(5.0f, 5.0f))};
        AddLand(Document(red), "FortRed");
        AddLand(Document(twin), "FortTwin");
        ASSERT_TRUE(World().SerialiseIn(NodeTest::Parse(Document({FortRootEntry(1, 0, -1000.0f, 100.0f), FortRootEntry(2, 1, 1000.0f, 100.0f),
                                        FortRootEntry(3, 2, 0.0f, 0.0f)})),
                                       nullptr, nullptr));
        // Final positions come from this update; without it the generator would place forts by
        // roots whose positions had not been worked out.
        UpdateWorld();
        // The services keep a pointer to a member of this fixture, so TearDown has to take it out
        // before the fixture is destroyed.
        WS_FortSetupServices::Install(&lobby);
    }
    void TearDown() override
    {
        WS_FortSetupServices::Install(nullptr);
        // The world goes before the land resources, so that no placed prefab node is left standing
        // on a resource being removed.
        World().Clear();
        for (const XID& id : m_added)
            m_resources->GetManager(kLand)->Remove(id);
        // Needed because the table test runs SetUp and TearDown repeatedly on one fixture object;
        // ids left here would be removed a second time.
        m_added.clear();
    }
    // A land prefab of that name whose file holds the text, read into memory.
    void AddLand(const std::string& text, const char* name)
    {
        const std::string file = std::string(name) + ".lnd";
        m_folder.Write(file, text);
        WSRM_Resource* resource = m_resources->CreateResource(XID(kLand, 0));
        ASSERT_NE(resource, nullptr);
        // The id is read back from the created resource and not taken from the one passed in,
        // because TearDown removes resources by it.
        m_added.push_back(*resource->GetID());
        resource->SetName(name);
        resource->SetFileName((m_folder.Path() + "/" + file).c_str());
        ASSERT_TRUE(resource->Load());
    }
    // Recomputes the world matrices from an identity parent. Call it after moving a node and
    // before reading final positions or world bounds.
    void UpdateWorld()
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        World().UpdateEditor(nullptr, true, identity, 0.0f);
    }
    static WS_SceneGraph& World() { return WS_System::GetInstance()->GetWorldSceneGraph(); }
    static WS_WorldInfo& Info() { return WS_System::GetInstance()->GetWorldInfo(); }
    static WS_RandomGenerator* Generator() { return WS_RandomGenerator::GetInstance(); }
    WS_SGNodeFortRoot* WorldRoot(uint16_t index) { return dynamic_cast<WS_SGNodeFortRoot*>(World().GetNode(index)); }
    // The fort prefabs placed in the world, in slot order.
    std::vector<WS_SGNodeBase*> Forts()
    {
        std::vector<WS_SGNodeBase*> out;
        for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
            if (WS_SGNodeBase* node = World().GetNode(i); node != nullptr && node->GetXIDType() == kPrefab)
                out.push_back(node);
        return out;
    }
    // The walk also reaches nodes inside the placed forts. "Flag" is passed over by name, and
    // sorting makes the result independent of the order of the walk.
    std::vector<Banner> Banners()
    {
        std::vector<Banner> out;
        WS_Utility::ExecuteOnWorldSceneGraph<WS_RSGNodeHUXObject>([&](WS_RSGNodeHUXObject* node) {
            if (std::string(node->GetName()) == "Banner")
                out.push_back({node->GetHUXFilename(), node->GetPictureName(), node->GetReplacedTextureName()});
        });
        std::sort(out.begin(), out.end());
        return out;
    }
    // Keeps the order of the records, so an expected list must have the same order as well as the
    // same content.
    static std::vector<int> Kinds(uint32_t side)
    {
        std::vector<int> kinds;
        for (const LandObjectData& record : *Info().GetFortLandObjects(side))
            kinds.push_back(record.m_eType * 10 + record.m_nCrateType);
        return kinds;
    }

    FakeLobby lobby;
    WSRM_System* m_resources = nullptr;
    TempDir m_folder;
    std::vector<XID> m_added;
};
} // namespace

TEST_F(FortSetup, TheLobbysChoicesDecideLocationsSidesExtrasAndBanners)
{
    struct Case
    {
        // Shown with any failure in the row, since all rows share the same checks.
        const char* name;
        int32_t slots[2];
        std::map<int32_t, int32_t> alliance;
        std::map<int32_t, int32_t> extra;
        std::map<int32_t, bool> ai;
        bool session;
        // Per location: built, side recorded.
        bool built[2];
        // -1 does not by itself mean an empty location: "empty slot" expects it for a location
        // without a fort, "outside 0 and 1" for a built one whose player has no alliance. Hence
        // the separate built flags.
        int32_t side[2];
        // Per side 0 and 1: spawn rectangles and land objects (kind * 10 + crate type).
        size_t rects[2];
        std::vector<int> kinds[2];
        // Sorted as Banners() returns them. The colour in the file name follows the alliance, red
        // for 0 and blue for 1, and the banner of location 1 ends in "_F"; in "session" alliance 1
        // holds location 0, so blue comes without the ending and red with it.
        std::vector<Banner> banners;
    };
    // In the first row player 0 asks for extra type 1 and gets the object of kind 0, crate 0: 0 *
    // 10 + 0 = 0. Player 1 asks for type 4 and gets kind 3 with crate 3, which is 33; the crate of
    // type 1 in the same fort would read 31 and must not appear.
    const Case cases[] = {
        {"in order", {0, 1}, {{0, 0}, {1, 1}}, {{0, 1}, {1, 4}}, {}, false, {true, true}, {0, 1}, {1, 1},
         {{0}, {33}},
         {{"IO_FortsBanner_Red_01", "ProfileImageAI1", "UI_Trans_Emis_Qyv1"},
          {"IO_FortsBanner_Blue_01_F", "ProfileImageAI2", "UI_Trans_Emis_Qyv2"}}},
        // Player 1 in the first slot: player 0 takes it, and the lists change sides; banners do not.
        {"swapped", {1, 0}, {{0, 0}, {1, 1}}, {{0, 2}, {1, 3}}, {}, false, {true, true}, {0, 1}, {1, 1},
         {{20}, {10}},
         {{"IO_FortsBanner_Red_01", "ProfileImageAI1", "UI_Trans_Emis_Qyv1"},
          {"IO_FortsBanner_Blue_01_F", "ProfileImageAI2", "UI_Trans_Emis_Qyv2"}}},
        // An empty first slot moves too: the second fort has no player.
        {"empty slot", {-1, -1}, {{0, 0}}, {{0, 0}}, {}, false, {true, false}, {0, -1}, {0, 1}, {{}, {}},
         {{"IO_FortsBanner_Red_01", "ProfileImageAI1", "UI_Trans_Emis_Qyv1"}}},
        // No alliance option (-1) and a bigger lobby's alliance 2: no lists, banners without a file.
        {"outside 0 and 1", {0, 1}, {{1, 2}}, {{0, 1}, {1, 1}}, {{1, true}}, false, {true, true}, {-1, 2}, {0, 0},
         {{}, {}},
         {{"", "ProfileImageAI1", "UI_Trans_Emis_Qyv1"}, {"", "ProfileImageAI2", "UI_Trans_Emis_Qyv2"}}},
        // In a session the gamers' pictures; with none cached the fallback.
        {"session", {0, 1}, {{0, 1}, {1, 0}}, {}, {{1, true}}, true, {true, true}, {1, 0}, {1, 1}, {{}, {}},
         {{"IO_FortsBanner_Blue_01", "Pic0", "UI_Trans_Emis_Qyv1"},
          {"IO_FortsBanner_Red_01_F", "ProfileImageAI2", "UI_Trans_Emis_Qyv2"}}},
    };
    for (const Case& c : cases)
    {
        // The test framework has already run SetUp once, so each row takes that state down first;
        // the last row is taken down by the framework.
        SCOPED_TRACE(c.name);
        // Each row on a fresh world and theme.
        TearDown();
        SetUp();
        lobby.slots[0] = c.slots[0];
        lobby.slots[1] = c.slots[1];
        lobby.alliance = c.alliance;
        lobby.extra = c.extra;
        lobby.ai = c.ai;
        lobby.session = c.session;
        // Both sources are filled in a session, so "Pic0" on the banner proves that the gamer
        // picture wins over the local one. Outside a session the gamer picture stays and the local
        // one is cleared, so the expected fallback proves that the gamer picture is not used
        // there.
        lobby.gamerImage = {{0, "Pic0"}};
        lobby.localImage = {{0, "Local0"}};
        if (!c.session)
            lobby.localImage.clear();

        Generator()->GenerateFortMode(&World());

        EXPECT_TRUE(Info().IsFortModeDataReady());
        for (uint32_t location = 0; location < 2; ++location)
        {
            EXPECT_EQ(Info().IsFortLocationBuilt(location), c.built[location]) << location;
            EXPECT_EQ(Info().GetFortLocationSide(location), c.side[location]) << location;
        }
        // The lists exist per side, not per location, so a fort whose side is neither 0 nor 1 adds
        // nothing to either of them.
        for (uint32_t side = 0; side < 2; ++side)
        {
            EXPECT_EQ(Info().GetFortSpawnRects(side)->size(), c.rects[side]) << side;
            EXPECT_EQ(Kinds(side), c.kinds[side]) << side;
        }
        EXPECT_EQ(Banners(), c.banners);
        // The root of location 2 gets no fort.
        EXPECT_EQ(Forts().size(), (c.built[0] ? 1u : 0u) + (c.built[1] ? 1u : 0u));
    }
}

TEST_F(FortSetup, AFortIsPlacedByItsOwnRootAndItsListsTakeWorldPositions)
{
    // Extra type 4 selects the crate of type 3, giving side 0 one land object whose position can
    // be checked.
    lobby.extra = {{0, 4}};
    Generator()->GenerateFortMode(&World());
    ASSERT_EQ(Forts().size(), 2u);
    WS_SGNodeBase* red = Forts()[0];
    // A copy, because the fort is moved to the origin further down. The checks on rectangles and
    // land objects come before that move, as they compare records with where the nodes stand now.
    const XVector3f placed = red->GetTranslation();

    std::vector<WS_SGNodeFortRoot*> inner;
    WS_Utility::CollectNodesTypeIfActive(red, inner);
    ASSERT_EQ(inner.size(), 1u);
    const XVector3f target = WorldRoot(1)->GetFinalPos();

    std::vector<WS_SGNodeSkurlSpawnZone*> zones;
    WS_Utility::CollectNodesTypeIfActive(red, zones);
    ASSERT_EQ(zones.size(), 1u);
    const XRect_T<float> bounds = zones[0]->GetWorldBounds();
    const WS_WorldInfo::FortSpawnRect& rect = (*Info().GetFortSpawnRects(0))[0];
    // The cast cuts towards zero: an edge at 130.7 becomes 130 and one at -1069.1 becomes -1069,
    // where rounding would give 131 and flooring -1070.
    EXPECT_EQ(rect.left, static_cast<int32_t>(bounds.left));
    EXPECT_EQ(rect.top, static_cast<int32_t>(bounds.top));
    EXPECT_EQ(rect.right, static_cast<int32_t>(bounds.right));
    EXPECT_EQ(rect.bottom, static_cast<int32_t>(bounds.bottom));

    std::vector<WS_SGNodeLandObject*> objects;
    WS_Utility::CollectNodesTypeIfActive(red, objects);
    const auto crate = std::find_if(objects.begin(), objects.end(), [](WS_SGNodeLandObject* o) {
        return o->GetLandObjectData()->m_eType == 3 && o->GetLandObjectData()->m_nCrateType == 3;
    });
    ASSERT_NE(crate, objects.end());
    ASSERT_EQ(Info().GetFortLandObjects(0)->size(), 1u);
    const LandObjectData& record = (*Info().GetFortLandObjects(0))[0];
    // The record must hold the world position, not the object's place inside the prefab, which is
    // (20, 40).
    EXPECT_EQ(record.m_Position.x, (*crate)->GetFinalPos().x);
    EXPECT_EQ(record.m_Position.y, (*crate)->GetFinalPos().y);

    std::vector<WS_SGNodePrefabBuilding*> buildings;
    WS_Utility::CollectNodesTypeIfActive(red, buildings);
    ASSERT_EQ(buildings.size(), 1u);
    // Each fort's buildings take the alliance of the player it was built for: 0 in the first fort,
    // 1 in the second.
    EXPECT_EQ(buildings[0]->GetOwnerAlliance(), 0);
    std::vector<WS_SGNodePrefabBuilding*> blueBuildings;
    WS_Utility::CollectNodesTypeIfActive(Forts()[1], blueBuildings);
    ASSERT_EQ(blueBuildings.size(), 1u);
    EXPECT_EQ(blueBuildings[0]->GetOwnerAlliance(), 1);

    // The translation is the world root's position less the fort root's position in the fort
    // placed at the origin.
    red->SetTranslation(XVector3f{0.0f, 0.0f, 0.0f});
    UpdateWorld();
    const XVector3f offset = inner[0]->GetFinalPos();
    // Compared bit for bit, so the placement has to be this same float subtraction. With the
    // template's numbers, x is -1000 - 30 = -1030 and y is 100 - (-10) = 110.
    EXPECT_EQ(NodeTest::Bits(placed.x), NodeTest::Bits(target.x - offset.x));
    EXPECT_EQ(NodeTest::Bits(placed.y), NodeTest::Bits(target.y - offset.y));
}

TEST_F(FortSetup, AFortHoldingTwoRootsIsPlacedWithoutAnOffset)
{
    lobby.fort = {{0, 1}, {1, 7}}; // fort 7 is missing: fort 0
    Generator()->GenerateFortMode(&World());
    ASSERT_EQ(Forts().size(), 2u);
    const XVector3f target = WorldRoot(1)->GetFinalPos();
    // With two roots neither is taken as the anchor, so the fort's origin lands on the world root
    // itself, x = -1000; subtracting the first root's 10 would give -1010.
    EXPECT_EQ(Forts()[0]->GetTranslationX(), target.x);
    EXPECT_EQ(Forts()[0]->GetTranslationY(), target.y);
    std::vector<WS_RSGNodeHUXObject*> none;
    WS_Utility::CollectNodesTypeIfActive(Forts()[0], none);
    EXPECT_TRUE(none.empty());
    std::vector<WS_RSGNodeHUXObject*> redObjects;
    WS_Utility::CollectNodesTypeIfActive(Forts()[1], redObjects);
    // The banner and the flag show that the second player's fort is "FortRed", the one at index 0.
    EXPECT_EQ(redObjects.size(), 2u);
}

TEST_F(FortSetup, AJoiningPlayerGetsTheFreeLocationForTheOtherAlliance)
{
    // The fixture does not itself clear the fort data, which belongs to the world system and
    // outlives a test, so the taken and free locations are set from scratch here.
    Info().ClearFortData();
    // Location 0 is recorded as taken by side 1 and location 1 as free. This is a record without a
    // placed fort, which is why one fort is expected after the call and not two.
    Info().SetFortLocation(0, 1, 1);
    Info().SetFortLocation(1, 0, -1);
    lobby.alliance = {{0, 1}, {1, 0}};
    Generator()->AssignFreeFortLocation(&World());
    EXPECT_TRUE(Info().IsFortLocationBuilt(1));
    EXPECT_EQ(Info().GetFortLocationSide(1), 0);
    ASSERT_EQ(Forts().size(), 1u);
    EXPECT_EQ(Info().GetFortSpawnRects(0)->size(), 1u);
    // Player 1 (alliance 0) is the one placed: the banner is blue's picture of player 2.
    EXPECT_EQ(Banners(), (std::vector<Banner>{{"IO_FortsBanner_Red_01_F", "ProfileImageAI2", "UI_Trans_Emis_Qyv2"}}));

    // Both taken: nothing more.
    Generator()->AssignFreeFortLocation(&World());
    EXPECT_EQ(Forts().size(), 1u);
}

TEST_F(FortSetup, WithNoLocationTakenTheJoiningPlayerGetsAllianceZero)
{
    Info().ClearFortData();
    Info().SetFortLocation(0, 0, -1);
    Info().SetFortLocation(1, 0, -1);
    Generator()->AssignFreeFortLocation(&World());
    EXPECT_EQ(Info().GetBuiltFortLocationCount(), 1u);
    // Either location may be chosen when both are free, so the test looks up which one was built
    // and checks the side there.
    const uint32_t location = Info().IsFortLocationBuilt(0) ? 0 : 1;
    EXPECT_EQ(Info().GetFortLocationSide(location), 0);
    EXPECT_EQ(Forts().size(), 1u);
}

TEST_F(FortSetup, WithoutTheGamesServicesNoFortIsBuilt)
{
    // Replaces the lobby that SetUp installed.
    WS_FortSetupServices::Install(nullptr);
    Generator()->GenerateFortMode(&World());
    EXPECT_FALSE(Info().IsFortLocationBuilt(0));
    EXPECT_FALSE(Info().IsFortLocationBuilt(1));
    EXPECT_TRUE(Forts().empty());
    // The data still counts as ready although nothing was built, so readiness must not be read as
    // a sign that forts exist.
    EXPECT_TRUE(Info().IsFortModeDataReady());
}
