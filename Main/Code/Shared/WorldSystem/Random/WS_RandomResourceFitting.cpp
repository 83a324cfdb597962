// The random resource manager's rules over placed pieces: least-used candidates, the fitting
// tests and the hiding of covered decorations.
#include <algorithm>

#include "WorldSystem/Nodes/WS_SGNodeDressing.h"
#include "WorldSystem/Nodes/WS_SGNodeExclusion.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Random/WS_RandomResourceManager.h"
#include "WorldSystem/Utility/WS_Utility.h"

namespace
{
// The placed piece's shown candidate is a prefab that may appear once, or the piece itself is.
bool ShowsUnique(const WS_SGNodePrefabRandom* placed, const WS_SGNodeBase* shown)
{
    // The cast gives null both for a null node and for a candidate that is not a prefab, so in
    // either case the placed piece's own flag decides alone.
    const auto* prefab = dynamic_cast<const WS_SGNodePrefab*>(shown);
    return placed->IsUnique() || (prefab != nullptr && prefab->IsUnique());
}
} // namespace

// Works in two passes: first what every placed piece shows is gathered into m_Shown, then the
// prefab is stepped through its candidates and each one is compared with that list. The prefab is
// left on whatever candidate the stepping ends at, which SelectLeastUsedResource goes on from.
// Counts are added to what ids already holds, so the caller passes an empty map.
std::vector<ItemFrequency> WS_RandomResourceManager::BuildItemFrequencies(WS_SGNodePrefabRandom* prefab,
                                                                          IdFrequencies& ids)
{
    m_Shown.clear();
    for (const WS_SGNodePrefabRandom* placed : m_Placed)
    {
        if (placed == prefab)
        {
            // Only the flag of this entry matters. Its piece data stays blank and is not read,
            // because the prefab shows a different candidate on each step of the second pass.
            m_Shown.push_back({{}, true});
            continue;
        }
        if (const RandomLevelZones::Shown* kept = m_LevelZones.FindShown(placed))
        {
            m_Shown.push_back({*kept, false});
            continue;
        }
        // The active id is the shown candidate's resource id.
        const WS_SGNodeBase* shown = placed->GetCurrentlyActiveNode();
        RandomLevelZones::Shown read;
        read.m_bShows = shown != nullptr;
        read.m_bUnique = read.m_bShows && ShowsUnique(placed, shown);
        // The 0 for a piece that shows nothing is a filler: m_bShows is tested before the id, so
        // it cannot match a candidate.
        read.m_ID = read.m_bShows ? shown->GetResID().GetFull() : 0;
        m_LevelZones.KeepShown(placed, read);
        m_Shown.push_back({read, false});
    }
    // Bounded by the candidates counted, and ended by a candidate that cannot be shown (one
    // that is not a prefab): the order may hold such a candidate.
    const uint32_t candidates = prefab->GetRandomResourceCount();
    for (uint32_t i = 0; i < candidates; ++i)
    {
        if (prefab->GetCurrentlyActiveNode() != nullptr)
        {
            const uint32_t id = prefab->GetActiveNodeID();
            for (const Shown& placed : m_Shown)
            {
                // The prefab is in the placed list: it counts itself where it stands in it.
                const bool counted = placed.m_bCounted;
                // The prefab's own entry matches whatever it shows, so while it is in the placed
                // list every candidate stepped through gets an entry in ids, even one that no
                // other piece shows.
                if (!counted && (!placed.m_Piece.m_bShows || placed.m_Piece.m_ID != id))
                    continue;
                uint32_t& frequency = ids[id];
                const bool unique =
                    counted ? ShowsUnique(prefab, prefab->GetCurrentlyActiveNode()) : placed.m_Piece.m_bUnique;
                // A unique piece overwrites the count instead of adding to it. A plain piece
                // showing the same id later in the list still adds one, so the value may end at
                // 9999 or a little above, far over ordinary counts.
                frequency = unique ? kUniqueFrequency : frequency + 1;
            }
        }
        if (!prefab->ResolveRandom())
            break;
    }
    // Takes back the prefab's own count for the candidate it is left on. With candidates A, B and
    // C, the prefab in the list and other pieces showing A, A and B, the pass counts A 3, B 2, C
    // 1; left on A, the result is A 2, B 2, C 1.
    if (prefab->GetCurrentlyActiveNode() != nullptr)
        --ids[prefab->GetActiveNodeID()];

    std::vector<ItemFrequency> order;
    order.reserve(ids.size());
    for (const auto& [id, frequency] : ids)
        order.push_back({frequency, id});
    std::sort(order.begin(), order.end());
    return order;
}

// The prefab is moved on once before counting, then again after it until a candidate qualifies. If
// k lies past the end of the order, it stays on the candidate the count left it on.
void WS_RandomResourceManager::SelectLeastUsedResource(WS_SGNodePrefabRandom* prefab, uint32_t k)
{
    prefab->ResolveRandom();
    IdFrequencies ids;
    const std::vector<ItemFrequency> order = BuildItemFrequencies(prefab, ids);
    if (k >= order.size())
        return;
    const uint32_t candidates = prefab->GetRandomResourceCount();
    for (uint32_t i = 0; i < candidates && prefab->GetCurrentlyActiveNode() != nullptr; ++i)
    {
        const uint32_t id = prefab->GetActiveNodeID();
        // Equal counts are as good as the entry itself, so the first tied candidate reached wins.
        // With A 2, B 2, C 1, k = 0 stops only at C, while k = 1 stops at A or B, whichever is
        // shown first.
        if (id == order[k].m_ID || ids[id] == order[k].m_Frequency)
            return;
        if (!prefab->ResolveRandom())
            return;
    }
}

// Reads the live nodes, not the m_Shown snapshot, so it holds at any moment, also between two
// counts.
uint32_t WS_RandomResourceManager::CountPlacedWithActiveID(uint32_t id) const
{
    uint32_t count = 0;
    for (const WS_SGNodePrefabRandom* placed : m_Placed)
        if (placed->GetCurrentlyActiveNode() != nullptr && placed->GetActiveNodeID() == id)
            ++count;
    return count;
}

void WS_RandomResourceManager::CollectActiveTextures(WS_SGNodePrefabRandom* prefab,
                                                     WS_Utility::TempArray<WS_SGNodeTexture*>& out)
{
    out.Reset();
    WS_Utility::CollectNodesTypeIfActive(prefab->GetCurrentlyActiveNode(), out);
}

// The candidate is compared by the textures it shows now, so it must already be on the choice to
// be tested. The first overlap ends the test, and the exclusion zones are looked at only when no
// texture in front collides.
bool WS_RandomResourceManager::CheckFitting(WS_SGNodePrefabRandom* candidate, WS_SGNodeBase* parent)
{
    const uint32_t priority = parent->GetRenderPriority();
    CollectActiveTextures(candidate, m_CandidateTextures);
    for (WS_SGNodePrefabRandom* placed : m_Placed)
    {
        // Only strictly higher priorities count as in front: with a parent at 5, a piece at 5 is
        // skipped and one at 6 is tested. A parent that is itself in the placed list is passed
        // over by the same comparison.
        if (placed == candidate || placed->GetRenderPriority() <= priority)
            continue;
        CollectActiveTextures(placed, m_OtherTextures);
        for (uint32_t i = 0; i < m_CandidateTextures.GetCount(); ++i)
            for (uint32_t j = 0; j < m_OtherTextures.GetCount(); ++j)
                if (m_CandidateTextures.Get(i)->Overlaps(*m_OtherTextures.Get(j)))
                    return false;
    }
    return CheckFittingWorldExclusionZones(candidate, parent);
}

bool WS_RandomResourceManager::CheckFittingWorldExclusionZones(WS_SGNodePrefabRandom* candidate,
                                                               WS_SGNodeBase* ignore)
{
    // Collected again although CheckFitting has just done so, because this test can also be called
    // on its own and both lambdas below read these member arrays.
    CollectActiveTextures(candidate, m_CandidateTextures);
    m_CandidateExclusions.Reset();
    WS_Utility::CollectNodesTypeIfActive(candidate->GetCurrentlyActiveNode(), m_CandidateExclusions);

    // True means a conflict, here and in the lambda below, which is why the results of
    // AnyExclusion and AnyTexture are negated.
    const auto inZone = [this](WS_SGNodeExclusion* zone)
    {
        for (uint32_t i = 0; i < m_CandidateTextures.GetCount(); ++i)
            if (m_CandidateTextures.Get(i)->Overlaps(*zone))
                return true;
        return false;
    };
    const auto underOwnZone = [this](WS_SGNodeTexture* texture)
    {
        for (uint32_t i = 0; i < m_CandidateExclusions.GetCount(); ++i)
            if (texture->Overlaps(*m_CandidateExclusions.Get(i)))
                return true;
        return false;
    };
    // Zones and textures far from everything they would be tested against are passed over.
    RandomLevelZones::Reach textures;
    for (uint32_t i = 0; i < m_CandidateTextures.GetCount(); ++i)
    {
        const WS_SGNodeTexture* texture = m_CandidateTextures.Get(i);
        // One texture that Knows turns down opens the reach as a whole, whatever the others are.
        if (!RandomLevelZones::Knows(*texture))
            textures.m_bOpen = true;
        textures.Add(*texture);
    }
    bool fit = !m_LevelZones.AnyExclusion(candidate, ignore, textures, inZone);
    // Without zones of its own the candidate cannot cover any texture, so the second search is
    // skipped, as it is once the first has found a conflict.
    if (fit && m_CandidateExclusions.GetCount() > 0)
    {
        RandomLevelZones::Reach zones;
        for (uint32_t i = 0; i < m_CandidateExclusions.GetCount(); ++i)
            zones.Add(*m_CandidateExclusions.Get(i));
        fit = !m_LevelZones.AnyTexture(candidate, ignore, zones, underOwnZone);
    }
    // Has to run for both outcomes, so the answer is kept in fit and no path returns before this
    // line.
    m_LevelZones.EndTest();
    return fit;
}

namespace
{
// Every decoration of the list that one of the textures covers, hidden by hide.
template <class T, class Hide>
void HideCovered(const WS_Utility::TempArray<WS_SGNodeTexture*>& textures,
                 const WS_Utility::TempArray<T*>& list, Hide&& hide)
{
    // A decoration under two textures is handed to hide twice; hide therefore has to give the same
    // state when repeated, as the callers' flag setting does.
    for (uint32_t i = 0; i < textures.GetCount(); ++i)
        for (uint32_t j = 0; j < list.GetCount(); ++j)
            if (textures.Get(i)->Overlaps(*list.Get(j)))
                hide(list.Get(j));
}
} // namespace

void WS_RandomResourceManager::HideOverlappedObjects(WS_SGNodePrefabRandom* prefab)
{
    CollectActiveTextures(prefab, m_CandidateTextures);
    for (WS_SGNodePrefabRandom* placed : m_Placed)
    {
        // The mirror of the test in CheckFitting: for a prefab at priority 5, pieces at 5 and
        // below lose covered decorations, while a piece at 6 keeps them.
        if (placed == prefab || placed->GetRenderPriority() > prefab->GetRenderPriority())
            continue;
        // The arrays are shared by all placed pieces, so without the reset the previous piece's
        // decorations would be tested again with this one's.
        m_Decorations.Reset();
        // The index may already know the node whose decorations count for this piece; the live
        // node is asked only when it has none.
        WS_SGNodeBase* shown = m_LevelZones.FindDecorationsShown(placed);
        if (shown == nullptr)
            shown = placed->GetCurrentlyActiveNode();
        m_LevelZones.CollectDecorations(placed, shown, m_Decorations);
        // The engine object's instance follows the object's own visibility, not the node's mark.
        HideCovered(m_CandidateTextures, m_Decorations.m_Objects,
                    [](WS_RSGNodeHUXObject* object)
                    {
                        object->SetIsVisible(false);
                        object->SetActive(false);
                    });
        const auto markHidden = [](WS_SGNodeBase* node)
        {
            node->SetInvisible(true);
            node->SetActive(false);
        };
        HideCovered(m_CandidateTextures, m_Decorations.m_Particles, markHidden);
        HideCovered(m_CandidateTextures, m_Decorations.m_Dressings, markHidden);
    }
    m_LevelZones.EndTest();
}
