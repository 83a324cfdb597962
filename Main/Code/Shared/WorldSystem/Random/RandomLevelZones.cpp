/*
 * Walks a top-level node's subtree and keeps the nodes found with their walk paths, so later
 * queries only scan lists. Entries sit in a table by the node's graph index and count only while
 * their owner matches; a list of used indices lets a clear touch those alone. Activity is not
 * looked at while indexing but on each query, along the stored path. The reach is a cheap box test
 * beside this, generous enough to let some distant nodes through.
 */
#include "WorldSystem/Random/RandomLevelZones.h"

#include <algorithm>
#include <cmath>

#include "WorldSystem/SceneGraph/WS_SceneGraph.h"

namespace
{
// Half the width plus half the height, widened for rounding.
float Spread(const WS_SGNodeBase& node)
{
    // The half diagonal never exceeds this sum, so any rotation fits: 6 by 8 has half diagonal 5
    // and gives 7, then 8.007 once widened.
    const float spread = 0.5f * (std::fabs(node.GetWidth()) + std::fabs(node.GetHeight()));
    return spread * 1.001f + 1.0f;
}

template <class T>
void Keep(std::vector<const WS_SGNodeBase*>& paths, const std::vector<const WS_SGNodeBase*>& path,
          std::vector<T>& list, decltype(T::m_pNode) node)
{
    // Offsets rather than pointers, because the array may move as it grows: with 5 nodes stored, a
    // path of 3 gets the range 5 to 8, end excluded.
    const auto begin = static_cast<uint32_t>(paths.size());
    paths.insert(paths.end(), path.begin(), path.end());
    list.push_back({node, begin, static_cast<uint32_t>(paths.size())});
}
} // namespace

template <class Keep> void RandomLevelZones::WalkWithPath(WS_SGNodeBase* start, Keep&& keep)
{
    m_Path.clear();
    WS_Utility::WalkIf(
        start,
        [&](WS_SGNodeBase* node)
        {
            // Pushed on entry and popped on leaving, so the path holds the ancestors from start
            // plus the node; returning true enters inactive nodes too.
            m_Path.push_back(node);
            keep(node, m_Path);
            return true;
        },
        [this](WS_SGNodeBase*) { m_Path.pop_back(); });
}

namespace
{
// The listed flag is left alone, because the index may still be in the used list.
template <class Entry> void Empty(Entry& entry)
{
    entry.m_pOwner = nullptr;
    entry.m_bIndexed = false;
    entry.m_Paths.clear();
    entry.m_Exclusions.clear();
    entry.m_Textures.clear();
    entry.m_pShown = nullptr;
    entry.m_ShownPaths.clear();
    entry.m_Objects.clear();
    entry.m_Particles.clear();
    entry.m_Dressings.clear();
    entry.m_bShownKept = false;
}
} // namespace

void RandomLevelZones::Clear()
{
    for (uint32_t index : m_Used)
    {
        Empty(m_Roots[index]);
        m_Roots[index].m_bListed = false;
    }
    m_Used.clear();
}

void RandomLevelZones::Forget(const WS_SGNodeBase* root)
{
    if (root == nullptr)
        return;
    // The slot may belong to another root by now, so the owner is compared before emptying.
    const uint32_t index = root->GetID()->GetIndex();
    if (index < m_Roots.size() && m_Roots[index].m_pOwner == root)
        Empty(m_Roots[index]);
}

RandomLevelZones::Root& RandomLevelZones::Entry(const WS_SGNodeBase* root)
{
    const uint32_t index = root->GetID()->GetIndex();
    // Growing can move the entries and invalidate references to them, so the first growth already
    // makes room for the graph's node limit.
    if (index >= m_Roots.size())
        m_Roots.resize(std::max<size_t>(index + 1, WS_SceneGraph::kMaxNodes + 1));
    Root& entry = m_Roots[index];
    if (entry.m_pOwner != root)
    {
        // A forgotten entry is still listed, and adding it again would put a duplicate in the used
        // list.
        if (!entry.m_bListed)
            m_Used.push_back(index);
        entry.m_bListed = true;
        Empty(entry);
        entry.m_pOwner = root;
    }
    return entry;
}

const RandomLevelZones::Root& RandomLevelZones::Index(WS_SGNodeBase* root)
{
    Root& indexed = Entry(root);
    if (indexed.m_bIndexed)
        return indexed;
    indexed.m_bIndexed = true;
    WalkWithPath(root,
                 [&indexed](WS_SGNodeBase* node, const std::vector<const WS_SGNodeBase*>& path)
                 {
                     if (auto* zone = dynamic_cast<WS_SGNodeExclusion*>(node))
                         Keep(indexed.m_Paths, path, indexed.m_Exclusions, zone);
                     if (auto* texture = dynamic_cast<WS_SGNodeTexture*>(node))
                         Keep(indexed.m_Paths, path, indexed.m_Textures, texture);
                 });
    return indexed;
}

template <class T>
void RandomLevelZones::AddActive(const Root& root, const std::vector<Found<T>>& list,
                                 WS_Utility::TempArray<T*>& out)
{
    // Null skip and ignore match no node, leaving activity as the only condition.
    for (const Found<T>& found : list)
        if (Reachable(root.m_ShownPaths, found.m_PathBegin, found.m_PathEnd, nullptr, nullptr))
            out.Add(found.m_pNode);
}

void RandomLevelZones::CollectDecorations(WS_SGNodeBase* root, WS_SGNodeBase* shown, Decorations& out)
{
    if (shown == nullptr)
        return;
    Root& indexed = Entry(root);
    // A changed shown node drops the old lists together with their paths, since the ranges index
    // into that array.
    if (indexed.m_pShown != shown)
    {
        indexed.m_pShown = shown;
        indexed.m_ShownPaths.clear();
        indexed.m_Objects.clear();
        indexed.m_Particles.clear();
        indexed.m_Dressings.clear();
        WalkWithPath(shown,
                     [&indexed](WS_SGNodeBase* node, const std::vector<const WS_SGNodeBase*>& path)
                     {
                         if (auto* object = dynamic_cast<WS_RSGNodeHUXObject*>(node))
                             Keep(indexed.m_ShownPaths, path, indexed.m_Objects, object);
                         else if (auto* particle = dynamic_cast<WS_RSGNodeParticle*>(node))
                             Keep(indexed.m_ShownPaths, path, indexed.m_Particles, particle);
                         else if (auto* dressing = dynamic_cast<WS_SGNodeDressing*>(node))
                             Keep(indexed.m_ShownPaths, path, indexed.m_Dressings, dressing);
                     });
    }
    AddActive(indexed, indexed.m_Objects, out.m_Objects);
    AddActive(indexed, indexed.m_Particles, out.m_Particles);
    AddActive(indexed, indexed.m_Dressings, out.m_Dressings);
}

bool RandomLevelZones::Reachable(const std::vector<const WS_SGNodeBase*>& paths, uint32_t begin, uint32_t end,
                                 const WS_SGNodeBase* skip, const WS_SGNodeBase* ignore)
{
    for (uint32_t i = begin; i < end; ++i)
    {
        const WS_SGNodeBase* node = paths[i];
        // The path includes the node itself and its ancestors, so skipping a piece also skips
        // everything below it.
        if (!node->isActive() || node == skip || node == ignore)
            return false;
    }
    return true;
}

void RandomLevelZones::Reach::Add(const WS_SGNodeBase& node)
{
    const XVector3f centre = node.GetFinalPos();
    const float spread = Spread(node);
    const float left = centre.x - spread;
    const float right = centre.x + spread;
    const float bottom = centre.y - spread;
    const float top = centre.y + spread;
    // A box without a number in it leaves the reach open: nothing is passed over.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(top))
        m_bOpen = true;
    // The first box replaces the zero bounds, which would otherwise stretch the rectangle to the
    // origin.
    if (m_bEmpty)
    {
        m_Left = left;
        m_Right = right;
        m_Bottom = bottom;
        m_Top = top;
        m_bEmpty = false;
        return;
    }
    m_Left = std::fmin(m_Left, left);
    m_Right = std::fmax(m_Right, right);
    m_Bottom = std::fmin(m_Bottom, bottom);
    m_Top = std::fmax(m_Top, top);
}

bool RandomLevelZones::Reach::Excludes(const WS_SGNodeBase& node) const
{
    if (m_bOpen)
        return false;
    // No box was added, so there is nothing to meet.
    if (m_bEmpty)
        return true;
    const XVector3f centre = node.GetFinalPos();
    // Touching edges do not exclude: with the right edge at 22, a centre at 30 with spread 8
    // reaches 22 and stays in, while spread 7 reaches 23 and is passed over.
    const float spread = Spread(node);
    // Comparisons with no number in them are false: such a node is not passed over.
    return centre.x + spread < m_Left || centre.x - spread > m_Right || centre.y + spread < m_Bottom ||
           centre.y - spread > m_Top;
}
