// The fort-mode set-up of the level generator: both forts built from the players' choices, the
// free fort given to a joining player, and the forts' banners.
#include <cstdio>
#include <cstring>
#include <vector>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeFortRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeLandObject.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodeSkurlSpawnZone.h"
#include "WorldSystem/Random/GlobalRandInfo.h"
#include "WorldSystem/Random/WS_FortSetupServices.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
// Also bounds the index into the two-entry player array of GenerateFortMode, so the two must
// agree.
constexpr uint32_t kFortLocations = WS_WorldInfo::kFortLocationCount;

// The graph's fort roots of locations 0 and 1, in slot order.
std::vector<WS_SGNodeFortRoot*> CollectFortRoots(WS_SceneGraph* graph)
{
    // The list is complete before a caller starts on it, so nodes created while a fort is built
    // cannot join the caller's loop.
    std::vector<WS_SGNodeFortRoot*> roots;
    for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
        if (auto* root = dynamic_cast<WS_SGNodeFortRoot*>(graph->GetNode(i));
            root != nullptr && root->GetFortLocationIndex() < kFortLocations)
            roots.push_back(root);
    return roots;
}

int32_t AllianceOf(WS_FortSetupServices* services, int32_t player)
{
    // -1 stands for no alliance, whether the services or the player are absent.
    return services != nullptr && player != -1 ? services->GetPlayerAlliance(player) : -1;
}

// The land prefab resource of that name.
XID FindLandPrefab(const XString& name)
{
    WSRM_Manager* prefabs = WSRM_System::GetInstance()->GetManager(g_XIDTypeNumbers.RM_TYPE_PREFAB);
    if (prefabs == nullptr || name.IsEmpty())
        return XID();
    // The first exact, case-sensitive match wins. An empty id is the answer when nothing matches,
    // and LoadFortPrefab passes it on to the load as it is.
    for (uint32_t i = 0; i < prefabs->GetLoopMax(); ++i)
        if (const WSRM_Resource* prefab = prefabs->GetAt(i);
            prefab != nullptr && prefab->GetID()->GetType() == g_XIDTypeNumbers.RM_TYPE_PREFAB_LAND &&
            prefab->GetName() != nullptr && std::strcmp(prefab->GetName(), static_cast<const char*>(name)) == 0)
            return *prefab->GetID();
    return XID();
}

XString DefaultPicture(int32_t player)
{
    char text[32];
    // Picture names count from 1: player 0 gets ProfileImageAI1. The longest result, 14 letters,
    // 11 characters of number and the terminator, fits the buffer.
    std::snprintf(text, sizeof(text), "ProfileImageAI%d", player + 1);
    return XString(text);
}
} // namespace

bool WS_RandomGenerator::IsFortExtraLandObject(const LandObjectData& record, int32_t extraType)
{
    return record.IsKeptForFortExtra(extraType);
}

bool WS_RandomGenerator::ReadFortSlots(int32_t (&players)[2])
{
    // Without services both slots stay -1, which ends as players 0 and -1 with true returned.
    players[0] = players[1] = -1;
    if (WS_FortSetupServices* services = WS_FortSetupServices::Get())
        services->GetFortPlayers(players);
    if (players[0] == 0)
        return false;
    // The old first entry moves over before it is overwritten. Slots 2 and 0 become 0 and 2, and
    // true is returned; slots 0 and 1 stay as they are, and false is returned.
    players[1] = players[0];
    players[0] = 0;
    return true;
}

void WS_RandomGenerator::GenerateFortMode(WS_SceneGraph* graph)
{
    g_GlobalRandInfo.Reset();
    WS_WorldInfo& info = WS_System::GetInstance()->GetWorldInfo();
    // Both locations start as not built with alliance -1, so one that has no root in the graph
    // still reads as free afterwards.
    info.ClearFortData();
    for (uint32_t location = 0; location < kFortLocations; ++location)
        info.SetFortLocation(location, 0, -1);

    int32_t players[2];
    const bool swapped = ReadFortSlots(players);
    if (graph != nullptr)
        for (WS_SGNodeFortRoot* root : CollectFortRoots(graph))
        {
            const uint32_t location = root->GetFortLocationIndex();
            const int32_t player = players[location];
            const int32_t alliance = AllianceOf(WS_FortSetupServices::Get(), player);
            const bool built = SetupFort(root, player, alliance, location, swapped);
            // The alliance is recorded unswapped, and also when no fort was built; the first value
            // is what tells a taken location from a free one.
            info.SetFortLocation(location, built ? 1 : 0, alliance);
        }

    Generate();
    info.SetFortModeDataReady(true);
}

WS_SGNodeBase* WS_RandomGenerator::LoadFortPrefab(WS_SceneGraph* graph, int32_t player)
{
    WS_FortSetupServices* services = WS_FortSetupServices::Get();
    if (services == nullptr)
        return nullptr;
    XString name;
    // A player whose fort index has no name falls back to the name of fort 0.
    if (!services->GetFortName(services->GetPlayerFortIndex(player), name) && !services->GetFortName(0, name))
        return nullptr;
    auto* prefab = dynamic_cast<WS_SGNodePrefab*>(
        graph->CreateNode(g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB, 0, nullptr, true, true));
    if (prefab == nullptr)
        return nullptr;
    // A fort whose prefab does not load stays an empty fort node.
    prefab->LoadLocal(FindLandPrefab(name));
    return prefab;
}

bool WS_RandomGenerator::SetupFort(WS_SGNodeFortRoot* root, int32_t player, int32_t alliance, uint32_t location,
                                   bool swapped)
{
    WS_SceneGraph* graph = root != nullptr ? root->GetSceneGraph() : nullptr;
    if (graph == nullptr || player == -1)
        return false;
    WS_SGNodeBase* fort = LoadFortPrefab(graph, player);
    if (fort == nullptr)
        return false;
    // Swapping turns 0 into 1 and 1 into 0; 2 or -1 passes through. The lists and buildings below
    // use this side, the banners the unswapped alliance.
    const int32_t side = swapped && (alliance == 0 || alliance == 1) ? 1 - alliance : alliance;

    // The fort is first put at the origin and mirrored there, so that the final position of its
    // inner root, read below, is the offset from the fort's own origin with the mirroring
    // included.
    fort->SetTranslation(XVector3f{0.0f, 0.0f, 0.0f});
    const bool mirrored = location == 1;
    if (mirrored)
        fort->MirrorX();
    UpdateWorldTransforms(fort);

    std::vector<WS_SGNodeFortRoot*> inner;
    WS_Utility::CollectNodesTypeIfActive(fort, inner);
    // Exactly one inner fort root serves as the anchor; with none or several the fort's origin is
    // used. An anchor at x 100 and a target at x 1000 give a translation of 900, which brings the
    // anchor onto the root.
    const XVector3f offset = inner.size() == 1 ? inner[0]->GetFinalPos() : XVector3f{0.0f, 0.0f, 0.0f};
    const XVector3f target = root->GetFinalPos();
    fort->SetTranslation(XVector3f{target.x - offset.x, target.y - offset.y, target.z - offset.z});
    // Needed a second time: the zone bounds and object positions read below must be those of the
    // final place.
    UpdateWorldTransforms(fort);

    WS_WorldInfo& info = WS_System::GetInstance()->GetWorldInfo();
    // Alliances other than 0 and 1 have no fort lists: their zones and extras are dropped.
    const auto listSide = static_cast<uint32_t>(side);
    std::vector<WS_SGNodeSkurlSpawnZone*> zones;
    WS_Utility::CollectNodesTypeIfActive(fort, zones);
    for (WS_SGNodeSkurlSpawnZone* zone : zones)
    {
        const XRect_T<float> bounds = zone->GetWorldBounds();
        info.AddFortSpawnRect(listSide, bounds.left, bounds.top, bounds.right, bounds.bottom);
    }

    // No null test is needed: LoadFortPrefab returns a node only when the services exist.
    const int32_t extraType = WS_FortSetupServices::Get()->GetPlayerFortExtraType(player);
    std::vector<WS_SGNodeLandObject*> objects;
    WS_Utility::CollectNodesTypeIfActive(fort, objects);
    for (WS_SGNodeLandObject* object : objects)
    {
        LandObjectData* record = object->GetLandObjectData();
        if (!IsFortExtraLandObject(*record, extraType))
            continue;
        const XVector3f position = object->GetFinalPos();
        // The node's own record takes the final x and y before it is added to the list; records
        // that do not match the extra choice are left unchanged.
        record->m_Position = {position.x, position.y};
        info.AddFortLandObject(listSide, *record);
    }

    std::vector<WS_SGNodePrefabBuilding*> buildings;
    WS_Utility::CollectNodesTypeIfActive(fort, buildings);
    // Unlike the lists, buildings take any side, including 2 or -1.
    for (WS_SGNodePrefabBuilding* building : buildings)
        building->SetOwnerAlliance(side);

    std::vector<WS_RSGNodeHUXObject*> banners;
    WS_Utility::CollectNodesTypeIfActive(fort, banners);
    for (WS_RSGNodeHUXObject* banner : banners)
        if (banner->GetName() != nullptr && std::strcmp(banner->GetName(), "Banner") == 0)
            SetupFortBanner(banner, player, alliance, mirrored);
    return true;
}

void WS_RandomGenerator::SetupFortBanner(WS_RSGNodeHUXObject* banner, int32_t player, int32_t alliance,
                                         bool mirrored)
{
    if (banner == nullptr)
        return;
    // Compared unsigned: -1 takes the last colour, which has no file.
    const uint32_t colour = static_cast<uint32_t>(alliance) > 3u ? 3u : static_cast<uint32_t>(alliance);
    // Alliance 0 is red and 1 is blue; 2 and above get an empty file name.
    banner->SetHUXFilename(colour == 0 ? "IO_FortsBanner_Red_01" : colour == 1 ? "IO_FortsBanner_Blue_01" : "");

    XString picture;
    if (WS_FortSetupServices* services = WS_FortSetupServices::Get())
    {
        // In a session the gamer image is used for any player, so the AI test matters only outside
        // one.
        if (services->IsInSession())
            picture = services->GetPlayerGamerImageName(player);
        else if (services->IsPlayerAI(player))
            picture = DefaultPicture(player);
        else
            picture = services->GetLocalPlayerImageName(player);
    }
    // Catches each way of ending without a picture, missing services included.
    if (picture.IsEmpty())
        picture = DefaultPicture(player);

    if (mirrored)
        banner->MirrorX();
    banner->SetTextureOverride(static_cast<const char*>(picture), mirrored ? "UI_Trans_Emis_Qyv2" : "UI_Trans_Emis_Qyv1");
}

void WS_RandomGenerator::AssignFreeFortLocation(WS_SceneGraph* graph)
{
    if (graph == nullptr)
        return;
    WS_WorldInfo& info = WS_System::GetInstance()->GetWorldInfo();
    int32_t taken = -1;
    WS_SGNodeFortRoot* free = nullptr;
    for (WS_SGNodeFortRoot* root : CollectFortRoots(graph))
    {
        const uint32_t location = root->GetFortLocationIndex();
        if (info.IsFortLocationBuilt(location))
        {
            taken = static_cast<int32_t>(location);
            continue;
        }
        // The search goes on until a taken location is known too, as its alliance is needed below.
        // With both free, the last root in slot order is used; with both taken, none is left and
        // nothing happens.
        free = root;
        if (taken != -1)
            break;
    }
    if (free == nullptr)
        return;
    // With no fort taken there is no alliance to differ from: the joining player takes 0.
    const int32_t takenAlliance = taken != -1 ? info.GetFortLocationSide(static_cast<uint32_t>(taken)) : -1;
    // A taken alliance of 0 gives 1; 1 or -1 gives 0.
    const int32_t alliance = takenAlliance != 0 ? 0 : 1;

    int32_t players[2];
    const bool swapped = ReadFortSlots(players);
    WS_FortSetupServices* services = WS_FortSetupServices::Get();
    int32_t player = -1;
    bool found = false;
    for (const int32_t entry : players)
    {
        const int32_t entryAlliance = AllianceOf(services, entry);
        if (entryAlliance == -1)
            continue;
        // Remembered even when the alliance matches the taken one, so that the fallback below can
        // avoid this player.
        player = entry;
        if (entryAlliance != takenAlliance)
        {
            found = true;
            break;
        }
    }
    // No slot holds a player of another alliance, so the lowest index from 0 to 3 that differs
    // from the remembered player is taken: 0 gives 1, while 2 or -1 gives 0.
    if (!found)
        for (int32_t i = 0; i < 4; ++i)
            if (i != player)
            {
                player = i;
                break;
            }
    const uint32_t location = free->GetFortLocationIndex();
    SetupFort(free, player, alliance, location, swapped);
    // Recorded unswapped, as in GenerateFortMode, because a later call compares it with the
    // alliances the services report.
    info.SetFortLocation(location, 1, alliance);
}
