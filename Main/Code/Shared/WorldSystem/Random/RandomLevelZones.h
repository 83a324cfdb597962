// RandomLevelZones: the exclusion zones and textures of the world graph that a piece's fitting
// tests, and the decorations a new piece may hide, found once per top-level node rather than by
// a walk of the whole world (or of every placed piece) for every try.
// Each is kept with the nodes on its walk path, so whether the walk would reach it now (every
// node on the path active, neither the piece tried nor the node to ignore) is decided when it is
// tested: pieces change what they show while a level is made, never what they hold. A node is
// indexed when a test first meets it; the resource manager forgets a piece when it enters or
// leaves the world and everything when its databases change. Outside a generation nothing is
// kept from one test to the next (the world may be loaded or edited in between).
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Nodes/WS_SGNodeDressing.h"
#include "WorldSystem/Nodes/WS_SGNodeExclusion.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"
#include "WorldSystem/Utility/WS_Utility.h"

class RandomLevelZones
{
public:
    // A rectangle of the world outside which a node's box cannot meet any of the boxes it was
    // made of (each box's corners lie within half its width plus half its height of its
    // centre, however it is turned), with a margin for rounding. Open: it holds everything.
    struct Reach
    {
        float m_Left = 0.0f;
        float m_Right = 0.0f;
        float m_Bottom = 0.0f;
        float m_Top = 0.0f;
        bool m_bOpen = false;
        bool m_bEmpty = true;

        void Add(const WS_SGNodeBase& node);
        // A node whose box lies wholly outside; false when either box is unknown (a texture not
        // held yet takes its size when it is tested) or holds no number.
        bool Excludes(const WS_SGNodeBase& node) const;
    };
    static bool Knows(const WS_SGNodeExclusion&) { return true; }
    static bool Knows(const WS_SGNodeTexture& texture) { return texture.HoldsTextureResource(); }

    // While kept, what was indexed stays between tests; either way the index starts empty.
    void SetKept(bool kept)
    {
        m_bKept = kept;
        Clear();
    }
    void Clear();
    // The end of one fitting test: nothing stays unless kept.
    void EndTest()
    {
        if (!m_bKept)
            Clear();
    }
    // A top-level node that entered or left the world graph.
    void Forget(const WS_SGNodeBase* root);

    // test(node) on the exclusion nodes (textures) of the world graph the walk reaches when it
    // enters only active nodes that are neither skip nor ignore, until one answers true; true then.
    // Nodes that reach excludes are passed over: the caller's test answers false for them.
    template <class Test>
    bool AnyExclusion(const WS_SGNodeBase* skip, const WS_SGNodeBase* ignore, const Reach& reach, Test&& test)
    {
        return Any(skip, ignore,
                   [&](const Root& root) { return AnyIn(root, root.m_Exclusions, skip, ignore, reach, test); });
    }
    template <class Test>
    bool AnyTexture(const WS_SGNodeBase* skip, const WS_SGNodeBase* ignore, const Reach& reach, Test&& test)
    {
        return Any(skip, ignore,
                   [&](const Root& root) { return AnyIn(root, root.m_Textures, skip, ignore, reach, test); });
    }

    // What a placed piece shows, as the candidates' count reads it: kept only while the index
    // is (a piece placed shows the same candidate until it leaves).
    struct Shown
    {
        bool m_bShows = false;
        bool m_bUnique = false;
        uint32_t m_ID = 0;
    };
    const Shown* FindShown(const WS_SGNodeBase* root) const
    {
        const uint32_t index = root->GetID()->GetIndex();
        if (!m_bKept || index >= m_Roots.size() || m_Roots[index].m_pOwner != root || !m_Roots[index].m_bShownKept)
            return nullptr;
        return &m_Roots[index].m_Shown;
    }
    void KeepShown(const WS_SGNodeBase* root, const Shown& shown)
    {
        if (!m_bKept)
            return;
        Root& entry = Entry(root);
        entry.m_Shown = shown;
        entry.m_bShownKept = true;
    }

    // The decorations of one placed piece that a new piece over it may hide.
    struct Decorations
    {
        WS_Utility::TempArray<WS_RSGNodeHUXObject*> m_Objects;
        WS_Utility::TempArray<WS_RSGNodeParticle*> m_Particles;
        WS_Utility::TempArray<WS_SGNodeDressing*> m_Dressings;

        void Reset()
        {
            m_Objects.Reset();
            m_Particles.Reset();
            m_Dressings.Reset();
        }
    };

    // The shown node the decorations of root were last collected from, while the index is kept
    // (null when none).
    WS_SGNodeBase* FindDecorationsShown(const WS_SGNodeBase* root) const
    {
        const uint32_t index = root->GetID()->GetIndex();
        if (!m_bKept || index >= m_Roots.size() || m_Roots[index].m_pOwner != root)
            return nullptr;
        return const_cast<WS_SGNodeBase*>(m_Roots[index].m_pShown);
    }

    // The engine-object, particle and dressing nodes the active walk from shown (a node of the
    // top-level node root) collects, each kind in walk order, into out.
    void CollectDecorations(WS_SGNodeBase* root, WS_SGNodeBase* shown, Decorations& out);

private:
    // A node found and its walk path (from the top-level node down to it) in the root's paths.
    template <class T> struct Found
    {
        T* m_pNode;
        uint32_t m_PathBegin;
        uint32_t m_PathEnd;
    };
    struct Root
    {
        // The top-level node the entry is for; null when the entry is free.
        const WS_SGNodeBase* m_pOwner = nullptr;
        // In the list of entries in use (until the next Clear).
        bool m_bListed = false;
        bool m_bIndexed = false;
        std::vector<const WS_SGNodeBase*> m_Paths;
        std::vector<Found<WS_SGNodeExclusion>> m_Exclusions;
        std::vector<Found<WS_SGNodeTexture>> m_Textures;
        // The decorations below the node the piece shows, with paths from that node.
        const WS_SGNodeBase* m_pShown = nullptr;
        std::vector<const WS_SGNodeBase*> m_ShownPaths;
        std::vector<Found<WS_RSGNodeHUXObject>> m_Objects;
        std::vector<Found<WS_RSGNodeParticle>> m_Particles;
        std::vector<Found<WS_SGNodeDressing>> m_Dressings;
        bool m_bShownKept = false;
        Shown m_Shown;
    };

    // The root's entry (made empty when it was another root's or free).
    Root& Entry(const WS_SGNodeBase* root);
    const Root& Index(WS_SGNodeBase* root);
    // keep(node, path) for every node of the subtree in walk order, path from start to node.
    template <class Keep> void WalkWithPath(WS_SGNodeBase* start, Keep&& keep);
    // Every node of the path active and neither skip nor ignore.
    static bool Reachable(const std::vector<const WS_SGNodeBase*>& paths, uint32_t begin, uint32_t end,
                          const WS_SGNodeBase* skip, const WS_SGNodeBase* ignore);
    // The kept decorations of one kind whose whole path from the shown node is active, into out.
    template <class T>
    static void AddActive(const Root& root, const std::vector<Found<T>>& list,
                          WS_Utility::TempArray<T*>& out);

    template <class InRoot> bool Any(const WS_SGNodeBase* skip, const WS_SGNodeBase* ignore, InRoot&& inRoot)
    {
        bool found = false;
        WS_Utility::ForEachRoot(&WS_System::GetInstance()->GetWorldSceneGraph(),
                                [&](WS_SGNodeBase* root)
                                {
                                    if (!found && root->isActive() && root != skip && root != ignore)
                                        found = inRoot(Index(root));
                                });
        return found;
    }
    template <class T, class Test>
    bool AnyIn(const Root& root, const std::vector<Found<T>>& list, const WS_SGNodeBase* skip,
               const WS_SGNodeBase* ignore, const Reach& reach, Test& test) const
    {
        for (const Found<T>& found : list)
            if (!(Knows(*found.m_pNode) && reach.Excludes(*found.m_pNode)) &&
                Reachable(root.m_Paths, found.m_PathBegin, found.m_PathEnd, skip, ignore) && test(found.m_pNode))
                return true;
        return false;
    }

    // By the root's index in the world graph; the entries in use are listed.
    std::vector<Root> m_Roots;
    std::vector<uint32_t> m_Used;
    std::vector<const WS_SGNodeBase*> m_Path;
    bool m_bKept = false;
};
