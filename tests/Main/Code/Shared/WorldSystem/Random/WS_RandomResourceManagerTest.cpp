// The random resource manager over the test theme's registered databases: instances and their
// limit, the full world graph, the least-used order (the unique 9999, the one-less tie rule), a
// group with a candidate that is no prefab, the prefab nodes it makes by resource type, and the
// texture queue's time budget against a slow bind, the world's zones a generation keeps, and the
// decorations of placed pieces a new piece covers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RandomLevelKit.h"
#include "WorldSystem/Nodes/WS_SGNodeDressing.h"
#include "WorldSystem/Nodes/WS_SGNodeExclusion.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMatrix4.h"

using namespace RandomKit;

namespace
{
class RandomResources : public RandomLevels
{
public:
    static WS_RandomResourceManager& Manager() { return Generator()->GetResourceManager(); }
    static RandomResourceDef Def(const char* name)
    {
        RandomResourceDef def;
        def.m_Filename = name;
        return def;
    }
    static WS_SGNodePrefabRandom* Instance(const char* name)
    {
        return Manager().GetRandomPrefab(kGroupKind, "testland", Def(name), false, false, false, false);
    }
};
} // namespace

TEST_F(RandomResources, ADatabaseHandsOutSeventyFiveInstancesInTheWorldGraphAndTakesThemBack)
{
    std::vector<WS_SGNodePrefabRandom*> instances;
    for (int i = 0; i < 75; ++i)
    {
        WS_SGNodePrefabRandom* instance = Instance("group_a");
        ASSERT_NE(instance, nullptr) << i;
        EXPECT_EQ(instance->GetID()->GetType(), 2015);
        EXPECT_EQ(WS_System::GetInstance()->GetWorldSceneGraph().GetNode(instance->GetID()->GetIndex()), instance);
        instances.push_back(instance);
    }
    EXPECT_EQ(Instance("group_a"), nullptr);
    EXPECT_EQ(Manager().GetResolvedRandomPrefabCount(), 75u);

    // Given back: it leaves the world graph; a node not handed out changes nothing.
    const uint16_t index = instances[10]->GetID()->GetIndex();
    Manager().ReleaseRandomPrefab("testland", Def("group_a"), instances[10]);
    EXPECT_EQ(WS_System::GetInstance()->GetWorldSceneGraph().GetNode(index), nullptr);
    EXPECT_EQ(Manager().GetResolvedRandomPrefabCount(), 74u);
    Manager().ReleaseRandomPrefab("testland", Def("group_a"), instances[10]);
    EXPECT_EQ(Manager().GetResolvedRandomPrefabCount(), 74u);
    EXPECT_NE(Instance("group_a"), nullptr);

    // Never registered, or unspecified: nothing.
    EXPECT_EQ(Instance("group_z"), nullptr);
    EXPECT_EQ(Instance(""), nullptr);
    Manager().ReleaseAllRandomPrefabs();
    EXPECT_EQ(Manager().GetResolvedRandomPrefabCount(), 0u);
    EXPECT_EQ(WS_System::GetInstance()->GetWorldSceneGraph().GetUID().GetOptimizedLoopMax(), 1u);
}

TEST_F(RandomResources, AFullWorldGraphGivesNoInstance)
{
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    // Every index the pool hands out is taken.
    while (world.GetUID().PeekNextID() != 0)
        world.GetUID().AllocateID();
    EXPECT_EQ(Instance("group_a"), nullptr);
    EXPECT_EQ(Manager().GetResolvedRandomPrefabCount(), 0u);
    world.Initialise();
}

TEST_F(RandomResources, PrefabNodesAreMadeByResourceType)
{
    struct Row
    {
        uint32_t type;
        uint32_t resource;
        uint16_t nodeType; // 0: none
    };
    const Row rows[] = {
        {kGroupKind, Full(kGroupKind, 20), 2015},
        {kLandKind, Full(kLandKind, 11), 2008},
        {kBuildingKind, Full(kBuildingKind, 14), 0},
        {kGroupKind, 0, 0},
        {kGroupKind, Full(kGroupKind, 99), 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.resource);
        XID id;
        id.SetFull(row.resource);
        WS_SGNodeBase* node = WS_RandomResourceManager::CreatePrefabNode(row.type, id, {5.0f, 6.0f});
        if (row.nodeType == 0)
        {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetID()->GetType(), row.nodeType);
        EXPECT_EQ(node->GetTranslation2D().x, 5.0f);
        EXPECT_EQ(node->GetTranslation2D().y, 6.0f);
        EXPECT_NE(dynamic_cast<WS_SGNodePrefab*>(node)->GetLocalSceneGraph()->GetRootNode(), nullptr);
        delete node;
    }
}

TEST_F(RandomResources, AUniqueCandidateShownCountsNineThousandNineHundredAndNinetyNineAndComesLast)
{
    WS_RandomNumberGenerator::GetInstance()->SetWorldSeed(5);
    // Pieces of group_b until one shows the unique candidate.
    WS_SGNodePrefabRandom* unique = nullptr;
    for (int i = 0; i < 10 && unique == nullptr; ++i)
    {
        WS_SGNodePrefabRandom* piece = Instance("group_b");
        ASSERT_NE(piece, nullptr);
        for (int k = 0; k <= i % 3; ++k)
            piece->ResolveRandom();
        if (piece->GetActiveNodeID() == Full(kLandKind, 15))
            unique = piece;
    }
    ASSERT_NE(unique, nullptr);
    // The probe shows another candidate (the one shown at the end counts one less).
    WS_SGNodePrefabRandom* probe = Instance("group_b");
    ASSERT_TRUE(probe->ResolveRandom());
    if (probe->GetActiveNodeID() == Full(kLandKind, 15))
    {
        ASSERT_TRUE(probe->ResolveRandom());
    }
    WS_RandomResourceManager::IdFrequencies ids;
    const std::vector<ItemFrequency> order = Manager().BuildItemFrequencies(probe, ids);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back().m_ID, Full(kLandKind, 15));
    EXPECT_EQ(order.back().m_Frequency, WS_RandomResourceManager::kUniqueFrequency);
}

TEST_F(RandomResources, TheCandidateShownAtTheEndCountsOneLessAndWinsTheTie)
{
    // One placed piece besides the probe, both of group_a (two candidates in context 0).
    WS_SGNodePrefabRandom* other = Instance("group_a");
    ASSERT_TRUE(other->ResolveRandom());
    WS_SGNodePrefabRandom* probe = Instance("group_a");
    ASSERT_TRUE(probe->ResolveRandom());
    const uint32_t shown = probe->GetActiveNodeID();
    WS_RandomResourceManager::IdFrequencies ids;
    const std::vector<ItemFrequency> order = Manager().BuildItemFrequencies(probe, ids);
    ASSERT_EQ(order.size(), 2u);
    // The count walked every candidate once and came back to the one shown first.
    EXPECT_EQ(probe->GetActiveNodeID(), shown);
    const uint32_t otherShows = other->GetActiveNodeID();
    // Every candidate counts the probe once and the other piece where it shows; the shown one
    // has one less.
    for (const ItemFrequency& entry : order)
    {
        const uint32_t expected = 1 + (entry.m_ID == otherShows ? 1 : 0) - (entry.m_ID == shown ? 1 : 0);
        EXPECT_EQ(entry.m_Frequency, expected) << std::hex << entry.m_ID;
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // Least used first: SelectLeastUsedResource with 0 ends on entry 0's candidate or one as
    // little used.
    Manager().SelectLeastUsedResource(probe, 0);
    {
        WS_RandomResourceManager::IdFrequencies again;
        const std::vector<ItemFrequency> now = Manager().BuildItemFrequencies(probe, again);
        EXPECT_EQ(again[probe->GetActiveNodeID()], now.front().m_Frequency);
    }
}

TEST_F(RandomResources, AGroupWithACandidateThatIsNoPrefabEndsItsCountsAndChoices)
{
    WS_SGNodePrefabRandom* piece = Instance("group_c");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetRandomResourceCount(), 0u);
    piece->ResolveRandom();
    EXPECT_EQ(piece->GetRandomResourceCount(), 2u);
    WS_RandomResourceManager::IdFrequencies ids;
    for (int round = 0; round < 4; ++round)
    {
        Manager().BuildItemFrequencies(piece, ids);
        Manager().SelectLeastUsedResource(piece, 0);
        Manager().SelectLeastUsedResource(piece, 5);
    }
    EXPECT_LE(Manager().CountPlacedWithActiveID(Full(kLandKind, 11)), 1u);
}

namespace
{
int g_binds = 0;

// A bind that takes 7 ms.
void* SlowLoad(WSRM_Resource* resource)
{
    ++g_binds;
    std::this_thread::sleep_for(std::chrono::milliseconds(7));
    auto* texture = static_cast<WSRM_Texture*>(resource);
    texture->SetSize(32, 32);
    texture->SetAPIHandle(reinterpret_cast<HMetalTexture*>(texture));
    return texture;
}
} // namespace

TEST_F(RandomResources, NoTextureStepBindsPastItsTwentyMilliseconds)
{
    EXPECT_FALSE(Manager().ProcessPendingTextures());
    // The theme's textures released, then queued again with a slow bind.
    Manager().ReleaseThemeResources("testland");
    WSRM_System::GetInstance()->SetAssetCallbacks(kTextureKind, &SlowLoad, nullptr, nullptr, 1);
    Manager().LoadThemeTextures("testland", false);
    ASSERT_GT(Manager().GetPendingTextureCount(), 0u);
    int calls = 0;
    int total = 0;
    while (true)
    {
        g_binds = 0;
        if (!Manager().ProcessPendingTextures())
            break;
        ++calls;
        total += g_binds;
        // Binds start only while less than 20 ms have passed: at 0, 7 and 14 ms at the most.
        EXPECT_LE(g_binds, 3);
    }
    // One per texture of the theme that no other node still holds (all four in a run of its own).
    EXPECT_GE(total, 1);
    EXPECT_GE(calls, 1);
    InstallTextureCallbacks();
}

// A theme registered again makes its databases again, deleting their originals, whose textures
// may still wait in the binding queue: they leave it with them, and the queue binds only the
// textures of the originals that stand.
TEST_F(RandomResources, ADatabaseMadeAgainTakesItsQueuedTexturesWithIt)
{
    Manager().LoadThemeTextures("testland", false);
    const uint32_t queued = Manager().GetPendingTextureCount();
    ASSERT_GT(queued, 0u);
    Generator()->RegisterTheme("testland");
    EXPECT_EQ(Manager().GetPendingTextureCount(), 0u) << "every queued texture was of an original made again";
    Manager().LoadThemeTextures("testland", false);
    EXPECT_EQ(Manager().GetPendingTextureCount(), queued);
    while (Manager().ProcessPendingTextures())
    {
    }
}

namespace
{
// The piece shows the candidate of that prefab index, at (x, y), its world transforms current.
bool ShowAt(WS_SGNodePrefabRandom* piece, uint16_t prefab, float x, float y)
{
    for (uint32_t i = 0; i < 4 && piece->GetActiveNodeID() != Full(kLandKind, prefab); ++i)
        piece->ResolveRandom();
    piece->SetTranslation(x, y);
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    piece->__ED_Update(kWSDirty_All, true, identity, 0.0f);
    return piece->GetActiveNodeID() == Full(kLandKind, prefab);
}

// Where the first T the piece shows ends up in the world.
template <class T> XVector3f FirstAt(WS_SGNodePrefabRandom* piece)
{
    std::vector<T*> found;
    WS_Utility::CollectNodesTypeIfActive(piece->GetCurrentlyActiveNode(), found);
    return found.empty() ? XVector3f{} : found.front()->GetFinalPos();
}

// The piece moved so that the corner of its first Mine lies on the other piece's first Theirs.
template <class Mine, class Theirs>
bool MoveOnto(WS_SGNodePrefabRandom* piece, uint16_t prefab, WS_SGNodePrefabRandom* other)
{
    if (!ShowAt(piece, prefab, 0.0f, 0.0f))
        return false;
    const XVector3f target = FirstAt<Theirs>(other);
    const XVector3f mine = FirstAt<Mine>(piece);
    return ShowAt(piece, prefab, target.x - mine.x, target.y - mine.y);
}

// body(zoned, piece) once without and once with the level's index kept: zoned shows the green
// candidate (an exclusion zone 200 above its texture) at the origin, piece is a second piece of
// the same group; both go back to their database after.
template <class Body> void KeptAndNot(Body&& body)
{
    for (const bool kept : {false, true})
    {
        SCOPED_TRACE(kept ? "kept" : "not kept");
        RandomResources::Manager().KeepLevelZones(kept);
        WS_SGNodePrefabRandom* zoned = RandomResources::Instance("group_a");
        WS_SGNodePrefabRandom* piece = RandomResources::Instance("group_a");
        ASSERT_TRUE(ShowAt(zoned, 12, 0.0f, 0.0f));
        body(zoned, piece);
        RandomResources::Manager().ReleaseAllRandomPrefabs();
    }
    RandomResources::Manager().KeepLevelZones(false);
}
} // namespace

// What a generation keeps of the world's zones between tests: a zone switched off or a piece
// that left the world no longer counts, one that came back counts again; the same answers as a
// test that keeps nothing.
TEST_F(RandomResources, KeptZonesAreJudgedAsTheWorldStandsAtEachTest)
{
    KeptAndNot([](WS_SGNodePrefabRandom* zoned, WS_SGNodePrefabRandom* piece) {
        ASSERT_TRUE((MoveOnto<WS_SGNodeTexture, WS_SGNodeExclusion>(piece, 11, zoned)));
        EXPECT_FALSE(Manager().CheckFittingWorldExclusionZones(piece, nullptr));
        // Ignoring the piece that holds the zone, or its shown candidate, lets the piece in.
        EXPECT_TRUE(Manager().CheckFittingWorldExclusionZones(piece, zoned));
        EXPECT_TRUE(Manager().CheckFittingWorldExclusionZones(piece, zoned->GetCurrentlyActiveNode()));

        zoned->GetCurrentlyActiveNode()->SetActive(false);
        EXPECT_TRUE(Manager().CheckFittingWorldExclusionZones(piece, nullptr));
        zoned->GetCurrentlyActiveNode()->SetActive(true);
        EXPECT_FALSE(Manager().CheckFittingWorldExclusionZones(piece, nullptr));

        // The zone's piece leaves; a piece in its place shows no zone.
        Manager().ReleaseRandomPrefab("testland", Def("group_a"), zoned);
        EXPECT_TRUE(Manager().CheckFittingWorldExclusionZones(piece, nullptr));
        WS_SGNodePrefabRandom* plain = Instance("group_a");
        ASSERT_TRUE(ShowAt(plain, 11, 0.0f, 0.0f));
        EXPECT_TRUE(Manager().CheckFittingWorldExclusionZones(piece, nullptr));

        // The piece's own zone over a texture of the level.
        ASSERT_TRUE((MoveOnto<WS_SGNodeExclusion, WS_SGNodeTexture>(piece, 12, plain)));
        EXPECT_FALSE(Manager().CheckFittingWorldExclusionZones(piece, nullptr));
        EXPECT_TRUE(Manager().CheckFittingWorldExclusionZones(piece, plain));
    });
}

// A piece turned so that only its texture's corner reaches into a zone beside it is still kept
// out; unturned, the same place fits. The tests a fitting passes over must never be ones that
// would have met.
TEST_F(RandomResources, ATextureTurnedIntoAZoneByItsCornerAloneStillDoesNotFit)
{
    KeptAndNot([](WS_SGNodePrefabRandom* zoned, WS_SGNodePrefabRandom* piece) {
        std::vector<WS_SGNodeExclusion*> zones;
        WS_Utility::CollectNodesTypeIfActive(zoned->GetCurrentlyActiveNode(), zones);
        ASSERT_FALSE(zones.empty());
        const WS_SGNodeExclusion* zone = zones.front();
        for (const float angle : {45.0f, 0.0f})
        {
            SCOPED_TRACE(angle);
            // The shown candidate turned: its content takes its angle as the world angle.
            ASSERT_TRUE(ShowAt(piece, 11, 0.0f, 0.0f));
            piece->GetCurrentlyActiveNode()->SetAngle(angle);
            ASSERT_TRUE(ShowAt(piece, 11, 0.0f, 0.0f));
            std::vector<WS_SGNodeTexture*> textures;
            WS_Utility::CollectNodesTypeIfActive(piece->GetCurrentlyActiveNode(), textures);
            ASSERT_EQ(textures.size(), 1u);
            WS_SGNodeTexture* texture = textures.front();
            ASSERT_EQ(texture->GetGlobalAngle(), angle);
            ASSERT_NE(texture->GetTextureResource(), nullptr);
            // Beside the zone, further than both half widths, nearer than the turned corner.
            const float gap = zone->GetWidth() / 2.0f + texture->GetWidth() * 0.6f;
            const XVector3f at = texture->GetFinalPos();
            const XVector3f target = zone->GetFinalPos();
            ASSERT_TRUE(ShowAt(piece, 11, target.x + gap - at.x, target.y - at.y));
            EXPECT_EQ(Manager().CheckFittingWorldExclusionZones(piece, nullptr), angle == 0.0f);
        }
    });
}

namespace
{
// The decorations the piece shows in walk order, each as kind, on or off, shown or hidden (an
// engine object by its own visibility, the others by the node's invisible mark).
std::string Decorations(WS_SGNodePrefabRandom* piece)
{
    std::string text;
    WS_Utility::ExecuteOnNodesType<WS_SGNodeBase>(
        piece->GetCurrentlyActiveNode(),
        [&text](WS_SGNodeBase* node)
        {
            const char* kind = nullptr;
            bool shown = !node->IsInvisible();
            if (auto* object = dynamic_cast<WS_RSGNodeHUXObject*>(node))
            {
                kind = "object";
                shown = object->IsVisible();
            }
            else if (dynamic_cast<WS_RSGNodeParticle*>(node) != nullptr)
                kind = "particle";
            else if (dynamic_cast<WS_SGNodeDressing*>(node) != nullptr)
                kind = "dressing";
            if (kind == nullptr)
                return;
            text += std::string(text.empty() ? "" : ", ") + kind + (node->isActive() ? " on " : " off ") +
                    (shown ? "shown" : "hidden");
        });
    return text;
}
} // namespace

// A new piece takes away the decorations its texture covers of the pieces drawn at its render
// priority or below it, and of no piece drawn in front of it or out of its reach; decorations
// already switched off are left as they are.
TEST_F(RandomResources, ANewPieceHidesTheDecorationsItCoversOfPiecesAtItsPriorityOrBelow)
{
    const std::string untouched =
        "object on shown, particle on shown, dressing on shown, object off shown, particle off shown";
    const std::string hidden =
        "object off hidden, particle off hidden, dressing off hidden, object off shown, particle off shown";
    struct Row
    {
        const char* name;
        uint32_t priority;
        float y;
        bool hides;
    };
    // The new piece is drawn at priority 10, over the decorations of the pieces at y 0.
    const Row rows[] = {
        {"equal", 10, 0.0f, true},
        {"below", 4, 0.0f, true},
        {"in front", 11, 0.0f, false},
        {"out of reach", 10, 1000.0f, false},
    };
    for (const bool kept : {false, true})
    {
        SCOPED_TRACE(kept ? "kept" : "not kept");
        Manager().KeepLevelZones(kept);
        std::vector<WS_SGNodePrefabRandom*> decorated;
        for (const Row& row : rows)
        {
            WS_SGNodePrefabRandom* piece = Instance("group_d");
            ASSERT_NE(piece, nullptr);
            ASSERT_TRUE(ShowAt(piece, kDecoratedCandidate, 0.0f, row.y));
            piece->SetRenderPriority(row.priority, false);
            ASSERT_EQ(Decorations(piece), untouched) << row.name;
            decorated.push_back(piece);
        }
        WS_SGNodePrefabRandom* cover = Instance("group_a");
        ASSERT_TRUE((MoveOnto<WS_SGNodeTexture, WS_RSGNodeHUXObject>(cover, 11, decorated.front())));
        cover->SetRenderPriority(10, false);
        Manager().HideOverlappedObjects(cover);
        for (size_t i = 0; i < decorated.size(); ++i)
            EXPECT_EQ(Decorations(decorated[i]), rows[i].hides ? hidden : untouched) << rows[i].name;

        // Once hidden a decoration is switched off: a second cover finds nothing more to take.
        Manager().HideOverlappedObjects(cover);
        EXPECT_EQ(Decorations(decorated.front()), hidden);
        Manager().ReleaseAllRandomPrefabs();
    }
    Manager().KeepLevelZones(false);
}
