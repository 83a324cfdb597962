// The level generator's generation job: random starts, their chains of pieces, the fitting of
// each piece at its predecessor's branch node, depth order, then dressing and decals.
#include <algorithm>
#include <cstring>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodePlacement.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeRandomStart.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Random/GlobalRandInfo.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMatrix4.h"
#include "XMath/XVector4.h"

namespace
{
constexpr float kSearchFloor = 0.5f;
// This is a cosine: a unit direction counts as along an axis when it lies within about 41 degrees
// of it. The bound is above cos 45 (about 0.707), so such a direction matches at most one axis and
// a diagonal matches none.
constexpr double kAxisRule = 0.75;
constexpr float kNoSubZ = 1e-9f;

// A chain running (1, 0) searches the next piece for a placement node with direction (-1, 0), so
// the piece joins on by the side turned to its predecessor.
XVector2f Reversed(const XVector2f& v)
{
    return {-v.x, -v.y};
}

double Dot(const XVector2f& v, double x, double y)
{
    return static_cast<double>(v.x) * x + static_cast<double>(v.y) * y;
}
} // namespace

// A null argument, or a node that has a parent, updates every root. The identity passed as the
// outer transform is right only for a node without a parent, which is why the short path tests for
// that.
void WS_RandomGenerator::UpdateWorldTransforms(WS_SGNodeBase* moved)
{
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    // Only the piece being placed moves (pieces are top-level nodes of the world graph), so its
    // subtree is all that can change; the whole world is brought up to date once per generation.
    if (moved != nullptr && moved->GetParent() == nullptr)
    {
        moved->__ED_Update(kWSDirty_All, true, identity, 0.0f);
        return;
    }
    WS_Utility::ForEachRoot(&WS_System::GetInstance()->GetWorldSceneGraph(), [&](WS_SGNodeBase* root) {
        root->__ED_Update(kWSDirty_All, true, identity, 0.0f);
    });
}

// For a positive v the result is a whole number from -v to v - 1. With v = 10 the span is 20, so r
// = 37 gives 17 - 10 = 7, and 10 itself is never drawn. A span of 0 has to return early because r
// % 0 is undefined.
float WS_RandomGenerator::DrawAngle(uint32_t r, int32_t v)
{
    // 2v from a file's range: formed in 64 bits, taken as the unsigned span it stands for.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(v) * 2);
    if (span == 0)
        return static_cast<float>(-static_cast<int64_t>(v));
    return static_cast<float>(static_cast<int64_t>(r % span) - static_cast<int64_t>(v));
}

// Types other than random starts pass on visibility alone; a start passes only until it is in
// m_ProcessedStarts. That is what lets the repeated walk in Generate run out of work and end.
bool WS_RandomGenerator::EnterStart(WS_SGNodeBase* node)
{
    if (!node->isActive() || node->IsInvisible())
        return false;
    const auto& done = GetInstance()->m_ProcessedStarts;
    return node->GetXIDType() != g_XIDTypeNumbers.WS_TYPE_NODE_RANDOM_START ||
           std::find(done.begin(), done.end(), node) == done.end();
}

bool WS_RandomGenerator::EnterShown(WS_SGNodeBase* node)
{
    return node->isActive() && !node->IsInvisible();
}

void WS_RandomGenerator::OnStart(WS_SGNodeBase* node)
{
    auto* start = dynamic_cast<WS_SGNodeRandomStart*>(node);
    if (start == nullptr)
        return;
    GetInstance()->ProcessRandomStart(start);
    // The start is recorded whatever ProcessRandomStart did, even if the map was too small or no
    // piece was placed, so it is not tried again on the next pass.
    GetInstance()->m_ProcessedStarts.push_back(start);
}

void WS_RandomGenerator::OnDressing(WS_SGNodeBase* node)
{
    GetInstance()->ResolveDressingNode(node);
}

void WS_RandomGenerator::OnDecal(WS_SGNodeBase* node)
{
    GetInstance()->ResolveDecalNode(node);
}

void WS_RandomGenerator::Generate()
{
    g_GlobalRandInfo.Reset();
    m_ResourceManager.KeepLevelZones(true);
    // Later updates touch only the piece being placed, so all other nodes need current world
    // positions before the first start is read.
    UpdateWorldTransforms(nullptr);
    // Pieces placed in one pass can bring random starts of their own.
    while (WS_Utility::RLGExecuteOnWorldSceneGraphIf(g_XIDTypeNumbers.WS_TYPE_NODE_RANDOM_START, &OnStart, &EnterStart))
    {
    }
    // Dressing and decals wait until no start is left, so that markers brought in by placed pieces
    // are in the graph when these walks run.
    WS_Utility::RLGExecuteOnWorldSceneGraphIf(g_XIDTypeNumbers.WS_TYPE_NODE_DRESSING, &OnDressing, &EnterShown);
    WS_Utility::RLGExecuteOnWorldSceneGraphIf(g_XIDTypeNumbers.WS_TYPE_NODE_DECAL, &OnDecal, &EnterShown);
    m_ResourceManager.KeepLevelZones(false);
}

// Places the origin piece, then gives the last piece of each chain to the next chain as its
// predecessor, so the chains form one continuous line. A null piece at any point ends the start;
// pieces already placed stay.
void WS_RandomGenerator::ProcessRandomStart(WS_SGNodeRandomStart* start)
{
    if (start->GetRandomMapSize() > m_MapSize)
        return;
    g_GlobalRandInfo.m_pStart = start;
    g_GlobalRandInfo.m_BranchTolerance = start->GetBranchNodeTolerance();
    g_GlobalRandInfo.m_PlacementTolerance = start->GetPlacementNodeTolerance();
    WS_SGNodePrefabRandom* piece = PlaceRandomNode(nullptr);
    if (piece == nullptr)
        return;
    piece->SetRenderPriority(static_cast<uint32_t>(g_GlobalRandInfo.m_PriorityCounter), false);
    // The piece that takes the last priority, kMaxChainPriority, already gets sub-Z values. The
    // counter then stays at the limit, so later origin pieces share that priority and are told
    // apart by the rising sub-Z.
    if (++g_GlobalRandInfo.m_PriorityCounter > kMaxChainPriority)
    {
        g_GlobalRandInfo.m_PriorityCounter = kMaxChainPriority;
        m_UpperSubZ += 1.0f;
        SetupSubZ(piece, m_UpperSubZ);
    }
    for (uint32_t i = 0; i < start->GetChainCount() && piece != nullptr; ++i)
        piece = ProcessChain(start->GetChain(i), piece);
}

// Places one piece per step, each joined to the one before, and returns the last. A chain of
// length 0 returns the piece it was given, so the next chain carries on from there.
WS_SGNodePrefabRandom* WS_RandomGenerator::ProcessChain(const RandomChain& chain, WS_SGNodePrefabRandom* piece)
{
    // The null also ends the caller's loop, so the chains after a disabled one are not run.
    if (!chain.IsEnabled())
        return nullptr;
    for (uint32_t step = 0; step < chain.GetLenght(); ++step)
    {
        g_GlobalRandInfo.m_Direction = chain.GetDirection();
        g_GlobalRandInfo.m_pResource = &chain.GetRes(step);
        g_GlobalRandInfo.m_MaxAngleVariation = chain.GetMaxAngleVariation();
        piece = PlaceRandomNode(piece);
        if (piece == nullptr)
            return nullptr;
    }
    return piece;
}

// Draws against the spawn probability once, then takes candidates until one fits or kMaxFailedFits
// have failed. With a predecessor the piece hangs on one of its branch nodes; without one it is
// the origin piece of the current start. Null means nothing was placed, and a candidate that was
// refused has been released.
WS_SGNodePrefabRandom* WS_RandomGenerator::PlaceRandomNode(WS_SGNodePrefabRandom* predecessor)
{
    GlobalRandInfo& info = g_GlobalRandInfo;
    WS_SGNodeRandomStart* start = info.m_pStart;
    // On an origin call m_pResource may still point to a resource of an earlier chain, so the
    // predecessor has to decide as well.
    const float probability = predecessor != nullptr && info.m_pResource != nullptr
                                  ? info.m_pResource->m_SpawnProbability
                                  : start->GetOriginNode().m_SpawnProbability;
    WS_RandomNumberGenerator* random = WS_RandomNumberGenerator::GetInstance();
    if (!random->RandomChance(probability))
        return nullptr;

    WS_SGNodePrefabRandom* piece = nullptr;
    // Only failed fits are counted and retried. A missing branch, resource or prefab, or a
    // candidate with a bad status, leaves the loop at once.
    for (uint32_t failures = 0; failures < kMaxFailedFits;)
    {
        WS_SGNodeBranch* branch = nullptr;
        if (predecessor != nullptr)
        {
            m_BranchList.Reset();
            branch = dynamic_cast<WS_SGNodeBranch*>(
                predecessor->FindRandomBranchNode(info.m_Direction, info.m_BranchTolerance, kSearchFloor));
            if (branch == nullptr)
                break;
            m_BranchList.Add(branch);
            branch->PickRandomResource();
        }
        else
        {
            info.m_MaxAngleVariation = start->GetOriginNodeMaxAngleVariation();
            info.m_pResource = &start->GetOriginNode();
            if (!info.m_pResource->IsSpecified())
                break;
        }
        // The definition is kept for the whole pass because the candidate must be released under
        // the same theme and definition it was requested with.
        const RandomResourceDef def = m_ResourceManager.ResolveResourceDef(*info.m_pResource, branch);
        WS_SGNodePrefabRandom* candidate = m_ResourceManager.GetRandomPrefab(
            g_XIDTypeNumbers.RM_TYPE_PREFAB_RANDOM_GROUP, m_CurrentTheme, def, false, false, false, false);
        if (candidate == nullptr)
            break;
        if (!candidate->DebugIsStatusOk())
        {
            m_ResourceManager.ReleaseRandomPrefab(m_CurrentTheme, def, candidate);
            break;
        }
        // With no variation nothing is drawn, so the read position in the random table stays put.
        // Adding or dropping a draw here would shift every later choice for the same seed.
        if (info.m_MaxAngleVariation != 0)
            candidate->SetAngle(DrawAngle(random->GetRandomNumber(), info.m_MaxAngleVariation));

        // On an origin call m_Direction may be left over from an earlier chain; FitRandomNode uses
        // it only when there is a predecessor.
        bool fitted = FitRandomNode(branch, candidate, predecessor, info.m_Direction);
        WS_SGNodeBase* active = candidate->GetCurrentlyActiveNode();
        if (active == nullptr)
            fitted = false;
        else if (active->GetXIDType() == g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB_BUILDING)
        {
            // A building is turned down here even if it fitted when the level allows none.
            // Otherwise its fixed priority replaces the one SetChainPriority gave it, so this has
            // to come after the fitting.
            if (m_Buildings == 0)
                fitted = false;
            candidate->SetRenderPriority(kBuildingPriority, false);
            active->SetRenderPriority(kBuildingPriority, false);
        }
        if (fitted)
        {
            if (WS_System::GetInstance()->isEditorMode())
            {
                XString name(start->GetName() != nullptr ? start->GetName() : "");
                name += " origin node ";
                candidate->SetName(name);
            }
            // Brought up to date after its last move by the fitting that took it; a name or a
            // priority moves nothing.
            piece = candidate;
            break;
        }
        m_ResourceManager.ReleaseRandomPrefab(m_CurrentTheme, def, candidate);
        ++failures;
    }
    if (piece != nullptr)
        m_ResourceManager.HideOverlappedObjects(piece);
    return piece;
}

// Tries the candidate's items in the order of BuildItemFrequencies and returns true at the first
// that passes the zone check. Chain pieces go through FitAtPlacementNode; an origin piece is put
// at the start's position. On false the candidate keeps its last trial state, and the caller
// releases it.
bool WS_RandomGenerator::FitRandomNode(WS_SGNodeBranch* branch, WS_SGNodePrefabRandom* candidate,
                                       WS_SGNodePrefabRandom* predecessor, const XVector2f& direction)
{
    UpdateWorldTransforms(candidate);
    if (!candidate->ResolveRandom())
        return false;
    WS_SGNodeBase* active = candidate->GetCurrentlyActiveNode();
    // A count of 1 still passes; from 2 on, a unique prefab is refused.
    if (const auto* prefab = dynamic_cast<const WS_SGNodePrefab*>(active);
        prefab != nullptr && prefab->IsUnique() &&
        m_ResourceManager.CountPlacedWithActiveID(candidate->GetActiveNodeID()) > 1)
        return false;
    // A building in a chain lines up with its predecessor, which overrides the random angle set by
    // PlaceRandomNode.
    if (predecessor != nullptr && active != nullptr &&
        active->GetXIDType() == g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB_BUILDING)
        candidate->SetAngle(predecessor->GetAngle());

    WS_RandomResourceManager::IdFrequencies ids;
    const std::vector<ItemFrequency> order = m_ResourceManager.BuildItemFrequencies(candidate, ids);
    WS_SGNodeRandomStart* start = g_GlobalRandInfo.m_pStart;
    const float tolerance = g_GlobalRandInfo.m_PlacementTolerance;
    for (uint32_t k = 0; k < order.size(); ++k)
    {
        // If the wanted item is already showing, no new selection is made.
        if (candidate->GetActiveNodeID() != order[k].m_ID)
            m_ResourceManager.SelectLeastUsedResource(candidate, k);
        UpdateWorldTransforms(candidate);
        if (predecessor != nullptr)
        {
            if (FitAtPlacementNode(branch, predecessor, candidate, direction))
                return true;
            continue;
        }
        WS_SGNodeBase* placement = nullptr;
        // The origin piece is anchored by a node facing against an enabled chain. The first chain
        // that yields a node wins, and (0, -1) is the fallback when none does.
        for (uint32_t c = 0; c < start->GetChainCount() && placement == nullptr; ++c)
            if (start->GetChain(c).IsEnabled())
                placement = candidate->FindRandomPlacementNode(Reversed(start->GetChain(c).GetDirection()), tolerance,
                                                               kSearchFloor);
        if (placement == nullptr)
            placement = candidate->FindRandomPlacementNode({0.0f, -1.0f}, tolerance, kSearchFloor);
        // Without a placement node the piece keeps its own origin and is still tried at the
        // start's position.
        if (placement != nullptr)
            candidate->SetOrigin(placement->GetTranslation());
        const XVector3f at = start->GetFinalPos();
        candidate->SetTranslation(XVector2f{at.x, at.y});
        UpdateWorldTransforms(candidate);
        if (m_ResourceManager.CheckFittingWorldExclusionZones(candidate, nullptr))
            return true;
    }
    return false;
}

// Tries the candidate's placement nodes against one branch, each node at most once, until the
// piece passes the zone check. It moves the candidate on every attempt and does not put it back on
// failure.
bool WS_RandomGenerator::FitAtPlacementNode(WS_SGNodeBranch* branch, WS_SGNodePrefabRandom* predecessor,
                                            WS_SGNodePrefabRandom* candidate, const XVector2f& direction)
{
    if (predecessor == nullptr || branch == nullptr)
        return false;
    m_PlacementList.Reset();
    bool fitted = false;
    uint32_t attempts = 0;
    uint32_t repeats = 0;
    while (!fitted && attempts < kMaxPlacementAttempts && repeats < kMaxPlacementRepeats)
    {
        auto* placement = dynamic_cast<WS_SGNodePlacement*>(candidate->FindRandomPlacementNode(
            Reversed(direction), g_GlobalRandInfo.m_PlacementTolerance, kSearchFloor));
        if (placement == nullptr)
            break;
        bool seen = false;
        for (uint32_t i = 0; i < m_PlacementList.GetCount() && !seen; ++i)
            seen = m_PlacementList.Get(i) == placement;
        if (seen)
        {
            // The search is random and can return a node already tried. Repeats have their own
            // limit, since a piece with a single matching node would otherwise loop forever
            // without using up attempts.
            ++repeats;
            continue;
        }
        m_PlacementList.Add(placement);

        // The placement node's offset, turned as the shown candidate is, becomes the origin.
        XMatrix4f turn = candidate->GetCurrentlyActiveNode()->GetGlobalMatrix();
        // Row 3 holds the translation. Left in, it would add the piece's present position, which
        // after a failed attempt is the branch position, to the offset. With it cleared, an offset
        // of (2, 0) on a piece turned by 180 degrees becomes (-2, 0).
        turn.m[3][0] = turn.m[3][1] = turn.m[3][2] = 0.0f;
        const XVector3f local = placement->GetTranslation();
        XVector4f offset;
        XVector4::Transform(offset, {local.x, local.y, local.z, 1.0f}, turn);
        candidate->SetOrigin({offset.x, offset.y, offset.z});
        const XVector3f at = branch->GetFinalPos();
        candidate->SetTranslation(XVector2f{at.x, at.y});
        // The priority is worked out from the predecessor each time, so repeated attempts do not
        // add up.
        SetChainPriority(candidate, predecessor, direction);
        UpdateWorldTransforms(candidate);
        fitted = m_ResourceManager.CheckFittingWorldExclusionZones(candidate, nullptr);
        ++attempts;
    }
    return fitted;
}

// Steps the depth order by one from the predecessor: from priority 5, direction (0, 1) or (-1, 0)
// gives 4, and (0, -1) or (1, 0) gives 6. A direction near no axis leaves the priority at 0.
void WS_RandomGenerator::SetChainPriority(WS_SGNodePrefabRandom* candidate, WS_SGNodePrefabRandom* predecessor,
                                          const XVector2f& direction)
{
    // Signed, so that stepping down from 0 gives -1 and is caught below instead of wrapping to a
    // huge value.
    const int32_t before = static_cast<int32_t>(predecessor->GetRenderPriority());
    int32_t priority = 0;
    if (Dot(direction, 0.0, 1.0) > kAxisRule)
        priority = before - 1;
    else if (Dot(direction, 0.0, -1.0) > kAxisRule)
        priority = before + 1;
    else if (Dot(direction, -1.0, 0.0) > kAxisRule)
        priority = before - 1;
    else if (Dot(direction, 1.0, 0.0) > kAxisRule)
        priority = before + 1;
    // Past either end the priority is clamped and the order moves into sub-Z. Both counters only
    // count up: with m_UpperSubZ at 4, the step makes it 5 and the piece's first two textures get
    // 6 and 7.
    if (priority > kMaxChainPriority)
    {
        priority = kMaxChainPriority;
        m_UpperSubZ += 1.0f;
        SetupSubZ(candidate, m_UpperSubZ);
    }
    else if (priority < 0)
    {
        priority = 0;
        m_LowerSubZ += 1.0f;
        SetupSubZ(candidate, m_LowerSubZ);
    }
    candidate->SetRenderPriority(static_cast<uint32_t>(priority), false);
    candidate->GetCurrentlyActiveNode()->SetRenderPriority(static_cast<uint32_t>(priority), false);
}

// The counter is taken by reference, so it keeps the last value handed out and the next piece
// continues above it. Textures whose sub-Z is no longer zero are passed over and keep theirs.
void WS_RandomGenerator::SetupSubZ(WS_SGNodeBase* node, float& counter)
{
    WS_Utility::ExecuteOnNodesTypeIf<WS_SGNodeTexture>(
        node,
        [&counter](WS_SGNodeTexture* texture) {
            counter += 1.0f;
            texture->SetSubZ(counter);
        },
        [](WS_SGNodeBase* n) { return n->GetSubZ() > -kNoSubZ && n->GetSubZ() < kNoSubZ; });
}

// Shared first step of dressing and decals. Null means there is nothing to place; otherwise def
// holds the picked resource, which the caller needs if it has to release the candidate.
WS_SGNodePrefabRandom* WS_RandomGenerator::TakeMarkerCandidate(WS_SGNodeBase* node, RandomResourceDef& def)
{
    auto* provider = dynamic_cast<WS_IRandomInformationProvider*>(node);
    if (provider == nullptr || !provider->HasResources())
        return nullptr;
    provider->PickRandomResource();
    node->DirtyAllSet();
    def = provider->GetPickedResource();
    return m_ResourceManager.GetRandomPrefab(g_XIDTypeNumbers.RM_TYPE_PREFAB_RANDOM_GROUP, m_CurrentTheme, def, false,
                                             false, false, false);
}

void WS_RandomGenerator::ResolveDressingNode(WS_SGNodeBase* node)
{
    RandomResourceDef def;
    WS_SGNodePrefabRandom* candidate = TakeMarkerCandidate(node, def);
    if (candidate == nullptr)
        return;
    WS_SGNodeBase* parent = node->GetParent();
    XString name(parent != nullptr && parent->GetName() != nullptr ? parent->GetName() : "");
    name += " DN ";
    name += candidate->GetName() != nullptr ? candidate->GetName() : "";
    candidate->SetName(name);
    m_ResourceManager.SelectLeastUsedResource(candidate, 0);

    // Each further search runs only if the one before found nothing; (0, 1) is the last resort. If
    // that fails too, the candidate keeps its own origin.
    WS_SGNodeBase* placement = candidate->FindRandomPlacementNode({0.0f, -1.0f}, 0.5f, 0.5f);
    if (placement == nullptr)
        placement = candidate->FindRandomPlacementNode({0.0f, -1.0f}, 0.0f, 0.0f);
    if (placement == nullptr)
        placement = candidate->FindRandomPlacementNode({0.0f, 1.0f}, 0.0f, 0.0f);
    if (placement != nullptr)
        candidate->SetOrigin(placement->GetTranslation());
    const XVector3f at = node->GetFinalPos();
    candidate->SetTranslation(XVector2f{at.x, at.y});
    // The marker may sit inside a turned piece while the candidate is a top-level node, so it
    // takes the marker's world angle and position.
    candidate->SetAngle(node->GetGlobalAngle());
    UpdateWorldTransforms(candidate);

    // Unlike a chain piece, a dressing gets a single try: if it does not fit beside the marker's
    // parent, or the marker itself when it has none, it is released.
    if (m_ResourceManager.CheckFitting(candidate, parent != nullptr ? parent : node))
    {
        m_ResourceManager.HideOverlappedObjects(candidate);
        candidate->SetRenderPriority(kDressingPriority, false);
    }
    else
        m_ResourceManager.ReleaseRandomPrefab(m_CurrentTheme, def, candidate);
}

// Decals are placed without a fitting check, so a candidate once taken always stays.
void WS_RandomGenerator::ResolveDecalNode(WS_SGNodeBase* node)
{
    RandomResourceDef def;
    WS_SGNodePrefabRandom* candidate = TakeMarkerCandidate(node, def);
    if (candidate == nullptr)
        return;
    m_ResourceManager.SelectLeastUsedResource(candidate, 0);
    const XVector3f at = node->GetFinalPos();
    candidate->SetTranslation(XVector2f{at.x, at.y});
    candidate->SetAngle(node->GetGlobalAngle());
    candidate->SetRenderPriority(kDecalPriority, false);
    if (auto* texture = dynamic_cast<WS_SGNodeTexture*>(candidate->GetCurrentlyActiveNode()))
        texture->GetTextureResource();
    UpdateWorldTransforms(candidate);
    // The decal's rectangle bounds the picture, which keeps its proportions.
    candidate->SetMaxSize(node->GetWidth(), node->GetHeight());
    // SetMaxSize changes the candidate after the previous update, so the transforms have to be
    // refreshed again.
    UpdateWorldTransforms(candidate);
}
